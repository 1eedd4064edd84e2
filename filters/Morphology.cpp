#include "filters/Morphology_p.h"

#include "base/Narrowing.h"
#include "base/ParallelFor.h"
#include "base/SlaveProgress.h"
#include "filters/MaximumFilter.h"
#include "filters/MinimumFilter.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

namespace Quorvane::Morphology
{

void CopyPixelRows(Painter::cPicture& destination, const Painter::cPicture& source)
{
    if (destination.GetPixels() == source.GetPixels() && destination.GetStride() == source.GetStride())
        return;
    const size_t bytes = 4 * static_cast<size_t>(source.GetWidth());
    for (int32_t y = 0; y < source.GetHeight(); ++y)
        std::memmove(destination.GetRow(y), source.GetRow(y), bytes);
}

namespace
{

// One pass from work into result. The first candidate in row-major scan order with the best key
// is found in two steps, which is exact: the best of each row's three columns (the first in
// the row on ties), then the best of the three rows' winners (the upper row on ties). Each row
// reads only work and the keys and writes only its own row of result, so the rows run in
// parallel with the same bytes for any number of threads. Returns whether any pixel changed;
// cancelled is set when a row found the progress cancelled.
template <bool kMaximum>
bool RunPass(Painter::cPicture& result, const Painter::cPicture& work, const sLumaTable& luma,
             std::vector<uint16_t>& keys, std::vector<uint8_t>& rowChanged, Pattern::cProgress& progress,
             bool& cancelled)
{
    const int32_t width = work.GetWidth();
    const int32_t height = work.GetHeight();
    const size_t w = static_cast<size_t>(width);

    // Key = alpha × Y (at most 255 × 218, so 16 bits hold it), in bands of rows on the pool.
    constexpr int32_t kBand = 16;
    Thread::ParallelFor(0, (height + kBand - 1) / kBand, [&](int32_t band) {
        for (int32_t y = band * kBand; y < std::min(height, (band + 1) * kBand); ++y) {
            const uint8_t* p = work.GetRow(y);
            uint16_t* k = keys.data() + static_cast<size_t>(y) * w;
            for (int32_t x = 0; x < width; ++x, p += 4)
                k[x] = static_cast<uint16_t>(p[3] * luma(p));
        }
    });

    // The winners of row r across columns x - 1 .. x + 1, kept for three rows in turn. The
    // maximum's best starts at 0 so a key of 0 never wins; the minimum's starts above every key
    // so the first candidate always does.
    constexpr int32_t kStart = kMaximum ? 0 : INT32_MAX;
    auto better = [](int32_t key, int32_t best) { return kMaximum ? key > best : key < best; };
    auto rowWinners = [&](int32_t r, uint16_t* bestKey, int16_t* bestColumn) {
        const uint16_t* k = keys.data() + static_cast<size_t>(r) * w;
        for (int32_t x = 0; x < width; ++x) {
            int32_t best = kStart;
            int32_t column = x;
            for (int32_t c = std::max(x - 1, 0); c <= std::min(x + 1, width - 1); ++c) {
                if (better(k[c], best)) {
                    best = k[c];
                    column = c;
                }
            }
            bestKey[x] = static_cast<uint16_t>(best);
            bestColumn[x] = static_cast<int16_t>(column);
        }
    };

    // Runs of rows on the pool; each run keeps the row winners of three rows in a ring.
    constexpr int32_t kRun = 32;
    cancelled = !ParallelRowRunPass(progress, height, kRun, [&](int32_t first, int32_t end) {
        std::vector<uint16_t> ringKey(3 * w);
        std::vector<int16_t> ringColumn(3 * w);
        auto slot = [&](int32_t r) { return static_cast<size_t>(r % 3) * w; };
        for (int32_t r = std::max(first - 1, 0); r <= std::min(first, height - 1); ++r)
            rowWinners(r, ringKey.data() + slot(r), ringColumn.data() + slot(r));
        for (int32_t y = first; y < end; ++y) {
            if (y + 1 < height)
                rowWinners(y + 1, ringKey.data() + slot(y + 1), ringColumn.data() + slot(y + 1));
            const int32_t firstRow = std::max(y - 1, 0);
            const int32_t lastRow = std::min(y + 1, height - 1);
            uint8_t* out = result.GetRow(y);
            const uint8_t* self = work.GetRow(y);
            bool changed = false;
            for (int32_t x = 0; x < width; ++x) {
                int32_t best = kStart;
                int32_t row = y;
                int32_t column = x;
                for (int32_t r = firstRow; r <= lastRow; ++r) {
                    const size_t at = slot(r) + static_cast<size_t>(x);
                    if (better(ringKey[at], best)) {
                        best = ringKey[at];
                        row = r;
                        column = ringColumn[at];
                    }
                }
                uint32_t chosen, previous;
                std::memcpy(&chosen, work.GetPixel(column, row), 4);
                std::memcpy(&previous, self + 4 * static_cast<ptrdiff_t>(x), 4);
                changed |= chosen != previous;
                std::memcpy(out + 4 * static_cast<ptrdiff_t>(x), &chosen, 4);
            }
            rowChanged[static_cast<size_t>(y)] = changed;
        }
    });
    return std::find(rowChanged.begin(), rowChanged.end(), uint8_t(1)) != rowChanged.end();
}

}  // namespace

bool RunExtremumPasses(Painter::cPicture& destination, const Painter::cPicture& source, int32_t passes, bool maximum,
                       Pattern::cProgress& progress)
{
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    const int64_t total = std::min<int64_t>(std::max<int64_t>(passes, 0) * std::max<int64_t>(height, 0), INT32_MAX);
    progress.Begin(static_cast<int32_t>(total), 0);
    const int32_t start = progress.GetPos();
    if (width <= 0 || height <= 0)
        return !progress.IsCancelled();

    try {
        // Each pass reads the previous pass's result (work) and writes every pixel of the
        // next; the two pictures swap roles between passes.
        Painter::cPicture first(source);
        Painter::cPicture second;
        second.Create32(width, height);
        Painter::cPicture* result = &first;
        Painter::cPicture* work = &second;
        const sLumaTable luma;
        std::vector<uint16_t> keys(static_cast<size_t>(width) * static_cast<size_t>(height));
        std::vector<uint8_t> rowChanged(static_cast<size_t>(height));
        bool cancelled = false;
        for (int32_t pass = 0; pass < passes; ++pass) {
            if (progress.IsCancelled())
                return false;
            std::swap(result, work);
            std::fill(rowChanged.begin(), rowChanged.end(), uint8_t(0));
            const bool changed = maximum ? RunPass<true>(*result, *work, luma, keys, rowChanged, progress, cancelled)
                                         : RunPass<false>(*result, *work, luma, keys, rowChanged, progress, cancelled);
            if (cancelled)
                return false;
            if (!changed) {
                progress.SetPos(SaturateToInt32(int64_t(start) + total));
                break;
            }
        }
        if (progress.IsCancelled())
            return false;
        CopyPixelRows(destination, *result);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return !progress.IsCancelled();
}

bool RunInTurn(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, int32_t passes, bool erodeFirst, Pattern::cProgress& progress)
{
    progress.Begin(0, 0);
    Pattern::cSlaveProgress slave(&progress);
    try {
        cMinimumFilter erosion;
        cMaximumFilter dilation;
        erosion.passes = dilation.passes = passes;
        erosion.size = dilation.size = 3;
        cFilter& first = erodeFirst ? static_cast<cFilter&>(erosion) : dilation;
        cFilter& second = erodeFirst ? static_cast<cFilter&>(dilation) : erosion;
        Painter::cPicture temporary(source);
        if (!first.Apply(temporary, source, destinationRect, sourceRect, slave))
            return false;
        return second.Apply(destination, temporary, destinationRect, sourceRect, slave);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane::Morphology
