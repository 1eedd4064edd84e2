#pragma once
// The arithmetic of the bar drawings: the progress bar's filled width, the slider's groove and
// thumb, and the caption grip's band. Pure functions, shared by the looks.

#include "base/Rect.h"

#include <cstdint>

namespace Skin
{

// The filled part of a progress bar width pixels wide: width * (position - minimum) /
// (maximum - minimum) in 64 bits, truncated and held to 0..width. A position past either end
// fills nothing or everything; an empty range (maximum = minimum) or a width below 1 gives 0.
int32_t ProgressFillWidth(int32_t width, int32_t position, int32_t minimum, int32_t maximum);

// The slider's thumb centre on a track of length pixels starting at start: (position -
// minimum) * length / (maximum - minimum) + start in 64 bits, truncated, held to the int32
// range. An empty range gives start.
int32_t SliderThumbX(int32_t start, int32_t length, int32_t position, int32_t minimum, int32_t maximum);

// The base look's slider parts. The groove and thumb are drawn only when the track is wider than
// 8 pixels and the range is not empty; the track is then shortened by 5 pixels at each end, the
// groove is 6 pixels high around the track's vertical centre cy, and the thumb is a 10 x 10
// square (drawn as an ellipse) centred at (thumbX, cy).
struct cSliderLayout
{
    bool drawn = false;
    cRect groove;  // the shortened track, cy - 3 to cy + 3
    int32_t thumbX = 0;
    cRect thumb;  // {thumbX - 5, cy - 5, thumbX + 5, cy + 5}
};
cSliderLayout BaseSliderLayout(const cRect& track, int32_t position, int32_t minimum, int32_t maximum);

// The band a control-bar caption's grip dots fill, as FillGripDots' x1, y1, x2, y2 in the
// caption's coordinates: 3 pixels deep at 4 to 7 from the caption's left (vertical caption) or
// top (horizontal), running from 5 pixels after the caption's start to 5 pixels before its end,
// and 11 pixels shorter at the end when the caption has a button.
cRect CaptionGripBand(const cRect& caption, bool vertical, bool hasButton);

}  // namespace Skin
