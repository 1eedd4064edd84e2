#pragma once
// The resize and rotate pages as functions of sizes and of the job: where their controls and pictures go on the
// page grid, which controls of the resize page a resize mode enables, shows and names, and which mode picture it
// draws.
#include <cstdint>
#include "base/Rect.h"

// The resize page's controls for one resize mode. The width row is the first size label with the width box, the
// height row the second label with the height box.
struct cResizePageState {
    int32_t comboItem;      // the item to select: the mode, or -1 outside 0..5
    int32_t pictureId;      // the bitmap of the mode's picture, or 0 for none
    int32_t firstLabelId;   // the text of the first size label
    int32_t secondLabelId;  // the text of the second size label
    bool widthEnabled;
    bool heightEnabled;
    bool heightShown;
};
cResizePageState ComputeResizePageState(int32_t resizeMode);

// The resize page over its client width, with the gap, the control height and the scroll-bar width: the grid's
// column 0 holds the labels, column 1 the number boxes (their right edges moved left by the scroll-bar width for the
// spin buttons), columns 1 and 2 the combo box; the mode picture's top-left corner and the area a mode change
// repaints.
struct cResizePageLayout {
    cRect modeLabel;
    cRect firstLabel;
    cRect secondLabel;
    cRect combo;
    cRect widthBox;
    cRect heightBox;
    int32_t pictureX;
    int32_t pictureY;
    cRect pictureArea;  // (pictureX, h + g + 100) to (width, h + g + 351): the whole 251-pixel picture
};
cResizePageLayout ComputeResizePageLayout(int32_t width, int32_t gap, int32_t controlHeight, int32_t scrollBarWidth);

// The rotate page: the four rotation radios in column 1, rows 0 to 3; the two flips and rotate by Exif in column 2,
// rows 0 to 2; the picture's top-left corner at the left edge of column 1, h + 125 + g down.
struct cRotatePageLayout {
    cRect rotations[4];  // Normal, -90, +90, 180
    cRect checks[3];     // flip vertical, flip horizontal, rotate by Exif
    int32_t pictureX;
    int32_t pictureY;
};
cRotatePageLayout ComputeRotatePageLayout(int32_t width, int32_t gap, int32_t controlHeight);

// The cell of the page grid at a column and row: 20 high, rows 25 apart, the first g from the top.
cRect PageGridCell(int32_t width, int32_t gap, int32_t column, int32_t row);
