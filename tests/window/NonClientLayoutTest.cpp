/*
 * Tests the pure frame geometry helpers: which style combinations get a skinned frame, how frame
 * edges add up to the inset and placement of scroll-bar strips and their corner inside it, and how
 * a dragged sizing rectangle is held at a minimum. Each test walks a table of cases, and
 * SCOPED_TRACE or streamed style bits name the failing row.
 */
#include "window/NonClientLayout.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

using Window::cFrameEdge;
using Window::cNonClientLayout;
using Window::LayOutNonClient;
namespace S = Window::StyleBits;

// Compares all four edges, so EXPECT_PRED2 can report both rectangles on failure through the
// included rectangle printer.
bool Same(const cRect& a, const cRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

#define EXPECT_RECT(expected, actual) EXPECT_PRED2(Same, expected, actual)

TEST(NonClientLayout, SystemFramedWindows)
{
    struct Case
    {
        uint32_t style, exStyle;
        bool hasMenu, skinned;
    } cases[] = {
        {0x40000000u /*WS_CHILD*/, S::ExClientEdge, false, true},
        {0x40000000u | S::VScroll | S::HScroll, S::ExModalFrame | S::ExStaticEdge, false, true},
        {0, 0, false, true},
        {0, 0, true, false},              // no style and a menu
        {S::VScroll, 0, true, true},      // a menu with some style is still skinned
        {S::Border, 0, false, true},      // a border alone is the skin's
        {S::Caption, 0, false, false},
        {S::DialogFrame, 0, false, false},
        {S::Popup, 0, false, false},
        {0, S::ExAppWindow, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.skinned, Window::HasSkinnedFrame(c.style, c.exStyle, c.hasMenu))
            << std::hex << c.style << ' ' << c.exStyle << ' ' << c.hasMenu;
}

TEST(NonClientLayout, InsetsAddUp)
{
    struct Case
    {
        uint32_t style, exStyle;
        cFrameEdge edge;
        // modalAt and staticAt are where each rectangle starts. The edge adds its width first,
        // then the modal frame and then the static edge add one each: border 1, modal at 1, static
        // at 2, inset 3.
        int32_t modalAt, staticAt, inset;  // -1: absent
    } cases[] = {
        {0, 0, cFrameEdge::None, -1, -1, 0},
        {0, S::ExClientEdge, cFrameEdge::ClientEdge, -1, -1, 2},
        {S::Border, S::ExClientEdge, cFrameEdge::ClientEdge, -1, -1, 2},  // first match wins
        {S::Border, S::ExWindowEdge, cFrameEdge::WindowEdge, -1, -1, 2},
        {S::Border, 0, cFrameEdge::Border, -1, -1, 1},
        {0, S::ExModalFrame, cFrameEdge::None, 0, -1, 1},
        {0, S::ExStaticEdge, cFrameEdge::None, -1, 0, 1},
        {S::Border, S::ExModalFrame | S::ExStaticEdge, cFrameEdge::Border, 1, 2, 3},
        {0, S::ExClientEdge | S::ExModalFrame | S::ExStaticEdge, cFrameEdge::ClientEdge, 2, 3, 4},
        {0, S::ExWindowEdge | S::ExStaticEdge, cFrameEdge::WindowEdge, -1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style << ' ' << c.exStyle);
        // The bar sizes 17 and 16 are passed, but no scroll bit is set, so all three bar
        // rectangles must stay null.
        const cNonClientLayout l = LayOutNonClient(100, 50, c.style, c.exStyle, 17, 16);
        EXPECT_RECT(cRect(0, 0, 100, 50), l.window);
        EXPECT_EQ(c.edge, l.edge);
        EXPECT_EQ(c.modalAt >= 0, l.modalFrame);
        if (c.modalAt >= 0) {
            EXPECT_RECT(cRect(c.modalAt, c.modalAt, 100 - c.modalAt, 50 - c.modalAt), l.modalFrameRect);
        }
        EXPECT_EQ(c.staticAt >= 0, l.staticEdge);
        if (c.staticAt >= 0) {
            EXPECT_RECT(cRect(c.staticAt, c.staticAt, 100 - c.staticAt, 50 - c.staticAt), l.staticEdgeRect);
        }
        EXPECT_EQ(c.inset, l.inset);
        EXPECT_RECT(cRect(c.inset, c.inset, 100 - c.inset, 50 - c.inset), l.inner);
        EXPECT_TRUE(l.verticalBar.IsNull() && l.horizontalBar.IsNull() && l.corner.IsNull());
    }
}

TEST(NonClientLayout, BarStripsAndCorner)
{
    // A client edge (inset 2) on 100 x 60, bars 17 wide and 15 high.
    struct Case
    {
        uint32_t bars;
        cRect vertical, horizontal, corner;
    } cases[] = {
        {S::VScroll, {81, 2, 98, 58}, {}, {}},
        {S::HScroll, {}, {2, 43, 98, 58}, {}},
        {S::VScroll | S::HScroll, {81, 2, 98, 43}, {2, 43, 81, 58}, {81, 43, 98, 58}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bars);
        const cNonClientLayout l = LayOutNonClient(100, 60, c.bars, S::ExClientEdge, 17, 15);
        EXPECT_RECT(c.vertical, l.verticalBar);
        EXPECT_RECT(c.horizontal, l.horizontalBar);
        EXPECT_RECT(c.corner, l.corner);
    }
}

TEST(NonClientLayout, BarsWithoutRoomAreEmpty)
{
    // Smaller than the bars: no strips, and the corner stays inside the frame.
    const cNonClientLayout narrow = LayOutNonClient(10, 10, S::VScroll | S::HScroll, S::ExClientEdge, 17, 17);
    // The inner rect is only 6 x 6, smaller than either bar, so both strips are empty and the
    // corner becomes the whole inner rect.
    EXPECT_TRUE(narrow.verticalBar.IsNull());
    EXPECT_TRUE(narrow.horizontalBar.IsNull());
    EXPECT_RECT(cRect(2, 2, 8, 8), narrow.corner);
    // Exactly the bar's size after the inset: the bar fills the inside, the other is empty.
    const cNonClientLayout exact = LayOutNonClient(21, 40, S::VScroll, S::ExClientEdge, 17, 17);
    // 21 minus 2 on each side leaves exactly 17, so the strip spans the full inner width.
    EXPECT_RECT(cRect(2, 2, 19, 38), exact.verticalBar);
}

TEST(OnSizingClamp, HoldsTheDraggedEdgesBack)
{
    // Minimum 100 x 80; the rectangle is dragged to 40 x 30 at (10, 20).
    struct Case
    {
        int32_t edge;
        cRect expected;
    } cases[] = {
        {1, {-50, 20, 50, 50}},   // left
        {2, {10, 20, 110, 50}},   // right
        {3, {10, -30, 50, 50}},   // top
        {4, {-50, -30, 50, 50}},  // top-left
        {5, {10, -30, 110, 50}},  // top-right
        {6, {10, 20, 50, 100}},   // bottom
        {7, {-50, 20, 50, 100}},  // bottom-left
        {8, {10, 20, 110, 100}},  // bottom-right
        {0, {10, 20, 50, 50}},    // unknown: unchanged, still handled
        {9, {10, 20, 50, 50}},
    };
    for (const Case& c : cases) {
        cRect r(10, 20, 50, 50);
        // Any edge code, even an unknown one, reports the message as handled when a minimum
        // exists.
        EXPECT_TRUE(Window::ClampSizingRect(c.edge, 100, 80, r)) << c.edge;
        EXPECT_RECT(c.expected, r) << c.edge;
    }
}

TEST(OnSizingClamp, OnlyBelowTheMinimumAndOnlyWhenSet)
{
    cRect big(0, 0, 300, 200);
    EXPECT_TRUE(Window::ClampSizingRect(8, 100, 80, big));
    EXPECT_RECT(cRect(0, 0, 300, 200), big);

    // Only the width has a minimum: the height is left as dragged.
    cRect thin(0, 0, 10, 10);
    // A zero minimum on one axis leaves that axis as dragged.
    EXPECT_TRUE(Window::ClampSizingRect(8, 100, 0, thin));
    EXPECT_RECT(cRect(0, 0, 100, 10), thin);

    // No minimum at all: not handled, untouched.
    cRect any(5, 5, 6, 6);
    // With no minimum on either axis the rect is untouched and false lets default sizing proceed.
    EXPECT_FALSE(Window::ClampSizingRect(8, 0, 0, any));
    EXPECT_RECT(cRect(5, 5, 6, 6), any);

    // Extreme coordinates stay inside 32 bits.
    cRect far(INT32_MAX - 5, 0, INT32_MAX - 5, 10);
    // Left plus 100 would pass INT32_MAX; the right edge saturates there instead of wrapping.
    EXPECT_TRUE(Window::ClampSizingRect(2, 100, 0, far));
    EXPECT_EQ(INT32_MAX, far.right);
}

}  // namespace
