#include "FilterTestSupport.h"
#include "painter/TestPictures.h"
#include "support/PoolThreads.h"

#include "filters/EdgeFilter.h"
#include "filters/SharpenEdgeFilter.h"
#include "filters/SharpenFilter.h"
#include "filters/RowLoops.h"
#include "filters/SpatialFilter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace FilterTest;
using KwTest::cPoolThreads;
using Quorvane::cFilter;
using Quorvane::cSpatialFilter;

// A spatial filter with the given square kernel, divisor and flags, scale and half recomputed.
std::unique_ptr<cSpatialFilter> Spatial(std::vector<int32_t> kernel, int32_t divisor, bool subtract = false,
                                        bool invert = false, bool add = false)
{
    auto filter = std::make_unique<cSpatialFilter>();
    int32_t size = 1;
    while (size * size < static_cast<int32_t>(kernel.size()))
        ++size;
    filter->kernel = std::move(kernel);
    filter->kernelSize = size;
    filter->divisor = divisor;
    filter->subtractSource = subtract;
    filter->invertResult = invert;
    filter->addSource = add;
    filter->RecomputeScale();
    return filter;
}

// The convolution pixel by pixel, straight from its definition: 16.16 weights, neighbours outside
// the picture replaced by the centre pixel, the sum divided toward zero, flags, clamp, alpha kept.
Painter::cPicture Reference(const cSpatialFilter& f, const Painter::cPicture& source)
{
    const int32_t n = f.kernelSize, width = source.GetWidth(), height = source.GetHeight();
    std::vector<int64_t> weights;
    for (int32_t k : f.kernel)
        weights.push_back(static_cast<int64_t>(double(float(k)) * f.scale / f.divisor * 65536.0));
    Painter::cPicture out;
    out.Create32(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* centre = source.GetPixel(x, y);
            int64_t sums[3] = {};
            for (int32_t i = 0; i < n; ++i)
                for (int32_t j = 0; j < n; ++j) {
                    const int32_t xx = x + j - n / 2, yy = y + i - n / 2;
                    const bool inside = xx >= 0 && xx < width && yy >= 0 && yy < height;
                    const uint8_t* p = inside ? source.GetPixel(xx, yy) : centre;
                    for (int32_t c = 0; c < 3; ++c)
                        sums[c] += weights[size_t(i * n + j)] * p[c];
                }
            uint8_t* d = out.GetPixel(x, y);
            for (int32_t c = 0; c < 3; ++c) {
                int64_t v = sums[c] / 65536;
                if (f.subtractSource)
                    v -= centre[c];
                else if (f.invertResult)
                    v = centre[c] - v;
                if (f.addSource)
                    v += centre[c];
                d[c] = Quorvane::ClampByte(v);
            }
            d[3] = centre[3];
        }
    return out;
}

TEST(ConvolutionFilters, FlatPictures)
{
    using namespace Quorvane;
    const uint32_t colour = 0x80FF0140;
    struct sCase
    {
        std::string name;
        std::function<std::unique_ptr<cFilter>()> make;
        uint32_t expected;
    };
    const std::vector<sCase> cases = {
        // Weights that sum to 65536 keep the colour up to the border.
        {"sharpen", [] { return std::make_unique<cSharpenFilter>(); }, colour},
        {"sharpen edge", [] { return std::make_unique<cSharpenEdgeFilter>(); }, colour},
        {"1 2 1 / 2 4 2 / 1 2 1 over 1", [] { return Spatial({1, 2, 1, 2, 4, 2, 1, 2, 1}, 1); }, colour},
        // Nine weights of 7281 sum to 65529: 255 -> 254, 1 -> 0, 64 -> 63.
        {"default mean", With<cSpatialFilter>(), 0x80FE003F},
        // The constructed kernel's weights sum to 6.
        {"constructed", [] { return std::make_unique<cSpatialFilter>(); }, 0x80000000},
        {"edge offset 5", With<cEdgeFilter>(), 0x80050505},
        {"edge offset 0", [] { return std::make_unique<cEdgeFilter>(); }, 0x80000000},
        {"edge offset INT32_MAX", With<cEdgeFilter>([](auto& f) { f.offset = INT32_MAX; }), 0x80FFFFFF},
        {"edge offset INT32_MIN", With<cEdgeFilter>([](auto& f) { f.offset = INT32_MIN; }), 0x80000000},
        // Weights of ±2^47 need 64-bit sums; on a flat picture they cancel.
        {"kernel at the 32-bit limits", [] { return Spatial({INT32_MIN, INT32_MAX, 0, 0, 0, 0, 0, 0, 0}, 1); },
         0x80000000},
    };
    for (const sCase& c : cases)
        for (int32_t side : {1, 2, 5}) {
            SCOPED_TRACE(c.name + " side " + std::to_string(side));
            auto filter = c.make();
            const Painter::cPicture out = ApplyFresh(*filter, PainterTest::MakeFilled(side + 3, side, colour));
            EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(side + 3, side, c.expected), out));
        }
}

// Kernels that cannot be applied copy the source.
TEST(ConvolutionFilters, UnusableKernelsCopy)
{
    const Painter::cPicture source = RandomPicture(9, 7, 4);
    std::vector<std::unique_ptr<cSpatialFilter>> filters;
    filters.push_back(Spatial({1, 1, 1, 1, 1, 1, 1, 1, 1}, 0));
    for (int32_t size : {0, 16, -1, INT32_MIN, 5}) {
        auto filter = Spatial(std::vector<int32_t>(9, 1), 9);
        filter->kernelSize = size;  // 5 wants 25 values and has 9
        filter->RecomputeScale();
        filters.push_back(std::move(filter));
    }
    for (const auto& filter : filters) {
        SCOPED_TRACE("divisor " + std::to_string(filter->divisor) + " size " + std::to_string(filter->kernelSize));
        EXPECT_FALSE(filter->IsUsable());
        bool ok = false;
        EXPECT_TRUE(PainterTest::SamePixels(source, ApplyFresh(*filter, source, &ok)));
        EXPECT_TRUE(ok);
    }
}

// The engine against the reference on pictures narrower and shorter than the kernel, odd and even
// kernels, every flag, small weights (16-bit multiply-adds), large and hostile ones, 1 and 8
// threads.
TEST(ConvolutionFilters, EngineEqualsReference)
{
    std::vector<std::unique_ptr<cSpatialFilter>> filters;
    filters.push_back(Spatial({0, -2, 0, -2, 18, -2, 0, -2, 0}, 10));
    filters.push_back(Spatial({1, 1, 1, 1, 1, 1, 1, 1, 1}, 1));
    filters.push_back(Spatial({-1, -1, -1, -1, 8, -1, -1, -1, -1}, 9, true, false, false));
    filters.push_back(Spatial({1, 2, 3, 4, 5, 6, 7, 8, 9}, -4, false, true, true));
    filters.push_back(Spatial({3, -1, 2, 7}, 2));
    std::vector<int32_t> wide;
    for (int32_t i = 0; i < 225; ++i)
        wide.push_back((i * 37) % 19 - 9);
    filters.push_back(Spatial(wide, 3));
    std::vector<int32_t> ramp;
    for (int32_t i = 1; i <= 25; ++i)
        ramp.push_back(i % 3 == 0 ? -i : i);
    filters.push_back(Spatial(ramp, 1, false, true));
    filters.push_back(Spatial(std::vector<int32_t>(225, 1), 1));
    filters.push_back(Spatial({INT32_MIN, 5, INT32_MAX, 0, 1 << 30, 0, -7, 0, 9}, 1));
    filters.push_back(Spatial({INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX,
                               INT32_MAX, INT32_MAX},
                              1));

    const int32_t sizes[][2] = {{1, 1}, {2, 3}, {3, 1}, {17, 4}, {40, 19}};
    for (const auto& filter : filters) {
        for (const auto& size : sizes) {
            SCOPED_TRACE("kernel " + std::to_string(filter->kernelSize) + " first " +
                         std::to_string(filter->kernel[0]) + " picture " + std::to_string(size[0]) + "x" +
                         std::to_string(size[1]));
            const Painter::cPicture source = RandomPicture(size[0], size[1], size[0] * 7 + size[1]);
            const Painter::cPicture expected = Reference(*filter, source);
            for (int32_t threads : {1, 8}) {
                cPoolThreads pool(threads);
                EXPECT_TRUE(PainterTest::SamePixels(expected, ApplyFresh(*filter, source)));
            }
        }
    }
}

TEST(ConvolutionFilters, KernelsAndDerivedFields)
{
    // Nine 1s over 1 (scale 1/9) and over 9 (scale 1) give the same weights, 7281.
    const Painter::cPicture source = RandomPicture(23, 11, 8);
    auto overOne = Spatial(std::vector<int32_t>(9, 1), 1);
    auto overNine = Spatial(std::vector<int32_t>(9, 1), 9);
    EXPECT_DOUBLE_EQ(overOne->scale, 1.0 / 9);
    EXPECT_DOUBLE_EQ(overNine->scale, 1.0);
    EXPECT_TRUE(PainterTest::SamePixels(ApplyFresh(*overOne, source), ApplyFresh(*overNine, source)));

    // Sharpen edge subtracts and adds the source back: the pixels of sharpen.
    Quorvane::cSharpenFilter sharpen;
    Quorvane::cSharpenEdgeFilter sharpenEdge;
    EXPECT_TRUE(PainterTest::SamePixels(ApplyFresh(sharpen, source), ApplyFresh(sharpenEdge, source)));

    // SetKernel clears invertResult and recomputes scale and half; RecomputeScale follows fields
    // set one by one, as a job file sets them.
    cSpatialFilter filter;
    filter.invertResult = 1;
    const int32_t blur[9] = {1, 2, 1, 2, 2, 2, 1, 2, 1};
    filter.SetKernel(blur, 14, false, true);
    EXPECT_EQ(filter.invertResult, 0);
    EXPECT_EQ(filter.addSource, 1);
    EXPECT_EQ(filter.scale, 1.0);  // every value ÷ 14 truncates to 0
    filter.kernel.assign(25, 2);
    filter.kernelSize = 5;
    filter.divisor = 1;
    filter.RecomputeScale();
    EXPECT_EQ(filter.half, 2);
    EXPECT_DOUBLE_EQ(filter.scale, 1.0 / 50);

    // Clone copies the kernel and the name deeply; the class flag is the spatial filter's alone.
    filter.name = Container::cWideString(u"soft");
    std::unique_ptr<cFilter> copy(filter.Clone());
    filter.kernel.clear();
    auto& cloned = dynamic_cast<cSpatialFilter&>(*copy);
    EXPECT_EQ(cloned.kernel.size(), 25u);
    EXPECT_EQ(std::u16string(cloned.name.GetText()), u"soft");
    EXPECT_NE(cloned.name.GetText(), filter.name.GetText());
    EXPECT_TRUE(cloned.GetClassFlag());
    EXPECT_FALSE(sharpen.GetClassFlag());
}

TEST(ConvolutionFilters, EdgeDetects)
{
    // A vertical step from 0 to 100 in every channel: the two columns beside it see |gx| = 400
    // (clamped), the others nothing; alpha kept.
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x)
            pixels.push_back(x < 2 ? 0x40000000u : 0x40646464u);
    Quorvane::cEdgeFilter edge;
    edge.SetDefaultParameters();
    EXPECT_EQ(edge.spare, 1);
    const std::vector<uint32_t> row = {0x40050505, 0x40FFFFFF, 0x40FFFFFF, 0x40050505};
    std::vector<uint32_t> expected;
    for (int32_t y = 0; y < 3; ++y)
        expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(PainterTest::PixelsOf(ApplyFresh(edge, PainterTest::MakePicture(4, 3, pixels))), expected);

    // Hostile kernels take 64-bit sums: the step's columns saturate, flat parts give the offset.
    for (int32_t& k : edge.kernelX)
        k = k < 0 ? -INT32_MAX : k > 0 ? INT32_MAX : 0;
    EXPECT_EQ(PainterTest::PixelsOf(ApplyFresh(edge, PainterTest::MakePicture(4, 3, pixels))), expected);

    // Rows in parallel: 1 and 8 threads alike.
    const Painter::cPicture source = RandomPicture(61, 47, 2);
    edge.SetDefaultParameters();
    Painter::cPicture single;
    {
        cPoolThreads pool(1);
        single = ApplyFresh(edge, source);
    }
    cPoolThreads pool(8);
    EXPECT_TRUE(PainterTest::SamePixels(single, ApplyFresh(edge, source)));
}

TEST(ConvolutionFilters, CancelledBeforeApplyWritesNothing)
{
    const Painter::cPicture source = RandomPicture(9, 6);
    for (Quorvane::FilterId id : {12u, 22u, 33u, 68u}) {
        SCOPED_TRACE(std::to_string(id));
        auto filter = Create(id);
        ASSERT_NE(filter, nullptr);
        Painter::cPicture destination = PainterTest::MakeFilled(9, 6, 0x12345678);
        cRecordingProgress progress;
        progress.SetCancel(true);
        EXPECT_FALSE(filter->Apply(destination, source, cRect(), cRect(), progress));
        EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(9, 6, 0x12345678), destination));
        EXPECT_EQ(progress.begins, std::vector<int32_t>{6});
    }
}

}  // namespace
