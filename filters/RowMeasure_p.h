#pragma once
// Measuring passes over the rows of a picture on the pool: each block of rows counts into a
// partial result of its own, and the partials are merged one at a time. The merges add counts
// and integer sums, so the result does not depend on how the rows were spread over the threads.

#include "base/ParallelFor.h"
#include "base/Progress.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace Quorvane
{

// measure(y, partial) for every row y, in blocks of rows each with a value-initialised Partial,
// then merge(partial) for each block under a lock. When progress is given, every row first tests
// IsCancelled and a cancellation stops the measurement: false then. Reports no position.
template <class Partial, class Measure, class Merge>
bool MeasureRowBlocks(int32_t height, const Pattern::cProgress* progress, Measure&& measure, Merge&& merge)
{
    constexpr int32_t kRows = 16;
    const int32_t blocks = static_cast<int32_t>((int64_t(height) + kRows - 1) / kRows);
    std::mutex lock;
    Thread::cCancellation cancellation;
    std::atomic<bool> stopped{false};
    Thread::ParallelFor(
        0, blocks,
        [&](int32_t block) {
            Partial partial{};
            const int32_t first = block * kRows;
            const int32_t last = static_cast<int32_t>(std::min<int64_t>(height, int64_t(first) + kRows));
            for (int32_t y = first; y < last; ++y) {
                if (progress && progress->IsCancelled()) {
                    stopped.store(true, std::memory_order_relaxed);
                    cancellation.Cancel();
                    return;
                }
                measure(y, partial);
            }
            std::lock_guard<std::mutex> held(lock);
            merge(partial);
        },
        &cancellation);
    return !stopped.load(std::memory_order_relaxed);
}

}  // namespace Quorvane
