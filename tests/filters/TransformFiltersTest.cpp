/*
 * Tests the transform filters, which fill each destination pixel by mapping it to a source point
 * through MapPoint and sampling the source there. A local cShiftFilter offsets every point by a
 * fixed amount. This checks the shared Apply on its own: its edge modes, the mixing of neighbours
 * at fractional points, a destination larger than the source, and cancellation. The diffuse,
 * marble, pinch, twirl and ripple mappings are then checked at known points and with hostile
 * parameters. They are also compared with a reference run in pixel order, made by overriding
 * MapsPointsAlone to return false.
 */
#include "FilterTestSupport.h"
#include "painter/TestPictures.h"
#include "support/PoolThreads.h"

#include "filters/DiffuseFilter.h"
#include "filters/MarbleFilter.h"
#include "filters/PinchFilter.h"
#include "filters/RippleFilter.h"
#include "filters/ThreadRandom.h"
#include "filters/TwirlFilter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

namespace
{

using namespace FilterTest;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
namespace ThreadRandom = Quorvane::ThreadRandom;

// A mapping given by a function, to drive the shared Apply directly.
class cShiftFilter : public Quorvane::cTransformFilter
{
public:
    // A fixed offset added to every point; a fractional offset makes the sampling mix two
    // neighbours.
    float shiftX = 0, shiftY = 0;

    // edgeMode belongs to cTransformFilter, so it is assigned in the body: a base member cannot
    // appear in this constructor's initialiser list.
    cShiftFilter(float sx, float sy, int32_t mode) : shiftX(sx), shiftY(sy) { edgeMode = mode; }
    Quorvane::cFilter* Clone() const override { return CloneOf(*this); }
    void Assign(const Quorvane::cFilter& other) override { AssignOf(*this, other); }
    // Nothing to prepare, because the offset alone defines the mapping.
    void PrepareTransform() override {}
    void MapPoint(int32_t x, int32_t y, float& fx, float& fy) override
    {
        fx = float(x) + shiftX;
        fy = float(y) + shiftY;
    }
};

TEST(TransformFilter, IdentityCopiesInEveryEdgeMode)
{
    const Painter::cPicture source = RandomPicture(7, 5, 3);
    // Covers modes 0, 1 and 2 and the out-of-range modes 9 and −1. With a zero offset every point
    // lands on its own pixel, so the copy must be exact whatever the mode.
    for (int32_t mode : {0, 1, 2, 9, -1}) {
        SCOPED_TRACE(mode);
        cShiftFilter identity(0, 0, mode);
        bool ok = false;
        EXPECT_TRUE(SamePixels(source, ApplyFresh(identity, source, &ok)));
        EXPECT_TRUE(ok);
    }
    // A larger destination: the edges are the source's, and the pixels beyond it stay.
    Painter::cPicture larger;
    larger.Create32(9, 6);
    larger.Fill(0x12345678);
    // Clamp mode, shifted one pixel right: destination (6, 4) reads source (7, 4), which clamps to
    // (6, 4). Column 7 and row 5 lie outside the 7 x 5 source, so they keep the fill.
    cShiftFilter shift(1, 0, 1);
    Pattern::cProgress progress;
    EXPECT_TRUE(shift.Apply(larger, source, larger.GetRect(), source.GetRect(), progress));
    EXPECT_EQ(PixelAt(larger, 6, 4), PixelAt(source, 6, 4));
    EXPECT_EQ(PixelAt(larger, 7, 4), 0x12345678u);
    EXPECT_EQ(PixelAt(larger, 0, 5), 0x12345678u);
}

TEST(TransformFilter, EdgeModesOnAnOutwardMapping)
{
    // 3 x 2 picture; every pixel samples one pixel up and left, or half a pixel left.
    const std::vector<uint32_t> pixels = {0x80102030, 0xFF405060, 0x00708090,  //
                                          0x40A0B0C0, 0xFFD0E0F0, 0x10203040};
    const Painter::cPicture source = MakePicture(3, 2, pixels);
    struct sCase
    {
        float sx, sy;
        int32_t mode;
        uint32_t at00, at11;
    };
    // In mode 2, (0, 0) reads (−1, −1), which wraps to (2, 1) = 0x10203040, and mode 5 reads like
    // clamp mode 1. Half a pixel left averages each byte and truncates: black 0xFF000000 with
    // 0x80102030 gives alpha (255 + 128) / 2 = 0xBF and red 0x10 / 2 = 0x08. In wrap mode,
    // 0x00708090 with 0x80102030 gives 0x40405060.
    const sCase cases[] = {
        // Whole-pixel shifts: (0, 0) reads (-1, -1), (1, 1) reads (0, 0).
        {-1, -1, 0, 0xFF000000, 0x80102030},
        {-1, -1, 1, 0x80102030, 0x80102030},
        {-1, -1, 2, 0x10203040, 0x80102030},
        {-1, -1, 5, 0x80102030, 0x80102030},
        // Half a pixel left: (0, 0) mixes black (or the wrapped last column) with (0, 0);
        // (1, 1) mixes (0, 1) and (1, 1).
        {-0.5f, 0, 0, 0xBF081018, 0x9FB8C8D8},
        {-0.5f, 0, 2, 0x40405060, 0x9FB8C8D8},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " mode " << c.mode);
        cShiftFilter shift(c.sx, c.sy, c.mode);
        const Painter::cPicture result = ApplyFresh(shift, source);
        EXPECT_EQ(PixelAt(result, 0, 0), c.at00);
        EXPECT_EQ(PixelAt(result, 1, 1), c.at11);
    }
}

TEST(TransformFilter, FarAndNanPointsFollowTheEdgeMode)
{
    const Painter::cPicture source = RandomPicture(4, 3, 5);
    // Huge, infinite and NaN offsets. Black mode must give opaque black. Clamp mode must give the
    // last column for positive offsets and column 0 for negative ones and for NaN, since NaN > 0
    // is false.
    const float far[] = {1e30f, -1e30f, INFINITY, -INFINITY, NAN};
    for (float f : far) {
        SCOPED_TRACE(f);
        cShiftFilter black(f, f, 0);
        const Painter::cPicture result = ApplyFresh(black, source);
        EXPECT_EQ(PixelAt(result, 2, 1), 0xFF000000u);
        cShiftFilter clamp(f, 0, 1);
        const Painter::cPicture clamped = ApplyFresh(clamp, source);
        EXPECT_EQ(PixelAt(clamped, 1, 1), PixelAt(source, f > 0 ? 3 : 0, 1));
    }
}

TEST(TransformFilter, CancellationStopsAtTheNextRow)
{
    const Painter::cPicture source = RandomPicture(5, 6, 2);
    Painter::cPicture destination;
    destination.Create32(5, 6);
    destination.Fill(0);
    cShiftFilter identity(0, 0, 1);
    cRecordingProgress progress;
    // Cancellation is seen after the second position report: rows 0 and 1 are written, row 2 keeps
    // its 0 fill, and Begin was told there are 6 rows.
    progress.cancelAfter = 2;
    EXPECT_FALSE(identity.Apply(destination, source, destination.GetRect(), source.GetRect(), progress));
    EXPECT_EQ(progress.begins, std::vector<int32_t>{6});
    EXPECT_EQ(progress.positions, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(PixelAt(destination, 4, 1), PixelAt(source, 4, 1));
    EXPECT_EQ(PixelAt(destination, 0, 2), 0u);
}

TEST(DiffuseFilter, FirstPixelAndInPlace)
{
    Quorvane::cDiffuseFilter diffuse;
    // The expected first point holds only for seed 0 and the offsets that PrepareTransform built,
    // so both calls must come before MapPoint.
    diffuse.PrepareTransform();
    ThreadRandom::Seed(0);
    float fx = 0, fy = 0;
    diffuse.MapPoint(0, 0, fx, fy);
    EXPECT_NEAR(fx, -2.2418, 1e-3);
    EXPECT_NEAR(fy, -1.9831, 1e-3);

    // Every neighbour of (0, 0)'s point clamps to (0, 0): it keeps its colour.
    const Painter::cPicture source = RandomPicture(20, 12, 7);
    const Painter::cPicture outOfPlace = ApplyFresh(diffuse, source);
    EXPECT_EQ(PixelAt(outOfPlace, 0, 0), PixelAt(source, 0, 0));
    // Seeded at every Apply: the same bytes again, also on another thread.
    EXPECT_TRUE(SamePixels(outOfPlace, ApplyFresh(diffuse, source)));
    Painter::cPicture other;
    std::thread([&] { other = ApplyFresh(diffuse, source); }).join();
    EXPECT_TRUE(SamePixels(outOfPlace, other));

    // In place the later rows read the scattered earlier rows.
    Painter::cPicture inPlace = source;
    Pattern::cProgress progress;
    // Source and destination are one picture here, so later rows read pixels that have already
    // moved. Only (0, 0), whose samples all clamp back to itself, is sure to match.
    EXPECT_TRUE(diffuse.Apply(inPlace, inPlace, inPlace.GetRect(), inPlace.GetRect(), progress));
    EXPECT_EQ(PixelAt(inPlace, 0, 0), PixelAt(outOfPlace, 0, 0));
    EXPECT_FALSE(SamePixels(outOfPlace, inPlace));
}

TEST(MarbleFilter, ShiftsRowsBlockByBlock)
{
    // Smaller than one block: every pixel takes the one 3 rows down, held at the last row.
    const Painter::cPicture source = RandomPicture(9, 6, 4);
    Quorvane::cMarbleFilter marble;
    marble.SetDefaultParameters();
    const Painter::cPicture result = ApplyFresh(marble, source);
    // min(y + 3, 5) traces the clamp at the bottom: rows 2, 3, 4 and 5 all read row 5.
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 9; ++x)
            ASSERT_EQ(PixelAt(result, x, y), PixelAt(source, x, std::min(y + 3, 5))) << x << "," << y;
}

TEST(PinchTwirl, RadiusZeroAndCentreKeepPixels)
{
    const Painter::cPicture source = RandomPicture(21, 15, 8);
    // Radius 0 leaves no disc to distort, so even amount 100 and angle 300 must copy the picture.
    auto pinch0 = With<Quorvane::cPinchFilter>([](auto& f) { f.radius = 0; f.amount = 100; f.angle = 90; });
    auto twirl0 = With<Quorvane::cTwirlFilter>([](auto& f) { f.radius = 0; f.angle = 300; });
    for (auto* make : {&pinch0, &twirl0}) {
        auto filter = (*make)();
        EXPECT_TRUE(SamePixels(source, ApplyFresh(*filter, source)));
    }
    // 20 x 14 has its centre on pixel (10, 7); the rest of the picture moves.
    const Painter::cPicture even = RandomPicture(20, 14, 9);
    // Default radius is used: the centre pixel maps to itself while other pixels move.
    auto pinch = With<Quorvane::cPinchFilter>([](auto& f) { f.amount = 80; f.angle = 45; });
    auto twirl = With<Quorvane::cTwirlFilter>([](auto& f) { f.angle = 120; });
    for (auto* make : {&pinch, &twirl}) {
        auto filter = (*make)();
        const Painter::cPicture result = ApplyFresh(*filter, even);
        EXPECT_EQ(PixelAt(result, 10, 7), PixelAt(even, 10, 7));
        EXPECT_FALSE(SamePixels(even, result));
    }
}

TEST(PinchTwirl, MappedPoints)
{
    // A 100 x 100 picture: the pinch's disc has radius 50; a point halfway out with amount 100
    // samples at distance 25 / sin(pi / 4); the twirl turns a point on the centre's row.
    Quorvane::cPinchFilter pinch;
    // bounds is set by hand because no Apply runs. For (75, 50) the distance is 25, half the
    // radius, so the expected x is 50 + 25 / 0.7071 ≈ 85.36, with y kept at 50.
    pinch.amount = 100;
    pinch.radius = 50;
    pinch.bounds = cRect(0, 0, 100, 100);
    float fx = 0, fy = 0;
    pinch.MapPoint(75, 50, fx, fy);
    EXPECT_NEAR(fx, 50 + 25 / std::sin(std::numbers::pi / 4), 1e-3);
    EXPECT_FLOAT_EQ(fy, 50);
    pinch.MapPoint(101, 50, fx, fy);  // outside the disc
    EXPECT_EQ(fx, 101.0f);

    Quorvane::cTwirlFilter twirl;
    twirl.radius = 50;
    twirl.angle = 180;
    // The bounds put the centre at (50, 50); the offset (25, 0) turned by 90 degrees becomes (0,
    // 25), hence the point (50, 75).
    twirl.bounds = cRect(0, 0, 100, 100);
    twirl.MapPoint(75, 50, fx, fy);  // distance 25 of 50: turned by 90 degrees
    EXPECT_NEAR(fx, 50, 1e-3);
    EXPECT_NEAR(fy, 75, 1e-3);
}

TEST(RippleFilter, PointsAtTheSineExtremes)
{
    Quorvane::cRippleFilter ripple;
    ripple.bounds = cRect(0, 0, 64, 64);
    struct sCase
    {
        int32_t x, y;
        float fx, fy;
    };
    // The cases fit fx = x + 5 sin(2πy / 32) and fy = y + 5 sin(2πx / 32); for example, (40, 24)
    // gives fx = 40 − 5 = 35 and fy = 24 + 5 = 29.
    const sCase cases[] = {
        {0, 0, 0, 0},   {16, 32, 16, 32}, {8, 0, 8, 5},    {24, 16, 24, 11},
        {3, 8, 8, float(8 + 5 * std::sin(2 * std::numbers::pi * 3 / 32))}, {40, 24, 35, 29},
    };
    // Inside the bounds and beyond them (where the mapping does not keep its column table).
    for (const sCase& c : cases) {
        float fx = -1, fy = -1;
        ripple.MapPoint(c.x, c.y, fx, fy);
        EXPECT_EQ(fx, c.fx) << c.x << "," << c.y;
        EXPECT_EQ(fy, c.fy) << c.x << "," << c.y;
        // x + 64 lies outside the 64-wide bounds, and fx must still move by exactly 64.
        ripple.MapPoint(c.x + 64, c.y, fx, fy);
        EXPECT_EQ(fx, c.fx + 64) << c.x << "," << c.y;
        EXPECT_NEAR(fy, c.fy, 1e-5) << c.x << "," << c.y;  // two periods on, the sine is 0 only nearly
    }
}

TEST(TransformFilters, HostileParametersEndWithoutFault)
{
    const Painter::cPicture source = RandomPicture(17, 13, 10);
    std::vector<std::function<std::unique_ptr<Quorvane::cFilter>()>> makers;
    // Each extreme value goes into every filter, with wrap mode 2 where it is set; pinch is also
    // tried in black mode 0 with only its amount extreme.
    for (int32_t v : {INT_MIN, -1000, INT_MAX}) {
        makers.push_back(With<Quorvane::cDiffuseFilter>([v](auto& f) { f.amount = v; }));
        makers.push_back(With<Quorvane::cMarbleFilter>([v](auto& f) { f.amount = v; f.turbulence = v; f.edgeMode = 2; }));
        makers.push_back(With<Quorvane::cPinchFilter>([v](auto& f) {
            f.radius = v; f.amount = v; f.angle = v; f.centerX = v; f.edgeMode = 2; }));
        makers.push_back(With<Quorvane::cPinchFilter>([v](auto& f) { f.amount = v; f.edgeMode = 0; }));
        makers.push_back(With<Quorvane::cTwirlFilter>([v](auto& f) {
            f.radius = v; f.angle = v; f.centerY = v; f.edgeMode = 2; }));
    }
    for (auto& make : makers) {
        auto filter = make();
        bool ok = false;
        ApplyFresh(*filter, source, &ok);
        EXPECT_TRUE(ok);
        // The filters also run in place, where the mapping reads pixels it has already written.
        Painter::cPicture inPlace = source;
        Pattern::cProgress progress;
        EXPECT_TRUE(filter->Apply(inPlace, inPlace, inPlace.GetRect(), inPlace.GetRect(), progress));
    }
}

// The same mapping with its rows kept in pixel order on the calling thread.
template <class T>
class cInPixelOrder : public T
{
public:
    // Returning false is the only change, so this subclass gives the reference bytes that the
    // pooled runs must match.
    bool MapsPointsAlone() const override { return false; }
};

// Each mapping's rows on 1 and 8 threads give the bytes of the pixel order; in place (where pixels
// read back what earlier rows wrote) they keep the pixel order on 8 threads too.
template <class T>
void ExpectPixelOrder(std::function<void(T&)> setup, const Painter::cPicture& source)
{
    cInPixelOrder<T> ordered;
    T filter;
    setup(ordered);
    setup(filter);
    // The unmodified filter must report true; otherwise both runs would take the same ordered path
    // and the comparison would prove nothing.
    ASSERT_TRUE(filter.MapsPointsAlone());
    const Painter::cPicture expected = ApplyFresh(ordered, source);
    for (int32_t threads : {1, 8}) {
        KwTest::cPoolThreads pool(threads);
        EXPECT_TRUE(SamePixels(expected, ApplyFresh(filter, source))) << threads << " threads";
    }
    // In place, the 8-thread run must give the same result as the ordered run, even though each
    // row reads what earlier rows wrote.
    Painter::cPicture orderedInPlace = source, inPlace = source;
    Pattern::cProgress progress;
    ASSERT_TRUE(ordered.Apply(orderedInPlace, orderedInPlace, cRect(), cRect(), progress));
    KwTest::cPoolThreads pool(8);
    ASSERT_TRUE(filter.Apply(inPlace, inPlace, cRect(), cRect(), progress));
    EXPECT_TRUE(SamePixels(orderedInPlace, inPlace)) << "in place";
}

TEST(TransformFilters, RowsOnThePoolGiveThePixelOrder)
{
    const Painter::cPicture source = RandomPicture(301, 203, 12);
    {
        SCOPED_TRACE("pinch");
        ExpectPixelOrder<Quorvane::cPinchFilter>([](auto& f) { f.amount = 70; f.angle = 40; f.radius = 80; }, source);
    }
    {
        SCOPED_TRACE("twirl");
        ExpectPixelOrder<Quorvane::cTwirlFilter>([](auto& f) { f.angle = 200; f.edgeMode = 2; }, source);
    }
    {
        SCOPED_TRACE("marble");
        ExpectPixelOrder<Quorvane::cMarbleFilter>([](auto& f) { f.SetSampleParameters(); }, source);
    }
    {
        SCOPED_TRACE("ripple");
        // Ripple runs with its default parameters.
        ExpectPixelOrder<Quorvane::cRippleFilter>([](auto&) {}, source);
    }
}

TEST(TransformFilters, CloneAndAffectedRectangles)
{
    Quorvane::cDiffuseFilter diffuse;
    diffuse.amount = 7;
    diffuse.edgeMode = 2;
    // PrepareTransform fills xOffsets before Clone, so entry 100 shows that the copy carries the
    // prepared table as well.
    diffuse.PrepareTransform();
    std::unique_ptr<Quorvane::cFilter> copy(diffuse.Clone());
    auto* d = dynamic_cast<Quorvane::cDiffuseFilter*>(copy.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->amount, 7);
    EXPECT_EQ(d->edgeMode, 2);
    EXPECT_EQ(d->xOffsets[100], diffuse.xOffsets[100]);

    const cRect input(10, 20, 30, 40);
    // Diffuse amount 7 pushes each coordinate of (10, 20, 30, 40) outwards by 14. Pinch and twirl
    // claim the whole 100 x 50 picture, and marble claims exactly the input rect.
    EXPECT_EQ(diffuse.GetAffectedRect(input, 100, 50), cRect(-4, 6, 44, 54));
    EXPECT_EQ(Quorvane::cPinchFilter().GetAffectedRect(input, 100, 50), cRect(0, 0, 100, 50));
    EXPECT_EQ(Quorvane::cTwirlFilter().GetAffectedRect(input, 100, 50), cRect(0, 0, 100, 50));
    EXPECT_EQ(Quorvane::cMarbleFilter().GetAffectedRect(input, 100, 50), input);
}

}  // namespace
