#pragma once
// The rename page's rules over plain values: the kinds a name slot offers, the four presets that fill the five
// slots at once, applying a preset to the job, and the page's layout.
#include <array>
#include <cstdint>
#include <functional>

#include "base/Rect.h"
#include "base/WideString.h"

class cBatchSettings;

// One item of every slot combo box: the slot kind it stands for and the text id of its text.
struct cSlotKindItem {
    int32_t kind;
    int32_t textId;
};
inline constexpr int32_t kSlotKindItems = 5;
// None (an empty text), text, source file name, serial number, date (kind 5).
extern const cSlotKindItem kSlotKindTable[kSlotKindItems];
// The item of a slot kind, or -1.
int32_t SlotKindItem(int32_t kind);

// A preset: its name, and the kind and text of each of the five slots.
struct cRenamePreset {
    int32_t nameTextId = 0;
    int32_t kinds[5] = {};
    Container::cWideString texts[5];
    uint8_t flag = 0;
};
inline constexpr int32_t kRenamePresetCount = 4;
// "New + File Name + Serial", "Date + Serial", "File Name", "Custom", as the program starts with them.
std::array<cRenamePreset, kRenamePresetCount> MakeRenamePresets();
// The preset the page applies at start-up and after a reset: "File Name".
inline constexpr int32_t kDefaultRenamePreset = 2;

// A language text by id; null or "" for none.
using cTextById = std::function<const char16_t*(int32_t textId)>;
// Puts the preset into the job's slots: each slot takes the preset's kind; a text slot takes the preset's text, any
// other the text of its kind's item (empty for a kind without an item).
void ApplyRenamePreset(cBatchSettings& job, const cRenamePreset& preset, const cTextById& text);

// The rename page over its client width with gap g, the page grid's columns and rows 20 high.
struct cRenamePageLayout {
    cRect presetLabel;      // column 0 at g
    cRect slotLabels[5];    // column 0 at g + 70 + 25n
    cRect startLabel;       // column 0 at g + 240
    cRect sizeLabel;        // column 0 at g + 265
    cRect preset;           // columns 1 and 2 at g
    cRect nameLabel;        // column 1 at g + 45
    cRect slots[5];         // column 1 at g + 70 + 25n
    cRect serialLabel;      // column 1 at g + 215
    cRect start;            // column 1 at g + 240, its right edge a scroll-bar width further left
    cRect digits;           // the same at g + 265
    cRect dateLabel;        // column 1 at g + 310
    cRect date;             // column 1 at g + 335
    cRect dateHint;         // column 1 at g + 360
    cRect exampleLabel;     // column 2 at g + 45
    cRect example;          // columns 2 and 3, g + 70 to g + 190
    cRect upperCase;        // column 2 at g + 195
};
cRenamePageLayout ComputeRenamePageLayout(int32_t width, int32_t gap, int32_t scrollBarWidth);
