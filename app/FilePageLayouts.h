#pragma once
// Where the choose-files page and the convert page put their controls, over the page's client size (W, H), the
// gap g and the control height h; c is the column width of the page grid.
#include <cstdint>
#include "base/Rect.h"

struct cChooseFilesLayout {
    cRect add;     // (g, g, g + c, g + h)
    cRect remove;  // (c + 2g, g, 2c + 2g, g + h)
    cRect list;    // (g, h + 2g, W - g, H - g)
};
cChooseFilesLayout ComputeChooseFilesLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight);

struct cConvertLayout {
    cRect start;       // (g, g, g + c, g + h)
    cRect progress;    // (2g + c, g, 2g + 2c, g + h)
    cRect stop;        // (3g + 2c, g, 3g + 3c, g + h)
    cRect openFolder;  // (4g + 3c, g, W - g, g + h)
    cRect list;        // (g, 2g + h, W - g, H - g)
};
cConvertLayout ComputeConvertLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight);
