/*
 * Holds the filter page's two constant tables and the plain-value rules the page calls. The popup
 * table maps menu command ids to filter ids, and the name table maps filter ids to text ids. The
 * remaining functions turn the current row, the selection and the row count into the index where a
 * new, remaining or moved row goes, and compute the page's rectangles. None of the functions keeps
 * any state.
 */
#include "app/FilterList.h"

#include "app/WizardLayout.h"
#include "base/IdNamesIds.h"

// Rows are in menu order, because ShowAddMenu inserts them by position. Separators carry command
// id 0 and filter id 0, and FindFilterPopupRow skips them, so they never match a command.
const cFilterPopupRow kFilterPopupTable[kFilterPopupRows] = {
    {false, ID_FILTER_AUTO_LEVEL, 17},
    {false, ID_FILTER_AUTO_CONTRAST, 18},
    {false, ID_FILTER_AUTO_COLOR_BALANCE, 16},
    {true, 0, 0},
    {false, ID_FILTER_INVERT, 19},
    {false, ID_FILTER_SHARPEN, 22},
    {false, ID_FILTER_GRAYSCALE, 20},
    {false, ID_FILTER_SEPIA, 21},
    {true, 0, 0},
    {false, ID_FILTER_ADVANCED_GLOW, 13},
    {false, ID_FILTER_VINTAGE, 15},
};

// Ids 38 to 49, 63, 64 and 69 have no row; 3 and 28 share a name, as do 10 and 73.
const cFilterNameRow kFilterNameTable[kFilterNameRows] = {
    {0, IDS_FILTER_CURVES},
    {1, IDS_FILTER_LEVEL},
    {2, IDS_FILTER_QUANTIZE},
    {3, IDS_FILTER_COLOR_ADJUST},
    {4, IDS_FILTER_BINARY_CONTRAST_ENHANCEMENT},
    {5, IDS_FILTER_COLOR_BALANCE},
    {6, IDS_FILTER_ZOOM_BLUR},
    {7, IDS_FILTER_RADIAL_BLUR},
    {8, IDS_FILTER_MOTION_BLUR},
    {9, IDS_FILTER_PORTRAIT_GLOW},
    {10, IDS_FILTER_USM},
    {11, IDS_FILTER_CLOUD},
    {12, IDS_FILTER_SPATIAL},
    {13, IDS_FILTER_ADVANCED_GLOW},
    {14, IDS_FILTER_MINIATURE},
    {15, IDS_FILTER_VINTAGE},
    {16, IDS_FILTER_AUTO_COLOR_BALANCE},
    {17, IDS_FILTER_AUTO_LEVEL},
    {18, IDS_FILTER_AUTO_CONTRAST},
    {19, IDS_FILTER_INVERT},
    {20, IDS_FILTER_GRAYSCALE},
    {21, IDS_FILTER_SEPIA},
    {22, IDS_FILTER_SHARPEN},
    {23, IDS_FILTER_ADD_NOISE},
    {24, IDS_FILTER_BLUR},
    {25, IDS_FILTER_BOX_BLUR},
    {26, IDS_FILTER_BRIGHTNESS_CONTRAST},
    {27, IDS_FILTER_CLOSING},
    {28, IDS_FILTER_COLOR_ADJUST},
    {29, IDS_FILTER_COLOR_SKETCH},
    {30, IDS_FILTER_DESATURATE},
    {31, IDS_FILTER_DIFFUSE},
    {32, IDS_FILTER_DOTS_SKETCH},
    {33, IDS_FILTER_EDGE},
    {34, IDS_FILTER_EXPOSURE},
    {35, IDS_FILTER_GAMMA},
    {36, IDS_FILTER_GAUSSIAN_BLUR},
    {37, IDS_FILTER_GLOW},
    {50, IDS_FILTER_GROUP},
    {51, IDS_FILTER_HIGHPASS},
    {52, IDS_FILTER_HISTOGRAM_EQUALIZE},
    {53, IDS_FILTER_MARBLE},
    {54, IDS_FILTER_MAXIMUM},
    {55, IDS_FILTER_MEDIAN},
    {56, IDS_FILTER_MINIMUM},
    {57, IDS_FILTER_MOSAIC},
    {58, IDS_FILTER_OPENING},
    {59, IDS_FILTER_OUTLINING},
    {60, IDS_FILTER_PENCIL_SKETCH},
    {61, IDS_FILTER_PINCH},
    {62, IDS_FILTER_POSTERIZE},
    {65, IDS_FILTER_RENDER_CHECKER_BOARD},
    {66, IDS_FILTER_RENDER_CLOUD},
    {67, IDS_FILTER_RIPPLE},
    {68, IDS_FILTER_SHARPEN_EDGE},
    {70, IDS_FILTER_SOLARIZE},
    {71, IDS_FILTER_TEMPERATURE},
    {72, IDS_FILTER_TWIRL},
    {73, IDS_FILTER_USM},
    {74, IDS_FILTER_TRITONE},
    {75, IDS_FILTER_DUOTONE},
    {76, IDS_FILTER_GRADIENT_MAP},
    {77, IDS_FILTER_CHANNEL_MIXER},
    {78, IDS_FILTER_RGB},
};

int32_t FindFilterPopupRow(int32_t commandId)
{
    for (int32_t i = 0; i < kFilterPopupRows; ++i)
        if (!kFilterPopupTable[i].separator && kFilterPopupTable[i].commandId == commandId)
            return i;
    return -1;
}

int32_t FilterNameTextId(uint32_t filterId)
{
    // A linear search where the first matching row wins, which matters for names shared by two
    // ids.
    for (const cFilterNameRow& row : kFilterNameTable)
        if (row.filterId == filterId)
            return row.nameTextId;
    return 0;
}

Container::cWideString PopupItemText(const char16_t* commandText)
{
    Container::cWideString text;
    if (commandText == nullptr)
        return text;
    int32_t length = 0;
    // "Sepia|hint" gives "Sepia"; a text without '|' is copied up to its NUL.
    while (commandText[length] != 0 && commandText[length] != u'|')
        ++length;
    text.AssignN(commandText, length);
    return text;
}

int32_t FilterInsertPosition(int32_t currentRow, int32_t rowCount)
{
    // Current row 2 of 5 gives 3. A current row of -1, or an empty list, gives 0 whatever the
    // other argument is.
    if (currentRow < 0 || rowCount <= 0)
        return 0;
    return currentRow + 1;
}

int32_t RowAfterDelete(int32_t deleted, int32_t remaining)
{
    if (remaining <= 0)
        return -1;
    // Deleting row 3 with 4 left gives 2, deleting row 0 gives 0, and deleting the last row 4 with
    // 4 left gives 3. A deleted index past the end is clamped to the last row.
    return std::min(std::max(deleted - 1, 0), remaining - 1);
}

int32_t MoveUpTarget(const std::vector<int32_t>& selectedRows)
{
    if (selectedRows.empty() || selectedRows.front() < 1)
        return -1;
    // Rows 2 and 3 of 5 give target 1; MoveRows then turns 0,1,2,3,4 into 0,2,3,1,4.
    return selectedRows.front() - 1;
}

int32_t MoveDownTarget(const std::vector<int32_t>& selectedRows, int32_t rowCount)
{
    // The int64_t cast keeps back() + 1 from overflowing for the largest index.
    if (selectedRows.empty() || selectedRows.back() < 0 || int64_t(selectedRows.back()) + 1 >= rowCount)
        return -1;
    // The +2 is needed because MoveRows counts the target in indexes before the move and takes one
    // off for each moved row above it. Rows 1 and 2 of 5 give 4, then 4 - 2 = 2 among the kept
    // rows 0,3,4, giving 0,3,1,2,4.
    return selectedRows.back() + 2;
}

cFilterPageLayout ComputeFilterPageLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight)
{
    // Sums such as 4g + 4c are formed in 64 bits and only narrowed to int32_t when the rectangle
    // is built.
    const int64_t g = gap, h = controlHeight, c = ComputePageGrid(width, gap).columnWidth;
    const auto rect = [](int64_t l, int64_t t, int64_t r, int64_t b) {
        return cRect(int32_t(l), int32_t(t), int32_t(r), int32_t(b));
    };
    cFilterPageLayout layout;
    layout.add = rect(g, g, g + c, g + h);
    layout.remove = rect(2 * g + c, g, 2 * g + 2 * c, g + h);
    // The list ends after the third column, leaving the fourth for the move buttons beside it.
    layout.list = rect(g, h + 2 * g, 3 * g + 3 * c, int64_t(height) - g);
    layout.moveUp = rect(4 * g + 3 * c, 2 * g + h, 4 * g + 4 * c, 2 * g + 2 * h);
    layout.moveDown = rect(4 * g + 3 * c, 3 * g + 2 * h, 4 * g + 4 * c, 3 * g + 3 * h);
    return layout;
}
