#pragma once
// The options dialog's fixed tables and their rules: the checkerboard presets of the background page, the colour
// presets of the skin page with the swatches their drop-down lists show, the page a dialog opens on, and the maps
// between the format page's settings and its radios and lists.
#include <cstdint>
#include "skin/ColorSet.h"

namespace Painter {
class cPicture;
}

// ---- Background presets (names shown as written in every language).
struct cBackgroundPreset {
    const char16_t* name;
    uint32_t color1;
    uint32_t color2;
};
constexpr int32_t kBackgroundPresetCount = 11;
extern const cBackgroundPreset kBackgroundPresets[kBackgroundPresetCount];
// The first preset whose two colours both equal the given ones, or -1.
int32_t FindBackgroundPreset(uint32_t color1, uint32_t color2);
// A 16 x 16 Bgra32 checkerboard of 4 x 4 cells in the two colours. False when the picture cannot be made.
bool MakeCheckerSwatch(Painter::cPicture& out, uint32_t color1, uint32_t color2);

// ---- Skin presets: the four base colours; the name is the language text of nameId.
struct cSkinPreset {
    int32_t nameId;
    uint32_t face;
    uint32_t caption;
    uint32_t selectedBack;
    uint32_t controlLine;
};
constexpr int32_t kSkinPresetCount = 10;
extern const cSkinPreset kSkinPresets[kSkinPresetCount];
// The first preset whose four base colours equal the given ones, or -1.
int32_t FindSkinPreset(uint32_t face, uint32_t caption, uint32_t selectedBack, uint32_t controlLine);
// The palette derived from four base colours over the defaults.
Skin::cColorSet DerivedPalette(uint32_t face, uint32_t caption, uint32_t selectedBack, uint32_t controlLine);
// A 32 x 16 Bgra32 picture of four vertical bands 8 pixels wide in the Face, SelectedBack, Caption and
// WindowBack of the palette derived from the preset's base colours. False when the picture cannot be made.
bool MakeSkinSwatch(Painter::cPicture& out, const cSkinPreset& preset);

// ---- The options dialog's page: a stored index of 0 to count - 1 opens that page, anything else the first.
int32_t OptionPageToOpen(int32_t storedIndex, int32_t pageCount);

// ---- Format page.
// The radio of a 0-based choice among the radios of a group (their ids in choice order), or 0 (none) outside it.
int32_t RadioForChoice(const int32_t* radios, int32_t count, int32_t choice);
// The choice a radio of the group stands for, or -1 when it is not one of them.
int32_t ChoiceForRadio(const int32_t* radios, int32_t count, int32_t id);
// The radio groups of the format page, in choice order.
extern const int32_t kJpegFormatRadios[3];
extern const int32_t kSubsamplingRadios[3];
extern const int32_t kGifFormatRadios[2];
extern const int32_t kPngFormatRadios[2];
// The colours list's items and data, in list order.
constexpr int32_t kGifColorItemCount = 8;
extern const int32_t kGifColorItems[kGifColorItemCount];
// The preferred-format list: the texts and the data of its items, in list order.
struct cPreferredFormatItem {
    const char16_t* text;
    int32_t data;
};
constexpr int32_t kPreferredFormatItemCount = 5;
extern const cPreferredFormatItem kPreferredFormatItems[kPreferredFormatItemCount];
// The item a list opens on: the first whose data equals value, else the fallback item.
int32_t ItemForData(const int32_t* data, int32_t count, int32_t value, int32_t fallback);
