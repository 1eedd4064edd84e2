/*
 * Apply replaces one exact 32-bit pixel value with another, row by row. With KW_FILTER_SSE2 it
 * compares four pixels per step; otherwise it maps single words.
 */
#include "filters/RGBFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

cFilter* cRGBFilter::Clone() const { return CloneOf(*this); }

void cRGBFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cRGBFilter::SetSampleParameters()
{
    sourceColor = 0xFFFFFFFF;
    destinationColor = 0xFF000000;
}

void cRGBFilter::SetDefaultParameters() { SetSampleParameters(); }

bool cRGBFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                       Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // A pixel word is its colour 0xAARRGGBB; the replacement keeps the source's alpha.
    const uint32_t from = sourceColor, to = (sourceColor & kAlphaMask) | (destinationColor & ~kAlphaMask);
    const auto single = [from, to](uint32_t p) { return p == from ? to : p; };
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
#if KW_FILTER_SSE2
        const __m128i from4 = _mm_set1_epi32(static_cast<int32_t>(from));
        const __m128i to4 = _mm_set1_epi32(static_cast<int32_t>(to));
        MapRowQuads(
            destination, source, y,
            [&](__m128i p) {
                const __m128i same = _mm_cmpeq_epi32(p, from4);
                // cmpeq sets a lane to all ones where the pixel equals from. The and/andnot pair
                // then picks to in those lanes and keeps the pixel in the others.
                return _mm_or_si128(_mm_and_si128(same, to4), _mm_andnot_si128(same, p));
            },
            single);
#else
        MapRowWordBlocks(destination, source, y, single);
#endif
    });
}

}  // namespace Quorvane
