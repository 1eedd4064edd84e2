// The filter page's tables and row rules: names with gaps and shared texts, popup texts, where a filter is added,
// which row is current after a delete, and the one move of entries and rows together, on a real job.
#include "app/FilterList.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Each case pairs a filter id with the text id that FilterNameTextId must return. Ids 3 and 28
// share IDS_FILTER_COLOR_ADJUST, and ids 10 and 73 share IDS_FILTER_USM, so one name can stand for
// several ids. Ids that fall in the table's gaps give 0, and so does the largest uint32_t, instead
// of failing.
TEST(FilterList, NamesFollowTheTableWithItsGapsAndSharedTexts)
{
    struct cCase {
        uint32_t filterId;
        int32_t textId;
    };
    const cCase cases[] = {
        {16, IDS_FILTER_AUTO_COLOR_BALANCE}, {17, IDS_FILTER_AUTO_LEVEL}, {21, IDS_FILTER_SEPIA},
        {13, IDS_FILTER_ADVANCED_GLOW},      {0, IDS_FILTER_CURVES},      {78, IDS_FILTER_RGB},
        // Shared names.
        {3, IDS_FILTER_COLOR_ADJUST}, {28, IDS_FILTER_COLOR_ADJUST}, {10, IDS_FILTER_USM}, {73, IDS_FILTER_USM},
        // Ids without a row give no name.
        {38, 0}, {40, 0}, {49, 0}, {63, 0}, {64, 0}, {69, 0}, {79, 0}, {0xFFFFFFFFu, 0},
    };
    // The filter id is streamed into the failure message so a failing case names itself.
    for (const cCase& c : cases)
        EXPECT_EQ(FilterNameTextId(c.filterId), c.textId) << c.filterId;
}

// Rows 3 and 8 of kFilterPopupTable are separators, so Sepia at row 7 sits in the second group.
// FindFilterPopupRow gives -1 both for command 0 and for a command that has no row, here
// ID_FILTER_BLUR.
TEST(FilterList, PopupRowsAndTheirTextsUpToTheFirstBar)
{
    EXPECT_TRUE(kFilterPopupTable[3].separator);
    EXPECT_TRUE(kFilterPopupTable[8].separator);
    EXPECT_EQ(FindFilterPopupRow(ID_FILTER_SEPIA), 7);
    EXPECT_EQ(kFilterPopupTable[7].filterId, 21u);
    EXPECT_EQ(kFilterPopupTable[0].commandId, ID_FILTER_AUTO_LEVEL);
    EXPECT_EQ(kFilterPopupTable[10].filterId, 15u);
    EXPECT_EQ(FindFilterPopupRow(0), -1);
    EXPECT_EQ(FindFilterPopupRow(ID_FILTER_BLUR), -1);
    // Every command row names a filter with a name.
    for (const cFilterPopupRow& row : kFilterPopupTable) {
        // Separator rows carry no filter, so only command rows are checked against the name table.
        if (!row.separator) {
            EXPECT_NE(FilterNameTextId(row.filterId), 0) << row.commandId;
        }
    }

    // PopupItemText keeps the text up to the first '|'. "&Invert|Inverts the colours|Invert" gives
    // "&Invert", a text without '|' stays whole, a leading '|' gives an empty text, a trailing '|'
    // is dropped, and a null pointer gives an empty text.
    const std::pair<const char16_t*, std::u16string> texts[] = {
        {u"&Invert|Inverts the colours|Invert", u"&Invert"}, {u"Sepia", u"Sepia"}, {u"|all after", u""},
        {u"Glow|", u"Glow"}, {nullptr, u""}};
    for (const auto& [text, expected] : texts)
        EXPECT_EQ(std::u16string(PopupItemText(text).GetText()), expected);
}

TEST(FilterList, InsertDeleteAndMoveTargets)
{
    // FilterInsertPosition(current, count): with no current row (-1) the filter goes to index 0
    // whatever the count. Otherwise it goes just below the current row, so row 1 of 3 gives 2 and
    // row 2 of 3 gives 3, the end.
    EXPECT_EQ(FilterInsertPosition(-1, 0), 0);
    EXPECT_EQ(FilterInsertPosition(-1, 3), 0);
    EXPECT_EQ(FilterInsertPosition(1, 3), 2);
    EXPECT_EQ(FilterInsertPosition(2, 3), 3);

    // The row above the deleted one becomes current: deleting row 2 gives 1 and deleting row 1
    // gives 0. Deleting row 0 keeps 0 while rows remain, and gives -1 when the count left is 0.
    EXPECT_EQ(RowAfterDelete(0, 0), -1);  // the only row went
    EXPECT_EQ(RowAfterDelete(0, 2), 0);
    EXPECT_EQ(RowAfterDelete(2, 2), 1);
    EXPECT_EQ(RowAfterDelete(1, 3), 0);

    // An empty selection, or one that holds row 0, gives -1. Otherwise the target is the row above
    // the first selected one, so {1, 3} gives 0.
    EXPECT_EQ(MoveUpTarget({}), -1);
    EXPECT_EQ(MoveUpTarget({0, 2}), -1);  // the first row selected: nothing moves
    EXPECT_EQ(MoveUpTarget({1, 3}), 0);
    // With four rows, a selection holding row 3 gives -1, and {0, 2} gives 4, the end. With one
    // row, row 0 is also the last row, so that gives -1 too.
    EXPECT_EQ(MoveDownTarget({}, 4), -1);
    EXPECT_EQ(MoveDownTarget({1, 3}, 4), -1);  // the last row selected
    EXPECT_EQ(MoveDownTarget({0, 2}, 4), 4);
    EXPECT_EQ(MoveDownTarget({0}, 1), -1);
}

// The job's filter ids in order.
std::vector<uint32_t> Ids(const cBatchSettings& job)
{
    std::vector<uint32_t> ids;
    for (const auto& entry : job.filters)
        ids.push_back(entry->filterId);
    return ids;
}

// MoveRows must reorder the job's entries and the parallel rows vector the same way. In the first
// case MoveDownTarget({1, 3}, 5) lets 11 and 13 land after 14, giving 10 12 14 11 13. In the
// second case MoveUpTarget({2, 4}) puts 12 and 14 above 11, which gives the same order. Moved rows
// keep the order they are given in. A target inside the moved set leaves the order as it was.
// Repeated and out-of-range indices are skipped.
TEST(FilterList, MoveRowsKeepsEntriesAndRowsPaired)
{
    struct cCase {
        const char* what;
        int32_t target;
        std::vector<int32_t> moved;
        std::vector<uint32_t> expected;
    };
    // Rows 0..4 hold filters 10..14.
    const cCase cases[] = {
        {"non-adjacent rows down", MoveDownTarget({1, 3}, 5), {1, 3}, {10, 12, 14, 11, 13}},
        {"non-adjacent rows up", MoveUpTarget({2, 4}), {2, 4}, {10, 12, 14, 11, 13}},
        {"to the top", 0, {3}, {13, 10, 11, 12, 14}},
        {"to the end (a drop on no row)", 5, {0, 1}, {12, 13, 14, 10, 11}},
        {"in the given order", 0, {4, 2}, {14, 12, 10, 11, 13}},
        {"onto one of the moved rows", 2, {1, 2}, {10, 11, 12, 13, 14}},
        {"repeats and strays passed over", 0, {4, 4, -1, 9}, {14, 10, 11, 12, 13}},
    };
    // Each case builds its own job, so every case starts from filters 10..14 in order.
    for (const cCase& c : cases) {
        cBatchSettings job;
        for (uint32_t id = 10; id < 15; ++id)
            job.InsertFilterById(-1, id);
        // Rows hold the entries' pointers, as the page's rows do, so the pairing can be checked by
        // address after the move.
        std::vector<const cBatchFilterEntry*> rows;
        for (const auto& entry : job.filters)
            rows.push_back(entry.get());
        // ASSERT stops this case on refusal, since checking the order of an unmoved job would only
        // repeat the failure.
        ASSERT_TRUE(MoveRows(job.filters, rows, c.target, c.moved)) << c.what;
        EXPECT_EQ(Ids(job), c.expected) << c.what;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i], job.filters[i].get()) << c.what << " row " << i;
    }
}

// MoveRows returns false, and leaves the job as it was, for an empty moved list, for a list with
// only out-of-range rows, and for a rows vector shorter than the entries. Here the rows are plain
// ints.
TEST(FilterList, MoveRowsRefusesWhatCannotMove)
{
    cBatchSettings job;
    job.InsertFilterById(-1, 19);
    job.InsertFilterById(-1, 21);
    std::vector<int> rows = {0, 1};
    EXPECT_FALSE(MoveRows(job.filters, rows, 0, {}));
    EXPECT_FALSE(MoveRows(job.filters, rows, 0, {5}));
    std::vector<int> shorter = {0};
    EXPECT_FALSE(MoveRows(job.filters, shorter, 0, {1}));
    EXPECT_EQ(Ids(job), (std::vector<uint32_t>{19, 21}));
    // A target out of range counts as the end.
    EXPECT_TRUE(MoveRows(job.filters, rows, 99, {0}));
    EXPECT_EQ(Ids(job), (std::vector<uint32_t>{21, 19}));
    EXPECT_EQ(rows, (std::vector<int>{1, 0}));
}

// Inserting id 21 twice gives positions 0 and then 1, because FilterInsertPosition(0, 1) is 1.
// Each entry owns a separate filter object, and both start enabled.
TEST(FilterList, OneIdTwiceGivesTwoEntriesWithTheirOwnParameters)
{
    cBatchSettings job;
    const int32_t first = job.InsertFilterById(FilterInsertPosition(-1, 0), 21);
    const int32_t second = job.InsertFilterById(FilterInsertPosition(first, 1), 21);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    ASSERT_EQ(job.filters.size(), 2u);
    ASSERT_NE(job.filters[0]->filter, nullptr);
    EXPECT_NE(job.filters[0]->filter.get(), job.filters[1]->filter.get());
    EXPECT_TRUE(job.filters[0]->enabled && job.filters[1]->enabled);
}

// Arguments are width 420, height 300, spacing 10 and button height 30. The list spans three
// 92-wide columns and the two gaps between them (3 * 92 + 2 * 10 = 296, so 10..306), and the move
// buttons take the fourth column at 316..408. The remainder of 370 / 4 stays at the right edge.
// The list starts one gap below the Add row (40 + 10) and ends one spacing above the bottom (290).
TEST(FilterList, Layout)
{
    // 420 wide: c = (420 - 50) / 4 = 92.
    const cFilterPageLayout layout = ComputeFilterPageLayout(420, 300, 10, 30);
    EXPECT_EQ(layout.add, cRect(10, 10, 102, 40));
    EXPECT_EQ(layout.remove, cRect(112, 10, 204, 40));
    EXPECT_EQ(layout.list, cRect(10, 50, 306, 290));
    EXPECT_EQ(layout.moveUp, cRect(316, 50, 408, 80));
    EXPECT_EQ(layout.moveDown, cRect(316, 90, 408, 120));
}

}  // namespace
