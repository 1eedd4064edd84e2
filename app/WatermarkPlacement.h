#pragma once
// Where the watermark page puts its picture: the anchor point of an area, the picture's anchored default place in
// the placement view, and the layer's position on the canvas that keeps the picture's offset from the anchor point.
// Anchors are numbered row-major, 0 top-left .. 8 bottom-right; a number outside 0..8 (a loaded job) counts as 0,
// as the scene's canvas resize treats it, so that the view, the preview and the output agree.
#include <cstdint>
#include "base/Point.h"
#include "base/Rect.h"

// The anchor itself when it is 0..8, otherwise 0.
int32_t NormalizeAnchor(int32_t anchor);

// x = left, (left + right) / 2 or right by the anchor's column; y = top, (top + bottom) / 2 or bottom by its row.
cPoint AnchorPoint(const cRect& area, int32_t anchor);

// The picture of size (w, h) placed in the view's client rectangle: centred first, then pushed to the left or right
// edge by the anchor's column and to the top or bottom edge by its row. offset = anchor point - (left, top).
struct cWatermarkPlacement {
    int32_t left = 0;
    int32_t top = 0;
    cPoint offset;
};
cWatermarkPlacement PlaceAtAnchor(const cRect& client, int32_t width, int32_t height, int32_t anchor);

// The layer's position on a canvas of (canvasWidth, canvasHeight): the canvas anchor point minus the offset.
cPoint LayerPositionOnCanvas(int32_t canvasWidth, int32_t canvasHeight, int32_t anchor, const cPoint& offset);

// A drag step: the picture's new top-left for the pointer at (x, y) with the grab offset taken at the press, and
// the area to repaint (the union of the old and new picture rectangles).
struct cWatermarkDragStep {
    int32_t left = 0;
    int32_t top = 0;
    cRect invalid;
};
cWatermarkDragStep DragWatermark(int32_t oldLeft, int32_t oldTop, int32_t width, int32_t height, int32_t x, int32_t y,
                                 const cPoint& grab);

// The watermark page over its client size (W, H) with gap g, control height h and column width w of the page grid:
// Choose and Delete in the first row, the placement view over columns 0 to 2 below them, and in column 3 the
// opacity label and box and the anchor group (85 x 95) with its nine 15 x 15 radio buttons, g apart.
struct cWatermarkPageLayout {
    cRect choose;
    cRect remove;
    cRect view;
    cRect opacityLabel;
    cRect opacityBox;
    cRect anchorGroup;
    cRect anchors[9];
};
cWatermarkPageLayout ComputeWatermarkPageLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight);
