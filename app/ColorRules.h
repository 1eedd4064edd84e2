#pragma once
// The colour choosers' computations over plain values: the colours, picks and markers of the saturation/value
// field, the hue bar and the alpha bar; the field rule that keeps a grey's hue; the number and hexadecimal boxes'
// conversions; the colour dialog's layout and swatch size; the popup picker's placement; the recent colours.
// Sizes are client sizes in pixels; integer divisions truncate.
#include <array>
#include <cstdint>
#include "base/Point.h"
#include "base/Rect.h"
#include "base/WideString.h"
#include "painter/ColorModels.h"

// ---- Colours.
// HSV with a hue of 0..360 (360 is held as 0, the same red).
Painter::cHSV MakeHSV(int32_t hue, int32_t saturation, int32_t value);
// The HSV of a colour's red, green and blue.
Painter::cHSV HSVOf(uint32_t colour);
// The colour of an HSV (hue 0..360) with the alpha byte given.
uint32_t ColorOfHSV(int32_t hue, int32_t saturation, int32_t value, uint32_t alpha);
// The field rule: a saturated HSV is taken whole; a grey keeps the field's hue and brings saturation 0 and its
// value, so the field's picture does not turn red for every grey.
Painter::cHSV TakeByFieldRule(const Painter::cHSV& field, const Painter::cHSV& hsv);

// ---- The saturation/value field.
// Column j, row i: HSV(hue, j * 255 / w, (h - i) * 255 / h), opaque.
uint32_t FieldPixel(int32_t hue, int32_t j, int32_t i, int32_t w, int32_t h);
// The marker's centre: (w * saturation / 255, (255 - value) * h / 255). Its ellipse runs from the centre - 5 to
// the centre + 6.
cPoint FieldMarkerCentre(int32_t saturation, int32_t value, int32_t w, int32_t h);
// Saturation x * 255 / w and value (h - y) * 255 / h, each clamped to 0..255. False, with nothing written, for a
// field 0 wide or high.
bool FieldPick(int32_t x, int32_t y, int32_t w, int32_t h, int32_t& saturation, int32_t& value);

// ---- The hue bar (vertical: along its height; horizontal: along its width).
// The hue painted at a row (or column) p of an extent n: (n - p) * 360 / n; 0 for an empty extent.
int32_t HueBarHueAt(int32_t p, int32_t n);
// The marker's row (or column): (360 - hue) * n / 360, at most n - 1.
int32_t HueBarMarker(int32_t hue, int32_t n);
// The hue of a point, clamped to 0..360. False, with nothing written, for an empty extent.
bool HueBarPick(int32_t p, int32_t n, int32_t& hue);

// ---- The alpha bar.
// Column x of a bar w wide, row y: white with alpha x * 255 / w over 4 x 4 cells of 0xff666666 and 0xff333333.
uint32_t AlphaBarPixel(int32_t x, int32_t y, int32_t w);
// The marker column w * alpha / 255 - 1 and its colour: white while the alpha is below 100, else black.
int32_t AlphaBarMarker(int32_t alpha, int32_t w);
uint32_t AlphaBarMarkerColor(int32_t alpha);
// Alpha x * 255 / w clamped to 0..255. False, with nothing written, for a bar 0 wide.
bool AlphaBarPick(int32_t x, int32_t w, int32_t& alpha);

// ---- The number and hexadecimal boxes.
// A byte shown in percent: (byte * 100 + 127) / 255.
int32_t PercentOfByte(int32_t byte);
// A percent (clamped to 0..100) stored as a byte: percent * 255 / 100.
int32_t ByteOfPercent(int32_t percent);
// One to eight hexadecimal digits and nothing else; the value's low 24 bits are the red, green and blue. False for
// any other text.
bool ParseHexColor(const char16_t* text, uint32_t& rgb);
// The red, green and blue as six lower-case hexadecimal digits.
Container::cWideString FormatHexColor(uint32_t colour);

// ---- The colour dialog's layout.
struct cColorDialogLayout {
    cRect field;
    cRect hueBar;
    cRect alphaBar;
    cRect combo;
    cRect swatches;
    cRect scrollBar;
};
// The parts inside the tab's display area, whose top is raised by 4 first; the bars keep their width (hue) and
// height (alpha), the combo its height.
cColorDialogLayout ComputeColorDialogLayout(const cRect& display, int32_t hueBarWidth, int32_t alphaBarHeight,
                                            int32_t comboHeight, int32_t scrollBarWidth);
// The swatch size of a list of that client width: 16 a row, at least 8 pixels.
int32_t SwatchSize(int32_t clientWidth);

// ---- The popup picker.
// The picker's top-left for a box's window rectangle (screen): 50 pixels left of the box, below it; above it
// when the screen ends less than 50 pixels below the picker.
cPoint PopupPlace(const cRect& box, int32_t popupHeight, int32_t screenHeight);

// ---- Recent colours.
using cRecentColors = std::array<uint32_t, 8>;
// Moves every colour one place to the front (the first falls out) and puts the colour last. A colour whose alpha
// is 0 changes nothing (false).
bool PushRecent(cRecentColors& recent, uint32_t colour);
