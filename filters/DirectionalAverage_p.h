#pragma once
// The directional sample average shared by the zoom, radial and motion blurs.
//
// Each destination pixel is the average of a set of source samples: the pixel itself first,
// then every sample position of the filter that lies inside the picture (positions outside are
// skipped, neither clamped nor wrapped). Colours are weighted by alpha: B = Σ b·a ÷ Σ a and so
// on, the pixel keeping its own colours when Σ a = 0; alpha is Σ a ÷ n over the n samples
// taken. All divisions truncate.
//
// A row keeps one accumulator per pixel, so that a filter whose samples share one source row
// across the row (the zoom and motion blurs) drops a sample once for the row and walks x
// innermost. Sum is uint32_t while (samples + 1) × 255 × 255 fits in it, else uint64_t.

#include "base/Rect.h"
#include "filters/RowLoops.h"
#include "painter/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Quorvane
{
namespace DirectionalAverage
{

template <class Sum>
struct cPixelSums
{
    Sum b, g, r, a;  // Σ b'·a', Σ g'·a', Σ r'·a', Σ a'
    uint32_t n;      // samples taken
};

// The most samples (the pixel itself included) whose sums fit in 32 bits.
constexpr int64_t kMost32BitSamples = 0xFFFFFFFFll / (255 * 255);

template <class Sum>
inline void Add(cPixelSums<Sum>& sums, const uint8_t* p)
{
    const uint32_t a = p[3];
    sums.b += Sum(p[0] * a);
    sums.g += Sum(p[1] * a);
    sums.r += Sum(p[2] * a);
    sums.a += a;
    sums.n += 1;
}

// Every pixel of the source row starts its sums with itself.
template <class Sum>
inline void StartRow(std::vector<cPixelSums<Sum>>& sums, const uint8_t* row, int32_t width)
{
    sums.resize(static_cast<size_t>(width));
    for (int32_t x = 0; x < width; ++x) {
        sums[x] = cPixelSums<Sum>{0, 0, 0, 0, 0};
        Add(sums[x], row + 4 * ptrdiff_t(x));
    }
}

// The averages into the destination row; own is the source row (the colours kept where no
// sample has weight).
template <class Sum>
inline void FinishRow(uint8_t* destination, const std::vector<cPixelSums<Sum>>& sums, const uint8_t* own,
                      int32_t width)
{
    for (int32_t x = 0; x < width; ++x) {
        const cPixelSums<Sum>& s = sums[x];
        uint8_t* d = destination + 4 * ptrdiff_t(x);
        const uint8_t* o = own + 4 * ptrdiff_t(x);
        if (s.a > 0) {
            d[0] = static_cast<uint8_t>(s.b / s.a);
            d[1] = static_cast<uint8_t>(s.g / s.a);
            d[2] = static_cast<uint8_t>(s.r / s.a);
        } else {
            d[0] = o[0];
            d[1] = o[1];
            d[2] = o[2];
        }
        d[3] = static_cast<uint8_t>(s.a / s.n);
    }
}

// A float position p lies inside 0..limit-1 after
// truncation toward zero exactly when -1 < p < limit (NaN never does).
inline bool Inside(float p, float limit) { return p > -1.0f && p < limit; }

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
    auto hold = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return cRect(hold(r.left - reach), hold(r.top - reach), hold(r.right + reach), hold(r.bottom + reach));
}

// Rows 0..height-1 of the source copied into the destination as a parallel row loop.
bool CopyRows(Painter::cPicture& destination, const Painter::cPicture& source, Pattern::cProgress& progress);

}  // namespace DirectionalAverage
}  // namespace Quorvane
