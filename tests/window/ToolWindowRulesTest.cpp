#include "window/ToolWindowRules.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace
{

using Window::cToolLayoutItem;
using Window::cToolLayoutView;
using Window::cToolLayoutWalk;
using Placed = std::vector<std::pair<int32_t, cRect>>;

const cToolLayoutItem kButton{0, 16, 16, 100};
const cToolLayoutItem kHidden{0x1, 16, 16, 101};
const cToolLayoutItem kSeparator{0, 2, 2, 0};
const cToolLayoutItem kSpacer{0, 2, 2, -1};

Placed Walk(const cToolLayoutView& view, bool h, const cRect& area)
{
    Placed placed;
    cToolLayoutWalk walk;
    for (walk.Start(view, h, area); !walk.Done(); walk.Next())
        placed.emplace_back(walk.Index(), walk.Rect());
    return placed;
}

TEST(ToolLayoutWalk, NoButtonsGiveNoItem)
{
    const std::vector<cToolLayoutItem> none;
    const std::vector<cToolLayoutItem> noButtons = {kSeparator, kSpacer, kHidden};
    EXPECT_TRUE(Walk({none}, false, {0, 0, 100, 30}).empty());
    EXPECT_TRUE(Walk({noButtons}, false, {0, 0, 100, 30}).empty());
}

TEST(ToolLayoutWalk, PlacesItemsInOrder)
{
    struct Case
    {
        const char* name;
        std::vector<cToolLayoutItem> items;
        cToolLayoutView view;  // items filled in below
        bool h;
        cRect area;
        Placed expected;
    };
    // Margins and pads 2 unless a case says otherwise; a 16 x 16 button takes 20 x 20.
    const Case cases[] = {
        {"hidden items take no room", {kButton, kHidden, kButton}, {}, false, {0, 0, 200, 30},
         {{0, {2, 2, 22, 22}}, {2, {22, 2, 42, 22}}}},
        // A separator ends the line and is a 2-wide band as long as the line's extent.
        {"separator", {kButton, kSeparator, kButton}, {}, false, {0, 0, 200, 30},
         {{0, {2, 2, 22, 22}}, {1, {22, 2, 24, 22}}, {2, {28, 2, 48, 22}}}},
        // 72 wide with 32 taken by buttons: the spacer's 40 come before the second button.
        {"spacer share", {kButton, kSpacer, kButton}, {}, false, {0, 0, 72, 30},
         {{0, {2, 2, 22, 22}}, {2, {62, 2, 82, 22}}}},
        // Wrapping moves the next button down by the line extent from where the walk stands.
        {"wrapping", {kButton, kButton, kButton}, {.items = {}, .style = 0x2}, false, {0, 0, 36, 100},
         {{0, {2, 2, 22, 22}}, {1, {22, 2, 42, 22}}, {2, {2, 42, 22, 62}}}},
        // With the orientation flag a button is padded by padY on both axes but advances by its
        // width plus 2 padX.
        {"orientation flag", {kButton, kButton}, {.items = {}, .itemsPerLine = 5, .padY = 3}, true, {0, 0, 200, 30},
         {{0, {2, 2, 24, 24}}, {1, {22, 2, 44, 24}}}},
    };
    for (const Case& c : cases)
    {
        cToolLayoutView view = c.view;
        view.items = c.items;
        EXPECT_EQ(Walk(view, c.h, c.area), c.expected) << c.name;
    }
}

TEST(ToolLayoutWalk, SpacerShareOnlyWithOneItemPerLine)
{
    const std::vector<cToolLayoutItem> items = {kButton, kSpacer, kButton};
    cToolLayoutWalk walk;
    walk.Start({items}, false, {0, 0, 72, 30});
    EXPECT_EQ(walk.SpacerShare(), 40);
    walk.Start({items}, true, {0, 0, 30, 72});  // the orientation flag shares the height
    EXPECT_EQ(walk.SpacerShare(), 40);
    walk.Start({items, 2}, false, {0, 0, 72, 30});
    EXPECT_EQ(walk.SpacerShare(), 0);
    walk.Start({items}, false, {0, 0, 32, 30});  // no room left
    EXPECT_EQ(walk.SpacerShare(), 0);
}

}  // namespace
