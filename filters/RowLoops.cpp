#include "filters/RowLoops.h"

#include "base/Cancellation.h"
#include "base/Narrowing.h"
#include "base/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>

namespace Quorvane
{

namespace
{

// Reports the rows of one parallel pass. Every row that starts moves the position by one, so
// the progress sees base + 1, base + 2, ... base + height, each once and in that order, as in
// the sequential loop. A lock around each report would make the rows queue up behind one
// another when they are short; instead a row counts itself, and whichever row finds nobody
// reporting takes that part and reports every counted row. It gives the part back only when no
// row was counted meanwhile, so no count is left unreported and no row ever waits for another;
// the position may trail the rows other threads have begun by a few steps, and it stands at
// base + height when the pass ends.
class cRowReporter
{
public:
    explicit cRowReporter(Pattern::cProgress& progress) : m_progress(progress), m_base(progress.GetPos()) {}

    // Counts one row and reports what is counted unless another row is reporting.
    void CountRow()
    {
        // Count this row, and take the reporting part if nobody has it.
        int64_t seen = m_state.load(std::memory_order_relaxed);
        while (!m_state.compare_exchange_weak(seen, (seen + 2) | 1, std::memory_order_acquire,
                                              std::memory_order_relaxed)) {
        }
        if ((seen & 1) != 0)
            return;
        int64_t counted = (seen >> 1) + 1;
        for (;;) {
            while (m_reported < counted)
                m_progress.SetPos(SaturateToInt32(m_base + ++m_reported));
            // Give the part back unless more rows were counted meanwhile.
            int64_t expected = 2 * counted + 1;
            if (m_state.compare_exchange_strong(expected, 2 * counted, std::memory_order_release,
                                                std::memory_order_acquire))
                break;
            counted = expected >> 1;
        }
    }

private:
    Pattern::cProgress& m_progress;
    const int64_t m_base;
    // 2 x (rows counted) + 1 while some row is reporting.
    std::atomic<int64_t> m_state{0};
    int64_t m_reported = 0;  // touched only by the row that is reporting
};

}  // namespace

bool RunSequentialRows(Pattern::cProgress& progress, int32_t height, cRowFunction row)
{
    try {
        const int64_t base = progress.GetPos();
        for (int32_t y = 0; y < height; ++y) {
            if (progress.IsCancelled())
                break;
            progress.SetPos(SaturateToInt32(base + y + 1));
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
        cRowReporter reporter(progress);
        Thread::cCancellation cancellation;

        Thread::ParallelFor(
            0, height,
            [&](int32_t y) {
                if (progress.IsCancelled()) {
                    cancellation.Cancel();
                    return;
                }
                reporter.CountRow();
                row(y);
            },
            &cancellation);
    }
    return !progress.IsCancelled();
}

bool ParallelRowRunPass(Pattern::cProgress& progress, int32_t height, int32_t runLength, cRowRunFunction run)
{
    if (height > 0) {
        runLength = runLength < 1 ? 1 : runLength > height ? height : runLength;
        const int32_t runs = static_cast<int32_t>((int64_t(height) + runLength - 1) / runLength);
        cRowReporter reporter(progress);
        Thread::cCancellation cancellation;

        Thread::ParallelFor(
            0, runs,
            [&](int32_t index) {
                const int32_t first = index * runLength;
                const int32_t end = static_cast<int32_t>(std::min<int64_t>(int64_t(first) + runLength, height));
                int32_t y = first;
                for (; y < end; ++y) {
                    if (progress.IsCancelled()) {
                        cancellation.Cancel();
                        break;
                    }
                    reporter.CountRow();
                }
                if (y > first)
                    run(first, y);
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
