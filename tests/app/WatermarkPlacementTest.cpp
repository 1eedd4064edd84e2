// The watermark page's placement: the anchored default place in the view, the layer's position on the canvas, and
// a drag step.
#include "app/WatermarkPlacement.h"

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
