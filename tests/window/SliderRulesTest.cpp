#include "window/SliderRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

using Window::cSliderRange;
using Window::SliderPart;

TEST(SliderGeometry, ResetButtonTrackAndThumb)
{
    struct Case
    {
        cRect client;
        bool button;
        cRect reset;
        cRect track;
    };
    const Case cases[] = {
        // 20 high: side 16, centred at 10 - 8; the track ends 16 + 5 before r.
        {cRect(0, 0, 200, 20), true, cRect(184, 2, 200, 18), cRect(0, 0, 179, 20)},
        // Odd height 21: side (21 * 4) / 5 = 16, top 10 - 8.
        {cRect(0, 0, 100, 21), true, cRect(84, 2, 100, 18), cRect(0, 0, 79, 21)},
        // Without the button: the empty rectangle at r and the whole client as the track.
        {cRect(0, 0, 200, 20), false, cRect(200, 0, 200, 20), cRect(0, 0, 200, 20)},
        // Narrower than the button: the button starts at l and the track never passes left of l.
        {cRect(0, 0, 10, 20), true, cRect(0, 2, 10, 18), cRect(0, 0, 0, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client.right);
        const cRect reset = Window::SliderResetRect(c.client, c.button);
        EXPECT_EQ(c.reset, reset);
        EXPECT_EQ(c.track, Window::SliderTrackRect(c.client, reset, c.button));
    }

    // Position 50 of 0..100 on a 106-pixel track: (106 - 6) * 50 / 100 = 50; the ends touch the track's ends.
    const cRect track(10, 0, 116, 20);
    EXPECT_EQ(cRect(60, 0, 66, 20), Window::SliderThumbRect(track, 50, 0, 100));
    EXPECT_EQ(cRect(10, 0, 16, 20), Window::SliderThumbRect(track, 0, 0, 100));
    EXPECT_EQ(cRect(110, 0, 116, 20), Window::SliderThumbRect(track, 100, 0, 100));
    // An empty track: the zero-width span inset 2 pixels top and bottom.
    EXPECT_EQ(cRect(0, 2, 0, 18), Window::SliderThumbRect(cRect(0, 0, 0, 20), 50, 0, 100));
    // A zero position range: the thumb at the track's left, whatever the position.
    EXPECT_EQ(cRect(10, 0, 16, 20), Window::SliderThumbRect(track, 77, 5, 5));
    // The widest range a number box can set: no overflow in the product.
    EXPECT_EQ(cRect(110, 0, 116, 20), Window::SliderThumbRect(track, INT_MAX, INT_MIN, INT_MAX));
    EXPECT_EQ(cRect(10, 0, 16, 20), Window::SliderThumbRect(track, INT_MIN, INT_MIN, INT_MAX));
}

TEST(SliderMapping, LinearAndQuadratic)
{
    cSliderRange linear;
    linear.positionMin = -10;
    linear.positionMax = 10;
    EXPECT_EQ(7, Window::SliderValueToPosition(linear, 7));
    EXPECT_EQ(-3, Window::SliderPositionToValue(linear, -3));
    EXPECT_FLOAT_EQ(-3.0f, Window::SliderPositionToValueF(linear, -3));

    // 0..100 on a 100-pixel slider: the track's midpoint (position 50) reads 25, and 25 maps back to 50.
    cSliderRange quad;
    quad.quadratic = true;
    quad.width = 100;
    EXPECT_EQ(25, Window::SliderPositionToValue(quad, 50));
    EXPECT_EQ(50, Window::SliderValueToPosition(quad, 25));
    EXPECT_EQ(100, Window::SliderValueToPosition(quad, 100));
    EXPECT_EQ(100, Window::SliderPositionToValue(quad, 100));
    EXPECT_EQ(0, Window::SliderPositionToValue(quad, 0));
    // A position past the range maps to a value clamped to the value range.
    EXPECT_EQ(100, Window::SliderPositionToValue(quad, 500));
    // Below the minimum: no root of a negative number, the position minimum.
    EXPECT_EQ(0, Window::SliderValueToPosition(quad, -40));
    EXPECT_EQ(0, Window::SliderValueToPosition(quad, INT_MIN));
}

TEST(SliderMapping, ZeroRangesAndExtremes)
{
    cSliderRange quad;
    quad.quadratic = true;
    quad.width = 100;
    quad.positionMin = 3;
    quad.valueMin = 40;
    quad.valueMax = 40;  // zero value range
    EXPECT_EQ(3, Window::SliderValueToPosition(quad, 40));
    EXPECT_EQ(40, Window::SliderPositionToValue(quad, 70));
    quad.valueMax = 100;
    quad.width = 0;  // zero width
    EXPECT_EQ(3, Window::SliderValueToPosition(quad, 90));
    EXPECT_EQ(40, Window::SliderPositionToValue(quad, 70));

    // A number box's default range INT_MIN..INT_MAX: the difference needs 64 bits.
    cSliderRange wide;
    wide.quadratic = true;
    wide.width = 200;
    wide.valueMin = INT_MIN;
    wide.valueMax = INT_MAX;
    wide.positionMax = 200;
    EXPECT_EQ(0, Window::SliderValueToPosition(wide, INT_MIN));
    EXPECT_EQ(200, Window::SliderValueToPosition(wide, INT_MAX));
    EXPECT_EQ(INT_MIN, Window::SliderPositionToValue(wide, 0));
    EXPECT_EQ(INT_MAX, Window::SliderPositionToValue(wide, 200));
}

TEST(SliderPointer, TrackClickDragAndHit)
{
    // 0..100 on a track 10..110: a click far right reaches the maximum, past the ends clamps.
    const cRect track(10, 0, 110, 20);
    EXPECT_EQ(95, Window::SliderTrackClickPosition(track, 105, 0, 100));
    EXPECT_EQ(100, Window::SliderTrackClickPosition(track, 400, 0, 100));
    EXPECT_EQ(0, Window::SliderTrackClickPosition(track, -50, 0, 100));
    EXPECT_EQ(INT_MIN, Window::SliderTrackClickPosition(track, 10, INT_MIN, INT_MAX));
    EXPECT_EQ(7, Window::SliderTrackClickPosition(cRect(5, 0, 5, 20), 30, 7, 9));  // empty track

    // Drags move by the pixel distance scaled to the range, clamped; 0..255 over 100 pixels.
    EXPECT_EQ(40 + 25, Window::SliderDragPosition(100, 40, 10, 0, 255));
    EXPECT_EQ(40 - 25, Window::SliderDragPosition(100, 40, -10, 0, 255));
    EXPECT_EQ(255, Window::SliderDragPosition(100, 40, 1000, 0, 255));
    EXPECT_EQ(0, Window::SliderDragPosition(100, 40, -1000, 0, 255));
    EXPECT_EQ(INT_MAX, Window::SliderDragPosition(100, 0, 100, INT_MIN, INT_MAX));
    EXPECT_EQ(40, Window::SliderDragPosition(0, 40, 30, 0, 255));

    const cRect thumb(50, 0, 56, 20);
    const cRect reset(184, 2, 200, 18);
    EXPECT_EQ(SliderPart::Thumb, Window::SliderHitTest(thumb, reset, true, 55, 10));
    EXPECT_EQ(SliderPart::ResetButton, Window::SliderHitTest(thumb, reset, true, 190, 10));
    EXPECT_EQ(SliderPart::Track, Window::SliderHitTest(thumb, reset, false, 190, 10));
    EXPECT_EQ(SliderPart::Track, Window::SliderHitTest(thumb, reset, true, 56, 10));
}

}  // namespace
