/*
 * Keeps the page table and the step texts as constant arrays, and finds a row by a linear search
 * in which the first match wins.
 */
#include "app/PageTable.h"

#include "base/IdNamesIds.h"

const cPageTableRow kPageTable[kPageTableRows] = {
    {179, IDS_CHOOSE_FILES, 0, 0}, {181, IDS_RESIZE, 0, 1}, {183, IDS_ROTATE, 0, 2},
    {205, ID_FILTER, 0, 3},        {187, IDS_WATERMARK, 0, 4}, {231, IDC_CROP, 0, 5},
    {189, IDS_RENAME, 0, 6},       {198, IDS_OUTPUT, 0, 7},  {228, IDS_CONVERT, 0, 8},
};

// The step texts follow row order but need not be the titles: the first step shows IDC_FILE_ADD's
// text, not IDS_CHOOSE_FILES.
const int32_t kStepTextIds[kPageTableRows] = {IDC_FILE_ADD, IDS_RESIZE, IDS_ROTATE, ID_FILTER,  IDS_WATERMARK,
                                              IDC_CROP,     IDS_RENAME, IDS_OUTPUT, IDS_CONVERT};

int32_t FindPageTableRow(int32_t dialogId)
{
    for (int32_t i = 0; i < kPageTableRows; ++i)
        if (kPageTable[i].dialogId == dialogId)
            return i;
    return -1;
}
