#pragma once
// A pen turns polylines into filled outline polygons: the band of the pen's width around each
// polyline, with caps at open ends, joins at corners, optional dash patterns and optional
// anchor shapes (arrowheads, squares, circles, diamonds) at the two ends of a line. The
// polygons are meant to be filled with the pen's colour and the non-zero rule, so that
// self-overlapping outlines and overlapping pieces stay solid.
//
// Points are target pixels, y growing downward. "Left" of a direction of travel (dx, dy) is
// the side of the normal (dy, -dx), "right" the side of (-dy, dx).

#include "base/PointF.h"
#include "painter/Polygon2f.h"
#include "painter/PolygonList.h"

#include <cstdint>

namespace Painter
{

// Dash patterns, in multiples of the width; even positions are drawn, odd ones are gaps.
// Any other value strokes like Solid.
enum class LineStyle : int32_t
{
    Solid = 0,
    Dash = 1,        // 2, 2
    Dot = 2,         // 1, 1
    DashDot = 3,     // 4, 1, 1, 1
    DashDotDot = 4,  // 4, 1, 1, 1, 1, 1
};

// Any other value produces no join points at corners.
enum class LineJoin : int32_t
{
    Miter = 0,
    Bevel = 1,
    Round = 2,
};

// Values 4-15 are flat ends. 16 is flat on solid lines and drawn like an inner dash end on
// dashed ones. 17-19 add a shape centred on the end point; 20-22 shorten the line by
// anchorScaleX x width / 2, and 20 and 21 add an arrowhead whose tip is the end point.
enum class LineCap : int32_t
{
    Flat = 0,
    Square = 1,    // half a width beyond the end point
    Round = 2,     // about half a width beyond the end point
    Triangle = 3,  // a point half a width beyond the end point
    NoAnchor = 16,
    SquareAnchor = 17,
    RoundAnchor = 18,
    DiamondAnchor = 19,
    ArrowAnchor = 20,
    WedgeArrowAnchor = 21,
    LineArrowAnchor = 22,  // shortened like the arrows, no shape
};

class cPen
{
public:
    // Dashed strokes that would make more dashes than this are stroked solid.
    static constexpr double kMaxDashes = 1000000.0;
    // Round joins, round caps and round anchors use at most this many points (plus the
    // anchor's fixed 16).
    static constexpr int32_t kMaxRoundPoints = 65536;

    cPen(uint32_t penColour, float penWidth, float penOffset) : colour(penColour), width(penWidth), offset(penOffset) {}

    // Strokes every polyline of in (dashed when the style says so) and appends the outline
    // polygons to out; true when out is not empty. A width <= 0 or not finite strokes
    // nothing and gives false.
    bool StrokePolygons(Outline::cPolygonList& out, const Outline::cPolygonList& in) const;
    // Strokes one polyline without dashing: one closed polygon for an open polyline (two
    // rings for a closed one), then the anchors. False for fewer than two points or a width
    // that strokes nothing.
    bool Stroke(Outline::cPolygonList& out, const Outline::cPolygon2f& polyline, bool startIsInner,
                bool endIsInner) const;

    // Trims the ends of an open polyline for its caps: at an inner (dash) end half a width
    // for the caps that reach beyond the end point, at an outer end anchorScaleX x width / 2
    // for the arrow anchors 20-22. A closed polyline is copied (false); fewer than two points
    // give an empty out (true). direction, when given, receives the first reached segment.
    bool TrimForCaps(Outline::cPolygon2f& out, const Outline::cPolygon2f& in, bool startIsInner, bool endIsInner,
                     cPointF* direction) const;
    // The same with both ends outer: only the arrow anchors shorten the line.
    bool TrimForAnchors(Outline::cPolygon2f& out, const Outline::cPolygon2f& in) const;

    // Appends the points of the corner at cur on the side at offset (left of prev -> cur),
    // snapped to 1/16 pixel, by lineJoin.
    void AddJoin(Outline::cPolygon2f& polygon, float sideOffset, const cPointF& prev, const cPointF& cur,
                 const cPointF& next) const;
    // Appends the anchor shapes of the polyline's two ends (open polylines only).
    void AddAnchors(Outline::cPolygonList& out, const Outline::cPolygon2f& polyline) const;
    // Appends the shape of one anchor for the line from -> to, placed at to.
    void AddAnchor(Outline::cPolygonList& out, LineCap cap, const cPointF& from, const cPointF& to) const;

    uint32_t colour = 0;  // 0xAARRGGBB
    float width = 0.0f;
    float offset = 0.0f;  // lateral shift of the stroke towards the left of the line
    LineStyle lineStyle = LineStyle::Solid;
    LineJoin lineJoin = LineJoin::Miter;
    LineCap startCap = LineCap::Flat;
    LineCap endCap = LineCap::Flat;
    float anchorScaleX = 3.0f;  // anchor length along the line, in widths
    float anchorScaleY = 3.0f;  // anchor size across the line, in widths
    LineCap dashCap = LineCap::Flat;  // the cap at the inner ends of dashes
    float reserved = 0.0f;            // copied with the pen, not used in stroking

private:
    bool StrokesSomething() const;
};

// Cuts startLength off the start and endLength off the end of a polyline into out. Both 0:
// out is a copy and the result is false. A polyline shorter than the two lengths minus one
// pixel leaves out empty; otherwise out holds the remaining points (one point when the cuts
// meet) and the result is true. direction, when given, receives the vector of the segment
// where the start cut lies. Points that fall on the last kept point's 1/16-pixel position are
// dropped.
bool TrimPolyline(const Outline::cPolygon2f& in, Outline::cPolygon2f& out, float startLength, float endLength,
                  cPointF* direction);

// Appends the cap at the end point p0 of a line whose next point is p1, from the right side
// (rightOffset from the line) to the left side (leftOffset).
void AddCap(Outline::cPolygon2f& polygon, float leftOffset, float rightOffset, LineCap cap, const cPointF& p0,
            const cPointF& p1);

}  // namespace Painter
