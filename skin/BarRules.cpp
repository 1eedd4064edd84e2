/*
 * Implements the bar geometry declared in the header: scaling a position over a range into a
 * progress fill width or a slider thumb offset, and fixed pixel insets for the slider parts and
 * the caption grip band. The arithmetic widens to 64 bits before subtracting or multiplying, and
 * an empty range returns early, so extreme int32 inputs neither overflow nor divide by zero.
 */
#include "skin/BarRules.h"

#include "base/Narrowing.h"

#include <algorithm>
#include <limits>

namespace Skin
{

int32_t ProgressFillWidth(int32_t width, int32_t position, int32_t minimum, int32_t maximum)
{
    const int64_t range = int64_t(maximum) - minimum;
    if (range == 0 || width <= 0)
        return 0;
    // |width| < 2^31 and |position - minimum| < 2^32: the product stays below 2^63.
    const int64_t filled = int64_t(width) * (int64_t(position) - minimum) / range;
    return static_cast<int32_t>(std::clamp<int64_t>(filled, 0, width));
}

int32_t SliderThumbX(int32_t start, int32_t length, int32_t position, int32_t minimum, int32_t maximum)
{
    const int64_t range = int64_t(maximum) - minimum;
    if (range == 0)
        return start;
    // Example: start 5, length 90 and position 50 over 0..100 give offset 45 and a thumb at 50; a
    // position outside the range places the thumb outside the track, since only the int32 limits
    // hold it.
    const int64_t offset = int64_t(length) * (int64_t(position) - minimum) / range;
    return SaturateToInt32(offset + start);
}

cSliderLayout BaseSliderLayout(const cRect& track, int32_t position, int32_t minimum, int32_t maximum)
{
    cSliderLayout layout;
    // Computed in 64 bits so that right minus left cannot overflow; at 8 pixels or less the
    // default layout, with drawn false, is returned.
    const int64_t width = int64_t(track.right) - track.left;
    if (width <= 8 || maximum == minimum)
        return layout;
    layout.drawn = true;
    const int32_t start = track.left + 5, end = track.right - 5;
    const int32_t cy = static_cast<int32_t>((int64_t(track.top) + track.bottom) / 2);
    layout.groove = cRect(start, cy - 3, end, cy + 3);
    layout.thumbX = SliderThumbX(start, end - start, position, minimum, maximum);
    const int32_t x = layout.thumbX;
    layout.thumb = cRect(SaturateToInt32(int64_t(x) - 5), cy - 5, SaturateToInt32(int64_t(x) + 5), cy + 5);
    return layout;
}

cRect CaptionGripBand(const cRect& caption, bool vertical, bool hasButton)
{
    // Example: a horizontal caption from x 0 to 100 with a button gives a band from x 5 to 84.
    const int32_t shorter = hasButton ? 11 : 0;
    if (vertical)
        return cRect(caption.left + 4, caption.top + 5, caption.left + 7, caption.bottom - 5 - shorter);
    return cRect(caption.left + 5, caption.top + 4, caption.right - 5 - shorter, caption.top + 7);
}

}  // namespace Skin
