#include "filters/GrayScaleFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

namespace
{

uint32_t Grey(uint32_t pixel)
{
    const uint32_t b = pixel & 0xFF, g = (pixel >> 8) & 0xFF, r = (pixel >> 16) & 0xFF;
    const uint32_t grey = (19595 * r + 38470 * g + 7471 * b) >> 16;
    return grey | grey << 8 | grey << 16 | (pixel & kAlphaMask);
}

#if KW_FILTER_SSE2
__m128i GreyQuad(__m128i pixels)
{
    // The weights add up to 65536, so (19595 R + 38470 G + 7471 B) >> 16 equals
    // G + ((19595 (R - G) + 7471 (B - G)) >> 16) with an arithmetic shift (a floor). The two
    // differences fit 16 bits: B - G goes in the low half of each lane and R - G in the high
    // half, and one multiply-add of 16-bit halves gives the exact 32-bit sum.
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i b = _mm_and_si128(pixels, low);
    const __m128i g = _mm_and_si128(_mm_srli_epi32(pixels, 8), low);
    const __m128i r = _mm_and_si128(_mm_srli_epi32(pixels, 16), low);
    const __m128i differences = _mm_or_si128(_mm_and_si128(_mm_sub_epi32(b, g), _mm_set1_epi32(0xFFFF)),
                                             _mm_slli_epi32(_mm_sub_epi32(r, g), 16));
    const __m128i sum = _mm_madd_epi16(differences, _mm_set1_epi32(19595 << 16 | 7471));
    const __m128i grey = _mm_add_epi32(g, _mm_srai_epi32(sum, 16));
    const __m128i grey3 = _mm_or_si128(grey, _mm_or_si128(_mm_slli_epi32(grey, 8), _mm_slli_epi32(grey, 16)));
    return _mm_or_si128(grey3, _mm_and_si128(pixels, _mm_set1_epi32(static_cast<int32_t>(kAlphaMask))));
}
#endif

}  // namespace

cFilter* cGrayScaleFilter::Clone() const { return CloneOf(*this); }

void cGrayScaleFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cGrayScaleFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                             Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
#if KW_FILTER_SSE2
        MapRowQuads(destination, source, y, GreyQuad, Grey);
#else
        MapRowWordBlocks(destination, source, y, Grey);
#endif
    });
}

}  // namespace Quorvane
