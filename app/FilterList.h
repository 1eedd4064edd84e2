#pragma once
// The filter page's rules over plain values: the Add button's popup table and the table of filter names, where a
// new filter goes, which row becomes current after a delete, where Move Up and Move Down take the selected rows,
// the one move that keeps the job's entries and the page's rows in the same order, and the page's layout.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/Rect.h"
#include "base/WideString.h"

// One row of the Add button's popup: a separator, or a command whose text names the filter it adds.
struct cFilterPopupRow {
    bool separator;
    int32_t commandId;
    uint32_t filterId;
};
inline constexpr int32_t kFilterPopupRows = 11;
extern const cFilterPopupRow kFilterPopupTable[kFilterPopupRows];
// The popup row of a command id, or -1.
int32_t FindFilterPopupRow(int32_t commandId);

// One row of the name table: a filter id and the text id of its name.
struct cFilterNameRow {
    uint32_t filterId;
    int32_t nameTextId;
};
inline constexpr int32_t kFilterNameRows = 64;
extern const cFilterNameRow kFilterNameTable[kFilterNameRows];
// The name text id of the first row with the filter id; 0 when no row has it (the row then shows no name).
int32_t FilterNameTextId(uint32_t filterId);

// A menu item's text: a command text up to its first "|" (the whole text without one); empty for null.
Container::cWideString PopupItemText(const char16_t* commandText);

// Where an added filter goes: right after the current row, at the top without a current row (-1) or rows.
int32_t FilterInsertPosition(int32_t currentRow, int32_t rowCount);
// The row that becomes current after row `deleted` went and `remaining` rows are left: the one before it, row 0
// when it was the first; -1 when no row is left.
int32_t RowAfterDelete(int32_t deleted, int32_t remaining);
// Move Up takes the selected rows (in row order) to just above the first of them; -1 (nothing moves) when there
// are none or the first is row 0.
int32_t MoveUpTarget(const std::vector<int32_t>& selectedRows);
// Move Down takes them to just below the row that follows the last of them; -1 when there are none or the last is
// the last row.
int32_t MoveDownTarget(const std::vector<int32_t>& selectedRows, int32_t rowCount);

// Moves the entries at `moved` (indexes, in the order they are to stand) of both lists to `target`, an index of
// the lists before the move (the list size: to the end): every moved entry leaves its place, the target counting
// down for each one that stood above it, then they go in together, in their order, at the target. Entries and
// rows stay paired, index for index. Indexes out of range and repeats are passed over. False, nothing changed,
// when the two lists differ in size or nothing is to move.
template <class Entry, class Row>
bool MoveRows(std::vector<Entry>& entries, std::vector<Row>& rows, int32_t target, const std::vector<int32_t>& moved)
{
    const size_t count = entries.size();
    if (rows.size() != count)
        return false;
    std::vector<bool> picked(count, false);
    std::vector<size_t> order;
    for (int32_t index : moved) {
        if (index < 0 || size_t(index) >= count || picked[size_t(index)])
            continue;
        picked[size_t(index)] = true;
        order.push_back(size_t(index));
    }
    if (order.empty())
        return false;
    int64_t at = std::clamp<int64_t>(target, 0, int64_t(count));
    std::vector<Entry> movedEntries;
    std::vector<Row> movedRows;
    for (size_t index : order) {
        movedEntries.push_back(std::move(entries[index]));
        movedRows.push_back(std::move(rows[index]));
    }
    std::vector<Entry> keptEntries;
    std::vector<Row> keptRows;
    for (size_t i = 0; i < count; ++i) {
        if (picked[i]) {
            if (int64_t(i) < target)
                --at;
            continue;
        }
        keptEntries.push_back(std::move(entries[i]));
        keptRows.push_back(std::move(rows[i]));
    }
    at = std::clamp<int64_t>(at, 0, int64_t(keptEntries.size()));
    keptEntries.insert(keptEntries.begin() + at, std::make_move_iterator(movedEntries.begin()),
                       std::make_move_iterator(movedEntries.end()));
    keptRows.insert(keptRows.begin() + at, std::make_move_iterator(movedRows.begin()),
                    std::make_move_iterator(movedRows.end()));
    entries.swap(keptEntries);
    rows.swap(keptRows);
    return true;
}

// The filter page over its client size (W, H) with gap g, control height h and column width c of the page grid.
struct cFilterPageLayout {
    cRect add;       // (g, g) to (g + c, g + h)
    cRect remove;    // (2g + c, g) to (2g + 2c, g + h)
    cRect list;      // (g, h + 2g) to (3g + 3c, H - g)
    cRect moveUp;    // (4g + 3c, 2g + h) to (4g + 4c, 2g + 2h)
    cRect moveDown;  // (4g + 3c, 3g + 2h) to (4g + 4c, 3g + 3h)
};
cFilterPageLayout ComputeFilterPageLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight);
