#include "FilterTestSupport.h"
#include "painter/TestPictures.h"
#include "support/PoolThreads.h"

#include "filters/BlurFilter.h"
#include "filters/BoxBlurFilter.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/GaussianBlur_p.h"
#include "filters/HighPassFilter.h"
#include "filters/RowLoops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace
{

using namespace FilterTest;
using KwTest::cPoolThreads;
using Quorvane::cGaussianBlurFilter;

// One pass of the Gaussian's per-pixel step, written plainly: taps k read the pixel at
// clamp(i - r + k) along the pass.
void ReferencePass(const Painter::cPicture& from, Painter::cPicture& to, const std::vector<int32_t>& kernel,
                   bool vertical)
{
    const int32_t width = from.GetWidth();
    const int32_t height = from.GetHeight();
    const int32_t r = (static_cast<int32_t>(kernel.size()) - 1) / 2;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            int32_t sw = 0, saw = 0, swa = 0, sb = 0, sg = 0, sr = 0;
            for (int32_t k = 0; k < static_cast<int32_t>(kernel.size()); ++k) {
                const int32_t sx = vertical ? x : std::clamp(x - r + k, 0, width - 1);
                const int32_t sy = vertical ? std::clamp(y - r + k, 0, height - 1) : y;
                const uint8_t* p = from.GetPixel(sx, sy);
                const int32_t w = kernel[k];
                const int32_t aw = p[3] * w;
                const int32_t wa = aw / 255;
                sw += w;
                saw += aw;
                swa += wa;
                sb += p[0] * wa;
                sg += p[1] * wa;
                sr += p[2] * wa;
            }
            uint8_t* d = to.GetPixel(x, y);
            if (swa == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
            } else {
                d[0] = static_cast<uint8_t>(sb / swa);
                d[1] = static_cast<uint8_t>(sg / swa);
                d[2] = static_cast<uint8_t>(sr / swa);
                d[3] = static_cast<uint8_t>(saw / sw);
            }
        }
}

Painter::cPicture ReferenceGaussian(const Painter::cPicture& source, const std::vector<int32_t>& kernel)
{
    Painter::cPicture temporary, result;
    temporary.Create32(source.GetWidth(), source.GetHeight());
    result.Create32(source.GetWidth(), source.GetHeight());
    ReferencePass(source, temporary, kernel, false);
    ReferencePass(temporary, result, kernel, true);
    return result;
}

// Random colours; each row is opaque, transparent or mixed (its left half opaque, then runs of
// opaque pixels between runs of random alphas, zero included), chosen at random.
Painter::cPicture RowKindPicture(int32_t width, int32_t height, uint32_t seed)
{
    Painter::cPicture picture = RandomPicture(width, height, seed);
    uint32_t state = seed;
    auto next = [&state] { return (state = state * 1664525u + 1013904223u) >> 24; };
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t kind = next() % 3;
        for (int32_t x = 0; x < width; ++x) {
            uint8_t& alpha = picture.GetPixel(x, y)[3];
            if (kind == 0)
                alpha = 255;
            else if (kind == 1)
                alpha = 0;
            else if (x < width / 2 || (x / 7) % 2 == 0)
                alpha = 255;
            else
                alpha = static_cast<uint8_t>(next() % 4 == 0 ? 0 : next());
        }
    }
    return picture;
}

// The passes as built (two-tap sums for opaque windows, float lanes for the others, column
// strips, runs of rows) give the plain step's bytes for every kind of row, for kernels of one
// tap to kernels wider than the picture, on 1 and 8 threads, in place or not.
TEST(GaussianBlur, FastPassesEqualThePlainStep)
{
    struct sSize
    {
        int32_t width, height;
    };
    const std::vector<sSize> sizes = {{1, 9}, {2, 5}, {3, 7}, {17, 11}, {67, 23}, {67, 1}, {1, 40}};
    const std::vector<float> sigmas = {0.3f, 1.0f, 2.0f, 5.0f, 25.0f};
    for (int32_t threads : {1, 8}) {
        cPoolThreads pool(threads);
        uint32_t seed = 1;
        auto check = [&](int32_t width, int32_t height, float sigma) {
            for (bool inPlace : {false, true}) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " sigma " + std::to_string(sigma) +
                             " threads " + std::to_string(threads) + (inPlace ? " in place" : ""));
                const Painter::cPicture source = RowKindPicture(width, height, seed++);
                cGaussianBlurFilter filter;
                filter.radius = sigma;
                filter.BuildKernel();
                const Painter::cPicture expected = ReferenceGaussian(source, filter.kernel);
                Painter::cPicture result;
                Pattern::cProgress progress;
                bool ok = false;
                if (inPlace) {
                    result.CopyFrom(source);
                    ok = filter.Apply(result, result, result.GetRect(), result.GetRect(), progress);
                } else {
                    result = ApplyFresh(filter, source, &ok);
                }
                EXPECT_TRUE(ok);
                EXPECT_EQ(PainterTest::PixelsOf(result), PainterTest::PixelsOf(expected));
            }
        };
        for (const sSize& size : sizes)
            for (float sigma : sigmas)
                check(size.width, size.height, sigma);
        // Several column strips of 32 and a narrower last one, and eight- and four-pixel groups.
        check(300, 37, 60.0f);
        check(129, 70, 3.0f);
    }
}

}  // namespace

namespace
{

TEST(GaussianBlur, Kernels)
{
    struct sCase
    {
        float sigma;
        int32_t size;
        std::vector<int32_t> firstTaps;  // from the left edge
    };
    const std::vector<sCase> cases = {
        {1.0f, 7, {290, 3539, 15862, 26152, 15862, 3539, 290}},
        {2.0f, 13, {145}},
        {1.5f, 11, {0}},  // 25 > 20.25: the outermost tap on each side is cut
        {3.0f, 19, {}},
        // A σ whose square underflows keeps its centre tap; NaN, 0 and below give the single tap.
        {1e-30f, 3, {0, 65536, 0}},
        {std::numeric_limits<float>::quiet_NaN(), 1, {65536}},
        {-1.0f, 1, {65536}},
        {0.0f, 1, {65536}},
        // Beyond the limit (infinity included) σ acts as 10000.
        {1e30f, 60001, {}},
        {std::numeric_limits<float>::infinity(), 60001, {}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.sigma);
        cGaussianBlurFilter filter;
        filter.radius = c.sigma;
        filter.BuildKernel();
        EXPECT_EQ(filter.kernelSize, c.size);
        ASSERT_EQ(filter.kernel.size(), size_t(c.size));
        EXPECT_EQ(std::vector<int32_t>(filter.kernel.begin(), filter.kernel.begin() + c.firstTaps.size()), c.firstTaps);
        EXPECT_TRUE(std::equal(filter.kernel.begin(), filter.kernel.end(), filter.kernel.rbegin()));
    }

    // The construction radius 3.0 gives 19 taps; the defaults (the factory's) 2.0 give 13; Clone
    // and Assign give the copy a kernel of its own radius.
    cGaussianBlurFilter filter;
    EXPECT_EQ(filter.kernelSize, 19);
    filter.SetDefaultParameters();
    EXPECT_EQ(filter.kernelSize, 13);
    filter.radius = 1.0f;  // kernel left stale on purpose
    std::unique_ptr<Quorvane::cFilter> clone(filter.Clone());
    EXPECT_EQ(static_cast<cGaussianBlurFilter&>(*clone).kernelSize, 7);
    cGaussianBlurFilter assigned;
    assigned.Assign(filter);
    EXPECT_EQ(assigned.kernel, static_cast<cGaussianBlurFilter&>(*clone).kernel);
}

// The fast passes rely on every product and partial sum staying below 2^24, which holds while
// the taps add up to at most 65536 (and above 0, as they are divided by).
TEST(GaussianBlur, TapsSumToAtMost65536UpToTheLimit)
{
    cGaussianBlurFilter filter;
    for (float sigma = 0.01f; sigma <= cGaussianBlurFilter::kMaxRadius; sigma *= 1.05f) {
        filter.radius = sigma;
        filter.BuildKernel();
        int64_t sum = 0;
        for (int32_t w : filter.kernel) {
            ASSERT_GE(w, 0);
            sum += w;
        }
        ASSERT_GT(sum, 0) << sigma;
        ASSERT_LE(sum, 65536) << sigma;
    }
}

TEST(GaussianBlur, AffectedRectTruncatesTheRadiusFirst)
{
    cGaussianBlurFilter filter;
    filter.radius = 2.5f;
    EXPECT_EQ(filter.GetAffectedRect(cRect(10, 20, 30, 40), 100, 100), cRect(4, 14, 36, 46));
    filter.radius = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(filter.GetAffectedRect(cRect(10, 20, 30, 40), 100, 100), cRect(10, 20, 30, 40));
}

// A radius that is not above 0 copies the source (transparent pixels too) with the progress of
// two passes; an extreme one still blurs.
TEST(GaussianBlur, HostileRadii)
{
    const Painter::cPicture source = RowKindPicture(23, 9, 7);
    for (float sigma : {std::numeric_limits<float>::quiet_NaN(), -1.0f, 0.0f}) {
        SCOPED_TRACE(sigma);
        cGaussianBlurFilter filter;
        filter.radius = sigma;
        filter.BuildKernel();
        Painter::cPicture destination;
        destination.Create32(23, 9);
        cRecordingProgress progress;
        EXPECT_TRUE(filter.Apply(destination, source, destination.GetRect(), source.GetRect(), progress));
        EXPECT_EQ(PainterTest::PixelsOf(destination), PainterTest::PixelsOf(source));
        EXPECT_EQ(progress.begins, std::vector<int32_t>{18});
        EXPECT_EQ(progress.positions.size(), 18u);
    }
    for (float sigma : {1e-30f, 1e30f}) {
        SCOPED_TRACE(sigma);
        cGaussianBlurFilter filter;
        filter.radius = sigma;
        filter.BuildKernel();
        bool ok = false;
        const Painter::cPicture result = ApplyFresh(filter, source, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(PainterTest::PixelsOf(result), PainterTest::PixelsOf(ReferenceGaussian(source, filter.kernel)));
    }
    // Kernels changed by hand (all zero, a tap above 1.0, an even size) are built again from σ.
    cGaussianBlurFilter built;
    const Painter::cPicture expected = ApplyFresh(built, source);
    for (const std::vector<int32_t>& kernel : std::vector<std::vector<int32_t>>{{0, 0, 0}, {70000}, {1, 1}}) {
        cGaussianBlurFilter filter;
        filter.kernel = kernel;
        filter.kernelSize = static_cast<int32_t>(kernel.size());
        EXPECT_EQ(PainterTest::PixelsOf(ApplyFresh(filter, source)), PainterTest::PixelsOf(expected));
    }
}

// A flat opaque picture stays as it is up to every edge; a window whose every alpha × weight is
// below 255 gives 0 in all four bytes.
TEST(GaussianBlur, FlatPicturesAndEmptyWindows)
{
    cGaussianBlurFilter filter;
    filter.SetDefaultParameters();
    Painter::cPicture flat;
    flat.Create32(30, 20);
    flat.Fill(0xFF3C7AB4);
    EXPECT_EQ(PainterTest::PixelsOf(ApplyFresh(filter, flat)), PainterTest::PixelsOf(flat));

    // One barely visible pixel among transparent ones: the taps far from it see only alpha 0
    // and the near ones have aw < 255.
    Painter::cPicture sparse;
    sparse.Create32(30, 1);
    sparse.Fill(0x00FFFFFF);
    sparse.GetPixel(15, 0)[3] = 1;
    const std::vector<uint32_t> pixels = PainterTest::PixelsOf(ApplyFresh(filter, sparse));
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == 0; }));
}

// Cancelled before the first pass: nothing is written and Apply answers false; cancelled during
// the first pass: the destination is left alone.
TEST(GaussianBlur, CancellationStopsBetweenThePasses)
{
    const Painter::cPicture source = RandomPicture(40, 30, 3);
    for (int32_t cancelAfter : {0, 1, 10, 30}) {
        SCOPED_TRACE(cancelAfter);
        cGaussianBlurFilter filter;
        Painter::cPicture destination;
        destination.Create32(40, 30);
        destination.Fill(0x12345678);
        cRecordingProgress progress;
        progress.cancelAfter = cancelAfter;
        if (cancelAfter == 0)
            progress.SetCancel(true);
        EXPECT_FALSE(filter.Apply(destination, source, destination.GetRect(), source.GetRect(), progress));
        const std::vector<uint32_t> pixels = PainterTest::PixelsOf(destination);
        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == 0x12345678; }));
        EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    }
}

}  // namespace

namespace
{

using Quorvane::cBlurFilter;
using Quorvane::cBoxBlurFilter;
using Quorvane::cHighPassFilter;

// The box average at every pixel, summed afresh over the clamped box.
Painter::cPicture ReferenceBox(const Painter::cPicture& source, int32_t radius)
{
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    const int32_t rx = std::clamp(radius, 0, width);
    const int32_t ry = std::clamp(radius, 0, height);
    Painter::cPicture result;
    result.Create32(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            int64_t sa = 0, sb = 0, sg = 0, sr = 0;
            for (int32_t j = -ry; j <= ry; ++j)
                for (int32_t i = -rx; i <= rx; ++i) {
                    const uint8_t* p = source.GetPixel(std::clamp(x + i, 0, width - 1), std::clamp(y + j, 0, height - 1));
                    sa += p[3];
                    sb += p[0] * p[3];
                    sg += p[1] * p[3];
                    sr += p[2] * p[3];
                }
            uint8_t* d = result.GetPixel(x, y);
            if (sa == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
            } else {
                d[0] = static_cast<uint8_t>(sb / sa);
                d[1] = static_cast<uint8_t>(sg / sa);
                d[2] = static_cast<uint8_t>(sr / sa);
                d[3] = static_cast<uint8_t>(sa / ((2 * rx + 1) * (2 * ry + 1)));
            }
        }
    return result;
}

// Running sums equal the box summed afresh, at every edge, for radii up to and beyond the
// picture; radius 0 and below copy the source exactly.
TEST(BoxBlur, EqualsTheBoxAverage)
{
    struct sCase
    {
        int32_t width, height, radius;
    };
    const std::vector<sCase> cases = {{9, 7, 1}, {9, 7, 3}, {5, 11, 4}, {1, 6, 2}, {6, 1, 2},
                                      {4, 3, 7}, {4, 3, 1000000000}, {12, 10, 0}, {12, 10, -5}};
    uint32_t seed = 40;
    for (const sCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " r " + std::to_string(c.radius));
        const Painter::cPicture source = RowKindPicture(c.width, c.height, seed++);
        cBoxBlurFilter filter;
        filter.radius = c.radius;
        cRecordingProgress progress;
        Painter::cPicture destination;
        destination.Create32(c.width, c.height);
        EXPECT_TRUE(filter.Apply(destination, source, destination.GetRect(), source.GetRect(), progress));
        const Painter::cPicture& expected = c.radius <= 0 ? source : ReferenceBox(source, c.radius);
        EXPECT_EQ(PainterTest::PixelsOf(destination), PainterTest::PixelsOf(expected));
        EXPECT_EQ(progress.positions.back(), c.height);
    }
}

// Radius 4 on a 2 × 2 picture limits the box to 2 × 2: a transparent picture stays 0 in all
// bytes, and a flat opaque one is unchanged.
TEST(BoxBlur, FlatAndTransparentPictures)
{
    cBoxBlurFilter filter;
    filter.radius = 4;
    EXPECT_EQ(Filtered(filter, {0x00FFFFFF, 0x00102030}), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(Filtered(filter, {0xFF3C7AB4, 0xFF3C7AB4}), (std::vector<uint32_t>{0xFF3C7AB4, 0xFF3C7AB4}));
    // The 5 × 3 box (rx = width 2, ry = height 1) of x = 0 holds the opaque pixel three times in
    // each row, that of x = 1 twice: alpha is the plain mean, colours are weighted by alpha.
    EXPECT_EQ(Filtered(filter, {0xFF0000FF, 0x00FF0000}), (std::vector<uint32_t>{0x990000FF, 0x660000FF}));
    EXPECT_EQ(filter.GetAffectedRect(cRect(10, 20, 30, 40), 100, 100), cRect(6, 16, 34, 44));
}

// Rows in runs on the pool: every run starts its column sums afresh, so one thread and eight give
// the box average, for runs shorter and longer than the window.
TEST(BoxBlur, SameBytesOnOneAndEightThreads)
{
    const Painter::cPicture source = RowKindPicture(97, 301, 77);
    for (const int32_t radius : {1, 7, 50}) {
        std::vector<uint32_t> results[2];
        for (const int32_t threads : {1, 8}) {
            cBoxBlurFilter filter;
            filter.radius = radius;
            cRecordingProgress progress;
            Painter::cPicture destination;
            destination.Create32(97, 301);
            {
                cPoolThreads pool(threads);
                EXPECT_TRUE(filter.Apply(destination, source, destination.GetRect(), source.GetRect(), progress));
            }
            EXPECT_EQ(progress.positions.back(), 301);
            results[threads == 8] = PainterTest::PixelsOf(destination);
        }
        EXPECT_EQ(results[0], results[1]) << "radius " << radius;
        if (radius < 50) {
            EXPECT_EQ(results[1], PainterTest::PixelsOf(ReferenceBox(source, radius))) << "radius " << radius;
        }
    }
}

TEST(BoxBlur, CancellationLeavesLaterRows)
{
    const Painter::cPicture source = RandomPicture(8, 10, 2);
    cBoxBlurFilter filter;
    Painter::cPicture destination;
    destination.Create32(8, 10);
    destination.Fill(0x12345678);
    cRecordingProgress progress;
    progress.cancelAfter = 4;
    EXPECT_FALSE(filter.Apply(destination, source, destination.GetRect(), source.GetRect(), progress));
    EXPECT_EQ(progress.positions, (std::vector<int32_t>{1, 2, 3, 4}));
    const std::vector<uint32_t> expected = PainterTest::PixelsOf(ReferenceBox(source, 1));
    const std::vector<uint32_t> pixels = PainterTest::PixelsOf(destination);
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(pixels[i], i < 4 * 8 ? expected[i] : 0x12345678u) << i;
}

// The kernel's weights add up to 65534: a flat picture loses one level in every non-zero colour,
// at the edges too, and keeps its alpha.
TEST(Blur, FlatPictureLosesOneLevel)
{
    cBlurFilter filter;
    Painter::cPicture flat;
    flat.Create32(5, 4);
    flat.Fill(0x803C7A00);
    const std::vector<uint32_t> pixels = PainterTest::PixelsOf(ApplyFresh(filter, flat));
    EXPECT_EQ(pixels, std::vector<uint32_t>(20, 0x803B7900));
    EXPECT_EQ(filter.GetAffectedRect(cRect(2, 2, 3, 3), 5, 4), cRect(1, 1, 4, 4));
}

// Each colour is (source - blurred + 255) / 2 and alpha the source's, in place or not; the run
// counts three passes of rows.
TEST(HighPass, SubtractsTheBlur)
{
    cPoolThreads pool(4);
    for (int32_t width : {1, 6, 33}) {
        SCOPED_TRACE(width);
        const Painter::cPicture source = RowKindPicture(width, 9, 11);
        cGaussianBlurFilter blur;
        blur.radius = 2.0f;
        blur.BuildKernel();
        const Painter::cPicture blurred = ReferenceGaussian(source, blur.kernel);
        std::vector<uint32_t> expected = PainterTest::PixelsOf(source);
        const std::vector<uint32_t> b = PainterTest::PixelsOf(blurred);
        for (size_t i = 0; i < expected.size(); ++i) {
            uint32_t pixel = expected[i] & 0xFF000000u;
            for (int32_t shift : {0, 8, 16})
                pixel |= ((((expected[i] >> shift) & 0xFF) + 255 - ((b[i] >> shift) & 0xFF)) / 2) << shift;
            expected[i] = pixel;
        }

        cHighPassFilter filter;
        filter.SetSampleParameters();
        cRecordingProgress progress;
        Painter::cPicture destination;
        destination.Create32(width, 9);
        EXPECT_TRUE(filter.Apply(destination, source, destination.GetRect(), source.GetRect(), progress));
        EXPECT_EQ(PainterTest::PixelsOf(destination), expected);
        EXPECT_EQ(progress.GetRange(), 27);
        EXPECT_EQ(progress.positions.back(), 27);

        Painter::cPicture inPlace;
        inPlace.CopyFrom(source);
        Pattern::cProgress plain;
        EXPECT_TRUE(filter.Apply(inPlace, inPlace, inPlace.GetRect(), inPlace.GetRect(), plain));
        EXPECT_EQ(PainterTest::PixelsOf(inPlace), expected);
    }

    cHighPassFilter filter;
    filter.SetDefaultParameters();
    EXPECT_EQ(Filtered(filter, {0x80FF0010, 0x80FF0010, 0x80FF0010}), std::vector<uint32_t>(3, 0x807F7F7F));
}

}  // namespace

#if KW_FILTER_SSE2
namespace
{

// The float-lane quotient by 255 equals the integer one over the whole range of alpha × weight.
TEST(GaussianBlur, FloatDivisionBy255IsExact)
{
    constexpr int32_t kLast = 255 * 65536;
    int32_t wrong = 0;
    for (int32_t x = 0; x <= kLast; x += 4) {
        const __m128i values = _mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3));
        alignas(16) int32_t quotients[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(quotients),
                        _mm_cvttps_epi32(Quorvane::Divide255(_mm_cvtepi32_ps(values))));
        for (int32_t i = 0; i < 4; ++i)
            wrong += x + i <= kLast && quotients[i] != (x + i) / 255;
    }
    EXPECT_EQ(wrong, 0);
}

// The float-lane quotient of a sum by SW or SWA, for every divisor 1..65536 and every quotient
// 0..255: exact at n × d and at (n + 1) × d - 1, the two ends of the sums whose quotient is n,
// and so (rounding being monotonic) at every sum between.
TEST(GaussianBlur, FloatDivisionOfSumsIsExact)
{
    int32_t wrong = 0;
    for (int32_t d = 1; d <= 65536; ++d) {
        const __m128 divisor = _mm_set1_ps(static_cast<float>(d));
        for (int32_t n = 0; n < 256; n += 2) {
            const __m128i sums = _mm_setr_epi32(n * d, (n + 1) * d - 1, (n + 1) * d, (n + 2) * d - 1);
            alignas(16) int32_t quotients[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(quotients),
                            Quorvane::DivideSums(_mm_cvtepi32_ps(sums), divisor));
            wrong += (quotients[0] != n) + (quotients[1] != n) + (quotients[2] != n + 1) + (quotients[3] != n + 1);
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
#endif

namespace
{

// The factory gives each id its class with the defaults: the Gaussian's 13 taps of σ 2, not the
// 19 of its construction radius.
TEST(BlurFilters, FactoryRows)
{
    auto gaussian = Create(36);
    ASSERT_TRUE(dynamic_cast<cGaussianBlurFilter*>(gaussian.get()));
    EXPECT_EQ(static_cast<cGaussianBlurFilter&>(*gaussian).kernelSize, 13);
    EXPECT_EQ(static_cast<cGaussianBlurFilter&>(*gaussian).kernel.size(), 13u);
    auto box = Create(25);
    ASSERT_TRUE(dynamic_cast<Quorvane::cBoxBlurFilter*>(box.get()));
    EXPECT_EQ(static_cast<Quorvane::cBoxBlurFilter&>(*box).radius, 1);
    auto highPass = Create(51);
    ASSERT_TRUE(dynamic_cast<Quorvane::cHighPassFilter*>(highPass.get()));
    EXPECT_EQ(static_cast<Quorvane::cHighPassFilter&>(*highPass).radius, 1.0f);
    EXPECT_TRUE(dynamic_cast<Quorvane::cBlurFilter*>(Create(24).get()));
}

// A source without pixels: Begin, no position, and true.
TEST(BlurFilters, EmptySource)
{
    for (Quorvane::FilterId id : {25u, 36u}) {
        SCOPED_TRACE(id);
        auto filter = Create(id);
        Painter::cPicture source, destination;
        cRecordingProgress progress;
        EXPECT_TRUE(filter->Apply(destination, source, cRect(), cRect(), progress));
        EXPECT_EQ(progress.begins, std::vector<int32_t>{0});
        EXPECT_TRUE(progress.positions.empty());
    }
}

}  // namespace

namespace
{

// Runs of rows: every row is handed out once and reported once, in order; a cancellation seen by
// a row ends the run before that row and starts no further run.
TEST(RowRuns, EveryRowOnceAndCancellationEndsTheRun)
{
    {
        cPoolThreads pool(4);
        std::vector<std::atomic<int32_t>> seen(50);
        cRecordingProgress progress;
        progress.Begin(50, 0);
        EXPECT_TRUE(Quorvane::ParallelRowRunPass(progress, 50, 8, [&](int32_t first, int32_t end) {
            EXPECT_TRUE(end - first == 8 || end == 50);
            for (int32_t y = first; y < end; ++y)
                ++seen[y];
        }));
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const auto& n) { return n == 1; }));
        std::vector<int32_t> expected(50);
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(progress.positions, expected);
    }
    {
        cPoolThreads pool(1);
        cRecordingProgress progress;
        progress.Begin(50, 0);
        progress.cancelAfter = 10;
        std::vector<std::pair<int32_t, int32_t>> runs;
        EXPECT_FALSE(Quorvane::ParallelRowRunPass(progress, 50, 8, [&](int32_t first, int32_t end) {
            runs.emplace_back(first, end);
        }));
        EXPECT_EQ(runs, (std::vector<std::pair<int32_t, int32_t>>{{0, 8}, {8, 10}}));
        EXPECT_EQ(progress.positions.back(), 10);
    }
}

}  // namespace
