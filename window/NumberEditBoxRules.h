#pragma once
// The number edit box's computations over plain values: the displayed text of a value, the
// reading of typed text, the range clamps, the characters the box lets through, and where the
// box, its spin button and its slider go when the box is made, given a rectangle or moved.
//
// Integer sums are taken in 64 bits; floats reach an int only through TruncToInt32, so that NaN
// and infinities never meet an undefined conversion.

#include "base/Rect.h"
#include "base/WideString.h"

#include <cstdint>

namespace Window
{

// Options of a number edit box.
enum NumberEditOptions : uint32_t
{
    NumberEditSpin = 0x1,         // a spin button at the right
    NumberEditSlider = 0x2,       // a slider beyond the spin button
    NumberEditQuadratic = 0x4,    // the slider maps positions quadratically
    NumberEditSliderFixed = 0x10  // the slider stays where it is when the box moves
};

// The printf format of the displayed number, itself made by formatting: "%d"; "%0Wd" for a width
// W > 0; "%0.Df" for D decimals; "%0W.Df" for both.
void NumberFormat(Container::cWideString& out, int32_t width, int32_t decimals);
// The displayed text: the integer value with decimals 0, else the float value.
void NumberText(Container::cWideString& out, int32_t width, int32_t decimals, int32_t value, float valueF);

// The text as an integer: leading blanks, an optional sign and the digits after it; text that does
// not start with a number reads as 0; digit strings beyond the int32 range saturate.
int32_t ParseNumberInt(const char16_t* text);
// The text as a float: an optional sign, digits and a fraction after "."; text that does not start
// with a number reads as 0; beyond the float range gives an infinity of that sign.
float ParseNumberFloat(const char16_t* text);

// Whether the text shows a number inside the range: the integer it reads as with decimals 0, else the float. Text
// that is not a number (empty, a lone sign) shows none. A box whose text fails this shows its value again, held to
// the range, when the focus leaves it.
bool NumberTextInRange(const char16_t* text, int32_t decimals, int32_t minimum, int32_t maximum, float minimumF,
                       float maximumF);

// Clamps with the lower bound winning when the bounds cross; NaN counts as 0.
float ClampNumberF(float value, float minimum, float maximum);

// The values a box keeps after SetValue(value) and SetValueF(value).
struct cNumberValues
{
    int32_t value = 0;
    float valueF = 0.0f;
};
cNumberValues NumberFromInt(int32_t value, int32_t minimum, int32_t maximum, float minimumF, float maximumF);
// The integer bounds serve for both values.
cNumberValues NumberFromFloat(float value, int32_t minimum, int32_t maximum);
// What the spin button and the slider show: the integer value, or the float value rounded down
// when decimals are shown.
int32_t NumberCompanionValue(int32_t decimals, int32_t value, float valueF);

// The wheel on the box: no change for a zero delta, else one step up (positive) or down, clamped.
int32_t NumberWheelValue(int32_t value, int32_t delta, int32_t minimum, int32_t maximum);

// Whether a typed character reaches the edit. With Ctrl or Alt everything does except Return,
// which only a box that wants every key takes; without them only digits, backspace, ",", "-" and
// ".".
bool NumberCharPasses(uint32_t character, bool ctrlOrAlt, bool wantsAllKeys);

// Where the three windows go (the rectangles of the companions that exist; others empty).
struct cNumberLayout
{
    cRect edit;
    cRect spin;
    cRect slider;
};
// The split of the rectangle a box is created with (parent client coordinates): with a slider
// the edit keeps max(width x 2 / 5, 50) pixels (its spin button included) and the slider starts
// 2 pixels later; the spin button is spinWidth wide at the edit's right.
cNumberLayout NumberAttachLayout(const cRect& rect, uint32_t options, int32_t spinWidth);
// The split of SetRect's rectangle: as the attach step with a slider, the edit part never passing
// the right edge; without a slider the edit gives the spin button its width.
cNumberLayout NumberSetRectLayout(const cRect& rect, bool hasSpin, bool hasSlider, int32_t spinWidth);
// Where the companions follow a box moved to edit (x, y, width, height): the spin button right
// after it; the slider, keeping its size, 2 pixels after the spin button, or right after the box
// (no gap) without one.
cRect NumberSpinAfterMove(const cRect& edit, int32_t spinWidth);
cRect NumberSliderAfterMove(const cRect& edit, const cRect& slider, bool hasSpin, int32_t spinWidth);

}  // namespace Window
