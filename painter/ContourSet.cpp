/*
 * Keeps the contours of one outline together with stored bounds. Builders append rectangles and
 * rounded rectangles, and a flattening pass turns every contour into a polygon. The builders add
 * through AddContour and then recompute the stored bounds over the whole set; GetIntBounds reads
 * those stored bounds.
 */
#include "painter/ContourSet.h"

#include "base/Geometry.h"

namespace Outline
{

namespace
{

void Extend(cRectF& box, const cPointF& p)
{
    // The four tests are independent, so a single point can move two edges.
    if (p.x < box.left)
        box.left = p.x;
    if (p.x > box.right)
        box.right = p.x;
    if (p.y < box.top)
        box.top = p.y;
    if (p.y > box.bottom)
        box.bottom = p.y;
}

}  // namespace

cContour* cContourSet::AddContour(const cPointF& start, bool closed)
{
    contours.emplace_back(start, closed);
    return &contours.back();
}

cRectF cContourSet::GetBounds() const
{
    if (contours.empty())
        return cRectF();
    const cPointF& first = contours[0].start;
    // Seeding the box with the first start point avoids sentinel values; a set whose only point is
    // that start gives a box of zero size.
    cRectF box(first.x, first.y, first.x, first.y);
    for (const cContour& contour : contours) {
        Extend(box, contour.start);
        for (const cContour::cSegment& segment : contour.segments) {
            for (const cPointF& p : segment.points)
                Extend(box, p);
        }
    }
    return box;
}

void cContourSet::UpdateBounds()
{
    bounds = GetBounds();
}

cRect cContourSet::GetIntBounds() const
{
    // Example: bounds {0.5, -1.2, 3.1, 4.0} give {0, -2, 4, 4}.
    return cRect(TruncToInt32(FloorF(bounds.left)), TruncToInt32(FloorF(bounds.top)), TruncToInt32(CeilF(bounds.right)),
                 TruncToInt32(CeilF(bounds.bottom)));
}

void cContourSet::Clear()
{
    contours.clear();
    // clear() alone keeps the capacity; shrink_to_fit asks for it back.
    contours.shrink_to_fit();
}

void cContourSet::GeneratePolygons(cPolygonList& list) const
{
    for (const cContour& contour : contours)
        contour.GeneratePolygon(list.AddNew());
}

bool cContourSet::AddRect(float left, float top, float right, float bottom)
{
    // UpdateBounds below overwrites this value with the bounds of every contour in the set, not
    // only the new rectangle.
    bounds = cRectF();
    cContour* contour = AddContour(cPointF(left, top), true);
    // The edge back to (left, top) comes from the closed flag, not from a fourth LineTo.
    contour->LineTo(cPointF(right, top));
    contour->LineTo(cPointF(right, bottom));
    contour->LineTo(cPointF(left, bottom));
    UpdateBounds();
    return true;
}

bool cContourSet::AddRoundRect(float radius, float left, float top, float right, float bottom)
{
    return AddRoundRectCorners(radius, true, true, true, true, left, top, right, bottom);
}

bool cContourSet::AddRoundRectCorners(float radius, bool topLeft, bool topRight, bool bottomRight, bool bottomLeft,
                                      float left, float top, float right, float bottom)
{
    const float r = radius;
    bounds = cRectF();
    // Example: radius 4 on {0, 0, 20, 10} with every corner rounded starts at (0, 4), curves
    // through (0, 0) to (4, 0), runs to (16, 0), and continues clockwise until it ends at (0, 6).
    cContour* contour = AddContour(topLeft ? cPointF(left, top + r) : cPointF(left, top), true);
    if (topLeft)
        contour->QuadTo(cPointF(left, top), cPointF(left + r, top));
    if (topRight) {
        // A LineTo always comes between two QuadTo calls, so each corner gets its own quadratic
        // segment instead of joining a chain with implied midpoints.
        contour->LineTo(cPointF(right - r, top));
        contour->QuadTo(cPointF(right, top), cPointF(right, top + r));
    } else {
        contour->LineTo(cPointF(right, top));
    }
    if (bottomRight) {
        contour->LineTo(cPointF(right, bottom - r));
        contour->QuadTo(cPointF(right, bottom), cPointF(right - r, bottom));
    } else {
        contour->LineTo(cPointF(right, bottom));
    }
    if (bottomLeft) {
        contour->LineTo(cPointF(left + r, bottom));
        contour->QuadTo(cPointF(left, bottom), cPointF(left, bottom - r));
    } else {
        contour->LineTo(cPointF(left, bottom));
    }
    UpdateBounds();
    return true;
}

}  // namespace Outline
