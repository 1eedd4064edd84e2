// Channels: storage, blur, dilation and erosion (against loops written from their
// definitions), thread independence, pictures with channels, and picture lists.
#include "base/ParallelFor.h"
#include "painter/Channel.h"
#include "painter/Picture.h"
#include "painter/PictureList.h"

#include "TestPictures.h"
#include "support/PoolThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using KwTest::cPoolThreads;
using Painter::cChannel;
using Painter::cPicture;

namespace
{

// No bounds check: x and y must lie inside the channel.
uint8_t At(const cChannel& c, int32_t x, int32_t y)
{
    return c.GetRow(y)[x];
}

void Fill(cChannel& c, uint8_t value)
{
    // Only the first width bytes of each row are set; any padding up to the stride keeps its
    // bytes.
    for (int32_t y = 0; y < c.GetHeight(); ++y)
        std::memset(c.GetRow(y), value, size_t(c.GetWidth()));
}

// Rows of the channel as numbers, for readable failures.
std::vector<std::vector<int>> Rows(const cChannel& c)
{
    std::vector<std::vector<int>> rows;
    // Only width bytes per row are copied, so padding never takes part in a comparison.
    for (int32_t y = 0; y < c.GetHeight(); ++y)
        rows.emplace_back(c.GetRow(y), c.GetRow(y) + c.GetWidth());
    return rows;
}

// Random bytes; sparse channels are mostly 0 with a few random peaks.
void Randomize(cChannel& c, std::mt19937& random, bool sparse)
{
    for (int32_t y = 0; y < c.GetHeight(); ++y)
        for (int32_t x = 0; x < c.GetWidth(); ++x)
            c.GetRow(y)[x] = sparse ? (random() % 9 == 0 ? uint8_t(random()) : 0) : uint8_t(random());
}

// ---- The neighbourhood operations as their definitions state them, writing only pixels
// inside the target.

void LiteralDilate(cChannel& target, const cChannel& source, int32_t r, int32_t x, int32_t y)
{
    // A radius of zero or less makes dilation a plain clipped copy at the placement.
    if (r <= 0) {
        target.CopyFrom(x, y, source);
        return;
    }
    // A quarter disc of 255 where the truncated distance is at most r. For r = 3, (3, 2) gives
    // sqrt(13) → 3 and is kept, while (3, 3) gives sqrt(18) → 4 and is dropped.
    std::vector<uint8_t> mask(size_t(r + 1) * (r + 1));
    for (int32_t j = 0; j <= r; ++j)
        for (int32_t i = 0; i <= r; ++i)
            mask[size_t(j) * (r + 1) + i] = int(std::sqrt(float(i * i + j * j))) <= r ? 255 : 0;
    // The output is the source grown by r on every side; a = -r lands on target column x - r.
    for (int32_t b = -r; b < source.GetHeight() + r; ++b)
        for (int32_t a = -r; a < source.GetWidth() + r; ++a) {
            int e = 0;
            for (int32_t dy = -r; dy <= r; ++dy)
                for (int32_t dx = -r; dx <= r; ++dx) {
                    const int32_t sx = a + dx, sy = b + dy;
                    if (sx < 0 || sy < 0 || sx >= source.GetWidth() || sy >= source.GetHeight())
                        continue;
                    // Takes the maximum, over the window, of min(source byte, mask byte). Pixels
                    // outside the disc count as 0, and pixels beyond the source are skipped.
                    e = std::max(e, std::min<int>(At(source, sx, sy), mask[size_t(std::abs(dy)) * (r + 1) + std::abs(dx)]));
                }
            // Pixels outside the target are computed but not written; target pixels outside the
            // output keep their earlier bytes.
            if (x + a >= 0 && x + a < target.GetWidth() && y + b >= 0 && y + b < target.GetHeight())
                target.GetRow(y + b)[x + a] = uint8_t(e);
        }
}

// Erosion writes only the source's own rectangle, with a full square window. Any window reaching
// past the source gives 0, so a ring r pixels wide turns 0.
void LiteralErode(cChannel& target, const cChannel& source, int32_t r, int32_t x, int32_t y)
{
    for (int32_t b = 0; b < source.GetHeight(); ++b) {
        if (y + b < 0 || y + b >= target.GetHeight())
            continue;
        for (int32_t a = 0; a < source.GetWidth(); ++a) {
            if (x + a < 0 || x + a >= target.GetWidth())
                continue;
            int e = 255;
            // Scanning stops once e is 0, since the minimum cannot fall further; the break for an
            // outside pixel sets e to 0 and so also ends the outer loop.
            for (int32_t dy = -r; dy <= r && e != 0; ++dy) {
                for (int32_t dx = -r; dx <= r; ++dx) {
                    const int32_t sx = a + dx, sy = b + dy;
                    if (sx < 0 || sy < 0 || sx >= source.GetWidth() || sy >= source.GetHeight()) {
                        e = 0;
                        break;
                    }
                    e = std::min<int>(e, At(source, sx, sy));
                }
            }
            target.GetRow(y + b)[x + a] = uint8_t(e);
        }
    }
}

}  // namespace

TEST(ChannelTest, StrideAndCreate)
{
    // Each case is width, height and expected stride: the width rounded up to a multiple of 8 (5 →
    // 8, 9 → 16).
    const int32_t cases[][3] = {{5, 3, 8}, {8, 3, 8}, {9, 1, 16}, {1, 1, 8}, {16, 2, 16}};
    for (const auto& c : cases) {
        cChannel channel(c[0], c[1]);
        EXPECT_EQ(channel.GetStride(), c[2]) << c[0] << "x" << c[1];
        EXPECT_EQ(channel.GetWidth(), c[0]);
        EXPECT_EQ(channel.GetHeight(), c[1]);
    }

    cChannel channel(5, 3);
    Fill(channel, 77);
    const uint8_t* plane = channel.GetPlane();
    EXPECT_TRUE(channel.Create(5, 3));
    EXPECT_EQ(channel.GetPlane(), plane);
    EXPECT_EQ(At(channel, 4, 2), 77);  // the same size keeps the bytes
    EXPECT_TRUE(channel.Create(9, 2));
    EXPECT_EQ(channel.GetStride(), 16);
    EXPECT_EQ(channel.GetWidth(), 9);

    // A width or height of zero or less fails and leaves the channel empty, with width and stride
    // 0.
    for (const auto& bad : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-3, 4}}) {
        EXPECT_FALSE(channel.Create(bad.first, bad.second));
        EXPECT_TRUE(channel.IsEmpty());
        EXPECT_EQ(channel.GetWidth(), 0);
        EXPECT_EQ(channel.GetStride(), 0);
    }
#if !defined(__SANITIZE_ADDRESS__)
    // A plane that cannot be allocated is a false result, not an exception.
    EXPECT_FALSE(channel.Create(0x7FFFFFF0, 0x7FFFFFF0));
    EXPECT_TRUE(channel.IsEmpty());
#endif
}

TEST(ChannelTest, AViewIsNeverFreed)
{
    std::vector<uint8_t> bytes(8 * 3, 9);
    cChannel view;
    // Wraps the vector's bytes as a channel 6 wide with stride 8, without owning them.
    view.Attach(bytes.data(), 6, 3, 8);
    EXPECT_FALSE(view.OwnsPlane());
    EXPECT_EQ(At(view, 5, 2), 9);
    // Create replaces the view by a plane of its own and leaves the viewed bytes alone.
    EXPECT_TRUE(view.Create(6, 3));
    EXPECT_TRUE(view.OwnsPlane());
    EXPECT_NE(view.GetPlane(), bytes.data());
    cChannel other;
    other.Attach(bytes.data(), 8, 3, 8);
}  // destroying the views must not free the vector's bytes (ASan would report it)

TEST(ChannelTest, CopyFromAndClearStayInsideTheChannel)
{
    cChannel source(3, 2);
    Fill(source, 200);
    cChannel target(4, 3);
    Fill(target, 1);
    // From (2, 2) only source row 0, columns 0 and 1, fits. From (-2, -1) only source pixel (2, 1)
    // fits, landing on target (0, 0).
    target.CopyFrom(2, 2, source);  // reaches past the right and bottom edges
    target.CopyFrom(-2, -1, source);
    EXPECT_EQ(Rows(target), (std::vector<std::vector<int>>{{200, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 200, 200}}));
    target.Clear();
    EXPECT_EQ(Rows(target), (std::vector<std::vector<int>>(3, std::vector<int>(4, 0))));
}

TEST(ChannelTest, BlurWeightsAndEdgesForRadiusOne)
{
    // The three weights sum to 65535, so an interior 255 becomes 255 * 65535 / 65536 = 254.
    EXPECT_EQ(Painter::GaussianWeights(1), (std::vector<int32_t>{17961, 29613, 17961}));

    // A uniform 255 source of the channel's size: 254 after the horizontal pass and 253 after
    // the vertical one; the edge columns see zeros beyond the source (255 * 47574 / 65536 = 185,
    // then 184), the top and bottom rows repeat and stay as bright as the middle.
    cChannel source(6, 4);
    Fill(source, 255);
    cChannel target(6, 4);
    target.GaussianBlur(source, 0, 0, 1);
    // The four middle columns read 253 and the two edge columns 184.
    const std::vector<int> row = {184, 253, 253, 253, 253, 184};
    EXPECT_EQ(Rows(target), (std::vector<std::vector<int>>(4, row)));
}

TEST(ChannelTest, BlurOfASquareIsSymmetric)
{
    cChannel source(5, 5);
    Fill(source, 255);
    cChannel target(41, 41);
    // Placed at (18, 18), the 5 × 5 square's centre pixel sits at (20, 20), the centre of the 41 ×
    // 41 target.
    target.GaussianBlur(source, 18, 18, 6);
    for (int32_t y = 0; y < 41; ++y)
        for (int32_t x = 0; x < 41; ++x) {
            ASSERT_EQ(At(target, x, y), At(target, 40 - x, y)) << x << "," << y;
            ASSERT_EQ(At(target, x, y), At(target, x, 40 - y)) << x << "," << y;
        }
    EXPECT_GT(At(target, 20, 20), At(target, 21, 20));
    // The corner lies 18 pixels from the square in each direction and must read 0.
    EXPECT_EQ(At(target, 0, 0), 0);
}

TEST(ChannelTest, BlurRadiusZeroOrLessCopiesAndTouchesNothingElse)
{
    cChannel source(2, 2);
    Fill(source, 200);
    for (int32_t radius : {0, -3}) {
        cChannel target(4, 3);
        Fill(target, 7);
        // At (3, 1) only source column 0 fits, on target rows 1 and 2; every other pixel keeps its
        // 7.
        target.GaussianBlur(source, 3, 1, radius);  // clipped at the right edge
        EXPECT_EQ(Rows(target), (std::vector<std::vector<int>>{{7, 7, 7, 7}, {7, 7, 7, 200}, {7, 7, 7, 200}}))
            << "radius " << radius;
    }
}

TEST(ChannelTest, HugeBlurRadiusWritesZeros)
{
    cChannel source(3, 3);
    Fill(source, 255);
    cChannel target(5, 5);
    Fill(target, 9);
    // Unlike radius zero, the huge radius clears the whole target, including pixels outside the
    // source's placement.
    target.GaussianBlur(source, 1, 1, 2000000000);
    EXPECT_EQ(Rows(target), (std::vector<std::vector<int>>(5, std::vector<int>(5, 0))));
}

TEST(ChannelTest, DilationShapes)
{
    cChannel dot(1, 1);
    Fill(dot, 255);
    // r = 2: the whole 5 x 5 square (dx^2 + dy^2 <= 8 < 9); r = 3: the 7 x 7 square less its
    // corners (dx^2 + dy^2 < 16). Nothing outside the output rectangle is written.
    const struct
    {
        int32_t radius;
        std::vector<std::string> rows;
    } cases[] = {
        {2, {".......", ".#####.", ".#####.", ".#####.", ".#####.", ".#####.", "......."}},
        {3, {".........", "..#####..", ".#######.", ".#######.", ".#######.", ".#######.", ".#######.", "..#####..",
             "........."}},
    };
    for (const auto& c : cases) {
        // The disc spans 2r + 1 pixels, so size leaves a one-pixel border that must keep its 7.
        const int32_t size = 2 * c.radius + 3;
        cChannel target(size, size);
        Fill(target, 7);
        target.Dilate(dot, c.radius, c.radius + 1, c.radius + 1);
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) {
                const bool border = x == 0 || y == 0 || x == size - 1 || y == size - 1;
                // Inside the border, dilation writes 0 where the disc does not reach.
                const int expected = border ? 7 : c.rows[y][x] == '#' ? 255 : 0;
                EXPECT_EQ(At(target, x, y), expected) << "r " << c.radius << " at " << x << "," << y;
            }
    }
}

TEST(ChannelTest, ErosionRingAndClipping)
{
    cChannel source(5, 4);
    Fill(source, 255);
    cChannel target(5, 4);
    Fill(target, 7);
    // Every edge pixel's 3 × 3 window reaches past the source, so a one-pixel ring turns 0.
    target.Erode(source, 1, 0, 0);
    EXPECT_EQ(Rows(target), (std::vector<std::vector<int>>{
                                {0, 0, 0, 0, 0}, {0, 255, 255, 255, 0}, {0, 255, 255, 255, 0}, {0, 0, 0, 0, 0}}));

    // Placed partly outside: only the part inside is written.
    cChannel small(4, 3);
    Fill(small, 7);
    // At (2, -1), source row 0 falls above the target, so target rows 0 to 2 get eroded rows 1 to
    // 3 in target columns 2 and 3.
    small.Erode(source, 1, 2, -1);
    EXPECT_EQ(Rows(small), (std::vector<std::vector<int>>{{7, 7, 0, 255}, {7, 7, 0, 255}, {7, 7, 0, 0}}));
}

TEST(ChannelTest, FastDilationAndErosionEqualTheirDefinitions)
{
    std::mt19937 random(42);
    for (int32_t radius = 0; radius <= 6; ++radius)
        for (int round = 0; round < 6; ++round) {
            const int32_t sw = 1 + int32_t(random() % 17), sh = 1 + int32_t(random() % 13);
            cChannel source(sw, sh);
            Randomize(source, random, round % 2 == 0);
            // The target has room for the source grown by r on each side, plus 0 to 4 pixels of
            // slack.
            const int32_t tw = sw + 2 * radius + int32_t(random() % 5), th = sh + 2 * radius + int32_t(random() % 5);
            // Placements inside the target, and (odd rounds) reaching past its edges.
            const int32_t x = round % 3 == 2 ? int32_t(random() % 7) - 3 : radius, y = round % 3 == 2 ? int32_t(random() % 7) - 3 : radius;
            cChannel fast(tw, th), literal(tw, th);
            // Both targets start at 7, so the pixels an operation leaves alone must agree too.
            Fill(fast, 7);
            Fill(literal, 7);
            fast.Dilate(source, radius, x, y);
            LiteralDilate(literal, source, radius, x, y);
            ASSERT_EQ(Rows(fast), Rows(literal)) << "dilate r " << radius << " " << sw << "x" << sh << " at " << x << "," << y;
            Fill(fast, 7);
            Fill(literal, 7);
            fast.Erode(source, radius, x, y);
            LiteralErode(literal, source, radius, x, y);
            ASSERT_EQ(Rows(fast), Rows(literal)) << "erode r " << radius << " " << sw << "x" << sh << " at " << x << "," << y;
        }
}

TEST(ChannelTest, LargeRadiiEqualTheirDefinitions)
{
    // Windows wider than the source, and the integer and single-precision discs side by side.
    std::mt19937 random(7);
    cChannel source(9, 5);
    Randomize(source, random, true);
    for (int32_t radius : {11, 25}) {
        // Each target exactly fits the source grown by the radius on every side.
        cChannel fast(9 + 2 * radius, 5 + 2 * radius), literal(9 + 2 * radius, 5 + 2 * radius);
        fast.Dilate(source, radius, radius, radius);
        LiteralDilate(literal, source, radius, radius, radius);
        EXPECT_EQ(Rows(fast), Rows(literal)) << "r " << radius;
    }
}

TEST(ChannelTest, NegativeErosionRadiusActsAsZero)
{
    std::mt19937 random(3);
    cChannel source(4, 3);
    Randomize(source, random, false);
    cChannel target(4, 3);
    // A negative radius must give a plain copy of the source.
    target.Erode(source, -2, 0, 0);
    EXPECT_EQ(Rows(target), Rows(source));
}

TEST(ChannelTest, ResultsDoNotDependOnTheThreadCount)
{
    std::mt19937 random(11);
    cChannel source(301, 203);
    Randomize(source, random, true);
    // Runs the same blur, dilation and erosion under pools of 1 and 8 threads, and returns the
    // rows for comparison.
    auto run = [&](int32_t threads) {
        cPoolThreads pool(threads);
        cChannel blur(321, 223), dilate(321, 223), erode(301, 203);
        dilate.Clear();  // the dilation writes only its output rectangle
        blur.GaussianBlur(source, 10, 10, 4);
        dilate.Dilate(source, 5, 10, 10);
        erode.Erode(source, 3, 0, 0);
        return std::vector{Rows(blur), Rows(dilate), Rows(erode)};
    };
    const auto one = run(1);
    const auto many = run(8);
    EXPECT_TRUE(one[0] == many[0]) << "blur";
    EXPECT_TRUE(one[1] == many[1]) << "dilate";
    EXPECT_TRUE(one[2] == many[2]) << "erode";
}

TEST(ChannelTest, PicturesAndChannels)
{
    // Each pixel's alpha byte goes to the channel; column 3 lies beyond the 3-wide picture and
    // keeps its 7.
    const cPicture picture = PainterTest::MakePicture(3, 2, {0x10000000, 0x20000000, 0x30000000, 0x40000000, 0x50000000, 0xFF000000});
    cChannel channel(4, 2);
    Fill(channel, 7);
    picture.AlphaToChannel(channel);
    EXPECT_EQ(Rows(channel), (std::vector<std::vector<int>>{{0x10, 0x20, 0x30, 7}, {0x40, 0x50, 0xFF, 7}}));

    // Bytes 0 leave pixels alone, 255 blends the full colour; placement is clipped.
    cChannel mask(3, 1);
    mask.GetRow(0)[0] = 255;
    mask.GetRow(0)[1] = 0;
    mask.GetRow(0)[2] = 255;
    cPicture target = PainterTest::MakeFilled(3, 1, 0xFF000000);
    // Placed at x = 1, mask byte 0 (255) paints picture x 1, byte 1 (0) leaves x 2 alone, and byte
    // 2 falls outside.
    target.DrawChannel(1, 0, 0xFF112233, mask, cRect(0, 0, 3, 1));
    EXPECT_EQ(PainterTest::PixelsOf(target), (std::vector<uint32_t>{0xFF000000, 0xFF112233, 0xFF000000}));
    target.DrawChannel(0, 0, 0x00FFFFFF, mask, cRect(0, 0, 3, 1));  // alpha 0: nothing
    EXPECT_EQ(PainterTest::PixelAt(target, 0, 0), 0xFF000000u);
}

TEST(PictureListTest, SplitStrip)
{
    cPicture strip;
    strip.Create32(100, 20);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 100; ++x)
            reinterpret_cast<uint32_t*>(strip.GetRow(y))[x] = 0xFF000000u | uint32_t(x) << 8 | uint32_t(y);

    Painter::cPictureList list;
    // 100 columns split into 3 frames of 100 / 3 = 33; frame k starts at column 33k, and column 99
    // belongs to no frame.
    EXPECT_TRUE(list.SplitStrip(strip, 3));
    ASSERT_EQ(list.GetCount(), 3);
    for (int32_t k = 0; k < 3; ++k) {
        const cPicture* frame = list.Get(k);
        ASSERT_EQ(frame->GetWidth(), 33);
        ASSERT_EQ(frame->GetHeight(), 20);
        EXPECT_EQ(PainterTest::PixelAt(*frame, 0, 0), 0xFF000000u | uint32_t(33 * k) << 8);
        EXPECT_EQ(PainterTest::PixelAt(*frame, 32, 19), 0xFF000000u | uint32_t(33 * k + 32) << 8 | 19u);
    }
    // An index past the end gives nullptr.
    EXPECT_EQ(list.Get(3), nullptr);

    // More frames than columns: empty pictures, appended all the same. Count 0 appends nothing.
    EXPECT_TRUE(list.SplitStrip(strip, 101));
    EXPECT_EQ(list.GetCount(), 104);
    EXPECT_TRUE(list.Get(103)->IsEmpty());
    EXPECT_TRUE(list.SplitStrip(strip, 0));
    EXPECT_EQ(list.GetCount(), 104);
}

namespace
{

// Text-like strokes: a few letters drawn from rectangles.
void DrawStrokes(cChannel& c)
{
    c.Clear();
    auto bar = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        // Fills [x0, x1) × [y0, y1) with 255 without clipping, so every bar must lie inside the
        // 190 × 70 channel.
        for (int32_t y = y0; y < y1; ++y)
            std::memset(c.GetRow(y) + x0, 255, size_t(x1 - x0));
    };
    // K
    bar(10, 10, 16, 60);
    for (int32_t i = 0; i < 25; ++i) {
        // Each step adds two 6 × 2 bars, one climbing and one falling from row 34, forming the K's
        // arms.
        bar(16 + i, 34 - i, 22 + i, 36 - i);
        bar(16 + i, 34 + i, 22 + i, 36 + i);
    }
    // W as four slanted strokes
    for (int32_t i = 0; i < 50; ++i) {
        // i / 3 shifts a stroke one column every three rows, slanting it across 50 rows.
        bar(60 + i / 3, 10 + i, 66 + i / 3, 11 + i);
        bar(90 - i / 3, 10 + i, 96 - i / 3, 11 + i);
        bar(90 + i / 3, 10 + i, 96 + i / 3, 11 + i);
        bar(120 - i / 3, 10 + i, 126 - i / 3, 11 + i);
    }
    // a dot and a thin line
    bar(140, 50, 146, 56);
    bar(140, 14, 180, 15);
}

}  // namespace

TEST(ChannelTest, DumpsABlurredHalo)
{
    cChannel strokes(190, 70);
    DrawStrokes(strokes);
    cChannel halo(230, 110);
    // The 20-pixel offset gives the radius-10 halo room inside the 230 × 110 target.
    halo.GaussianBlur(strokes, 20, 20, 10);
    cPicture card = PainterTest::MakeFilled(230, 110, 0xFFFFFFFF);
    // The halo is drawn first and the black strokes over it, at the same 20-pixel offset.
    card.DrawChannel(0, 0, 0xFF2050C0, halo, halo.GetRect());
    card.DrawChannel(20, 20, 0xFF000000, strokes, strokes.GetRect());
    PainterTest::dump("channel-blur", card);
    // A point in the middle of the K's stem must be brighter than an empty point 12 columns right,
    // above the upper arm.
    EXPECT_GT(At(halo, 20 + 13, 20 + 35), At(halo, 20 + 13 + 12, 20 + 10));
    // The halo's corner lies 30 pixels from the nearest stroke and must read 0.
    EXPECT_EQ(At(halo, 0, 0), 0);
}
