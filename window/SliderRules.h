#pragma once
// The arithmetic of the slider over plain values: its reset button, track and thumb, the linear
// and quadratic mappings between value and thumb position, and the positions of a track click and
// of a drag.
//
// Sums and products are computed in 64 bits: a number box's default range INT_MIN..INT_MAX can
// reach the slider. Float results reach an int only through TruncToInt32, so NaN never does.

#include "base/Rect.h"

#include <cstdint>

namespace Window
{

// The thumb is this many pixels wide.
constexpr int32_t kSliderThumbWidth = 6;
// The gap between the track's right end and the reset button.
constexpr int32_t kSliderButtonGap = 5;

// The small reset button at the client's right: a square of side (b - t) * 4 / 5, vertically
// centred, ending at r and never starting left of l. Without the button, the empty rectangle at r.
cRect SliderResetRect(const cRect& client, bool hasButton);
// The client with its right edge moved to the button's left - 5 when there is a button (never
// left of l).
cRect SliderTrackRect(const cRect& client, const cRect& resetRect, bool hasButton);
// The thumb: 6 pixels wide, the track's height, at
// track left + (position - min) * (track width - 6) / (max - min). An empty track gives its
// zero-width span inset 2 pixels top and bottom; a zero position range puts the thumb at the left.
cRect SliderThumbRect(const cRect& track, int32_t position, int32_t positionMin, int32_t positionMax);

// What a slider maps between: the value range (quadratic mapping only), the position range and
// the client width.
struct cSliderRange
{
    bool quadratic = false;
    int32_t valueMin = 0;
    int32_t valueMax = 100;
    int32_t positionMin = 0;
    int32_t positionMax = 100;
    int32_t width = 0;  // client width in pixels
};

// Linear: the position is the value. Quadratic (single precision):
// trunc(sqrt((value - vmin) / ((vmax - vmin) / w^2))) clamped to the position range; a negative
// root argument counts as 0; a zero value range or width gives the position minimum.
int32_t SliderValueToPosition(const cSliderRange& range, int32_t value);
// Linear: the position is the value. Quadratic (single precision):
// vmin + (vmax - vmin) / w^2 * position^2 clamped to the value range; a zero value range or width
// gives the value minimum.
float SliderPositionToValueF(const cSliderRange& range, int32_t position);
// The float value truncated (linear: the position itself).
int32_t SliderPositionToValue(const cSliderRange& range, int32_t position);

// The position a press on the track at x selects:
// clamp(min + (max - min) * (x - track left) / track width); min for an empty track.
int32_t SliderTrackClickPosition(const cRect& track, int32_t x, int32_t positionMin, int32_t positionMax);
// The position of a drag that began at pressPosition and has moved dx pixels:
// clamp(press + dx * (max - min) / track width); the press position (clamped) for an empty track.
int32_t SliderDragPosition(int32_t trackWidth, int32_t pressPosition, int32_t dx, int32_t positionMin,
                           int32_t positionMax);

// The part of a slider under a point.
enum class SliderPart : int32_t
{
    None = 0,
    Thumb = 1,
    Track = 2,
    ResetButton = 3,
};
// The thumb first, then the reset button (when there is one), else the track.
SliderPart SliderHitTest(const cRect& thumb, const cRect& resetRect, bool hasButton, int32_t x, int32_t y);

}  // namespace Window
