/*
 * Checks FindDockTarget, which maps a point in a frame's client area to a docking target: its
 * kind, row index, the bar to insert after, the side and the hint rectangle. TestFrame builds one
 * fixed layout, and a table of points is checked against it. A second test varies the width of a
 * single row to pin down how thick the band inside a row is.
 */
#include "skin/frame/DockTarget.h"

#include <gtest/gtest.h>

namespace
{

using namespace Window;

// A 400 x 300 client with a left row of two bars and a hidden one, a top row of one bar, and a
// right row that is not shown; the rows leave {80, 40, 400, 300}.
cDockFrame TestFrame()
{
    cDockFrame frame;
    cBandRow left;
    left.side = DockSide::Left;
    left.rect = cRect(0, 0, 80, 300);
    left.shown = true;
    // Each bar is {shown, expanded, style, rect}. The third bar is not shown, so the point at y
    // 250 over it gives no target.
    left.bars = {{true, true, 0, cRect(0, 0, 80, 100)},
                 {true, true, 0, cRect(0, 100, 80, 180)},
                 {false, true, 0, cRect(0, 180, 80, 250)}};
    cBandRow top;
    top.side = DockSide::Top;
    top.rect = cRect(80, 0, 400, 40);
    top.shown = true;
    top.bars = {{true, true, 0, cRect(80, 0, 200, 40)}};
    // shown is left unset, and a point inside this row gives no target. The right client edge
    // still counts as an outer row.
    cBandRow hidden;
    hidden.side = DockSide::Right;
    hidden.rect = cRect(300, 40, 400, 300);
    frame.rows = {left, top, hidden};
    frame.client = cRect(0, 0, 400, 300);
    frame.layout = cRect(80, 40, 400, 300);
    // These sizes set how thick the hints are: a new left row at the client edge is 60 wide, a
    // slot in the left row is 90 high, a top slot is 100 wide and a top hint is 30 high.
    frame.downWidth = 60;
    frame.downHeight = 90;
    frame.acrossWidth = 100;
    frame.acrossHeight = 30;
    return frame;
}

TEST(DockTarget, EveryBand)
{
    using K = int32_t;
    struct Case
    {
        const char* what;
        int32_t x, y;
        K kind;
        // row is where a new row goes or which row is entered. afterBar -1 means the start of the
        // row, and OuterRow uses row 3, one past the last row.
        int32_t row, after, side;
        cRect rect;
    } cases[] = {
        {"client left edge", 7, 150, DockTargetKind::NewRow, 0, -1, DockSide::Left, {0, 0, 60, 300}},
        {"client top edge over a row", 200, 4, DockTargetKind::NewRow, 0, -1, DockSide::Top, {0, 0, 400, 30}},
        {"client right edge", 392, 150, DockTargetKind::OuterRow, 3, -1, DockSide::Right, {340, 40, 400, 300}},
        {"client bottom edge", 200, 299, DockTargetKind::NewRow, 0, -1, DockSide::Bottom, {0, 270, 400, 300}},
        {"left row toward the centre", 60, 150, DockTargetKind::NewRow, 1, -1, DockSide::Left, {80, 0, 140, 300}},
        {"left row, just outside that band", 59, 150, DockTargetKind::None, -1, -1, 0, {}},
        {"after the first bar", 30, 84, DockTargetKind::IntoRow, 0, 0, DockSide::Left, {0, 100, 80, 190}},
        {"after the second bar", 30, 195, DockTargetKind::IntoRow, 0, 1, DockSide::Left, {0, 180, 80, 270}},
        {"the hidden bar has no band", 30, 250, DockTargetKind::None, -1, -1, 0, {}},
        {"row start", 30, 31, DockTargetKind::IntoRow, 0, -1, DockSide::Left, {0, 0, 80, 90}},
        {"top row toward the centre", 300, 30, DockTargetKind::NewRow, 2, -1, DockSide::Top, {80, 40, 400, 70}},
        {"after the top bar", 215, 20, DockTargetKind::IntoRow, 1, 0, DockSide::Top, {200, 0, 300, 40}},
        {"top row start", 90, 20, DockTargetKind::IntoRow, 1, -1, DockSide::Top, {80, 0, 180, 40}},
        {"top row middle", 300, 20, DockTargetKind::None, -1, -1, 0, {}},
        {"layout left", 111, 150, DockTargetKind::OuterRow, 3, -1, DockSide::Left, {80, 40, 140, 300}},
        {"layout top", 250, 71, DockTargetKind::OuterRow, 3, -1, DockSide::Top, {80, 40, 400, 70}},
        {"layout right", 368, 150, DockTargetKind::OuterRow, 3, -1, DockSide::Right, {340, 40, 400, 300}},
        {"layout bottom", 250, 268, DockTargetKind::OuterRow, 3, -1, DockSide::Bottom, {80, 270, 400, 300}},
        {"centre", 250, 150, DockTargetKind::None, -1, -1, 0, {}},
        {"inside the row that is not shown", 320, 150, DockTargetKind::None, -1, -1, 0, {}},
        {"outside the client", 500, 10, DockTargetKind::None, -1, -1, 0, {}},
    };
    const cDockFrame frame = TestFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cDockTarget t = FindDockTarget(frame, c.x, c.y);
        EXPECT_EQ(c.kind, t.kind);
        // Only the kind is compared for None targets.
        if (c.kind == DockTargetKind::None)
            continue;
        EXPECT_EQ(c.row, t.row);
        EXPECT_EQ(c.after, t.afterBar);
        EXPECT_EQ(c.side, t.side);
        EXPECT_TRUE(c.rect == t.rect) << t.rect.left << ',' << t.rect.top << ',' << t.rect.right << ','
                                      << t.rect.bottom;
    }
}

// The band inside a row's inner edge is a quarter of the row's thickness, at most 32. A row 400
// wide gives 400 - 32 = 368, and a row 40 wide gives 40 - 10 = 30.
TEST(DockTarget, ThinRowBandIsAQuarterAndWideRowStopsAt32)
{
    cDockFrame frame;
    frame.client = cRect(0, 0, 1000, 1000);
    frame.layout = cRect(400, 0, 1000, 1000);
    cBandRow row;
    row.side = DockSide::Left;
    row.shown = true;
    row.rect = cRect(0, 0, 400, 1000);
    frame.rows = {row};
    EXPECT_EQ(DockTargetKind::NewRow, FindDockTarget(frame, 368, 500).kind);
    EXPECT_EQ(DockTargetKind::None, FindDockTarget(frame, 367, 500).kind);
    // The layout rectangle moves with the row, so it still starts at the row's inner edge.
    frame.rows[0].rect = cRect(0, 0, 40, 1000);
    frame.layout = cRect(40, 0, 1000, 1000);
    EXPECT_EQ(DockTargetKind::NewRow, FindDockTarget(frame, 30, 500).kind);
    EXPECT_EQ(DockTargetKind::None, FindDockTarget(frame, 29, 500).kind);
}

}  // namespace
