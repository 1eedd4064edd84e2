/*
 * Computes the rectangles of the menu bar, the wizard frame, its control panel and a page's
 * four-column grid from sizes, the gap and the control height, and picks the page that Previous
 * and Next go to and whether they are enabled. Sums are taken in 64 bits and then narrowed with
 * WrapToInt32.
 */
#include "app/WizardLayout.h"

#include "base/Narrowing.h"

cMenuBarLayout ComputeMenuBarLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight)
{
    const int64_t g = gap, h = controlHeight, R = width, B = height;
    cMenuBarLayout layout;
    layout.stepList = cRect(gap, gap, width, WrapToInt32(B - 3 * g - h));
    // Example: width 400, height 300, gap 10, control height 25 give c = 90, buttons at x = 10,
    // 110, 210 and 310 with y = 265, the line at 255 and the step list's bottom at 245.
    const int64_t c = (R - 4 * g) / 4;
    layout.buttonWidth = WrapToInt32(c);
    const int64_t y = B - h - g;
    const auto button = [&](int64_t x) {
        return cRect(WrapToInt32(x), WrapToInt32(y), WrapToInt32(x + c), WrapToInt32(y + h));
    };
    layout.home = button(g);
    layout.open = button(2 * g + c);
    layout.save = button(3 * g + 2 * c);
    layout.reset = button(4 * g + 3 * c);
    layout.lineY = WrapToInt32(B - 2 * g - h);
    return layout;
}

cWizardLayout ComputeWizardLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight,
                                  int32_t headerHeight, int32_t menuButtonWidth)
{
    const int32_t pageBottom = WrapToInt32(int64_t(height) - 2 * int64_t(gap) - controlHeight);
    cWizardLayout layout;
    layout.titlePanel = cRect(0, 0, width, headerHeight);
    layout.page = cRect(0, 0, width, pageBottom);
    layout.controlPanel = cRect(0, pageBottom, width, height);
    layout.menuButton = cRect(0, WrapToInt32(int64_t(height) - controlHeight), menuButtonWidth, height);
    return layout;
}

cControlPanelLayout ComputeControlPanelLayout(int32_t controlHeight)
{
    // The panel's margins and the buttons' width.
    constexpr int32_t kLeft = 10, kTop = 10, kWidth = 100;
    const int32_t bottom = WrapToInt32(int64_t(kTop) + controlHeight);
    cControlPanelLayout layout;
    layout.previous = cRect(kLeft, kTop, kLeft + kWidth, bottom);
    layout.next = cRect(2 * kLeft + kWidth, kTop, 2 * (kLeft + kWidth), bottom);
    return layout;
}

cPageGrid ComputePageGrid(int32_t width, int32_t gap)
{
    const int64_t g = gap;
    // Example: width 450 and gap 10 give c = 100 and columns at 10, 120, 230 and 340; the last one
    // ends at 440, g from the edge.
    const int64_t c = (int64_t(width) - 5 * g) / 4;
    cPageGrid grid;
    grid.columnWidth = WrapToInt32(c);
    for (int32_t k = 0; k < 4; ++k)
        grid.columnLeft[k] = WrapToInt32(g + k * (c + g));
    return grid;
}

int32_t NeighbourPageIndex(int32_t current, int32_t count, int32_t direction)
{
    if (current < 0 || current >= count)
        return current;
    if (direction > 0)
        return current + 1 < count ? current + 1 : current;
    return current > 0 ? current - 1 : current;
}

int32_t SteppedPageIndex(int32_t current, int32_t count, int32_t direction)
{
    if (current >= 0 && current < count)
        return NeighbourPageIndex(current, count, direction);
    // An index outside 0..count-1 restarts at page 0, or gives -1 when there are no pages.
    return count > 0 ? 0 : -1;
}

cStepButtons ComputeStepButtons(int32_t index, int32_t count)
{
    cStepButtons buttons{true, true};
    if (index < 0 || index >= count)
        return buttons;
    if (index == 0)
        buttons.previousEnabled = false;
    else if (index == count - 1)
        buttons.nextEnabled = false;
    return buttons;
}
