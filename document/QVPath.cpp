/*
 * Path shape layer: sub-paths of nodes, each node holding in and out handles relative to itself.
 * BuildGeometry turns the nodes into contours, measures the flattened polygons for the bounds and
 * size, then widens the bounds by the stroke outline when a stroke is on. Resize and BakeTransform
 * rescale the nodes and handles before the shape base runs.
 */
#include "document/QVPath.h"

#include "document/DocumentMath_p.h"
#include "painter/PolygonList.h"

#include <cmath>

namespace Quorvane
{

namespace
{

cRect RoundOutward(const cRectF& r)
{
    // Example: {1.2, 3.7, 9.1, 9.9} becomes {1, 3, 10, 10}.
    return cRect(FloatToInt32(std::floor(double(r.left))), FloatToInt32(std::floor(double(r.top))),
                 FloatToInt32(std::ceil(double(r.right))), FloatToInt32(std::ceil(double(r.bottom))));
}

// Joins from to to: a cubic when either handle between them is not zero, else a line.
void AddSegment(Outline::cContour& contour, const cQVPath::cNode& from, const cQVPath::cNode& to)
{
    const cPointF end(to.x, to.y);
    // Handles are offsets from their node, so the control points are node plus handle.
    if (from.outX != 0.0f || from.outY != 0.0f || to.inX != 0.0f || to.inY != 0.0f)
        contour.CubicTo(cPointF(from.x + from.outX, from.y + from.outY), cPointF(to.x + to.inX, to.y + to.inY), end);
    else
        contour.LineTo(end);
}

}  // namespace

cQVObject* cQVPath::Clone() const
{
    return new cQVPath(*this);
}

void cQVPath::GetLocalBounds(cRect& out) const
{
    out = m_bounds;
}

void cQVPath::BakeTransform(uint32_t fill)
{
    // Only the magnitudes of the scales are applied; each node moves about the pivot, for example
    // pivot 10, scale 2, node 15 becomes 20.
    const float sx = std::fabs(m_transform.scaleX), sy = std::fabs(m_transform.scaleY);
    const float px = m_transform.pivotX, py = m_transform.pivotY;
    for (cSubPath& path : m_subPaths) {
        for (cNode& node : path.nodes) {
            node.x = px + sx * (node.x - px);
            node.y = py + sy * (node.y - py);
            node.inX *= sx;
            node.inY *= sy;
            node.outX *= sx;
            node.outY *= sy;
        }
    }
    // The nodes are rescaled before the shape's own bake runs.
    cQVShape::BakeTransform(fill);
}

void cQVPath::GetBounds(cRect& out, bool) const
{
    cRect extent;
    // The style's extent is always included; the flag is ignored.
    m_style.GetExtent(extent, m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.bottom);
    TransformBounds(out, extent.left, extent.top, extent.right, extent.bottom);
}

void cQVPath::Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality)
{
    if (oldWidth == 0 || oldHeight == 0)
        return;
    cQVShape::Resize(newWidth, newHeight, oldWidth, oldHeight, quality);
    // Handles scale by the same factors as the nodes so curves keep their shape; example: 800 to
    // 400 gives 0.5.
    const float fx = float(newWidth) / float(oldWidth), fy = float(newHeight) / float(oldHeight);
    for (cSubPath& path : m_subPaths) {
        for (cNode& node : path.nodes) {
            node.x *= fx;
            node.y *= fy;
            node.inX *= fx;
            node.inY *= fy;
            node.outX *= fx;
            node.outY *= fy;
        }
    }
    // Update rebuilds the outline and with it the bounds.
    Update();
}

void cQVPath::BuildGeometry()
{
    m_contours.Clear();
    for (const cSubPath& path : m_subPaths) {
        // A sub-path without nodes adds no contour.
        if (path.nodes.empty())
            continue;
        const cNode& first = path.nodes.front();
        Outline::cContour* contour = m_contours.AddContour(cPointF(first.x, first.y), path.closed);
        for (size_t i = 1; i < path.nodes.size(); ++i)
            AddSegment(*contour, path.nodes[i - 1], path.nodes[i]);
        // A closed sub-path gets a closing segment from the last node to the first, which is a
        // curve when either node has a handle.
        if (path.closed)
            AddSegment(*contour, path.nodes.back(), first);
    }
    m_contours.UpdateBounds();

    Outline::cPolygonList polygons;
    m_contours.GeneratePolygons(polygons);
    // The bounds come from the flattened polygons, so handles that reach past the curve do not
    // widen them.
    m_bounds = m_contours.contours.empty() ? cRect() : RoundOutward(polygons.GetBounds());
    // Width and height are taken before the stroke is added, so they measure the fill geometry
    // only; the subtraction is done in 64 bits.
    m_width = float(int64_t(m_bounds.right) - m_bounds.left);
    m_height = float(int64_t(m_bounds.bottom) - m_bounds.top);
    if (m_strokeEnabled) {
        Outline::cPolygonList outline;
        // The stroke outline widens the bounds only when StrokePolygons reports success.
        if (m_pen.StrokePolygons(outline, polygons))
            m_bounds.Union(RoundOutward(outline.GetBounds()));
    }
}

}  // namespace Quorvane
