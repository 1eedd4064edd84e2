#include "filters/SpatialFilter.h"

#include "filters/Convolution_p.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <new>

namespace Quorvane
{

namespace
{

constexpr int32_t kLargestKernel = 15;

#if KW_FILTER_SSE2
// The output bytes of 32-bit sums, 16 at a time (four pixels, alpha from the source):
// clamp(sign × (sum ÷ 65536) + factor × s) with sign ±1 and factor -1..2. Returns the number of
// bytes done. |sum ÷ 65536| < 2^15, so the quotients pack into 16 bits exactly; the saturating
// 16-bit sums and the final unsigned pack clamp as the plain step does.
ptrdiff_t SpatialBytesSse2(const int32_t* sums, const uint8_t* s, uint8_t* d, ptrdiff_t count, int32_t sign,
                           int32_t factor)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(int32_t(kAlphaMask));
    const __m128i low = _mm_set1_epi32(0xFFFF);
    // The quotient truncated toward zero: negative sums get 65535 added before the shift.
    auto quotient = [&](const int32_t* p) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm_srai_epi32(_mm_add_epi32(x, _mm_and_si128(_mm_srai_epi32(x, 31), low)), 16);
    };
    auto step = [&](__m128i v, __m128i bytes) {
        if (sign < 0)
            v = _mm_sub_epi16(zero, v);
        switch (factor) {
        case -1: return _mm_subs_epi16(v, bytes);
        case 1: return _mm_adds_epi16(v, bytes);
        case 2: return _mm_adds_epi16(_mm_adds_epi16(v, bytes), bytes);
        default: return v;
        }
    };
    ptrdiff_t k = 0;
    for (; k + 16 <= count; k += 16) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i first = _mm_packs_epi32(quotient(sums + k), quotient(sums + k + 4));
        const __m128i second = _mm_packs_epi32(quotient(sums + k + 8), quotient(sums + k + 12));
        const __m128i packed = _mm_packus_epi16(step(first, _mm_unpacklo_epi8(source, zero)),
                                                step(second, _mm_unpackhi_epi8(source, zero)));
        const __m128i out = _mm_or_si128(_mm_andnot_si128(alpha, packed), _mm_and_si128(alpha, source));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), out);
    }
    return k;
}
#endif

// The rows of the convolution with weights of type Acc.
template <class Acc>
bool Convolve(const cSpatialFilter& filter, const std::vector<int64_t>& weights64, Painter::cPicture& destination,
              const Painter::cPicture& source, Pattern::cProgress& progress)
{
    const int32_t width = source.GetWidth();
    std::vector<Acc> weights(weights64.begin(), weights64.end());
    // 32-bit weights small enough also take the 16-bit multiply-add path.
    sMaddWeights madd;
    bool useMadd = false;
    if constexpr (sizeof(Acc) == 4)
        useMadd = SplitForMadd(weights.data(), filter.kernelSize, madd);
    const bool subtract = filter.subtractSource != 0, invert = filter.invertResult != 0, add = filter.addSource != 0;
    // Every output byte is clamp(sign × v + factor × s) with v the window sum ÷ 65536: sign -1
    // for invertResult alone, factor -1 for subtractSource, +1 for invertResult, plus 1 for
    // addSource.
    // 32-bit sums give |v| < 2^15, so the whole step fits 32 bits too.
    using Value = std::conditional_t<sizeof(Acc) <= 4, int32_t, int64_t>;
    const Value sign = !subtract && invert ? -1 : 1;
    const Value factor = (subtract ? -1 : invert ? 1 : 0) + (add ? 1 : 0);
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        std::vector<Acc> sums(4 * size_t(width));
        WindowSums(source, y, filter.kernelSize, weights.data(), sums.data(), useMadd ? &madd : nullptr);
        const uint8_t* s = source.GetRow(y);
        uint8_t* d = destination.GetRow(y);
        ptrdiff_t k = 0;
#if KW_FILTER_SSE2
        if constexpr (sizeof(Acc) == 4)
            k = SpatialBytesSse2(sums.data(), s, d, 4 * ptrdiff_t(width), int32_t(sign), int32_t(factor));
#endif
        // The remaining bytes, then alpha copied over its byte.
        for (; k < 4 * ptrdiff_t(width); ++k)
            d[k] = static_cast<uint8_t>(
                std::clamp<Value>(sign * Value(sums[size_t(k)] / 65536) + factor * Value(s[k]), 0, 255));
        for (ptrdiff_t x = 0; x < width; ++x)
            d[4 * x + 3] = s[4 * x + 3];
    });
}

}  // namespace

cSpatialFilter::cSpatialFilter()
{
    static const int32_t kEdges[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
    SetKernel(kEdges, 9, false, false);
}

void cSpatialFilter::SetKernel(const int32_t values[9], int32_t newDivisor, bool newSubtractSource,
                               bool newAddSource)
{
    kernelSize = 3;
    invertResult = 0;
    subtractSource = newSubtractSource ? 1 : 0;
    addSource = newAddSource ? 1 : 0;
    divisor = newDivisor;
    kernel.assign(values, values + 9);
    RecomputeScale();
}

void cSpatialFilter::RecomputeScale()
{
    half = kernelSize / 2;
    int64_t sum = 0;
    if (divisor != 0)
        for (int32_t k : kernel)
            sum += int64_t(k) / divisor;
    scale = sum == 0 ? 1.0 : 1.0 / double(sum);
}

bool cSpatialFilter::IsUsable() const
{
    return divisor != 0 && kernelSize >= 1 && kernelSize <= kLargestKernel &&
           kernel.size() >= size_t(kernelSize) * size_t(kernelSize);
}

bool cSpatialFilter::GetClassFlag() const { return true; }

cFilter* cSpatialFilter::Clone() const { return CloneOf(*this); }

void cSpatialFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cSpatialFilter::SetSampleParameters() { SetDefaultParameters(); }

void cSpatialFilter::SetDefaultParameters()
{
    static const int32_t kMean[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    spare = subtractSource = invertResult = addSource = 0;
    SetKernel(kMean, 9, false, false);
}

bool cSpatialFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                           Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth(), height = source.GetHeight();
    try {
        if (!IsUsable())
            return ParallelRowLoop(progress, height, [&](int32_t y) {
                std::memcpy(destination.GetRow(y), source.GetRow(y), 4 * size_t(width));
            });
        // The 16.16 weights: |k| < 2^31, |scale| <= 1 and |divisor| >= 1 keep them within 2^47,
        // and n² <= 225 of them times 255 within int64.
        const int32_t count = kernelSize * kernelSize;
        std::vector<int64_t> weights(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            weights[size_t(i)] = static_cast<int64_t>(double(float(kernel[size_t(i)])) * scale / divisor * 65536.0);
        if (SumsFitInt32(weights.data(), count))
            return Convolve<int32_t>(*this, weights, destination, source, progress);
        return Convolve<int64_t>(*this, weights, destination, source, progress);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
