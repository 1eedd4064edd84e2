#pragma once
// A shape whose outline is a set of free Bézier sub-paths. Its size and bounds follow from
// the nodes.

#include "document/QVShape.h"

#include <cstdint>
#include <vector>

namespace Quorvane
{

class cQVPath : public cQVShape
{
public:
    // A node of a sub-path; the handles are relative to the node.
    struct cNode
    {
        float x = 0.0f;
        float y = 0.0f;
        float inX = 0.0f;
        float inY = 0.0f;
        float outX = 0.0f;
        float outY = 0.0f;
        uint16_t word = 0;  // stored in files with the node, not drawn
    };
    struct cSubPath
    {
        std::vector<cNode> nodes;
        bool closed = false;
    };

    cQVPath() = default;
    ~cQVPath() override = default;

    cQVObject* Clone() const override;
    // The stored bounds.
    void GetLocalBounds(cRect& out) const override;
    // Every node moved to pivot + |scale| x (node - pivot) per axis and its handles scaled the
    // same way, then the shape's bake.
    void BakeTransform(uint32_t fill) override;
    // TransformBounds of the style's extent of the stored bounds, with or without effects.
    void GetBounds(cRect& out, bool withEffects) const override;
    // The shape's resize, then every node and handle scaled by new / old per axis, and Update.
    void Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality) override;
    // One contour per sub-path with nodes: a cubic to each following node (and back to the
    // first when closed) where either handle between them is not zero, else a line. Then the
    // bounds of the flattened contours, rounded outward, are stored and give the size; a
    // stroke's outline bounds are united into the stored bounds.
    void BuildGeometry() override;

    std::vector<cSubPath>& GetSubPaths() { return m_subPaths; }
    const std::vector<cSubPath>& GetSubPaths() const { return m_subPaths; }
    const cRect& GetStoredBounds() const { return m_bounds; }
    void SetStoredBounds(const cRect& bounds) { m_bounds = bounds; }

protected:
    cQVPath(const cQVPath& other) = default;

private:
    std::vector<cSubPath> m_subPaths;
    cRect m_bounds;
};

}  // namespace Quorvane
