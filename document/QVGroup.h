#pragma once
// A group of document objects that move as one. The group owns its children; their vector order
// is the drawing order, the first child at the bottom.

#include "document/QVObject.h"

#include <cstdint>

namespace Quorvane
{

class cQVGroup : public cQVObject
{
public:
    cQVGroup() = default;
    // Deletes every child.
    ~cQVGroup() override;

    // A new group with a deep copy of every child and the same bounds.
    cQVObject* Clone() const override;
    // The children's sum + 128.
    int64_t GetMemorySize() const override;
    // Moves itself and every child by the same difference, then RefreshBounds.
    void SetPosition(int32_t x, int32_t y) override;
    // Stores the angle and rebuilds the matrix; the children are not turned.
    void SetAngle(float radians) override;
    // Its bounds.
    void GetLocalBounds(cRect& out) const override;
    // Every child's bake, RefreshBounds, then angle 0 and scales 1.
    void BakeTransform(uint32_t fill) override;
    // TransformBounds of its bounds.
    void GetBounds(cRect& out, bool withEffects) const override;
    // Draw of every visible child in vector order with the same context and matrix.
    void Draw(Painter::cRenderContext& context, const cMatrix3& matrix) override;
    // Crops image children that meet rect, moves every other child by (-rect.left, -rect.top),
    // then RefreshBounds and moves itself by the same offset. True.
    bool Crop(const cRect& rect) override;
    // Every child's Resize, then its own position scaled. An old side of 0 changes nothing.
    void Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality) override;
    // Every child's Flip.
    void Flip(bool horizontal, bool vertical, int32_t x, int32_t y, int32_t w, int32_t h) override;
    // Every child's Rotate90, then RefreshBounds. True.
    bool Rotate90(bool clockwise, int32_t a, int32_t b, int32_t c, int32_t d) override;

    // Bounds from the children: all 0 without children; otherwise child groups refresh first,
    // the position becomes the top-left of the union of the children's bounds with effects and
    // the bounds become {0, 0, union width, union height}; the matrix is rebuilt.
    void RefreshBounds();
    // Every descendant that is not a group moves by (dx, dy); groups keep their own position.
    void OffsetChildren(int32_t dx, int32_t dy);
    // Deletes every child and empties the vector.
    void DeleteChildren();

    const cRect& GetGroupBounds() const { return m_bounds; }
    void SetGroupBounds(const cRect& bounds) { m_bounds = bounds; }

protected:
    cQVGroup(const cQVGroup& other) = default;

    cRect m_bounds;
};

}  // namespace Quorvane
