#include "filters/HistogramEqualFilter.h"

#include "filters/RowLoops.h"
#include "painter/ColorModels.h"

#include <atomic>
#include <new>

namespace Quorvane
{

cFilter* cHistogramEqualFilter::Clone() const { return CloneOf(*this); }

void cHistogramEqualFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cHistogramEqualFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                                  Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth(), height = source.GetHeight();
    progress.Begin(height > INT32_MAX / 2 ? INT32_MAX : 2 * height, 0);

    try {
        // First pass: each row counts into a table of its own, then adds it to the shared
        // table with one atomic addition per level, so every pixel is counted exactly once
        // however the rows are spread over the threads. A picture holds at most 32767 x 32767
        // pixels, which fits a 32-bit count.
        std::atomic<uint32_t> histogram[256];
        for (std::atomic<uint32_t>& count : histogram)
            count.store(0, std::memory_order_relaxed);
        ParallelRowPass(progress, height, [&](int32_t y) {
            uint32_t counts[256] = {};
            const uint8_t* s = source.GetRow(y);
            for (int32_t x = 0; x < width; ++x, s += 4)
                ++counts[((66 * s[2] + 129 * s[1] + 25 * s[0] + 128) >> 8) + 16];
            for (int32_t level = 0; level < 256; ++level)
                if (counts[level] != 0)
                    histogram[level].fetch_add(counts[level], std::memory_order_relaxed);
        });
        if (progress.IsCancelled())
            return false;

        const int64_t pixels = int64_t(width) * height;
        const int64_t total = pixels == 0 ? 1 : pixels;
        uint8_t table[256];
        int64_t sum = 0;
        for (int32_t level = 0; level < 256; ++level) {
            sum += histogram[level].load(std::memory_order_relaxed);
            table[level] = ClampByte(sum * 255 / total);
        }

        // Second pass: the luma goes through the table; Cb, Cr and A stay.
        ParallelRowPass(progress, height, [&](int32_t y) {
            MapRowPixels(destination, source, y, [&table](const uint8_t* s, uint8_t* d) {
                const uint32_t colour =
                    (uint32_t(s[3]) << 24) | (uint32_t(s[2]) << 16) | (uint32_t(s[1]) << 8) | s[0];
                Painter::cYCbCr ycc;
                ycc.FromRGB(colour);
                ycc.y = table[ycc.y];
                const uint32_t result = ycc.ToRGB();
                d[0] = static_cast<uint8_t>(result);
                d[1] = static_cast<uint8_t>(result >> 8);
                d[2] = static_cast<uint8_t>(result >> 16);
                d[3] = static_cast<uint8_t>(result >> 24);
            });
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
    return !progress.IsCancelled();
}

}  // namespace Quorvane
