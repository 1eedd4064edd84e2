#pragma once
// An outline path: a set of contours with stored bounds. Shapes, rounded buttons and rounded
// rectangles build their outlines here; GeneratePolygons flattens them for filling and
// stroking.

#include "base/PointF.h"
#include "base/Rect.h"
#include "base/RectF.h"
#include "painter/Contour.h"
#include "painter/PolygonList.h"

#include <vector>

namespace Outline
{

class cContourSet
{
public:
    // Appends a new empty contour and returns it; the pointer is valid until the next
    // contour is added.
    cContour* AddContour(const cPointF& start, bool closed);

    // The smallest rectangle holding every contour's start point and every point of every
    // segment, control points included; {0, 0, 0, 0} when the set has no contour.
    cRectF GetBounds() const;
    // bounds = GetBounds().
    void UpdateBounds();
    // {floor(left), floor(top), ceil(right), ceil(bottom)} of the stored bounds (values
    // beyond the int32 range saturate).
    cRect GetIntBounds() const;
    // Destroys every contour and releases the array.
    void Clear();
    // For every contour in order, a new open polygon filled by cContour::GeneratePolygon is
    // appended to the list; the list's existing polygons stay.
    void GeneratePolygons(cPolygonList& list) const;

    // The shape builders zero the stored bounds first, add one closed contour and update the
    // bounds; they return true.
    // A rectangle: (left, top), (right, top), (right, bottom), (left, bottom).
    bool AddRect(float left, float top, float right, float bottom);
    // A rectangle whose corners are quadratic curves of the given radius, starting at
    // (left, top + radius) and running clockwise on screen.
    bool AddRoundRect(float radius, float left, float top, float right, float bottom);
    // AddRoundRect with a rounding flag per corner; a square corner is a straight line to
    // the corner point.
    bool AddRoundRectCorners(float radius, bool topLeft, bool topRight, bool bottomRight, bool bottomLeft, float left,
                             float top, float right, float bottom);

    std::vector<cContour> contours;
    cRectF bounds{-0.5f, -0.5f, 0.5f, 0.5f};
    bool flag = false;  // carried with the set, not used by these operations
};

}  // namespace Outline
