#pragma once
// The abstract layer of the layered document. Every picture, text, shape and group layer of a
// scene is one: it holds its name, its place in the tree (parent group and, for groups, the
// owned children) and its placement, from which its matrix is rebuilt.

#include "base/Matrix3.h"
#include "base/Rect.h"
#include "base/WideString.h"
#include "document/ObjectTransform.h"

#include <cstdint>
#include <vector>

namespace Painter
{
class cRenderContext;
}

namespace Quorvane
{

class cQVObject
{
public:
    cQVObject() = default;
    // Frees the name and the child vector's storage; deleting children is the group's.
    virtual ~cQVObject() = default;

    // ---- Virtual operations.

    // A new object of the same class with copied state (children cloned deeply).
    virtual cQVObject* Clone() const = 0;
    virtual int64_t GetMemorySize() const;
    virtual void FreeCaches();
    // Store the values and rebuild the matrix.
    virtual void SetPosition(int32_t x, int32_t y);
    virtual void SetAngle(float radians);
    virtual void SetShear(float x, float y);
    // Stores both factors; the matrix is NOT rebuilt (the caller calls UpdateMatrix).
    virtual void SetScale(float x, float y);
    // Untransformed bounds.
    virtual void GetLocalBounds(cRect& out) const = 0;
    // Draws the placement into the pixels (layers with pixels); `fill` is the background colour
    // of the new raster. The base does nothing.
    virtual void BakeTransform(uint32_t fill);
    // (x, y) lies in GetBounds with effects (right and bottom exclusive).
    virtual bool HitTest(int32_t x, int32_t y, bool exact);
    // Document-space integer bounds.
    virtual void GetBounds(cRect& out, bool withEffects) const = 0;
    virtual void Update();
    // Draws the object into the context through its own matrix followed by `matrix`.
    virtual void Draw(Painter::cRenderContext& context, const cMatrix3& matrix) = 0;
    virtual bool Crop(const cRect& rect) = 0;
    // Scales the object for a canvas resized from old w x old h to new w x new h; `quality` is
    // the scaling mode of the pixels (0 nearest, 1 bilinear, 2 area).
    virtual void Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight,
                        int32_t quality) = 0;
    // Mirrors the placement inside the canvas region {x, y, w, h}.
    virtual void Flip(bool horizontal, bool vertical, int32_t x, int32_t y, int32_t w, int32_t h);
    // Turns the placement a quarter turn; see the .cpp for the meaning of a, b, c, d.
    virtual bool Rotate90(bool clockwise, int32_t a, int32_t b, int32_t c, int32_t d);

    // ---- Placement.

    // Rebuilds the matrix from the placement.
    void UpdateMatrix();
    const cObjectTransform& GetTransform() const { return m_transform; }
    // Replaces the whole placement (file readers) and rebuilds the matrix.
    void SetTransform(const cObjectTransform& transform);
    // Sets the pivot and rebuilds the matrix.
    void SetPivot(float x, float y);
    const cMatrix3& GetMatrix() const { return m_matrix; }
    // The integer box of a local rectangle under the matrix: floor of the smallest, ceil of the
    // largest mapped corner coordinate.
    void TransformBounds(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    // Turned, scaled or sheared.
    bool IsTransformed() const;

    // ---- Tree.

    cQVObject* GetParent() const { return m_parent; }
    void SetParent(cQVObject* parent) { m_parent = parent; }
    int32_t GetChildCount() const { return static_cast<int32_t>(m_children.size()); }
    // Null when index is outside the vector.
    cQVObject* GetChild(int32_t index) const;
    std::vector<cQVObject*>& GetChildren() { return m_children; }
    const std::vector<cQVObject*>& GetChildren() const { return m_children; }
    // Sets the object's parent to this object, rebuilds the object's matrix and inserts it before
    // `position` (a position outside 0..count appends); returns the index of the inserted object.
    // This object takes ownership (groups delete their children).
    int32_t InsertChild(int32_t position, cQVObject* object);

    // ---- Record.

    const Container::cWideString& GetName() const { return m_name; }
    void SetName(const Container::cWideString& name) { m_name = name; }
    void SetName(const char16_t* name) { m_name.Assign(name); }
    bool IsVisible() const { return m_visible != 0; }
    uint8_t GetVisible() const { return m_visible; }
    void SetVisible(uint8_t visible) { m_visible = visible; }
    uint8_t GetGroupFlag() const { return m_groupFlag; }
    void SetGroupFlag(uint8_t value) { m_groupFlag = value; }
    // Values stored in files and copied, with no other effect.
    uint8_t GetKeptFlag() const { return m_keptFlag; }
    void SetKeptFlag(uint8_t value) { m_keptFlag = value; }
    int32_t GetKeptValue() const { return m_keptValue; }
    void SetKeptValue(int32_t value) { m_keptValue = value; }
    int16_t GetKeptShort() const { return m_keptShort; }
    void SetKeptShort(int16_t value) { m_keptShort = value; }
    uint8_t GetKeptFlag2() const { return m_keptFlag2; }
    void SetKeptFlag2(uint8_t value) { m_keptFlag2 = value; }
    uint8_t GetKeptFlag3() const { return m_keptFlag3; }
    void SetKeptFlag3(uint8_t value) { m_keptFlag3 = value; }

protected:
    // Copies the record, the parent, the placement and the matrix, then clones every child, sets
    // each clone's parent to this object and rebuilds the clone's matrix.
    cQVObject(const cQVObject& other);
    cQVObject& operator=(const cQVObject&) = delete;

    Container::cWideString m_name;
    uint8_t m_visible = 1;
    uint8_t m_keptFlag = 0;
    int32_t m_keptValue = 0;
    cQVObject* m_parent = nullptr;
    cObjectTransform m_transform;
    cMatrix3 m_matrix;
    std::vector<cQVObject*> m_children;
    uint8_t m_groupFlag = 1;
    int16_t m_keptShort = -1;
    uint8_t m_keptFlag2 = 0;
    uint8_t m_keptFlag3 = 0;
};

}  // namespace Quorvane
