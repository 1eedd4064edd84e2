// The watermark page's placement: the anchored default place in the view, the layer's position on the canvas, and
// a drag step.
#include "app/WatermarkPlacement.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

TEST(WatermarkPlacement, PlaceAtAnchorPutsThePictureAtEachAnchorAndTreatsAnUnknownAnchorAsTopLeft)
{
    // View 200 x 100, picture 40 x 20: centred at (80, 40), then pushed to the edges by column and row.
    const struct {
        int32_t anchor;
        int32_t left, top, offsetX, offsetY;
    } cases[] = {
        {0, 0, 0, 0, 0},     {1, 80, 0, 20, 0},    {2, 160, 0, 40, 0},  {3, 0, 40, 0, 10},  {4, 80, 40, 20, 10},
        {5, 160, 40, 40, 10}, {6, 0, 80, 0, 20},   {7, 80, 80, 20, 20}, {8, 160, 80, 40, 20}, {12, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        const cWatermarkPlacement p = PlaceAtAnchor(cRect(0, 0, 200, 100), 40, 20, c.anchor);
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.top, c.top);
        EXPECT_EQ(p.offset, cPoint(c.offsetX, c.offsetY));
    }
}

TEST(WatermarkPlacement, TheLayerKeepsThePicturesOffsetFromTheCanvasAnchorPoint)
{
    // Canvas 1000 x 500; offsets from PlaceAtAnchor in a 200 x 100 view with a 40 x 20 picture, then after drags.
    const struct {
        int32_t anchor;
        int32_t left, top;  // the picture's place in the view
        cPoint position;
    } cases[] = {
        {0, 0, 0, cPoint(0, 0)},         {4, 80, 40, cPoint(480, 240)},  {8, 160, 80, cPoint(960, 480)},
        {0, 15, 5, cPoint(15, 5)},       {4, 90, 50, cPoint(490, 250)},  {8, 130, 70, cPoint(930, 470)},
        {12, 15, 5, cPoint(15, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        const cPoint point = AnchorPoint(cRect(0, 0, 200, 100), c.anchor);
        const cPoint offset(point.x - c.left, point.y - c.top);
        EXPECT_EQ(LayerPositionOnCanvas(1000, 500, c.anchor, offset), c.position);
    }
}

TEST(WatermarkPlacement, ADragStepMovesByTheGrabOffsetAndRepaintsBothRectangles)
{
    // Grabbed at (90, 50) over a 40 x 20 picture at (80, 40): the grab offset is (-10, -10).
    const cWatermarkDragStep s = DragWatermark(80, 40, 40, 20, 150, 20, cPoint(-10, -10));
    EXPECT_EQ(s.left, 140);
    EXPECT_EQ(s.top, 10);
    EXPECT_EQ(s.invalid, cRect(80, 10, 180, 60));
}

TEST(WatermarkPageLayout, ButtonsViewOpacityAndTheAnchorGrid)
{
    // Width 450, height 400, gap 10, control height 30: columns of (450 - 50) / 4 = 100, column 3 at x = 340.
    const cWatermarkPageLayout l = ComputeWatermarkPageLayout(450, 400, 10, 30);
    EXPECT_EQ(l.choose, cRect(10, 10, 110, 40));
    EXPECT_EQ(l.remove, cRect(120, 10, 220, 40));
    EXPECT_EQ(l.view, cRect(10, 50, 330, 390));
    EXPECT_EQ(l.opacityLabel, cRect(340, 50, 440, 70));
    EXPECT_EQ(l.opacityBox, cRect(340, 80, 440, 100));
    EXPECT_EQ(l.anchorGroup, cRect(340, 120, 425, 215));
    // Radio n at (3w + 5g + k(g + 15), 2h + 5g + 30 + r(g + 15)), row r = n / 3, column k = n % 3.
    EXPECT_EQ(l.anchors[0], cRect(350, 140, 365, 155));
    EXPECT_EQ(l.anchors[4], cRect(375, 165, 390, 180));
    EXPECT_EQ(l.anchors[5], cRect(400, 165, 415, 180));
    EXPECT_EQ(l.anchors[8], cRect(400, 190, 415, 205));
}
