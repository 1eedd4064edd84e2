// The resize and rotate pages' geometry and the resize page's controls per mode.
#include "app/ResizeRotateLayout.h"

#include "base/IdNamesIds.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest show a failing cRect comparison as (left,top,right,bottom).
static void PrintTo(const cRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

TEST(ResizePageState, EachModeEnablesShowsAndNamesItsRows)
{
    // The state's fields are given by position: combo item, picture id, first and second label
    // ids, width enabled, height enabled, height shown.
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
    // SCOPED_TRACE tags every failure with the mode that produced it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Mode 0 disables both boxes. Modes 4 and 5 rename the first row to the longer or shorter
        // side and hide the height row. Modes outside 0 to 5 get combo item -1 and picture 0.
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
    // Labels sit in the first column, 20 high and 25 apart; the combo box and the number boxes sit
    // in the second column.
    EXPECT_EQ(l.modeLabel, cRect(10, 10, 110, 30));
    EXPECT_EQ(l.firstLabel, cRect(10, 35, 110, 55));
    EXPECT_EQ(l.secondLabel, cRect(10, 60, 110, 80));
    EXPECT_EQ(l.combo, cRect(120, 10, 220, 30));
    // The number boxes are the 100-pixel column minus the 17-pixel bar: 120 + 100 - 17 = 203.
    EXPECT_EQ(l.widthBox, cRect(120, 35, 203, 55));
    EXPECT_EQ(l.heightBox, cRect(120, 60, 203, 80));
    EXPECT_EQ(l.pictureX, 88);
    EXPECT_EQ(l.pictureY, 140);
    // A mode change repaints the whole 251-pixel picture, to the page's right edge.
    EXPECT_EQ(l.pictureArea, cRect(88, 140, 450, 391));
}

TEST(RotatePageLayout, RadiosChecksAndPictureOnTheGrid)
{
    // The same width and gap as the resize page give the same 100-pixel columns.
    const cRotatePageLayout l = ComputeRotatePageLayout(450, 10, 30);
    // The four rotation radios fill the second column, 25 apart, so rotations[3] starts at 10 + 3
    // * 25 = 85. The three checks fill the third column the same way.
    EXPECT_EQ(l.rotations[0], cRect(120, 10, 220, 30));
    EXPECT_EQ(l.rotations[3], cRect(120, 85, 220, 105));
    EXPECT_EQ(l.checks[0], cRect(230, 10, 330, 30));
    EXPECT_EQ(l.checks[2], cRect(230, 60, 330, 80));
    EXPECT_EQ(l.pictureX, 120);
    EXPECT_EQ(l.pictureY, 165);
}
