#include "FilterTestSupport.h"
#include "painter/TestPictures.h"
#include "support/PoolThreads.h"

#include "base/SlaveProgress.h"
#include "filters/ClosingFilter.h"
#include "filters/MaximumFilter.h"
#include "filters/MedianFilter.h"
#include "filters/MinimumFilter.h"
#include "filters/OpeningFilter.h"
#include "filters/OutliningFilter.h"
#include "filters/SkeletonizationFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace FilterTest;
using KwTest::cPoolThreads;
using PainterTest::MakeFilled;
using PainterTest::MakeFromText;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
using PainterTest::TextOf;
using Quorvane::cFilter;

int32_t Luma(uint32_t pixel)
{
    const int32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return ((66 * r) >> 8) + ((129 * g) >> 8) + ((25 * b + 128) >> 8);
}

template <class T>
std::unique_ptr<cFilter> Passes(int32_t passes)
{
    auto filter = std::make_unique<T>();
    filter->passes = passes;
    return filter;
}

std::unique_ptr<cFilter> Median(int32_t size)
{
    auto filter = std::make_unique<Quorvane::cMedianFilter>();
    filter->size = size;
    return filter;
}

template <class... Filters>
std::vector<std::unique_ptr<cFilter>> List(Filters... filters)
{
    std::vector<std::unique_ptr<cFilter>> list;
    (list.push_back(std::move(filters)), ...);
    return list;
}

const std::map<char, uint32_t> kInk = {{'.', 0xFFFFFFFF}, {'#', 0xFF000000}};

// ---- Minimum and maximum.

TEST(RankFilters, BlackDotUnderMinimumAndMaximum)
{
    const std::vector<std::string> dot = {".......", ".......", ".......", "...#...", ".......", ".......", "......."};
    struct sCase
    {
        std::string name;
        std::unique_ptr<cFilter> filter;
        std::vector<std::string> expected;
    };
    sCase cases[] = {
        {"minimum 1", Passes<Quorvane::cMinimumFilter>(1),
         {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."}},
        {"minimum 2", Passes<Quorvane::cMinimumFilter>(2),
         {".......", ".#####.", ".#####.", ".#####.", ".#####.", ".#####.", "......."}},
        {"maximum 1", Passes<Quorvane::cMaximumFilter>(1),
         {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
        {"closing 1", Passes<Quorvane::cClosingFilter>(1),
         {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
        {"opening 1", Passes<Quorvane::cOpeningFilter>(1), dot},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextOf(ApplyFresh(*c.filter, MakeFromText(dot, kInk)), kInk), c.expected);
    }
}

// Nine colours of one key (G = 2 gives Y = 1; R up to 3 and B up to 5 add nothing): every pixel
// takes the top-left pixel of its in-picture neighbourhood, first row and column included.
TEST(RankFilters, EqualKeysGoToTheFirstInScanOrder)
{
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 9; ++i)
        pixels.push_back(0xFF000200u | (i % 4) << 16 | (i / 4));
    ASSERT_EQ(Luma(pixels[0]), Luma(pixels[8]));
    const Painter::cPicture source = PainterTest::MakePicture(3, 3, pixels);
    std::vector<uint32_t> expected;
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            expected.push_back(pixels[std::max(y - 1, 0) * 3 + std::max(x - 1, 0)]);
    for (auto& filter : List(Passes<Quorvane::cMinimumFilter>(1), Passes<Quorvane::cMaximumFilter>(1)))
        EXPECT_EQ(PainterTest::PixelsOf(ApplyFresh(*filter, source)), expected);

    // Transparent pixels have key 0 whatever their colour: the minimum spreads them, the
    // maximum passes them over and leaves a pixel among only such neighbours as it is.
    const std::vector<uint32_t> row = {0xFFFF0000, 0x0000FF00, 0xFF808080, 0x000000FF, 0x00123456};
    EXPECT_EQ(Filtered(*Passes<Quorvane::cMinimumFilter>(1), row),
              (std::vector<uint32_t>{0x0000FF00, 0x0000FF00, 0x0000FF00, 0x000000FF, 0x000000FF}));
    EXPECT_EQ(Filtered(*Passes<Quorvane::cMaximumFilter>(1), row),
              (std::vector<uint32_t>{0xFFFF0000, 0xFF808080, 0xFF808080, 0xFF808080, 0x00123456}));
}

TEST(RankFilters, NeutralCases)
{
    const Painter::cPicture random = RandomPicture(13, 9, 4);
    for (auto& filter : List(Passes<Quorvane::cMinimumFilter>(0), Passes<Quorvane::cMaximumFilter>(0), Median(0),
                             Median(-5))) {
        bool ok = false;
        EXPECT_TRUE(SamePixels(random, ApplyFresh(*filter, random, &ok)));
        EXPECT_TRUE(ok);
    }

    const Painter::cPicture flat = MakeFilled(6, 5, 0xC8336699);
    for (auto& filter : List(Passes<Quorvane::cMinimumFilter>(2), Passes<Quorvane::cMaximumFilter>(2), Median(3),
                             Median(4), Passes<Quorvane::cOpeningFilter>(2), Passes<Quorvane::cClosingFilter>(2)))
        EXPECT_TRUE(SamePixels(flat, ApplyFresh(*filter, flat)));
    EXPECT_TRUE(SamePixels(MakeFilled(6, 5, 0xC8000000), ApplyFresh(*Passes<Quorvane::cOutliningFilter>(1), flat)));
}

// Outlining: each channel is max(source - eroded, 0) against the whole neighbour the erosion
// chose, which may be brighter in one channel; alpha stays.
TEST(RankFilters, OutliningSubtractsTheErodedPixel)
{
    const std::vector<uint32_t> row = {0x80FF2040, 0xFF10F010, 0xFFFFFFFF};
    // Erosion: keys 0x80·Y(FF2040), Y(10F010)·0xFF, Y(FF)·0xFF; the first is the smallest.
    EXPECT_EQ(Filtered(*Passes<Quorvane::cOutliningFilter>(1), row),
              (std::vector<uint32_t>{0x80000000, 0xFF00D000, 0xFFEF0FEF}));
}

TEST(RankFilters, MinimumAndMaximumWriteTheDestinationOnlyAtTheEnd)
{
    Painter::cPicture picture = RandomPicture(9, 7, 2);
    const Painter::cPicture original = picture;
    for (auto& filter : List(Passes<Quorvane::cMinimumFilter>(3), Passes<Quorvane::cMaximumFilter>(3),
                             Passes<Quorvane::cOutliningFilter>(2), Passes<Quorvane::cOpeningFilter>(2))) {
        // In place equals into a fresh picture.
        Painter::cPicture inPlace = original;
        Pattern::cProgress plain;
        ASSERT_TRUE(filter->Apply(inPlace, inPlace, inPlace.GetRect(), inPlace.GetRect(), plain));
        EXPECT_TRUE(SamePixels(ApplyFresh(*filter, original), inPlace));

        // Cancelled in the middle of the second pass: the destination is untouched.
        cRecordingProgress progress;
        progress.cancelAfter = 10;
        Painter::cPicture destination = MakeFilled(9, 7, 0x01020304);
        EXPECT_FALSE(filter->Apply(destination, picture, destination.GetRect(), picture.GetRect(), progress));
        EXPECT_TRUE(SamePixels(MakeFilled(9, 7, 0x01020304), destination));
    }
}

// Begin announces passes × height; a pass that changes nothing ends the run and moves the
// position to the end of the range, and the composite filters widen one range for both runs.
TEST(RankFilters, ProgressCountsEveryAnnouncedRow)
{
    const Painter::cPicture dot = MakeFromText({".....", "..#..", "....."}, kInk);
    struct sCase
    {
        std::string name;
        std::unique_ptr<cFilter> filter;
        int32_t range;
    };
    sCase cases[] = {
        {"minimum converges after 2 passes", Passes<Quorvane::cMinimumFilter>(5), 15},
        {"maximum", Passes<Quorvane::cMaximumFilter>(4), 12},
        {"opening", Passes<Quorvane::cOpeningFilter>(2), 12},
        {"closing", Passes<Quorvane::cClosingFilter>(3), 18},
        {"outlining", Passes<Quorvane::cOutliningFilter>(2), 9},
        {"median", Median(3), 6},
        {"skeleton", Passes<Quorvane::cSkeletonizationFilter>(7), 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern::cProgress progress;
        Painter::cPicture destination = dot;
        EXPECT_TRUE(c.filter->Apply(destination, dot, dot.GetRect(), dot.GetRect(), progress));
        EXPECT_EQ(progress.GetRange(), c.range);
        EXPECT_EQ(progress.GetPos(), c.range);
    }
    // Under a slave the passes start from the master's position, which they move to the end.
    Pattern::cProgress master;
    master.Begin(100, 40);
    Pattern::cSlaveProgress slave(&master);
    Painter::cPicture destination = dot;
    EXPECT_TRUE(cases[0].filter->Apply(destination, dot, dot.GetRect(), dot.GetRect(), slave));
    EXPECT_EQ(master.GetRange(), 115);
    EXPECT_EQ(master.GetPos(), 55);
}

// Pass counts up to the int32 limit cost what the picture needs: the passes stop once one
// changes nothing, and the result is the converged picture.
TEST(RankFilters, HostilePassCountsAndSizes)
{
    const Painter::cPicture source = RandomPicture(12, 10, 7);
    const std::function<std::unique_ptr<cFilter>(int32_t)> makers[] = {
        Passes<Quorvane::cMinimumFilter>, Passes<Quorvane::cMaximumFilter>,  Passes<Quorvane::cOpeningFilter>,
        Passes<Quorvane::cClosingFilter>, Passes<Quorvane::cOutliningFilter>, Passes<Quorvane::cSkeletonizationFilter>};
    for (const auto& make : makers) {
        auto hostile = make(INT32_MAX);
        auto enough = make(200);
        cRecordingProgress progress;
        Painter::cPicture destination;
        destination.Create32(12, 10);
        EXPECT_TRUE(hostile->Apply(destination, source, source.GetRect(), source.GetRect(), progress));
        EXPECT_TRUE(SamePixels(ApplyFresh(*enough, source), destination));
        EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    }
    // Sizes above 101 act as 101.
    EXPECT_TRUE(SamePixels(ApplyFresh(*Median(101), source), ApplyFresh(*Median(1000000), source)));
    EXPECT_TRUE(SamePixels(ApplyFresh(*Median(101), source), ApplyFresh(*Median(INT32_MAX), source)));
}

// ---- Median.

// The median written plainly: the clipped window gathered in scan order, stably sorted by Y,
// the pixel at n ÷ 2.
Painter::cPicture ReferenceMedian(const Painter::cPicture& source, int32_t size)
{
    Painter::cPicture out = source;
    const int32_t width = source.GetWidth(), height = source.GetHeight(), half = size / 2;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            std::vector<uint32_t> window;
            for (int32_t j = std::max(y - half, 0); j < std::min(y - half + size, height); ++j)
                for (int32_t i = std::max(x - half, 0); i < std::min(x - half + size, width); ++i)
                    window.push_back(PixelAt(source, i, j));
            std::stable_sort(window.begin(), window.end(),
                             [](uint32_t a, uint32_t b) { return Luma(a) < Luma(b); });
            const uint32_t chosen = window[window.size() / 2];
            std::memcpy(out.GetPixel(x, y), &chosen, 4);
        }
    return out;
}

TEST(RankFilters, MedianEqualsStableSortReference)
{
    // A picture of random bytes, and one of few colours with equal Y among different colours,
    // where the order of ties decides the pixel.
    Painter::cPicture ties = RandomPicture(23, 19, 9);
    for (int32_t y = 0; y < ties.GetHeight(); ++y)
        for (int32_t x = 0; x < ties.GetWidth(); ++x) {
            uint8_t* p = ties.GetPixel(x, y);
            p[0] = p[0] % 6, p[1] = static_cast<uint8_t>(2 * (p[1] % 3)), p[2] = p[2] % 4;
        }
    for (const Painter::cPicture& source : {RandomPicture(23, 19, 5), ties})
        for (int32_t size : {1, 2, 3, 9, 16, 17, 40}) {
            SCOPED_TRACE(size);
            EXPECT_TRUE(SamePixels(ReferenceMedian(source, size), ApplyFresh(*Median(size), source)));
        }
}

TEST(RankFilters, MedianExamples)
{
    // Size 3 at the corner sees the 2 × 2 window: Y 10, 40, 20, 30 sorted, position 2 is Y 30.
    const uint32_t a = 0xFF00000F, b = 0xFF00004F, c = 0xFF000024, d = 0xFF00003A, e = 0xFFFFFFFF;
    ASSERT_LT(Luma(a), Luma(c));
    ASSERT_LT(Luma(c), Luma(d));
    ASSERT_LT(Luma(d), Luma(b));
    const Painter::cPicture corner = PainterTest::MakePicture(3, 3, {a, b, e, c, d, e, e, e, e});
    EXPECT_EQ(PixelAt(ApplyFresh(*Median(3), corner), 0, 0), d);

    // An isolated pixel, darker or brighter than its eight neighbours, goes.
    for (uint32_t odd : {0xFF000000u, 0xFFFFFFFFu}) {
        Painter::cPicture picture = MakeFilled(5, 5, 0xFF808080);
        std::memcpy(picture.GetPixel(2, 2), &odd, 4);
        EXPECT_TRUE(SamePixels(MakeFilled(5, 5, 0xFF808080), ApplyFresh(*Median(3), picture)));
    }

    // In place gives what a separate destination gets.
    const Painter::cPicture source = RandomPicture(11, 8, 3);
    Painter::cPicture inPlace = source;
    Pattern::cProgress progress;
    EXPECT_TRUE(Median(5)->Apply(inPlace, inPlace, inPlace.GetRect(), inPlace.GetRect(), progress));
    EXPECT_TRUE(SamePixels(ReferenceMedian(source, 5), inPlace));
}

TEST(RankFilters, SameBytesOnOneAndManyThreads)
{
    const Painter::cPicture source = RandomPicture(300, 200, 11);
    for (auto& filter : List(Median(3), Median(5), Median(16), Passes<Quorvane::cMinimumFilter>(2),
                             Passes<Quorvane::cMaximumFilter>(2), Passes<Quorvane::cOutliningFilter>(1))) {
        Painter::cPicture one, many;
        {
            cPoolThreads threads(1);
            one = ApplyFresh(*filter, source);
        }
        {
            cPoolThreads threads(8);
            many = ApplyFresh(*filter, source);
        }
        EXPECT_TRUE(SamePixels(one, many));
    }
}

// ---- Skeleton.

// The number of 8-connected components of ink, and of 4-connected components of background with
// the outside of the picture counted as background (so that holes are the components that do
// not touch the edge, plus the outside).
struct sTopology
{
    int32_t inkComponents = 0;
    int32_t backgroundComponents = 0;
    bool operator==(const sTopology&) const = default;
};

std::vector<std::vector<bool>> InkOf(const Painter::cPicture& picture)
{
    std::vector<std::vector<bool>> ink(picture.GetHeight() + 2, std::vector<bool>(picture.GetWidth() + 2, false));
    for (int32_t y = 0; y < picture.GetHeight(); ++y)
        for (int32_t x = 0; x < picture.GetWidth(); ++x) {
            const uint32_t p = PixelAt(picture, x, y);
            ink[y + 1][x + 1] = (p >> 24) >= 128 && Luma(p) < 109;
        }
    return ink;
}

sTopology TopologyOf(const std::vector<std::vector<bool>>& ink)
{
    const int32_t h = static_cast<int32_t>(ink.size()), w = static_cast<int32_t>(ink[0].size());
    std::vector<std::vector<bool>> seen(h, std::vector<bool>(w, false));
    sTopology topology;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            if (seen[y][x])
                continue;
            const bool value = ink[y][x];
            (value ? topology.inkComponents : topology.backgroundComponents)++;
            std::vector<std::pair<int32_t, int32_t>> stack = {{x, y}};
            seen[y][x] = true;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        if (!value && dx != 0 && dy != 0)
                            continue;
                        const int32_t nx = cx + dx, ny = cy + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny][nx] || ink[ny][nx] != value)
                            continue;
                        seen[ny][nx] = true;
                        stack.push_back({nx, ny});
                    }
            }
        }
    return topology;
}

bool HasInkBlock(const std::vector<std::vector<bool>>& ink)
{
    for (size_t y = 0; y + 1 < ink.size(); ++y)
        for (size_t x = 0; x + 1 < ink[y].size(); ++x)
            if (ink[y][x] && ink[y][x + 1] && ink[y + 1][x] && ink[y + 1][x + 1])
                return true;
    return false;
}

// The skeleton keeps every component and hole, lies inside the ink, has no 2 × 2 block of ink
// (so it is one pixel wide) and is left unchanged by a second application.
void ExpectSkeletonOf(const Painter::cPicture& source)
{
    Quorvane::cSkeletonizationFilter filter;
    filter.SetDefaultParameters();
    bool ok = false;
    const Painter::cPicture skeleton = ApplyFresh(filter, source, &ok);
    EXPECT_TRUE(ok);
    const auto before = InkOf(source), after = InkOf(skeleton);
    EXPECT_EQ(TopologyOf(before), TopologyOf(after));
    EXPECT_FALSE(HasInkBlock(after));
    for (size_t y = 0; y < before.size(); ++y)
        for (size_t x = 0; x < before[y].size(); ++x)
            EXPECT_TRUE(before[y][x] || !after[y][x]) << "outside the ink at " << x << ", " << y;
    for (int32_t y = 0; y < source.GetHeight(); ++y)
        for (int32_t x = 0; x < source.GetWidth(); ++x) {
            const uint32_t p = PixelAt(skeleton, x, y);
            EXPECT_EQ(p >> 24, PixelAt(source, x, y) >> 24);
            EXPECT_TRUE((p & 0xFFFFFF) == 0 || (p & 0xFFFFFF) == 0xFFFFFF);
        }
    EXPECT_TRUE(SamePixels(skeleton, ApplyFresh(filter, skeleton)));
}

TEST(RankFilters, SkeletonOfShapes)
{
    const std::vector<std::vector<std::string>> shapes = {
        // A thick bar.
        {"....................", "..################..", "..################..", "..################..",
         "..################..", "..################..", "...................."},
        // A ring around a hole.
        {"...........", ".#########.", ".#########.", ".###...###.", ".###...###.", ".###...###.", ".#########.",
         ".#########.", "..........."},
        // A 2 × 2 block, a two-pixel diagonal and ink touching the picture's edges.
        {"##....#", "##...#.", ".......", "#######", "#######"},
    };
    for (const auto& rows : shapes) {
        SCOPED_TRACE(rows[1]);
        ExpectSkeletonOf(MakeFromText(rows, kInk));
    }
    // The bar of five rows thins to a line along most of its length in its middle row (ink rows
    // are one lower in InkOf's framed rows).
    Quorvane::cSkeletonizationFilter filter;
    const auto bar = InkOf(ApplyFresh(filter, MakeFromText(shapes[0], kInk)));
    for (size_t y = 0; y < bar.size(); ++y)
        EXPECT_EQ(std::count(bar[y].begin(), bar[y].end(), true), y == 4 ? 14 : 0) << "row " << y;
    // The diagonal pair is two end points and stays as it is.
    const auto marks = InkOf(ApplyFresh(filter, MakeFromText(shapes[2], kInk)));
    EXPECT_TRUE(marks[1][7] && marks[2][6]);

    // Random ink of every shape, partly transparent (alpha below 128 is not ink).
    Painter::cPicture random = RandomPicture(40, 30, 13);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            uint8_t* p = random.GetPixel(x, y);
            const uint8_t v = (p[0] < 150 || (x / 6 + y / 5) % 3 == 0) ? 0 : 255;
            p[0] = p[1] = p[2] = v;
        }
    ExpectSkeletonOf(random);
}

TEST(RankFilters, SkeletonOfPicturesWithoutInk)
{
    Quorvane::cSkeletonizationFilter filter;
    const std::vector<uint32_t> pixels = {0xFFFFFFFF, 0x00000000, 0x7F000000, 0x80A0A0A0};
    EXPECT_EQ(Filtered(filter, pixels), (std::vector<uint32_t>{0xFFFFFFFF, 0x00FFFFFF, 0x7FFFFFFF, 0x80FFFFFF}));
    // Cancelled before it starts: nothing is written.
    cRecordingProgress progress;
    progress.SetCancel(true);
    const Painter::cPicture source = MakeFilled(4, 3, 0xFF000000);
    Painter::cPicture destination = MakeFilled(4, 3, 0);
    EXPECT_FALSE(filter.Apply(destination, source, source.GetRect(), source.GetRect(), progress));
    EXPECT_TRUE(SamePixels(MakeFilled(4, 3, 0), destination));
}

}  // namespace
