/*
 * Computes the spin button's halves, the half under a point, the value changes from a click or an
 * arrow key, and the auto-repeat timings, all kept within the int32 range.
 */
#include "window/SpinButtonRules.h"

#include "base/Narrowing.h"
#include "window/Clamp.h"

namespace Window
{

cRect SpinUpperHalf(const cRect& client)
{
    // Rounds the middle up, so an odd height gives the upper half the extra row. Top 0 and bottom
    // 21 give upper 0..11 and lower 10..21; the shared row 10 goes to the upper half because it is
    // tested first.
    const int64_t middle = (int64_t(client.top) + client.bottom + 1) / 2;
    return cRect(client.left, client.top, client.right, SaturateToInt32(middle));
}

cRect SpinLowerHalf(const cRect& client)
{
    const int64_t middle = (int64_t(client.top) + client.bottom) / 2;
    return cRect(client.left, SaturateToInt32(middle), client.right, client.bottom);
}

int32_t SpinHalfAt(const cRect& client, int32_t x, int32_t y)
{
    if (x < client.left || x >= client.right)
        return kSpinNone;
    const cRect upper = SpinUpperHalf(client);
    if (y >= upper.top && y < upper.bottom)
        return kSpinUpper;
    const cRect lower = SpinLowerHalf(client);
    if (y >= lower.top && y < lower.bottom)
        return kSpinLower;
    return kSpinNone;
}

int32_t SpinStep(int32_t value, int32_t half, int32_t minimum, int32_t maximum)
{
    // A value already above maximum steps to maximum, not past it.
    if (half == kSpinUpper)
        return SaturateToInt32(std::min<int64_t>(maximum, int64_t(value) + 1));
    if (half == kSpinLower)
        return SaturateToInt32(std::max<int64_t>(minimum, int64_t(value) - 1));
    return value;
}

int32_t ArrowKeyValue(int32_t value, bool up, bool ctrl, bool shift, int32_t minimum, int32_t maximum)
{
    int64_t next;
    // Ctrl jumps to the end of the range; Shift steps by 10, and a plain key steps by 1.
    if (ctrl)
        next = up ? maximum : minimum;
    else
        next = int64_t(value) + (up ? 1 : -1) * (shift ? 10 : 1);
    return SaturateToInt32(Clamp<int64_t>(next, minimum, maximum));
}

uint32_t SpinDelayMs(uint32_t keyboardDelay)
{
    // Example: a delay of 1 gives 500 ms.
    return static_cast<uint32_t>(std::min<uint64_t>((uint64_t(keyboardDelay) + 1) * 250, UINT32_MAX));
}

uint32_t SpinRepeatMs(uint32_t keyboardSpeed, bool known)
{
    // An unknown speed counts as 31, giving 1000 / 33 = 30 ms; speed 0 gives 500 ms.
    const uint64_t speed = known ? keyboardSpeed : 31;
    return static_cast<uint32_t>(1000 / (speed + 2));
}

}  // namespace Window
