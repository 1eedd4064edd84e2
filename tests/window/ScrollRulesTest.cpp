/*
 * Checks the scroll arithmetic as pure functions over a bar state of min, max, page and position:
 * clamping, choosing which bars a document needs and what view remains, turning scroll codes,
 * wheel deltas, pans, auto-scroll and thumb drags into positions, and hit-testing the part
 * rectangles a bar computes. The tests build bar states with the Bar helper and compare results
 * against tables, so each case is one row to read or extend. Several upper limits recur: set
 * positions and code moves stop at max - page, tracking stops at max, and the bar's own drag and
 * wheel stop at max - page + 1.
 */
#include "window/Clamp.h"
#include "window/ScrollRules.h"

#include <gtest/gtest.h>

namespace
{

using Skin::cScrollValues;
using Window::ScrollApply;

// Sets the tracked position equal to the position, so a case fixes one starting point whichever of
// the two a function reads.
cScrollValues Bar(int32_t min, int32_t max, uint32_t page, int32_t pos)
{
    cScrollValues v;
    v.min = min;
    v.max = max;
    v.page = page;
    v.pos = pos;
    v.trackPos = pos;
    return v;
}

// The upper bound is applied first and the lower one last, so with crossed bounds such as 3 and
// -10 every value comes out as 3.
TEST(ScrollRules, ClampLowerBoundWins)
{
    EXPECT_EQ(5, Window::Clamp(7, 0, 5));
    EXPECT_EQ(0, Window::Clamp(-7, 0, 5));
    EXPECT_EQ(3, Window::Clamp(9, 3, -10));  // crossed bounds: low
    EXPECT_EQ(3, Window::Clamp(-90, 3, -10));
}

TEST(ScrollRules, BarsTheDocumentNeeds)
{
    // Bars 17 pixels thick in a 100 x 100 client.
    struct Case
    {
        const char* name;
        cRect document;
        int32_t oldX, oldY;
        cRect view;
        cScrollValues h, v;
    } cases[] = {
        {"fits: no bars", {0, 0, 100, 100}, 0, 0, {0, 0, 100, 100}, Bar(0, 0, 100, 0), Bar(0, 0, 100, 0)},
        {"wider, then lower because the bar took height", {0, 0, 150, 95}, 0, 0, {0, 0, 83, 83},
         Bar(0, 150, 83, 0), Bar(0, 95, 83, 0)},
        {"wider only", {0, 0, 150, 80}, 0, 0, {0, 0, 100, 83}, Bar(0, 150, 100, 0), Bar(0, 0, 83, 0)},
        // The vertical bar's room makes the view narrower than the document, so the horizontal
        // range opens, but the height is not lowered a second time.
        {"lower, then narrower: height kept", {0, 0, 90, 150}, 0, 0, {0, 0, 83, 100}, Bar(0, 90, 83, 0),
         Bar(0, 150, 100, 0)},
        {"old positions clamped", {0, 0, 150, 95}, 500, -5, {0, 0, 83, 83}, Bar(0, 150, 83, 67), Bar(0, 95, 83, 0)},
        {"lower bound wins when the document fits", {0, 0, 50, 50}, 30, 30, {0, 0, 100, 100}, Bar(0, 0, 100, 0),
         Bar(0, 0, 100, 0)},
        {"document away from the origin", {-40, 10, 160, 60}, -100, 0, {0, 0, 100, 83}, Bar(-40, 160, 100, -40),
         Bar(0, 0, 83, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second case the 150-wide document needs a horizontal bar, which leaves 100 - 17 =
        // 83 of height. The height of 95 exceeds that, so a vertical bar follows and the width
        // drops to 83 too. Old positions clamp to min..max - page: 500 becomes 150 - 83 = 67, -5
        // becomes 0, and -100 against min -40 becomes -40.
        const Window::cScrollSizes s = Window::PlanScrollSizes(cRect(0, 0, 100, 100), c.document, c.oldX, c.oldY, 17, 17);
        EXPECT_EQ(c.view, s.view);
        // Only the four set fields are compared; trackPos is left out.
        for (const auto& [got, want] : {std::pair(s.horizontal, c.h), std::pair(s.vertical, c.v)}) {
            EXPECT_EQ(want.min, got.min);
            EXPECT_EQ(want.max, got.max);
            EXPECT_EQ(want.page, got.page);
            EXPECT_EQ(want.pos, got.pos);
        }
    }
}

TEST(ScrollRules, CodeTable)
{
    struct Case
    {
        int32_t code, pos, thumb;
        ScrollApply apply;
        int32_t expected;
    } cases[] = {
        {0, 500, 0, ScrollApply::AtOnce, 490},   {0, 5, 0, ScrollApply::AtOnce, 0},
        {1, 500, 0, ScrollApply::AtOnce, 510},   {1, 895, 0, ScrollApply::AtOnce, 900},
        {2, 500, 0, ScrollApply::Smoothly, 400}, {2, 50, 0, ScrollApply::Smoothly, 0},
        {3, 500, 0, ScrollApply::Smoothly, 600}, {3, 880, 0, ScrollApply::Smoothly, 900},
        {4, 0, 950, ScrollApply::Smoothly, 900}, {4, 0, 70000, ScrollApply::Smoothly, 900},
        {5, 0, 333, ScrollApply::AtOnce, 333},   {5, 0, -5, ScrollApply::AtOnce, 0},
        {6, 500, 0, ScrollApply::Smoothly, 0},
        {7, 500, 0, ScrollApply::Smoothly, 1000},  // the bar clamps it to max - page
        {8, 500, 0, ScrollApply::Ignored, 0},    {9, 500, 0, ScrollApply::Ignored, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.pos);
        // With range 0..1000, page 100 and a line of 10, moves stop at 0 and 900 = max - page: 895
        // plus a line gives 900, and a page up from 50 gives 0. Codes 4 and 5 take the thumb
        // argument instead of pos, so 950 and 70000 both give 900. The code-7 row keeps the raw
        // max of 1000. When the page exceeds the range, max - page is negative and the lower bound
        // 0 wins.
        const Window::cScrollMove m = Window::ScrollCodeMove(c.code, Bar(0, 1000, 100, c.pos), 10, c.thumb);
        EXPECT_EQ(c.apply, m.apply);
        EXPECT_EQ(c.expected, m.position);
    }
    // A page larger than the range: every clamp lands on min.
    for (int32_t code : {1, 3, 4, 5})
        EXPECT_EQ(0, Window::ScrollCodeMove(code, Bar(0, 50, 100, 0), 10, 30).position) << code;
}

TEST(ScrollRules, SmoothAutoScrollAndPanSteps)
{
    // Smooth: more than 2 pixels off halves (truncating toward zero), else jumps.
    const int32_t smooth[][3] = {{100, 97, 98}, {100, 98, 100}, {100, 101, 100}, {0, 100, 50},
                                 {100, 0, 50},  {-3, 0, -1},    {7, 0, 3}};
    // Each row is target, current, expected. From 97 the target 100 is 3 away, so the step is 3 /
    // 2 = 1, reaching 98. At 2 away it lands on 100. From 0 toward -3 the step is -1, because the
    // division truncates.
    for (const auto& s : smooth)
        EXPECT_EQ(s[2], Window::SmoothScrollNext(s[0], s[1])) << s[0] << " from " << s[1];

    // Auto-scroll with the view from 0 to 100: 2 pixels outside move 4, 40 pixels move 10.
    const int32_t autoScroll[][2] = {{-2, -4}, {-40, -10}, {-12, -4}, {-17, -4}, {0, 0},
                                     {99, 0},  {100, 4},   {102, 4},  {140, 10}};
    // The view's upper edge 100 already counts as outside, while 99 is inside. Any point outside
    // moves at least 4, so 12 and 17 pixels out still give 4.
    for (const auto& a : autoScroll)
        EXPECT_EQ(a[1], Window::AutoScrollDelta(a[0], 0, 100)) << a[0];

    const cScrollValues bar = Bar(0, 1000, 100, 0);
    // The position moves by the anchor minus the current coordinate: 500 + (50 - 20) = 530. The
    // results 500 - 950 and 500 + 1050 clamp to 0 and 900.
    EXPECT_EQ(530, Window::PanPosition(bar, 500, 50, 20));
    EXPECT_EQ(0, Window::PanPosition(bar, 500, 50, 1000));
    EXPECT_EQ(900, Window::PanPosition(bar, 500, 50, -1000));

    // ScrollToPosition clamps to min..max - page, so a page wider than the range pins it at 0.
    // TrackedPosition clamps to min..max instead, so 950 passes and 5000 stops at 1000.
    EXPECT_EQ(0, Window::ScrollToPosition(bar, -5));
    EXPECT_EQ(900, Window::ScrollToPosition(bar, 950));
    EXPECT_EQ(0, Window::ScrollToPosition(Bar(0, 50, 100, 0), 20));
    EXPECT_EQ(950, Window::TrackedPosition(bar, 950));
    EXPECT_EQ(1000, Window::TrackedPosition(bar, 5000));
    EXPECT_EQ(-10, Window::TrackedPosition(Bar(-5, -10, 0, 0), 0));  // the upper bound is applied last
}

TEST(ScrollRules, Wheel)
{
    const cScrollValues h = Bar(0, 1000, 100, 500), v = Bar(0, 1000, 100, 500), empty = Bar(0, 0, 100, 0);
    struct Case
    {
        const char* name;
        int32_t delta;
        bool shift, alt;
        cScrollValues h, v;
        int32_t direction, position;
    } cases[] = {
        {"a notch down", 120, false, false, h, v, 1, 480},
        {"two notches up", -240, false, false, h, v, 1, 540},
        {"Shift: 8 lines a notch", 120, true, false, h, v, 1, 340},
        {"half a notch truncates", 60, false, false, h, v, 1, 500},
        {"half a notch with Shift", 60, true, false, h, v, 1, 420},
        {"Alt scrolls horizontally", 120, false, true, h, v, 0, 490},
        {"no vertical range", 120, false, false, h, empty, 0, 490},
        {"nothing to scroll", 120, false, false, empty, empty, -1, 0},
        {"Alt without a horizontal range", 120, false, true, empty, v, -1, 0},
        {"clamped at the end", -12000, false, false, h, v, 1, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Vertical moves go 20 per 120 of delta and horizontal ones 10: 500 - 20 = 480. Shift
        // makes it 8 lines, 500 - 160 = 340, and 60 with Shift gives 4 lines, 420. Without a
        // vertical range the wheel uses the horizontal bar. Direction -1 means nothing moves, and
        // then the position is not checked.
        const Window::cWheelScroll w = Window::WheelScroll(c.delta, c.shift, c.alt, c.h, c.v, 10, 20);
        EXPECT_EQ(c.direction, w.direction);
        if (c.direction >= 0) {
            EXPECT_EQ(c.position, w.position);
        }
    }
}

TEST(ScrollBarMath, HitTestAgainstPartGeometry)
{
    cRect parts[Skin::ScrollPartCount];
    // Vertical, 16-pixel arrows, thumb at least 8.
    Skin::CalcScrollBarParts(parts, cRect(0, 0, 16, 100), Bar(0, 100, 20, 40), false, true, 16, 8);
    ASSERT_FALSE(parts[Skin::ScrollThumb].IsEmpty());
    // Part rectangles are half-open: the top-left corner and the pixel before the bottom-right
    // corner both hit the part. x 16 and y 100 hit nothing and return 0.
    for (int32_t part = Skin::ScrollFirstArrow; part <= Skin::ScrollSecondArrow; ++part) {
        const cRect& r = parts[part];
        ASSERT_FALSE(r.IsEmpty()) << part;
        EXPECT_EQ(part, Window::ScrollBarHitTest(parts, false, r.left, r.top)) << part;
        EXPECT_EQ(part, Window::ScrollBarHitTest(parts, false, r.right - 1, r.bottom - 1)) << part;
    }
    EXPECT_EQ(0, Window::ScrollBarHitTest(parts, false, 16, 50));   // right edge excluded
    EXPECT_EQ(0, Window::ScrollBarHitTest(parts, false, 5, 100));   // bottom edge excluded
    EXPECT_EQ(1, Window::ScrollBarHitTest(parts, true, 400, -3));   // a size box is the track anywhere

    // Shorter than two arrows: no parts, every point 0.
    Skin::CalcScrollBarParts(parts, cRect(0, 0, 16, 30), Bar(0, 100, 20, 40), false, true, 16, 8);
    // Thirty pixels cannot hold two 16-pixel arrows, so the parts stay empty and every point
    // reports 0.
    for (int32_t y = 0; y < 30; y += 3)
        EXPECT_EQ(0, Window::ScrollBarHitTest(parts, false, 8, y)) << y;

    // The page covers the range: no thumb, the middle is the bare track.
    Skin::CalcScrollBarParts(parts, cRect(0, 0, 100, 16), Bar(0, 100, 101, 0), false, false, 16, 8);
    EXPECT_TRUE(parts[Skin::ScrollThumb].IsEmpty());
    // A page of 101 over a range of 100 leaves the thumb empty, so the middle reports the track,
    // 1, and x 0 reports part 2.
    EXPECT_EQ(1, Window::ScrollBarHitTest(parts, false, 50, 8));
    EXPECT_EQ(2, Window::ScrollBarHitTest(parts, false, 0, 8));
}

TEST(ScrollBarMath, PositionClamps)
{
    const cScrollValues bar = Bar(0, 100, 20, 50);
    // SBM_SETPOS stops at max - page; a drag and the wheel reach max - page + 1.
    EXPECT_EQ(80, Window::SetPosPosition(bar, 200));
    EXPECT_EQ(0, Window::SetPosPosition(bar, -5));
    EXPECT_EQ(0, Window::SetPosPosition(Bar(0, 50, 100, 0), 30));

    // Starting at -1 shows that each row's call wrote p.
    int32_t p = -1;
    const struct
    {
        int32_t offset, expected;
    } drags[] = {{50, 81}, {70, 81}, {0, 0}, {-9, 0}, {25, 41 /* 25 * 81 / 50 = 40.5 rounds up */}};
    for (const auto& d : drags) {
        // The room is track minus thumb length, 60 - 10 = 50, mapped onto 0..81 with rounding: 25
        // * 81 / 50 = 40.5 gives 41, and offsets past 50 stop at 81. With a track of 10 or 8 there
        // is no room, so the call fails and p keeps 33.
        ASSERT_TRUE(Window::ThumbDragPosition(bar, d.offset, 60, 10, &p)) << d.offset;
        EXPECT_EQ(d.expected, p) << d.offset;
    }
    // No room beyond the thumb: the position stays.
    p = 33;
    EXPECT_FALSE(Window::ThumbDragPosition(bar, 5, 10, 10, &p));
    EXPECT_FALSE(Window::ThumbDragPosition(bar, 5, 8, 10, &p));
    EXPECT_EQ(33, p);

    // From 50 a full notch either way runs to a bound, 0 or 81, while a delta of 20 gives 30.
    EXPECT_EQ(0, Window::BarWheelPosition(bar, 120));
    EXPECT_EQ(81, Window::BarWheelPosition(bar, -120));
    EXPECT_EQ(30, Window::BarWheelPosition(bar, 20));
}

}  // namespace
