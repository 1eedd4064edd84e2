#pragma once
// The crop view's rules over view pixels: which part of the crop rectangle a press hits, the cursor each part shows,
// and what one step of a drag makes of the job's crop rectangle (picture pixels).
#include <cstdint>
#include "base/Point.h"
#include "base/Rect.h"
#include "base/ViewMapping.h"

// The width of the border zones inside the rectangle, and the smallest size a resized side can reach in view
// pixels (two zones and 16 pixels between them).
constexpr int32_t kCropHandleSize = 8;
constexpr int32_t kCropMinimumSide = 32;

// Handles, clockwise from the left side: 0 left, 1 top-left, 2 top, 3 top-right, 4 right, 5 bottom-right,
// 6 bottom, 7 bottom-left.
enum class eCropHitKind { NewRectangle, Move, Resize };
struct cCropHit {
    eCropHitKind kind = eCropHitKind::NewRectangle;
    int32_t handle = 0;
    bool operator==(const cCropHit&) const = default;
};

// The point against the rectangle (L, T, R, B) in view pixels: outside it a new rectangle; inside, the first handle
// whose zone holds the point (zones lie inside along the border, s wide), otherwise a move.
cCropHit CropHitTest(const cRect& rect, int32_t x, int32_t y, int32_t handleSize = kCropHandleSize);

// The system cursor id of a hit: the arrow (32512) for a new rectangle or a move, otherwise the sizing cursor of
// the handle's direction.
int32_t CropCursorId(const cCropHit& hit);

// The job's crop rectangle (picture pixels) mapped into the view for hit tests and drags, and for the outline, which
// covers the right and bottom pixel too. Empty when the mapping has a zero side.
bool CropMappingUsable(const cViewMappingData& mapping);
cRect CropRectToView(const cViewMappingData& mapping, const cRect& crop);
cRect CropOutlineToView(const cViewMappingData& mapping, const cRect& crop);

// The hit of a press at (x, y) in the view against the job's crop rectangle (picture pixels): tested against the
// outline as it is drawn, so that a press on any pixel of the outline, its right and bottom lines and corners
// included, reaches a border zone. An empty crop is never hit.
cCropHit CropHitAt(const cViewMappingData& mapping, const cRect& crop, int32_t x, int32_t y);

// One drag step from the press at start (hit there against the saved rectangle) to the point, in view pixels:
// a resize moves the handle's sides (right and bottom to the point plus one) and stops kCropMinimumSide short of the
// opposite side, the other sides keeping their picture values, then clips to the picture; a move shifts the saved
// rectangle by the picture pixels the cursor moved over, keeping its size, and keeps it inside the picture; a new
// rectangle spans the two points, normalised and clipped. A picture without size leaves the result unclipped.
// False, out untouched, when the mapping has a zero side.
bool CropDragStep(const cViewMappingData& mapping, int32_t pictureWidth, int32_t pictureHeight, const cCropHit& hit,
                  const cRect& saved, const cPoint& start, const cPoint& point, cRect& out);

// The crop page over its client size (W, H) with gap g and column width c of the page grid: five rows (Left, Top,
// Width, Height, Reset) over columns 0 and 1, 25 pixels apart and 20 high from y = g; the crop view from
// (g, g + 125) to (4g + 4c, H - g).
struct cCropPageLayout {
    cRect rows[5];
    cRect view;
};
cCropPageLayout ComputeCropPageLayout(int32_t width, int32_t height, int32_t gap);
