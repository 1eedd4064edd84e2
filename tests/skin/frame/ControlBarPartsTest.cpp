/*
 * Tests the control-bar geometry. GetBarParts turns a cBarShape's size, style bits, item height
 * and margins into caption, button, gripper and client rects. HitTestBarParts then classifies a
 * point against those parts, so it runs after GetBarParts. PullsBarOut judges a drag offset
 * against a 20-pixel threshold, and FitSizingRect sizes a window rect for a client size plus frame
 * from the dragged edge. RectIs prints both rects when they differ.
 */
#include "skin/frame/ControlBarParts.h"
#include "skin/frame/DockLayout.h"

#include <gtest/gtest.h>

namespace
{

using namespace Window;

::testing::AssertionResult RectIs(const cRect& expected, const cRect& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got {" << actual.left << ',' << actual.top << ',' << actual.right << ','
                                         << actual.bottom << "} want {" << expected.left << ',' << expected.top << ','
                                         << expected.right << ',' << expected.bottom << '}';
}

TEST(ControlBarParts, PartsByStyle)
{
    // Item height 16: a caption strip of 18 with 14-pixel buttons 2 in from its far end.
    struct Case
    {
        const char* what;
        uint32_t style;
        cRect caption, captionButton, closeButton, gripper, client;
    } cases[] = {
        {"caption across the top with a close button", BarStyle::Caption | BarStyle::CloseButton,
         {0, 0, 200, 18}, {168, 2, 182, 16}, {184, 2, 198, 16}, {}, {1, 20, 197, 96}},
        {"caption without a close button", BarStyle::Caption, {0, 0, 200, 18}, {184, 2, 198, 16}, {}, {},
         {1, 20, 197, 96}},
        {"caption down the left side", BarStyle::Caption | BarStyle::SideCaption | BarStyle::CloseButton,
         {0, 0, 18, 100}, {2, 68, 16, 82}, {2, 84, 16, 98}, {}, {19, 2, 197, 96}},
        {"a vertical bar keeps its caption on top", BarStyle::Caption | BarStyle::SideCaption | BarStyle::Vertical,
         {0, 0, 200, 18}, {184, 2, 198, 16}, {}, {}, {1, 20, 197, 96}},
        {"gripper of a horizontal bar", BarStyle::Gripper, {}, {}, {}, {0, 0, 11, 100}, {12, 2, 197, 96}},
        {"gripper of a vertical bar", BarStyle::Gripper | BarStyle::Vertical, {}, {}, {}, {0, 0, 200, 11},
         {1, 13, 197, 96}},
        {"neither", 0, {}, {}, {}, {}, {1, 2, 197, 96}},
    };
    // A side caption is 18 wide down the left, with its buttons at the bottom end, and the client
    // starts at 18 + 1. A gripper is 11 deep, so the client starts at 11 + 1 on the left or at 11
    // + 2 below it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cBarShape shape;
        shape.width = 200;
        shape.height = 100;
        shape.style = c.style;
        shape.itemHeight = 16;
        shape.marginLeft = 1;
        shape.marginTop = 2;
        shape.marginRight = 3;
        shape.marginBottom = 4;
        const cBarParts parts = GetBarParts(shape);
        EXPECT_TRUE(RectIs(c.caption, parts.caption));
        EXPECT_TRUE(RectIs(c.captionButton, parts.captionButton));
        EXPECT_TRUE(RectIs(c.closeButton, parts.closeButton));
        EXPECT_TRUE(RectIs(c.gripper, parts.gripper));
        EXPECT_TRUE(RectIs(c.client, parts.client));
    }
}

TEST(ControlBarParts, HitTest)
{
    cBarShape shape;
    shape.width = 200;
    shape.height = 100;
    shape.style = BarStyle::Caption | BarStyle::CloseButton;
    shape.itemHeight = 16;
    shape.marginBottom = 4;
    const cBarParts parts = GetBarParts(shape);
    struct Case
    {
        int32_t x, y, hit;
    } cases[] = {
        {190, 8, BarHit::CloseButton}, {170, 8, BarHit::CaptionButton}, {183, 8, BarHit::Caption},
        {10, 8, BarHit::Caption},      {10, 50, BarHit::Client},        {10, 97, BarHit::Outside},
        {-1, 50, BarHit::Outside},     {200, 50, BarHit::Outside},
    };
    // x 183 falls in the 2-pixel gap between the buttons and counts as caption. y 97 lies in the
    // 4-pixel bottom margin. x 200 is just past the right edge.
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, HitTestBarParts(parts, 200, 100, c.x, c.y)) << c.x << ',' << c.y;
    cBarShape gripped = shape;
    gripped.style = BarStyle::Gripper;
    // A point on the gripper reports the caption hit.
    EXPECT_EQ(BarHit::Caption, HitTestBarParts(GetBarParts(gripped), 200, 100, 5, 50));
}

TEST(ControlBarParts, PulledOutBeyondTwentyPixelsEitherWay)
{
    // The bar pulls out only beyond 20 pixels on either axis, in either direction. The INT32_MIN
    // case shows the most negative offset also counts.
    EXPECT_FALSE(PullsBarOut(20, 20));
    EXPECT_FALSE(PullsBarOut(-20, -20));
    EXPECT_TRUE(PullsBarOut(21, 0));
    EXPECT_TRUE(PullsBarOut(0, -21));
    EXPECT_TRUE(PullsBarOut(INT32_MIN, 0));
}

TEST(ControlBarParts, SizingKeepsTheOppositeEdge)
{
    // Client 100 x 50 inside a frame 10 wider and 30 taller: the window is 110 x 80.
    const cRect proposed(200, 100, 333, 177);
    // Worked: the window is 110 x 80. Dragging the left edge keeps the right at 333 and puts the
    // left at 333 - 110 = 223. Dragging the top keeps the bottom at 177 and puts the top at 177 -
    // 80 = 97. The other edges keep the top-left at 200,100.
    struct Case
    {
        int32_t edge;
        cRect rect;
    } cases[] = {
        {SizingEdge::Left, {223, 100, 333, 180}},     {SizingEdge::Right, {200, 100, 310, 180}},
        {SizingEdge::Top, {200, 97, 310, 177}},       {SizingEdge::Bottom, {200, 100, 310, 180}},
        {SizingEdge::TopLeft, {223, 97, 333, 177}},   {SizingEdge::TopRight, {200, 97, 310, 177}},
        {SizingEdge::BottomLeft, {223, 100, 333, 180}}, {SizingEdge::BottomRight, {200, 100, 310, 180}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(RectIs(c.rect, FitSizingRect(proposed, c.edge, 100, 50, 10, 30))) << c.edge;
}

}  // namespace
