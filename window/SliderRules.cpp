/*
 * Computes the slider's layout and value mappings as functions of rectangles and numbers alone,
 * with no window state. SliderResetRect feeds SliderTrackRect. Its track then feeds
 * SliderThumbRect and SliderTrackClickPosition, and its width feeds SliderDragPosition.
 * SliderHitTest takes the thumb and reset rectangles. The two quadratic mappings undo each other
 * up to truncation, and both are the identity in the linear case.
 */
#include "window/SliderRules.h"

#include "base/Geometry.h"
#include "base/Narrowing.h"
#include "window/Clamp.h"

#include <algorithm>
#include <cmath>

namespace Window
{

cRect SliderResetRect(const cRect& client, bool hasButton)
{
    if (!hasButton)
        return cRect(client.right, client.top, client.right, client.bottom);
    // Example: client (0, 0, 200, 20) gives side 16, left 184 and top 10 - 8 = 2, so the button is
    // (184, 2, 200, 18).
    const int64_t side = (int64_t(client.bottom) - client.top) * 4 / 5;
    const int64_t left = std::max<int64_t>(client.left, int64_t(client.right) - side);
    const int64_t top = (int64_t(client.top) + client.bottom) / 2 - side / 2;
    return cRect(static_cast<int32_t>(left), static_cast<int32_t>(top), client.right,
                 static_cast<int32_t>(top + side));
}

cRect SliderTrackRect(const cRect& client, const cRect& resetRect, bool hasButton)
{
    cRect track = client;
    if (hasButton) {
        // Continuing the example, the track ends at 200 - 16 - 5 = 179.
        const int64_t right = int64_t(client.right) - resetRect.GetWidth() - kSliderButtonGap;
        track.right = static_cast<int32_t>(std::max<int64_t>(client.left, right));
    }
    return track;
}

cRect SliderThumbRect(const cRect& track, int32_t position, int32_t positionMin, int32_t positionMax)
{
    const int64_t width = track.GetWidth();
    if (width <= 0)
        return cRect(track.left, track.top + 2, track.left, track.bottom - 2);
    const int64_t range = int64_t(positionMax) - positionMin;
    int64_t offset = 0;
    if (range != 0)
        offset = (int64_t(position) - positionMin) * (width - kSliderThumbWidth) / range;
    // The upper bound leaves room to add the thumb width without leaving the int32 range.
    const int64_t left = Clamp<int64_t>(int64_t(track.left) + offset, INT32_MIN, INT32_MAX - kSliderThumbWidth);
    return cRect(static_cast<int32_t>(left), track.top, static_cast<int32_t>(left + kSliderThumbWidth),
                 track.bottom);
}

int32_t SliderValueToPosition(const cSliderRange& range, int32_t value)
{
    if (!range.quadratic)
        return value;
    const int64_t span = int64_t(range.valueMax) - range.valueMin;
    if (span == 0 || range.width <= 0)
        return range.positionMin;
    const float widthF = static_cast<float>(range.width);
    // Value units per squared pixel: range 0..100 on width 100 gives 0.01, so value 25 gives
    // sqrt(25 / 0.01) = 50.
    const float perSquare = static_cast<float>(span) / (widthF * widthF);
    float argument = static_cast<float>(int64_t(value) - range.valueMin) / perSquare;
    // A value below the minimum (or a reversed range) would ask for the root of a negative number.
    if (!(argument > 0.0f))
        argument = 0.0f;
    const int32_t position = TruncToInt32(std::sqrt(argument));
    return Clamp(position, range.positionMin, range.positionMax);
}

float SliderPositionToValueF(const cSliderRange& range, int32_t position)
{
    if (!range.quadratic)
        return static_cast<float>(position);
    const int64_t span = int64_t(range.valueMax) - range.valueMin;
    if (span == 0 || range.width <= 0)
        return static_cast<float>(range.valueMin);
    const float widthF = static_cast<float>(range.width);
    const float positionF = static_cast<float>(position);
    // Example: position 50 with range 0..100 and width 100 gives 0 + 0.01 * 2500 = 25, undoing
    // SliderValueToPosition.
    const float value =
        static_cast<float>(range.valueMin) + static_cast<float>(span) / (widthF * widthF) * (positionF * positionF);
    return Clamp(value, static_cast<float>(range.valueMin), static_cast<float>(range.valueMax));
}

int32_t SliderPositionToValue(const cSliderRange& range, int32_t position)
{
    if (!range.quadratic)
        return position;
    // Clamped again in int32 because the float bounds are rounded: valueMax 2147483647 becomes
    // 2147483648.0f.
    return Clamp(TruncToInt32(SliderPositionToValueF(range, position)), range.valueMin, range.valueMax);
}

int32_t SliderTrackClickPosition(const cRect& track, int32_t x, int32_t positionMin, int32_t positionMax)
{
    const int64_t width = track.GetWidth();
    if (width <= 0)
        return positionMin;
    // Example: track (0, 0, 179, 20), x = 90 and range 0..100 give 9000 / 179 = 50. Clicks left or
    // right of the track clamp to the ends.
    const int64_t position =
        int64_t(positionMin) + (int64_t(positionMax) - positionMin) * (int64_t(x) - track.left) / width;
    return SaturateToInt32(Clamp<int64_t>(position, positionMin, positionMax));
}

int32_t SliderDragPosition(int32_t trackWidth, int32_t pressPosition, int32_t dx, int32_t positionMin,
                           int32_t positionMax)
{
    int64_t position = pressPosition;
    if (trackWidth > 0)
        position += int64_t(dx) * (int64_t(positionMax) - positionMin) / trackWidth;
    return SaturateToInt32(Clamp<int64_t>(position, positionMin, positionMax));
}

SliderPart SliderHitTest(const cRect& thumb, const cRect& resetRect, bool hasButton, int32_t x, int32_t y)
{
    // The thumb is tested first, so it wins where it overlaps the button; None is never returned.
    if (thumb.ContainsXY(x, y))
        return SliderPart::Thumb;
    if (hasButton && resetRect.ContainsXY(x, y))
        return SliderPart::ResetButton;
    return SliderPart::Track;
}

}  // namespace Window
