#pragma once
// One contour of an outline path: a start point followed by segments of straight lines,
// cubic curves and quadratic chains, in float target pixels (y growing downward). Flattening
// turns it into a polyline with curve steps chosen from each curve's size.

#include "base/PointF.h"
#include "painter/Polygon2f.h"

#include <cstdint>
#include <vector>

namespace Outline
{

class cContour
{
public:
    enum class SegmentKind : int32_t
    {
        Polyline = 0,   // every point is the end of a straight line
        Cubic = 1,      // points in threes: first control, second control, end point
        Quadratic = 2,  // a chain: every point but the last is a control point, with an
                        // on-curve point implied halfway between consecutive control points
    };

    class cSegment
    {
    public:
        SegmentKind kind = SegmentKind::Polyline;
        std::vector<cPointF> points;
    };

    // The point sink of Flatten.
    class cMethod
    {
    public:
        virtual ~cMethod() = default;
        virtual void Start(const cPointF& point) = 0;
        virtual void Add(const cPointF& point, bool fromCurve) = 0;
    };

    // Every curve piece is flattened into at least this many steps, and at most kMaxSteps.
    static constexpr int32_t kMinSteps = 4;
    static constexpr int32_t kMaxSteps = 65536;

    cContour() = default;
    cContour(const cPointF& startPoint, bool isClosed) : closed(isClosed), start(startPoint) {}

    // Appends to the last segment when it is of the same kind, else starts a new segment.
    void LineTo(const cPointF& point);
    void QuadTo(const cPointF& control, const cPointF& end);
    void CubicTo(const cPointF& control1, const cPointF& control2, const cPointF& end);

    // Emits Start(start point), then every segment's points in order. A curve piece with the
    // control-polygon length L is emitted in trunc(L) / 4 + 4 steps ending at its end point
    // (4 steps when L is not finite, at most kMaxSteps). Points of an incomplete cubic triple
    // at the end of a segment are ignored.
    void Flatten(cMethod& sink) const;
    // Flattens into the polygon, keeping a point only when it lies at least 1/16 pixel from
    // the last kept one in x or in y; the polygon takes the contour's closed flag, and a last
    // point within 1/16 pixel of the first is dropped when the polygon has at least 3 points.
    // The integer argument is not used.
    void GeneratePolygon(cPolygon2f& polygon, int32_t unused = 0) const;

    // The number of steps for a curve piece whose control polygon is length pixels long.
    static int32_t StepsFor(float length);

    bool closed = false;
    cPointF start;
    std::vector<cSegment> segments;
};

}  // namespace Outline
