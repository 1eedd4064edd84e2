// AVX2 loops of the area scaler (see ScaleAvx2_p.h). Only the functions marked for AVX2 use it;
// the scaler asks UseScaleAvx2() before it calls any of them.
#include "painter/ScaleAvx2_p.h"

#include <atomic>

#if KW_SCALE_AVX2
#include <immintrin.h>
#endif

namespace Painter
{

namespace
{

std::atomic<bool> g_avx2Enabled{true};

bool ProcessorHasAvx2()
{
#if KW_SCALE_AVX2
    // GCC's check also asks the system whether it saves the 256-bit registers.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

}  // namespace

bool UseScaleAvx2()
{
    return ProcessorHasAvx2() && g_avx2Enabled.load(std::memory_order_relaxed);
}

void EnableScaleAvx2(bool enable)
{
    g_avx2Enabled.store(enable, std::memory_order_relaxed);
}

#if KW_SCALE_AVX2
namespace ScaleAvx2
{

#define KW_AVX2 __attribute__((target("avx2")))

namespace
{

// (n * m) >> s in each of eight 32-bit lanes, with m and s per lane: the products are formed in
// 64 bits, the even lanes and the odd lanes apart. Every quotient fits 32 bits.
KW_AVX2 inline __m256i DivideLanes(__m256i n, __m256i m, __m256i shiftEven, __m256i shiftOdd)
{
    const __m256i even = _mm256_srlv_epi64(_mm256_mul_epu32(n, m), shiftEven);
    const __m256i odd =
        _mm256_srlv_epi64(_mm256_mul_epu32(_mm256_srli_epi64(n, 32), _mm256_srli_epi64(m, 32)), shiftOdd);
    return _mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA);
}

// The same with one multiplier (in the low half of each 64-bit lane) and one shift for all lanes.
KW_AVX2 inline __m256i DivideLanes(__m256i n, __m256i m, __m128i shift)
{
    const __m256i even = _mm256_srl_epi64(_mm256_mul_epu32(n, m), shift);
    const __m256i odd = _mm256_srl_epi64(_mm256_mul_epu32(_mm256_srli_epi64(n, 32), m), shift);
    return _mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA);
}

// The B G R A sums of output columns 2c (low half) and 2c + 1 (high half).
KW_AVX2 inline __m256i ColumnPairSums(const uint32_t* pixels, const cQuadColumns& layout, size_t c)
{
    // Per 16-byte half: pixels 0 and 1, then 2 and 3, each as B0 B1 G0 G1 R0 R1 A0 A1.
    const __m256i order = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,  //
                                           0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i zero = _mm256_setzero_si256();
    const uint32_t* left = pixels + layout.first[2 * c];
    const uint32_t* right = pixels + layout.first[2 * c + 1];
    const int16_t* weights = layout.weights + c * layout.quads * 32;
    __m256i sum = zero;
    for (size_t q = 0; q < layout.quads; ++q, left += kQuad, right += kQuad, weights += 32) {
        const __m256i quads =
            _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(left))),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(right)), 1);
        const __m256i bytes = _mm256_shuffle_epi8(quads, order);
        const __m256i first = _mm256_unpacklo_epi8(bytes, zero);
        const __m256i last = _mm256_unpackhi_epi8(bytes, zero);
        sum = _mm256_add_epi32(sum, _mm256_madd_epi16(first, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights))));
        sum = _mm256_add_epi32(sum,
                               _mm256_madd_epi16(last, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 16))));
    }
    return sum;
}

}  // namespace

KW_AVX2 void RowPassQuads(const uint32_t* pixels, int32_t columns, const cQuadColumns& layout, uint32_t* b,
                          uint32_t* g, uint32_t* r)
{
    // The transposes below leave the columns in the order 0 2 4 6 1 3 5 7.
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i lowHalf = _mm256_set1_epi64x(0xFFFFFFFF);
    const size_t end = (static_cast<size_t>(columns) + 7) / 8 * 8;
    for (size_t j = 0; j < end; j += 8) {
        const size_t c = j / 2;
        const __m256i s01 = ColumnPairSums(pixels, layout, c);
        const __m256i s23 = ColumnPairSums(pixels, layout, c + 1);
        const __m256i s45 = ColumnPairSums(pixels, layout, c + 2);
        const __m256i s67 = ColumnPairSums(pixels, layout, c + 3);
        const __m256i bg0 = _mm256_unpacklo_epi32(s01, s23);
        const __m256i ra0 = _mm256_unpackhi_epi32(s01, s23);
        const __m256i bg1 = _mm256_unpacklo_epi32(s45, s67);
        const __m256i ra1 = _mm256_unpackhi_epi32(s45, s67);
        const __m256i blue = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi64(bg0, bg1), inOrder);
        const __m256i green = _mm256_permutevar8x32_epi32(_mm256_unpackhi_epi64(bg0, bg1), inOrder);
        const __m256i red = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi64(ra0, ra1), inOrder);
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(layout.multipliers + j));
        const __m256i shifts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(layout.shifts + j));
        const __m256i shiftEven = _mm256_and_si256(shifts, lowHalf);
        const __m256i shiftOdd = _mm256_srli_epi64(shifts, 32);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + j), DivideLanes(blue, m, shiftEven, shiftOdd));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(g + j), DivideLanes(green, m, shiftEven, shiftOdd));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(r + j), DivideLanes(red, m, shiftEven, shiftOdd));
    }
}

KW_AVX2 void AddWeighted(uint32_t* sums, const uint32_t* values, size_t count, uint32_t weight)
{
    const __m256i w = _mm256_set1_epi32(static_cast<int32_t>(weight));
    size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        __m256i* s = reinterpret_cast<__m256i*>(sums + k);
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + k));
        _mm256_storeu_si256(s, _mm256_add_epi32(_mm256_loadu_si256(s), _mm256_mullo_epi32(v, w)));
    }
    for (; k < count; ++k)
        sums[k] += weight * values[k];
}

KW_AVX2 void DividePack(const uint32_t* b, const uint32_t* g, const uint32_t* r, size_t count,
                        const cScaleDivider& divide, uint32_t* dst)
{
    const __m256i m = _mm256_set1_epi64x(divide.Multiplier());
    const __m128i s = _mm_cvtsi32_si128(static_cast<int32_t>(divide.Shift()));
    const __m256i alpha = _mm256_set1_epi32(static_cast<int32_t>(0xFF000000u));
    size_t j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m256i blue = DivideLanes(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + j)), m, s);
        const __m256i green = DivideLanes(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(g + j)), m, s);
        const __m256i red = DivideLanes(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r + j)), m, s);
        const __m256i pixels = _mm256_or_si256(_mm256_or_si256(blue, _mm256_slli_epi32(green, 8)),
                                               _mm256_or_si256(_mm256_slli_epi32(red, 16), alpha));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + j), pixels);
    }
    for (; j < count; ++j)
        dst[j] = divide(b[j]) | (divide(g[j]) << 8) | (divide(r[j]) << 16) | 0xFF000000u;
}

KW_AVX2 bool IsOpaque(const uint32_t* pixels, int32_t count)
{
    const __m256i alpha = _mm256_set1_epi32(static_cast<int32_t>(0xFF000000u));
    __m256i all = alpha;
    int32_t x = 0;
    for (; x + 8 <= count; x += 8)
        all = _mm256_and_si256(all, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + x)));
    uint32_t rest = 0xFF000000u;
    for (; x < count; ++x)
        rest &= pixels[x];
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(all, alpha)) == -1 && rest == 0xFF000000u;
}

#undef KW_AVX2

}  // namespace ScaleAvx2
#endif

}  // namespace Painter
