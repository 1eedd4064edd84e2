#include "filters/RowLoops.h"

#include "base/Cancellation.h"
#include "base/ParallelFor.h"

#include <limits>
#include <mutex>
#include <new>

namespace Quorvane
{

namespace
{

// Positions are computed in 64 bits and held at the int32 limit, so that a progress already
// near its limit cannot make the arithmetic overflow.
int32_t HoldPosition(int64_t position)
{
    return position > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                           : static_cast<int32_t>(position);
}

}  // namespace

bool RunSequentialRows(Pattern::cProgress& progress, int32_t height, cRowFunction row)
{
    try {
        const int64_t base = progress.GetPos();
        for (int32_t y = 0; y < height; ++y) {
            if (progress.IsCancelled())
                break;
            progress.SetPos(HoldPosition(base + y + 1));
            row(y);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return !progress.IsCancelled();
}

bool SequentialRowLoop(Pattern::cProgress& progress, int32_t height, cRowFunction row)
{
    progress.Begin(height, 0);
    return RunSequentialRows(progress, height, row);
}

bool ParallelRowPass(Pattern::cProgress& progress, int32_t height, cRowFunction row)
{
    if (height > 0) {
        // A row takes the next position and reports it under one lock, so the progress sees
        // every position from GetPos() + 1 to GetPos() + height exactly once and in increasing
        // order, whichever rows happen to take them: the same steps as the sequential loop.
        std::mutex reportLock;
        int64_t next = int64_t(progress.GetPos()) + 1;
        Thread::cCancellation cancellation;

        Thread::ParallelFor(
            0, height,
            [&](int32_t y) {
                if (progress.IsCancelled()) {
                    cancellation.Cancel();
                    return;
                }
                {
                    std::lock_guard<std::mutex> held(reportLock);
                    progress.SetPos(HoldPosition(next++));
                }
                row(y);
            },
            &cancellation);
    }
    return !progress.IsCancelled();
}

bool ParallelRowLoop(Pattern::cProgress& progress, int32_t height, cRowFunction row)
{
    progress.Begin(height, 0);
    try {
        ParallelRowPass(progress, height, row);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return !progress.IsCancelled();
}

bool MeasureRows(Pattern::cProgress& progress, int32_t height, cRowFunction measure)
{
    try {
        for (int32_t y = 0; y < height; ++y) {
            if (progress.IsCancelled())
                return false;
            measure(y);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace Quorvane
