#pragma once
// The window sums of the convolution filters: for every pixel of a row, each channel's sum of
// weight × the channel of the window pixel, over an n × n window centred on the pixel. A window
// position outside the picture takes the centre pixel itself (the picture's edge is not
// repeated).
//
// Acc is the narrowest of int16_t, int32_t and int64_t that the weights cannot overflow (see
// SumsFitWithin).
// The pixels whose window lies inside the picture's columns sum whole rows of bytes at a time
// (one weight over a run of contiguous bytes, which the compiler vectorises); the window rows
// above or below the picture add their weights × the centre pixel. The few columns near the
// left and right sides take the per-pixel path.

#include "filters/RowLoops.h"
#include "painter/Picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Quorvane
{

// The largest window side the multiply-add path takes.
constexpr int32_t kMaddRows = 15;

// True when every partial sum of weight × byte over the weights stays within limit.
template <class Weight>
inline bool SumsFitWithin(const Weight* weights, int32_t count, int64_t limit)
{
    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        total += std::llabs(static_cast<long long>(weights[i])) * 255;
        if (total > limit)
            return false;
    }
    return true;
}

template <class Weight>
inline bool SumsFitInt32(const Weight* weights, int32_t count)
{
    return SumsFitWithin(weights, count, INT32_MAX);
}

template <class Weight>
inline bool SumsFitInt16(const Weight* weights, int32_t count)
{
    return SumsFitWithin(weights, count, INT16_MAX);
}

// 32-bit weights prepared for SSE2's 16-bit multiply-add (_mm_madd_epi16): each weight split
// into w = high × 256 + low with low 0..255, and the taps of a window row taken in pairs (j, j + 1),
// the last one of an odd row paired with a weight of 0. Each pair's two 16-bit halves are packed
// into one 32-bit word, low lane first.
struct sMaddWeights
{
    int32_t pairs = 0;          // pairs per window row
    std::vector<int32_t> high;  // [i * pairs + p]
    std::vector<int32_t> low;
};

// Splits the weights; false when a high part would not fit 16 bits or a sum of the high parts
// × 256 plus the low parts could leave 32 bits (the plain loop then does the work).
inline bool SplitForMadd(const int32_t* weights, int32_t n, sMaddWeights& out)
{
    int64_t total = 0;
    for (int32_t i = 0; i < n * n; ++i) {
        if (weights[i] < -(1 << 23) || weights[i] >= (1 << 23))
            return false;
        total += (std::llabs(static_cast<long long>(weights[i])) + 256) * 255;
        if (total > INT32_MAX)
            return false;
    }
    auto pack = [](int32_t a, int32_t b) { return int32_t(uint32_t(uint16_t(a)) | uint32_t(uint16_t(b)) << 16); };
    out.pairs = (n + 1) / 2;
    out.high.clear();
    out.low.clear();
    for (int32_t i = 0; i < n; ++i)
        for (int32_t p = 0; p < out.pairs; ++p) {
            const int32_t a = weights[i * n + 2 * p];
            const int32_t b = 2 * p + 1 < n ? weights[i * n + 2 * p + 1] : 0;
            out.high.push_back(pack(a >> 8, b >> 8));
            out.low.push_back(pack(a & 255, b & 255));
        }
    return true;
}

#if KW_FILTER_SSE2
// The sums of bytes k0 .. (up to) k1 - 1 of the inner columns, 16 bytes at a time in registers:
// rows[i] is window row i's source row, or null when it lies outside the picture. Stores the sums
// (overwriting) and returns the first byte not done.
inline ptrdiff_t MaddInnerSums(const uint8_t* const* rows, int32_t n, const sMaddWeights& weights, ptrdiff_t k0,
                               ptrdiff_t k1, int32_t* sums)
{
    const int32_t half = n / 2;
    const __m128i zero = _mm_setzero_si128();
    ptrdiff_t k = k0;
    for (; k + 16 <= k1; k += 16) {
        __m128i high[4] = {zero, zero, zero, zero}, low[4] = {zero, zero, zero, zero};
        for (int32_t i = 0; i < n; ++i) {
            if (!rows[i])
                continue;
            const uint8_t* row = rows[i] + k;
            for (int32_t p = 0; p < weights.pairs; ++p) {
                const int32_t j = 2 * p;
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * ptrdiff_t(j - half)));
                // The padding tap of an odd row has weight 0: it takes the first tap's bytes
                // rather than read past the window.
                const __m128i b =
                    j + 1 < n ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * ptrdiff_t(j + 1 - half)))
                              : a;
                const __m128i aLow = _mm_unpacklo_epi8(a, zero), aHigh = _mm_unpackhi_epi8(a, zero);
                const __m128i bLow = _mm_unpacklo_epi8(b, zero), bHigh = _mm_unpackhi_epi8(b, zero);
                const __m128i pairsOf[4] = {_mm_unpacklo_epi16(aLow, bLow), _mm_unpackhi_epi16(aLow, bLow),
                                            _mm_unpacklo_epi16(aHigh, bHigh), _mm_unpackhi_epi16(aHigh, bHigh)};
                const __m128i wHigh = _mm_set1_epi32(weights.high[size_t(i * weights.pairs + p)]);
                const __m128i wLow = _mm_set1_epi32(weights.low[size_t(i * weights.pairs + p)]);
                for (int32_t q = 0; q < 4; ++q) {
                    high[q] = _mm_add_epi32(high[q], _mm_madd_epi16(pairsOf[q], wHigh));
                    low[q] = _mm_add_epi32(low[q], _mm_madd_epi16(pairsOf[q], wLow));
                }
            }
        }
        for (int32_t q = 0; q < 4; ++q)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + k + 4 * q),
                             _mm_add_epi32(_mm_slli_epi32(high[q], 8), low[q]));
    }
    return k;
}
#endif

// sums[4x + c] for every x of row y and every byte c (the alpha sum included, unused by the
// callers). weights: n × n, row by row; n odd or even, half = n / 2. madd, for 32-bit sums, is
// the same weights split by SplitForMadd (SSE2 builds use it for the inner columns).
template <class Acc>
void WindowSums(const Painter::cPicture& source, int32_t y, int32_t n, const Acc* weights, Acc* sums,
                const sMaddWeights* madd = nullptr)
{
    const int32_t width = source.GetWidth(), height = source.GetHeight();
    const int32_t half = n / 2;
    const uint8_t* centreRow = source.GetRow(y);
    // Columns x0 .. x1 - 1 have every window column inside the picture.
    const int32_t x0 = std::min(half, width);
    const int32_t x1 = std::max(x0, width - (n - 1 - half));
    std::fill(sums, sums + 4 * ptrdiff_t(width), Acc(0));

    // The window rows outside the picture add their weights × the centre pixel.
    Acc outside = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t yy = y + i - half;
        if (yy < 0 || yy >= height)
            for (int32_t j = 0; j < n; ++j)
                outside = Acc(outside + weights[i * n + j]);
    }
    // The inner columns in chunks whose sums stay in the first-level cache while every tap
    // passes over them.
    constexpr ptrdiff_t kChunk = 4 * 256;
    for (ptrdiff_t k0 = 4 * ptrdiff_t(x0); k0 < 4 * ptrdiff_t(x1); k0 += kChunk) {
        const ptrdiff_t k1 = std::min(k0 + kChunk, 4 * ptrdiff_t(x1));
        ptrdiff_t kPlain = k0;  // where the plain loop starts
#if KW_FILTER_SSE2
        if constexpr (sizeof(Acc) == 4)
            if (madd && n <= kMaddRows) {
                const uint8_t* rows[kMaddRows];
                for (int32_t i = 0; i < n; ++i) {
                    const int32_t yy = y + i - half;
                    rows[i] = yy < 0 || yy >= height ? nullptr : source.GetRow(yy);
                }
                kPlain = MaddInnerSums(rows, n, *madd, k0, k1, sums);
            }
#endif
        for (int32_t i = 0; i < n; ++i) {
            const int32_t yy = y + i - half;
            if (yy < 0 || yy >= height)
                continue;
            const uint8_t* row = source.GetRow(yy);
            for (int32_t j = 0; j < n; ++j) {
                const Acc w = weights[i * n + j];
                if (w == 0)
                    continue;
                const uint8_t* s = row + 4 * ptrdiff_t(j - half);
                for (ptrdiff_t k = kPlain; k < k1; ++k)
                    sums[k] = Acc(sums[k] + w * Acc(s[k]));
            }
        }
        if (outside != 0)
            for (ptrdiff_t k = k0; k < k1; ++k)
                sums[k] = Acc(sums[k] + outside * Acc(centreRow[k]));
    }

    auto pixel = [&](int32_t x) {
        const uint8_t* centre = centreRow + 4 * ptrdiff_t(x);
        Acc* sum = sums + 4 * ptrdiff_t(x);
        for (int32_t i = 0; i < n; ++i) {
            const int32_t yy = y + i - half;
            const bool rowInside = yy >= 0 && yy < height;
            for (int32_t j = 0; j < n; ++j) {
                const int32_t xx = x + j - half;
                const uint8_t* s = rowInside && xx >= 0 && xx < width ? source.GetRow(yy) + 4 * ptrdiff_t(xx) : centre;
                const Acc w = weights[i * n + j];
                for (int32_t c = 0; c < 4; ++c)
                    sum[c] = Acc(sum[c] + w * Acc(s[c]));
            }
        }
    };
    for (int32_t x = 0; x < x0; ++x)
        pixel(x);
    for (int32_t x = x1; x < width; ++x)
        pixel(x);
}

}  // namespace Quorvane
