// The resize and rotate pages' geometry and the resize page's controls per mode; the preview's geometry and the
// after view's borrowed magnifier mapping.
#include "app/PreviewLayout.h"
#include "app/ResizeRotateLayout.h"

#include "base/IdNamesIds.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

TEST(ResizePageState, EachModeEnablesShowsAndNamesItsRows)
{
    const struct {
        int32_t mode;
        cResizePageState state;
    } cases[] = {
        {0, {0, 225, IDS_BATCH_RESIZE_WIDTH_STATIC, IDS_BATCH_RESIZE_HEIGHT_STATIC, false, false, true}},
        {1, {1, 207, IDS_BATCH_RESIZE_WIDTH_STATIC, IDS_BATCH_RESIZE_HEIGHT_STATIC, true, false, true}},
        {2, {2, 212, IDS_BATCH_RESIZE_WIDTH_STATIC, IDS_BATCH_RESIZE_HEIGHT_STATIC, false, true, true}},
        {3, {3, 216, IDS_BATCH_RESIZE_WIDTH_STATIC, IDS_BATCH_RESIZE_HEIGHT_STATIC, true, true, true}},
        {4, {4, 219, IDS_BATCH_RESIZE_LONGER_STATIC, IDS_BATCH_RESIZE_HEIGHT_STATIC, true, true, false}},
        {5, {5, 221, IDS_BATCH_RESIZE_SHORTER_STATIC, IDS_BATCH_RESIZE_HEIGHT_STATIC, true, true, false}},
        // A loaded job's unknown mode: no item, no picture, every row as for setting both sides.
        {7, {-1, 0, IDS_BATCH_RESIZE_WIDTH_STATIC, IDS_BATCH_RESIZE_HEIGHT_STATIC, true, true, true}},
        {-1, {-1, 0, IDS_BATCH_RESIZE_WIDTH_STATIC, IDS_BATCH_RESIZE_HEIGHT_STATIC, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const cResizePageState s = ComputeResizePageState(c.mode);
        EXPECT_EQ(s.comboItem, c.state.comboItem);
        EXPECT_EQ(s.pictureId, c.state.pictureId);
        EXPECT_EQ(s.firstLabelId, c.state.firstLabelId);
        EXPECT_EQ(s.secondLabelId, c.state.secondLabelId);
        EXPECT_EQ(s.widthEnabled, c.state.widthEnabled);
        EXPECT_EQ(s.heightEnabled, c.state.heightEnabled);
        EXPECT_EQ(s.heightShown, c.state.heightShown);
    }
}

TEST(ResizePageLayout, LabelsBoxesAndPictureOnTheGrid)
{
    // Width 450, gap 10: columns of (450 - 50) / 4 = 100 at x = 10, 120, 230, 340; control height 30, bar 17.
    const cResizePageLayout l = ComputeResizePageLayout(450, 10, 30, 17);
    EXPECT_EQ(l.modeLabel, cRect(10, 10, 110, 30));
    EXPECT_EQ(l.firstLabel, cRect(10, 35, 110, 55));
    EXPECT_EQ(l.secondLabel, cRect(10, 60, 110, 80));
    EXPECT_EQ(l.combo, cRect(120, 10, 330, 30));
    EXPECT_EQ(l.widthBox, cRect(120, 35, 203, 55));
    EXPECT_EQ(l.heightBox, cRect(120, 60, 203, 80));
    EXPECT_EQ(l.pictureX, 88);
    EXPECT_EQ(l.pictureY, 140);
    // A mode change repaints the whole 251-pixel picture, to the page's right edge.
    EXPECT_EQ(l.pictureArea, cRect(88, 140, 450, 391));
}

TEST(RotatePageLayout, RadiosChecksAndPictureOnTheGrid)
{
    const cRotatePageLayout l = ComputeRotatePageLayout(450, 10, 30);
    EXPECT_EQ(l.rotations[0], cRect(120, 10, 220, 30));
    EXPECT_EQ(l.rotations[3], cRect(120, 85, 220, 105));
    EXPECT_EQ(l.checks[0], cRect(230, 10, 330, 30));
    EXPECT_EQ(l.checks[2], cRect(230, 60, 330, 80));
    EXPECT_EQ(l.pictureX, 120);
    EXPECT_EQ(l.pictureY, 165);
}

TEST(PreviewLayout, ViewsCaptionsSeparatorAndButtonsAtTwoSizes)
{
    // 240 x 700, gap 10, control height 30: halves of (700 - 30 - 30) / 2 = 320, views 270 high.
    const cPreviewLayout a = ComputePreviewLayout(240, 700, 10, 30);
    EXPECT_EQ(a.beforeView, cRect(10, 10, 230, 280));
    EXPECT_EQ(a.beforeCaption, cRect(10, 280, 230, 330));
    EXPECT_EQ(a.afterView, cRect(10, 340, 230, 610));
    EXPECT_EQ(a.afterCaption, cRect(10, 610, 230, 660));
    EXPECT_EQ(a.separatorY, 660);
    // Buttons (240 - 40) / 4 = 50 wide, 10 apart, 5 from either side, 5 from the bottom.
    EXPECT_EQ(a.buttons[0], cRect(5, 665, 55, 695));
    EXPECT_EQ(a.buttons[1], cRect(65, 665, 115, 695));
    EXPECT_EQ(a.buttons[3], cRect(185, 665, 235, 695));

    // An odd height leaves the extra pixel below the after caption.
    const cPreviewLayout b = ComputePreviewLayout(441, 511, 10, 30);
    EXPECT_EQ(b.beforeView, cRect(10, 10, 431, 185));
    EXPECT_EQ(b.afterView, cRect(10, 245, 431, 420));
    EXPECT_EQ(b.afterCaption.bottom, 470);
    EXPECT_EQ(b.separatorY, 471);
    EXPECT_EQ(b.buttons[0], cRect(5, 476, 105, 506));
    EXPECT_EQ(b.buttons[3], cRect(335, 476, 435, 506));

    // Too low for the views: they are empty, nothing is negative.
    const cPreviewLayout c = ComputePreviewLayout(100, 40, 10, 30);
    EXPECT_TRUE(c.beforeView.IsEmpty());
    EXPECT_GE(c.beforeView.bottom, c.beforeView.top);
}

TEST(PreviewBorrowedMapping, ScaledPerAxisByThePictureSizes)
{
    Window::cMagnifierMapping lent;
    lent.sourceX = 40, lent.sourceY = 30, lent.sourceWidth = 400, lent.sourceHeight = 300;
    lent.destX = -120, lent.destY = -50, lent.destWidth = 800, lent.destHeight = 600;
    const auto same = ScaleBorrowedMapping(lent, 400, 300, 400, 300);
    EXPECT_EQ(same.sourceX, 40);
    EXPECT_EQ(same.sourceWidth, 400);
    EXPECT_EQ(same.sourceHeight, 300);
    EXPECT_EQ(same.destX, -120);
    const auto half = ScaleBorrowedMapping(lent, 400, 300, 200, 150);
    EXPECT_EQ(half.sourceX, 20);
    EXPECT_EQ(half.sourceY, 15);
    EXPECT_EQ(half.sourceWidth, 200);
    EXPECT_EQ(half.sourceHeight, 150);
    EXPECT_EQ(half.destX, -120);
    EXPECT_EQ(half.destWidth, 800);
    EXPECT_EQ(half.destHeight, 600);
    // Different ratios per axis (a turned picture), and a tiny picture keeps sizes of at least 1.
    const auto turned = ScaleBorrowedMapping(lent, 400, 300, 300, 400);
    EXPECT_EQ(turned.sourceWidth, 300);
    EXPECT_EQ(turned.sourceHeight, 400);
    const auto tiny = ScaleBorrowedMapping(lent, 400, 300, 1, 1);
    EXPECT_EQ(tiny.sourceWidth, 1);
    EXPECT_EQ(tiny.sourceHeight, 1);
}
