#include "filters/RowLoops.h"

#include "base/Cancellation.h"
#include "base/ParallelFor.h"

#include <atomic>
#include <limits>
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
        // Every row that starts moves the position by one, so the progress sees base + 1,
        // base + 2, ... base + height, each once and in that order, as in the sequential loop.
        // A lock around each report would make the rows queue up behind one another when they
        // are short; instead a row counts itself, and whichever row finds nobody reporting takes
        // that part and reports every counted row. It gives the part back only when no row was
        // counted meanwhile, so no count is left unreported and no row ever waits for another;
        // the position may trail the rows other threads have begun by a few steps, and it stands
        // at base + height when the loop returns. state = 2 x (rows counted) + 1 while some row
        // is reporting.
        const int64_t base = progress.GetPos();
        std::atomic<int64_t> state{0};
        int64_t reported = 0;  // touched only by the row that is reporting
        Thread::cCancellation cancellation;

        Thread::ParallelFor(
            0, height,
            [&](int32_t y) {
                if (progress.IsCancelled()) {
                    cancellation.Cancel();
                    return;
                }
                // Count this row, and take the reporting part if nobody has it.
                int64_t seen = state.load(std::memory_order_relaxed);
                while (!state.compare_exchange_weak(seen, (seen + 2) | 1, std::memory_order_acquire,
                                                    std::memory_order_relaxed)) {
                }
                if ((seen & 1) == 0) {
                    int64_t counted = (seen >> 1) + 1;
                    for (;;) {
                        while (reported < counted)
                            progress.SetPos(HoldPosition(base + ++reported));
                        // Give the part back unless more rows were counted meanwhile.
                        int64_t expected = 2 * counted + 1;
                        if (state.compare_exchange_strong(expected, 2 * counted, std::memory_order_release,
                                                          std::memory_order_acquire))
                            break;
                        counted = expected >> 1;
                    }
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
