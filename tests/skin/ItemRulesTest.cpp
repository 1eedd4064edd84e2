// The item views' integer geometry: sort arrow, insert marks, the tab strip's outline, tab
// highlights and drop markers, tool separator lines and tree highlights.
#include "skin/ItemRules.h"

#include <gtest/gtest.h>

#include <vector>

using Skin::cTabGeometry;
using Skin::cTabItem;
using Skin::TabHighlight;

TEST(ItemRules, SortArrowSquare)
{
    const struct
    {
        cRect column;
        int32_t itemHeight;
        cRect square;
    } cases[] = {
        // Item height 16: a quarter is 4, so the square is 8 wide at the column's right end.
        {{0, 0, 100, 16}, 16, {88, 4, 96, 12}},
        // Item height 13: a quarter is 3 (truncated).
        {{40, 10, 120, 30}, 13, {110, 13, 117, 27}},
        // A column taller than the item height keeps the arrow's width, grows its height.
        {{0, 0, 50, 40}, 16, {38, 4, 46, 36}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.itemHeight << " column right " << c.column.right);
        EXPECT_EQ(Skin::SortArrowRect(c.column, c.itemHeight), c.square);
    }
}

TEST(ItemRules, InsertMarkBars)
{
    const cRect item(10, 20, 110, 40);
    const struct
    {
        bool after, vertical;
        cRect bar;
    } cases[] = {
        {false, true, {10, 20, 110, 22}},    // top two rows
        {true, true, {10, 38, 110, 40}},     // bottom two rows
        {false, false, {10, 20, 12, 40}},    // left two columns
        {true, false, {108, 20, 110, 40}},   // right two columns
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.after ? "after" : "before") << (c.vertical ? " vertical" : " across"));
        EXPECT_EQ(Skin::InsertMarkRect(item, c.after, c.vertical), c.bar);
    }
    // A one-pixel item keeps the bar inside it.
    EXPECT_EQ(Skin::InsertMarkRect(cRect(0, 5, 10, 6), true, true), cRect(0, 5, 10, 6));
    EXPECT_EQ(Skin::InsertMarkRect(cRect(5, 0, 6, 10), false, false), cRect(5, 0, 6, 10));
}

TEST(ItemRules, TabOutline)
{
    cTabGeometry g;
    g.stripLeft = 2;
    g.stripRight = 200;
    g.baseLine = 120;
    g.stripTop = 22;
    g.tabTop = 0;
    g.tabRight = 80;
    g.raised = true;
    // The tab's own left side when it starts 10 or more right of the strip's left end.
    g.tabLeft = 12;
    Skin::cTabOutline outline = Skin::TabOutline(g, 16);
    EXPECT_EQ(outline.points, (std::vector<cPoint>{{2, 120}, {2, 22}, {12, 22}, {12, 0}, {80, 0}, {80, 22}, {200, 22},
                                                   {200, 120}}));
    EXPECT_EQ(outline.topCorner, 3);
    // Closer to the end, the strip's left side runs up to the tab's top.
    g.tabLeft = 11;
    outline = Skin::TabOutline(g, 16);
    EXPECT_EQ(outline.points,
              (std::vector<cPoint>{{2, 120}, {2, 22}, {2, 0}, {80, 0}, {80, 22}, {200, 22}, {200, 120}}));
    EXPECT_EQ(outline.topCorner, 2);
    // Without a raised tab: the strip alone from ItemHeight + 2 * extra height.
    g.raised = false;
    g.extraHeight = 3;
    outline = Skin::TabOutline(g, 16);
    EXPECT_EQ(outline.points, (std::vector<cPoint>{{2, 120}, {2, 22}, {200, 22}, {200, 120}}));
    EXPECT_EQ(outline.topCorner, -1);
}

TEST(ItemRules, TabHighlightAndDropMarker)
{
    // Tab 1 at 40..90 (tab 0 would start left of 10), current tab 2 unless said otherwise.
    auto tab = [](int32_t index, int32_t left, int32_t hot, int32_t current, int32_t drop) {
        cTabItem t;
        t.index = index;
        t.rect = cRect(left, 0, left + 50, 20);
        t.hotTab = hot;
        t.currentTab = current;
        t.dropPosition = drop;
        t.pressedTab = 3;
        return t;
    };
    const struct
    {
        const char* what;
        cTabItem tab;
        uint32_t style;
        TabHighlight kind;
        cRect rect;
    } cases[] = {
        {"not hot", tab(1, 40, 2, 2, -1), 0, TabHighlight::None, {}},
        {"hot but the drop position", tab(1, 40, 1, 2, 1), 0, TabHighlight::None, {}},
        {"hot current", tab(1, 40, 1, 1, -1), 0, TabHighlight::Current, {41, 1, 89, 21}},
        {"hot current borderless", tab(1, 40, 1, 1, -1), 0x100, TabHighlight::Current, {40, 0, 90, 20}},
        {"hot current near the left end", tab(0, 6, 0, 0, -1), 0x100, TabHighlight::Current, {0, 0, 56, 20}},
        {"hot other", tab(1, 40, 1, 2, -1), 0, TabHighlight::Other, {41, 0, 89, 19}},
        {"hot first other", tab(0, 40, 0, 2, -1), 0, TabHighlight::Other, {40, 0, 89, 19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cRect r;
        EXPECT_EQ(Skin::TabHighlightRect(c.tab, c.style, r), c.kind);
        if (c.kind != TabHighlight::None) {
            EXPECT_EQ(r, c.rect);
        }
    }

    cRect marker;
    // Before the dragged tab (3): on the left edge; after it: on the right edge.
    EXPECT_TRUE(Skin::TabDropMarkerRect(tab(1, 40, 1, 2, 1), 0x4, marker));
    EXPECT_EQ(marker, cRect(37, 3, 43, 17));
    EXPECT_TRUE(Skin::TabDropMarkerRect(tab(5, 40, 5, 2, 5), 0x4, marker));
    EXPECT_EQ(marker, cRect(87, 3, 93, 17));
    // Not without reordering, not on the current tab, not on another tab.
    EXPECT_FALSE(Skin::TabDropMarkerRect(tab(1, 40, 1, 2, 1), 0, marker));
    EXPECT_FALSE(Skin::TabDropMarkerRect(tab(1, 40, 1, 1, 1), 0x4, marker));
    EXPECT_FALSE(Skin::TabDropMarkerRect(tab(1, 40, 1, 2, 4), 0x4, marker));
}

TEST(ItemRules, ToolSeparatorAndTreeHighlight)
{
    EXPECT_EQ(Skin::ToolSeparatorLine(cRect(10, 20, 60, 24), 0, true), cRect(13, 21, 57, 22));
    EXPECT_EQ(Skin::ToolSeparatorLine(cRect(10, 20, 14, 60), 1, false), cRect(12, 23, 13, 57));

    Skin::cTreeItemRects rects;
    rects.row = cRect(0, 40, 300, 60);
    rects.back = cRect(32, 40, 300, 60);
    rects.text = cRect(70, 41, 150, 59);
    EXPECT_EQ(Skin::TreeHighlightRect(rects, true), cRect(32, 40, 300, 60));
    EXPECT_EQ(Skin::TreeHighlightRect(rects, false), cRect(32, 40, 150, 60));
}
