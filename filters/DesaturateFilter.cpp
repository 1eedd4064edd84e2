#include "filters/DesaturateFilter.h"

#include "filters/RowLoops.h"

#include <algorithm>

namespace Quorvane
{

namespace
{

uint32_t Desaturated(uint32_t pixel)
{
    const uint32_t grey = std::max({pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF});
    return grey | grey << 8 | grey << 16 | (pixel & kAlphaMask);
}

#if KW_FILTER_SSE2
__m128i DesaturatedQuad(__m128i pixels)
{
    // The byte-wise maximum of the pixel and the pixel shifted down by one and two bytes holds
    // max(B, G, R) in each pixel's low byte; that byte is then copied into G and R.
    const __m128i low = _mm_set1_epi32(0xFF);
    __m128i grey = _mm_max_epu8(pixels, _mm_srli_epi32(pixels, 8));
    grey = _mm_and_si128(_mm_max_epu8(grey, _mm_srli_epi32(pixels, 16)), low);
    grey = _mm_or_si128(grey, _mm_or_si128(_mm_slli_epi32(grey, 8), _mm_slli_epi32(grey, 16)));
    return _mm_or_si128(grey, _mm_and_si128(pixels, _mm_set1_epi32(static_cast<int32_t>(kAlphaMask))));
}
#endif

}  // namespace

cFilter* cDesaturateFilter::Clone() const { return CloneOf(*this); }

void cDesaturateFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cDesaturateFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                              Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // The HSV round trip with the saturation set to 0 gives V = max(R, G, B) in all three
    // channels exactly (ToRGB scales V by (15300 - k * 0) / 15300), so the grey is taken
    // directly instead of converting every pixel twice.
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
#if KW_FILTER_SSE2
        MapRowQuads(destination, source, y, DesaturatedQuad, Desaturated);
#else
        MapRowWordBlocks(destination, source, y, Desaturated);
#endif
    });
}

}  // namespace Quorvane
