/*
 * Checks the spin-button rules as pure functions, with no window involved. The rules cover how a
 * client rectangle splits into an upper and a lower half, and which half a point hits. They also
 * cover how a click or an arrow key moves a value between its bounds, and how long the delay and
 * repeat timers wait. Each test feeds fixed numbers and compares the result with a worked value.
 */
#include "window/SpinButtonRules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

using Window::kSpinLower;
using Window::kSpinNone;
using Window::kSpinUpper;

TEST(SpinButtonRules, HalvesAtEvenAndOddHeights)
{
    // Even height 20: rows 0-9 upper, 10-19 lower.
    const cRect even(0, 0, 17, 20);
    EXPECT_EQ(cRect(0, 0, 17, 10), Window::SpinUpperHalf(even));
    EXPECT_EQ(cRect(0, 10, 17, 20), Window::SpinLowerHalf(even));
    // Odd height 21: row 10 lies in both rectangles and hits the upper half.
    const cRect odd(0, 0, 17, 21);
    EXPECT_EQ(cRect(0, 0, 17, 11), Window::SpinUpperHalf(odd));
    EXPECT_EQ(cRect(0, 10, 17, 21), Window::SpinLowerHalf(odd));

    // The client is half-open, so x runs 0..16 and y runs 0..20 in the odd rectangle. The cases at
    // x 17, y 21 and the negative coordinates therefore lie outside and give kSpinNone.
    struct Case
    {
        cRect client;
        int32_t x, y, half;
    } cases[] = {
        {even, 0, 0, kSpinUpper},  {even, 16, 9, kSpinUpper}, {even, 16, 10, kSpinLower},
        {even, 5, 19, kSpinLower}, {odd, 5, 10, kSpinUpper},  {odd, 5, 11, kSpinLower},
        {odd, 5, 20, kSpinLower},  {odd, -1, 5, kSpinNone},   {odd, 17, 5, kSpinNone},
        {odd, 5, 21, kSpinNone},   {odd, 5, -1, kSpinNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.half, Window::SpinHalfAt(c.client, c.x, c.y)) << c.x << "," << c.y << " in height "
                                                                     << c.client.GetHeight();
}

// SpinStep moves the value by one towards the given half, stops on the bound instead of passing
// it, and leaves the value unchanged for kSpinNone. The int32 cases prove the step is checked
// before the add, not after it.
TEST(SpinButtonRules, StepsStopAtTheBounds)
{
    EXPECT_EQ(6, Window::SpinStep(5, kSpinUpper, 0, 100));
    EXPECT_EQ(4, Window::SpinStep(5, kSpinLower, 0, 100));
    EXPECT_EQ(100, Window::SpinStep(100, kSpinUpper, 0, 100));
    EXPECT_EQ(0, Window::SpinStep(0, kSpinLower, 0, 100));
    EXPECT_EQ(5, Window::SpinStep(5, kSpinNone, 0, 100));
    // The ends of int32 do not wrap.
    EXPECT_EQ(INT32_MAX, Window::SpinStep(INT32_MAX, kSpinUpper, INT32_MIN, INT32_MAX));
    EXPECT_EQ(INT32_MIN, Window::SpinStep(INT32_MIN, kSpinLower, INT32_MIN, INT32_MAX));
}

// A plain arrow steps by 1, Shift steps by 10, and Ctrl jumps straight to the bound even when
// Shift is also held, so 50 down with both gives 0. A step that would pass a bound stops on it: 95
// + 10 gives 100, and INT32_MAX - 3 + 10 gives INT32_MAX without wrapping.
TEST(SpinButtonRules, ArrowKeys)
{
    struct Case
    {
        int32_t value;
        bool up, ctrl, shift;
        int32_t minimum, maximum, expected;
    } cases[] = {
        {50, true, false, false, 0, 100, 51},  {50, false, false, false, 0, 100, 49},
        {50, true, false, true, 0, 100, 60},   {50, false, false, true, 0, 100, 40},
        {95, true, false, true, 0, 100, 100},  {5, false, false, true, 0, 100, 0},
        {50, true, true, false, 0, 100, 100},  {50, false, true, true, 0, 100, 0},
        {100, true, false, false, 0, 100, 100},
        {INT32_MAX - 3, true, false, true, INT32_MIN, INT32_MAX, INT32_MAX},
        {INT32_MIN + 3, false, false, true, INT32_MIN, INT32_MAX, INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Window::ArrowKeyValue(c.value, c.up, c.ctrl, c.shift, c.minimum, c.maximum))
            << c.value << (c.up ? " up" : " down") << (c.ctrl ? " ctrl" : "") << (c.shift ? " shift" : "");
}

// SpinDelayMs grows by 250 ms per unit of its argument plus one: 0 gives 250, 1 gives 500, 3 gives
// 1000. The repeat values fit 1000 / (rate + 2) with integer division: a rate of 0 gives 500, and
// a rate of 31 gives 30.
TEST(SpinButtonRules, DelayAndRepeat)
{
    EXPECT_EQ(250u, Window::SpinDelayMs(0));
    EXPECT_EQ(500u, Window::SpinDelayMs(1));
    EXPECT_EQ(1000u, Window::SpinDelayMs(3));
    EXPECT_EQ(30u, Window::SpinRepeatMs(31, true));   // 1000 / 33
    EXPECT_EQ(500u, Window::SpinRepeatMs(0, true));
    EXPECT_EQ(30u, Window::SpinRepeatMs(0, false));  // a failed query counts as 31
}

}  // namespace
