// The options' tables: preset matching, the swatches of both preset lists, the page a dialog opens on and the
// format page's maps.
#include "app/OptionPresets.h"

#include <string>

#include <gtest/gtest.h>

#include "painter/Picture.h"
#include "skin/ColorSet.h"

namespace {

// Reinterprets row y's start as 32-bit values and indexes it by x, so it expects 4 bytes per pixel
// and checks no bounds.
uint32_t Pixel(const Painter::cPicture& picture, int32_t x, int32_t y)
{
    return reinterpret_cast<const uint32_t*>(picture.GetRow(y))[x];
}

// The match is exact on both full 32-bit values and depends on argument order, and a pair matching
// no preset gives -1.
TEST(OptionPresets, BackgroundMatch)
{
    EXPECT_EQ(FindBackgroundPreset(0xffaaaaaa, 0xff444444), 1);  // "Gray"
    EXPECT_EQ(FindBackgroundPreset(0xff666666, 0xff222222), 2);
    EXPECT_EQ(FindBackgroundPreset(0xffdddddd, 0xffffffff), 0);
    EXPECT_EQ(FindBackgroundPreset(0xff444444, 0xffaaaaaa), -1) << "the colours in the other order";
    EXPECT_EQ(FindBackgroundPreset(0xffffffff, 0xffcccccc), -1) << "the settings' defaults match none";
    // Only the alpha byte differs from preset 1 (0x00 against 0xff), yet the match fails, so all
    // 32 bits are compared.
    EXPECT_EQ(FindBackgroundPreset(0x00aaaaaa, 0xff444444), -1) << "alpha counts";
}

TEST(OptionPresets, SkinMatch)
{
    const cSkinPreset& four = kSkinPresets[4];
    // Feeding preset 4's own four colours back returns its index 4, a round trip through the
    // table.
    EXPECT_EQ(FindSkinPreset(four.face, four.caption, four.selectedBack, four.controlLine), 4);
    EXPECT_EQ(FindSkinPreset(0xffeaeaea, 0xff4682b4, 0xffa1bcd6, 0xff0066cc), 0) << "the settings' defaults";
    // Caption and selectedBack swapped: each argument is compared against its own field, not
    // against the set of colours.
    EXPECT_EQ(FindSkinPreset(four.face, four.selectedBack, four.caption, four.controlLine), -1);
    // A controlLine one unit off in its low byte is enough to reject the match.
    EXPECT_EQ(FindSkinPreset(four.face, four.caption, four.selectedBack, 0xff0066cd), -1);
}

TEST(OptionPresets, CheckerSwatchHasCellsOfFour)
{
    Painter::cPicture swatch;
    ASSERT_TRUE(MakeCheckerSwatch(swatch, 0xffaaaaaa, 0xff444444));
    ASSERT_EQ(swatch.GetWidth(), 16);
    ASSERT_EQ(swatch.GetHeight(), 16);
    // The cell index is x/4 and y/4, and an odd XOR picks the second colour: (5,0) gives 1^0=1, so
    // 0xff444444; (5,4) gives 1^1=0, so 0xffaaaaaa.
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x)
            ASSERT_EQ(Pixel(swatch, x, y), ((x / 4) ^ (y / 4)) & 1 ? 0xff444444u : 0xffaaaaaau) << x << "," << y;
    }
}

TEST(OptionPresets, SkinSwatchBandsFollowTheDerivedPalette)
{
    Painter::cPicture swatch;
    ASSERT_TRUE(MakeSkinSwatch(swatch, kSkinPresets[0]));
    ASSERT_EQ(swatch.GetWidth(), 32);
    ASSERT_EQ(swatch.GetHeight(), 16);
    Skin::cBaseColors base;  // preset 0 equals the default base colours
    Skin::cColorSet palette;
    palette.Derive(base);
    const uint32_t bands[4] = {palette[Skin::cColorSet::Face], palette[Skin::cColorSet::SelectedBack],
                               palette[Skin::cColorSet::Caption], palette[Skin::cColorSet::WindowBack]};
    // Only the top and bottom rows are checked. x/8 picks one of the four 8-pixel bands, so x=17
    // falls in band 2, Caption.
    for (int32_t y : {0, 15}) {
        for (int32_t x = 0; x < 32; ++x)
            ASSERT_EQ(Pixel(swatch, x, y), bands[x / 8]) << x << "," << y;
    }
    EXPECT_NE(bands[0], bands[3]) << "the bands are told apart";
}

TEST(OptionPresets, PageToOpen)
{
    const struct {
        int32_t stored, page;
    } cases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {-7, 0}, {100, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(OptionPageToOpen(c.stored, 4), c.page) << c.stored;
}

TEST(OptionPresets, FormatMaps)
{
    // The radios of a group need not have consecutive ids.
    EXPECT_EQ(RadioForChoice(kJpegFormatRadios, 3, 0), 1351);
    // The map turns a choice index into a radio id by position, and an index outside 0 to 2, such
    // as 3 or -1, gives id 0.
    EXPECT_EQ(RadioForChoice(kJpegFormatRadios, 3, 1), 1706);
    EXPECT_EQ(RadioForChoice(kJpegFormatRadios, 3, 2), 1748);
    EXPECT_EQ(RadioForChoice(kJpegFormatRadios, 3, 3), 0) << "checks nothing";
    EXPECT_EQ(RadioForChoice(kJpegFormatRadios, 3, -1), 0);
    EXPECT_EQ(RadioForChoice(kGifFormatRadios, 2, 1), 1763);
    EXPECT_EQ(RadioForChoice(kPngFormatRadios, 2, 1), 1762);
    // The reverse lookup returns the id's position in the table, and an id not in it, such as
    // 1757, gives -1.
    EXPECT_EQ(ChoiceForRadio(kJpegFormatRadios, 3, 1748), 2);
    EXPECT_EQ(ChoiceForRadio(kSubsamplingRadios, 3, 1892), 1);
    EXPECT_EQ(ChoiceForRadio(kGifFormatRadios, 2, 1763), 1);
    EXPECT_EQ(ChoiceForRadio(kGifFormatRadios, 2, 1757), -1);
    // The colours list opens on "256" when no item holds the stored count.
    EXPECT_EQ(ItemForData(kGifColorItems, kGifColorItemCount, 100, kGifColorItemCount - 1), 7);
    EXPECT_EQ(kGifColorItems[7], 256);
    // 16 is found in the table at index 3, so the fallback argument goes unused.
    EXPECT_EQ(ItemForData(kGifColorItems, kGifColorItemCount, 16, kGifColorItemCount - 1), 3);
    // The preferred format: data 0, 1, 2, 3, 5; 4 opens on "bmp".
    int32_t data[kPreferredFormatItemCount];
    // ItemForData takes a flat int array, so the items' data fields are copied out first.
    for (int32_t item = 0; item < kPreferredFormatItemCount; ++item)
        data[item] = kPreferredFormatItems[item].data;
    EXPECT_EQ(ItemForData(data, kPreferredFormatItemCount, 4, 4), 4);
    EXPECT_EQ(std::u16string(kPreferredFormatItems[4].text), u"bmp");
    // Data 5 sits at item 4 itself, so item 4 is reached both by a match and by the fallback.
    EXPECT_EQ(ItemForData(data, kPreferredFormatItemCount, 5, 4), 4);
    EXPECT_EQ(ItemForData(data, kPreferredFormatItemCount, 2, 4), 2);
    EXPECT_EQ(ItemForData(data, kPreferredFormatItemCount, 0, 4), 0);
}

}  // namespace
