#pragma once
// The before/after preview as functions of sizes: where its two views, their captions, the separator and the four
// buttons go; and how the after view borrows the before view's magnifier.
#include <cstdint>
#include "base/Rect.h"
#include "window/PictureViewRules.h"

// The preview over its client size (W, H) with the gap g and the control height h. The height above the button row,
// H - h - 3g, is split in two halves, each a view above a caption 50 pixels high; the halves stand g from the top
// and g apart, g from the sides. The button row is h high with g / 2 above and below it, the separator along its top;
// the four buttons (options, help, previous, next) are (W - 4g) / 4 wide, g apart, g / 2 from either side.
struct cPreviewLayout {
    cRect beforeView;
    cRect beforeCaption;
    cRect afterView;
    cRect afterCaption;
    int32_t separatorY;
    cRect buttons[4];
};
cPreviewLayout ComputePreviewLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight);

// The lender's magnifier mapping for a picture of another size: the source rectangle scaled per axis by the ratio of
// the borrower's picture to the lender's, so that it covers the same part of the picture (each size at least 1); the
// destination stays. A lender side of 0 leaves the mapping as it is.
Window::cMagnifierMapping ScaleBorrowedMapping(const Window::cMagnifierMapping& mapping, int32_t lenderWidth,
                                               int32_t lenderHeight, int32_t ownWidth, int32_t ownHeight);
