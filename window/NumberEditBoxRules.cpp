/*
 * Implements the number edit box's rules as plain functions. Display text comes from a printf
 * format that NumberFormat itself builds by formatting. The three readers of typed text share
 * SkipBlanksAndSign, then read the digits with caps that keep the arithmetic in range. The int and
 * float values are clamped against each other's bounds. The layout functions split rectangles in
 * 64-bit sums and saturate the results back to int32.
 */
#include "window/NumberEditBoxRules.h"

#include "base/Geometry.h"
#include "base/Narrowing.h"
#include "window/Clamp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Window
{

namespace
{

// Only ASCII digits count, so any other character ends a number.
bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Moves p past the blanks before a number and its sign; true for a minus.
bool SkipBlanksAndSign(const char16_t*& p)
{
    // Only spaces and tabs count as blanks. A lone sign leaves p on the next character, so the
    // callers find no digit there.
    while (*p == u' ' || *p == u'\t')
        ++p;
    if (*p != u'-' && *p != u'+')
        return false;
    // The post-increment steps past either sign, and the comparison still sees the sign that was
    // there.
    return *p++ == u'-';
}

}  // namespace

// "%%" formats to a literal "%", so width 5 with decimals 2 gives "%05.2f", and width 0 with
// decimals 2 gives "%0.2f". A zero or negative width or decimals count takes the branch for none.
void NumberFormat(Container::cWideString& out, int32_t width, int32_t decimals)
{
    if (decimals > 0) {
        if (width > 0)
            out.Format(u"%%0%d.%df", width, decimals);
        else
            out.Format(u"%%0.%df", decimals);
    } else if (width > 0) {
        out.Format(u"%%0%dd", width);
    } else {
        out.Assign(u"%d");
    }
}

void NumberText(Container::cWideString& out, int32_t width, int32_t decimals, int32_t value, float valueF)
{
    Container::cWideString format;
    NumberFormat(format, width, decimals);
    // The decimals count picks which of the two values is printed, so the other value is ignored.
    if (decimals > 0)
        out.Format(format.GetText(), static_cast<double>(valueF));
    else
        out.Format(format.GetText(), static_cast<int>(value));
}

int32_t ParseNumberInt(const char16_t* text)
{
    if (text == nullptr)
        return 0;
    const char16_t* p = text;
    const bool negative = SkipBlanksAndSign(p);
    // Accumulated as a magnitude that stops growing once past the int32 range.
    int64_t magnitude = 0;
    for (; IsDigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - u'0');
        if (magnitude > int64_t(INT32_MAX) + 1)
            magnitude = int64_t(INT32_MAX) + 1;
    }
    return SaturateToInt32(negative ? -magnitude : magnitude);
}

float ParseNumberFloat(const char16_t* text)
{
    if (text == nullptr)
        return 0.0f;
    const char16_t* p = text;
    const bool negative = SkipBlanksAndSign(p);
    // The number's characters, narrowed for from_chars (which ignores the locale). Digits past
    // what a double can tell apart change nothing but the exponent, so a long run is cut short
    // and counted instead.
    char buffer[96];
    size_t used = 0;
    bool any = false;
    int64_t dropped = 0;  // integer digits left out of the buffer
    // The comma expression sets any after each digit, so the flag means that at least one integer
    // digit was seen.
    for (; IsDigit(*p); ++p, any = true) {
        if (used < 40)
            buffer[used++] = static_cast<char>(*p);
        else if (dropped < 1000)
            ++dropped;
    }
    // A "." counts only when a digit follows it, so "5." reads as 5, and ".5" is buffered as
    // "0.5".
    if (*p == u'.' && IsDigit(p[1])) {
        ++p;
        if (used == 0)
            buffer[used++] = '0';
        buffer[used++] = '.';
        for (; IsDigit(*p); ++p, any = true) {
            // With at most 40 integer digits, up to 80 characters are buffered, inside the 96-byte
            // buffer. Fraction digits beyond that are simply left out.
            if (used < 80)
                buffer[used++] = static_cast<char>(*p);
        }
    }
    // No digits at all, as in "", "-" or "abc", reads as 0.
    if (!any)
        return 0.0f;
    double value = 0.0;
    const auto result = std::from_chars(buffer, buffer + used, value);
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    // Integer digits cut from the buffer restore the scale. For example, 45 digits keep 40 and
    // multiply by 1e5. A count that reaches 1000 makes pow, and so the value, infinite.
    if (dropped > 0)
        value = value * std::pow(10.0, static_cast<double>(dropped));
    // A double above FLT_MAX becomes infinity before the cast, so the conversion to float is
    // always defined.
    if (value > std::numeric_limits<float>::max())
        value = std::numeric_limits<double>::infinity();
    const float magnitude = static_cast<float>(value);
    // The sign is applied last, so "-0" gives -0.0f.
    return negative ? -magnitude : magnitude;
}

bool NumberTextInRange(const char16_t* text, int32_t decimals, int32_t minimum, int32_t maximum, float minimumF,
                       float maximumF)
{
    if (text == nullptr)
        return false;
    const char16_t* p = text;
    const bool negative = SkipBlanksAndSign(p);
    // Text must begin, after its sign, with a digit, or with ".digit" when decimals are shown.
    // Otherwise it is not a number.
    if (!IsDigit(*p) && !(decimals > 0 && *p == u'.' && IsDigit(p[1])))
        return false;
    if (decimals > 0) {
        // ParseNumberFloat reads the whole text again from its start, sign included.
        const float value = ParseNumberFloat(text);
        return value >= minimumF && value <= maximumF;
    }
    // The digits in 64 bits, growing no further once past every int32, so that a long run is never taken for
    // the bound it saturates to.
    int64_t magnitude = 0;
    for (; IsDigit(*p); ++p)
        magnitude = std::min<int64_t>(magnitude * 10 + (*p - u'0'), int64_t(1) << 40);
    const int64_t value = negative ? -magnitude : magnitude;
    return value >= minimum && value <= maximum;
}

float ClampNumberF(float value, float minimum, float maximum)
{
    if (std::isnan(value))
        value = 0.0f;
    // The min is applied first, so crossed bounds give the minimum. For example, value 5 with
    // minimum 10 and maximum 0 gives min(0, 5) = 0, then max(10, 0) = 10.
    return std::max(minimum, std::min(maximum, value));
}

cNumberValues NumberFromInt(int32_t value, int32_t minimum, int32_t maximum, float minimumF, float maximumF)
{
    cNumberValues out;
    out.value = Clamp(value, minimum, maximum);
    // The float comes from the clamped integer and is then clamped again, against its own bounds.
    out.valueF = ClampNumberF(static_cast<float>(out.value), minimumF, maximumF);
    return out;
}

cNumberValues NumberFromFloat(float value, int32_t minimum, int32_t maximum)
{
    cNumberValues out;
    out.valueF = ClampNumberF(value, static_cast<float>(minimum), static_cast<float>(maximum));
    // The integer bounds as floats can lie outside int32, since INT32_MAX becomes 2147483648.0f.
    // The second Clamp holds the integer inside the range.
    out.value = Clamp(TruncToInt32(out.valueF), minimum, maximum);
    return out;
}

int32_t NumberCompanionValue(int32_t decimals, int32_t value, float valueF)
{
    if (decimals <= 0)
        return value;
    // Rounding down makes -0.5 show as -1 on the companions.
    return TruncToInt32(FloorF(valueF));
}

int32_t NumberWheelValue(int32_t value, int32_t delta, int32_t minimum, int32_t maximum)
{
    if (delta == 0)
        return value;
    // Each wheel message steps by one whatever the size of delta. The sum is taken in 64 bits, so
    // INT32_MAX + 1 is clamped rather than overflowing.
    return SaturateToInt32(Clamp<int64_t>(int64_t(value) + (delta > 0 ? 1 : -1), minimum, maximum));
}

bool NumberCharPasses(uint32_t character, bool ctrlOrAlt, bool wantsAllKeys)
{
    if (ctrlOrAlt)
        return character != u'\r' || wantsAllKeys;
    // Characters are checked one at a time, with no regard to where they land in the text.
    return (character >= u'0' && character <= u'9') || character == u'\b' || character == u',' ||
           character == u'-' || character == u'.';
}

cNumberLayout NumberAttachLayout(const cRect& rect, uint32_t options, int32_t spinWidth)
{
    cNumberLayout out;
    out.edit = rect;
    if ((options & (NumberEditSpin | NumberEditSlider)) == 0)
        return out;
    const int64_t l = rect.left, r = rect.right;
    // The edit takes two fifths of the width, but at least 50 pixels. For left 0 and right 300
    // this is 120, and with a spin width of 17 the edit ends at 103, the spin spans 103..120 and
    // the slider 122..300. For right 100 the result is 50.
    const int64_t e = std::max<int64_t>((r - l) * 2 / 5, 50);
    int64_t editRight = (options & NumberEditSlider) != 0 ? l + e : r;
    if ((options & NumberEditSpin) != 0) {
        editRight -= spinWidth;
        out.spin = cRect(SaturateToInt32(editRight), rect.top, SaturateToInt32(editRight + spinWidth), rect.bottom);
    }
    out.edit.right = SaturateToInt32(editRight);
    if ((options & NumberEditSlider) != 0)
        out.slider = cRect(SaturateToInt32(l + e + 2), rect.top, rect.right, rect.bottom);
    return out;
}

cNumberLayout NumberSetRectLayout(const cRect& rect, bool hasSpin, bool hasSlider, int32_t spinWidth)
{
    cNumberLayout out;
    out.edit = rect;
    const int64_t l = rect.left, r = rect.right;
    if (hasSlider) {
        // The edit part is also capped at the width, and a negative width counts as 0. For a width
        // of 30, max(12, 50) = 50 is cut to 30.
        const int64_t e = std::min(std::max<int64_t>((r - l) * 2 / 5, 50), std::max<int64_t>(r - l, 0));
        if (hasSpin) {
            out.edit.right = SaturateToInt32(l + e - spinWidth);
            out.spin = cRect(out.edit.right, rect.top, SaturateToInt32(l + e), rect.bottom);
        } else {
            out.edit.right = SaturateToInt32(l + e);
        }
        out.slider = cRect(SaturateToInt32(l + e + 2), rect.top, rect.right, rect.bottom);
        return out;
    }
    if (hasSpin) {
        out.edit.right = SaturateToInt32(r - spinWidth);
        // Without a slider the spin button sits right after the shortened edit, just as it does
        // after a move.
        out.spin = NumberSpinAfterMove(out.edit, spinWidth);
    }
    return out;
}

cRect NumberSpinAfterMove(const cRect& edit, int32_t spinWidth)
{
    return cRect(edit.right, edit.top, SaturateToInt32(int64_t(edit.right) + spinWidth), edit.bottom);
}

cRect NumberSliderAfterMove(const cRect& edit, const cRect& slider, bool hasSpin, int32_t spinWidth)
{
    // The 2-pixel gap appears only when a spin button sits between the box and the slider.
    const int64_t x = int64_t(edit.right) + (hasSpin ? 2 + int64_t(spinWidth) : 0);
    return cRect(SaturateToInt32(x), edit.top, SaturateToInt32(x + slider.GetWidth()),
                 SaturateToInt32(int64_t(edit.top) + slider.GetHeight()));
}

}  // namespace Window
