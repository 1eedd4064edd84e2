// The preview's geometry and the after view's borrowed magnifier mapping.
#include "app/PreviewLayout.h"

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const cRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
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
