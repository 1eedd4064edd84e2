#include "filters/MedianFilter.h"

#include "filters/Morphology_p.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace Quorvane
{

namespace
{

constexpr int32_t kLargestSize = 101;
constexpr int32_t kLevels = 219;  // Y lies in 0..218
constexpr int32_t kBlockShift = 4;
constexpr int32_t kBlocks = (kLevels + (1 << kBlockShift) - 1) >> kBlockShift;

// The counts of each Y in the current window, with the counts of blocks of 16 levels, so that
// the level holding a given rank is found in at most 14 + 16 steps.
struct sWindowHistogram
{
    int32_t level[kLevels] = {};
    int32_t block[kBlocks] = {};

    void Add(uint8_t y, int32_t count)
    {
        level[y] += count;
        block[y >> kBlockShift] += count;
    }

    // The level of the pixel at position rank in Y order, and how many pixels of that level
    // come before it (the rank among equal Y).
    void Find(int32_t rank, int32_t& value, int32_t& within) const
    {
        int32_t b = 0;
        while (rank >= block[b]) {
            rank -= block[b];
            ++b;
        }
        int32_t v = b << kBlockShift;
        while (rank >= level[v]) {
            rank -= level[v];
            ++v;
        }
        value = v;
        within = rank;
    }
};

// The 3 × 3 median of the nine keys (sorted in place far enough that k[4] is the fifth
// smallest): the nineteen compare-exchanges of the classic median-of-nine network.
inline uint32_t MedianOfNine(uint32_t k[9])
{
    auto order = [k](int32_t a, int32_t b) {
        const uint32_t low = std::min(k[a], k[b]);
        k[b] = std::max(k[a], k[b]);
        k[a] = low;
    };
    order(1, 2), order(4, 5), order(7, 8), order(0, 1), order(3, 4), order(6, 7), order(1, 2), order(4, 5);
    order(7, 8), order(0, 3), order(5, 8), order(4, 7), order(3, 6), order(1, 4), order(2, 5), order(4, 7);
    order(4, 2), order(6, 4), order(4, 2);
    return k[4];
}

#if KW_FILTER_SSE2
// MedianOfNine on eight windows at once, keys in 16-bit lanes (Y × 16 + place is at most 3496).
inline __m128i MedianOfNine8(__m128i k[9])
{
    auto order = [k](int32_t a, int32_t b) {
        const __m128i low = _mm_min_epi16(k[a], k[b]);
        k[b] = _mm_max_epi16(k[a], k[b]);
        k[a] = low;
    };
    order(1, 2), order(4, 5), order(7, 8), order(0, 1), order(3, 4), order(6, 7), order(1, 2), order(4, 5);
    order(7, 8), order(0, 3), order(5, 8), order(4, 7), order(3, 6), order(1, 4), order(2, 5), order(4, 7);
    order(4, 2), order(6, 4), order(4, 2);
    return k[4];
}
#endif

}  // namespace

cFilter* cMedianFilter::Clone() const { return CloneOf(*this); }

void cMedianFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cMedianFilter::SetSampleParameters() { size = 9; }

void cMedianFilter::SetDefaultParameters() { size = 3; }

bool cMedianFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                          Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    if (size < 1) {
        Morphology::CopyPixelRows(destination, source);
        return true;
    }
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    progress.Begin(static_cast<int32_t>(std::min<int64_t>(2 * int64_t(height), INT32_MAX)), 0);
    if (width <= 0 || height <= 0)
        return !progress.IsCancelled();

    const int32_t side = std::min(size, kLargestSize);
    const int32_t half = side / 2;
    try {
        // The pixels are read from the source after rows of the destination are written; when
        // the two are one picture they are read from a copy.
        Painter::cPicture copy;
        const Painter::cPicture* from = &source;
        if (destination.GetPixels() == source.GetPixels()) {
            copy = source;
            from = &copy;
        }

        const Morphology::sLumaTable luma;
        const size_t w = static_cast<size_t>(width);
        std::vector<uint8_t> lumas(w * static_cast<size_t>(height));
        ParallelRowPass(progress, height, [&](int32_t y) {
            const uint8_t* p = from->GetRow(y);
            uint8_t* out = lumas.data() + static_cast<size_t>(y) * w;
            for (int32_t x = 0; x < width; ++x, p += 4)
                out[x] = luma(p);
        });
        if (progress.IsCancelled())
            return false;

        return ParallelRowPass(progress, height, [&](int32_t y) {
            const int32_t top = std::max(y - half, 0);
            const int32_t bottom = std::min(y - half + side, height);  // exclusive
            const uint8_t* windowRows = lumas.data() + static_cast<size_t>(top) * w;
            const int32_t rows = bottom - top;
            auto addColumn = [&](sWindowHistogram& histogram, int32_t column, int32_t count) {
                const uint8_t* p = windowRows + column;
                for (int32_t r = 0; r < rows; ++r, p += w)
                    histogram.Add(*p, count);
            };

            uint8_t* out = destination.GetRow(y);
            if (side == 3) {
                // Nine pixels at most: each window pixel's key is Y × 16 + its place in the
                // window's scan order, so keys differ and their order is the order by Y with
                // ties in scan order; the pixel of the key at n ÷ 2 is the median.
                int32_t x = 0;
#if KW_FILTER_SSE2
                // Whole windows of eight pixels x .. x + 7 at a time, columns x - 1 .. x + 8.
                if (rows == 3) {
                    const __m128i zero = _mm_setzero_si128();
                    for (x = 1; x + 9 <= width; x += 8) {
                        __m128i keys[9];
                        for (int32_t r = 0; r < 3; ++r)
                            for (int32_t c = 0; c < 3; ++c) {
                                const __m128i y8 = _mm_loadl_epi64(
                                    reinterpret_cast<const __m128i*>(windowRows + r * w + (x - 1 + c)));
                                keys[r * 3 + c] = _mm_or_si128(_mm_slli_epi16(_mm_unpacklo_epi8(y8, zero), 4),
                                                               _mm_set1_epi16(static_cast<int16_t>(r * 3 + c)));
                            }
                        alignas(16) uint16_t medians[8];
                        _mm_store_si128(reinterpret_cast<__m128i*>(medians), MedianOfNine8(keys));
                        for (int32_t i = 0; i < 8; ++i) {
                            const int32_t place = medians[i] & 15;
                            std::memcpy(out + 4 * static_cast<ptrdiff_t>(x + i),
                                        from->GetPixel(x + i - 1 + place % 3, top + place / 3), 4);
                        }
                    }
                    // The first column is left for the loop below, which starts again at 0 and
                    // skips what was done here.
                }
                const int32_t doneFrom = rows == 3 ? 1 : 0;
                const int32_t doneTo = x;
#else
                const int32_t doneFrom = 0, doneTo = 0;
#endif
                for (x = 0; x < width; ++x) {
                    if (x >= doneFrom && x < doneTo)
                        continue;
                    if (rows == 3 && x >= 1 && x + 1 < width) {
                        // A whole window: its nine keys in scan order.
                        const uint8_t* a = windowRows + (x - 1);
                        const uint8_t* b = a + w;
                        const uint8_t* c = b + w;
                        uint32_t keys[9] = {uint32_t(a[0]) << 4,     uint32_t(a[1]) << 4 | 1, uint32_t(a[2]) << 4 | 2,
                                            uint32_t(b[0]) << 4 | 3, uint32_t(b[1]) << 4 | 4, uint32_t(b[2]) << 4 | 5,
                                            uint32_t(c[0]) << 4 | 6, uint32_t(c[1]) << 4 | 7, uint32_t(c[2]) << 4 | 8};
                        const int32_t place = static_cast<int32_t>(MedianOfNine(keys) & 15);
                        std::memcpy(out + 4 * static_cast<ptrdiff_t>(x), from->GetPixel(x - 1 + place % 3, top + place / 3),
                                    4);
                        continue;
                    }
                    const int32_t left = std::max(x - 1, 0);
                    const int32_t right = std::min(x + 2, width);
                    const int32_t columns = right - left;
                    uint32_t keys[9];
                    int32_t n = 0;
                    const uint8_t* row = windowRows + left;
                    for (int32_t r = 0; r < rows; ++r, row += w)
                        for (int32_t i = 0; i < columns; ++i, ++n)
                            keys[n] = uint32_t(row[i]) << 4 | uint32_t(n);
                    std::nth_element(keys, keys + n / 2, keys + n);
                    const uint32_t chosen = keys[n / 2];
                    const int32_t place = static_cast<int32_t>(chosen & 15);
                    std::memcpy(out + 4 * static_cast<ptrdiff_t>(x),
                                from->GetPixel(left + place % columns, top + place / columns), 4);
                }
                return;
            }

            // The window of column x covers columns max(x - half, 0) .. min(x - half + side, width) - 1;
            // stepping right drops column x - half - 1 and takes column x - half + side - 1.
            sWindowHistogram histogram;
            for (int32_t c = 0; c < std::min(side - half, width); ++c)
                addColumn(histogram, c, 1);
            for (int32_t x = 0; x < width; ++x) {
                if (x > 0) {
                    if (x - half - 1 >= 0)
                        addColumn(histogram, x - half - 1, -1);
                    if (x - half + side - 1 < width)
                        addColumn(histogram, x - half + side - 1, 1);
                }
                const int32_t left = std::max(x - half, 0);
                const int32_t right = std::min(x - half + side, width);  // exclusive
                const int32_t count = rows * (right - left);
                int32_t value = 0, within = 0;
                histogram.Find(count / 2, value, within);

                // The pixel is the within-th of that Y in scan order: whole window rows are
                // counted until the one that holds it.
                const uint8_t* row = windowRows + left;
                int32_t r = 0;
                for (;; ++r, row += w) {
                    int32_t matches = 0;
                    for (int32_t i = 0; i < right - left; ++i)
                        matches += row[i] == value;
                    if (within < matches)
                        break;
                    within -= matches;
                }
                int32_t i = 0;
                for (;; ++i)
                    if (row[i] == value && within-- == 0)
                        break;
                std::memcpy(out + 4 * static_cast<ptrdiff_t>(x), from->GetPixel(left + i, top + r), 4);
            }
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
