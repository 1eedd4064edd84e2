#include "window/NumberEditBoxRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace
{

std::u16string Text(int32_t width, int32_t decimals, int32_t value, float valueF)
{
    Container::cWideString out;
    Window::NumberText(out, width, decimals, value, valueF);
    return out.GetText();
}

std::u16string Format(int32_t width, int32_t decimals)
{
    Container::cWideString out;
    Window::NumberFormat(out, width, decimals);
    return out.GetText();
}

TEST(NumberEditRules, NumberText)
{
    EXPECT_EQ(u"%d", Format(0, 0));
    EXPECT_EQ(u"%05d", Format(5, 0));
    EXPECT_EQ(u"%0.2f", Format(0, 2));
    EXPECT_EQ(u"%05.2f", Format(5, 2));
    struct Case
    {
        int32_t width, decimals, value;
        float valueF;
        const char16_t* text;
    } cases[] = {
        {0, 0, 7, 7.0f, u"7"},     {5, 0, 7, 7.0f, u"00007"},
        {0, 2, 7, 7.0f, u"7.00"},  {5, 2, 7, 7.0f, u"07.00"},
        {3, 0, 7, 7.0f, u"007"},   {0, 1, 2, 2.5f, u"2.5"},
        {3, 0, -7, -7.0f, u"-07"}, {0, 0, INT32_MIN, 0.0f, u"-2147483648"},
        {0, 0, 12, 99.0f, u"12"},  // the integer value with no decimals
        {0, 1, 99, 2.5f, u"2.5"},  // the float value with decimals
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(c.text), Text(c.width, c.decimals, c.value, c.valueF))
            << "width " << c.width << " decimals " << c.decimals << " value " << c.value;
}

TEST(NumberEditRules, ParseInt)
{
    struct Case
    {
        const char16_t* text;
        int32_t value;
    } cases[] = {
        {u"12", 12},
        {u"-3", -3},
        {u"+4", 4},
        {u"abc", 0},
        {u"", 0},
        {u"-", 0},
        {u"12a3", 12},
        {u"  8", 8},
        {u"99999999999", INT32_MAX},
        {u"-99999999999", INT32_MIN},
        {u"2147483647", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"000000000000000000000000005", 5},
        {u"1.9", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, Window::ParseNumberInt(c.text))
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(0, Window::ParseNumberInt(nullptr));
}

TEST(NumberEditRules, TextInRange)
{
    // Range 1..255 (the watermark's opacity), 1..4096 (a resize side) and -2000..90000 (a crop side); with decimals
    // the float is read.
    struct Case
    {
        const char16_t* text;
        int32_t decimals, minimum, maximum;
        bool inRange;
    } cases[] = {
        {u"128", 0, 1, 255, true},
        {u"255", 0, 1, 255, true},
        {u"1", 0, 1, 255, true},
        {u"300", 0, 1, 255, false},
        {u"0", 0, 1, 255, false},
        {u"-5", 0, 1, 255, false},
        {u"", 0, 1, 255, false},
        {u"-", 0, 1, 255, false},
        {u"abc", 0, 0, 100, false},  // not a number, though 0 lies in the range
        {u"12a", 0, 1, 255, true},   // read as 12
        {u"99999999999", 0, 1, 4096, false},
        {u"99999999999", 0, INT32_MIN, INT32_MAX, false},  // beyond every int32, not the saturated bound
        {u"2147483647", 0, INT32_MIN, INT32_MAX, true},
        {u"-2000", 0, -2000, 90000, true},
        {u"-2001", 0, -2000, 90000, false},
        {u"7.9", 0, 1, 7, true},  // an integer box reads 7
        {u"7.9", 1, 1, 7, false},
        {u".5", 1, 0, 1, true},
        {u".5", 0, 0, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.inRange, Window::NumberTextInRange(c.text, c.decimals, c.minimum, c.maximum,
                                                       static_cast<float>(c.minimum), static_cast<float>(c.maximum)))
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) << " in " << c.minimum
            << ".." << c.maximum << " decimals " << c.decimals;
    EXPECT_FALSE(Window::NumberTextInRange(nullptr, 0, 0, 100, 0.0f, 100.0f));
}

TEST(NumberEditRules, ParseFloat)
{
    struct Case
    {
        const char16_t* text;
        float value;
    } cases[] = {
        {u"2.5", 2.5f}, {u"-0.25", -0.25f}, {u".5", 0.5f},   {u"7.", 7.0f}, {u"abc", 0.0f},
        {u"-", 0.0f},   {u"3,5", 3.0f},     {u"12x", 12.0f}, {u"", 0.0f},   {u"1e5", 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, Window::ParseNumberFloat(c.text));
    // Beyond the float range: an infinity of that sign, never NaN.
    const std::u16string huge(60, u'9');
    EXPECT_EQ(std::numeric_limits<float>::infinity(), Window::ParseNumberFloat(huge.c_str()));
    EXPECT_EQ(-std::numeric_limits<float>::infinity(), Window::ParseNumberFloat((u"-" + huge).c_str()));
    const std::u16string longFraction = u"1." + std::u16string(500, u'5');
    EXPECT_FLOAT_EQ(1.5555556f, Window::ParseNumberFloat(longFraction.c_str()));
}

TEST(NumberEditRules, ValuesStayInTheirRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // SetValue: both values clamped.
    Window::cNumberValues v = Window::NumberFromInt(150, 0, 100, 0.0f, 100.0f);
    EXPECT_EQ(100, v.value);
    EXPECT_EQ(100.0f, v.valueF);
    // SetValueF: NaN reads as 0, infinities go to the bounds, the integer is truncated.
    struct Case
    {
        float in;
        int32_t value;
        float valueF;
    } cases[] = {
        {nan, 0, 0.0f}, {inf, 100, 100.0f}, {-inf, -100, -100.0f}, {2.75f, 2, 2.75f}, {-2.75f, -2, -2.75f},
    };
    for (const Case& c : cases) {
        v = Window::NumberFromFloat(c.in, -100, 100);
        EXPECT_EQ(c.value, v.value) << c.in;
        EXPECT_EQ(c.valueF, v.valueF) << c.in;
    }
    // The default range INT_MIN..INT_MAX: float(INT_MAX) lies past int32 and saturates.
    v = Window::NumberFromFloat(inf, INT32_MIN, INT32_MAX);
    EXPECT_EQ(INT32_MAX, v.value);
    v = Window::NumberFromFloat(nan, INT32_MIN, INT32_MAX);
    EXPECT_EQ(0, v.value);
    EXPECT_FALSE(std::isnan(v.valueF));
    // The companions show the float rounded down when decimals are shown.
    EXPECT_EQ(2, Window::NumberCompanionValue(1, 9, 2.5f));
    EXPECT_EQ(-3, Window::NumberCompanionValue(1, 9, -2.5f));
    EXPECT_EQ(9, Window::NumberCompanionValue(0, 9, 2.5f));
}

TEST(NumberEditRules, WheelAndCharacters)
{
    EXPECT_EQ(100, Window::NumberWheelValue(100, 120, 0, 100));
    EXPECT_EQ(99, Window::NumberWheelValue(100, -120, 0, 100));
    EXPECT_EQ(51, Window::NumberWheelValue(50, 1, 0, 100));
    EXPECT_EQ(50, Window::NumberWheelValue(50, 0, 0, 100));
    EXPECT_EQ(INT32_MAX, Window::NumberWheelValue(INT32_MAX, 120, INT32_MIN, INT32_MAX));

    for (char16_t c : std::u16string(u"0123456789\b,-."))
        EXPECT_TRUE(Window::NumberCharPasses(c, false, false)) << int(c);
    for (char16_t c : std::u16string(u"a+ e\r\t/:"))
        EXPECT_FALSE(Window::NumberCharPasses(c, false, false)) << int(c);
    // With Ctrl or Alt everything passes but Return, unless the box wants every key.
    EXPECT_TRUE(Window::NumberCharPasses(u'a', true, false));
    EXPECT_TRUE(Window::NumberCharPasses(0x16, true, false));  // Ctrl+V
    EXPECT_FALSE(Window::NumberCharPasses(u'\r', true, false));
    EXPECT_TRUE(Window::NumberCharPasses(u'\r', true, true));
}

TEST(NumberEditRules, Layouts)
{
    const int32_t spin = 17;
    // Options 3 in 300 pixels: 120 for the edit with its spin button, the slider 2 pixels later.
    Window::cNumberLayout a = Window::NumberAttachLayout(cRect(10, 5, 310, 27), 3, spin);
    EXPECT_EQ(cRect(10, 5, 113, 27), a.edit);
    EXPECT_EQ(cRect(113, 5, 130, 27), a.spin);
    EXPECT_EQ(cRect(132, 5, 310, 27), a.slider);
    // The edit keeps at least 50 pixels.
    a = Window::NumberAttachLayout(cRect(0, 0, 100, 20), 2, spin);
    EXPECT_EQ(cRect(0, 0, 50, 20), a.edit);
    EXPECT_TRUE(a.spin.IsNull());
    EXPECT_EQ(cRect(52, 0, 100, 20), a.slider);
    a = Window::NumberAttachLayout(cRect(0, 0, 100, 20), 1, spin);
    EXPECT_EQ(cRect(0, 0, 83, 20), a.edit);
    EXPECT_EQ(cRect(83, 0, 100, 20), a.spin);
    EXPECT_TRUE(a.slider.IsNull());
    a = Window::NumberAttachLayout(cRect(0, 0, 100, 20), 0, spin);
    EXPECT_EQ(cRect(0, 0, 100, 20), a.edit);

    struct Case
    {
        bool hasSpin, hasSlider;
        cRect rect, edit, spinRect, slider;
    } cases[] = {
        {true, true, {0, 0, 300, 20}, {0, 0, 103, 20}, {103, 0, 120, 20}, {122, 0, 300, 20}},
        {false, true, {0, 0, 300, 20}, {0, 0, 120, 20}, {}, {122, 0, 300, 20}},
        {true, false, {0, 0, 300, 20}, {0, 0, 283, 20}, {283, 0, 300, 20}, {}},
        {false, false, {0, 0, 300, 20}, {0, 0, 300, 20}, {}, {}},
        // 40 pixels: the edit part stops at the right edge.
        {false, true, {0, 0, 40, 20}, {0, 0, 40, 20}, {}, {42, 0, 40, 20}},
    };
    for (const Case& c : cases) {
        const Window::cNumberLayout s = Window::NumberSetRectLayout(c.rect, c.hasSpin, c.hasSlider, spin);
        EXPECT_EQ(c.edit, s.edit) << c.hasSpin << c.hasSlider << " width " << c.rect.GetWidth();
        EXPECT_EQ(c.spinRect, s.spin) << c.hasSpin << c.hasSlider;
        EXPECT_EQ(c.slider, s.slider) << c.hasSpin << c.hasSlider;
    }

    // After a move: the spin button right after the box, the slider 2 pixels after the spin
    // button, or touching the box without one; the slider keeps its size.
    const cRect edit(40, 30, 140, 52);
    const cRect slider(0, 0, 150, 22);
    EXPECT_EQ(cRect(140, 30, 157, 52), Window::NumberSpinAfterMove(edit, spin));
    EXPECT_EQ(cRect(159, 30, 309, 52), Window::NumberSliderAfterMove(edit, slider, true, spin));
    EXPECT_EQ(cRect(140, 30, 290, 52), Window::NumberSliderAfterMove(edit, slider, false, spin));
}

}  // namespace
