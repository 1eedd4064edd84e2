/*
 * Gathers the rename page's rules as plain values: a lookup from slot kind to its combo item, the
 * four built-in presets, copying a preset into the job's slots, and the page's rectangles.
 * ApplyRenamePreset depends on SlotKindItem and kSlotKindTable to find a non-text slot's text.
 * ComputeRenamePageLayout takes its column positions from ComputePageGrid.
 */
#include "app/RenameRules.h"

#include "app/WizardLayout.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"

// SlotKindItem returns a position in this table, so the row order decides each kind's item index.
const cSlotKindItem kSlotKindTable[kSlotKindItems] = {
    {cBatchSettings::kSlotNone, IDS_BATCH_RENAME_NONE},
    {cBatchSettings::kSlotText, IDS_BATCH_RENAME_TEXT},
    {cBatchSettings::kSlotSourceName, IDS_BATCH_RENAME_NAME},
    {cBatchSettings::kSlotSerial, IDS_BATCH_RENAME_DIGIT},
    {cBatchSettings::kSlotDate, IDS_BATCH_RENAME_DATE},
};

// Linear search. A kind that is missing from the table gives -1, and ApplyRenamePreset then treats
// that kind as having no text.
int32_t SlotKindItem(int32_t kind)
{
    for (int32_t i = 0; i < kSlotKindItems; ++i)
        if (kSlotKindTable[i].kind == kind)
            return i;
    return -1;
}

std::array<cRenamePreset, kRenamePresetCount> MakeRenamePresets()
{
    struct cRow {
        int32_t name;
        int32_t kinds[5];
        const char16_t* texts[5];
        uint8_t flag;
    };
    // Each row holds the preset's name id, the raw kind of each of the five slots, their texts and
    // a flag. A slot's text matters only where ApplyRenamePreset finds its kind equal to
    // kSlotText; any other slot's text is replaced.
    static const cRow rows[kRenamePresetCount] = {
        {IDS_BATCH_RENAME_PRESET_0, {1, 2, 3, 0, 0}, {u"New", u"", u"", u"", u""}, 1},
        {IDS_BATCH_RENAME_PRESET_1, {1, 5, 1, 3, 0}, {u"", u"", u" ", u"", u""}, 1},
        {IDS_BATCH_RENAME_PRESET_2, {0, 0, 2, 0, 0}, {u"", u"", u"", u"", u""}, 0},
        {IDS_BATCH_RENAME_PRESET_3, {1, 0, 0, 0, 0}, {u"Text", u"", u"", u"", u""}, 0},
    };
    std::array<cRenamePreset, kRenamePresetCount> presets;
    // A fresh array is built from the static table on each call, one preset and one slot at a
    // time.
    for (int32_t p = 0; p < kRenamePresetCount; ++p) {
        presets[p].nameTextId = rows[p].name;
        for (int32_t n = 0; n < 5; ++n) {
            presets[p].kinds[n] = rows[p].kinds[n];
            presets[p].texts[n].Assign(rows[p].texts[n]);
        }
        presets[p].flag = rows[p].flag;
    }
    return presets;
}

void ApplyRenamePreset(cBatchSettings& job, const cRenamePreset& preset, const cTextById& text)
{
    // The loop walks cBatchSettings::kSlotCount slots while a preset holds five, so kSlotCount
    // must not exceed five.
    for (int32_t n = 0; n < cBatchSettings::kSlotCount; ++n) {
        const int32_t kind = preset.kinds[n];
        job.slotKinds[n] = kind;
        // Only a text slot keeps the preset's text; continue skips the kind-text lookup below.
        if (kind == cBatchSettings::kSlotText) {
            job.slotTexts[n] = preset.texts[n];
            continue;
        }
        const int32_t item = SlotKindItem(kind);
        // A kind without an item (-1), an empty callback or a null result leaves the slot with an
        // empty text, so no earlier text survives. For example, an unknown kind such as 99 gives
        // item -1 and then "".
        const char16_t* kindText = item >= 0 && text ? text(kSlotKindTable[item].textId) : nullptr;
        job.slotTexts[n].Assign(kindText != nullptr ? kindText : u"");
    }
}

cRenamePageLayout ComputeRenamePageLayout(int32_t width, int32_t gap, int32_t scrollBarWidth)
{
    const cPageGrid grid = ComputePageGrid(width, gap);
    const int64_t g = gap, c = grid.columnWidth;
    // row(column, y) is the column's cell placed y below the gap and 20 high; with g = 10, row(0,
    // 70) spans 80 to 100 vertically.
    const auto row = [&](int32_t column, int64_t y) {
        const int64_t left = grid.columnLeft[column];
        return cRect(int32_t(left), int32_t(g + y), int32_t(left + c), int32_t(g + y + 20));
    };
    cRenamePageLayout layout;
    layout.presetLabel = row(0, 0);
    // The preset box reaches over column 2, which is free on its row, so that the longest preset name shows whole.
    layout.preset = row(1, 0);
    layout.preset.right = int32_t(int64_t(grid.columnLeft[2]) + c);
    layout.nameLabel = row(1, 45);
    for (int32_t n = 0; n < 5; ++n) {
        // Each slot sits 25 below the one before: slot 0 at g + 70 and slot 4 at g + 170, which
        // leaves the serial label at g + 215.
        layout.slotLabels[n] = row(0, 70 + 25 * n);
        layout.slots[n] = row(1, 70 + 25 * n);
    }
    layout.serialLabel = row(1, 215);
    layout.startLabel = row(0, 240);
    layout.sizeLabel = row(0, 265);
    layout.start = row(1, 240);
    layout.start.right = int32_t(int64_t(layout.start.right) - scrollBarWidth);
    layout.digits = row(1, 265);
    // The digits box copies the start box's shortened right edge, so the two boxes line up.
    layout.digits.right = layout.start.right;
    layout.dateLabel = row(1, 310);
    layout.date = row(1, 335);
    layout.dateHint = row(1, 360);
    layout.exampleLabel = row(2, 45);
    // The example spans columns 2 and 3 and is 120 high, from g + 70 to g + 190, just above the
    // upper-case switch at g + 195.
    layout.example = cRect(grid.columnLeft[2], int32_t(g + 70), int32_t(int64_t(grid.columnLeft[3]) + c),
                           int32_t(g + 190));
    layout.upperCase = row(2, 195);
    return layout;
}
