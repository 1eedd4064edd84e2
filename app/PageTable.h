#pragma once
// The wizard's nine pages as data: each row names the page's dialog template (which also selects the page's
// class), its title and description texts and its icon; and the menu bar's nine steps, one per row, each named by
// the text it shows.
#include <cstdint>

// One row of the page table. A text id of 0 has no text (the page gets a fixed fallback text).
struct cPageTableRow {
    int32_t dialogId;
    int32_t titleId;
    int32_t descriptionId;
    int32_t iconIndex;
};

inline constexpr int32_t kPageTableRows = 9;
// Choose files, resize, rotate, filter, watermark, crop, rename, output, convert.
extern const cPageTableRow kPageTable[kPageTableRows];
// The text id of each menu-bar step, in page-table order.
extern const int32_t kStepTextIds[kPageTableRows];
// The row whose dialog id this is, or -1.
int32_t FindPageTableRow(int32_t dialogId);
