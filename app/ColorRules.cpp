/*
 * Plain-value arithmetic behind the colour choosers: clamping HSV, painting and picking on the
 * field, the hue bar and the alpha bar, percent and hex conversions, dialog layout, popup
 * placement and the recent-colour list. Paint, marker and pick functions for each control use
 * matching formulas, so a picked point lands under its marker. Picks widen to 64 bits before
 * multiplying and clamp afterwards, so far-off points from a captured drag give the end values
 * rather than overflow. No function keeps state.
 */
#include "app/ColorRules.h"

#include <algorithm>
#include "painter/Blend.h"

Painter::cHSV MakeHSV(int32_t hue, int32_t saturation, int32_t value)
{
    Painter::cHSV hsv;
    // Negative hues become 0 too; hue 400 becomes 0, hue 359 stays.
    hsv.hue = static_cast<int16_t>(hue >= 360 ? 0 : std::max(hue, 0));
    hsv.saturation = static_cast<uint8_t>(std::clamp(saturation, 0, 255));
    hsv.value = static_cast<uint8_t>(std::clamp(value, 0, 255));
    return hsv;
}

Painter::cHSV HSVOf(uint32_t colour)
{
    Painter::cHSV hsv;
    hsv.FromRGB(uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour));
    return hsv;
}

uint32_t ColorOfHSV(int32_t hue, int32_t saturation, int32_t value, uint32_t alpha)
{
    return MakeHSV(hue, saturation, value).ToRGB(uint8_t(alpha));
}

Painter::cHSV TakeByFieldRule(const Painter::cHSV& field, const Painter::cHSV& hsv)
{
    // Only a grey (saturation 0) takes the field's hue and the field's other members; value always
    // comes from hsv.
    if (hsv.saturation != 0)
        return hsv;
    Painter::cHSV kept = field;
    kept.saturation = 0;
    kept.value = hsv.value;
    return kept;
}

uint32_t FieldPixel(int32_t hue, int32_t j, int32_t i, int32_t w, int32_t h)
{
    if (w <= 0 || h <= 0)
        return 0xff000000u;
    // For w 256 and h 100: column 128 gives saturation 127, row 0 value 255, row 99 value 2.
    return ColorOfHSV(hue, j * 255 / w, (h - i) * 255 / h, 255);
}

cPoint FieldMarkerCentre(int32_t saturation, int32_t value, int32_t w, int32_t h)
{
    return cPoint(w * saturation / 255, (255 - value) * h / 255);
}

bool FieldPick(int32_t x, int32_t y, int32_t w, int32_t h, int32_t& saturation, int32_t& value)
{
    if (w <= 0 || h <= 0)
        return false;
    // x -10 gives 0 and x past w gives 255; y past h gives a negative value, clamped to 0.
    saturation = static_cast<int32_t>(std::clamp<int64_t>(int64_t(x) * 255 / w, 0, 255));
    value = static_cast<int32_t>(std::clamp<int64_t>((int64_t(h) - y) * 255 / h, 0, 255));
    return true;
}

int32_t HueBarHueAt(int32_t p, int32_t n)
{
    // p 0 gives 360 and p n - 1 gives 360 / n truncated, so the bar runs from red at its start
    // down toward red at its end.
    return n > 0 ? static_cast<int32_t>((int64_t(n) - p) * 360 / n) : 0;
}

int32_t HueBarMarker(int32_t hue, int32_t n)
{
    return std::min((360 - hue) * n / 360, n - 1);
}

bool HueBarPick(int32_t p, int32_t n, int32_t& hue)
{
    if (n <= 0)
        return false;
    // p 0 gives 360, which MakeHSV later holds as 0.
    hue = static_cast<int32_t>(std::clamp<int64_t>((int64_t(n) - p) * 360 / n, 0, 360));
    return true;
}

uint32_t AlphaBarPixel(int32_t x, int32_t y, int32_t w)
{
    // Cells alternate by the parity of x / 4 + y / 4, a 4 by 4 checkerboard.
    const uint32_t cell = ((x / 4 + y / 4) % 2 == 0) ? 0xff666666u : 0xff333333u;
    // The bytes are laid out blue, green, red, alpha, as FillPixels stores them, and reassembled
    // the same way below.
    uint8_t pixel[4] = {uint8_t(cell), uint8_t(cell >> 8), uint8_t(cell >> 16), uint8_t(cell >> 24)};
    const uint32_t alpha = w > 0 ? uint32_t(std::clamp(x * 255 / w, 0, 255)) : 0;
    Painter::BlendColorOver(pixel, alpha << 24 | 0x00ffffffu);
    return uint32_t(pixel[3]) << 24 | uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
}

int32_t AlphaBarMarker(int32_t alpha, int32_t w)
{
    // Alpha 0 gives -1, one column left of the bar; alpha 255 gives w - 1.
    return w * alpha / 255 - 1;
}

uint32_t AlphaBarMarkerColor(int32_t alpha)
{
    return alpha < 100 ? 0xffffffffu : 0xff000000u;
}

bool AlphaBarPick(int32_t x, int32_t w, int32_t& alpha)
{
    if (w <= 0)
        return false;
    alpha = static_cast<int32_t>(std::clamp<int64_t>(int64_t(x) * 255 / w, 0, 255));
    return true;
}

int32_t PercentOfByte(int32_t byte)
{
    // Adding 127 rounds to nearest: 128 gives 50, 2 gives 1, 1 gives 0, 255 gives 100.
    return (byte * 100 + 127) / 255;
}

int32_t ByteOfPercent(int32_t percent)
{
    // Truncates: 50 gives 127, 100 gives 255.
    return std::clamp(percent, 0, 100) * 255 / 100;
}

bool ParseHexColor(const char16_t* text, uint32_t& rgb)
{
    if (text == nullptr)
        return false;
    uint32_t value = 0;
    int32_t digits = 0;
    for (const char16_t* c = text; *c != 0; ++c, ++digits) {
        uint32_t digit;
        if (*c >= u'0' && *c <= u'9')
            digit = uint32_t(*c - u'0');
        else if (*c >= u'a' && *c <= u'f')
            digit = uint32_t(*c - u'a' + 10);
        else if (*c >= u'A' && *c <= u'F')
            digit = uint32_t(*c - u'A' + 10);
        else
            return false;
        // A ninth digit fails here; a non-hex character fails first, whatever the count.
        if (digits == 8)
            return false;
        value = value << 4 | digit;
    }
    if (digits == 0)
        return false;
    // For "12345678" the alpha byte 0x12 is dropped and rgb is 0x345678. On failure rgb is left
    // untouched.
    rgb = value & 0x00ffffffu;
    return true;
}

Container::cWideString FormatHexColor(uint32_t colour)
{
    Container::cWideString text;
    text.Format(u"%06x", colour & 0x00ffffffu);
    return text;
}

cColorDialogLayout ComputeColorDialogLayout(const cRect& display, int32_t hueBarWidth, int32_t alphaBarHeight,
                                            int32_t comboHeight, int32_t scrollBarWidth)
{
    // For display (0, 20, 300, 200), hue bar 20 wide and alpha bar 16 high: top is 16, the field
    // (0, 16, 276, 180), the hue bar (280, 16, 300, 180), the alpha bar (0, 184, 276, 200).
    const int32_t left = display.left, top = display.top - 4, right = display.right, bottom = display.bottom;
    cColorDialogLayout layout;
    layout.field = cRect(left, top, right - 4 - hueBarWidth, bottom - 4 - alphaBarHeight);
    layout.hueBar = cRect(right - hueBarWidth, top, right, bottom - 4 - alphaBarHeight);
    layout.alphaBar = cRect(left, bottom - alphaBarHeight, right - 4 - hueBarWidth, bottom);
    layout.combo = cRect(left, top, right, top + comboHeight);
    layout.swatches = cRect(left, top + comboHeight + 4, right - scrollBarWidth - 4, bottom - 4 - alphaBarHeight);
    layout.scrollBar = cRect(right - scrollBarWidth - 4, top + comboHeight + 4, right - 4, layout.swatches.bottom);
    return layout;
}

int32_t SwatchSize(int32_t clientWidth)
{
    // Width 400 gives 25; width 100 gives 6, raised to 8.
    return std::max(clientWidth / 16, 8);
}

cPoint PopupPlace(const cRect& box, int32_t popupHeight, int32_t screenHeight)
{
    const int32_t left = box.left - 50;
    int32_t top = box.bottom;
    // For a box spanning 200..220, popup 150 high, screen 400: 400 < 220 + 150 + 50, so the top
    // becomes 50.
    if (screenHeight < top + popupHeight + 50)
        top = box.top - popupHeight;
    return cPoint(left, top);
}

bool PushRecent(cRecentColors& recent, uint32_t colour)
{
    if ((colour >> 24) == 0)
        return false;
    // The list keeps its fixed length of 8; a colour already present is not removed first.
    std::copy(recent.begin() + 1, recent.end(), recent.begin());
    recent.back() = colour;
    return true;
}
