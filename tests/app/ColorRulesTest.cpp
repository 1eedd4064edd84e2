// The colour choosers' rules: the field rule for greys, the number and hexadecimal boxes, picks at the edges and
// of empty pickers, markers, the dialog's layout and swatch size, the popup's placement and the recent colours.
#include "app/ColorRules.h"

#include <string>

#include <gtest/gtest.h>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace ColorRulesTest {

namespace {

std::u16string Text(const Container::cWideString& text)
{
    return std::u16string(text.GetText());
}

TEST(ColorRules, HexadecimalCodeReadsAndWritesLowerCase)
{
    uint32_t rgb = 0;
    ASSERT_TRUE(ParseHexColor(u"ff8000", rgb));
    EXPECT_EQ(rgb, 0xff8000u);
    const Painter::cHSV hsv = HSVOf(0x40000000u | rgb);
    EXPECT_EQ(hsv.hue, 30);
    EXPECT_EQ(PercentOfByte(hsv.saturation), 100);
    EXPECT_EQ(PercentOfByte(hsv.value), 100);
    EXPECT_EQ(Text(FormatHexColor(0x40000000u | rgb)), u"ff8000");
    EXPECT_EQ(Text(FormatHexColor(0xff00000au)), u"00000a");

    // Upper case, short and full-length texts; the alpha digits of eight are dropped.
    const struct {
        const char16_t* text;
        uint32_t rgb;
    } good[] = {{u"FF8000", 0xff8000}, {u"a", 0x00000a}, {u"12345678", 0x345678}, {u"0", 0}};
    for (const auto& c : good) {
        rgb = 1;
        EXPECT_TRUE(ParseHexColor(c.text, rgb));
        EXPECT_EQ(rgb, c.rgb);
    }
    for (const char16_t* text : {u"zz", u"", u"123456789", u" ff8000", u"ff8000 ", u"-1", u"0x12", u"ff\u0661"}) {
        rgb = 7;
        EXPECT_FALSE(ParseHexColor(text, rgb));
        EXPECT_EQ(rgb, 7u);
    }
    EXPECT_FALSE(ParseHexColor(nullptr, rgb));
}

TEST(ColorRules, PercentBoxesRoundTrip)
{
    EXPECT_EQ(ByteOfPercent(50), 127);
    EXPECT_EQ(PercentOfByte(127), 50);
    EXPECT_EQ(ByteOfPercent(100), 255);
    EXPECT_EQ(ByteOfPercent(150), 255);
    EXPECT_EQ(ByteOfPercent(-3), 0);
    // Every percent comes back as itself.
    for (int32_t percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(PercentOfByte(ByteOfPercent(percent)), percent) << percent;
}

TEST(ColorRules, GreyKeepsTheFieldHueWhileTheBarShowsZero)
{
    const Painter::cHSV field = MakeHSV(200, 180, 90);
    const Painter::cHSV grey = HSVOf(0xff808080u);
    EXPECT_EQ(grey.hue, 0);  // what the hue bar and the hue box show
    const Painter::cHSV kept = TakeByFieldRule(field, grey);
    EXPECT_EQ(kept.hue, 200);
    EXPECT_EQ(kept.saturation, 0);
    EXPECT_EQ(kept.value, 128);
    // A saturated colour is taken whole.
    const Painter::cHSV red = HSVOf(0xffff0000u);
    const Painter::cHSV taken = TakeByFieldRule(field, red);
    EXPECT_EQ(taken.hue, 0);
    EXPECT_EQ(taken.saturation, 255);
    EXPECT_EQ(taken.value, 255);
    // Hue 360 is the same red as hue 0.
    EXPECT_EQ(MakeHSV(360, 255, 255).hue, 0);
    EXPECT_EQ(ColorOfHSV(360, 255, 255, 0x80), 0x80ff0000u);
}

TEST(ColorRules, PicksClampAtTheEdgesAndEmptyPickersChangeNothing)
{
    int32_t s = -1, v = -1;
    ASSERT_TRUE(FieldPick(0, 100, 100, 100, s, v));
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 0);
    ASSERT_TRUE(FieldPick(100, 0, 100, 100, s, v));
    EXPECT_EQ(s, 255);
    EXPECT_EQ(v, 255);
    ASSERT_TRUE(FieldPick(-20, 130, 100, 100, s, v));  // dragged out of the field
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 0);
    ASSERT_TRUE(FieldPick(250, -30, 100, 100, s, v));
    EXPECT_EQ(s, 255);
    EXPECT_EQ(v, 255);
    ASSERT_TRUE(FieldPick(50, 50, 100, 100, s, v));
    EXPECT_EQ(s, 127);
    EXPECT_EQ(v, 127);

    int32_t hue = -1;
    ASSERT_TRUE(HueBarPick(0, 100, hue));
    EXPECT_EQ(hue, 360);
    ASSERT_TRUE(HueBarPick(100, 100, hue));
    EXPECT_EQ(hue, 0);
    ASSERT_TRUE(HueBarPick(-5, 100, hue));
    EXPECT_EQ(hue, 360);
    ASSERT_TRUE(HueBarPick(140, 100, hue));
    EXPECT_EQ(hue, 0);
    ASSERT_TRUE(HueBarPick(25, 100, hue));
    EXPECT_EQ(hue, 270);

    int32_t alpha = -1;
    ASSERT_TRUE(AlphaBarPick(-1, 100, alpha));
    EXPECT_EQ(alpha, 0);
    ASSERT_TRUE(AlphaBarPick(100, 100, alpha));
    EXPECT_EQ(alpha, 255);
    ASSERT_TRUE(AlphaBarPick(40, 100, alpha));
    EXPECT_EQ(alpha, 102);

    // A picker with no client width or height picks nothing.
    s = v = hue = alpha = 7;
    EXPECT_FALSE(FieldPick(5, 5, 0, 100, s, v));
    EXPECT_FALSE(FieldPick(5, 5, 100, 0, s, v));
    EXPECT_FALSE(HueBarPick(5, 0, hue));
    EXPECT_FALSE(AlphaBarPick(5, 0, alpha));
    EXPECT_EQ(s + v + hue + alpha, 28);
}

TEST(ColorRules, PixelsAndMarkers)
{
    // The field: saturation across, value up; the bottom row is not quite black, the top row full.
    EXPECT_EQ(FieldPixel(0, 0, 0, 100, 100), 0xffffffffu);
    EXPECT_EQ(FieldPixel(0, 99, 0, 100, 100), 0xffff0303u);
    EXPECT_EQ(FieldPixel(120, 99, 99, 100, 100), 0xff000200u);
    EXPECT_EQ(FieldMarkerCentre(255, 255, 100, 80), cPoint(100, 0));
    EXPECT_EQ(FieldMarkerCentre(0, 0, 100, 80), cPoint(0, 80));
    EXPECT_EQ(FieldMarkerCentre(128, 64, 100, 80), cPoint(50, 59));

    // The hue bar: red at both ends, the marker never below the last row.
    EXPECT_EQ(HueBarHueAt(0, 90), 360);
    EXPECT_EQ(HueBarHueAt(45, 90), 180);
    EXPECT_EQ(HueBarHueAt(89, 90), 4);
    EXPECT_EQ(HueBarMarker(360, 90), 0);
    EXPECT_EQ(HueBarMarker(180, 90), 45);
    EXPECT_EQ(HueBarMarker(0, 90), 89);

    // The alpha bar: 4 x 4 cells under white of alpha a = x * 255 / w, each channel d + (255 - d) * a / 255; the
    // line left of the alpha's place.
    EXPECT_EQ(AlphaBarPixel(0, 0, 100), 0xff666666u);
    EXPECT_EQ(AlphaBarPixel(4, 0, 100), 0xff3b3b3bu);   // 0x33 + 204 * 10 / 255
    EXPECT_EQ(AlphaBarPixel(4, 4, 100), 0xff6c6c6cu);   // 0x66 + 153 * 10 / 255
    EXPECT_EQ(AlphaBarPixel(50, 1, 100), 0xffb2b2b2u);  // 0x66 + 153 * 127 / 255
    EXPECT_EQ(AlphaBarPixel(99, 0, 100), 0xfffdfdfdu);  // 0x66 + 153 * 252 / 255
    EXPECT_EQ(AlphaBarMarker(255, 100), 99);
    EXPECT_EQ(AlphaBarMarker(0, 100), -1);
    EXPECT_EQ(AlphaBarMarkerColor(99), 0xffffffffu);
    EXPECT_EQ(AlphaBarMarkerColor(100), 0xff000000u);
}

TEST(ColorRules, DialogLayoutAndSwatchSize)
{
    const cColorDialogLayout layout = ComputeColorDialogLayout(cRect(20, 50, 280, 250), 18, 16, 21, 17);
    EXPECT_EQ(layout.field, cRect(20, 46, 258, 230));
    EXPECT_EQ(layout.hueBar, cRect(262, 46, 280, 230));
    EXPECT_EQ(layout.alphaBar, cRect(20, 234, 258, 250));
    EXPECT_EQ(layout.combo, cRect(20, 46, 280, 67));
    EXPECT_EQ(layout.swatches, cRect(20, 71, 259, 230));
    EXPECT_EQ(layout.scrollBar, cRect(259, 71, 276, 230));

    EXPECT_EQ(SwatchSize(200), 12);
    EXPECT_EQ(SwatchSize(100), 8);
    EXPECT_EQ(SwatchSize(128), 8);
    EXPECT_EQ(SwatchSize(0), 8);
}

TEST(ColorRules, PopupBelowTheBoxUnlessTheScreenEnds)
{
    const cRect box(300, 400, 380, 420);
    EXPECT_EQ(PopupPlace(box, 180, 768), cPoint(250, 420));
    // 420 + 180 + 50 = 650: still below at exactly that screen height, above one pixel less.
    EXPECT_EQ(PopupPlace(box, 180, 650), cPoint(250, 420));
    EXPECT_EQ(PopupPlace(box, 180, 649), cPoint(250, 220));
}

TEST(ColorRules, RecentColoursShiftAndSkipTransparentOnes)
{
    cRecentColors recent = {1u << 24, 2u << 24, 3u << 24, 4u << 24, 5u << 24, 6u << 24, 7u << 24, 8u << 24};
    EXPECT_TRUE(PushRecent(recent, 0x80123456u));
    EXPECT_EQ(recent, (cRecentColors{2u << 24, 3u << 24, 4u << 24, 5u << 24, 6u << 24, 7u << 24, 8u << 24,
                                     0x80123456u}));
    const cRecentColors before = recent;
    EXPECT_FALSE(PushRecent(recent, 0x00ffffffu));
    EXPECT_EQ(recent, before);
}

}  // namespace

}  // namespace ColorRulesTest
