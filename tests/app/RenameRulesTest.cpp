// The rename page's presets and slot kinds over a job, and its layout.
#include "app/RenameRules.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The English texts of the slot kinds; the kind "none" has an empty text.
const char16_t* English(int32_t id)
{
    // Ids not listed here get nullptr; the expected cases below still give every kind-0 slot an
    // empty text.
    switch (id) {
    case IDS_BATCH_RENAME_TEXT: return u"Text";
    case IDS_BATCH_RENAME_NAME: return u"Document Name";
    case IDS_BATCH_RENAME_DIGIT: return u"Digit Serial Number";
    case IDS_BATCH_RENAME_DATE: return u"Date";
    default: return nullptr;
    }
}

TEST(RenameRules, SlotKindItems)
{
    // The combo items 0 to 4 stand for the kinds 0, 1, 2, 3 and 5, and kind 4 has no item; the
    // loop checks both the table and its inverse, SlotKindItem. kinds has five entries, so
    // kSlotKindItems may be at most five.
    const int32_t kinds[] = {0, 1, 2, 3, 5};
    for (int32_t item = 0; item < kSlotKindItems; ++item) {
        EXPECT_EQ(kSlotKindTable[item].kind, kinds[item]);
        EXPECT_EQ(SlotKindItem(kinds[item]), item);
    }
    EXPECT_EQ(kSlotKindTable[4].textId, IDS_BATCH_RENAME_DATE);
    // A kind with no row in the table, whether 4 or negative, maps to -1 rather than to a nearby
    // item.
    EXPECT_EQ(SlotKindItem(4), -1);
    EXPECT_EQ(SlotKindItem(-1), -1);
}

TEST(RenameRules, PresetsFillTheJobsSlots)
{
    struct cCase {
        std::vector<int32_t> kinds;
        std::vector<std::u16string> texts;
    };
    // Kind-1 slots expect texts of their own ("New", "", " ", "Text"). Kinds 2, 3 and 5 expect the
    // English text of their kind, and kind 0 expects an empty text.
    const cCase cases[kRenamePresetCount] = {
        {{1, 2, 3, 0, 0}, {u"New", u"Document Name", u"Digit Serial Number", u"", u""}},
        {{1, 5, 1, 3, 0}, {u"", u"Date", u" ", u"Digit Serial Number", u""}},
        {{0, 0, 2, 0, 0}, {u"", u"", u"Document Name", u"", u""}},
        {{1, 0, 0, 0, 0}, {u"Text", u"", u"", u"", u""}},
    };
    const auto presets = MakeRenamePresets();
    const int32_t names[] = {IDS_BATCH_RENAME_PRESET_0, IDS_BATCH_RENAME_PRESET_1, IDS_BATCH_RENAME_PRESET_2,
                             IDS_BATCH_RENAME_PRESET_3};
    const uint8_t flags[] = {1, 1, 0, 0};
    for (int32_t p = 0; p < kRenamePresetCount; ++p) {
        EXPECT_EQ(presets[p].nameTextId, names[p]);
        EXPECT_EQ(presets[p].flag, flags[p]);
        cBatchSettings job;
        // Filling every slot with "stale" first shows that applying a preset rewrites all five
        // texts, including the ones it leaves empty.
        for (auto& text : job.slotTexts)
            text.Assign(u"stale");
        ApplyRenamePreset(job, presets[p], English);
        std::vector<int32_t> kinds(job.slotKinds, job.slotKinds + 5);
        std::vector<std::u16string> texts;
        for (const auto& text : job.slotTexts)
            texts.emplace_back(text.GetText());
        // Streaming p names the failing preset in the message.
        EXPECT_EQ(kinds, cases[p].kinds) << p;
        EXPECT_EQ(texts, cases[p].texts) << p;
    }
}

TEST(RenameRules, DateAndSerialGivesTheDateASpaceAndTheNumber)
{
    const auto presets = MakeRenamePresets();
    cBatchSettings job;
    // Preset 1 gives the slots: an empty text, the date, a " " text, the serial number and none.
    ApplyRenamePreset(job, presets[1], English);
    cBatchDate date;
    date.year = 2024;
    date.month = 3;
    date.day = 7;
    // With the job's default serial settings the number reads "1" and the name ends in ".ext"; the
    // date is written as year, month and day, so 2024-03-07 gives 20240307.
    EXPECT_EQ(std::u16string(job.BuildOutputFileName(date).GetText()), u"20240307 1.ext");
    job.serialStart = 41;
    job.serialDigits = 4;
    job.changeExtension = true;
    job.newExtension.Assign(u"png");
    // A start of 41 padded to 4 digits gives 0041, and changeExtension puts newExtension in place
    // of ".ext".
    EXPECT_EQ(std::u16string(job.BuildOutputFileName(date).GetText()), u"20240307 0041.png");
}

TEST(RenameRules, Layout)
{
    // 420 wide, gap 10: c = 92, columns at 10, 112, 214, 316; scroll bars 17 wide.
    const cRenamePageLayout layout = ComputeRenamePageLayout(420, 10, 17);
    // Rows are 20 high and 25 apart; the preset box spans two columns plus the gap: 112 + 92 + 10
    // + 92 = 306.
    EXPECT_EQ(layout.presetLabel, cRect(10, 10, 102, 30));
    EXPECT_EQ(layout.preset, cRect(112, 10, 306, 30));
    EXPECT_EQ(layout.nameLabel, cRect(112, 55, 204, 75));
    EXPECT_EQ(layout.slotLabels[0], cRect(10, 80, 102, 100));
    EXPECT_EQ(layout.slotLabels[4], cRect(10, 180, 102, 200));
    // slots[4] sits four rows down: 80 + 4 * 25 = 180.
    EXPECT_EQ(layout.slots[0], cRect(112, 80, 204, 100));
    EXPECT_EQ(layout.slots[4], cRect(112, 180, 204, 200));
    // Each group starts one row pitch below the last row of the one before: 200 + 25 = 225, and
    // later 295 + 25 = 320.
    EXPECT_EQ(layout.serialLabel, cRect(112, 225, 204, 245));
    EXPECT_EQ(layout.startLabel, cRect(10, 250, 102, 270));
    EXPECT_EQ(layout.sizeLabel, cRect(10, 275, 102, 295));
    // The number boxes leave room for the scroll bar: 112 + 92 - 17 = 187.
    EXPECT_EQ(layout.start, cRect(112, 250, 187, 270));
    EXPECT_EQ(layout.digits, cRect(112, 275, 187, 295));
    EXPECT_EQ(layout.dateLabel, cRect(112, 320, 204, 340));
    EXPECT_EQ(layout.date, cRect(112, 345, 204, 365));
    EXPECT_EQ(layout.dateHint, cRect(112, 370, 204, 390));
    EXPECT_EQ(layout.exampleLabel, cRect(214, 55, 306, 75));
    // The example box spans the third and fourth columns (214 to 408) and the same height as the
    // five slot rows (80 to 200).
    EXPECT_EQ(layout.example, cRect(214, 80, 408, 200));
    EXPECT_EQ(layout.upperCase, cRect(214, 205, 306, 225));
}

}  // namespace
