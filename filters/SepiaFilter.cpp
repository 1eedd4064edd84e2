#include "filters/SepiaFilter.h"

#include "filters/RowLoops.h"

#include <cstring>

namespace Quorvane
{

namespace
{

// The sepia tone of one pixel 0xAARRGGBB, in double precision.
uint32_t Sepia(uint32_t pixel)
{
    const double b = static_cast<int32_t>(pixel & 0xFF), g = static_cast<int32_t>((pixel >> 8) & 0xFF),
                 r = static_cast<int32_t>((pixel >> 16) & 0xFF);
    // The sums lie in 0 .. 1.351 * 255, so the truncation stays in range and only the top needs a
    // limit.
    const int32_t r2 = static_cast<int32_t>(0.393 * r + 0.769 * g + 0.189 * b);
    const int32_t g2 = static_cast<int32_t>(0.349 * r + 0.686 * g + 0.168 * b);
    const int32_t b2 = static_cast<int32_t>(0.272 * r + 0.534 * g + 0.131 * b);
    return uint32_t(b2 < 255 ? b2 : 255) | uint32_t(g2 < 255 ? g2 : 255) << 8 | uint32_t(r2 < 255 ? r2 : 255) << 16 |
           (pixel & kAlphaMask);
}

#if KW_FILTER_SSE2
// One channel of four pixels in integers: n = wr R + wg G + wb B with the weights in thousandths,
// and n / 1000 truncated. Where n is not a multiple of 1000 this is exactly what the double
// formula gives (its rounding errors are far smaller than the 1/1000 to the next integer); where
// it is, the double sum may come out just below the integer, so such lanes are marked in exact.
// rg holds R in the low and G in the high 16 bits of each lane, b holds B.
__m128i SepiaChannel(__m128i rg, __m128i b, int32_t wr, int32_t wg, int32_t wb, __m128i& exact)
{
    const __m128i n =
        _mm_add_epi32(_mm_madd_epi16(rg, _mm_set1_epi32(wg << 16 | wr)), _mm_madd_epi16(b, _mm_set1_epi32(wb)));
    // n is below 2^19, so the single-precision quotient is off by less than 0.0001 and the
    // truncation is n / 1000 or, right at a multiple, one less; the remainder corrects that.
    __m128i q = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(n), _mm_set1_ps(0.001f)));
    const __m128i remainder = _mm_sub_epi32(n, _mm_madd_epi16(q, _mm_set1_epi32(1000)));
    q = _mm_sub_epi32(q, _mm_cmpgt_epi32(remainder, _mm_set1_epi32(999)));
    exact = _mm_or_si128(exact, _mm_or_si128(_mm_cmpeq_epi32(remainder, _mm_setzero_si128()),
                                             _mm_cmpeq_epi32(remainder, _mm_set1_epi32(1000))));
    // q is at most 344 and its high 16 bits are 0, so a 16-bit minimum limits it to 255.
    return _mm_min_epi16(q, _mm_set1_epi32(255));
}

__m128i SepiaQuad(__m128i pixels)
{
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i b = _mm_and_si128(pixels, low);
    const __m128i g = _mm_and_si128(_mm_srli_epi32(pixels, 8), low);
    const __m128i r = _mm_and_si128(_mm_srli_epi32(pixels, 16), low);
    const __m128i rg = _mm_or_si128(r, _mm_slli_epi32(g, 16));
    __m128i exact = _mm_setzero_si128();
    const __m128i r2 = SepiaChannel(rg, b, 393, 769, 189, exact);
    const __m128i g2 = SepiaChannel(rg, b, 349, 686, 168, exact);
    const __m128i b2 = SepiaChannel(rg, b, 272, 534, 131, exact);
    if (_mm_movemask_epi8(exact) != 0) {
        // A sum at a multiple of 1000 (about one channel in a thousand): the double formula
        // decides, for all four pixels.
        uint32_t words[4];
        std::memcpy(words, &pixels, sizeof words);
        for (uint32_t& word : words)
            word = Sepia(word);
        __m128i result;
        std::memcpy(&result, words, sizeof words);
        return result;
    }
    return _mm_or_si128(_mm_or_si128(b2, _mm_slli_epi32(g2, 8)),
                        _mm_or_si128(_mm_slli_epi32(r2, 16),
                                     _mm_and_si128(pixels, _mm_set1_epi32(static_cast<int32_t>(kAlphaMask)))));
}
#endif

}  // namespace

cFilter* cSepiaFilter::Clone() const { return CloneOf(*this); }

void cSepiaFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cSepiaFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                         Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
#if KW_FILTER_SSE2
        MapRowQuads(destination, source, y, SepiaQuad, Sepia);
#else
        MapRowWordBlocks(destination, source, y, Sepia);
#endif
    });
}

}  // namespace Quorvane
