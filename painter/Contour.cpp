/*
 * Builds a contour from line, quadratic and cubic segments and flattens it into points through a
 * cMethod sink. Consecutive calls of the same kind share one segment, so a run of QuadTo calls
 * forms a quadratic chain with implied on-curve midpoints. Flatten walks the segments with a
 * running current point, and each curve piece starts from that point. GeneratePolygon supplies a
 * sink that thins near-duplicate points into a cPolygon2f.
 */
#include "painter/Contour.h"

#include "base/Geometry.h"
#include "painter/Curves.h"

#include <cmath>

namespace Outline
{

namespace
{

// Flattened points closer than this to the last kept one, in x and in y, are dropped.
constexpr float kMinMove = 0.0625f;

float Distance(const cPointF& a, const cPointF& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return SqrtF(dx * dx + dy * dy);
}

// P + (2C - 2P)t + (P - 2C + E)t^2 per coordinate.
float Quadratic(float p, float c, float e, double t)
{
    const double P = p, C = c, E = e;
    // Evaluated in double; t = 0 gives p and t = 1 gives e.
    return static_cast<float>(P + (2.0 * C - 2.0 * P) * t + (P - 2.0 * C + E) * t * t);
}

}  // namespace

void cContour::LineTo(const cPointF& point)
{
    // Only the last segment is checked, so LineTo, QuadTo, LineTo makes three segments.
    if (segments.empty() || segments.back().kind != SegmentKind::Polyline)
        segments.push_back(cSegment{SegmentKind::Polyline, {}});
    segments.back().points.push_back(point);
}

void cContour::QuadTo(const cPointF& control, const cPointF& end)
{
    if (segments.empty() || segments.back().kind != SegmentKind::Quadratic)
        segments.push_back(cSegment{SegmentKind::Quadratic, {}});
    segments.back().points.push_back(control);
    segments.back().points.push_back(end);
}

void cContour::CubicTo(const cPointF& control1, const cPointF& control2, const cPointF& end)
{
    if (segments.empty() || segments.back().kind != SegmentKind::Cubic)
        segments.push_back(cSegment{SegmentKind::Cubic, {}});
    segments.back().points.push_back(control1);
    segments.back().points.push_back(control2);
    segments.back().points.push_back(end);
}

int32_t cContour::StepsFor(float length)
{
    // A length that is not finite (NaN or infinite control points) gets the minimum; a huge
    // one is capped so that the step count stays an int and the loop stays bounded.
    if (!std::isfinite(length))
        return kMinSteps;
    // The bound 4 * (65536 - 4) = 262128 is the length at which trunc(L) / 4 + 4 reaches
    // kMaxSteps, so the result never exceeds it. Example: L = 100.7 gives 100 / 4 + 4 = 29 steps.
    if (length >= float(4 * (kMaxSteps - kMinSteps)))
        return kMaxSteps;
    return static_cast<int32_t>(length) / 4 + kMinSteps;
}

void cContour::Flatten(cMethod& sink) const
{
    sink.Start(start);
    cPointF current = start;
    for (const cSegment& segment : segments) {
        const std::vector<cPointF>& pts = segment.points;
        switch (segment.kind) {
        case SegmentKind::Polyline:
            for (const cPointF& p : pts)
                sink.Add(p, false);
            if (!pts.empty())
                current = pts.back();
            break;
        case SegmentKind::Cubic:
            // j + 2 < size takes only complete triples. Each piece starts from current, which is
            // the end point of the piece before it.
            for (size_t j = 0; j + 2 < pts.size(); j += 3) {
                const cPointF& c1 = pts[j];
                const cPointF& c2 = pts[j + 1];
                const cPointF& e = pts[j + 2];
                // The control-polygon length bounds the curve's length from above, so it serves as
                // a size estimate without measuring the curve.
                const float length = Distance(current, c1) + Distance(c1, c2) + Distance(c2, e);
                const int32_t steps = StepsFor(length);
                // Steps start at i = 1 because the piece's start point was already emitted as the
                // previous end; i = steps gives t = 1, the end point.
                for (int32_t i = 1; i <= steps; ++i) {
                    const float t = float(i) / float(steps);
                    sink.Add(Painter::CubicBezierPoint(current, c1, c2, e, t), true);
                }
                current = e;
            }
            break;
        case SegmentKind::Quadratic:
            if (pts.size() < 2)
                break;
            for (size_t o = 0; o + 1 < pts.size(); ++o) {
                const cPointF& c = pts[o];
                // For chain points c0, c1 and E, the first piece uses c0 as control and ends at
                // the midpoint of c0 and c1; the second uses c1 and ends at E.
                const cPointF e = o + 2 < pts.size()
                    ? cPointF((pts[o].x + pts[o + 1].x) * 0.5f, (pts[o].y + pts[o + 1].y) * 0.5f)
                    : pts[o + 1];
                const float length = Distance(current, c) + Distance(c, e);
                const int32_t steps = StepsFor(length);
                for (int32_t i = 1; i <= steps; ++i) {
                    // t is computed in float and then widened, giving the same parameter values as
                    // the cubic branch.
                    const double t = float(i) / float(steps);
                    sink.Add(cPointF(Quadratic(current.x, c.x, e.x, t), Quadratic(current.y, c.y, e.y, t)), true);
                }
                current = e;
            }
            break;
        }
    }
}

void cContour::GeneratePolygon(cPolygon2f& polygon, int32_t) const
{
    // Keeps a point only when it moved at least 1/16 pixel in x or in y from the last kept one.
    class cGenerator : public cMethod
    {
    public:
        explicit cGenerator(cPolygon2f& target) : polygon(target) {}

        // The start point is kept without any distance test.
        void Start(const cPointF& point) override
        {
            polygon.points.push_back(point);
            last = point;
            ++count;
        }

        void Add(const cPointF& point, bool) override
        {
            // With the 1/16 threshold, a move from (0, 0) to (0.05, 0.05) is dropped, while a move
            // to (0.07, 0) is kept.
            if (std::fabs(point.x - last.x) >= kMinMove || std::fabs(point.y - last.y) >= kMinMove) {
                polygon.points.push_back(point);
                last = point;
                ++count;
            }
        }

        cPolygon2f& polygon;
        cPointF last;
        int32_t count = 0;
    };

    // Only the start point and polyline points are counted; curve points grow the vector as they
    // arrive.
    size_t reserve = 1;
    for (const cSegment& segment : segments) {
        if (segment.kind == SegmentKind::Polyline)
            reserve += segment.points.size();
    }
    // Reserved on top of the points the polygon already holds, because the generator appends to
    // them.
    polygon.points.reserve(polygon.points.size() + reserve);

    cGenerator generator(polygon);
    Flatten(generator);
    polygon.closed = closed;

    std::vector<cPointF>& pts = polygon.points;
    // A last point repeating the first is removed whether or not the contour is closed; requiring
    // 3 points first leaves at least 2.
    if (pts.size() >= 3 && std::fabs(pts.back().x - pts.front().x) < kMinMove &&
        std::fabs(pts.back().y - pts.front().y) < kMinMove)
        pts.pop_back();
}

}  // namespace Outline
