#pragma once
// The directional sample average shared by the zoom, radial and motion blurs.
//
// Each destination pixel is the average of a set of source samples: the pixel itself first,
// then every sample position of the filter that lies inside the picture (positions outside are
// skipped, neither clamped nor wrapped). Colours are weighted by alpha: B = Σ b·a ÷ Σ a and so
// on, the pixel keeping its own colours when Σ a = 0; alpha is Σ a ÷ n over the n samples
// taken. All divisions truncate.
//
// A row keeps one set of sums per pixel (cRowSums), so that a filter whose samples share one
// source row across the row (the zoom and motion blurs) drops a sample once for the row and
// walks x innermost over the run of columns where the sample lies inside.

#include "base/Narrowing.h"
#include "base/Rect.h"
#include "filters/RowLoops.h"
#include "painter/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Quorvane
{
namespace DirectionalAverage
{

// A float position lies inside 0..limit-1 after truncation toward zero exactly when
// -1 < p < limit (NaN never does).
inline bool Inside(float p, float limit)
{
    return p > -1.0f && p < limit;
}

// The columns [first, end) of 0..count-1 whose position scale × x + offset (float, scale > 0)
// lies inside 0..limit-1. The position never falls as x grows, so the columns are one run,
// found by two bisections on the same float expression the samples use.
inline void InsideRun(float scale, float offset, int32_t count, float limit, int32_t& first, int32_t& end)
{
    int32_t lo = 0, hi = count;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (scale * float(mid) + offset > -1.0f)
            hi = mid;
        else
            lo = mid + 1;
    }
    first = lo;
    hi = count;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (scale * float(mid) + offset < limit)
            lo = mid + 1;
        else
            hi = mid;
    }
    end = lo;
}

// The sums of one row: Σ b·a, Σ g·a, Σ r·a and Σ a per pixel in 32 bits, which hold up to
// 66051 samples of 255 × 255. No pixel takes more: the zoom blur has at most 32767 samples and
// the radial blur 360; a motion sample lies inside only while |d| × |cos θ × spacing| < width and
// |d| × |sin θ × spacing| < height, an interval of d at most 32767 ÷ 0.707 long since one of the
// two factors is at least 0.707 with spacing ≥ 1. The sample counts are kept as steps (+1 where a
// run starts, -1 past its end).
class cRowSums
{
public:
    // Every pixel of the source row starts with itself as its first sample.
    void Start(const uint8_t* own, int32_t width)
    {
        m_width = width;
        m_sums.assign(4 * size_t(width), 0);
        m_steps.assign(size_t(width) + 1, 0);
        AddRun(own, 0, width, [](int32_t x) { return x; });
    }

    // For x in [first, end), the pixel of row at column column(x), one sample each.
    template <class Column> void AddRun(const uint8_t* row, int32_t first, int32_t end, Column&& column)
    {
        if (first >= end)
            return;
        uint32_t* sums = m_sums.data();
        for (int32_t x = first; x < end; ++x)
            AddPixel(sums + 4 * ptrdiff_t(x), row + 4 * ptrdiff_t(column(x)));
        m_steps[first] += 1;
        m_steps[end] -= 1;
    }

    // One sample p for the pixel at x alone (the radial blur's samples differ per pixel).
    void AddOne(int32_t x, const uint8_t* p)
    {
        AddPixel(m_sums.data() + 4 * ptrdiff_t(x), p);
        m_steps[x] += 1;
        m_steps[x + 1] -= 1;
    }

    // The averages into the destination row; own is the source row (the colours kept where no
    // sample has weight).
    void Finish(uint8_t* destination, const uint8_t* own)
    {
        int32_t count = 0;
        for (int32_t x = 0; x < m_width; ++x) {
            count += m_steps[x];
            uint8_t* d = destination + 4 * ptrdiff_t(x);
            const uint8_t* o = own + 4 * ptrdiff_t(x);
            const uint32_t* s = m_sums.data() + 4 * ptrdiff_t(x);
            const uint32_t b = s[0], g = s[1], r = s[2], a = s[3];
            if (a > 0) {
                d[0] = static_cast<uint8_t>(b / a);
                d[1] = static_cast<uint8_t>(g / a);
                d[2] = static_cast<uint8_t>(r / a);
            } else {
                d[0] = o[0];
                d[1] = o[1];
                d[2] = o[2];
            }
            d[3] = static_cast<uint8_t>(a / uint32_t(count));
        }
    }

private:
    static void AddPixel(uint32_t* sums, const uint8_t* p)
    {
#if KW_FILTER_SSE2
        uint32_t word;
        std::memcpy(&word, p, sizeof word);
        const __m128i zero = _mm_setzero_si128();
        const __m128i pixel = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(word)), zero);
        // (a, a, a, 1) in the low four 16-bit lanes: b·a, g·a, r·a and a, each at most 65025.
        const __m128i colourLanes = _mm_set_epi16(0, 0, 0, 0, 0, -1, -1, -1);
        const __m128i alphaLane = _mm_set_epi16(0, 0, 0, 0, 1, 0, 0, 0);
        const __m128i alpha = _mm_or_si128(_mm_and_si128(_mm_shufflelo_epi16(pixel, 0xFF), colourLanes), alphaLane);
        const __m128i products = _mm_unpacklo_epi16(_mm_mullo_epi16(pixel, alpha), zero);
        __m128i* at = reinterpret_cast<__m128i*>(sums);
        _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), products));
#else
        const uint32_t a = p[3];
        sums[0] += p[0] * a;
        sums[1] += p[1] * a;
        sums[2] += p[2] * a;
        sums[3] += a;
#endif
    }

    int32_t m_width = 0;
    std::vector<uint32_t> m_sums;
    std::vector<int32_t> m_steps;
};

// The centre of the zoom and radial blurs, trunc(percent × size ÷ 100 + offset) in double, held
// in ±2^30 for percentages far outside 0..100 (so that dx² + dy² fits in 64 bits). For the zoom
// the hold changes nothing: with the centre that far out, every sample but the pixel itself
// lies beyond the largest picture.
inline int32_t CentreOf(int32_t percent, int32_t size, int32_t offset)
{
    constexpr int32_t kFarthest = 1 << 30;
    return TruncateClamped(double(percent) * size / 100.0 + offset, -kFarthest, kFarthest);
}

// trunc of the distance from the rectangle's centre ((left + right) ÷ 2, (top + bottom) ÷ 2) to
// the point (px, py), in 64 bits.
inline int64_t CentreDistance(const cRect& r, int32_t px, int32_t py)
{
    const int64_t dx = (int64_t(r.left) + r.right) / 2 - px;
    const int64_t dy = (int64_t(r.top) + r.bottom) / 2 - py;
    return static_cast<int64_t>(std::sqrt(double(dx * dx) + double(dy * dy)));
}

// The rectangle widened by reach on every side, held in the int32 range.
inline cRect Widened(const cRect& r, int64_t reach)
{
    return cRect(SaturateToInt32(r.left - reach), SaturateToInt32(r.top - reach), SaturateToInt32(r.right + reach),
                 SaturateToInt32(r.bottom + reach));
}

// Rows 0..height-1 of the source copied into the destination as a parallel row loop.
bool CopyRows(Painter::cPicture& destination, const Painter::cPicture& source, Pattern::cProgress& progress);

}  // namespace DirectionalAverage
}  // namespace Quorvane
