#include "skin/frame/DockLayout.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{

using namespace Window;

bool Same(const cRect& a, const cRect& b)
{
    return a == b;
}
#define EXPECT_RECT(expected, actual) EXPECT_PRED2(Same, expected, actual)

TEST(DockLayout, PlaceRowsAlongEachSide)
{
    struct Case
    {
        int32_t side, w, h;
        bool splitter;
        cRect row, rest;
    } cases[] = {
        {DockSide::Top, 50, 40, false, {0, 0, 400, 40}, {0, 40, 400, 300}},
        {DockSide::Top, 50, 40, true, {0, 0, 400, 40}, {0, 47, 400, 300}},
        {DockSide::Bottom, 50, 40, true, {0, 260, 400, 300}, {0, 0, 400, 253}},
        {DockSide::Left, 50, 40, true, {0, 0, 50, 300}, {55, 0, 400, 300}},
        {DockSide::Right, 50, 40, false, {350, 0, 400, 300}, {0, 0, 350, 300}},
        {7, 50, 40, false, {0, 0, 50, 300}, {50, 0, 400, 300}},  // any other side is the left
        // 32 pixels of the client always remain.
        {DockSide::Left, 1000, 40, false, {0, 0, 368, 300}, {368, 0, 400, 300}},
        {DockSide::Top, 10, 1000, false, {0, 0, 400, 268}, {0, 268, 400, 300}},
    };
    for (const Case& c : cases) {
        cRect layout(0, 0, 400, 300);
        const cRect row = PlaceDockRow(c.side, c.w, c.h, c.splitter, 5, 7, layout);
        SCOPED_TRACE(c.side);
        EXPECT_RECT(c.row, row);
        EXPECT_RECT(c.rest, layout);
    }
}

TEST(DockLayout, ClampKeepsThirtyTwoPixelsAndNeverGoesNegative)
{
    cRect layout(0, 0, 100, 100);
    EXPECT_EQ(68, PlaceDockRow(DockSide::Left, 500, 10, false, 7, 7, layout).GetWidth());
    cRect tiny(0, 0, 20, 20);
    const cRect row = PlaceDockRow(DockSide::Left, 500, 10, false, 7, 7, tiny);
    EXPECT_EQ(0, row.GetWidth());
    EXPECT_EQ(0, tiny.left);
    // A second row sees only what the first left.
    cRect layout2(0, 0, 100, 100);
    PlaceDockRow(DockSide::Left, 40, 0, false, 7, 7, layout2);
    EXPECT_EQ(28, PlaceDockRow(DockSide::Left, 40, 0, false, 7, 7, layout2).GetWidth());
}

TEST(DockLayout, RowLayoutReservesLeastSizesAndGaps)
{
    const uint32_t gapDown = BarStyle::HeightResize;  // the gap style of a left row
    struct Case
    {
        const char* name;
        int32_t side, length;
        std::vector<cRowBar> bars;
        std::vector<cRowPlace> places;
    } cases[] = {
        {"room for all", DockSide::Left, 300,
         {{true, true, 0, 100, 20}, {true, true, 0, 80, 20}},
         {{0, 100}, {100, 80}}},
        // The first bar leaves the second's least size: f = max(M, A - R) = 200 - 50.
        {"reserve", DockSide::Left, 200,
         {{true, true, 0, 180, 20}, {true, true, 0, 80, 50}},
         {{0, 150}, {150, 50}}},
        // With the gap style the gap after the first bar is reserved and skipped.
        {"gap", DockSide::Left, 200,
         {{true, true, gapDown, 180, 20}, {true, true, 0, 80, 50}},
         {{0, 144}, {150, 50}}},
        // A resizable bar keeps at least its least size, even past what the reserve leaves.
        {"least wins", DockSide::Left, 100,
         {{true, true, gapDown, 10, 70}, {true, true, 0, 80, 50}},
         {{0, 70}, {76, 24}}},
        // A collapsed bar with the gap style reserves a gap but does not skip one.
        {"collapsed no gap", DockSide::Left, 300,
         {{true, false, gapDown, 30, 10}, {true, true, 0, 40, 10}},
         {{0, 30}, {30, 40}}},
        // Hidden bars take no part; the later bar's gap counts only when it is not the last.
        {"hidden", DockSide::Left, 300,
         {{true, true, gapDown, 50, 10}, {false, true, gapDown, 90, 90}, {true, true, gapDown, 40, 10}},
         {{0, 50}, {0, 0}, {56, 40}}},
        // The last bar stretches only expanded and with the row's stretch style.
        {"stretch down", DockSide::Left, 300,
         {{true, true, 0, 50, 10}, {true, true, BarStyle::StretchDown, 40, 10}},
         {{0, 50}, {50, 250}}},
        {"stretch collapsed", DockSide::Left, 300,
         {{true, true, 0, 50, 10}, {true, false, BarStyle::StretchDown, 40, 10}},
         {{0, 50}, {50, 40}}},
        {"stretch wrong axis", DockSide::Left, 300,
         {{true, true, 0, 50, 10}, {true, true, BarStyle::StretchAcross, 40, 10}},
         {{0, 50}, {50, 40}}},
        {"across stretch and gap", DockSide::Top, 300,
         {{true, true, BarStyle::WidthResize, 50, 10}, {true, true, BarStyle::StretchAcross, 40, 10}},
         {{0, 50}, {56, 244}}},
        // A full row: later bars get what is left, never a negative length.
        {"overfull", DockSide::Top, 60,
         {{true, true, 0, 50, 40}, {true, true, 0, 50, 40}},
         {{0, 40}, {40, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<cRowPlace> places = LayoutRowBars(c.bars, c.side, c.length, 6);
        ASSERT_EQ(c.places.size(), places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(c.places[i].offset, places[i].offset) << i;
            EXPECT_EQ(c.places[i].length, places[i].length) << i;
        }
    }
}

TEST(DockLayout, SplitterBandsAndHitKinds)
{
    // A left row 0..100 wide, its splitter band at x 100..107, and two bars with a gap between.
    cBandRow left;
    left.side = DockSide::Left;
    left.rect = cRect(0, 0, 100, 400);
    left.shown = true;
    left.splitter = true;
    left.bars = {{true, true, BarStyle::HeightResize, cRect(0, 0, 100, 150)},
                 {true, true, BarStyle::HeightResize, cRect(0, 156, 100, 400)}};
    cBandRow top;
    top.side = DockSide::Top;
    top.rect = cRect(107, 0, 600, 60);
    top.shown = true;
    top.splitter = true;
    top.bars = {{true, true, BarStyle::WidthResize, cRect(107, 0, 200, 60)},
                {true, false, BarStyle::WidthResize, cRect(206, 0, 300, 60)},  // collapsed: no gap
                {true, true, 0, cRect(300, 0, 600, 60)}};
    const std::vector<cSplitterBand> bands = BuildSplitterBands({left, top}, 7, 5, 6, 6);
    ASSERT_EQ(4u, bands.size());
    EXPECT_RECT(cRect(100, 0, 107, 400), bands[0].rect);
    EXPECT_RECT(cRect(107, 60, 600, 65), bands[1].rect);
    EXPECT_RECT(cRect(0, 150, 100, 156), bands[2].rect);
    EXPECT_RECT(cRect(200, 0, 206, 60), bands[3].rect);
    EXPECT_EQ(2, bands[0].bar);  // the row's own splitter carries the bar count

    struct Case
    {
        int32_t x, y, kind, row, bar;
    } cases[] = {
        {103, 10, SplitterKind::ResizeWidth, 0, 2},
        {103, 183, SplitterKind::ResizeWidth, 0, 2},
        {103, 184, SplitterKind::CollapseDown, 0, 2},  // middle 200: button 184..216
        {103, 216, SplitterKind::CollapseDown, 0, 2},
        {103, 217, SplitterKind::ResizeWidth, 0, 2},
        {353, 62, SplitterKind::CollapseAcross, 1, 3},  // middle 353
        {120, 62, SplitterKind::ResizeHeight, 1, 3},
        {50, 152, SplitterKind::ResizeHeight, 0, 0},    // the gap below the first left bar
        {50, 100, SplitterKind::None, 0, 0},
        {203, 30, SplitterKind::ResizeWidth, 1, 0},     // the gap right of the first top bar
        {250, 30, SplitterKind::None, 0, 0},            // inside a bar
    };
    for (const Case& c : cases) {
        const cSplitterHit hit = HitTestSplitterBands(bands, c.x, c.y);
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(c.kind, hit.kind);
        if (c.kind != SplitterKind::None) {
            EXPECT_EQ(c.row, hit.row);
            EXPECT_EQ(c.bar, hit.bar);
        }
    }
    EXPECT_EQ(100, HitTestSplitterBands(bands, 103, 10).position);
    EXPECT_EQ(150, HitTestSplitterBands(bands, 50, 152).position);
}

TEST(DockLayout, CollapseButtonOnlyPastThirtyTwo)
{
    cSplitterBand band;
    band.rowSplitter = true;
    band.kind = SplitterKind::ResizeWidth;
    band.rect = cRect(100, 0, 107, 60);  // middle y 30
    EXPECT_TRUE(CollapseButtonRect(band).IsNull());
    EXPECT_EQ(SplitterKind::ResizeWidth, HitTestSplitterBands({band}, 103, 30).kind);
    band.rect = cRect(100, 0, 107, 400);  // middle y 200
    EXPECT_RECT(cRect(100, 184, 107, 217), CollapseButtonRect(band));
    band.rect = cRect(100, 0, 107, 66);   // middle 33
    EXPECT_RECT(cRect(100, 17, 107, 50), CollapseButtonRect(band));
    band.rowSplitter = false;  // gap bands have no button
    EXPECT_TRUE(CollapseButtonRect(band).IsNull());
}

TEST(DockLayout, DragRowSizeFollowsTheSideAndClamps)
{
    struct Case
    {
        int32_t side, dx, dy, size;
    } cases[] = {
        {DockSide::Top, 5, 20, 120},   {DockSide::Bottom, 5, 20, 80},  {DockSide::Left, 30, 9, 130},
        {DockSide::Right, 30, 9, 70},  {DockSide::Left, -500, 0, 0},   {DockSide::Left, 900, 0, 400},
        {DockSide::Bottom, 0, -900, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.size, DragRowSize(c.side, 100, c.dx, c.dy, 400, 300)) << c.side << ' ' << c.dx << ' ' << c.dy;
}

TEST(DockLayout, ItemTextSplitsAtTheLastTab)
{
    struct Case
    {
        std::u16string text, left, right;
        bool tab;
    } cases[] = {
        {u"&Open...\tCtrl+O", u"&Open...", u"Ctrl+O", true},
        {u"a\tb\tCtrl+W", u"a\tb", u"Ctrl+W", true},
        {u"Plain", u"Plain", u"", false},
        {u"Trailing\t", u"Trailing", u"", true},
        {u"", u"", u"", false},
    };
    for (const Case& c : cases) {
        const cItemTextParts p = SplitItemText(c.text.c_str(), c.text.size());
        EXPECT_EQ(c.left, c.text.substr(0, p.leftLength));
        EXPECT_EQ(c.right, c.text.substr(p.rightStart, p.rightLength));
        EXPECT_EQ(c.tab, p.hasTab);
    }
    EXPECT_EQ(124, MenuItemWidth(100));
}

}  // namespace
