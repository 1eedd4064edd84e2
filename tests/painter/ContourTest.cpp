// Outline paths: building contours, flattening curves, polygon generation, contour-set shapes
// and bounds, polygon lists.
#include "painter/Contour.h"
#include "painter/ContourSet.h"
#include "painter/Polygon2f.h"
#include "painter/PolygonList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Outline::cContour;
using Outline::cContourSet;
using Outline::cPolygon2f;
using Outline::cPolygonList;

namespace
{

// Records what flattening emits.
class cRecorder : public cContour::cMethod
{
public:
    // Called once for each flattened contour with its first point; the tests that flatten one
    // contour expect exactly one entry here.
    void Start(const cPointF& point) override { starts.push_back(point); }
    // Each emitted point and its fromCurve flag are pushed together, so added and curve stay
    // index-aligned: curve[i] tells whether added[i] came from a curve step.
    void Add(const cPointF& point, bool fromCurve) override
    {
        added.push_back(point);
        curve.push_back(fromCurve);
    }

    std::vector<cPointF> starts;
    std::vector<cPointF> added;
    std::vector<bool> curve;
};

// Exact float equality, used where a point must come out unchanged, such as the last step of a
// curve landing on its end point or a rectangle corner.
bool Same(const cPointF& a, const cPointF& b)
{
    return a.x == b.x && a.y == b.y;
}

// The tolerance is checked per axis, a square box rather than a circle; with a tolerance of 0 only
// an exact match counts, and an empty list gives false.
bool Contains(const std::vector<cPointF>& points, const cPointF& p, float tolerance = 1e-4f)
{
    for (const cPointF& q : points) {
        if (std::fabs(q.x - p.x) <= tolerance && std::fabs(q.y - p.y) <= tolerance)
            return true;
    }
    return false;
}

// Returns a fresh polygon each time, so points from an earlier GeneratePolygon call never carry
// over into the next check.
cPolygon2f Generate(const cContour& contour)
{
    cPolygon2f polygon;
    contour.GeneratePolygon(polygon);
    return polygon;
}

TEST(ContourTest, BuildingAppendsToTheLastSegmentOfTheSameKind)
{
    cContour c(cPointF(0, 0), false);
    c.LineTo(cPointF(1, 0));
    c.LineTo(cPointF(2, 0));
    c.QuadTo(cPointF(3, 0), cPointF(3, 1));
    c.QuadTo(cPointF(3, 2), cPointF(4, 2));
    c.CubicTo(cPointF(5, 2), cPointF(6, 3), cPointF(6, 4));
    c.LineTo(cPointF(7, 4));
    // The two LineTo calls share one polyline segment and the two QuadTo calls share one quadratic
    // segment of two points each (4). The LineTo after the cubic opens a new polyline because the
    // kind changed. The polyline holds 2 points, so the contour's start is not stored in its first
    // segment.
    ASSERT_EQ(c.segments.size(), 4u);
    EXPECT_EQ(c.segments[0].kind, cContour::SegmentKind::Polyline);
    EXPECT_EQ(c.segments[0].points.size(), 2u);
    EXPECT_EQ(c.segments[1].kind, cContour::SegmentKind::Quadratic);
    EXPECT_EQ(c.segments[1].points.size(), 4u);
    EXPECT_EQ(c.segments[2].kind, cContour::SegmentKind::Cubic);
    EXPECT_EQ(c.segments[3].kind, cContour::SegmentKind::Polyline);
}

TEST(ContourTest, QuadraticStepsFollowTheControlPolygon)
{
    // L = 10 + 10 = 20: 20 / 4 + 4 = 9 steps, the last exactly the end point.
    cContour c(cPointF(0, 0), false);
    c.QuadTo(cPointF(10, 0), cPointF(10, 10));
    cRecorder r;
    // Flatten reports the start once through Start and then every step through Add; the final step
    // of the quadratic is its end point, flagged as coming from a curve.
    c.Flatten(r);
    ASSERT_EQ(r.starts.size(), 1u);
    EXPECT_TRUE(Same(r.starts[0], cPointF(0, 0)));
    ASSERT_EQ(r.added.size(), 9u);
    EXPECT_TRUE(Same(r.added.back(), cPointF(10, 10)));
    EXPECT_TRUE(r.curve.back());
    // t = 1/9: P + (2C - 2P)t + (P - 2C + E)t^2.
    EXPECT_NEAR(r.added[0].x, 20.0f / 9 - 10.0f / 81, 1e-5f);
    EXPECT_NEAR(r.added[0].y, 10.0f / 81, 1e-5f);
}

TEST(ContourTest, StepCounts)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float length;
        int32_t steps;
    } cases[] = {
        {0.0f, 4}, {3.9f, 4}, {4.0f, 5}, {20.0f, 9}, {262127.0f, 65535}, {262128.0f, 65536}, {1e30f, 65536}, {nan, 4}, {inf, 4},
    };
    // The table follows steps = length / 4 truncated, plus 4, capped at 65536: 3.9 gives 0 + 4, 20
    // gives 5 + 4 = 9, 262127 gives 65531 + 4 = 65535, 262128 reaches 65536, and 1e30 stays there.
    // NaN and infinity fall back to the minimum of 4.
    for (const auto& c : cases)
        EXPECT_EQ(cContour::StepsFor(c.length), c.steps) << c.length;
}

TEST(ContourTest, TinyCubicKeepsFourStepsAndDropsNearPoints)
{
    cContour c(cPointF(0, 0), false);
    c.CubicTo(cPointF(0.5f, 0.5f), cPointF(1.0f, 0.5f), cPointF(1.5f, 0.0f));
    cRecorder r;
    c.Flatten(r);
    // The control polygon is about 0.71 + 0.5 + 0.71 = 1.9 long, under 4, so even a curve this
    // small gets the minimum of 4 steps.
    EXPECT_EQ(r.added.size(), 4u);
    EXPECT_TRUE(Same(r.added.back(), cPointF(1.5f, 0.0f)));

    // A cubic within 1/8 pixel: the 1/16 rule drops some of its steps.
    cContour tiny(cPointF(0, 0), false);
    tiny.CubicTo(cPointF(0.05f, 0.05f), cPointF(0.1f, 0.05f), cPointF(0.125f, 0.0f));
    const cPolygon2f polygon = Generate(tiny);
    // At least the start and the end survive, but fewer than the 1 + 4 points that flattening
    // emits.
    EXPECT_GE(polygon.points.size(), 2u);
    EXPECT_LT(polygon.points.size(), 5u);
    for (size_t i = 1; i < polygon.points.size(); ++i) {
        const cPointF& a = polygon.points[i - 1];
        const cPointF& b = polygon.points[i];
        // Every kept point differs from the one before it by at least 1/16 in x or in y.
        EXPECT_TRUE(std::fabs(b.x - a.x) >= 0.0625f || std::fabs(b.y - a.y) >= 0.0625f);
    }
}

TEST(ContourTest, ConsecutiveQuadsFormOneChain)
{
    // (c1, e1) then (c2, e2): e1 becomes a control point, and the pieces end at the implied
    // midpoints between c1 and e1 and between e1 and c2.
    const cPointF c1(8, 0), e1(12, 8), c2(8, 16), e2(0, 16);
    cContour c(cPointF(0, 0), false);
    c.QuadTo(c1, e1);
    c.QuadTo(c2, e2);
    cRecorder r;
    c.Flatten(r);
    // The implied on-curve points are midpoints: between c1 (8, 0) and e1 (12, 8) lies (10, 4),
    // and between e1 and c2 (8, 16) lies (10, 12).
    EXPECT_TRUE(Contains(r.added, cPointF(10, 4)));
    EXPECT_TRUE(Contains(r.added, cPointF(10, 12)));
    EXPECT_TRUE(Same(r.added.back(), e2));
    // e1 lies on the chain's control polygon, not on the curve.
    EXPECT_FALSE(Contains(r.added, e1, 0.01f));
    // Three pieces: L = 8 + 4.47, 4.47 + 4.47 and 4.47 + 8, so 7 + 6 + 7 steps.
    EXPECT_EQ(r.added.size(), 20u);
}

TEST(ContourTest, NonFiniteAndHugeControlPointsTerminate)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    cContour a(cPointF(0, 0), true);
    // A NaN control point makes the control-polygon length NaN, which takes the minimum of 4 steps
    // rather than the cap.
    a.CubicTo(cPointF(nan, 0), cPointF(1e30f, 1e30f), cPointF(5, 5));
    a.QuadTo(cPointF(1e30f, -1e30f), cPointF(0, 0));
    a.LineTo(cPointF(0, 0));
    // Control points at 1e15 keep the length finite, near 2.8e15, so the step count hits the 65536
    // cap; the LineTo before it adds a single point.
    a.QuadTo(cPointF(1e15f, 1e15f), cPointF(0, 0));
    cRecorder r;
    a.Flatten(r);
    // The NaN cubic and the quadratic whose length overflows to infinity take 4 steps each;
    // the finite but huge one is capped.
    EXPECT_EQ(r.added.size(), 4u + 4u + 1u + 65536u);
    const cPolygon2f polygon = Generate(a);
    // Generation may drop near points but never adds any, so the polygon holds at most the start
    // plus every flattened point.
    EXPECT_LE(polygon.points.size(), 1u + r.added.size());
}

TEST(ContourTest, GeneratePolygon)
{
    // Only a start point.
    const cPolygon2f single = Generate(cContour(cPointF(3, 4), true));
    // A contour with only its start still yields that one point, and the closed flag comes from
    // the constructor.
    ASSERT_EQ(single.points.size(), 1u);
    EXPECT_TRUE(single.closed);

    // A closing point on the start is dropped from 3 points on, not from 2.
    cContour closedFigure(cPointF(0, 0), true);
    closedFigure.LineTo(cPointF(10, 0));
    closedFigure.LineTo(cPointF(10, 10));
    closedFigure.LineTo(cPointF(0.03f, 0.0f));
    // The last point, (0.03, 0), lies within 1/16 of the start in both axes, so it is dropped: 4
    // points become 3.
    EXPECT_EQ(Generate(closedFigure).points.size(), 3u);
    cContour pair(cPointF(0, 0), false);
    pair.LineTo(cPointF(5, 0));
    pair.LineTo(cPointF(0.01f, 0.01f));
    // The open pair also loses its final point near the start, so 3 points become 2; this drop
    // does not depend on the closed flag.
    EXPECT_EQ(Generate(pair).points.size(), 2u);

    // Points closer than 1/16 pixel in both x and y are dropped; 1/16 in one is kept.
    cContour near(cPointF(0, 0), false);
    near.LineTo(cPointF(0.06f, 0.06f));
    near.LineTo(cPointF(0.0625f, 0.0f));
    // Tracing: (0.06, 0.06) is under 1/16 from (0, 0) in both axes and is dropped. (0.0625, 0) is
    // exactly 1/16 away in x and is kept. (0.1, 0.05) is 0.0375 and 0.05 from it and is dropped,
    // leaving 2 points.
    near.LineTo(cPointF(0.1f, 0.05f));
    const cPolygon2f kept = Generate(near);
    ASSERT_EQ(kept.points.size(), 2u);
    EXPECT_TRUE(Same(kept.points[1], cPointF(0.0625f, 0.0f)));
    EXPECT_FALSE(kept.closed);
}

TEST(ContourSetTest, AddRectFlattensToItsCorners)
{
    cContourSet set;
    EXPECT_TRUE(set.AddRect(0, 0, 10, 5));
    cPolygonList list;
    set.GeneratePolygons(list);
    ASSERT_EQ(list.GetCount(), 1);
    const cPolygon2f& p = list[0];
    EXPECT_TRUE(p.closed);
    // The corners run from (left, top) to (right, top), (right, bottom) and (left, bottom), with
    // no repeated closing corner.
    ASSERT_EQ(p.points.size(), 4u);
    EXPECT_TRUE(Same(p.points[0], cPointF(0, 0)));
    EXPECT_TRUE(Same(p.points[1], cPointF(10, 0)));
    EXPECT_TRUE(Same(p.points[2], cPointF(10, 5)));
    EXPECT_TRUE(Same(p.points[3], cPointF(0, 5)));
    // AddRect sets bounds itself; a contour added through AddContour does not, as the Bounds test
    // shows.
    EXPECT_EQ(set.bounds, cRectF(0, 0, 10, 5));

    // GeneratePolygons appends: the list's existing polygons stay.
    set.GeneratePolygons(list);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(ContourSetTest, RoundRectStaysInsideAndTouchesEverySide)
{
    const struct
    {
        float radius, left, top, right, bottom;
    } cases[] = {{4, 0, 0, 20, 10}, {1.5f, -3, 7, 40, 10.5f}, {30, 10, 10, 100, 90}};
    for (const auto& c : cases) {
        cContourSet set;
        EXPECT_TRUE(set.AddRoundRect(c.radius, c.left, c.top, c.right, c.bottom));
        cPolygonList list;
        set.GeneratePolygons(list);
        ASSERT_EQ(list.GetCount(), 1);
        for (const cPointF& p : list[0].points) {
            EXPECT_GE(p.x, c.left);
            EXPECT_LE(p.x, c.right);
            EXPECT_GE(p.y, c.top);
            EXPECT_LE(p.y, c.bottom);
        }
        // The bounds equal the rectangle exactly, so the straight edges still reach each side even
        // when the radius is large against the height.
        EXPECT_EQ(list[0].GetBounds(), cRectF(c.left, c.top, c.right, c.bottom));
        // The corners themselves are cut off.
        EXPECT_FALSE(Contains(list[0].points, cPointF(c.left, c.top), 0.2f));
        EXPECT_FALSE(Contains(list[0].points, cPointF(c.right, c.bottom), 0.2f));
    }
}

TEST(ContourSetTest, RoundRectCornersRoundsOnlyTheFlaggedCorners)
{
    cContourSet set;
    // The four flags go clockwise from the top-left corner, so only the top-right and bottom-left
    // corners are rounded here.
    EXPECT_TRUE(set.AddRoundRectCorners(4, false, true, false, true, 0, 0, 20, 10));
    cPolygonList list;
    set.GeneratePolygons(list);
    const std::vector<cPointF>& p = list[0].points;
    EXPECT_TRUE(Same(p.front(), cPointF(0, 0)));
    EXPECT_TRUE(Contains(p, cPointF(20, 10), 0.0f));
    EXPECT_FALSE(Contains(p, cPointF(20, 0), 0.5f));
    EXPECT_FALSE(Contains(p, cPointF(0, 10), 0.5f));
    // With radius 4 on a 20 by 10 rectangle, the top-right rounding begins at 20 - 4 = 16 on the
    // top edge, and the bottom-left rounding meets the left edge at 10 - 4 = 6.
    EXPECT_TRUE(Contains(p, cPointF(16, 0), 0.0f));
    EXPECT_TRUE(Contains(p, cPointF(0, 6), 0.0f));
}

TEST(ContourSetTest, Bounds)
{
    // A fresh set reports the default until something updates it.
    cContourSet set;
    EXPECT_EQ(set.bounds, cRectF(-0.5f, -0.5f, 0.5f, 0.5f));
    // GetBounds of an empty set is the empty rectangle even though the field holds the ±0.5
    // default, so GetBounds does not simply return bounds.
    EXPECT_EQ(set.GetBounds(), cRectF());

    // Control points count.
    cContour* c = set.AddContour(cPointF(1, 1), false);
    c->CubicTo(cPointF(-4, 2), cPointF(3, 12), cPointF(5, 1));
    EXPECT_EQ(set.bounds, cRectF(-0.5f, -0.5f, 0.5f, 0.5f));
    set.UpdateBounds();
    // The control points (-4, 2) and (3, 12) count, not only the curve: left is -4 and bottom is
    // 12, with top 1 coming from the start and end points.
    EXPECT_EQ(set.bounds, cRectF(-4, 1, 5, 12));

    set.bounds = cRectF(0.2f, -0.5f, 9.5f, 3.0f);
    // Left and top round down and right and bottom round up: 0.2 becomes 0, -0.5 becomes -1 and
    // 9.5 becomes 10.
    EXPECT_EQ(set.GetIntBounds(), cRect(0, -1, 10, 3));
    set.bounds = cRectF(-1e30f, 0, 1e30f, 0);
    // Values beyond the int32 range are clamped to its limits.
    EXPECT_EQ(set.GetIntBounds(), cRect(INT32_MIN, 0, INT32_MAX, 0));

    set.Clear();
    EXPECT_TRUE(set.contours.empty());
}

TEST(PolygonListTest, BoundsLengthAndOffset)
{
    cPolygonList list;
    EXPECT_EQ(list.GetBounds(), cRectF());

    // A horizontal line has no area: the square alone gives the bounds.
    cPolygon2f& line = list.AddNew();
    line.points = {cPointF(-10, 5), cPointF(30, 5)};
    cPolygon2f& square = list.AddNew();
    square.points = {cPointF(0, 0), cPointF(4, 0), cPointF(4, 4), cPointF(0, 4)};
    // The line has zero height, so it adds nothing and the square alone sets the bounds.
    EXPECT_EQ(list.GetBounds(), cRectF(0, 0, 4, 4));

    // Lengths leave the closing edge out.
    square.closed = true;
    // Three edges of 4 each: the closing edge from (0, 4) back to (0, 0) is not counted even
    // though closed is set.
    EXPECT_FLOAT_EQ(square.GetLength(), 12.0f);
    EXPECT_FLOAT_EQ(line.GetLength(), 40.0f);
    EXPECT_EQ(cPolygon2f().GetLength(), 0.0f);
    EXPECT_EQ(cPolygon2f().GetBounds(), cRectF());

    list.Offset(1.5f, -2.0f);
    EXPECT_TRUE(Same(list[0].points[0], cPointF(-8.5f, 3.0f)));
    // Every point moves: (-10, 5) becomes (-8.5, 3), and the square's 0..4 becomes 1.5..5.5 across
    // and -2..2 down.
    EXPECT_EQ(list.GetBounds(), cRectF(1.5f, -2, 5.5f, 2));

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
