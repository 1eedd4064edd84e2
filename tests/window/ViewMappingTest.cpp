/*
 * Pins down the integer arithmetic of view mapping with tables of exact values. MakeViewMapping
 * turns a cViewPlacement (logical, document and view rectangles, the displayed scroll offset and a
 * centre flag) into a cViewMapping. That mapping's To... methods convert single coordinates
 * between logical and client space, and VisibleLogicalRect gives the logical area a view shows.
 * The cases fix where results truncate toward zero and where halves round away from it. They also
 * check that products past 32 bits still come out right.
 */
#include "window/ViewMapping.h"

#include <gtest/gtest.h>

namespace
{

using Window::cViewMapping;
using Window::cViewPlacement;

// Builds the placement field by field, so each table row reads in one order: logical, document,
// view, displayed x and y, centre.
cViewPlacement Placement(cRect logical, cRect document, cRect view, int32_t x, int32_t y, bool centre)
{
    cViewPlacement p;
    p.logical = logical;
    p.document = document;
    p.view = view;
    p.displayedX = x;
    p.displayedY = y;
    p.centre = centre;
    return p;
}

// In every row the origin works out as view.left + document.left - displayed offset, plus any
// centring shift. For the offset row that is 2 + 3 - 3 = 2 and 1 + 4 - 4 = 1. A document larger
// than the view is not centred even with the flag, so the origin stays at -9, -8.
TEST(ScrollMapping, MappingFromPlacement)
{
    struct Case
    {
        const char* name;
        cViewPlacement placement;
        cViewMapping expected;
    } cases[] = {
        {"scrolled, half scale", Placement({0, 0, 100, 50}, {0, 0, 200, 100}, {0, 0, 80, 60}, 20, 10, false),
         {0, 0, 100, 50, -20, -10, 200, 100}},
        {"offset view and logical origin", Placement({5, 7, 15, 17}, {3, 4, 23, 24}, {2, 1, 50, 50}, 3, 4, false),
         {5, 7, 10, 10, 2, 1, 20, 20}},
        // (0 + 301) / 2 - (0 + 100) / 2 = 100; (0 + 200) / 2 - (0 + 40) / 2 = 80.
        {"centred", Placement({0, 0, 100, 40}, {0, 0, 100, 40}, {0, 0, 301, 200}, 0, 0, true),
         {0, 0, 100, 40, 100, 80, 100, 40}},
        // Halves truncate toward zero: (-5 + 10) / 2 = 2, (-7 - 2) / 2 = -4, so the shift is 6.
        {"centred, negative halves", Placement({0, 0, 5, 5}, {-7, -7, -2, -2}, {-5, -5, 10, 10}, 0, 0, true),
         {0, 0, 5, 5, -6, -6, 5, 5}},
        {"no centring without the flag", Placement({0, 0, 100, 40}, {0, 0, 100, 40}, {0, 0, 301, 200}, 0, 0, false),
         {0, 0, 100, 40, 0, 0, 100, 40}},
        {"no centring of a larger document", Placement({0, 0, 400, 400}, {0, 0, 400, 400}, {0, 0, 300, 200}, 9, 8, true),
         {0, 0, 400, 400, -9, -8, 400, 400}},
        {"zero extents become 1, zero width not centred",
         Placement({5, 5, 5, 5}, {10, 10, 10, 10}, {0, 0, 50, 50}, 0, 0, true), {5, 5, 1, 1, 10, 10, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cViewMapping m = Window::MakeViewMapping(c.placement);
        const cViewMapping& e = c.expected;
        EXPECT_EQ(e.logicalLeft, m.logicalLeft);
        EXPECT_EQ(e.logicalTop, m.logicalTop);
        EXPECT_EQ(e.logicalWidth, m.logicalWidth);
        EXPECT_EQ(e.logicalHeight, m.logicalHeight);
        EXPECT_EQ(e.originX, m.originX);
        EXPECT_EQ(e.originY, m.originY);
        EXPECT_EQ(e.deviceWidth, m.deviceWidth);
        EXPECT_EQ(e.deviceHeight, m.deviceHeight);
    }
}

TEST(ScrollMapping, ConversionsTruncateTowardZeroIn64Bits)
{
    cViewMapping m;  // 3 logical units on 2 pixels
    m.logicalWidth = 3;
    m.deviceWidth = 2;
    m.logicalHeight = 3;
    m.deviceHeight = 2;
    EXPECT_EQ(0, m.ToClientX(-1));  // -2/3 truncates to 0, not -1
    EXPECT_EQ(-1, m.ToLogicalX(-1)); // -3/2 truncates to -1, not -2
    EXPECT_EQ(1, m.ToClientY(2));
    EXPECT_EQ(4, m.ToLogicalY(3));

    // A picture of 100000 pixels at 3200 %: the products pass 32 bits.
    cViewMapping zoomed;
    zoomed.logicalLeft = 10;
    zoomed.logicalWidth = 100000;
    zoomed.deviceWidth = 3200000;
    zoomed.originX = -3000000;
    // (100000 - 10) * 3200000 / 100000 = 99990 * 32, but the product 99990 * 3200000 is about
    // 3.2e11, far past 32 bits, before the division brings it back.
    EXPECT_EQ(-3000000 + 99990 * 32, zoomed.ToClientX(100000));
    EXPECT_EQ(100000, zoomed.ToLogicalX(-3000000 + 99990 * 32));
}

// In the first row the view's 80 by 60 pixels from the displayed point (20, 10) cover half as many
// logical units: 20 / 2 = 10 to (20 + 80) / 2 = 50 across, and 5 to 35 down. With a zero document
// extent no scale applies, and the rect is the view shifted by logical minus document origin: 3 -
// 10 = -7 to -7 + 50 = 43.
TEST(ScrollMapping, VisibleLogicalRect)
{
    struct Case
    {
        const char* name;
        cViewPlacement placement;
        cRect expected;
    } cases[] = {
        {"scrolled, half scale", Placement({0, 0, 100, 50}, {0, 0, 200, 100}, {0, 0, 80, 60}, 20, 10, false),
         {10, 5, 50, 35}},
        // The document is shifted by (100, 80), so the view sees that much before it.
        {"centred", Placement({0, 0, 100, 40}, {0, 0, 100, 40}, {0, 0, 300, 200}, 0, 0, true), {-100, -80, 200, 120}},
        {"zero document extent: plain offsets", Placement({3, 4, 3, 4}, {10, 20, 10, 20}, {0, 0, 50, 40}, 0, 0, false),
         {-7, -16, 43, 24}},
        // 1 * 3 / 2 = 1.5 rounds away from zero to 2.
        {"rounding halves", Placement({0, 0, 3, 3}, {0, 0, 2, 2}, {0, 0, 1, 1}, 1, 0, false), {2, 0, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cRect r = Window::VisibleLogicalRect(c.placement);
        EXPECT_EQ(c.expected.left, r.left);
        EXPECT_EQ(c.expected.top, r.top);
        EXPECT_EQ(c.expected.right, r.right);
        EXPECT_EQ(c.expected.bottom, r.bottom);
    }
}

}  // namespace
