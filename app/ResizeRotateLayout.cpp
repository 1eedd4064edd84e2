/*
 * Computes the resize and rotate pages from plain numbers. For each resize mode it gives the combo
 * item, picture and label texts, and whether each size row is enabled or shown. It also places the
 * controls and pictures on the page grid. Every control rectangle comes from PageGridCell, which
 * takes its columns from ComputePageGrid.
 */
#include "app/ResizeRotateLayout.h"

#include "app/WizardLayout.h"
#include "base/IdNamesIds.h"
#include "resources/ResourceIds.h"

namespace {

// Rows are 20 high and start 25 apart, which leaves 5 pixels between rows.
constexpr int32_t kRowHeight = 20, kRowStep = 25;
// The mode pictures, by resize mode.
constexpr int32_t kModePictures[6] = {IDB_RESIZE_KEEP, IDB_RESIZE_WIDTH, IDB_RESIZE_HEIGHT,
                                        IDB_RESIZE_BOTH, IDB_RESIZE_LONGER, IDB_RESIZE_SHORTER};

}  // namespace

cResizePageState ComputeResizePageState(int32_t mode)
{
    // The defaults are no item, no picture, the width and height labels, and every row enabled and
    // shown. Mode 3 keeps all of these.
    cResizePageState state{-1, 0, IDS_BATCH_RESIZE_WIDTH_STATIC, IDS_BATCH_RESIZE_HEIGHT_STATIC, true, true, true};
    // Modes outside 0..5 keep item -1 and picture 0, then reach the default case below.
    if (mode >= 0 && mode <= 5) {
        state.comboItem = mode;
        state.pictureId = kModePictures[mode];
    }
    switch (mode) {
    case 0:
        state.widthEnabled = state.heightEnabled = false;
        break;
    case 1:
        state.heightEnabled = false;
        break;
    case 2:
        state.widthEnabled = false;
        break;
    // Modes 4 and 5 take a single length, so the first label is renamed and the height row is
    // hidden, while it stays enabled.
    case 4:
        state.firstLabelId = IDS_BATCH_RESIZE_LONGER_STATIC;
        state.heightShown = false;
        break;
    case 5:
        state.firstLabelId = IDS_BATCH_RESIZE_SHORTER_STATIC;
        state.heightShown = false;
        break;
    default:
        break;
    }
    return state;
}

cRect PageGridCell(int32_t width, int32_t gap, int32_t column, int32_t row)
{
    const cPageGrid grid = ComputePageGrid(width, gap);
    const int32_t left = grid.columnLeft[column];
    // For example, gap 10 and row 2 give a top of 60 and a bottom of 80.
    const int32_t top = gap + row * kRowStep;
    return cRect(left, top, left + grid.columnWidth, top + kRowHeight);
}

cResizePageLayout ComputeResizePageLayout(int32_t width, int32_t gap, int32_t controlHeight, int32_t scrollBarWidth)
{
    cResizePageLayout layout{};
    layout.modeLabel = PageGridCell(width, gap, 0, 0);
    layout.firstLabel = PageGridCell(width, gap, 0, 1);
    layout.secondLabel = PageGridCell(width, gap, 0, 2);
    // The combo reaches over column 2, free on its row, so that the longest mode shows whole on its face.
    layout.combo = PageGridCell(width, gap, 1, 0);
    layout.combo.right = PageGridCell(width, gap, 2, 0).right;
    layout.widthBox = PageGridCell(width, gap, 1, 1);
    // Both boxes lose a scroll-bar width on the right; a 200-wide cell with 17 leaves 183.
    layout.widthBox.right -= scrollBarWidth;
    layout.heightBox = PageGridCell(width, gap, 1, 2);
    layout.heightBox.right -= scrollBarWidth;
    const int32_t c = ComputePageGrid(width, gap).columnWidth;
    // The picture starts 32 left of c + 2g; with c = 150 and g = 10 that gives x = 138.
    layout.pictureX = c + 2 * gap - 32;
    layout.pictureY = controlHeight + 100 + gap;
    // The repaint area is 251 high and runs to the client's right edge.
    layout.pictureArea = cRect(layout.pictureX, layout.pictureY, width, layout.pictureY + 251);
    return layout;
}

cRotatePageLayout ComputeRotatePageLayout(int32_t width, int32_t gap, int32_t controlHeight)
{
    cRotatePageLayout layout{};
    for (int32_t row = 0; row < 4; ++row)
        layout.rotations[row] = PageGridCell(width, gap, 1, row);
    for (int32_t row = 0; row < 3; ++row)
        layout.checks[row] = PageGridCell(width, gap, 2, row);
    layout.pictureX = ComputePageGrid(width, gap).columnLeft[1];
    // The rotate picture sits 25 lower than the resize page's picture for the same control height
    // and gap.
    layout.pictureY = controlHeight + 125 + gap;
    return layout;
}
