/*
 * Tests the tone filters through shared helpers. Each case builds a filter with With<>, optionally
 * sets its parameters in a lambda, and runs it either through Filtered on a short list of 32-bit
 * pixels written as 0xAARRGGBB or through ApplyFresh on a random picture. The expected values pin
 * exact bytes for sample settings. They also check that neutral settings leave pictures unchanged
 * and that hostile parameter sets still finish with success. Some tests read the lookup tables the
 * filters keep, and the exposure table is compared only after an Apply has filled it; temperature
 * rows are checked directly through RowOf.
 */
#include "FilterTestSupport.h"
#include "painter/TestPictures.h"

#include "filters/BinaryContrastEnhanceFilter.h"
#include "filters/BrightnessContrastFilter.h"
#include "filters/ColorBalanceFilter.h"
#include "filters/CurvesFilter.h"
#include "filters/ExposureFilter.h"
#include "filters/GammaFilter.h"
#include "filters/LevelFilter.h"
#include "filters/TemperatureFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace
{

using namespace FilterTest;
using Quorvane::cFilter;


// NaN and infinity feed the hostile-parameter cases; with gamma or exposure set to NaN the filters
// still give back the picture unchanged, as the neutral test expects.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(ToneFilters, EdgeCases)
{
    using namespace Quorvane;
    // Each case pairs input pixels with the exact bytes expected. For example, levels with master
    // input white 128 stretch 0x80 to 0xFF and 0x7F to 127 × 255 / 128 = 253 (0xFD), and exposure
    // +1.5 sends 0x32 (50) to 0x72 (114) and 0x80 to 0xFF, the same entries ExposureTable reads.
    // Temperature 900 gives the same black as row 0, because RowOf clamps anything below 1000 to
    // that row.
    const std::vector<sPixelCase> cases = {
        {"brightness 60 contrast 30", With<cBrightnessContrastFilter>([](auto& f) { f.SetSampleParameters(); }),
         {0x7F800000, 0xFFFF0101}, {0x7FBC1515, 0xFFFF1616}},
        {"threshold 125: grey 125 black, 126 white", With<cBinaryContrastEnhanceFilter>(),
         {0xFF7D7D7D, 0x107E7E7E}, {0xFF000000, 0x10FFFFFF}},
        {"threshold per channel", With<cBinaryContrastEnhanceFilter>([](auto& f) { f.SetSampleParameters(); }),
         {0xFF7E7D80}, {0xFFFF00FF}},
        {"colour balance: shadows red 100 on black", With<cColorBalanceFilter>([](auto& f) { f.shadows.red = 100; }),
         {0xFF000000, 0xFFFFFFFF}, {0xFF640000, 0xFFFFFFFF}},
        {"colour balance sample", With<cColorBalanceFilter>([](auto& f) { f.SetSampleParameters(); }),
         {0xFF000000}, {0xFF641400}},
        {"levels: master input white 128", With<cLevelFilter>([](auto& f) { f.channels[3].inputWhite = 128; }),
         {0xFF80FF7F, 0x00000000}, {0xFFFFFFFD, 0x00000000}},
        {"levels: red output range", With<cLevelFilter>([](auto& f) {
             // Only channel 0 is set, so red 0 becomes 0x64 (100) and red 255 becomes 0xC8 (200),
             // while green 255 passes unchanged.
             f.channels[0].outputBlack = 100;
             f.channels[0].outputWhite = 200;
         }),
         {0xFF00FF00, 0xFFFF0000}, {0xFF64FF00, 0xFFC80000}},
        {"gamma 0.9 maps 128 to 119", With<cGammaFilter>([](auto& f) { f.SetSampleParameters(); }),
         {0xFF80FF00}, {0xFF77FF00}},
        {"exposure +1.5", With<cExposureFilter>([](auto& f) { f.SetSampleParameters(); }),
         {0xFF328000}, {0xFF72FF00}},
        {"exposure -1.5", With<cExposureFilter>([](auto& f) { f.exposure = -1.5f; }),
         {0xFF8032FF}, {0xFF000039}},
        {"temperature 1500 is black, alpha kept", With<cTemperatureFilter>([](auto& f) { f.temperature = 1500; }),
         {0x80FFFFFF, 0xFF123456}, {0x80000000, 0xFF000000}},
        {"temperature 900 uses the 1000 row", With<cTemperatureFilter>([](auto& f) { f.temperature = 900; }),
         {0x80FFFFFF}, {0x80000000}},
        {"temperature 6500 scales red and blue", With<cTemperatureFilter>([](auto& f) { f.temperature = 6500; }),
         {0xFFFFC8FF}, {0xFFF0C8F4}},
        {"temperature 6650 default", With<cTemperatureFilter>(), {0xFFFFFFFF}, {0xFFF3FFF1}},
    };
    // All cases share one EXPECT_EQ, so the trace names the failing case, and each case gets its
    // own filter instance from make().
    for (const sPixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = c.make();
        EXPECT_EQ(Filtered(*filter, c.input), c.expected);
    }
}

// The neutral settings leave every pixel as it is.
TEST(ToneFilters, NeutralSettingsKeepThePicture)
{
    using namespace Quorvane;
    // Each neutral maker must give back exactly the random source's pixels through ApplyFresh.
    const Painter::cPicture source = RandomPicture(64, 4, 5);
    const std::vector<std::function<std::unique_ptr<cFilter>()>> neutral = {
        With<cBrightnessContrastFilter>(), With<cColorBalanceFilter>(), With<cLevelFilter>(), With<cCurvesFilter>(),
        With<cGammaFilter>(), With<cExposureFilter>(),
        // Hostile gammas give the identity table.
        With<cLevelFilter>([](auto& f) {
            // Each of the four channels gets a different invalid gamma: zero, NaN, negative and
            // infinite.
            f.channels[0].gamma = 0.0f;
            f.channels[1].gamma = kNaN;
            f.channels[2].gamma = -2.0f;
            f.channels[3].gamma = kInf;
        }),
        With<cGammaFilter>([](auto& f) { f.gamma = 0.0f; }), With<cGammaFilter>([](auto& f) { f.gamma = kNaN; }),
        With<cExposureFilter>([](auto& f) { f.exposure = kNaN; }),
    };
    // The makers are unnamed lambdas, so the index is what identifies a failure.
    for (size_t i = 0; i < neutral.size(); ++i) {
        SCOPED_TRACE(i);
        auto filter = neutral[i]();
        EXPECT_TRUE(PainterTest::SamePixels(source, ApplyFresh(*filter, source)));
    }
}

TEST(ToneFilters, ColourBalanceTables)
{
    Quorvane::cColorBalanceFilter filter;
    // The tables are read on a freshly constructed filter, so the constructor must already have
    // built them. The shadow weight falls from 255 at black to 0 at white, the highlight weight
    // rises from 0 to 255 with 191 at level 60, and the mid-tone table maps 77 to itself.
    EXPECT_EQ(filter.shadowTable[0], 255);
    EXPECT_EQ(filter.shadowTable[255], 0);
    EXPECT_EQ(filter.highlightTable[0], 0);
    EXPECT_EQ(filter.highlightTable[60], 191);
    EXPECT_EQ(filter.highlightTable[255], 255);
    EXPECT_EQ(filter.midtoneTable[77], 77);
}

TEST(ToneFilters, ExposureTable)
{
    Quorvane::cExposureFilter filter;
    filter.exposure = 1.5f;
    // The table is compared only after an Apply, run here on a one-pixel picture; its entries
    // match the pixel cases above (50 -> 114, 128 -> 255).
    ApplyFresh(filter, RandomPicture(1, 1));
    EXPECT_EQ(filter.table[50], 114);
    EXPECT_EQ(filter.table[128], 255);
    // At −1.5 entry 128 drops to 0, which agrees with the exposure −1.5 pixel case (0x80 -> 0x00).
    filter.exposure = -1.5f;
    ApplyFresh(filter, RandomPicture(1, 1));
    EXPECT_EQ(filter.table[128], 0);
    EXPECT_EQ(filter.table[255], 57);  // 255 - trunc(255 (1 - e^-1.5))
}

// With the sample S-curve every channel goes through the curve twice: its own, then the master.
TEST(ToneFilters, CurvesSampleAppliesTheCurveTwice)
{
    Quorvane::cCurvesFilter filter;
    filter.SetSampleParameters();
    // The expected values come from a separate spline holding the sample's four points with
    // clamping on, evaluated through the same Evaluate.
    cSpline curve;
    curve.clamp = 1;
    curve.points = {{0, 0}, {89, 64}, {163, 191}, {255, 255}};
    auto once = [&](int32_t v) { return static_cast<int32_t>(curve.Evaluate(static_cast<float>(v))); };
    for (int32_t v : {0, 40, 89, 128, 200, 255}) {
        SCOPED_TRACE(v);
        // Each pass is truncated to an integer and clamped to 0..255 before the next pass. A grey
        // pixel keeps all three channels equal, so one value checks all of them.
        const int32_t twice = std::clamp(once(std::clamp(once(v), 0, 255)), 0, 255);
        const uint32_t grey = 0xFF000000u | uint32_t(v) * 0x010101u;
        EXPECT_EQ(Filtered(filter, {grey})[0], 0xFF000000u | uint32_t(twice) * 0x010101u);
    }
    // The presets leave the clamping flag alone and empty the cache.
    filter.curves[1].spline.clamp = 0;
    filter.SetDefaultParameters();
    EXPECT_EQ(filter.curves[1].spline.clamp, 0);
    EXPECT_EQ(filter.curves[1].spline.points.size(), 2u);
    EXPECT_TRUE(filter.curves[1].spline.secondDerivatives.empty());
}

// Parameters from a job file may hold anything: the filters neither fault nor leave 0..255.
TEST(ToneFilters, HostileParameters)
{
    using namespace Quorvane;
    // One random picture serves every hostile filter; each run only has to finish with ok set.
    const Painter::cPicture source = RandomPicture(256, 2, 11);
    const std::vector<std::function<std::unique_ptr<cFilter>()>> hostile = {
        With<cLevelFilter>([](auto& f) {
            // The four channels take values below 0, above 255, reversed and at the 32-bit limits,
            // plus a vanishing gamma and a huge one.
            f.channels[0] = {-5, 0.5f, 300, INT32_MIN, INT32_MAX};
            f.channels[1] = {300, 2.0f, -5, 0, 255};
            f.channels[2] = {200, 1e-30f, 100, INT32_MAX, INT32_MIN};
            f.channels[3] = {INT32_MIN, 1e30f, INT32_MAX, -1000, 1000};
        }),
        With<cCurvesFilter>([](auto& f) {
            // Curve points with NaN or infinite coordinates, two points sharing a NaN x, channel 2
            // without clamping, and a master range far outside 0..255.
            f.curves[0].spline.points = {{0, kNaN}, {128, 1e30f}, {255, -1e30f}};
            f.curves[1].spline.points = {{kNaN, 0}, {kNaN, 255}};
            f.curves[2].spline.points = {{0, kInf}, {255, -kInf}};
            f.curves[2].spline.clamp = 0;
            f.curves[3].inputBlack = -100;
            f.curves[3].inputWhite = 1000;
            f.curves[3].outputWhite = INT32_MAX;
        }),
        With<cColorBalanceFilter>([](auto& f) {
            // Shadow and highlight amounts sit at both 32-bit limits, with opposite signs in each
            // channel.
            f.shadows = {INT32_MAX, INT32_MIN, INT32_MAX, 0};
            f.highlights = {INT32_MIN, INT32_MAX, INT32_MIN, 0};
        }),
        With<cBrightnessContrastFilter>([](auto& f) {
            f.brightness = INT32_MAX;
            f.contrast = INT32_MIN;
        }),
        With<cBrightnessContrastFilter>([](auto& f) {
            f.brightness = INT32_MIN;
            f.contrast = INT32_MAX;
        }),
        With<cGammaFilter>([](auto& f) { f.gamma = 1e-30f; }),
        With<cExposureFilter>([](auto& f) { f.exposure = kInf; }),
        With<cExposureFilter>([](auto& f) { f.exposure = -kInf; }),
        With<cTemperatureFilter>([](auto& f) { f.temperature = INT32_MIN; }),
        With<cTemperatureFilter>([](auto& f) { f.temperature = INT32_MAX; }),
        With<cBinaryContrastEnhanceFilter>([](auto& f) { f.threshold = INT32_MIN; }),
    };
    for (size_t i = 0; i < hostile.size(); ++i) {
        SCOPED_TRACE(i);
        auto filter = hostile[i]();
        bool ok = false;
        // ApplyFresh reports success through its third argument; ok starts false, so a run that
        // never sets it fails.
        ApplyFresh(*filter, source, &ok);
        EXPECT_TRUE(ok);
    }
    // Exposure at infinity: level 0 stays, every other level saturates.
    auto infinite = With<cExposureFilter>([](auto& f) { f.exposure = kInf; })();
    // Red 0 stays 0, green 1 and blue 2 both jump to 255, and alpha is untouched.
    EXPECT_EQ(Filtered(*infinite, {0xFF000102}), (std::vector<uint32_t>{0xFF00FFFF}));
    // A temperature far above the table uses its last row (12000 K: blue keeps 51.9 %).
    auto hot = With<cTemperatureFilter>([](auto& f) { f.temperature = INT32_MAX; })();
    auto last = With<cTemperatureFilter>([](auto& f) { f.temperature = 12000; })();
    // INT32_MAX must give the same pixel as 12000, the top row; white's blue channel, 255, comes
    // out as 132, which is 255 × 0.519 truncated.
    EXPECT_EQ(Filtered(*hot, {0xFFFFFFFF}), Filtered(*last, {0xFFFFFFFF}));
    EXPECT_EQ(Filtered(*hot, {0xFFFFFFFF})[0] & 0xFF, 132u);
}

TEST(ToneFilters, TemperatureRows)
{
    using Quorvane::cTemperatureFilter;
    // Rows are 100 K wide and start at 1000. For example, 6650 gives (6650 − 1000) / 100 = 56,
    // 1099 stays on row 0 and 1100 starts row 1. Anything below 1000 clamps to row 0, and anything
    // from 12000 up clamps to row 110.
    const int32_t cases[][2] = {{900, 0},    {1000, 0},    {1099, 0},   {1100, 1},    {6650, 56},
                                {12000, 110}, {12099, 110}, {50000, 110}, {INT32_MIN, 0}, {INT32_MAX, 110}};
    for (const auto& c : cases)
        EXPECT_EQ(cTemperatureFilter::RowOf(c[0]), c[1]) << c[0];
}

}  // namespace
