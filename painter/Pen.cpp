/*
 * Turns polylines into closed polygons to be filled as strokes. Stroke trims the ends for caps,
 * then builds one polygon: start cap, left side forward with joins, end cap, right side back. A
 * closed polyline gives two rings in opposite directions instead. StrokePolygons either strokes
 * each polyline solid or cuts it into dashes by the style's pattern, scaled by the width, and
 * strokes each dash with a working copy of the pen. Anchors (cap values 17..21) are separate
 * closed shapes added at the untrimmed ends. Join points are snapped to a 1/16 grid, and
 * near-duplicate points are compared on that grid.
 */
#include "painter/Pen.h"

#include "base/Geometry.h"
#include "painter/Curves.h"

#include <cmath>
#include <vector>

namespace Painter
{

using Outline::cPolygon2f;
using Outline::cPolygonList;

namespace
{

cPointF Add(const cPointF& a, const cPointF& b) { return cPointF(a.x + b.x, a.y + b.y); }
cPointF Sub(const cPointF& a, const cPointF& b) { return cPointF(a.x - b.x, a.y - b.y); }
cPointF Mul(const cPointF& a, float k) { return cPointF(a.x * k, a.y * k); }
float Dot(const cPointF& a, const cPointF& b) { return a.x * b.x + a.y * b.y; }
float Length(const cPointF& v) { return SqrtF(v.x * v.x + v.y * v.y); }

// v scaled to the given length (negative lengths reverse it); the zero vector stays zero.
cPointF Scaled(cPointF v, float length)
{
    v.SetLength(length);
    return v;
}

// The left normal (dy, -dx) of a direction.
cPointF LeftNormal(const cPointF& d) { return cPointF(d.y, -d.x); }

// Each coordinate is floored to a 1/16 grid: 2.07 becomes 33/16 = 2.0625.
cPointF Snap16(const cPointF& p) { return cPointF(FloorF(p.x * 16.0f) / 16.0f, FloorF(p.y * 16.0f) / 16.0f); }

bool Same16(const cPointF& a, const cPointF& b)
{
    // Coordinates are compared as truncated sixteenths; truncation toward zero puts -0.05 and 0.05
    // in the same cell.
    return TruncToInt32(a.x * 16.0f) == TruncToInt32(b.x * 16.0f) && TruncToInt32(a.y * 16.0f) == TruncToInt32(b.y * 16.0f);
}

// A point count from a float: NaN gives 0, and the count is bounded so that absurd widths
// cannot ask for unbounded memory.
int32_t BoundedCount(float v, int32_t limit)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= float(limit))
        return limit;
    return static_cast<int32_t>(v);
}

// Only the integer part counts: width 3.7 truncates to 3 and is odd.
bool IsOddWidth(float width) { return (TruncToInt32(width) & 1) != 0; }

// Cap kinds are grouped by numeric range below, for example 1..15 for caps trimmed at an inner
// start and 17..21 for anchors.
int32_t CapValue(LineCap cap) { return static_cast<int32_t>(cap); }

struct cPattern
{
    const float* lengths;
    int32_t count;
};

// Lengths are in widths and alternate dash and gap, starting with a dash; any other style strokes
// solid.
bool PatternOf(LineStyle style, cPattern& pattern)
{
    static const float dash[] = {2.0f, 2.0f};
    static const float dot[] = {1.0f, 1.0f};
    static const float dashDot[] = {4.0f, 1.0f, 1.0f, 1.0f};
    static const float dashDotDot[] = {4.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    switch (style) {
    case LineStyle::Dash:
        pattern = {dash, 2};
        return true;
    case LineStyle::Dot:
        pattern = {dot, 2};
        return true;
    case LineStyle::DashDot:
        pattern = {dashDot, 4};
        return true;
    case LineStyle::DashDotDot:
        pattern = {dashDotDot, 6};
        return true;
    default:
        return false;
    }
}

}  // namespace

bool TrimPolyline(const cPolygon2f& in, cPolygon2f& out, float startLength, float endLength, cPointF* direction)
{
    out.points.clear();
    out.closed = in.closed;
    // With no trim the points are copied and false reports that nothing was cut.
    if (startLength == 0.0f && endLength == 0.0f) {
        out.points = in.points;
        return false;
    }
    const float total = in.GetLength();
    // One unit of slack is allowed. A total of 9.5 with trims of 5 and 5 passes here, then the cut
    // test below keeps only the start point.
    if (total + 1.0f < startLength + endLength)
        return true;

    const std::vector<cPointF>& p = in.points;
    const size_t n = p.size();
    // The segment (i - 1, i) on which the start cut lies.
    float running = 0.0f;
    float before = 0.0f;
    size_t i = 1;
    // Finds the first segment whose running length reaches startLength; before holds the length up
    // to p[i - 1].
    for (; i < n; ++i) {
        before = running;
        running += Length(Sub(p[i], p[i - 1]));
        if (running >= startLength)
            break;
    }
    if (i >= n)
        return true;
    const cPointF segment = Sub(p[i], p[i - 1]);
    if (direction != nullptr)
        *direction = segment;
    // The start point backs off from p[i] by the overshoot: a segment from x = 0 to x = 10 with
    // startLength 3 has overshoot 7, so the point is at x = 3.
    out.points.push_back(Sub(p[i], Scaled(segment, running - startLength)));
    // Rewinding to before lets the second loop count the same segment again from its start.
    running = before;

    const float cut = total - endLength;
    // When the two trims meet, only the start point is returned, and Stroke then draws both caps
    // around it.
    if (startLength >= cut)
        return true;
    for (; i < n; ++i) {
        running += Length(Sub(p[i], p[i - 1]));
        // Vertices before the end cut are kept unless they fall in the same 1/16 cell as the last
        // kept point.
        if (running < cut) {
            if (!Same16(p[i], out.points.back()))
                out.points.push_back(p[i]);
            continue;
        }
        // The end point backs off from p[i] by how far the running length passed the cut.
        const cPointF end = Sub(p[i], Scaled(Sub(p[i], p[i - 1]), running - cut));
        if (!Same16(end, out.points.back()))
            out.points.push_back(end);
        break;
    }
    return true;
}

void AddCap(cPolygon2f& polygon, float leftOffset, float rightOffset, LineCap cap, const cPointF& p0, const cPointF& p1)
{
    const cPointF d = Sub(p1, p0);
    // A zero offset keeps that side on the line itself.
    const cPointF left = leftOffset == 0.0f ? p0 : Add(p0, Scaled(LeftNormal(d), leftOffset));
    // (-dy, dx) is the opposite normal, so right lies on the other side from left.
    const cPointF right = rightOffset == 0.0f ? p0 : Add(p0, Scaled(cPointF(-d.y, d.x), rightOffset));
    const float w = leftOffset + rightOffset;
    std::vector<cPointF>& out = polygon.points;
    switch (cap) {
    case LineCap::Square: {
        // d points from p0 toward p1, so subtracting moves the square's far edge half the band
        // width outward past p0.
        const cPointF u = Scaled(d, w / 2.0f);
        out.push_back(Sub(right, u));
        out.push_back(Sub(left, u));
        break;
    }
    case LineCap::Round: {
        // A cubic from the right side to the left side bulging out by about half a width.
        const cPointF v = Scaled(d, w / 1.41f);
        const cPointF c1 = Sub(right, v);
        const cPointF c2 = Sub(left, v);
        // The step count grows with the chord between the sides: a chord of 20 gives 10 + 4 = 14
        // steps, or 15 points.
        const int32_t n = BoundedCount(Length(Sub(right, left)), cPen::kMaxRoundPoints) / 2;
        const int32_t steps = n + 4;
        for (int32_t i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            out.push_back(cPointF(CubicBezier(right.x, c1.x, c2.x, left.x, t), CubicBezier(right.y, c1.y, c2.y, left.y, t)));
        }
        break;
    }
    case LineCap::Triangle:
        out.push_back(right);
        // The triangle's tip lies half the band width beyond p0, on the line.
        out.push_back(Sub(p0, Scaled(d, w / 2.0f)));
        out.push_back(left);
        break;
    default:
        out.push_back(right);
        out.push_back(left);
        break;
    }
}

bool cPen::StrokesSomething() const
{
    // NaN, infinite, zero and negative widths stroke nothing.
    return std::isfinite(width) && width > 0.0f;
}

bool cPen::TrimForCaps(cPolygon2f& out, const cPolygon2f& in, bool startIsInner, bool endIsInner,
                       cPointF* direction) const
{
    // A closed polyline has no ends, so it is copied untrimmed.
    if (in.closed) {
        out.points = in.points;
        out.closed = true;
        return false;
    }
    if (in.points.size() < 2) {
        out.points.clear();
        out.closed = in.closed;
        return true;
    }
    const int32_t start = CapValue(startCap);
    const int32_t end = CapValue(endCap);
    const float anchorTrim = anchorScaleX * width / 2.0f;
    float s = 0.0f, e = 0.0f;
    // An inner end is trimmed by half the width for cap values 1..15 at the start and 1..16 at the
    // end. An outer end is trimmed by anchorScaleX * width / 2 for values 20..22.
    if (startIsInner)
        s = start >= 1 && start <= 15 ? width / 2.0f : 0.0f;
    else
        s = start >= 20 && start <= 22 ? anchorTrim : 0.0f;
    if (endIsInner)
        e = end >= 1 && end <= 16 ? width / 2.0f : 0.0f;
    else
        e = end >= 20 && end <= 22 ? anchorTrim : 0.0f;

    const std::vector<cPointF>& p = in.points;
    // A zero-length end segment gives no direction to trim along, so that end is left as it is.
    if (!p[0].IsDifferent(p[1]))
        s = 0.0f;
    if (!p[p.size() - 1].IsDifferent(p[p.size() - 2]))
        e = 0.0f;
    return TrimPolyline(in, out, s, e, direction);
}

bool cPen::TrimForAnchors(cPolygon2f& out, const cPolygon2f& in) const
{
    // Both ends count as outer, so only the anchor trims apply.
    return TrimForCaps(out, in, false, false, nullptr);
}

void cPen::AddJoin(cPolygon2f& polygon, float sideOffset, const cPointF& prev, const cPointF& cur,
                   const cPointF& next) const
{
    // A repeated point adds nothing; the point before it has already placed this corner.
    if (!cur.IsDifferent(prev))
        return;
    // The sign of sideOffset chooses the side; the second pass of Stroke walks backward, so the
    // same left normal yields the other side.
    const cPointF n1 = Scaled(LeftNormal(Sub(cur, prev)), sideOffset);
    const cPointF a = Snap16(Add(prev, n1));
    const cPointF e = Snap16(Add(cur, n1));
    std::vector<cPointF>& out = polygon.points;
    // When next repeats cur there is no outgoing edge, so only the end of this edge is added.
    if (!next.IsDifferent(cur)) {
        out.push_back(e);
        return;
    }
    const cPointF n2 = Scaled(LeftNormal(Sub(next, cur)), sideOffset);
    const cPointF b1 = Snap16(Add(cur, n2));
    const cPointF b2 = Snap16(Add(next, n2));
    // When both offset edges meet at the same snapped point, the edges continue straight and no
    // join is needed.
    if (!b1.IsDifferent(e)) {
        out.push_back(e);
        return;
    }
    switch (lineJoin) {
    case LineJoin::Miter: {
        // The miter point only at an outer corner and within two widths of the corner.
        cPointF m;
        if (IntersectLines(m, a, e, b1, b2) && Length(Sub(m, cur)) <= 2.0f * width) {
            const float s1 = Dot(Sub(e, a), Sub(m, a));
            const float s2 = Dot(Sub(b2, b1), Sub(m, b1));
            // m must lie ahead along the incoming edge and behind the start of the outgoing one,
            // or the reverse. Otherwise this corner falls back to a bevel.
            if ((s1 > 0.0f && s2 < 0.0f) || (s1 < 0.0f && s2 > 0.0f)) {
                out.push_back(m);
                return;
            }
        }
        out.push_back(e);
        out.push_back(b1);
        break;
    }
    case LineJoin::Bevel:
        out.push_back(e);
        out.push_back(b1);
        break;
    case LineJoin::Round: {
        const cPointF middle((e.x + b1.x) * 0.5f, (e.y + b1.y) * 0.5f);
        // The control point is pushed from the corner toward the chord's midpoint by |sideOffset|.
        const cPointF c = Add(cur, Scaled(Sub(middle, cur), std::fabs(sideOffset)));
        // About one point per two units of chord, bounded by kMaxRoundPoints; a chord too short
        // for one point adds only e.
        const int32_t n = BoundedCount(CeilF(Length(Sub(b1, e)) * 0.5f), kMaxRoundPoints);
        if (n <= 0) {
            out.push_back(e);
            break;
        }
        for (int32_t i = 0; i <= n; ++i) {
            const float t = float(i) / float(n);
            out.push_back(cPointF(QuadraticThrough(e.x, c.x, b1.x, t), QuadraticThrough(e.y, c.y, b1.y, t)));
        }
        break;
    }
    default:
        break;
    }
}

void cPen::AddAnchor(cPolygonList& out, LineCap cap, const cPointF& from, const cPointF& to) const
{
    const int32_t value = CapValue(cap);
    // Only cap values 17..21 draw an anchor shape.
    if (value < 17 || value > 21)
        return;
    const float lx = width * anchorScaleX;
    const float ly = width * anchorScaleY;
    const cPointF v = Sub(to, from);
    const cPointF d = Scaled(v, lx);
    // d runs along the line by anchorScaleX widths, and n runs across it by anchorScaleY widths.
    const cPointF n = Scaled(cPointF(-v.y, v.x), ly);
    cPolygon2f& polygon = out.AddNew();
    polygon.closed = true;
    std::vector<cPointF>& p = polygon.points;
    switch (cap) {
    case LineCap::SquareAnchor: {
        const float k = 1.0f / SqrtF(2.0f);
        // The corners are at plus or minus sum and diff from the end point. With lx = ly they lie
        // lx / 2 from it, so the sides run along and across the line and measure lx / sqrt 2.
        const cPointF sum = Mul(Add(d, n), k / 2.0f);
        const cPointF diff = Mul(Sub(d, n), k / 2.0f);
        p.push_back(Sub(to, sum));
        p.push_back(Add(to, diff));
        p.push_back(Add(to, sum));
        p.push_back(Sub(to, diff));
        break;
    }
    case LineCap::RoundAnchor: {
        // An ellipse on the picture's axes, not turned with the line.
        const int32_t m = BoundedCount(CeilF(lx + ly), kMaxRoundPoints) + 16;
        const float rootPi = SqrtF(3.14159265f);
        // Each radius is its length times sqrt(pi) / 4: lx = 8 gives rx of about 3.54.
        const float rx = lx / 2.0f * rootPi / 2.0f;
        const float ry = ly / 2.0f * rootPi / 2.0f;
        p.reserve(size_t(m));
        for (int32_t i = 0; i < m; ++i) {
            const float theta = float(i) / float(m) * 6.28318531f;
            const float cosine = static_cast<float>(std::cos(double(theta)));
            const float sine = static_cast<float>(std::sin(double(theta)));
            p.push_back(cPointF(to.x + cosine * rx, to.y + sine * ry));
        }
        break;
    }
    case LineCap::DiamondAnchor:
        // The diamond has its corners half of d along and half of n across from the end point.
        p.push_back(Sub(to, Mul(d, 0.5f)));
        p.push_back(Sub(to, Mul(n, 0.5f)));
        p.push_back(Add(to, Mul(d, 0.5f)));
        p.push_back(Add(to, Mul(n, 0.5f)));
        break;
    case LineCap::ArrowAnchor:
        // The arrow's tip is the end point; its base lies one lx back and spans ly across.
        p.push_back(Sub(Sub(to, d), Mul(n, 0.5f)));
        p.push_back(to);
        p.push_back(Add(Sub(to, d), Mul(n, 0.5f)));
        break;
    case LineCap::WedgeArrowAnchor:
        p.push_back(Sub(to, Mul(d, 0.5f)));
        p.push_back(Sub(Sub(to, d), Mul(n, 0.5f)));
        p.push_back(to);
        p.push_back(Add(Sub(to, d), Mul(n, 0.5f)));
        break;
    default:
        break;
    }
}

void cPen::AddAnchors(cPolygonList& out, const cPolygon2f& polyline) const
{
    const std::vector<cPointF>& p = polyline.points;
    if (polyline.closed || p.size() < 2)
        return;
    // The centre line of the band.
    const float e = IsOddWidth(width) ? offset - 0.5f : offset;
    const size_t n = p.size();
    if (CapValue(startCap) >= 17 && p[0].IsDifferent(p[1])) {
        const cPointF v = Scaled(LeftNormal(Sub(p[1], p[0])), e);
        // from is the inner point and to is the end point, so d points outward from the line.
        AddAnchor(out, startCap, Add(p[1], v), Add(p[0], v));
    }
    if (CapValue(endCap) >= 17 && p[n - 1].IsDifferent(p[n - 2])) {
        const cPointF v = Scaled(LeftNormal(Sub(p[n - 1], p[n - 2])), e);
        AddAnchor(out, endCap, Add(p[n - 2], v), Add(p[n - 1], v));
    }
}

bool cPen::Stroke(cPolygonList& out, const cPolygon2f& polyline, bool startIsInner, bool endIsInner) const
{
    if (polyline.points.size() < 2 || !StrokesSomething())
        return false;
    // Example: width 3 and offset 0 give left 1.0 and right 2.0 after the odd shift. A line along
    // y = 10 heading right then spans y = 9 to 12, which is whole rows 9, 10 and 11.
    float left = width / 2.0f + offset;
    float right = width / 2.0f - offset;
    if (IsOddWidth(width)) {
        // The band then covers whole pixel rows for lines on integer coordinates.
        left -= 0.5f;
        right += 0.5f;
    }

    cPolygon2f trimmed;
    cPointF direction;
    // direction receives the segment of the start cut, which is needed when the trims leave one
    // point.
    TrimForCaps(trimmed, polyline, startIsInner, endIsInner, &direction);
    const std::vector<cPointF>& p = trimmed.points;
    const size_t n = p.size();

    if (n >= 2) {
        auto polygon = std::make_unique<cPolygon2f>();
        polygon->closed = true;
        polygon->points.reserve(4 * n);
        if (!polyline.closed) {
            AddCap(*polygon, left, right, startCap, p[0], p[1]);
            for (size_t i = 1; i + 1 < n; ++i) {
                // With a zero offset on a side, the vertices themselves form that side.
                if (left == 0.0f)
                    polygon->points.push_back(p[i]);
                else
                    AddJoin(*polygon, left, p[i - 1], p[i], p[i + 1]);
            }
            // The end cap swaps the offsets because it faces back toward p[n - 2].
            AddCap(*polygon, right, left, endCap, p[n - 1], p[n - 2]);
            // The loop starts at n - 2, which is 0 for two points, so it is skipped. The test runs
            // before each decrement, so i never wraps.
            for (size_t i = n - 2; i >= 1; --i) {
                if (right == 0.0f)
                    polygon->points.push_back(p[i]);
                else
                    AddJoin(*polygon, right, p[i + 1], p[i], p[i - 1]);
            }
            out.Add(std::move(polygon));
        } else {
            // Two rings in opposite directions: the non-zero fill covers the band between.
            for (size_t i = 0; i < n; ++i) {
                // The outer ring walks forward with neighbours taken modulo n.
                if (left == 0.0f)
                    polygon->points.push_back(p[i]);
                else
                    AddJoin(*polygon, left, p[(i + n - 1) % n], p[i], p[(i + 1) % n]);
            }
            out.Add(std::move(polygon));
            auto inner = std::make_unique<cPolygon2f>();
            inner->closed = true;
            inner->points.reserve(4 * n);
            // The inner ring walks backward on the other side, so its winding is opposite the
            // outer ring's.
            for (size_t k = n; k-- > 0;) {
                if (right == 0.0f)
                    inner->points.push_back(p[k]);
                else
                    AddJoin(*inner, right, p[(k + 1) % n], p[k], p[(k + n - 1) % n]);
            }
            out.Add(std::move(inner));
        }
    } else if (n == 1 && !polyline.closed) {
        // The caps met: both caps around the one point left.
        cPolygon2f& polygon = out.AddNew();
        polygon.closed = true;
        AddCap(polygon, left, right, startCap, p[0], Add(p[0], direction));
        AddCap(polygon, right, left, endCap, p[0], Sub(p[0], direction));
    }

    // Anchors sit at the untrimmed polyline's ends.
    AddAnchors(out, polyline);
    return true;
}

bool cPen::StrokePolygons(cPolygonList& out, const cPolygonList& in) const
{
    if (!StrokesSomething())
        return false;

    cPattern pattern{};
    bool dashed = PatternOf(lineStyle, pattern);
    if (dashed) {
        // Absurd width-to-length ratios would make millions of sub-pixel dashes: stroke solid.
        double period = 0.0;
        for (int32_t k = 0; k < pattern.count; ++k)
            period += pattern.lengths[k];
        double length = 0.0;
        for (int32_t j = 0; j < in.GetCount(); ++j) {
            const cPolygon2f& polyline = in[j];
            length += polyline.GetLength();
            if (polyline.closed && polyline.points.size() >= 2)
                length += Length(Sub(polyline.points.front(), polyline.points.back()));
        }
        // The dash estimate is the total length over one scaled period, times the dashes per
        // period. A length of 1000 in Dash at width 1 gives 1000 / 4 * 1 = 250.
        const double dashes = length / (period * double(width)) * (pattern.count / 2);
        // The negated comparison also treats NaN as too many dashes.
        if (!(dashes <= kMaxDashes))
            dashed = false;
    }

    if (!dashed) {
        for (int32_t j = 0; j < in.GetCount(); ++j) {
            if (!in[j].points.empty())
                Stroke(out, in[j], false, false);
        }
        return !out.IsEmpty();
    }

    const bool startNoAnchor = startCap == LineCap::NoAnchor;
    const bool endNoAnchor = endCap == LineCap::NoAnchor;
    for (int32_t j = 0; j < in.GetCount(); ++j) {
        const cPolygon2f& polyline = in[j];
        if (polyline.points.empty())
            continue;
        cPolygon2f q;
        // Only anchor trims apply before dashing; the caps are trimmed per dash by Stroke.
        TrimForAnchors(q, polyline);
        if (q.points.empty())
            continue;
        const bool closed = polyline.closed;

        // A fresh working pen per polyline: the dash phase and the caps start over.
        cPen working = *this;
        working.lineStyle = LineStyle::Solid;
        // A start cap of value 16 or above is replaced by dashCap on the first dash; every later
        // dash starts with dashCap.
        working.startCap = CapValue(startCap) >= 16 ? dashCap : startCap;
        working.endCap = dashCap;

        cPolygon2f piece;
        piece.points.push_back(q.points[0]);
        int32_t k = 0;
        float dashLength = pattern.lengths[0] * width;
        float a = 0.0f;
        bool first = true;
        cPointF previous = q.points[0];

        // A closed polyline also walks the segment from its last point back to its first.
        const size_t count = q.points.size() + (closed ? 1 : 0);
        for (size_t i = 1; i < count; ++i) {
            const cPointF point = q.points[i % q.points.size()];
            const cPointF segment = Sub(point, previous);
            float u = Length(segment);
            cPointF from = previous;
            // a is the length already used in the current pattern entry. Example: Dash at width 3
            // makes entries of 6. A segment of 10 starting at a = 0 cuts at 6, then the gap takes
            // the remaining 4 and a becomes 4.
            while (u + a >= dashLength) {
                const cPointF cutPoint = Add(from, Scaled(segment, dashLength - a));
                piece.points.push_back(cutPoint);
                // Even entries are dashes and odd ones gaps; only dashes are stroked.
                if (k % 2 == 0 && piece.points.size() >= 2) {
                    // Only the first dash of an open polyline starts as an outer end, unless its
                    // start cap is NoAnchor. Each dash end inside the polyline is inner.
                    working.Stroke(out, piece, startNoAnchor || !first || closed, true);
                    first = false;
                    working.startCap = dashCap;
                }
                piece.points.assign(1, cutPoint);
                u -= dashLength - a;
                from = cutPoint;
                k = (k + 1) % pattern.count;
                dashLength = pattern.lengths[k] * width;
                a = 0.0f;
            }
            a += u;
            piece.points.push_back(point);
            previous = point;
        }
        // The last partial dash takes the pen's own end cap when it is below 16. Its end is outer
        // unless the end cap is NoAnchor or the polyline is closed.
        if (k % 2 == 0 && piece.points.size() >= 2) {
            if (CapValue(endCap) < 16)
                working.endCap = endCap;
            working.Stroke(out, piece, startNoAnchor || !first || closed, endNoAnchor || closed);
        }
        if (!closed)
            AddAnchors(out, polyline);
    }
    return !out.IsEmpty();
}

}  // namespace Painter
