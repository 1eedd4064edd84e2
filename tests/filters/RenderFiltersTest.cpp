#include "FilterTestSupport.h"
#include "painter/TestPictures.h"

#include "filters/AddNoiseFilter.h"
#include "filters/CloudFilter.h"
#include "filters/MosaicFilter.h"
#include "filters/RenderCheckerBoardFilter.h"
#include "filters/ThreadRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace
{

using namespace FilterTest;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::PixelsOf;
namespace ThreadRandom = Quorvane::ThreadRandom;

std::vector<int32_t> Draws(int count)
{
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(ThreadRandom::Next());
    return draws;
}

TEST(ThreadRandom, SequencesPerThread)
{
    ThreadRandom::Seed(0);
    EXPECT_EQ(Draws(2), (std::vector<int32_t>{38, 7719}));
    // A new thread starts at state 1 and its draws leave this thread's sequence where it was.
    std::vector<int32_t> fresh;
    std::thread([&] { fresh = Draws(5); }).join();
    EXPECT_EQ(fresh, (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));
    EXPECT_EQ(Draws(2), (std::vector<int32_t>{21238, 2437}));

    // Two threads running noise at the same time each get the sequence of seed 0.
    const Painter::cPicture source = RandomPicture(40, 30, 4);
    Quorvane::cAddNoiseFilter noise;
    const Painter::cPicture alone = ApplyFresh(noise, source);
    Painter::cPicture results[2];
    std::thread first([&] {
        Quorvane::cAddNoiseFilter own;
        results[0] = ApplyFresh(own, source);
    });
    std::thread second([&] {
        Quorvane::cAddNoiseFilter own;
        results[1] = ApplyFresh(own, source);
    });
    first.join();
    second.join();
    EXPECT_TRUE(PainterTest::SamePixels(alone, results[0]));
    EXPECT_TRUE(PainterTest::SamePixels(alone, results[1]));
}

// A cell's colour: the truncated mean of its pixels, the last column and row counted again for
// every position past the edge, alpha averaged like the colours.
TEST(MosaicFilter, CellMeans)
{
    Quorvane::cMosaicFilter mosaic;
    mosaic.cellWidth = 2;
    mosaic.cellHeight = 2;
    // 3 x 1: the first cell counts each pixel twice, the second the third pixel four times.
    EXPECT_EQ(Filtered(mosaic, {0xFF102030, 0x80112233, 0x40ABCDEF}),
              (std::vector<uint32_t>{0xBF102131, 0xBF102131, 0x40ABCDEF}));

    // 4 x 2 in 2 x 2 cells: plain truncated means.
    const Painter::cPicture even = MakePicture(4, 2, {0xFF000000, 0xFF000001, 0x00FFFFFF, 0x00FFFFFF,  //
                                                      0xFF000001, 0xFF000001, 0x00FFFFFF, 0x04FFFFFE});
    EXPECT_EQ(PixelsOf(ApplyFresh(mosaic, even)),
              (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0x01FFFFFE, 0x01FFFFFE,  //
                                     0xFF000000, 0xFF000000, 0x01FFFFFE, 0x01FFFFFE}));

    // Cells below 1 act as 1: a copy.
    const Painter::cPicture source = RandomPicture(7, 5, 2);
    mosaic.cellWidth = 0;
    mosaic.cellHeight = -5;
    EXPECT_TRUE(PainterTest::SamePixels(source, ApplyFresh(mosaic, source)));

    // In place gives what a separate destination gets.
    mosaic.cellWidth = 3;
    mosaic.cellHeight = 2;
    const Painter::cPicture expected = ApplyFresh(mosaic, source);
    Painter::cPicture picture = source;
    Pattern::cProgress progress;
    EXPECT_TRUE(mosaic.Apply(picture, picture, cRect(), cRect(), progress));
    EXPECT_TRUE(PainterTest::SamePixels(expected, picture));
    EXPECT_EQ(progress.GetPos(), 3);  // one step per row of cells
}

// Cells far larger than the picture: the repetitions are counted by multiplication, and the sums
// (up to 255 × 2^62) keep every bit. On 2 x 2 with 255 at the bottom right only, that pixel
// counts 2^31 - 2 times out of 2^31 - 1 with one huge side, and (2^31 - 2)² times out of
// (2^31 - 1)² with two: the mean is 254 either way, where a sum that lost its high bits would not be.
TEST(MosaicFilter, HugeCells)
{
    const Painter::cPicture source = MakePicture(2, 2, {0, 0, 0, 0xFFFFFFFF});
    struct sCase
    {
        int32_t width, height;
        uint32_t expected;
    };
    const sCase cases[] = {
        {INT32_MAX, INT32_MAX, 0xFEFEFEFE},
        {INT32_MAX, 1, 0xFEFEFEFE},
        {1, INT32_MAX, 0xFEFEFEFE},
    };
    for (const sCase& c : cases) {
        Quorvane::cMosaicFilter mosaic;
        mosaic.cellWidth = c.width;
        mosaic.cellHeight = c.height;
        const Painter::cPicture out = ApplyFresh(mosaic, source);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(PixelAt(out, 1, 1), c.expected);
    }
}

// The mosaic reaches one cell beyond its input on every side (held at the int32 range); the cloud
// and the checkerboard change the whole picture whatever the input.
TEST(RenderFilters, AffectedRectangles)
{
    Quorvane::cMosaicFilter mosaic;
    mosaic.cellWidth = 5;
    mosaic.cellHeight = 3;
    EXPECT_EQ(mosaic.GetAffectedRect(cRect(10, 20, 30, 40), 100, 100), cRect(5, 17, 35, 43));
    mosaic.cellWidth = INT32_MAX;
    EXPECT_EQ(mosaic.GetAffectedRect(cRect(10, 20, 30, 40), 100, 100), cRect(10 - INT32_MAX, 17, INT32_MAX, 43));
    Quorvane::cCloudFilter cloud;
    Quorvane::cRenderCheckerBoardFilter board;
    EXPECT_EQ(cloud.GetAffectedRect(cRect(10, 20, 30, 40), 100, 50), cRect(0, 0, 100, 50));
    EXPECT_EQ(board.GetAffectedRect(cRect(10, 20, 130, 40), 100, 50), cRect(0, 0, 130, 50));
    Quorvane::cAddNoiseFilter noise;
    EXPECT_EQ(noise.GetAffectedRect(cRect(10, 20, 30, 40), 100, 50), cRect(10, 20, 30, 40));
}

TEST(CloudFilter, PartExamples)
{
    Quorvane::cCloudFilter cloud;
    cloud.SetDefaultParameters();
    ThreadRandom::Seed(1);
    EXPECT_EQ(PixelsOf(ApplyFresh(cloud, RandomPicture(2, 2))),
              (std::vector<uint32_t>{0xFF5A5A5A, 0xFF757575, 0xFFAAAAAA, 0xFFBBBBBB}));  // 90, 117, 170, 187

    // The colours' alpha bytes play no part: every pixel is opaque, mixed per channel.
    cloud.color1 = 0x00FF0000;
    cloud.color2 = 0x000000FF;
    ThreadRandom::Seed(1);
    const std::vector<uint32_t> mixed = PixelsOf(ApplyFresh(cloud, RandomPicture(2, 2)));
    EXPECT_EQ(mixed[0], 0xFFA5005Au);  // level 90: red 255 × 165 / 255, blue 255 × 90 / 255

    // 3 x 1: the leaves are pixel (0, 0) and the 2 x 1 strip beside it.
    cloud.SetDefaultParameters();
    for (uint32_t seed : {1u, 5u, 77u}) {
        ThreadRandom::Seed(seed);
        const std::vector<uint32_t> strip = PixelsOf(ApplyFresh(cloud, RandomPicture(3, 1)));
        EXPECT_EQ(strip[1], strip[2]) << seed;
    }
}

// The cloud continues the thread's sequence (two clouds differ), covers every pixel with an
// opaque grey, paints even when cancelled and then answers false without moving the progress.
TEST(CloudFilter, SequenceCoverageAndCancellation)
{
    Quorvane::cCloudFilter cloud;
    cloud.SetDefaultParameters();
    const Painter::cPicture source = RandomPicture(37, 23, 3);
    ThreadRandom::Seed(9);
    const Painter::cPicture first = ApplyFresh(cloud, source);
    const Painter::cPicture second = ApplyFresh(cloud, source);
    EXPECT_FALSE(PainterTest::SamePixels(first, second));
    ThreadRandom::Seed(9);
    EXPECT_TRUE(PainterTest::SamePixels(first, ApplyFresh(cloud, source)));
    std::set<uint32_t> greys;
    for (uint32_t pixel : PixelsOf(first)) {
        ASSERT_EQ(pixel >> 24, 0xFFu);
        ASSERT_EQ(pixel & 0xFF, (pixel >> 8) & 0xFF);
        greys.insert(pixel);
    }
    EXPECT_GT(greys.size(), 20u);

    cRecordingProgress progress;
    Painter::cPicture destination = PainterTest::MakeFilled(37, 23, 0);
    ThreadRandom::Seed(9);
    EXPECT_TRUE(cloud.Apply(destination, source, cRect(), cRect(), progress));
    EXPECT_EQ(progress.GetPos(), 23);
    progress.SetPos(0);
    progress.SetCancel(true);
    destination.Fill(0);
    ThreadRandom::Seed(9);
    EXPECT_FALSE(cloud.Apply(destination, source, cRect(), cRect(), progress));
    EXPECT_TRUE(PainterTest::SamePixels(first, destination));
    EXPECT_EQ(progress.GetPos(), 0);
    EXPECT_EQ(cloud.target, nullptr);
}

TEST(RenderCheckerBoardFilter, Cells)
{
    Quorvane::cRenderCheckerBoardFilter board;
    board.SetDefaultParameters();
    board.color1 = 0x12345678;
    board.color2 = 0x80FFFFFF;
    const Painter::cPicture out = ApplyFresh(board, RandomPicture(130, 70));
    EXPECT_EQ(PixelAt(out, 0, 0), 0x12345678u);
    EXPECT_EQ(PixelAt(out, 63, 0), 0x12345678u);
    EXPECT_EQ(PixelAt(out, 64, 0), 0x80FFFFFFu);
    EXPECT_EQ(PixelAt(out, 64, 64), 0x12345678u);
    EXPECT_EQ(PixelAt(out, 129, 63), 0x12345678u);
    EXPECT_EQ(PixelAt(out, 128, 69), 0x80FFFFFFu);

    // Cells of 1 x 2 (a width of 0 acts as 1); hostile sizes give one cell.
    board.cellWidth = 0;
    board.cellHeight = 2;
    EXPECT_EQ(PixelsOf(ApplyFresh(board, RandomPicture(3, 3))),
              (std::vector<uint32_t>{0x12345678, 0x80FFFFFF, 0x12345678, 0x12345678, 0x80FFFFFF, 0x12345678,
                                     0x80FFFFFF, 0x12345678, 0x80FFFFFF}));
    board.cellWidth = INT32_MAX;
    board.cellHeight = INT32_MIN;
    const std::vector<uint32_t> one = PixelsOf(ApplyFresh(board, RandomPicture(3, 2)));
    EXPECT_EQ(one, (std::vector<uint32_t>{0x12345678, 0x12345678, 0x12345678, 0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF}));
}

// Noise from the sequence of seed 0 (38, 7719, 21238, 2437, ...: levels 38, 69, 73, 142 modulo 255),
// red, green, blue in that order, none for transparent pixels.
TEST(AddNoiseFilter, Levels)
{
    struct sCase
    {
        const char* name;
        int32_t amount;
        bool monochrome;
        std::vector<uint32_t> input, expected;
        int32_t nextDraw;  // the thread's next draw afterwards
    };
    const sCase cases[] = {
        {"monochrome 20", 20, true, {0xFFFF8000}, {0xFFD36D07}, 7719},  // 255 -> 211, 128 -> 109, 0 -> 7
        {"transparent copies, draws nothing", 20, false, {0x00123456, 0x00FFFFFF}, {0x00123456, 0x00FFFFFF}, 38},
        {"amount 0 copies but draws", 0, false, {0x80123456, 0xFF000000}, {0x80123456, 0xFF000000}, 8365},
        {"100: colour by colour", 100, false, {0x7F000000, 0x00010203, 0xFFFFFFFF}, {0x7F264549, 0x00010203, 0xFF8EB943},
         8365},
        {"1000 acts as 100", 1000, true, {0x01FFFFFF, 0x02000000}, {0x01262626, 0x02454545}, 21238},
        {"-5 acts as 0", -5, true, {0x01FFFFFF}, {0x01FFFFFF}, 7719},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        Quorvane::cAddNoiseFilter noise;
        noise.amount = c.amount;
        noise.monochrome = c.monochrome;
        ThreadRandom::Seed(12345);
        EXPECT_EQ(Filtered(noise, c.input), c.expected);
        EXPECT_EQ(ThreadRandom::Next(), c.nextDraw);
    }

    // In place and twice: the same noise.
    const Painter::cPicture source = RandomPicture(19, 11, 6);
    Quorvane::cAddNoiseFilter noise;
    const Painter::cPicture expected = ApplyFresh(noise, source);
    Painter::cPicture picture = source;
    Pattern::cProgress progress;
    EXPECT_TRUE(noise.Apply(picture, picture, cRect(), cRect(), progress));
    EXPECT_TRUE(PainterTest::SamePixels(expected, picture));
}

}  // namespace
