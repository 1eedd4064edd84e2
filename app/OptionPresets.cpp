/*
 * Defines the option dialog's fixed tables and the lookups that tie stored settings to them. The
 * Find functions map stored colours back to a preset index and return -1 for colours that match no
 * row. The swatch makers draw the small pictures shown for presets. The radio and item helpers
 * translate between stored choices and control ids or list positions, each with a set result for
 * values outside the table.
 */
#include "app/OptionPresets.h"

#include "base/IdNamesIds.h"
#include "painter/Picture.h"
#include "skin/ColorSet.h"

// Each row is a name, then the two checker colours that MakeCheckerSwatch and FindBackgroundPreset
// use; a row's index is what FindBackgroundPreset returns.
const cBackgroundPreset kBackgroundPresets[kBackgroundPresetCount] = {
    {u"White", 0xffdddddd, 0xffffffff},  {u"Gray", 0xffaaaaaa, 0xff444444},  {u"Black", 0xff666666, 0xff222222},
    {u"Red", 0xffffd2d2, 0xffffffff},    {u"Orange", 0xffdde9d2, 0xffffffff}, {u"Yellow", 0xfffaff7f, 0xffffffff},
    {u"Green", 0xffdcff7f, 0xffffffff},  {u"Skyblue", 0xffb1fffa, 0xffffffff}, {u"Blue", 0xffd2e4ff, 0xffffffff},
    {u"Indigo", 0xffe3d2ff, 0xffffffff}, {u"Violet", 0xffffd2fd, 0xffffffff},
};

// The fields are in the order face, caption, selectedBack, controlLine; all ten rows share one
// controlLine, so only the first three colours tell rows apart.
const cSkinPreset kSkinPresets[kSkinPresetCount] = {
    {IDS_SKIN_SILVER_CORNFLOWER_BLUE, 0xffeaeaea, 0xff4682b4, 0xffa1bcd6, 0xff0066cc},
    {IDS_SKIN_SILVER_PINK, 0xffeaeaea, 0xffb44657, 0xffc78792, 0xff0066cc},
    {IDS_SKIN_GRAY, 0xffc8c8c8, 0xff3c3c3c, 0xff909090, 0xff0066cc},
    {IDS_SKIN_GRAY_DARK_PURPLE, 0xffc8c8c8, 0xff636386, 0xffa5a5a5, 0xff0066cc},
    {IDS_SKIN_DARK_GRAY, 0xff949494, 0xff3c3c3c, 0xff787878, 0xff0066cc},
    {IDS_SKIN_DARK_GRAY_DARK_PURPLE, 0xff949494, 0xff636386, 0xff787878, 0xff0066cc},
    {IDS_SKIN_BLACK_DARK_GOLDENROD, 0xff3c3c3c, 0xff2a2a2a, 0xff806634, 0xff0066cc},
    {IDS_SKIN_BLACK_DARK_OLIVE_GREEN, 0xff3c3c3c, 0xff2a2a2a, 0xff5e8024, 0xff0066cc},
    {IDS_SKIN_BLACK_LIGHT_SEA_GREEN, 0xff3c3c3c, 0xff2a2a2a, 0xff247280, 0xff0066cc},
    {IDS_SKIN_DODGER_BLUE, 0xff385576, 0xff2b73af, 0xff0c8fd6, 0xff0066cc},
};

const int32_t kJpegFormatRadios[3] = {IDC_BASELINE, IDC_OPTIMIZE, IDC_PROGRESSIVE};
const int32_t kSubsamplingRadios[3] = {1891, 1892, 1893};
const int32_t kGifFormatRadios[2] = {IDC_RADIO_DEFAULT, IDC_RADIO_OPTIMIZED};
const int32_t kPngFormatRadios[2] = {IDC_PNG_SCAN_PROGRESSIVE, IDC_PNG_SCAN_INTERLACED};

// Stored colour counts in list order; ItemForData turns a stored count into a position, e.g. 64 is
// item 5.
const int32_t kGifColorItems[kGifColorItemCount] = {2, 4, 8, 16, 32, 64, 128, 256};

// The data is not the position: "bmp" is item 4 with data 5, so a stored value needs a search to
// find its item.
const cPreferredFormatItem kPreferredFormatItems[kPreferredFormatItemCount] = {
    {u"Default", 0}, {u"jpg", 1}, {u"gif", 2}, {u"png", 3}, {u"bmp", 5}};

int32_t FindBackgroundPreset(uint32_t color1, uint32_t color2)
{
    for (int32_t index = 0; index < kBackgroundPresetCount; ++index) {
        if (kBackgroundPresets[index].color1 == color1 && kBackgroundPresets[index].color2 == color2)
            return index;
    }
    return -1;
}

bool MakeCheckerSwatch(Painter::cPicture& out, uint32_t color1, uint32_t color2)
{
    if (!out.Create32(16, 16))
        return false;
    out.FillChecker(color1, color2, out.GetRect(), 4, 4);
    return true;
}

int32_t FindSkinPreset(uint32_t face, uint32_t caption, uint32_t selectedBack, uint32_t controlLine)
{
    for (int32_t index = 0; index < kSkinPresetCount; ++index) {
        const cSkinPreset& preset = kSkinPresets[index];
        if (preset.face == face && preset.caption == caption && preset.selectedBack == selectedBack &&
            preset.controlLine == controlLine)
            return index;
    }
    return -1;
}

// The defaults come first so that Derive writes over them; the other order would put default
// colours back over the derived ones.
Skin::cColorSet DerivedPalette(uint32_t face, uint32_t caption, uint32_t selectedBack, uint32_t controlLine)
{
    Skin::cBaseColors base;
    base.face = face;
    base.caption = caption;
    base.selectedBack = selectedBack;
    base.controlLine = controlLine;
    Skin::cColorSet palette;
    palette.SetDefaults();
    palette.Derive(base);
    return palette;
}

bool MakeSkinSwatch(Painter::cPicture& out, const cSkinPreset& preset)
{
    const Skin::cColorSet palette =
        DerivedPalette(preset.face, preset.caption, preset.selectedBack, preset.controlLine);
    if (!out.Create32(32, 16))
        return false;
    // Band i covers x = 8i to 8i + 8, so band 2 (Caption) spans 16 to 24 and the four bands fill
    // the 32-pixel width.
    const int32_t bands[4] = {Skin::cColorSet::Face, Skin::cColorSet::SelectedBack, Skin::cColorSet::Caption,
                              Skin::cColorSet::WindowBack};
    for (int32_t band = 0; band < 4; ++band)
        out.FillRect(cRect(band * 8, 0, band * 8 + 8, 16), palette[bands[band]]);
    return true;
}

int32_t OptionPageToOpen(int32_t storedIndex, int32_t pageCount)
{
    // E.g. a stored 7 with 5 pages, or a stored -1, opens page 0.
    return storedIndex >= 0 && storedIndex < pageCount ? storedIndex : 0;
}

int32_t RadioForChoice(const int32_t* radios, int32_t count, int32_t choice)
{
    // E.g. choice 3 in the three-radio JPEG group gives 0 and reads no radio.
    return choice >= 0 && choice < count ? radios[choice] : 0;
}

int32_t ChoiceForRadio(const int32_t* radios, int32_t count, int32_t id)
{
    for (int32_t choice = 0; choice < count; ++choice) {
        if (radios[choice] == id)
            return choice;
    }
    return -1;
}

int32_t ItemForData(const int32_t* data, int32_t count, int32_t value, int32_t fallback)
{
    for (int32_t index = 0; index < count; ++index) {
        if (data[index] == value)
            return index;
    }
    // Reached when the value is absent, e.g. 3 among the GIF colour counts.
    return fallback;
}
