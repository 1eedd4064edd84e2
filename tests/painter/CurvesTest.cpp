// Curve evaluation helpers and the four-point bounding box.
#include "painter/Curves.h"

#include <gtest/gtest.h>

using Painter::BoundingBox4;
using Painter::CubicBezier;
using Painter::CubicBezierPoint;
using Painter::QuadraticThrough;

TEST(CurvesTest, CubicBezierHitsItsEndsAndMiddle)
{
    const cPointF p0(0, 0), p1(0, 10), p2(10, 10), p3(10, 0);
    const struct
    {
        float t, x, y;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},
        {1.0f, 10.0f, 0.0f},
        // (P0 + 3P1 + 3P2 + P3) / 8 at t = 0.5.
        {0.5f, 5.0f, 7.5f},
        {0.25f, 1.5625f, 5.625f},
    };
    for (const auto& c : cases) {
        const cPointF p = CubicBezierPoint(p0, p1, p2, p3, c.t);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.t;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.t;
    }
    // The one-coordinate form is the same polynomial; a straight cubic is linear in t.
    EXPECT_FLOAT_EQ(CubicBezier(0.0f, 1.0f, 2.0f, 3.0f, 0.3f), 0.9f);
    EXPECT_FLOAT_EQ(CubicBezier(-2.0f, 7.0f, 1.0f, 4.0f, 1.0f), 4.0f);
}

TEST(CurvesTest, QuadraticThroughPassesItsThreePoints)
{
    EXPECT_FLOAT_EQ(QuadraticThrough(1.0f, 5.0f, 3.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(QuadraticThrough(1.0f, 5.0f, 3.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(QuadraticThrough(1.0f, 5.0f, 3.0f, 1.0f), 3.0f);
    // a + (4b - 3a - c)t + (2a - 4b + 2c)t^2 at t = 0.25: 1 + 14 * 0.25 - 12 * 0.0625.
    EXPECT_FLOAT_EQ(QuadraticThrough(1.0f, 5.0f, 3.0f, 0.25f), 3.75f);
}

TEST(CurvesTest, BoundingBox4)
{
    EXPECT_EQ(BoundingBox4(cPointF(3, -1), cPointF(-2, 4), cPointF(7, 0), cPointF(1, 9)), cRectF(-2, -1, 7, 9));
    EXPECT_EQ(BoundingBox4(cPointF(5, 5), cPointF(5, 5), cPointF(5, 5), cPointF(5, 5)), cRectF(5, 5, 5, 5));
}
