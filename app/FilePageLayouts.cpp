/*
 * Computes the rectangles of the choose-files page and the convert page from the client size, the
 * gap and the control height, using the page grid's column width c. Both pages put their buttons
 * in one row at the top, and the list fills the full width below them.
 */
#include "app/FilePageLayouts.h"

#include "app/WizardLayout.h"

cChooseFilesLayout ComputeChooseFilesLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight)
{
    const int32_t g = gap, h = controlHeight, c = ComputePageGrid(width, gap).columnWidth;
    cChooseFilesLayout layout;
    layout.add = cRect(g, g, g + c, g + h);
    layout.remove = cRect(c + 2 * g, g, 2 * c + 2 * g, g + h);
    layout.list = cRect(g, h + 2 * g, width - g, height - g);
    return layout;
}

cConvertLayout ComputeConvertLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight)
{
    const int32_t g = gap, h = controlHeight, c = ComputePageGrid(width, gap).columnWidth;
    cConvertLayout layout;
    layout.start = cRect(g, g, g + c, g + h);
    layout.progress = cRect(2 * g + c, g, 2 * g + 2 * c, g + h);
    layout.stop = cRect(3 * g + 2 * c, g, 3 * g + 3 * c, g + h);
    // The open-folder button is not bound to a column: it stretches to the page's right edge less
    // the gap.
    layout.openFolder = cRect(4 * g + 3 * c, g, width - g, g + h);
    layout.list = cRect(g, 2 * g + h, width - g, height - g);
    return layout;
}
