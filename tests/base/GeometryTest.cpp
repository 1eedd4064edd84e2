/*
 * Tests the integer and float geometry types. Rectangles are checked for intersection, union,
 * containment, aspect fitting and the clipping of blits and lines. Points are checked for angles
 * and lengths, and 3x3 matrices for rotation, inversion, products and rectangle transforms. The
 * file also covers the float rounding helpers, a cubic spline with its cached second derivatives,
 * and the integer mapping between picture and view coordinates. Most tests run a table of cases
 * through one loop. Many cases pin down truncation toward zero, products wider than 32 bits, and
 * what an output holds after a failure, because these are where integer results differ from plain
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <ostream>

#include "base/Geometry.h"
#include "base/Matrix3.h"
#include "base/Point.h"
#include "base/PointF.h"
#include "base/Rect.h"
#include "base/RectF.h"
#include "base/Spline.h"
#include "base/ViewMapping.h"
#include "support/RectPrinter.h"

// Lets gtest print a cPoint as (x,y) in failure messages.
static void PrintTo(const cPoint& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

namespace {

// Float pi, used for the rotation angles.
constexpr float kPi = 3.14159265358979f;

// ---- cRect -------------------------------------------------------------------------------

TEST(Rect, Intersect)
{
    // Intersect normalises both rectangles, writes the overlap to out and returns it. Out starts
    // as a non-empty value, so an empty result proves it was written. Rectangles that only share
    // an edge give the null rectangle.
    struct Case {
        cRect a, b, expected;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {}},              // touching edges do not overlap
        {{10, 10, 0, 0}, {5, 5, 20, 20}, {5, 5, 10, 10}},   // both normalised first
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {3, -4, 7, 30}, {3, 0, 7, 10}},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, {}},
    };
    for (const Case& c : cases) {
        cRect out(1, 2, 3, 4);
        EXPECT_EQ(c.a.Intersect(out, c.b), c.expected);
        EXPECT_EQ(out, c.expected);
    }

    // Without normalising, the reversed rectangle gives nothing.
    cRect r(10, 10, 0, 0);
    r.IntersectInPlace(cRect(5, 5, 20, 20));
    EXPECT_TRUE(r.IsNull());
    r = cRect(0, 0, 10, 10);
    r.IntersectInPlace(cRect(3, -4, 7, 30));
    EXPECT_EQ(r, cRect(3, 0, 7, 10));
    // These only share the edge x = 7, so the result is null.
    r.IntersectInPlace(cRect(7, 0, 9, 9));
    EXPECT_TRUE(r.IsNull());
}

TEST(Rect, Union)
{
    // Union treats a rectangle with zero width or height as empty. An empty this takes the other
    // rectangle, and an empty other leaves this as it was. (5,0,3,10) has a negative width but is
    // not empty: the left edge becomes min(5,1) = 1 and the right edge becomes max(3,4) = 4.
    struct Case {
        cRect a, b, expected;
    } cases[] = {
        {{0, 0, 0, 5}, {1, 1, 4, 4}, {1, 1, 4, 4}},    // this empty: becomes other
        {{1, 1, 4, 4}, {2, 2, 2, 9}, {1, 1, 4, 4}},    // other empty: unchanged
        {{1, 1, 4, 4}, {7, 3, 9, 3}, {1, 1, 4, 4}},
        {{0, 0, 2, 2}, {5, -5, 6, 6}, {0, -5, 6, 6}},
        {{5, 0, 3, 10}, {1, 1, 4, 4}, {1, 0, 4, 10}},  // negative width is not empty
    };
    for (const Case& c : cases) {
        cRect r = c.a;
        r.Union(c.b);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(Rect, EmptyNullAndContains)
{
    // IsEmpty is true for a zero width or height, but not for a negative one. cRect() is null,
    // while a zero-width rectangle with a nonzero bottom is not.
    EXPECT_FALSE(cRect(5, 0, 3, 10).IsEmpty());
    EXPECT_TRUE(cRect(5, 0, 5, 10).IsEmpty());
    EXPECT_TRUE(cRect(0, 3, 10, 3).IsEmpty());
    EXPECT_FALSE(cRect(0, 0, 1, 1).IsEmpty());
    EXPECT_TRUE(cRect().IsNull());
    EXPECT_FALSE(cRect(0, 0, 0, 1).IsNull());

    cRect n(5, 0, 3, 10);
    n.Normalize();
    EXPECT_EQ(n, cRect(3, 0, 5, 10));

    const cRect r(0, 0, 10, 10);
    // Rectangle containment allows equal edges. For points, right and bottom are exclusive, so x
    // 10 or y 10 lies outside a 0..10 rectangle.
    EXPECT_TRUE(r.Contains(cRect(0, 0, 10, 10)));
    EXPECT_FALSE(r.Contains(cRect(0, 0, 11, 10)));
    EXPECT_TRUE(r.ContainsXY(0, 9));
    EXPECT_FALSE(r.ContainsXY(10, 5));
    EXPECT_FALSE(r.ContainsPoint(cPoint(5, 10)));
    EXPECT_FALSE(r.ContainsPoint(cPoint(-1, 5)));
}

TEST(Rect, InsetAndOffset)
{
    const cRect r(10, 20, 50, 80);
    // Inset moves every edge inward by one amount, or by separate x and y amounts. A negative
    // amount grows the rectangle.
    EXPECT_EQ(cRect(12, 22, 48, 78), r.Inset(2));
    EXPECT_EQ(cRect(9, 19, 51, 81), r.Inset(-1));
    EXPECT_EQ(cRect(13, 15, 47, 85), r.Inset(3, -5));
    EXPECT_EQ(cRect(7, 24, 47, 84), r.Offset(-3, 4));
    EXPECT_EQ(r, r.Inset(0).Offset(0, 0));
    // Past the int32 range the edges wrap as the 32-bit sums would.
    EXPECT_EQ(cRect(INT32_MIN, 0, INT32_MIN + 1, 1), cRect(INT32_MAX, 0, INT32_MIN, 1).Offset(1, 0));
}

TEST(Rect, Divide)
{
    cRect out;
    // Each edge is divided by the point's x or y, truncating toward zero: -7/2 gives -3 and -20/3
    // gives -6.
    EXPECT_EQ(cRect(-7, 9, 13, -20).Divide(out, cPoint(2, 3)), cRect(-3, 3, 6, -6));  // truncates toward zero
}

// FitAspect writes to out the source shape scaled into the target and centred. For example,
// 200x100 into 100x100 becomes 100x50, placed at y 25. With keepSize the source keeps its own size
// unless it is taller than the target, in which case its height is filled. A scaled side of 0
// becomes 1, and an empty source ends as a one-unit column in the middle.
TEST(Rect, FitAspect)
{
    struct Case {
        cRect target, source;
        bool keepSize;
        cRect expected;
    } cases[] = {
        {{0, 0, 100, 100}, {0, 0, 200, 100}, false, {0, 25, 100, 75}},  // width filled
        {{0, 0, 100, 100}, {0, 0, 50, 20}, true, {25, 40, 75, 60}},     // own size, centred
        {{0, 0, 100, 100}, {0, 0, 50, 20}, false, {0, 30, 100, 70}},
        {{0, 0, 100, 100}, {0, 0, 20, 50}, true, {40, 25, 60, 75}},
        {{0, 0, 100, 100}, {0, 0, 100, 400}, true, {38, 0, 63, 100}},   // taller than target: height filled
        {{-11, -11, 0, 0}, {0, 0, 4, 2}, false, {-11, -7, 0, -2}},      // "/ 2" truncates toward zero
        {{0, 0, 100, 100}, {0, 0, 1000, 1}, false, {0, 50, 100, 51}},   // h of 0 becomes 1
        {{0, 0, 100, 100}, {0, 0, 1, 1000}, false, {50, 0, 51, 100}},   // w of 0 becomes 1
        {{0, 0, 100, 100}, {0, 0, 0, 0}, false, {50, 0, 51, 100}},      // empty source
        // Products above 2^31.
        {{0, 0, 100000, 100000}, {0, 0, 100000, 30000}, false, {0, 35000, 100000, 65000}},
    };
    for (const Case& c : cases) {
        cRect out;
        c.target.FitAspect(out, c.source, c.keepSize);
        // The source size in the message tells which case failed.
        EXPECT_EQ(out, c.expected) << "source " << c.source.right << "x" << c.source.bottom;
    }
}

TEST(Rect, MoveInside)
{
    // MoveInside shifts the rectangle into the bounds and keeps its size. On an axis where the
    // rectangle is larger than the bounds, it is first cut to the bounds. For example,
    // (90,-5,120,20) moves 20 left and 5 down to (70,0,100,25).
    const cRect bounds(0, 0, 100, 100);
    struct Case {
        cRect r, expected;
    } cases[] = {
        {{90, -5, 120, 20}, {70, 0, 100, 25}},
        {{-10, 10, 200, 20}, {0, 10, 100, 20}},    // shrunk to the width, then shifted
        {{10, 90, 20, 300}, {10, 0, 20, 100}},
        {{10, 10, 20, 20}, {10, 10, 20, 20}},
    };
    for (const Case& c : cases) {
        cRect r = c.r;
        bounds.MoveInside(r);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(Rect, GetIntersectionAndClipRect)
{
    const cRect a(0, 0, 10, 10);
    // GetIntersection returns false when the overlap is empty. With no overlap at all, out keeps
    // its old value. For an empty this, out still receives the empty intersection (5,0,5,10).
    cRect out(1, 2, 3, 4);
    EXPECT_FALSE(a.GetIntersection(cRect(10, 0, 20, 10), out));
    EXPECT_EQ(out, cRect(1, 2, 3, 4));
    EXPECT_TRUE(a.GetIntersection(cRect(-5, 5, 20, 8), out));
    EXPECT_EQ(out, cRect(0, 5, 10, 8));
    EXPECT_FALSE(cRect(5, 0, 5, 10).GetIntersection(a, out));  // overlaps but is empty
    EXPECT_EQ(out, cRect(5, 0, 5, 10));

    cRect r(-5, 5, 20, 8);
    // ClipRect cuts r to this and returns whether anything remains. When nothing remains, r is
    // left as it was, and this includes the case where this is empty.
    EXPECT_TRUE(a.ClipRect(r));
    EXPECT_EQ(r, cRect(0, 5, 10, 8));
    r = cRect(10, 0, 20, 10);
    EXPECT_FALSE(a.ClipRect(r));
    EXPECT_EQ(r, cRect(10, 0, 20, 10));
    r = cRect(2, 2, 2, 8);
    EXPECT_FALSE(a.ClipRect(r));
    EXPECT_FALSE(cRect(0, 0, 0, 10).ClipRect(r = cRect(1, 1, 2, 2)));
    EXPECT_EQ(r, cRect(1, 1, 2, 2));
}

TEST(Rect, ClipBlit)
{
    // ClipBlit trims the source by however far the destination lies outside the clip, and moves
    // the destination onto the clip edge: a destination x of -3 takes 3 columns off source.left.
    // When nothing remains it returns false and leaves both unchanged, as for a blit that ends
    // exactly on the clip's left edge.
    const cRect clip(0, 0, 100, 100);
    struct Case {
        cPoint dest;
        cRect source;
        bool result;
        cPoint expectedDest;
        cRect expectedSource;
    } cases[] = {
        {{-3, 2}, {0, 0, 10, 10}, true, {0, 2}, {3, 0, 10, 10}},
        {{95, -4}, {0, 0, 10, 10}, true, {95, 0}, {0, 4, 5, 10}},
        {{-3, 0}, {0, 0, 200, 10}, true, {0, 0}, {3, 0, 103, 10}},  // clipped on both sides
        {{10, 20}, {5, 5, 15, 15}, true, {10, 20}, {5, 5, 15, 15}},
        {{100, 0}, {0, 0, 10, 10}, false, {100, 0}, {0, 0, 10, 10}},
        {{-10, 0}, {0, 0, 10, 10}, false, {-10, 0}, {0, 0, 10, 10}},  // ends on the left edge
    };
    for (const Case& c : cases) {
        cPoint d = c.dest;
        cRect s = c.source;
        EXPECT_EQ(clip.ClipBlit(d, s), c.result);
        EXPECT_EQ(d, c.expectedDest);
        EXPECT_EQ(s, c.expectedSource);
    }
}

TEST(Rect, ClipLine)
{
    // Clipped ends land on the last pixel inside the clip, so the right and bottom edges become 9
    // for a 10-wide clip. A line that stays wholly outside keeps its input. A line cut down to one
    // point outside returns false with its changed ends.
    const cRect clip(0, 0, 10, 10);
    struct Case {
        int32_t in[4];
        bool result;
        int32_t out[4];
    } cases[] = {
        {{-5, 5, 15, 5}, true, {0, 5, 9, 5}},
        {{-10, -10, 20, 20}, true, {0, 0, 9, 9}},
        {{-1, 0, 2, 10}, true, {0, 3, 2, 9}},        // 10/3 gives 3, then 2/-7 gives 0 (not -1)
        {{-3, 5, 1, 0}, true, {0, 2, 1, 0}},         // -15/4 truncates to -3, not -4
        {{5, 5, 5, 5}, true, {5, 5, 5, 5}},
        {{-5, 1, -1, 8}, false, {-5, 1, -1, 8}},     // wholly left
        {{2, 10, 8, 30}, false, {2, 10, 8, 30}},     // wholly below (bottom exclusive)
        {{-2, 0, 0, -2}, false, {0, -2, 0, -2}},     // ends as one point outside
        // Each edge once, in order: a segment passing the corner stays partly outside.
        {{-10, 5, 5, -10}, true, {-5, 0, 5, -10}},
        // Products above 2^31.
        {{-100000, -100000, 100000, 100000}, true, {0, 0, 9, 9}},
    };
    for (const Case& c : cases) {
        int32_t x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
        EXPECT_EQ(clip.ClipLine(x1, y1, x2, y2), c.result);
        EXPECT_EQ(x1, c.out[0]);
        EXPECT_EQ(y1, c.out[1]);
        EXPECT_EQ(x2, c.out[2]);
        EXPECT_EQ(y2, c.out[3]);
    }
}

// ---- points -------------------------------------------------------------------------------

TEST(Point, GetAngle)
{
    // Whole degrees measured from +x toward +y, from 0 to 360. (1000,-1) lies just past the axis
    // and gives 360 rather than 0, and (0,0) gives 0.
    struct Case {
        cPoint p;
        int32_t degrees;
    } cases[] = {
        {{1, 0}, 0},     {{0, 1}, 90},     {{-1, 0}, 180},   {{0, -1}, 270},   {{1000, -1}, 360},
        {{0, 0}, 0},     {{1, 1}, 45},     {{-1, -1}, 225},  {{3, -4}, 307},   {{-5, 2}, 158},
        // x^2 + y^2 beyond 32 bits.
        {{50000, 50000}, 45},
        // Rounding pushes the cosine of these just past +-1; they stay on the axis.
        {{16819959, -3}, 360},
        {{-16819959, 3}, 180},
        {{INT32_MIN, INT32_MIN}, 225},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.p.GetAngle(), c.degrees) << c.p.x << "," << c.p.y;
}

TEST(Point, GetLength)
{
    // The length is a whole number: (1,1), whose true length is 1.414, gives 1.
    EXPECT_EQ(cPoint(3, 4).GetLength(), 5);
    EXPECT_EQ(cPoint(-3, -4).GetLength(), 5);
    EXPECT_EQ(cPoint(1, 1).GetLength(), 1);
    EXPECT_EQ(cPoint(0, 0).GetLength(), 0);
    EXPECT_EQ(cPoint(46341, 46341).GetLength(), 65536);  // x^2 + y^2 beyond 32 bits
}

TEST(PointF, SetLengthAndIsDifferent)
{
    // SetLength scales the vector to the given length in the same direction, so (3,4) becomes
    // (6,8). A zero vector has no direction, so it returns false and stays zero. IsDifferent is
    // true for NaN components, because NaN never equals itself.
    cPointF v(3, 4);
    EXPECT_TRUE(v.SetLength(10));
    EXPECT_EQ(v.x, 6.0f);
    EXPECT_EQ(v.y, 8.0f);
    cPointF zero;
    EXPECT_FALSE(zero.SetLength(10));
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);

    EXPECT_FALSE(cPointF(1, 2).IsDifferent(cPointF(1, 2)));
    EXPECT_TRUE(cPointF(1, 2).IsDifferent(cPointF(1, 3)));
    EXPECT_TRUE(cPointF(NAN, 2).IsDifferent(cPointF(NAN, 2)));
}

TEST(RectF, Union)
{
    // Follows the same empty-rectangle rules as cRect's Union, with float edges.
    cRectF r(0, 0, 0, 5);
    r.Union(cRectF(1, 1, 4, 4));
    EXPECT_EQ(r, cRectF(1, 1, 4, 4));
    r.Union(cRectF(2, 2, 2, 9));
    EXPECT_EQ(r, cRectF(1, 1, 4, 4));
    r.Union(cRectF(-0.5f, 2, 3, 6.25f));
    EXPECT_EQ(r, cRectF(-0.5f, 1, 4, 6.25f));
}

// ---- matrix -------------------------------------------------------------------------------

bool BitIdentical(const cMatrix3& a, const cMatrix3& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

TEST(Matrix3, RotationAndIdentity)
{
    // BitIdentical compares bit patterns, so a -0 where +0 is expected fails. The entries start at
    // 5, so SetRotation must write all nine of them.
    cMatrix3 m(5, 5, 5, 5, 5, 5, 5, 5, 5);
    m.SetRotation(0.0f);
    EXPECT_TRUE(BitIdentical(m, cMatrix3()));  // no -0 from -sin(0)

    cMatrix3 inv(5, 5, 5, 5, 5, 5, 5, 5, 5);
    EXPECT_TRUE(inv.Invert(cMatrix3()));
    EXPECT_TRUE(BitIdentical(inv, cMatrix3()));

    m.SetRotation(kPi / 6);
    // The expected entries are the double cosine and sine rounded to float. m[3] is the negated
    // sine and m[8] stays 1.
    EXPECT_EQ(m.m[0], static_cast<float>(std::cos(double(kPi / 6))));
    EXPECT_EQ(m.m[1], static_cast<float>(std::sin(double(kPi / 6))));
    EXPECT_EQ(m.m[3], -m.m[1]);
    EXPECT_EQ(m.m[4], m.m[0]);
    EXPECT_EQ(m.m[8], 1.0f);
}

TEST(Matrix3, Invert)
{
    // The first two rows are proportional, so the determinant is 0. Invert then returns false and
    // leaves m bit-identical.
    const cMatrix3 singular(1, 2, 0, 2, 4, 0, 7, 8, 1);
    cMatrix3 m(5, 5, 5, 5, 5, 5, 5, 5, 5);
    EXPECT_FALSE(m.Invert(singular));
    EXPECT_TRUE(BitIdentical(m, cMatrix3(5, 5, 5, 5, 5, 5, 5, 5, 5)));
    // The determinant 1e-60 rounds to 0 as a float.
    EXPECT_FALSE(m.Invert(cMatrix3(1e-30f, 0, 0, 0, 1e-30f, 0, 0, 0, 1)));

    // Scale by 2, then move by (3, 4).
    const cMatrix3 affine(2, 0, 0, 0, 2, 0, 3, 4, 1);
    EXPECT_TRUE(m.Invert(affine));
    // The inverse of "scale by 2, then move by (3,4)" is "scale by 0.5, then move by (-1.5,-2)".
    // All of these values are exact in binary.
    EXPECT_TRUE(BitIdentical(m, cMatrix3(0.5f, 0, 0, 0, 0.5f, 0, -1.5f, -2, 1)));

    // The source and the destination may be the same object, and the result equals the separate
    // inversion.
    cMatrix3 self = affine;
    EXPECT_TRUE(self.Invert(self));
    EXPECT_TRUE(BitIdentical(self, m));
}

TEST(Matrix3, MultiplyAppliesLeftFirst)
{
    const cMatrix3 move(1, 0, 0, 0, 1, 0, 3, 4, 1);
    const cMatrix3 scale(2, 0, 0, 0, 2, 0, 0, 0, 1);
    cMatrix3 m;
    // Multiply(a, b) applies a first: moving by (3,4) and then scaling by 2 puts the translation
    // at (6,8). The unit square therefore maps to (6,8,8,10).
    m.Multiply(move, scale);  // move, then scale
    EXPECT_TRUE(BitIdentical(m, cMatrix3(2, 0, 0, 0, 2, 0, 6, 8, 1)));
    EXPECT_EQ(m.TransformRect(0, 0, 1, 1), cRect(6, 8, 8, 10));

    // The result stays correct when either operand is the destination.
    cMatrix3 aliased = move;
    aliased.Multiply(aliased, scale);
    EXPECT_TRUE(BitIdentical(aliased, m));
    aliased = scale;
    aliased.Multiply(move, aliased);
    EXPECT_TRUE(BitIdentical(aliased, m));
}

TEST(Matrix3, TransformRect)
{
    cMatrix3 m;
    m.SetRotation(kPi / 4);
    // Rotated by 45 degrees, the corners of the 10x10 square span x from -7.07 to 7.07 and y from
    // 0 to 14.14. The bounding box truncates to (-7,0,7,14).
    EXPECT_EQ(m.TransformRect(0, 0, 10, 10), cRect(-7, 0, 7, 14));

    // Truncation toward zero: -0.7 gives 0, 9.3 gives 9.
    const cMatrix3 shift(1, 0, 0, 0, 1, 0, -0.7f, 0.5f, 1);
    EXPECT_EQ(shift.TransformRect(0, 0, 10, 10), cRect(0, 0, 9, 10));
    // With the rectangle from -3 to -1: x -3.7 and -1.7 give -3 and -1, and y -2.5 and -0.5 give
    // -2 and 0.
    EXPECT_EQ(shift.TransformRect(-3, -3, -1, -1), cRect(-3, -2, -1, 0));

    // Beyond the int32 range the bounds saturate.
    const cMatrix3 huge(1e30f, 0, 0, 0, 1, 0, 0, 0, 1);
    EXPECT_EQ(huge.TransformRect(-1, 0, 1, 1), cRect(INT32_MIN, 0, INT32_MAX, 1));
}

// ---- free functions -----------------------------------------------------------------------

TEST(Geometry, IntersectLines)
{
    // IntersectLines takes two lines, each given by two points, writes their crossing to out and
    // returns true. Parallel lines, or a "line" given by one repeated point, return false and
    // leave out unchanged.
    cPointF out(9, 9);
    EXPECT_TRUE(IntersectLines(out, {0, 0}, {1, 1}, {0, 1}, {1, 0}));
    EXPECT_EQ(out.x, 0.5f);
    EXPECT_EQ(out.y, 0.5f);
    EXPECT_TRUE(IntersectLines(out, {0, 0}, {2, 0}, {1, -1}, {1, 1}));
    EXPECT_EQ(out.x, 1.0f);
    EXPECT_EQ(out.y, 0.0f);

    out = cPointF(9, 9);
    EXPECT_FALSE(IntersectLines(out, {0, 0}, {1, 1}, {0, 1}, {1, 2}));
    EXPECT_FALSE(IntersectLines(out, {0, 0}, {0, 0}, {0, 1}, {1, 2}));  // no line through one point
    EXPECT_EQ(out.x, 9.0f);
}

TEST(Geometry, RoundingWrappersAndTruncation)
{
    // The expected values are exact floats. TruncToInt32 truncates toward zero, saturates beyond
    // the int32 range and maps NaN to 0.
    EXPECT_EQ(CeilF(1.25f), 2.0f);
    EXPECT_EQ(CeilF(-1.75f), -1.0f);
    EXPECT_EQ(FloorF(-1.25f), -2.0f);
    EXPECT_EQ(FloorF(3.0f), 3.0f);
    EXPECT_EQ(SqrtF(2.0f), 1.41421354f);
    EXPECT_EQ(SqrtF(16.0f), 4.0f);

    EXPECT_EQ(TruncToInt32(-0.7f), 0);
    EXPECT_EQ(TruncToInt32(5.9f), 5);
    EXPECT_EQ(TruncToInt32(-5.9f), -5);
    EXPECT_EQ(TruncToInt32(3e9f), INT32_MAX);
    EXPECT_EQ(TruncToInt32(-3e9f), INT32_MIN);
    EXPECT_EQ(TruncToInt32(NAN), 0);
}

// ---- spline -------------------------------------------------------------------------------

cSpline Hill(int32_t clamp)
{
    // Three points rising and falling back. The caller chooses clamp.
    cSpline s;
    s.clamp = clamp;
    s.points = {{0, 0}, {1, 1}, {2, 0}};
    return s;
}

TEST(Spline, EvaluateAndClamp)
{
    // The second derivative -3 at the middle point is that of a natural spline: with ends of 0,
    // 4·M1 = 6·(0 - 2 + 0) gives -12. At 0.5 this gives 0.5 plus (0.125 - 0.5)·(-3)/6 = 0.1875, so
    // 0.6875. With clamp 1, inputs outside 0..2 take the end values.
    cSpline s = Hill(1);
    EXPECT_EQ(s.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(s.Evaluate(0.5f), 0.6875f);  // exact
    EXPECT_EQ(s.Evaluate(1.5f), 0.6875f);
    EXPECT_EQ(s.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(s.Evaluate(3.0f), 0.0f);
    ASSERT_EQ(s.secondDerivatives.size(), 3u);
    EXPECT_EQ(s.secondDerivatives[1], -3.0f);

    // With clamp 0 the first interval's cubic is continued: at -1 it gives -1.
    cSpline free = Hill(0);
    EXPECT_EQ(free.Evaluate(-1.0f), -1.0f);  // extrapolates the first interval
    EXPECT_EQ(free.Evaluate(3.0f), -1.0f);

    cSpline line;
    // Two points make a straight line, which is also continued past its ends: 8 gives 4.
    line.points = {{0, 0}, {4, 2}};
    EXPECT_EQ(line.Evaluate(1.0f), 0.5f);
    EXPECT_EQ(line.Evaluate(8.0f), 4.0f);
}

TEST(Spline, DegenerateSplinesGiveFirstValue)
{
    // An empty spline gives 0. A single point, or a repeated x, gives the first point's y
    // everywhere.
    cSpline empty;
    EXPECT_EQ(empty.Evaluate(3.0f), 0.0f);

    cSpline one;
    one.points = {{2, 7}};
    EXPECT_EQ(one.Evaluate(3.0f), 7.0f);

    cSpline repeated;
    repeated.points = {{0, 5}, {1, 1}, {1, 3}, {2, 0}};
    EXPECT_EQ(repeated.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(repeated.Evaluate(1.5f), 5.0f);
}

TEST(Spline, StaleCacheIsRebuilt)
{
    // The cache is built for two points. The points then grow to three without the cache being
    // emptied, and the next Evaluate must give the three-point value.
    cSpline s;
    s.points = {{0, 0}, {2, 0}};
    EXPECT_EQ(s.Evaluate(1.0f), 0.0f);
    // Points added without emptying the cache: rebuilt, never read past its end.
    s.points = {{0, 0}, {1, 1}, {2, 0}};
    EXPECT_EQ(s.Evaluate(0.5f), 0.6875f);
}

// ---- view mapping -------------------------------------------------------------------------

TEST(ViewMapping, MapRectToView)
{
    // The mapping data holds the source origin and size, then the target origin and size. An
    // identity mapping, or default-constructed data, returns the coordinates unchanged.
    cViewMappingData identity{0, 0, 100, 50, 0, 0, 100, 50};
    EXPECT_EQ(MapRectToView(identity, -5, -5, 30, 40), cRect(-5, -5, 30, 40));

    EXPECT_EQ(MapRectToView(cViewMappingData(), 3, 4, 5, 6), cRect(3, 4, 5, 6));

    // x: (-3 * 100) / 200 truncates to -1 (not -2); y: 2 * 2e9 exceeds 2^31 before the
    // division by 3.
    const cViewMappingData zoom{-50, 10, 200, 3, 5, -7, 100, 2000000000};
    // For x, -1 plus the target origin 5 gives 4. For y, (12 - 10)·2e9/3 = 1333333333, and
    // subtracting 7 gives 1333333326.
    EXPECT_EQ(MapRectToView(zoom, -53, 9, 151, 12), cRect(4, -666666673, 105, 1333333326));

    // Extreme coordinates stay within 64 bits.
    const cViewMappingData wide{INT32_MAX, 0, 1, 1, 0, 0, INT32_MIN, 1};
    EXPECT_EQ(MapRectToView(wide, INT32_MIN, 0, INT32_MAX, 1).right, 0);
}

// Both directions over one mapping each; a size of 0 on the divided side (the view of an empty
// picture) gives the empty rectangle instead of a division by zero.
TEST(ViewMapping, ToAndFromTheViewAndZeroSizes)
{
    struct cCase {
        const char* name;
        cViewMappingData view;
        cRect picture;  // in source coordinates
        cRect window;   // in target coordinates
        cRect toView;   // MapRectToView(picture)
        cRect fromView; // MapRectFromView(window)
    };
    // The view coordinate is (v - source origin)·target size / source size + target origin, and
    // MapRectFromView swaps the two roles. A zero size on the multiplied side collapses that axis:
    // with a source width of 0, MapRectFromView maps x to 0..0.
    const cCase cases[] = {
        {"halved across, doubled down", {0, 0, 100, 100, 10, 20, 200, 50}, {50, 50, 100, 100}, {110, 45, 210, 70},
         {110, 45, 210, 70}, {50, 50, 100, 100}},
        // (7 - 0) * 3 / 2 = 10.5 and back (10 - 0) * 2 / 3 = 6.67: both truncate.
        {"truncating", {0, 0, 2, 2, 0, 0, 3, 3}, {7, 7, 8, 8}, {10, 10, 12, 12}, {10, 10, 12, 12}, {6, 6, 8, 8}},
        // -3 * 1 / 2 = -1.5 truncates toward zero, then the offset.
        {"negative", {0, 0, 2, 2, 5, 5, 1, 1}, {-3, -3, 4, 4}, {2, 2, 7, 7}, {4, 4, 7, 7}, {-6, -6, 4, 4}},
        {"source width 0", {0, 0, 0, 100, 0, 0, 10, 10}, {1, 2, 3, 4}, {1, 2, 3, 4}, {}, {0, 20, 0, 40}},
        {"source height 0", {0, 0, 100, 0, 0, 0, 10, 10}, {1, 2, 3, 4}, {1, 2, 3, 4}, {}, {10, 0, 30, 0}},
        {"target width 0", {0, 0, 10, 10, 0, 0, 0, 100}, {1, 2, 3, 4}, {1, 2, 3, 4}, {0, 20, 0, 40}, {}},
        {"target height 0", {0, 0, 10, 10, 0, 0, 100, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}, {10, 0, 30, 0}, {}},
        {"all zero", {0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}, {}, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MapRectToView(c.view, c.picture.left, c.picture.top, c.picture.right, c.picture.bottom), c.toView);
        EXPECT_EQ(MapRectFromView(c.view, c.window.left, c.window.top, c.window.right, c.window.bottom),
                  c.fromView);
    }
}

}  // namespace
