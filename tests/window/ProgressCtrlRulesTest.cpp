/*
 * Checks, case by case, when the progress bar's auto-hide rule hides, shows or keeps the bar for a
 * position in the range 0 to 100.
 */
#include "window/ProgressCtrlRules.h"

#include <gtest/gtest.h>

namespace
{

TEST(ProgressCtrlRules, AutoHideDecision)
{
    using Window::ProgressVisibility;
    struct Case
    {
        bool autoHide;
        bool visible;
        int32_t position;
        ProgressVisibility expected;
    };
    // With auto-hide, a shown bar hides at either end and a hidden one shows strictly between
    // them. A position outside the range, or auto-hide turned off, keeps the bar as it is.
    const Case cases[] = {
        {true, true, 0, ProgressVisibility::Hide},    {true, true, 100, ProgressVisibility::Hide},
        {true, true, 50, ProgressVisibility::Keep},   {true, false, 50, ProgressVisibility::Show},
        {true, false, 1, ProgressVisibility::Show},   {true, false, 0, ProgressVisibility::Keep},
        {true, false, 100, ProgressVisibility::Keep}, {true, false, -5, ProgressVisibility::Keep},
        {true, true, -5, ProgressVisibility::Keep},   {false, true, 0, ProgressVisibility::Keep},
        {false, false, 50, ProgressVisibility::Keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autoHide << c.visible << " " << c.position);
        // The last two arguments are the range's minimum and maximum.
        EXPECT_EQ(c.expected, Window::ProgressAutoHide(c.autoHide, c.visible, c.position, 0, 100));
    }
}

}  // namespace
