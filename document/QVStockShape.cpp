/*
 * Builds each stock shape's outline from its kind, float size and kind parameters, as the single
 * closed contour that the shape's Update rasterizes. Each case adds one contour from a fixed start
 * point and appends lines or quadratic curves. UpdateBounds then refreshes the stored bounds that
 * Update reads. Early returns leave the contour set cleared with zero bounds, so the shape keeps
 * no raster. Resize rescales the size through the shape and then regenerates the raster at once.
 */
#include "document/QVStockShape.h"

#include <algorithm>
#include <cmath>

namespace Quorvane
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

// Narrows the double maths to the contour's float points.
cPointF P(double x, double y)
{
    return cPointF(float(x), float(y));
}

}  // namespace

cQVObject* cQVStockShape::Clone() const
{
    return new cQVStockShape(*this);
}

void cQVStockShape::Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality)
{
    if (oldWidth == 0 || oldHeight == 0)
        return;
    cQVShape::Resize(newWidth, newHeight, oldWidth, oldHeight, quality);
    // Unlike the shape's resize, which only scales the size, the raster is rebuilt immediately.
    Update();
}

void cQVStockShape::BuildGeometry()
{
    // Cleared and zeroed first, so every early return leaves an empty outline.
    m_contours.Clear();
    m_contours.bounds = cRectF(0.0f, 0.0f, 0.0f, 0.0f);
    const double w = m_width, h = m_height;
    // A count of 0 would divide by zero and a file's huge count would build an outline without
    // limit; sizes and corners that are not finite make no drawable outline.
    if (!std::isfinite(w) || !std::isfinite(h) || w < 0.0 || h < 0.0)
        return;
    switch (m_kind) {
    case kRectangle: {
        // Sides round to the nearest whole pixel: 10.4 gives 10, 10.5 gives 11.
        const double right = std::floor(w + 0.5), bottom = std::floor(h + 0.5);
        Outline::cContour* c = m_contours.AddContour(P(0, 0), true);
        c->LineTo(P(right, 0));
        c->LineTo(P(right, bottom));
        c->LineTo(P(0, bottom));
        break;
    }
    case kEllipse: {
        // Starts at angle 0, the rightmost point, and adds one point per degree up to 359. The
        // closed contour joins back to the start, giving 360 points.
        Outline::cContour* c = m_contours.AddContour(P(w, h / 2), true);
        for (int32_t degree = 1; degree < 360; ++degree) {
            const double a = degree * kPi / 180.0;
            c->LineTo(P(w / 2 + std::cos(a) * w / 2, h / 2 + std::sin(a) * h / 2));
        }
        break;
    }
    case kRoundedRectangle: {
        if (!std::isfinite(m_cornerX) || !std::isfinite(m_cornerY))
            return;
        // Percent example: corner 20 on a 100 x 60 shape gives m = 60 and rx = 20 / 100 * 60 / 2 =
        // 6. In absolute mode a corner of 40 is capped to m / 2 = 30.
        const double m = std::min(w, h);
        double rx, ry;
        if (m_cornersInPercent) {
            rx = m_cornerX / 100.0 * m / 2;
            ry = m_cornerY / 100.0 * m / 2;
        } else {
            rx = ry = std::min(double(m_cornerX), m / 2);
        }
        // Starts on the left edge, ry below the top. Each corner is a quadratic curve whose
        // control point is the box corner.
        Outline::cContour* c = m_contours.AddContour(P(0, ry), true);
        c->QuadTo(P(0, 0), P(rx, 0));
        c->LineTo(P(w - rx, 0));
        c->QuadTo(P(w, 0), P(w, ry));
        c->LineTo(P(w, h - ry));
        c->QuadTo(P(w, h), P(w - rx, h));
        c->LineTo(P(rx, h));
        c->QuadTo(P(0, h), P(0, h - ry));
        break;
    }
    case kPolygon:
    case kStar: {
        if (m_count < 1 || m_count > kMaxCount)
            return;
        const bool star = m_kind == kStar;
        if (star && !std::isfinite(m_innerRatio))
            return;
        // A star alternates outer and inner vertices, so a count of 5 gives 10 vertices, with the
        // odd ones at the inner ratio.
        const int32_t points = star ? 2 * m_count : m_count;
        // Starts at the top centre and steps clockwise on screen. For a 100 x 100 triangle, i = 1
        // gives a = 120 degrees and the point (93.3, 75).
        Outline::cContour* c = m_contours.AddContour(P(w / 2, 0), true);
        for (int32_t i = 1; i < points; ++i) {
            const double a = 2.0 * kPi * i / points;
            const double scale = star && (i & 1) != 0 ? double(m_innerRatio) : 1.0;
            const double rx = scale * w / 2, ry = scale * h / 2;
            c->LineTo(P(w / 2 + std::sin(a) * rx, h / 2 - std::cos(a) * ry));
        }
        break;
    }
    case kArrow: {
        // For 40 x 100, the width is smaller, so head = 40. For 100 x 40, head = h / 2 = 20. The
        // result is truncated and at least 10.
        const double head = std::trunc(w) >= std::trunc(h) ? h / 2 : w;
        const double l = std::trunc(std::max(10.0, head));
        // Tip, left barb, then the shaft over the middle third of the width down to the bottom,
        // and back up to the right barb.
        Outline::cContour* c = m_contours.AddContour(P(w / 2, 0), true);
        c->LineTo(P(0, l));
        c->LineTo(P(w / 3, l));
        c->LineTo(P(w / 3, h));
        c->LineTo(P(2 * w / 3, h));
        c->LineTo(P(2 * w / 3, l));
        c->LineTo(P(w, l));
        break;
    }
    default:
        // An unknown kind skips UpdateBounds; the cleared bounds stay zero.
        return;
    }
    m_contours.UpdateBounds();
}

}  // namespace Quorvane
