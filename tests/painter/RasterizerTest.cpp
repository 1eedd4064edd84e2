// The anti-aliased scanline rasterizer: coverage of known shapes, clipping at the box, span
// batches, and properties over random polygons. The oracle is a fill that records its spans.
#include "painter/Channel.h"
#include "painter/Picture.h"
#include "painter/Rasterizer.h"
#include "painter/SolidFill.h"

#include "RasterHelpers.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

using Painter::cRasterizer;
using Painter::cSpan;
using RasterTest::cGrid;
using RasterTest::cRecordingFill;
using RasterTest::GridOf;

namespace
{

// A contour in 1/64 pixel, closed back to its first point.
using Contour = std::vector<std::pair<int32_t, int32_t>>;

void FeedContour(cRasterizer& rasterizer, const Contour& contour)
{
    rasterizer.MoveTo(contour[0].first, contour[0].second);
    for (size_t i = 1; i < contour.size(); ++i)
        rasterizer.LineTo(contour[i].first, contour[i].second);
    rasterizer.LineTo(contour[0].first, contour[0].second);
}

// Renders the contours into a recording fill over a width x height box.
cRecordingFill Render(int32_t width, int32_t height, const std::vector<Contour>& contours, bool nonZero,
                      int32_t offsetX = 0, int32_t offsetY = 0)
{
    cRasterizer rasterizer;
    rasterizer.Reset(width, height);
    for (const Contour& c : contours)
        FeedContour(rasterizer, c);
    cRecordingFill fill(nonZero);
    rasterizer.Render(nullptr, &fill, offsetX, offsetY);
    return fill;
}

cGrid Coverage(int32_t width, int32_t height, const std::vector<Contour>& contours, bool nonZero)
{
    return GridOf(Render(width, height, contours, nonZero).spans, width, height);
}

// A rectangle in 1/64 pixel, clockwise on screen.
Contour Rect64(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

Contour Reversed(Contour c)
{
    std::reverse(c.begin(), c.end());
    return c;
}

// Twice the signed area of a polygon in 1/64 pixel units, as pixels^2.
double Area(const std::vector<std::pair<double, double>>& p)
{
    double twice = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        twice += a.first * b.second - b.first * a.second;
    }
    return std::fabs(twice) / 2.0;
}

// The polygon clipped to the box {0, 0, width, height} (Sutherland-Hodgman; the area of the
// result is exact for a simple polygon).
std::vector<std::pair<double, double>> Clip(std::vector<std::pair<double, double>> p, double width, double height)
{
    auto clipEdge = [&](auto inside, auto cross) {
        std::vector<std::pair<double, double>> out;
        for (size_t i = 0; i < p.size(); ++i) {
            const auto& a = p[i];
            const auto& b = p[(i + 1) % p.size()];
            if (inside(b)) {
                if (!inside(a))
                    out.push_back(cross(a, b));
                out.push_back(b);
            } else if (inside(a)) {
                out.push_back(cross(a, b));
            }
        }
        p = out;
    };
    auto atX = [](double x) {
        return [x](std::pair<double, double> a, std::pair<double, double> b) {
            const double t = (x - a.first) / (b.first - a.first);
            return std::make_pair(x, a.second + t * (b.second - a.second));
        };
    };
    auto atY = [](double y) {
        return [y](std::pair<double, double> a, std::pair<double, double> b) {
            const double t = (y - a.second) / (b.second - a.second);
            return std::make_pair(a.first + t * (b.first - a.first), y);
        };
    };
    clipEdge([](auto q) { return q.first >= 0.0; }, atX(0.0));
    if (!p.empty())
        clipEdge([&](auto q) { return q.first <= width; }, atX(width));
    if (!p.empty())
        clipEdge([](auto q) { return q.second >= 0.0; }, atY(0.0));
    if (!p.empty())
        clipEdge([&](auto q) { return q.second <= height; }, atY(height));
    return p;
}

// Uniform in [lo, hi) from the generator's raw output (the same on every platform).
double Uniform(std::mt19937& rng, double lo, double hi)
{
    return lo + (hi - lo) * (double(rng()) / 4294967296.0);
}

// A random simple polygon around (cx, cy) in 1/64 pixel: its vertices go round the centre
// with angular gaps below pi, so the polygon is star-shaped about the centre.
Contour RandomStar(std::mt19937& rng, double cx, double cy, double rMin, double rMax)
{
    const int n = 4 + int(rng() % 9);
    const double step = 6.283185307179586 / n;
    const double phase = Uniform(rng, 0.0, step);
    Contour c;
    for (int i = 0; i < n; ++i) {
        const double a = phase + (i + Uniform(rng, 0.0, 0.8)) * step;
        const double r = Uniform(rng, rMin, rMax);
        c.push_back({int32_t(std::lround((cx + r * std::cos(a)) * 64.0)), int32_t(std::lround((cy + r * std::sin(a)) * 64.0))});
    }
    return c;
}

std::vector<std::pair<double, double>> Pixels(const Contour& c)
{
    std::vector<std::pair<double, double>> p;
    for (const auto& q : c)
        p.push_back({q.first / 64.0, q.second / 64.0});
    return p;
}

// An upper bound of the coverage error: a few units per cell that an edge crosses.
double Tolerance(const Contour& c)
{
    double cells = 0.0;
    for (size_t i = 0; i < c.size(); ++i) {
        const auto& a = c[i];
        const auto& b = c[(i + 1) % c.size()];
        cells += std::fabs(double(b.first) - a.first) / 64.0 + std::fabs(double(b.second) - a.second) / 64.0 + 2.0;
    }
    return 3.0 * cells;
}

TEST(RasterizerTest, AlignedSquareIsFullUnderBothRules)
{
    for (bool nonZero : {true, false}) {
        SCOPED_TRACE(nonZero ? "non-zero" : "even-odd");
        const cRecordingFill fill = Render(4, 4, {Rect64(0, 0, 128, 128)}, nonZero, 10, 20);
        EXPECT_EQ(fill.begins, 1);
        EXPECT_EQ(fill.ends, 1);
        EXPECT_EQ(fill.rectangle, cRect(10, 20, 14, 24));
        ASSERT_EQ(fill.spans.size(), 2u);
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(fill.spans[row].x, 10);
            EXPECT_EQ(fill.spans[row].y, 20 + row);
            EXPECT_EQ(fill.spans[row].length, 2);
            EXPECT_EQ(fill.spans[row].coverage, 255);
        }
    }
}

TEST(RasterizerTest, HalfOffsetSquareCoverage)
{
    // The square (0.5, 0.5)-(2.5, 2.5) in a 4 x 4 box covers the 3 x 3 pixels at the top left.
    const cGrid grid = Coverage(4, 4, {Rect64(32, 32, 160, 160)}, true);
    EXPECT_EQ(grid.Text(), "64 128 64 0\n128 255 128 0\n64 128 64 0\n0 0 0 0\n");
    std::printf("half-offset square coverage:\n");
    for (int32_t y = 0; y < 3; ++y)
        std::printf("%d %d %d\n", grid.At(0, y), grid.At(1, y), grid.At(2, y));
}

TEST(RasterizerTest, OverlapFollowsTheWindingRule)
{
    const std::vector<Contour> squares = {Rect64(0, 0, 192, 192), Rect64(64, 64, 256, 256)};
    const cGrid nonZero = Coverage(5, 5, squares, true);
    const cGrid evenOdd = Coverage(5, 5, squares, false);
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 3; ++x) {
            EXPECT_EQ(nonZero.At(x, y), 255);
            EXPECT_EQ(evenOdd.At(x, y), 0);
        }
    }
    EXPECT_EQ(nonZero.At(0, 0), 255);
    EXPECT_EQ(evenOdd.At(0, 0), 255);
    EXPECT_EQ(evenOdd.At(3, 3), 255);
}

TEST(RasterizerTest, ShallowEdgeSharesEveryCrossedCell)
{
    // The triangle (0.5, 0), (3.5, 1), (0, 1), by way of (0, 0) back to the start.
    const cGrid grid = Coverage(5, 2, {{{32, 0}, {224, 64}, {0, 64}, {0, 0}}}, true);
    EXPECT_EQ(grid.At(0, 0), 246);
    EXPECT_EQ(grid.At(1, 0), 171);
    EXPECT_EQ(grid.At(2, 0), 86);
    EXPECT_EQ(grid.At(3, 0), 11);
    EXPECT_EQ(grid.At(4, 0), 0);
}

TEST(RasterizerTest, ClipsAtTheBox)
{
    // Partly left of the box: filled from the box's edge, no span left of it.
    const cRecordingFill left = Render(6, 4, {Rect64(-640, 64, 192, 192)}, true);
    const cGrid grid = GridOf(left.spans, 6, 4);
    EXPECT_EQ(grid.outside, 0);
    EXPECT_EQ(grid.Text(), "0 0 0 0 0 0\n255 255 255 0 0 0\n255 255 255 0 0 0\n0 0 0 0 0 0\n");

    // Wholly below, above or right of the box: nothing, though the pass still runs.
    for (const Contour& c : {Rect64(0, 320, 128, 448), Rect64(0, -448, 128, -320), Rect64(448, 0, 640, 128)}) {
        const cRecordingFill fill = Render(6, 4, {c}, true);
        EXPECT_TRUE(fill.spans.empty());
        EXPECT_EQ(fill.begins, 1);
        EXPECT_EQ(fill.ends, 1);
    }

    // Partly right of the box: cut at its edge.
    const cGrid right = Coverage(6, 4, {Rect64(256, 0, 1280, 64)}, true);
    EXPECT_EQ(right.outside, 0);
    EXPECT_EQ(right.Text().substr(0, 12), "0 0 0 0 255 ");
}

TEST(RasterizerTest, SpansArriveInFullBatches)
{
    // 20 x 20 separate pixels: 400 spans that cannot merge.
    std::vector<Contour> dots;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            dots.push_back(Rect64(x * 128, y * 128, x * 128 + 64, y * 128 + 64));
    const cRecordingFill fill = Render(40, 40, dots, true);
    EXPECT_EQ(fill.batches, (std::vector<int32_t>{256, 144}));
    ASSERT_EQ(fill.spans.size(), 400u);
    // Row by row from the top, left to right within a row.
    for (size_t i = 1; i < fill.spans.size(); ++i) {
        const cSpan& a = fill.spans[i - 1];
        const cSpan& b = fill.spans[i];
        EXPECT_TRUE(a.y < b.y || (a.y == b.y && a.x + a.length <= b.x)) << i;
    }
}

TEST(RasterizerTest, RenderToChannelWritesCoverage)
{
    Painter::cChannel channel(4, 4);
    channel.Clear();
    cRasterizer rasterizer;
    rasterizer.Reset(4, 4);
    // The same square twice: a channel always uses the non-zero rule, so the doubled
    // centre stays full and the doubled corners add up.
    FeedContour(rasterizer, Rect64(32, 32, 160, 160));
    FeedContour(rasterizer, Rect64(32, 32, 160, 160));
    rasterizer.RenderToChannel(channel);
    EXPECT_EQ(channel.GetRow(0)[0], 128);
    EXPECT_EQ(channel.GetRow(1)[1], 255);
    EXPECT_EQ(channel.GetRow(1)[2], 255);
    EXPECT_EQ(channel.GetRow(3)[3], 0);
}

TEST(RasterizerTest, ResetRejectsBoxesBeyondSpanCoordinates)
{
    cRasterizer rasterizer;
    EXPECT_FALSE(rasterizer.Reset(40000, 10));
    EXPECT_FALSE(rasterizer.Reset(10, -1));
    FeedContour(rasterizer, Rect64(0, 0, 640, 640));
    cRecordingFill fill(true);
    rasterizer.Render(nullptr, &fill, 0, 0);
    EXPECT_TRUE(fill.spans.empty());
    EXPECT_TRUE(rasterizer.Reset(32767, 1));
}

TEST(RasterizerTest, PixelAlignedRectanglesAreExact)
{
    std::mt19937 rng(12345);
    const int32_t width = 40, height = 30;
    for (int n = 0; n < 300; ++n) {
        int32_t l = int32_t(rng() % 150) - 50, r = int32_t(rng() % 150) - 50;
        int32_t t = int32_t(rng() % 120) - 45, b = int32_t(rng() % 120) - 45;
        if (l == r || t == b)
            continue;
        const bool nonZero = n % 2 == 0;
        Contour c = Rect64(l * 64, t * 64, r * 64, b * 64);
        if (n % 3 == 0)
            c = Reversed(c);
        const cGrid grid = Coverage(width, height, {c}, nonZero);
        ASSERT_EQ(grid.outside, 0);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const bool inside = x >= std::min(l, r) && x < std::max(l, r) && y >= std::min(t, b) && y < std::max(t, b);
                ASSERT_EQ(grid.At(x, y), inside ? 255 : 0) << "rect " << l << "," << t << "," << r << "," << b << " at " << x << "," << y;
            }
        }
    }
}

TEST(RasterizerTest, CoverageSumsToTheArea)
{
    std::mt19937 rng(777);
    const int32_t width = 64, height = 48;
    for (int n = 0; n < 200; ++n) {
        // Inside the box at first, then crossing its edges.
        const bool crossing = n >= 100;
        const double cx = crossing ? Uniform(rng, -30, 94) : Uniform(rng, 20, 44);
        const double cy = crossing ? Uniform(rng, -30, 78) : Uniform(rng, 20, 28);
        const Contour c = crossing ? RandomStar(rng, cx, cy, 5, 60) : RandomStar(rng, cx, cy, 1, 19);
        const cGrid grid = Coverage(width, height, {c}, true);
        ASSERT_EQ(grid.outside, 0);
        const double area = Area(Clip(Pixels(c), width, height));
        EXPECT_NEAR(double(grid.Sum()), area * 255.0, Tolerance(c)) << "polygon " << n;
    }
}

TEST(RasterizerTest, ReversedContourGivesTheSameCoverage)
{
    std::mt19937 rng(99);
    int32_t largest = 0;
    for (int n = 0; n < 100; ++n) {
        const Contour c = RandomStar(rng, Uniform(rng, 0, 64), Uniform(rng, 0, 48), 2, 40);
        const cGrid forward = Coverage(64, 48, {c}, true);
        const cGrid backward = Coverage(64, 48, {Reversed(c)}, true);
        for (size_t i = 0; i < forward.values.size(); ++i)
            largest = std::max(largest, std::abs(forward.values[i] - backward.values[i]));
    }
    // The DDA walks each edge from its own start, so its rounding may move one unit.
    EXPECT_LE(largest, 1);
}

TEST(RasterizerTest, WindowOfALargeShapeMatchesTheShapeInItsOwnBox)
{
    // The same outline rendered in a box that holds it whole and in a small window into it
    // (moved by whole pixels): edges that run beyond the window on every side, through rows
    // above and below it and columns left and right of it, must give identical coverage.
    std::mt19937 rng(2024);
    const int32_t W = 400, H = 300, wx = 170, wy = 130, ww = 40, wh = 30;
    for (int n = 0; n < 40; ++n) {
        const Contour c = RandomStar(rng, Uniform(rng, 150, 250), Uniform(rng, 110, 190), 10, 140);
        Contour clamped;
        for (auto q : c)
            clamped.push_back({std::clamp(q.first, 0, W * 64), std::clamp(q.second, 0, H * 64)});
        Contour moved;
        for (auto q : clamped)
            moved.push_back({q.first - wx * 64, q.second - wy * 64});
        const cGrid whole = Coverage(W, H, {clamped}, true);
        const cGrid window = Coverage(ww, wh, {moved}, true);
        for (int32_t y = 0; y < wh; ++y)
            for (int32_t x = 0; x < ww; ++x)
                ASSERT_EQ(window.At(x, y), whole.At(x + wx, y + wy)) << "polygon " << n << " at " << x << "," << y;
    }
}

TEST(RasterizerTest, ZigZagBeyond32767Cells)
{
    // 2001 vertices: 1000 teeth one pixel wide and 100 high, about 100000 cells.
    Contour teeth;
    for (int i = 0; i <= 2000; ++i)
        teeth.push_back({i * 32, (i % 2) ? 0 : 100 * 64});
    const cGrid grid = Coverage(1000, 100, {teeth}, true);
    EXPECT_EQ(grid.outside, 0);
    EXPECT_NEAR(double(grid.Sum()), 50000.0 * 255.0, Tolerance(teeth));
    // Every tooth is symmetric: its pixel in the bottom row is nearly full.
    EXPECT_GE(grid.At(500, 99), 250);
}

TEST(RasterizerTest, CoordinatesAtTheInt32Limits)
{
    const int32_t lo = INT32_MIN, hi = INT32_MAX;
    for (bool nonZero : {true, false}) {
        const cGrid full = Coverage(16, 16, {Rect64(lo, lo, hi, hi)}, nonZero);
        for (int32_t v : full.values)
            ASSERT_EQ(v, 255);
    }

    // The diagonal from corner to corner of the int32 plane passes through the box's origin.
    for (const Contour& c : {Contour{{lo, lo}, {hi, hi}, {lo, hi}}, Contour{{lo, lo}, {lo, hi}, {hi, hi}}}) {
        const cGrid half = Coverage(16, 16, {c}, true);
        EXPECT_EQ(half.outside, 0);
        for (int32_t y = 0; y < 16; ++y) {
            for (int32_t x = 0; x < 16; ++x) {
                if (y > x)
                    EXPECT_EQ(half.At(x, y), 255) << x << "," << y;
                else if (y < x)
                    EXPECT_EQ(half.At(x, y), 0) << x << "," << y;
                else
                    EXPECT_NEAR(half.At(x, y), 128, 2) << x << "," << y;
            }
        }
    }

    // A nearly horizontal edge across the whole plane, 8 pixels down at the box.
    const cGrid shallow = Coverage(16, 16, {{{lo, 0}, {hi, 16 * 64}, {hi, hi}, {lo, hi}}}, false);
    for (int32_t x = 0; x < 16; ++x) {
        EXPECT_EQ(shallow.At(x, 6), 0);
        EXPECT_EQ(shallow.At(x, 9), 255);
    }
}

TEST(RasterizerTest, StarDump)
{
    // A five-pointed star drawn as one self-crossing contour: non-zero fills the centre,
    // even-odd leaves it open. Each at 1x and magnified 8x for a person to look at.
    const int32_t size = 48, zoom = 8, gap = 8;
    Contour star;
    for (int i = 0; i < 5; ++i) {
        const double a = -1.5707963267948966 + i * 2.5132741228718345;
        star.push_back({int32_t(std::lround((24.0 + 21.5 * std::cos(a)) * 64.0)), int32_t(std::lround((25.0 + 21.5 * std::sin(a)) * 64.0))});
    }
    const int32_t cardWidth = gap + size + gap + size * zoom + gap;
    const int32_t cardHeight = 2 * (size * zoom + gap) + gap;
    Painter::cPicture card = PainterTest::MakeFilled(cardWidth, cardHeight, 0xFFFFFFFF);
    for (int rule = 0; rule < 2; ++rule) {
        Painter::cPicture small = PainterTest::MakeFilled(size, size, 0xFFFFFFFF);
        cRasterizer rasterizer;
        rasterizer.Reset(size, size);
        FeedContour(rasterizer, star);
        Painter::cSolidFill fill;
        fill.nonZero = rule == 0;
        fill.colour = 0xFF1F3F8F;
        rasterizer.Render(&small, &fill, 0, 0);

        const int32_t top = gap + rule * (size * zoom + gap);
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x) {
                const uint32_t p = PainterTest::PixelAt(small, x, y);
                card.PutPixel(gap + x, top + y, p);
                for (int32_t dy = 0; dy < zoom; ++dy)
                    for (int32_t dx = 0; dx < zoom; ++dx)
                        card.PutPixel(2 * gap + size + x * zoom + dx, top + y * zoom + dy, p);
            }
        }
        // The centre of the star: covered by non-zero, a hole under even-odd.
        EXPECT_EQ(PainterTest::PixelAt(small, 24, 25), rule == 0 ? 0xFF1F3F8Fu : 0xFFFFFFFFu);
        EXPECT_EQ(PainterTest::PixelAt(small, 24, 8), 0xFF1F3F8Fu);
    }
    PainterTest::dump("raster-star", card);
}

}  // namespace
