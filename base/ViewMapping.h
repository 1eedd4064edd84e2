#pragma once

#include <cstdint>

#include "base/Rect.h"

// A view mapping from caller coordinates to target pixels, per axis:
//   x' = (x - sourceX) * destWidth / sourceWidth + destX
//   y' = (y - sourceY) * destHeight / sourceHeight + destY
// with the product formed before the division and the quotient truncated toward zero.
// An identity mapping has equal source and destination rectangles.
struct cViewMappingData {
    int32_t sourceX = 0;
    int32_t sourceY = 0;
    int32_t sourceWidth = 1;
    int32_t sourceHeight = 1;
    int32_t destX = 0;
    int32_t destY = 0;
    int32_t destWidth = 1;
    int32_t destHeight = 1;

    bool operator==(const cViewMappingData&) const = default;
};

// Maps the rectangle's four coordinates through the view with 64-bit products and 64-bit
// truncating divisions, each result taken as a 32-bit value. A source width or height of 0
// (the view of an empty picture) gives the empty rectangle.
cRect MapRectToView(const cViewMappingData& view, int32_t left, int32_t top, int32_t right, int32_t bottom);
// The inverse: x' = (x - destX) * sourceWidth / destWidth + sourceX, y' likewise with the
// heights. A destination width or height of 0 gives the empty rectangle.
cRect MapRectFromView(const cViewMappingData& view, int32_t left, int32_t top, int32_t right, int32_t bottom);
