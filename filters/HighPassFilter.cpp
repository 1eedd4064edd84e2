#include "filters/HighPassFilter.h"

#include "base/SlaveProgress.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/RowLoops.h"

#include <new>

namespace Quorvane
{

namespace
{

// Row y of the destination: each colour (s - b + 255) / 2 of the source and blurred bytes, which
// lies in 0..255; alpha from the source. Each pixel is read before it is written, so the
// destination may be the source.
void SubtractRow(Painter::cPicture& destination, const Painter::cPicture& source, const Painter::cPicture& blurred,
                 int32_t y)
{
    const uint8_t* s = source.GetRow(y);
    const uint8_t* b = blurred.GetRow(y);
    uint8_t* d = destination.GetRow(y);
    const int32_t width = source.GetWidth();
    int32_t x = 0;
#if KW_FILTER_SSE2
    // (s + (255 - b)) / 2 is the rounded-up average of s and 255 - b less the bit that rounding added.
    const __m128i ones = _mm_set1_epi8(1);
    const __m128i allBits = _mm_set1_epi8(-1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int32_t>(kAlphaMask));
    for (; x + 4 <= width; x += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * ptrdiff_t(x)));
        const __m128i nb = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4 * ptrdiff_t(x))), allBits);
        const __m128i half = _mm_sub_epi8(_mm_avg_epu8(sv, nb), _mm_and_si128(_mm_xor_si128(sv, nb), ones));
        const __m128i result = _mm_or_si128(_mm_andnot_si128(alpha, half), _mm_and_si128(alpha, sv));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * ptrdiff_t(x)), result);
    }
#endif
    for (; x < width; ++x) {
        const ptrdiff_t i = 4 * ptrdiff_t(x);
        const uint8_t sourceAlpha = s[i + 3];
        for (int32_t c = 0; c < 3; ++c)
            d[i + c] = static_cast<uint8_t>((s[i + c] - b[i + c] + 255) / 2);
        d[i + 3] = sourceAlpha;
    }
}

}  // namespace

cFilter* cHighPassFilter::Clone() const { return CloneOf(*this); }

void cHighPassFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cHighPassFilter::SetSampleParameters() { radius = 2.0f; }

void cHighPassFilter::SetDefaultParameters() { radius = 1.0f; }

bool cHighPassFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                            cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    progress.Begin(height, 0);
    Pattern::cSlaveProgress slave(&progress);
    try {
        Painter::cPicture blurred;
        if (height > 0 && !blurred.Create32(width, height))
            return false;
        cGaussianBlurFilter blur;
        blur.radius = radius;
        blur.BuildKernel();
        if (!blur.Apply(blurred, source, destinationRect, sourceRect, slave))
            return false;
        ParallelRowPass(progress, height, [&](int32_t y) { SubtractRow(destination, source, blurred, y); });
    } catch (const std::bad_alloc&) {
        return false;
    }
    return !progress.IsCancelled();
}

}  // namespace Quorvane
