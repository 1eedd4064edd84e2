#pragma once
// Row loops over the pool for the picture copies and the scaler: rows are split into consecutive
// bands, each computed from its inputs alone, so the bytes are the same for any number of threads.

#include "base/ParallelFor.h"

#include <algorithm>
#include <cstdint>

namespace Painter
{

// Bands per pool thread: enough to even out the threads, few enough that the rows a band reads
// again at its edges (the scaler shares source rows between neighbouring outputs) stay a small
// part of the work.
constexpr int64_t kBandsPerThread = 4;

// Calls band(first, end) over rows 0..height-1: once for all rows on the calling thread unless
// `parallel`, otherwise over consecutive bands on the pool. Bands must write only their own rows. Inside a loop
// scope whose cancellation has been cancelled no further band starts: the rows left out keep what they held, for
// work whose result is then thrown away.
template <typename Band>
void ForEachRowBand(int32_t height, bool parallel, Band&& band)
{
    const int64_t bands = parallel ? std::min<int64_t>(height, kBandsPerThread * Thread::GetPoolThreadCount()) : 1;
    if (bands <= 1) {
        if (height > 0)
            band(0, height);
        return;
    }
    Thread::ParallelFor(
        0, static_cast<int32_t>(bands),
        [&](int32_t k) {
            band(static_cast<int32_t>(int64_t(height) * k / bands),
                 static_cast<int32_t>(int64_t(height) * (k + 1) / bands));
        },
        Thread::cLoopScope::CurrentCancellation());
}

}  // namespace Painter
