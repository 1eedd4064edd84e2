/*
 * Base behaviour shared by every layer: the placement setters store into m_transform and rebuild
 * m_matrix through UpdateMatrix, except SetScale. Flip and Rotate90 rewrite the placement for
 * canvas-wide edits, TransformBounds turns a local box into a document box for subclasses'
 * GetBounds, and the tree calls point children's parent pointers at their owner.
 */
#include "document/QVObject.h"

#include "document/DocumentMath_p.h"

#include <algorithm>
#include <cmath>

namespace Quorvane
{

cQVObject::cQVObject(const cQVObject& other)
    : m_name(other.m_name),
      m_visible(other.m_visible),
      m_keptFlag(other.m_keptFlag),
      m_keptValue(other.m_keptValue),
      m_parent(other.m_parent),
      m_transform(other.m_transform),
      m_matrix(other.m_matrix),
      m_groupFlag(other.m_groupFlag),
      m_keptShort(other.m_keptShort),
      m_keptFlag2(other.m_keptFlag2),
      m_keptFlag3(other.m_keptFlag3)
{
    // The copy keeps other's parent pointer; InsertChild replaces it when the copy is inserted
    // somewhere.
    m_children.reserve(other.m_children.size());
    for (const cQVObject* child : other.m_children) {
        cQVObject* clone = child->Clone();
        clone->m_parent = this;
        clone->UpdateMatrix();
        m_children.push_back(clone);
    }
}

int64_t cQVObject::GetMemorySize() const
{
    // A fixed cost per object; subclasses add their own storage to it.
    return 112;
}

void cQVObject::FreeCaches()
{
}

void cQVObject::SetPosition(int32_t x, int32_t y)
{
    m_transform.x = x;
    m_transform.y = y;
    UpdateMatrix();
}

void cQVObject::SetAngle(float radians)
{
    m_transform.angle = radians;
    UpdateMatrix();
}

void cQVObject::SetShear(float x, float y)
{
    m_transform.shearX = x;
    m_transform.shearY = y;
    UpdateMatrix();
}

void cQVObject::SetScale(float x, float y)
{
    m_transform.scaleX = x;
    m_transform.scaleY = y;
}

void cQVObject::BakeTransform(uint32_t)
{
}

bool cQVObject::HitTest(int32_t x, int32_t y, bool)
{
    cRect bounds;
    GetBounds(bounds, true);
    return bounds.ContainsXY(x, y);
}

void cQVObject::Update()
{
}

void cQVObject::Flip(bool horizontal, bool vertical, int32_t x, int32_t y, int32_t w, int32_t h)
{
    cObjectTransform& t = m_transform;
    // Mirroring along one axis reverses the turning direction, while mirroring both is a half turn
    // that keeps the angle; example: angle 0.5 flipped horizontally becomes -0.5, then 2π - 0.5.
    if (t.angle != 0.0f && horizontal != vertical) {
        t.angle = -t.angle;
        if (t.angle < 0.0f)
            t.angle += cObjectTransform::kTwoPi;
    }
    if (horizontal) {
        // The position is mirrored inside the region; example: x 0, w 800 sends t.x 100 to 700.
        t.x = SaturateToInt32(static_cast<int64_t>(x) + w - t.x);
        t.scaleX = -t.scaleX;
        // Both shears are negated in each branch, so a flip on both axes leaves them unchanged.
        t.shearX = -t.shearX;
        t.shearY = -t.shearY;
    }
    if (vertical) {
        t.y = SaturateToInt32(static_cast<int64_t>(y) + h - t.y);
        t.scaleY = -t.scaleY;
        t.shearY = -t.shearY;
        t.shearX = -t.shearX;
    }
    UpdateMatrix();
}

bool cQVObject::Rotate90(bool clockwise, int32_t a, int32_t b, int32_t c, int32_t d)
{
    cObjectTransform& t = m_transform;
    const int64_t px = t.x;
    const int64_t py = t.y;
    int64_t nx;
    int64_t ny;
    if (clockwise) {
        t.angle += cObjectTransform::kHalfPi;
        if (t.angle >= cObjectTransform::kTwoPi)
            t.angle -= cObjectTransform::kTwoPi;
        // Example: a = b = 0, c = 600, position (100, 50) gives (550, 100); counter-clockwise with
        // d = 600 gives (50, 500).
        nx = int64_t(b) + c - py;
        ny = px + b - a;
    } else {
        t.angle -= cObjectTransform::kHalfPi;
        if (t.angle < 0.0f)
            t.angle += cObjectTransform::kTwoPi;
        nx = py + a - b;
        ny = int64_t(a) + d - px;
    }
    // The virtual call lets a subclass's SetPosition run, and it rebuilds the matrix.
    SetPosition(SaturateToInt32(nx), SaturateToInt32(ny));
    return true;
}

void cQVObject::UpdateMatrix()
{
    m_matrix = m_transform.BuildMatrix();
}

void cQVObject::SetTransform(const cObjectTransform& transform)
{
    m_transform = transform;
    UpdateMatrix();
}

void cQVObject::SetPivot(float x, float y)
{
    m_transform.pivotX = x;
    m_transform.pivotY = y;
    UpdateMatrix();
}

void cQVObject::TransformBounds(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    const float* m = m_matrix.m;
    const float xs[4] = {float(left), float(right), float(right), float(left)};
    const float ys[4] = {float(top), float(top), float(bottom), float(bottom)};
    // The starting values are overwritten at the first corner, so the box always comes from the
    // four mapped corners.
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float px = xs[i] * m[0] + ys[i] * m[3] + m[6];
        const float py = xs[i] * m[1] + ys[i] * m[4] + m[7];
        if (i == 0 || px < minX)
            minX = px;
        if (i == 0 || px > maxX)
            maxX = px;
        if (i == 0 || py < minY)
            minY = py;
        if (i == 0 || py > maxY)
            maxY = py;
    }
    // Rounding outward makes the box cover partial pixels; example: corners from 10.2 to 49.5 give
    // 10 and 50.
    out = cRect(FloatToInt32(std::floor(double(minX))), FloatToInt32(std::floor(double(minY))),
                FloatToInt32(std::ceil(double(maxX))), FloatToInt32(std::ceil(double(maxY))));
}

bool cQVObject::IsTransformed() const
{
    const cObjectTransform& t = m_transform;
    // Exact comparisons: only a translation or a pivot change counts as untransformed.
    return t.angle != 0.0f || t.scaleX != 1.0f || t.scaleY != 1.0f || t.shearX != 0.0f || t.shearY != 0.0f;
}

cQVObject* cQVObject::GetChild(int32_t index) const
{
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}

int32_t cQVObject::InsertChild(int32_t position, cQVObject* object)
{
    object->m_parent = this;
    object->UpdateMatrix();
    // Example: with 3 children, positions -1 and 7 both become 3 and append.
    if (position < 0 || position > GetChildCount())
        position = GetChildCount();
    m_children.insert(m_children.begin() + position, object);
    return position;
}

}  // namespace Quorvane
