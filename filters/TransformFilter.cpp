/*
 * Samples a source picture bilinearly at the points a subclass's MapPoint names, one destination
 * pixel at a time. Apply records the source bounds, lets PrepareTransform build its data and seeds
 * ThreadRandom with 0. It then runs a per-row lambda: each point is held to ±2^30 and split into a
 * whole pixel and a fraction. Its four neighbours are read directly when all lie inside, otherwise
 * through FetchPixel and the edge mode, and Blend mixes them. Rows run in parallel only when
 * MapsPointsAlone is true and the pictures' bytes do not overlap; otherwise they run in order on
 * the calling thread.
 */
#include "filters/TransformFilter.h"

#include "filters/RowLoops.h"
#include "filters/ThreadRandom.h"
#include "painter/RowSpan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace Quorvane
{

namespace
{

// Source coordinates are held to +-2^30 before floor (NaN to -2^30): a far-away point then only
// picks its neighbours by the edge mode, and floor of it fits an int32 with room for + 1.
constexpr float kFarthest = 1073741824.0f;

inline float HoldCoordinate(float value)
{
    // Written as a negated >= so that NaN, which fails every comparison, goes to -kFarthest along
    // with large negatives.
    if (!(value >= -kFarthest))
        return -kFarthest;
    return value > kFarthest ? kFarthest : value;
}

inline uint32_t ReadWord(const uint8_t* p)
{
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Each channel of the four pixels weighted and summed in the order w00, w10, w01, w11, in double
// precision, then truncated. The weights add up to 1 within rounding, so a sum stays below 256.
inline uint32_t Blend(const uint32_t p[4], double w00, double w10, double w01, double w11)
{
#if KW_FILTER_SSE2
    // Blue and green in one register, red and alpha in the other; the same operations in the same
    // order as the plain form, lane by lane.
    const __m128i zero = _mm_setzero_si128();
    __m128d low = _mm_setzero_pd(), high = _mm_setzero_pd();
    const double weights[4] = {w00, w10, w01, w11};
    for (int i = 0; i < 4; ++i) {
        // The pixel's four bytes are widened to 32-bit lanes B, G, R, A.
        const __m128i words = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p[i])), zero), zero);
        const __m128d w = _mm_set1_pd(weights[i]);
        const __m128d lowTerm = _mm_mul_pd(w, _mm_cvtepi32_pd(words));
        // Shuffle 0x0E brings lanes 2 and 3 (R and A) down for the second pair of doubles.
        const __m128d highTerm = _mm_mul_pd(w, _mm_cvtepi32_pd(_mm_shuffle_epi32(words, 0x0E)));
        // The first term starts the sum instead of being added to zero, matching the plain form's
        // order of additions.
        low = i == 0 ? lowTerm : _mm_add_pd(low, lowTerm);
        high = i == 0 ? highTerm : _mm_add_pd(high, highTerm);
    }
    // Truncating conversion, like the cast in the plain form.
    const __m128i channels = _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high));
    const __m128i bytes16 = _mm_packs_epi32(channels, channels);
    // The signed and unsigned saturating packs hold each channel to 0..255 on the way back to four
    // bytes.
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(bytes16, bytes16)));
#else
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double sum = w00 * double((p[0] >> shift) & 0xFF) + w10 * double((p[1] >> shift) & 0xFF) +
                           w01 * double((p[2] >> shift) & 0xFF) + w11 * double((p[3] >> shift) & 0xFF);
        const uint32_t channel = static_cast<uint32_t>(sum);
        // Clamps a sum that rounding pushes to 256; no weight is negative, since dx and dy lie in
        // 0..1.
        result |= (channel > 255 ? 255u : channel) << shift;
    }
    return result;
#endif
}

// The bytes a picture's rows cover.
Painter::cRowSpan SpanOf(const Painter::cPicture& p)
{
    return Painter::cRowSpan(p.GetRow(0), p.GetStride(), p.GetWidth(), p.GetHeight());
}

}  // namespace

uint32_t cTransformFilter::FetchPixel(const Painter::cPicture& source, int32_t edgeMode, int32_t px, int32_t py)
{
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    if (px < 0 || px >= width || py < 0 || py >= height) {
        if (edgeMode == 0)
            return 0xFF000000u;
        if (edgeMode == 2) {
            // C++ % keeps the dividend's sign: px = -1 with width 10 gives -1, which the next
            // lines correct to 9.
            px %= width;
            py %= height;
            if (px < 0)
                px += width;
            if (py < 0)
                py += height;
        } else {
            // Any edgeMode other than 0 and 2 clamps to the nearest edge pixel.
            px = px < 0 ? 0 : px >= width ? width - 1 : px;
            py = py < 0 ? 0 : py >= height ? height - 1 : py;
        }
    }
    return ReadWord(source.GetPixel(px, py));
}

bool cTransformFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                             Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    // Set before PrepareTransform so that preparation and MapPoint can read the source size.
    bounds = cRect(0, 0, width, height);
    progress.Begin(height, 0);
    try {
        // An allocation failure during preparation fails the Apply before any pixel is written.
        PrepareTransform();
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Seeded after PrepareTransform, so draws made there do not shift the per-pixel sequence;
    // every Apply starts from the same state.
    ThreadRandom::Seed(0);
    const ptrdiff_t stride = source.GetStride();
    auto row = [&](int32_t y) {
        uint8_t* d = destination.GetRow(y);
        for (int32_t x = 0; x < width; ++x, d += 4) {
            float fx, fy;
            MapPoint(x, y, fx, fy);
            fx = HoldCoordinate(fx);
            fy = HoldCoordinate(fy);
            // Example: (2.25, 3.5) gives ix 2, iy 3, dx 0.25, dy 0.5 and weights 0.375, 0.125,
            // 0.375, 0.125 for the four neighbours.
            const float floorX = std::floor(fx), floorY = std::floor(fy);
            const int32_t ix = static_cast<int32_t>(floorX), iy = static_cast<int32_t>(floorY);
            const float dx = fx - floorX, dy = fy - floorY;
            uint32_t p[4];
            // ix < width − 1 and iy < height − 1 keep ix + 1 and iy + 1 inside, so the right and
            // lower neighbours are read at +4 bytes and +stride.
            if (ix >= 0 && ix < width - 1 && iy >= 0 && iy < height - 1) {
                const uint8_t* s = source.GetPixel(ix, iy);
                p[0] = ReadWord(s);
                p[1] = ReadWord(s + 4);
                p[2] = ReadWord(s + stride);
                p[3] = ReadWord(s + stride + 4);
            } else {
                p[0] = FetchPixel(source, edgeMode, ix, iy);
                p[1] = FetchPixel(source, edgeMode, ix + 1, iy);
                p[2] = FetchPixel(source, edgeMode, ix, iy + 1);
                p[3] = FetchPixel(source, edgeMode, ix + 1, iy + 1);
            }
            // 1 − dx is computed in float and then widened; the weight products are formed in
            // double.
            const double ox = 1.0f - dx, oy = 1.0f - dy;
            const uint32_t result = Blend(p, ox * oy, dx * oy, ox * dy, double(dx) * dy);
            std::memcpy(d, &result, sizeof result);
        }
    };
    // Parallel rows need both conditions: an order-free mapping, and a destination whose writes
    // cannot change source bytes still to be read.
    if (MapsPointsAlone() && !SpanOf(destination).Overlaps(SpanOf(source))) {
        try {
            return ParallelRowPass(progress, height, row);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    // The sequential path keeps the top-to-bottom, left-to-right order that ThreadRandom draws and
    // in-place reads follow.
    return RunSequentialRows(progress, height, row);
}

}  // namespace Quorvane
