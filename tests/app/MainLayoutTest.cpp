/*
 * Checks the main window's pure layout functions with fixed numbers: how a client rectangle splits
 * into menu bar, wizard and preview, how big the first window is, where the start panel's buttons
 * and picture go, and which accelerator entries become handled shortcuts. Each test compares whole
 * rectangles, so a one-pixel move of any edge fails.
 */
#include "app/MainLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(MainLayout, WizardAndPreviewSplitByWidth)
{
    struct sCase {
        int32_t width;
        int32_t edge;
    };
    // The wizard's right edge is width − 200 between widths 800 and 960 (900 gives 700). It is
    // held at 760 for wider windows (1000 still gives 760) and at 600 for narrower ones, down to
    // 300.
    const sCase cases[] = {{1000, 760}, {960, 760}, {900, 700}, {800, 600}, {700, 600}, {300, 600}};
    for (const auto& c : cases) {
        // The menu bar is 160 wide from the left in every case, and the intro covers the whole
        // client area.
        const cMainLayout layout = ComputeMainLayout(cRect(0, 0, c.width, 650), 160, 200, true);
        EXPECT_EQ(layout.intro, cRect(0, 0, c.width, 650)) << c.width;
        EXPECT_EQ(layout.menuBar, cRect(0, 0, 160, 650)) << c.width;
        EXPECT_EQ(layout.wizard, cRect(160, 0, c.edge, 650)) << c.width;
        EXPECT_EQ(layout.preview, cRect(c.edge, 0, c.width, 650)) << c.width;
    }
}

TEST(MainLayout, FirstWindowSize)
{
    struct sCase {
        int32_t created, menu, control, gap;
        cMainWindowSize expected;
    };
    const sCase cases[] = {
        // A window made 300 high with a 19-pixel menu line, 24-pixel controls and 10-pixel gaps.
        {300, 19, 24, 10, {1024, 300 + 19 + 488 + 24 + 40}},
        {0, 0, 0, 0, {1024, 488}},
        // Sums that would pass the int32 range stay at its limit.
        {INT32_MAX, 20, 24, 10, {1024, INT32_MAX}},
    };
    // With every input zero the height is 488 alone, the part no argument changes. The width is
    // 1024 in each case.
    for (const auto& c : cases) {
        const cMainWindowSize size = ComputeMainWindowSize(c.created, c.menu, c.control, c.gap);
        EXPECT_EQ(size.width, c.expected.width) << c.created;
        EXPECT_EQ(size.height, c.expected.height) << c.created;
    }
}

TEST(MainLayout, WizardStartsAtLeftWithoutMenuBarWindow)
{
    // Without the menu bar window the wizard starts at 0, but its right edge is still 760 for a
    // width of 1000, as in the split test.
    const cMainLayout layout = ComputeMainLayout(cRect(0, 0, 1000, 500), 160, 200, false);
    EXPECT_EQ(layout.wizard, cRect(0, 0, 760, 500));
}

TEST(MainLayout, IntroButtonsShareOneColumn)
{
    const cIntroLayout layout = ComputeIntroLayout(cRect(0, 0, 1024, 700), 170, 50);
    // Start is centred: (1024 − 170) / 2 = 427 to 597. Its top is 700/2 − 50/2 + 130 = 455.
    EXPECT_EQ(layout.start, cRect(427, 455, 597, 505));
    // The update link shares the start button's columns, is 20 high and ends 5 pixels above the
    // bottom at 700.
    EXPECT_EQ(layout.update, cRect(427, 675, 597, 695));
    // Odd sizes truncate each half on its own.
    const cIntroLayout odd = ComputeIntroLayout(cRect(0, 0, 101, 51), 171, 51);
    EXPECT_EQ(odd.start, cRect(50 - 85, 25 - 25 + 130, 50 - 85 + 171, 25 - 25 + 130 + 51));
}

TEST(MainLayout, IntroPictureNeverAboveTop)
{
    // x = (1024 − 600) / 2 = 212; y is the centre 350 less half the picture's 300 less 75, that is
    // 125.
    const cIntroPicturePlace fits = ComputeIntroPicturePlace(cRect(0, 0, 1024, 700), 600, 300);
    EXPECT_EQ(fits.x, 212);
    EXPECT_EQ(fits.y, 350 - 150 - 75);
    // The version text spans the picture's width and lies 110 pixels below the picture's place:
    // top 235, bottom 535.
    EXPECT_EQ(fits.versionText, cRect(212, 125 + 110, 812, 125 + 300 + 110));
    // Centring 400 rows in 300 with the same 75 lift would give y = 150 − 200 − 75 = −125, which
    // is held at 0; x may still go negative.
    const cIntroPicturePlace tall = ComputeIntroPicturePlace(cRect(0, 0, 400, 300), 600, 400);
    EXPECT_EQ(tall.x, -100);
    EXPECT_EQ(tall.y, 0);
    // No picture: the version text starts 110 pixels below the centre.
    const cIntroPicturePlace none = ComputeIntroPicturePlace(cRect(0, 0, 400, 300), 0, 0);
    EXPECT_EQ(none.versionText.top, 260);
}

TEST(MainLayout, HandledShortcutsLeaveClipboardKeysAlone)
{
    using Window::cAcceleratorEntry;
    const cAcceleratorEntry table[] = {
        {0x09, 0x43, 1073}, {0x09, 0x4F, 1093}, {0x09, 0x53, 1098}, {0x01, 0x70, 1160}, {0x09, 0x70, 307},
        {0x05, 0x70, 1165}, {0x01, 0x79, 1224}, {0x01, 0x75, 32923}, {0x05, 0x2D, 1079}};
    // Of the nine entries, the six at indices 1 to 6 are kept in table order with their keys;
    // those at 0, 7 and 8 are dropped.
    const auto handled = SelectHandledShortcuts(table, 9);
    ASSERT_EQ(handled.size(), 6u);
    const uint16_t expected[] = {1093, 1098, 1160, 307, 1165, 1224};
    for (size_t i = 0; i < handled.size(); ++i) {
        EXPECT_EQ(handled[i].command, expected[i]);
        EXPECT_EQ(handled[i].key, table[i + 1].key);
    }
}

}  // namespace
