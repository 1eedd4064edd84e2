/*
 * Implements the group layer: most operations pass to each owned child, then the group recomputes
 * its own placement from them with RefreshBounds, which moves the group to the top-left of the
 * children's union and gives it a zero-origin box. Children keep document positions, so
 * SetPosition, Crop and OffsetChildren move them by differences computed in 64 bits and saturated
 * back to int32. The destructor and DeleteChildren delete the children, while Clone relies on the
 * base copy constructor to clone them deeply.
 */
#include "document/QVGroup.h"

#include "document/DocumentMath_p.h"
#include "document/QVImage.h"

#include <algorithm>
#include <utility>

namespace Quorvane
{

cQVGroup::~cQVGroup()
{
    DeleteChildren();
}

void cQVGroup::DeleteChildren()
{
    // The member vector is emptied before any delete runs, so the group never holds pointers to
    // children that are being destroyed.
    std::vector<cQVObject*> children;
    children.swap(m_children);
    for (cQVObject* child : children)
        delete child;
}

cQVObject* cQVGroup::Clone() const
{
    return new cQVGroup(*this);
}

int64_t cQVGroup::GetMemorySize() const
{
    int64_t size = 128;
    for (const cQVObject* child : m_children)
        size += child->GetMemorySize();
    return size;
}

void cQVGroup::SetPosition(int32_t x, int32_t y)
{
    // Example: a group at x 100 moved to 130 gives dx 30, so a child at x 250 goes to 280; the
    // 64-bit difference keeps extreme positions from wrapping.
    const int64_t dx = int64_t(x) - m_transform.x;
    const int64_t dy = int64_t(y) - m_transform.y;
    m_transform.x = x;
    m_transform.y = y;
    UpdateMatrix();
    for (cQVObject* child : m_children) {
        const cObjectTransform& t = child->GetTransform();
        child->SetPosition(SaturateToInt32(t.x + dx), SaturateToInt32(t.y + dy));
    }
    // RefreshBounds then resets the group's position to the top-left of the children's bounds with
    // effects, which can differ from the requested (x, y).
    RefreshBounds();
}

void cQVGroup::SetAngle(float radians)
{
    m_transform.angle = radians;
    UpdateMatrix();
}

void cQVGroup::GetLocalBounds(cRect& out) const
{
    out = m_bounds;
}

void cQVGroup::BakeTransform(uint32_t fill)
{
    for (cQVObject* child : m_children)
        child->BakeTransform(fill);
    RefreshBounds();
    // The children now carry the placement in their own pixels or nodes, so the group's turn and
    // scale go back to identity.
    m_transform.angle = 0.0f;
    m_transform.scaleX = 1.0f;
    m_transform.scaleY = 1.0f;
    UpdateMatrix();
}

void cQVGroup::GetBounds(cRect& out, bool) const
{
    // The flag is ignored: the stored bounds already come from the children's bounds with effects.
    TransformBounds(out, m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.bottom);
}

void cQVGroup::Draw(Painter::cRenderContext& context, const cMatrix3& matrix)
{
    for (cQVObject* child : m_children) {
        if (child->IsVisible())
            child->Draw(context, matrix);
    }
}

bool cQVGroup::Crop(const cRect& rect)
{
    for (cQVObject* child : m_children) {
        cRect bounds;
        cRect meet;
        // Only image children are cropped; every other kind is only shifted by the crop origin
        // below.
        if (dynamic_cast<cQVImage*>(child) != nullptr) {
            child->GetBounds(bounds, true);
            if (rect.GetIntersection(bounds, meet)) {
                // A turned or scaled image is baked first so the crop applies to an untransformed
                // raster.
                if (child->IsTransformed())
                    child->BakeTransform(0);
                child->Crop(rect);
                const cObjectTransform& t = child->GetTransform();
                // The shifted position is clamped at 0; example: an image at x 10 cropped with
                // rect.left 50 would go to -40 and lands at 0.
                child->SetPosition(std::max<int32_t>(0, SaturateToInt32(int64_t(t.x) - rect.left)),
                                   std::max<int32_t>(0, SaturateToInt32(int64_t(t.y) - rect.top)));
                continue;
            }
        }
        const cObjectTransform& t = child->GetTransform();
        child->SetPosition(SaturateToInt32(int64_t(t.x) - rect.left), SaturateToInt32(int64_t(t.y) - rect.top));
    }
    RefreshBounds();
    m_transform.x = SaturateToInt32(int64_t(m_transform.x) - rect.left);
    m_transform.y = SaturateToInt32(int64_t(m_transform.y) - rect.top);
    UpdateMatrix();
    return true;
}

void cQVGroup::Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality)
{
    // An old size of 0 gives no scale factor: nothing changes.
    if (oldWidth == 0 || oldHeight == 0)
        return;
    for (cQVObject* child : m_children)
        child->Resize(newWidth, newHeight, oldWidth, oldHeight, quality);
    // Only the group's own position is scaled here (ratio new over old); its bounds are left to
    // the children and later refreshes.
    m_transform.x = ScaleInt32(m_transform.x, newWidth, oldWidth);
    m_transform.y = ScaleInt32(m_transform.y, newHeight, oldHeight);
    UpdateMatrix();
}

void cQVGroup::Flip(bool horizontal, bool vertical, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Only the children are mirrored; the group's own placement and bounds are left as they were.
    for (cQVObject* child : m_children)
        child->Flip(horizontal, vertical, x, y, w, h);
}

bool cQVGroup::Rotate90(bool clockwise, int32_t a, int32_t b, int32_t c, int32_t d)
{
    for (cQVObject* child : m_children)
        child->Rotate90(clockwise, a, b, c, d);
    RefreshBounds();
    return true;
}

void cQVGroup::RefreshBounds()
{
    // An empty group gets an empty box but keeps its position.
    if (m_children.empty()) {
        m_bounds = cRect();
        UpdateMatrix();
        return;
    }
    cRect all;
    for (cQVObject* child : m_children) {
        // Nested groups refresh first so the GetBounds below reflects their current children.
        if (cQVGroup* group = dynamic_cast<cQVGroup*>(child))
            group->RefreshBounds();
        cRect bounds;
        child->GetBounds(bounds, true);
        all.Union(bounds);
    }
    m_transform.x = all.left;
    m_transform.y = all.top;
    // Example: children with bounds {10, 20, 60, 70} and {40, 5, 90, 30} give a union {10, 5, 90,
    // 70}, position (10, 5) and bounds {0, 0, 80, 65}.
    m_bounds = cRect(0, 0, all.GetWidth(), all.GetHeight());
    UpdateMatrix();
}

void cQVGroup::OffsetChildren(int32_t dx, int32_t dy)
{
    // Depth-first over the descendants with an explicit stack of child vectors.
    std::vector<std::vector<cQVObject*>*> pending{&m_children};
    while (!pending.empty()) {
        std::vector<cQVObject*>* children = pending.back();
        pending.pop_back();
        for (cQVObject* child : *children) {
            // A nested group is descended into instead of moved, so its stored position stays
            // unchanged until something calls RefreshBounds on it.
            if (dynamic_cast<cQVGroup*>(child) != nullptr) {
                pending.push_back(&child->GetChildren());
                continue;
            }
            const cObjectTransform& t = child->GetTransform();
            child->SetPosition(SaturateToInt32(int64_t(t.x) + dx), SaturateToInt32(int64_t(t.y) + dy));
        }
    }
}

}  // namespace Quorvane
