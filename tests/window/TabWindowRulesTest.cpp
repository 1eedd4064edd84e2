#include "window/TabWindowRules.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

using Window::cTabGeometry;

// H 16, margins 5 and 3; every tab's text is 30 wide, so every tab is 40 wide from x 6. With a client
// right of 200 the scroll buttons span 145..179 and the menu button 181..197.
cTabGeometry Strip(int32_t count, int32_t clientRight = 200)
{
    cTabGeometry g;
    g.client = cRect(0, 0, clientRight, 30);
    for (int32_t i = 0; i < count; ++i)
        g.tabs.push_back({30, -1, true});
    return g;
}

TEST(TabGeometry, TabsAndPartsFromTextWidths)
{
    cTabGeometry g = Strip(0);
    g.metrics.flags = Window::TabFlagCloseBoxes | Window::TabFlagAddButton;
    g.metrics.hasImageList = true;
    g.metrics.iconWidth = 16;
    g.metrics.iconHeight = 16;
    g.tabs = {{30, 0, true}, {30, -1, false}};

    // From x 23 (H + 7 with the add button): 10 margin + 30 text + 16 + 2 icon + 16 close box.
    const Window::cTabParts first = g.Parts(0);
    EXPECT_EQ(first.tab, cRect(23, 0, 97, 22));
    EXPECT_EQ(first.image, cRect(28, 3, 44, 19));
    EXPECT_EQ(first.close, cRect(27, 5, 41, 17));
    EXPECT_EQ(first.text, cRect(60, 3, 90, 19));  // after the icon's eighth, moved right by H - 2

    // No image and no close box: the image part has no width and the text follows it.
    const Window::cTabParts second = g.Parts(1);
    EXPECT_EQ(second.tab, cRect(97, 0, 137, 22));
    EXPECT_EQ(second.image, cRect(102, 3, 102, 19));
    EXPECT_EQ(second.text, cRect(102, 3, 132, 19));
    EXPECT_TRUE(second.close.IsNull());

    EXPECT_TRUE(g.Parts(2).tab.IsNull());
    EXPECT_TRUE(g.Parts(-1).tab.IsNull());

    const Window::cTabButtons b = g.Buttons();
    EXPECT_EQ(b.add, cRect(4, 3, 20, 19));
    EXPECT_EQ(b.menu, cRect(181, 3, 197, 19));
    EXPECT_EQ(b.menuInner, cRect(183, 5, 195, 17));
    EXPECT_EQ(b.left, cRect(145, 3, 161, 19));
    EXPECT_EQ(b.right, cRect(163, 3, 179, 19));
    g.metrics.flags = 0;
    EXPECT_EQ(g.Buttons().add, cRect(0, 0, 3, 5));
}

TEST(TabGeometry, AdjustRectBothWays)
{
    struct Case
    {
        bool toWindow;
        uint32_t style;
        cRect expected;
    };
    // Header H + 4 margin y = 28, border 4 unless borderless.
    const Case cases[] = {
        {false, 0, {14, 48, 206, 216}},
        {false, Window::TabStyleBorderless, {10, 48, 210, 220}},
        {true, 0, {6, -8, 214, 224}},
        {true, Window::TabStyleBorderless, {10, -8, 210, 220}},
    };
    const cRect rect(10, 20, 210, 220);
    for (const Case& c : cases) {
        const cRect got = Window::TabAdjustRect(c.toWindow, rect, 16, 3, c.style);
        EXPECT_EQ(got, c.expected) << c.toWindow << ' ' << c.style;
        EXPECT_EQ(Window::TabAdjustRect(!c.toWindow, got, 16, 3, c.style), rect);
    }
}

TEST(TabGeometry, LongTextsAreShortened)
{
    std::u16string text = u"abcdefghijklmnopqrstuvwx";  // 24
    EXPECT_TRUE(Window::ShortenTabText(text));
    EXPECT_EQ(text, u"abcdefghijklmnopqrst...");
    EXPECT_FALSE(Window::ShortenTabText(text));  // 23 now: stays as it is
    EXPECT_EQ(text, u"abcdefghijklmnopqrst...");

    std::u16string whole = u"abcdefghijklmnopqrstuvw";  // 23
    EXPECT_FALSE(Window::ShortenTabText(whole));
    EXPECT_EQ(whole, u"abcdefghijklmnopqrstuvw");
}

TEST(TabGeometry, NeedsButtonsAndHits)
{
    cTabGeometry fits = Strip(2);
    EXPECT_FALSE(fits.NeedsButtons());
    fits.metrics.flags = Window::TabFlagAlwaysButtons;
    EXPECT_TRUE(fits.NeedsButtons());

    cTabGeometry many = Strip(8);  // tab 3 (126..166) runs under the scroll buttons
    EXPECT_TRUE(many.NeedsButtons());
    EXPECT_TRUE(many.Blocked(many.Shifted(3)));
    EXPECT_FALSE(many.Blocked(many.Shifted(2)));

    EXPECT_EQ(many.TabAt(6, 0), 0);
    EXPECT_EQ(many.TabAt(5, 0), 8);
    EXPECT_EQ(many.TabAt(46, 21), 1);
    EXPECT_EQ(many.TabAt(46, 22), 8);
    many.scrollX = 40;
    EXPECT_EQ(many.TabAt(6, 0), 1);
    EXPECT_EQ(many.Shifted(1), cRect(6, 0, 46, 22));
}

TEST(TabGeometry, EachScrollButtonMovesOneTab)
{
    cTabGeometry g = Strip(8);
    g.ScrollRight();
    EXPECT_EQ(g.scrollX, 40);  // tab 1 now begins at 6
    g.ScrollRight();
    EXPECT_EQ(g.scrollX, 80);
    g.ScrollLeft();
    EXPECT_EQ(g.scrollX, 40);
    g.ScrollLeft();
    EXPECT_EQ(g.scrollX, 0);
    g.ScrollLeft();  // no tab meets the add area: nothing happens
    EXPECT_EQ(g.scrollX, 0);

    // When every tab fits, nothing meets the scroll buttons and nothing moves.
    cTabGeometry fits = Strip(2);
    fits.ScrollRight();
    EXPECT_EQ(fits.scrollX, 0);
}

TEST(TabGeometry, ScrollToTabAndResize)
{
    cTabGeometry g = Strip(8);
    g.ScrollToTab(7);
    EXPECT_EQ(g.scrollX, 200);  // tab 7 (286..326) shown at 86..126, clear of the buttons
    EXPECT_FALSE(g.Blocked(g.Shifted(7)));
    g.ScrollToTab(0);  // far left: begins 3 pixels after the add area
    EXPECT_EQ(g.scrollX, 0);
    g.ScrollToTab(8);  // outside the tabs: nothing
    EXPECT_EQ(g.scrollX, 0);

    // Enlarging after scrolling closes the gap right of the last tab (ending at 326)...
    g.scrollX = 80;
    g.client.right = 300;
    g.OnSize(2);
    EXPECT_EQ(g.scrollX, 26);
    EXPECT_EQ(g.Shifted(7).right, 300);
    // ...but never moves beyond the first tab.
    g.client.right = 400;
    g.OnSize(0);
    EXPECT_EQ(g.scrollX, 0);
}

TEST(TabGeometry, PressDistances)
{
    struct Case
    {
        int32_t dx, dy;
        bool drag, click;
    };
    const Case cases[] = {
        {3, 0, false, true},    {2, 3, true, true},  // 3.6 pixels away: Euclidean, not the larger axis
        {19, 0, true, true},    {20, 0, true, false}, {12, 16, true, false},  // exactly 20 pixels away
        {-12, -15, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Window::TabDragStarted(100, 50, 100 + c.dx, 50 + c.dy), c.drag) << c.dx << ',' << c.dy;
        EXPECT_EQ(Window::TabClickRelease(100, 50, 100 + c.dx, 50 + c.dy), c.click) << c.dx << ',' << c.dy;
    }
}

}  // namespace
