// The menu bar's, the wizard's, the control panel's and a page's layouts, and the wizard's steps between pages.
#include "app/PageTable.h"
#include "app/WizardLayout.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(WizardLayout, MenuBarStepListButtonsAndLine)
{
    struct cCase {
        int32_t width, height, gap, controlHeight;
        cMenuBarLayout expected;
    };
    const cCase cases[] = {
        // The defaults: 160 wide, gap 10, control height 30.
        {160, 500, 10, 30,
         {{10, 10, 160, 440}, 30, {10, 460, 40, 490}, {50, 460, 80, 490}, {90, 460, 120, 490}, {130, 460, 160, 490},
          450}},
        // (200 - 16) / 4 = 46, buttons at 4, 54, 104, 154.
        {200, 300, 4, 24,
         {{4, 4, 200, 264}, 46, {4, 272, 50, 296}, {54, 272, 100, 296}, {104, 272, 150, 296}, {154, 272, 200, 296},
          268}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.width);
        const cMenuBarLayout layout = ComputeMenuBarLayout(c.width, c.height, c.gap, c.controlHeight);
        EXPECT_EQ(layout.stepList, c.expected.stepList);
        EXPECT_EQ(layout.buttonWidth, c.expected.buttonWidth);
        EXPECT_EQ(layout.home, c.expected.home);
        EXPECT_EQ(layout.open, c.expected.open);
        EXPECT_EQ(layout.save, c.expected.save);
        EXPECT_EQ(layout.reset, c.expected.reset);
        EXPECT_EQ(layout.lineY, c.expected.lineY);
    }
}

TEST(WizardLayout, PanelsPagesAndTheMenuButton)
{
    const cWizardLayout layout = ComputeWizardLayout(600, 560, 10, 30, 50, 25);
    EXPECT_EQ(layout.titlePanel, cRect(0, 0, 600, 50));
    EXPECT_EQ(layout.page, cRect(0, 0, 600, 510));
    EXPECT_EQ(layout.controlPanel, cRect(0, 510, 600, 560));
    EXPECT_EQ(layout.menuButton, cRect(0, 530, 25, 560));

    const cControlPanelLayout panel = ComputeControlPanelLayout(30);
    EXPECT_EQ(panel.previous, cRect(10, 10, 110, 40));
    EXPECT_EQ(panel.next, cRect(120, 10, 220, 40));
}

TEST(WizardLayout, PageGridOfFourColumns)
{
    struct cCase {
        int32_t width, gap, column;
        int32_t lefts[4];
    };
    const cCase cases[] = {
        {600, 10, 137, {10, 157, 304, 451}},
        // (401 - 25) / 4 = 94: the rest of the division stays right of the last column.
        {401, 5, 94, {5, 104, 203, 302}},
        // Narrower than five gaps: columns of negative width, still g + k(c + g).
        {30, 10, -5, {10, 15, 20, 25}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.width);
        const cPageGrid grid = ComputePageGrid(c.width, c.gap);
        EXPECT_EQ(grid.columnWidth, c.column);
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(grid.columnLeft[k], c.lefts[k]) << k;
    }
}

TEST(WizardLayout, NeighboursAndTheSteppingButtons)
{
    struct cCase {
        int32_t current, count;
        int32_t before, after;          // NeighbourPageIndex(-1), (+1)
        int32_t previous, next;         // SteppedPageIndex(-1), (+1)
        bool previousEnabled, nextEnabled;
    };
    const cCase cases[] = {
        {0, 9, 0, 1, 0, 1, false, true},    // first page
        {4, 9, 3, 5, 3, 5, true, true},     // middle
        {8, 9, 7, 8, 7, 8, true, false},    // last page
        {0, 1, 0, 0, 0, 0, false, true},    // the only page: Previous off, Next stays on
        {-1, 9, -1, -1, 0, 0, true, true},  // no current page: the buttons go to the first
        {-1, 0, -1, -1, -1, -1, true, true},  // no page at all
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " of " << c.count);
        EXPECT_EQ(NeighbourPageIndex(c.current, c.count, -1), c.before);
        EXPECT_EQ(NeighbourPageIndex(c.current, c.count, 0), c.before);  // 0 counts as before
        EXPECT_EQ(NeighbourPageIndex(c.current, c.count, 1), c.after);
        EXPECT_EQ(SteppedPageIndex(c.current, c.count, -1), c.previous);
        EXPECT_EQ(SteppedPageIndex(c.current, c.count, 1), c.next);
        const cStepButtons buttons = ComputeStepButtons(c.current, c.count);
        EXPECT_EQ(buttons.previousEnabled, c.previousEnabled);
        EXPECT_EQ(buttons.nextEnabled, c.nextEnabled);
    }
}

TEST(PageTable, RowsByDialogId)
{
    EXPECT_EQ(FindPageTableRow(179), 0);
    EXPECT_EQ(FindPageTableRow(231), 5);
    EXPECT_EQ(FindPageTableRow(228), 8);
    EXPECT_EQ(FindPageTableRow(4242), -1);
    for (int32_t i = 0; i < kPageTableRows; ++i)
        EXPECT_EQ(kPageTable[i].iconIndex, i);
}

}  // namespace
