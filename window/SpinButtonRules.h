#pragma once
// The spin button's computations over plain values: which half of the client a point hits, the
// halves' rectangles, one step, the arrow-key and wheel steps (shared with the number edit box),
// and the press delay and repeat interval of the held button.
//
// Values are int32; the sums are taken in 64 bits, so that a step at INT_MAX or a jump by 10
// never wraps.

#include "base/Rect.h"

#include <cstdint>

namespace Window
{

// Spin halves as the spin button stores them.
constexpr int32_t kSpinNone = -1;
constexpr int32_t kSpinUpper = 0;
constexpr int32_t kSpinLower = 1;

// The upper half: rows top to (top + bottom + 1) / 2, exclusive. The lower half: rows
// (top + bottom) / 2 to bottom. At an odd height both hold the middle row.
cRect SpinUpperHalf(const cRect& client);
cRect SpinLowerHalf(const cRect& client);
// The half under a point in client coordinates: points left or right of the client, or above
// or below it, hit none; the shared middle row belongs to the upper half.
int32_t SpinHalfAt(const cRect& client, int32_t x, int32_t y);

// One step: the upper half adds 1 up to the maximum, the lower half takes 1 down to the minimum.
// Any other half leaves the value.
int32_t SpinStep(int32_t value, int32_t half, int32_t minimum, int32_t maximum);
// Up or Down: Ctrl jumps to the maximum or minimum, Shift moves by 10, else by 1; clamped to
// the range (the lower bound wins when the bounds cross).
int32_t ArrowKeyValue(int32_t value, bool up, bool ctrl, bool shift, int32_t minimum, int32_t maximum);

// The delay before a held half repeats: (keyboard delay + 1) x 250 ms.
uint32_t SpinDelayMs(uint32_t keyboardDelay);
// The repeat interval of a held half: 1000 / (keyboard speed + 2) ms; a failed speed query
// counts as speed 31.
uint32_t SpinRepeatMs(uint32_t keyboardSpeed, bool known);

}  // namespace Window
