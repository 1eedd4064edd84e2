/*
 * Computes where the watermark picture sits: the anchor point of an area, the picture's default
 * spot in the placement view, its layer position on the canvas, drag steps and the page's control
 * rectangles. PlaceAtAnchor and LayerPositionOnCanvas both go through AnchorPoint with the
 * normalized anchor, so the offset measured in the view carries over to a canvas of any size.
 */
#include "app/WatermarkPlacement.h"

#include "app/WizardLayout.h"

int32_t NormalizeAnchor(int32_t anchor)
{
    return anchor >= 0 && anchor <= 8 ? anchor : 0;
}

static int32_t Middle(int32_t a, int32_t b)
{
    // The sum is taken in 64 bits, so two large coordinates cannot overflow before halving.
    return static_cast<int32_t>((int64_t(a) + b) / 2);
}

cPoint AnchorPoint(const cRect& area, int32_t anchor)
{
    const int32_t a = NormalizeAnchor(anchor);
    const int32_t column = a % 3;
    const int32_t row = a / 3;
    const int32_t x = column == 0 ? area.left : column == 1 ? Middle(area.left, area.right) : area.right;
    const int32_t y = row == 0 ? area.top : row == 1 ? Middle(area.top, area.bottom) : area.bottom;
    return cPoint(x, y);
}

cWatermarkPlacement PlaceAtAnchor(const cRect& client, int32_t width, int32_t height, int32_t anchor)
{
    const int32_t a = NormalizeAnchor(anchor);
    cWatermarkPlacement p;
    p.left = Middle(client.left, client.right) - width / 2;
    p.top = Middle(client.top, client.bottom) - height / 2;
    if (a % 3 == 0)
        p.left = client.left;
    else if (a % 3 == 2)
        p.left = client.right - width;
    if (a / 3 == 0)
        p.top = client.top;
    else if (a / 3 == 2)
        p.top = client.bottom - height;
    const cPoint point = AnchorPoint(client, a);
    // Example: client (0, 0, 200, 100), picture 40 x 20, anchor 8 gives left 160, top 80, anchor
    // point (200, 100) and offset (40, 20); on an 800 x 600 canvas LayerPositionOnCanvas then
    // gives (760, 580), the same bottom-right corner.
    p.offset = cPoint(point.x - p.left, point.y - p.top);
    return p;
}

cPoint LayerPositionOnCanvas(int32_t canvasWidth, int32_t canvasHeight, int32_t anchor, const cPoint& offset)
{
    const cPoint point = AnchorPoint(cRect(0, 0, canvasWidth, canvasHeight), anchor);
    return cPoint(point.x - offset.x, point.y - offset.y);
}

cWatermarkDragStep DragWatermark(int32_t oldLeft, int32_t oldTop, int32_t width, int32_t height, int32_t x, int32_t y,
                                 const cPoint& grab)
{
    cWatermarkDragStep s;
    s.left = x + grab.x;
    s.top = y + grab.y;
    s.invalid = cRect(oldLeft, oldTop, oldLeft + width, oldTop + height);
    // Repainting the union erases the old picture and draws the new one in a single invalidation.
    s.invalid.Union(cRect(s.left, s.top, s.left + width, s.top + height));
    return s;
}

cWatermarkPageLayout ComputeWatermarkPageLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight)
{
    const int32_t g = gap, h = controlHeight, w = ComputePageGrid(width, gap).columnWidth;
    cWatermarkPageLayout l;
    l.choose = cRect(g, g, g + w, g + h);
    l.remove = cRect(2 * g + w, g, 2 * g + 2 * w, g + h);
    l.view = cRect(g, h + 2 * g, 3 * w + 3 * g, height - g);
    // Column 3's left edge, g + 3(w + g), on the page grid; columns 0 to 2 end at 3w + 3g, where
    // the view ends.
    const int32_t x = 3 * w + 4 * g;
    l.opacityLabel = cRect(x, h + 2 * g, x + w, h + 2 * g + 20);
    l.opacityBox = cRect(x, h + 3 * g + 20, x + w, h + 3 * g + 40);
    l.anchorGroup = cRect(x, 2 * h + 4 * g + 20, x + 85, 2 * h + 4 * g + 20 + 95);
    for (int32_t n = 0; n < 9; ++n) {
        // Buttons start g right of column 3 and g + 10 below the group's top, stepping by g + 15.
        const int32_t ax = 3 * w + 5 * g + (n % 3) * (g + 15);
        const int32_t ay = 2 * h + 5 * g + 30 + (n / 3) * (g + 15);
        l.anchors[n] = cRect(ax, ay, ax + 15, ay + 15);
    }
    return l;
}
