#pragma once
// Where the menu bar, the wizard, its control panel and a page's grid put their parts, as functions of sizes, the
// gap and the control height; and how the wizard steps from page to page.
#include <cstdint>
#include "base/Rect.h"

// The menu bar over its client size (width R, height B): the step list above, a row of four equal buttons (home,
// open, save, reset) at the bottom and a separator line above the buttons.
struct cMenuBarLayout {
    cRect stepList;       // (g, g, R, B - 3g - h)
    int32_t buttonWidth;  // (R - 4g) / 4
    cRect home;           // at x = g
    cRect open;           // at x = 2g + c
    cRect save;           // at x = 3g + 2c
    cRect reset;          // at x = 4g + 3c
    int32_t lineY;        // B - 2g - h
};
cMenuBarLayout ComputeMenuBarLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight);

// The wizard over its client size (W, H): the title panel across the top, every page above the control panel, the
// control panel across the bottom and the menu button in its bottom-left corner.
struct cWizardLayout {
    cRect titlePanel;    // (0, 0, W, headerHeight)
    cRect page;          // (0, 0, W, H - 2g - h)
    cRect controlPanel;  // (0, H - 2g - h, W, H)
    cRect menuButton;    // (0, H - h, menuButtonWidth, H)
};
cWizardLayout ComputeWizardLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight,
                                  int32_t headerHeight, int32_t menuButtonWidth);

// The control panel's buttons, one control height high, 100 wide, 10 apart, 10 from the panel's top left.
struct cControlPanelLayout {
    cRect previous;  // (10, 10, 110, 10 + h)
    cRect next;      // (120, 10, 220, 10 + h)
};
cControlPanelLayout ComputeControlPanelLayout(int32_t controlHeight);

// A page's four columns over its client width W: c = (W - 5g) / 4, column k from g + k(c + g) to that plus c.
struct cPageGrid {
    int32_t columnWidth;
    int32_t columnLeft[4];
};
cPageGrid ComputePageGrid(int32_t width, int32_t gap);

// The page after (direction > 0) or before (direction <= 0) the current one, by index; at either end, and with no
// current page (-1), the current index itself.
int32_t NeighbourPageIndex(int32_t current, int32_t count, int32_t direction);
// The page the Previous (direction -1) and Next (+1) buttons go to: the neighbour, or the first page while none is
// current; -1 while there is no page.
int32_t SteppedPageIndex(int32_t current, int32_t count, int32_t direction);

// Previous and Next with the page at index shown: Previous is disabled on the first page, else Next on the last;
// with no current page (-1) both stay enabled.
struct cStepButtons {
    bool previousEnabled;
    bool nextEnabled;
};
cStepButtons ComputeStepButtons(int32_t index, int32_t count);
