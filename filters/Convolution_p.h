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

#include "painter/Picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Quorvane
{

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

// sums[4x + c] for every x of row y and every byte c (the alpha sum included, unused by the
// callers). weights: n × n, row by row; n odd or even, half = n / 2.
template <class Acc>
void WindowSums(const Painter::cPicture& source, int32_t y, int32_t n, const Acc* weights, Acc* sums)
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
                for (ptrdiff_t k = k0; k < k1; ++k)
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
