#include "filters/GaussianBlurFilter.h"

#include "base/Narrowing.h"
#include "filters/GaussianBlur_p.h"

#include "base/ParallelFor.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

// How a pass computes a pixel. Both passes run the same step over a line of taps: tap k of
// output pixel i reads the pixel at lines[k] + 4 i, where lines holds the row pointers of the
// window (vertical pass) or the pixels of a row padded with copies of its edge pixels
// (horizontal pass, lines[k] = padded + 4 k). Per tap, with w its weight and (B, G, R, A) the
// pixel: aw = A w, wa = aw / 255; the sums SW = Σ w, SAW = Σ aw, SWA = Σ wa and SC = Σ C wa give
// A = SAW / SW and C = SC / SWA, or 0 in all four bytes when SWA is 0 (integer divisions,
// truncating).
//
// Every product and partial sum stays below 2^24 (the taps add up to at most 65536), so they are
// exact in int32 and in float lanes. Where every alpha of a window is 255, wa = w, SWA = SW and
// SAW = 255 SW, so each channel, alpha included, is Σ C w / SW: a plain weighted sum, taken two
// taps at a time by 16-bit multiply-adds when every tap fits in 15 bits. Windows with other
// alphas take the full step, four pixels at a time in float lanes.
//
// The temporary picture between the passes is kept in column strips (cStripPicture), and the
// vertical pass works through a run of rows one strip at a time, so the window rows it reads
// stay in cache even for kernels of a thousand taps and more.

namespace Quorvane
{

namespace
{

// The weights of two taps as the 16-bit pair a multiply-add takes (first tap in the low half).
uint32_t PairWeight(int32_t first, int32_t second)
{
    return static_cast<uint32_t>(first) | static_cast<uint32_t>(second) << 16;
}

// The kernel as one pass uses it.
struct sTaps
{
    const int32_t* weights = nullptr;
    int32_t count = 0;       // taps; the line arrays hold count + 1 pointers (one spare for the pairs)
    int32_t weightSum = 0;   // SW
    bool pairable = false;   // every tap fits in 15 bits
    std::vector<uint32_t> pairs;  // (count + 1) / 2 pair weights, the last one padded with 0
};

// A kernel as BuildKernel makes one: an odd number of taps of 0..65536 adding up to 1..65536,
// which keeps every sum of the passes below 2^24 and every divisor above 0.
bool IsSoundKernel(const std::vector<int32_t>& kernel, int32_t kernelSize)
{
    if (kernel.size() % 2 == 0 || kernelSize != static_cast<int64_t>(kernel.size()))
        return false;
    int64_t sum = 0;
    for (int32_t w : kernel) {
        if (w < 0 || w > 65536)
            return false;
        sum += w;
    }
    return sum > 0 && sum <= 65536;
}

sTaps MakeTaps(const std::vector<int32_t>& kernel)
{
    sTaps taps;
    taps.weights = kernel.data();
    taps.count = static_cast<int32_t>(kernel.size());
    int64_t sum = 0;
    bool pairable = true;
    for (int32_t w : kernel) {
        sum += w;
        pairable = pairable && w >= 0 && w <= 32767;
    }
    taps.weightSum = static_cast<int32_t>(sum);
    taps.pairable = pairable;
    if (pairable) {
        taps.pairs.resize((kernel.size() + 1) / 2);
        for (size_t j = 0; j < taps.pairs.size(); ++j)
            taps.pairs[j] = PairWeight(kernel[2 * j], 2 * j + 1 < kernel.size() ? kernel[2 * j + 1] : 0);
    }
    return taps;
}

// The full step for count pixels from byte offset 4 first of every line.
void BlendPixels(const uint8_t* const* lines, const sTaps& taps, int32_t first, int32_t count, uint8_t* out)
{
    int32_t i = 0;
#if KW_FILTER_SSE2
    // Four pixels at a time, one per float lane. Every value is an integer below 2^24, so float
    // products and sums are exact; so are the quotients by 255 (Divide255) and by SW and SWA
    // (DivideSums).
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128 weightSum = _mm_set1_ps(static_cast<float>(taps.weightSum));
    for (; i + 4 <= count; i += 4) {
        const ptrdiff_t offset = 4 * ptrdiff_t(first + i);
        __m128 saw = _mm_setzero_ps(), swa = saw, sb = saw, sg = saw, sr = saw;
        for (int32_t k = 0; k < taps.count; ++k) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lines[k] + offset));
            const __m128 aw = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(p, 24)),
                                         _mm_set1_ps(static_cast<float>(taps.weights[k])));
            const __m128 wa = Divide255(aw);
            saw = _mm_add_ps(saw, aw);
            swa = _mm_add_ps(swa, wa);
            sb = _mm_add_ps(sb, _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(p, low)), wa));
            sg = _mm_add_ps(sg, _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 8), low)), wa));
            sr = _mm_add_ps(sr, _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 16), low)), wa));
        }
        // Lanes whose SWA is 0 divide by 1 and are then cleared.
        const __m128 visible = _mm_cmpneq_ps(swa, _mm_setzero_ps());
        const __m128 divisor = _mm_or_ps(_mm_and_ps(visible, swa), _mm_andnot_ps(visible, _mm_set1_ps(1.0f)));
        const __m128i b = DivideSums(sb, divisor);
        const __m128i g = DivideSums(sg, divisor);
        const __m128i r = DivideSums(sr, divisor);
        const __m128i a = DivideSums(saw, weightSum);
        const __m128i pixels = _mm_or_si128(_mm_or_si128(b, _mm_slli_epi32(g, 8)),
                                            _mm_or_si128(_mm_slli_epi32(r, 16), _mm_slli_epi32(a, 24)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * ptrdiff_t(i)),
                         _mm_and_si128(pixels, _mm_castps_si128(visible)));
    }
#endif
    for (; i < count; ++i) {
        const ptrdiff_t offset = 4 * ptrdiff_t(first + i);
        uint32_t saw = 0, swa = 0, sb = 0, sg = 0, sr = 0;
        for (int32_t k = 0; k < taps.count; ++k) {
            const uint8_t* p = lines[k] + offset;
            const uint32_t aw = uint32_t(p[3]) * uint32_t(taps.weights[k]);
            const uint32_t wa = aw / 255u;
            saw += aw;
            swa += wa;
            sb += p[0] * wa;
            sg += p[1] * wa;
            sr += p[2] * wa;
        }
        uint8_t* d = out + 4 * ptrdiff_t(i);
        if (swa == 0) {
            std::memset(d, 0, 4);
        } else {
            d[0] = static_cast<uint8_t>(sb / swa);
            d[1] = static_cast<uint8_t>(sg / swa);
            d[2] = static_cast<uint8_t>(sr / swa);
            d[3] = static_cast<uint8_t>(saw / uint32_t(taps.weightSum));
        }
    }
}

// The weighted sums of windows whose alphas are all 255, for count pixels from byte offset
// 4 first of every line; each channel is Σ C w / SW.
void SumOpaquePixels(const uint8_t* const* lines, const sTaps& taps, int32_t first, int32_t count, uint8_t* out)
{
    int32_t i = 0;
#if KW_FILTER_SSE2
    // Four pixels (sixteen channels) at a time, two taps per multiply-add; the sums are below
    // 2^24 and their quotients by SW below 256, so DivideSums gives them exactly.
    const __m128i zero = _mm_setzero_si128();
    const __m128 divisor = _mm_set1_ps(static_cast<float>(taps.weightSum));
    const int32_t pairs = static_cast<int32_t>(taps.pairs.size());
    auto store = [&](__m128i s0, __m128i s1, __m128i s2, __m128i s3, int32_t at) {
        const __m128i q0 = DivideSums(_mm_cvtepi32_ps(s0), divisor);
        const __m128i q1 = DivideSums(_mm_cvtepi32_ps(s1), divisor);
        const __m128i q2 = DivideSums(_mm_cvtepi32_ps(s2), divisor);
        const __m128i q3 = DivideSums(_mm_cvtepi32_ps(s3), divisor);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q0, q1), _mm_packs_epi32(q2, q3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * ptrdiff_t(at)), bytes);
    };
    // Eight pixels (two 16-byte loads per line) while they last, so that each line's cache line
    // serves more pixels per visit.
    for (; i + 8 <= count; i += 8) {
        const ptrdiff_t offset = 4 * ptrdiff_t(first + i);
        __m128i s0 = zero, s1 = zero, s2 = zero, s3 = zero, s4 = zero, s5 = zero, s6 = zero, s7 = zero;
        const uint8_t* const* line = lines;
        for (int32_t j = 0; j < pairs; ++j, line += 2) {
            const __m128i w = _mm_set1_epi32(static_cast<int32_t>(taps.pairs[j]));
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line[0] + offset));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line[1] + offset));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line[0] + offset + 16));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line[1] + offset + 16));
            const __m128i lo = _mm_unpacklo_epi8(a, b);
            const __m128i hi = _mm_unpackhi_epi8(a, b);
            const __m128i lo2 = _mm_unpacklo_epi8(c, d);
            const __m128i hi2 = _mm_unpackhi_epi8(c, d);
            s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), w));
            s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), w));
            s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), w));
            s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), w));
            s4 = _mm_add_epi32(s4, _mm_madd_epi16(_mm_unpacklo_epi8(lo2, zero), w));
            s5 = _mm_add_epi32(s5, _mm_madd_epi16(_mm_unpackhi_epi8(lo2, zero), w));
            s6 = _mm_add_epi32(s6, _mm_madd_epi16(_mm_unpacklo_epi8(hi2, zero), w));
            s7 = _mm_add_epi32(s7, _mm_madd_epi16(_mm_unpackhi_epi8(hi2, zero), w));
        }
        store(s0, s1, s2, s3, i);
        store(s4, s5, s6, s7, i + 4);
    }
    for (; i + 4 <= count; i += 4) {
        const ptrdiff_t offset = 4 * ptrdiff_t(first + i);
        __m128i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
        const uint8_t* const* line = lines;
        for (int32_t j = 0; j < pairs; ++j, line += 2) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line[0] + offset));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line[1] + offset));
            const __m128i w = _mm_set1_epi32(static_cast<int32_t>(taps.pairs[j]));
            const __m128i lo = _mm_unpacklo_epi8(a, b);
            const __m128i hi = _mm_unpackhi_epi8(a, b);
            s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), w));
            s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), w));
            s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), w));
            s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), w));
        }
        store(s0, s1, s2, s3, i);
    }
#endif
    const uint32_t weightSum = static_cast<uint32_t>(taps.weightSum);
    for (; i < count; ++i) {
        const ptrdiff_t offset = 4 * ptrdiff_t(first + i);
        uint32_t sums[4] = {};
        for (int32_t k = 0; k < taps.count; ++k) {
            const uint8_t* p = lines[k] + offset;
            const uint32_t w = static_cast<uint32_t>(taps.weights[k]);
            for (int32_t c = 0; c < 4; ++c)
                sums[c] += p[c] * w;
        }
        for (int32_t c = 0; c < 4; ++c)
            out[4 * ptrdiff_t(i) + c] = static_cast<uint8_t>(sums[c] / weightSum);
    }
}

bool IsOpaque(const uint8_t* pixels, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (pixels[4 * ptrdiff_t(i) + 3] != 255)
            return false;
    return true;
}

// The rows a worker takes at a time in the vertical pass: long enough that the window's rows
// are read from cache for several output rows, short enough that every thread gets several runs.
int32_t RunLength(int32_t height)
{
    const int64_t runs = int64_t(Thread::GetPoolThreadCount()) * 8;
    return static_cast<int32_t>(std::clamp<int64_t>(height / runs, 1, 32));
}

// The temporary picture between the passes, stored as column strips of kStripPixels columns
// (the last one narrower), each strip's rows one after another. The vertical pass reads the
// window rows of one strip from consecutive memory, many rows to a page and in an order the
// processor prefetches, where the rows of a whole picture would each lie on a page of their own.
class cStripPicture
{
public:
    static constexpr int32_t kStripPixels = 32;

    cStripPicture(int32_t width, int32_t height)
        : m_width(width), m_height(height),
          m_pixels(new uint8_t[static_cast<size_t>(4 * int64_t(width) * height)])
    {
    }

    int32_t GetHeight() const { return m_height; }
    int32_t GetStripCount() const { return (m_width + kStripPixels - 1) / kStripPixels; }
    int32_t GetStripWidth(int32_t strip) const { return std::min(kStripPixels, m_width - strip * kStripPixels); }
    uint8_t* GetRow(int32_t strip, int32_t y) const
    {
        return m_pixels.get() + 4 * (int64_t(strip) * kStripPixels * m_height + int64_t(y) * GetStripWidth(strip));
    }

private:
    int32_t m_width, m_height;
    std::unique_ptr<uint8_t[]> m_pixels;
};

// The horizontal pass for rows [first, end): each row padded with r copies of its edge pixels
// on both sides (and one spare for the tap pairs), then the taps run along it.
void BlurRowsAcross(const cStripPicture& temporary, const Painter::cPicture& source, const sTaps& taps,
                    int32_t first, int32_t end, uint8_t* opaqueRows)
{
    const int32_t width = source.GetWidth();
    const int32_t r = (taps.count - 1) / 2;
    const int64_t paddedWidth = int64_t(width) + 2 * int64_t(r) + 1;
    std::vector<uint8_t> padded(static_cast<size_t>(4 * paddedWidth));
    std::vector<uint8_t> row(4 * static_cast<size_t>(width));
    std::vector<const uint8_t*> lines(static_cast<size_t>(taps.count) + 1);
    for (int32_t k = 0; k <= taps.count; ++k)
        lines[k] = padded.data() + 4 * ptrdiff_t(k);
    // Non-opaque pixels of the padded row before each position, for rows with some.
    std::vector<int32_t> before;

    for (int32_t y = first; y < end; ++y) {
        const uint8_t* s = source.GetRow(y);
        uint8_t* p = padded.data();
        for (int32_t i = 0; i < r; ++i, p += 4)
            std::memcpy(p, s, 4);
        std::memcpy(p, s, 4 * size_t(width));
        p += 4 * ptrdiff_t(width);
        for (int64_t i = 0; i < int64_t(r) + 1; ++i, p += 4)
            std::memcpy(p, s + 4 * ptrdiff_t(width - 1), 4);

        uint8_t* d = row.data();
        if (!taps.pairable) {
            BlendPixels(lines.data(), taps, 0, width, d);
        } else if (IsOpaque(s, width)) {
            SumOpaquePixels(lines.data(), taps, 0, width, d);
        } else {
            // Groups of pixels whose whole window is opaque take the weighted sums.
            before.resize(static_cast<size_t>(paddedWidth) + 1);
            before[0] = 0;
            for (int64_t i = 0; i < paddedWidth; ++i)
                before[i + 1] = before[i] + (padded[4 * i + 3] != 255);
            constexpr int32_t kGroup = 16;
            for (int32_t x = 0; x < width; x += kGroup) {
                const int32_t count = std::min(kGroup, width - x);
                if (before[x + count - 1 + taps.count] == before[x])
                    SumOpaquePixels(lines.data(), taps, x, count, d + 4 * ptrdiff_t(x));
                else
                    BlendPixels(lines.data(), taps, x, count, d + 4 * ptrdiff_t(x));
            }
        }
        const int32_t height = source.GetHeight();
        for (int32_t strip = 0; strip < temporary.GetStripCount(); ++strip) {
            const uint8_t* part = d + 4 * ptrdiff_t(strip) * cStripPicture::kStripPixels;
            const int32_t stripWidth = temporary.GetStripWidth(strip);
            opaqueRows[int64_t(strip) * height + y] = IsOpaque(part, stripWidth);
            std::memcpy(temporary.GetRow(strip, y), part, 4 * size_t(stripWidth));
        }
    }
}

// The vertical pass for rows [first, end), strip by strip, so that the window rows of a strip
// stay in cache while the run's rows are computed. opaqueBefore holds, for each strip, the
// number of its temporary rows before each row that are not opaque.
void BlurRowsDown(Painter::cPicture& destination, const cStripPicture& temporary, const sTaps& taps,
                  const std::vector<int32_t>& opaqueBefore, int32_t first, int32_t end)
{
    const int32_t height = temporary.GetHeight();
    const int32_t r = (taps.count - 1) / 2;
    // Rows first - r .. end - 1 + r, clamped into the picture, and one spare for the tap pairs.
    const int64_t windowRows = int64_t(end - first) + 2 * int64_t(r) + 1;
    std::vector<const uint8_t*> rows(static_cast<size_t>(windowRows));
    for (int32_t strip = 0; strip < temporary.GetStripCount(); ++strip) {
        for (int64_t j = 0; j < windowRows; ++j)
            rows[j] = temporary.GetRow(strip, static_cast<int32_t>(std::clamp<int64_t>(first - r + j, 0, height - 1)));
        const int32_t count = temporary.GetStripWidth(strip);
        const int32_t* before = opaqueBefore.data() + int64_t(strip) * (height + 1);
        for (int32_t y = first; y < end; ++y) {
            const uint8_t* const* lines = rows.data() + (y - first);
            const int64_t top = std::max<int64_t>(int64_t(y) - r, 0);
            const int64_t bottom = std::min<int64_t>(int64_t(y) + r, height - 1);
            uint8_t* d = destination.GetRow(y) + 4 * ptrdiff_t(strip) * cStripPicture::kStripPixels;
            if (taps.pairable && before[bottom + 1] == before[top])
                SumOpaquePixels(lines, taps, 0, count, d);
            else
                BlendPixels(lines, taps, 0, count, d);
        }
    }
}

int32_t PassTotal(int32_t height) { return static_cast<int32_t>(std::min<int64_t>(2 * int64_t(height), INT32_MAX)); }

}  // namespace

cGaussianBlurFilter::cGaussianBlurFilter() { BuildKernel(); }

void cGaussianBlurFilter::BuildKernel()
{
    float sigma = radius;
    if (!(sigma > 0.0f)) {
        kernel.assign(1, 65536);
        kernelSize = 1;
        return;
    }
    sigma = std::min(sigma, kMaxRadius);
    const int32_t r = static_cast<int32_t>(std::ceil(sigma * 3.0f));
    const int32_t size = 2 * r + 1;
    const float twoSigmaSq = 2.0f * sigma * sigma;
    const float norm = std::sqrt(sigma * 6.2831855f);
    const float cutoff = sigma * sigma * 9.0f;
    std::vector<float> weights(static_cast<size_t>(size));
    float sum = 0.0f;
    for (int32_t i = -r; i <= r; ++i) {
        const float q = static_cast<float>(i) * static_cast<float>(i);
        float weight = 0.0f;
        if (i == 0) {
            // exp(0): a σ whose square underflows still gives its centre tap.
            weight = 1.0f / norm;
        } else if (q <= cutoff) {
            // The exponential in double rounded to float: the correctly rounded float on every
            // C library, so the taps are the same on every build.
            weight = static_cast<float>(std::exp(static_cast<double>(-q / twoSigmaSq))) / norm;
        }
        weights[i + r] = weight;
        sum += weight;
    }
    std::vector<int32_t> taps(static_cast<size_t>(size));
    for (int32_t k = 0; k < size; ++k)
        taps[k] = static_cast<int32_t>(weights[k] / sum * 65536.0f);
    kernel = std::move(taps);
    kernelSize = size;
}

cFilter* cGaussianBlurFilter::Clone() const
{
    auto* copy = static_cast<cGaussianBlurFilter*>(CloneOf(*this));
    copy->BuildKernel();
    return copy;
}

void cGaussianBlurFilter::Assign(const cFilter& other)
{
    AssignOf(*this, other);
    BuildKernel();
}

void cGaussianBlurFilter::SetSampleParameters()
{
    radius = 3.0f;
    BuildKernel();
}

void cGaussianBlurFilter::SetDefaultParameters()
{
    radius = 2.0f;
    BuildKernel();
}

cRect cGaussianBlurFilter::GetAffectedRect(const cRect& input, int32_t width, int32_t height) const
{
    const int64_t reach = TruncateClamped(radius, 0, 32767) * 3;
    return cRect(SaturateToInt32(input.left - reach), SaturateToInt32(input.top - reach),
                 SaturateToInt32(input.right + reach), SaturateToInt32(input.bottom + reach));
}

bool cGaussianBlurFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                                Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    progress.Begin(PassTotal(height), 0);
    try {
        if (!(radius > 0.0f) || width <= 0) {
            // No blur: the source is copied, with the progress of the two passes.
            ParallelRowPass(progress, height, [&](int32_t y) {
                if (&destination != &source && width > 0)
                    std::memcpy(destination.GetRow(y), source.GetRow(y), 4 * size_t(width));
            });
            if (progress.IsCancelled())
                return false;
            ParallelRowPass(progress, height, [](int32_t) {});
            return !progress.IsCancelled();
        }
        // The kernel fields are public; one changed by hand since BuildKernel is made again.
        if (!IsSoundKernel(kernel, kernelSize))
            BuildKernel();
        const sTaps taps = MakeTaps(kernel);

        const cStripPicture temporary(width, height);
        // Per strip, whether each of its temporary rows is opaque.
        const int32_t strips = temporary.GetStripCount();
        std::vector<uint8_t> opaqueRows(static_cast<size_t>(int64_t(strips) * height));
        ParallelRowRunPass(progress, height, 4, [&](int32_t first, int32_t end) {
            BlurRowsAcross(temporary, source, taps, first, end, opaqueRows.data());
        });
        if (progress.IsCancelled())
            return false;
        // Per strip, the temporary rows before each row that are not opaque.
        std::vector<int32_t> opaqueBefore(static_cast<size_t>(int64_t(strips) * (height + 1)));
        for (int64_t strip = 0; strip < strips; ++strip) {
            const uint8_t* opaque = opaqueRows.data() + strip * height;
            int32_t* before = opaqueBefore.data() + strip * (height + 1);
            for (int32_t y = 0; y < height; ++y)
                before[y + 1] = before[y] + (opaque[y] ? 0 : 1);
        }
        ParallelRowRunPass(progress, height, RunLength(height), [&](int32_t first, int32_t end) {
            BlurRowsDown(destination, temporary, taps, opaqueBefore, first, end);
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
    return !progress.IsCancelled();
}

}  // namespace Quorvane
