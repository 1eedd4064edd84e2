#pragma once
// The progress bar's decision over plain values: whether an auto-hiding bar hides or shows after a
// new position.

#include <cstdint>

namespace Window
{

// What an auto-hiding progress bar does after a new position.
enum class ProgressVisibility : int32_t
{
    Keep = 0,
    Hide = 1,
    Show = 2,
};
// A visible bar hides at the minimum or the maximum; a hidden bar shows when the position is
// above the minimum and not at the maximum. Without auto-hide nothing changes.
ProgressVisibility ProgressAutoHide(bool autoHide, bool visible, int32_t position, int32_t minimum,
                                    int32_t maximum);

}  // namespace Window
