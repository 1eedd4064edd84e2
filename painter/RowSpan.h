#pragma once
// The memory that rows of pixels cover, to tell whether two sets of rows share any byte (a pass
// that reads one and writes the other may then only run its rows in order).

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Painter
{

// Bytes [low, end) covered by `height` rows of `width` 32-bit pixels, `stride` bytes apart from
// `first` (the stride may be negative). Empty for no rows.
struct cRowSpan
{
    uintptr_t low = 0;
    uintptr_t end = 0;

    cRowSpan() = default;
    cRowSpan(const uint8_t* first, ptrdiff_t stride, int32_t width, int32_t height)
    {
        if (height <= 0 || width <= 0)
            return;
        const uintptr_t top = reinterpret_cast<uintptr_t>(first);
        const uintptr_t bottom = reinterpret_cast<uintptr_t>(first + stride * (height - 1));
        low = std::min(top, bottom);
        end = std::max(top, bottom) + 4 * static_cast<uintptr_t>(width);
    }

    bool Overlaps(const cRowSpan& other) const { return low < other.end && other.low < end; }
};

}  // namespace Painter
