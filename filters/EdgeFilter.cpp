#include "filters/EdgeFilter.h"

#include "filters/Convolution_p.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <new>
#include <vector>

namespace Quorvane
{

namespace
{

#if KW_FILTER_SSE2
// The output bytes of 16-bit sums, 16 at a time (four pixels, alpha from the source): |gx| + |gy|
// (at most 65534) plus an offset within ±2^17, clamped to 0..255. Returns the number of bytes done.
ptrdiff_t EdgeBytesSse2(const int16_t* gx, const int16_t* gy, const uint8_t* s, uint8_t* d, ptrdiff_t count,
                        int32_t offset)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i up = _mm_set1_epi16(static_cast<int16_t>(std::min(std::max(offset, 0), 65535)));
    const __m128i down = _mm_set1_epi16(static_cast<int16_t>(std::min(std::max(-offset, 0), 65535)));
    const __m128i limit = _mm_set1_epi16(255);
    const __m128i alpha = _mm_set1_epi32(int32_t(kAlphaMask));
    auto bytes = [&](const int16_t* h, const int16_t* v) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
        // |x| = max(x, -x); the two magnitudes and the offset added with unsigned saturation.
        const __m128i absA = _mm_max_epi16(a, _mm_sub_epi16(zero, a));
        const __m128i absB = _mm_max_epi16(b, _mm_sub_epi16(zero, b));
        __m128i sum = _mm_subs_epu16(_mm_adds_epu16(_mm_adds_epu16(absA, absB), up), down);
        // min(sum, 255) for unsigned lanes.
        return _mm_sub_epi16(sum, _mm_subs_epu16(sum, limit));
    };
    ptrdiff_t k = 0;
    for (; k + 16 <= count; k += 16) {
        const __m128i packed = _mm_packus_epi16(bytes(gx + k, gy + k), bytes(gx + k + 8, gy + k + 8));
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i out = _mm_or_si128(_mm_andnot_si128(alpha, packed), _mm_and_si128(alpha, source));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), out);
    }
    return k;
}
#endif

template <class Acc>
bool Detect(const cEdgeFilter& filter, Painter::cPicture& destination, const Painter::cPicture& source,
            Pattern::cProgress& progress)
{
    const int32_t width = source.GetWidth();
    Acc kx[9], ky[9];
    for (int32_t i = 0; i < 9; ++i) {
        kx[i] = filter.kernelX[i];
        ky[i] = filter.kernelY[i];
    }
    // 16-bit sums keep |gx| + |gy| below 2^16, so the step fits 32 bits once the offset is held
    // to ±2^17 (any offset beyond that clamps every byte the same way).
    using Value = std::conditional_t<sizeof(Acc) <= 2, int32_t, int64_t>;
    const Value offset = sizeof(Acc) <= 2 ? std::clamp<int32_t>(filter.offset, -(1 << 17), 1 << 17) : filter.offset;
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        std::vector<Acc> sums(8 * size_t(width));
        Acc* gx = sums.data();
        Acc* gy = gx + 4 * ptrdiff_t(width);
        WindowSums(source, y, 3, kx, gx);
        WindowSums(source, y, 3, ky, gy);
        const uint8_t* s = source.GetRow(y);
        uint8_t* d = destination.GetRow(y);
        ptrdiff_t k = 0;
#if KW_FILTER_SSE2
        if constexpr (sizeof(Acc) == 2)
            k = EdgeBytesSse2(gx, gy, s, d, 4 * ptrdiff_t(width), int32_t(offset));
#endif
        // The remaining bytes, then alpha copied over its byte.
        for (; k < 4 * ptrdiff_t(width); ++k) {
            const Value h = gx[k], v = gy[k];
            d[k] = static_cast<uint8_t>(std::clamp<Value>((h < 0 ? -h : h) + (v < 0 ? -v : v) + offset, 0, 255));
        }
        for (ptrdiff_t x = 0; x < width; ++x)
            d[4 * x + 3] = s[4 * x + 3];
    });
}

}  // namespace

cFilter* cEdgeFilter::Clone() const { return CloneOf(*this); }

void cEdgeFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cEdgeFilter::SetSampleParameters() { SetDefaultParameters(); }

void cEdgeFilter::SetDefaultParameters()
{
    offset = 5;
    spare = 1;
}

bool cEdgeFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                        Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    try {
        // The kernels are fields a job file may set to anything: 16-bit sums (eight lanes in a
        // vector) for kernels as small as Sobel's, 64-bit ones when 32 could overflow.
        if (SumsFitInt16(kernelX, 9) && SumsFitInt16(kernelY, 9))
            return Detect<int16_t>(*this, destination, source, progress);
        if (SumsFitInt32(kernelX, 9) && SumsFitInt32(kernelY, 9))
            return Detect<int32_t>(*this, destination, source, progress);
        return Detect<int64_t>(*this, destination, source, progress);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
