#include "FilterTestSupport.h"
#include "painter/TestPictures.h"
#include "support/PoolThreads.h"

#include "filters/ChannelMixerFilter.h"
#include "filters/DuotoneFilter.h"
#include "filters/GradientMapFilter.h"
#include "filters/TritoneFilter.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace FilterTest;
using KwTest::cPoolThreads;
using Quorvane::cFilter;
using Quorvane::FilterId;

TEST(ToningFilters, Examples)
{
    using namespace Quorvane;
    const std::vector<sPixelCase> cases = {
        // Black, white and grey 127 take the shadow, highlight and mid-tone colours; a transparent
        // pixel keeps all four bytes; alpha 128 under an opaque colour gives alpha 192 and moves
        // the colour 170 parts in 255 (white towards 0x00A5FF: R 85, G 195, B 255).
        {"tritone", With<cTritoneFilter>(),
         {0xFF000000, 0xFFFFFFFF, 0xFF7F7F7F, 0x00123456, 0x80FFFFFF},
         {0xFF150718, 0xFF00A5FF, 0xFF405986, 0x00123456, 0xC055C3FF}},
        // Level 255 stops one step short of the highlight colour (÷ 256).
        {"duotone", With<cDuotoneFilter>(), {0xFFFFFFFF, 0xFF000000, 0x00FFFFFF}, {0xFFFDF13D, 0xFF3266B1, 0x00FFFFFF}},
        // The constructor's gradient is a grey ramp: an opaque pixel becomes the grey of its
        // channel average as the gradation's table holds it (the white stop sits at entry 256,
        // past the table, so level i holds i × 255 / 256: 20 -> 19, 255 -> 254).
        {"gradient map", With<cGradientMapFilter>(), {0xFF0A141E, 0xFFFFFFFF, 0xFF000000, 0x00FF0000},
         {0xFF131313, 0xFFFEFEFE, 0xFF000000, 0x00FF0000}},
        {"mixer default", With<cChannelMixerFilter>(), {0xFF123456, 0x80FFFFFF}, {0xFF123456, 0x80FFFFFF}},
        // 255 × 34 / 100 = 86.
        {"mixer monochrome red", With<cChannelMixerFilter>([](auto& f) { f.monochrome = 1; }), {0x40FF0000},
         {0x40565656}},
        // Each term is truncated on its own: 3 × 33 / 100 + 3 × 33 / 100 + 3 × 34 / 100 = 0 + 0 + 1.
        {"mixer monochrome terms", With<cChannelMixerFilter>([](auto& f) { f.monochrome = 1; }), {0xFF030303},
         {0xFF010101}},
        {"mixer red 200 %", With<cChannelMixerFilter>([](auto& f) { f.redOutput.red = 200; }),
         {0xFF400000, 0xFF800000, 0xFFFF1020}, {0xFF800000, 0xFFFF0000, 0xFFFF1020}},
        {"mixer green from red and blue",
         With<cChannelMixerFilter>([](auto& f) { f.greenOutput = {50, 0, -50, 0}; }), {0xFF40FF80, 0xFF80FF40},
         {0xFF402080, 0xFF800040}},
        // Percentages at the 32-bit limits: 64-bit terms, then clamped (1 × INT32_MIN / 100 +
        // 1 × INT32_MAX / 100 = 0; 2 × INT32_MIN / 100 + INT32_MAX / 100 < 0; G alone > 255).
        {"mixer hostile percentages", With<cChannelMixerFilter>([](auto& f) {
             f.monochrome = 1;
             f.monoMix = {0, INT32_MAX, INT32_MIN, 0};
         }),
         {0xFF010100, 0xFF020100, 0xFF000100, 0xFFFFFFFF}, {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFF000000}},
    };
    for (const sPixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = c.make();
        EXPECT_EQ(Filtered(*filter, c.input), c.expected);
    }
}

TEST(ToningFilters, PresetsAndCopies)
{
    using namespace Quorvane;
    // The mixer's presets set the four mixes and leave the monochrome flag alone.
    cChannelMixerFilter mixer;
    mixer.monochrome = 1;
    mixer.redOutput.red = 7;
    mixer.SetSampleParameters();
    EXPECT_EQ(mixer.monochrome, 1);
    EXPECT_EQ(mixer.redOutput.red, 100);

    // The gradient map's presets do nothing; Clone and Assign copy the stops.
    cGradientMapFilter map;
    map.gradient.colorStops[1].colour = 0x9C89A5;
    map.SetDefaultParameters();
    map.SetSampleParameters();
    EXPECT_EQ(map.gradient.colorStops[1].colour, 0x9C89A5u);
    std::unique_ptr<cFilter> copy(map.Clone());
    auto& cloned = dynamic_cast<cGradientMapFilter&>(*copy);
    map.gradient.colorStops.clear();
    ASSERT_EQ(cloned.gradient.colorStops.size(), 2u);
    EXPECT_EQ(cloned.gradient.colorStops[1].colour, 0x9C89A5u);
    map.Assign(cloned);
    EXPECT_EQ(map.gradient.colorStops.size(), 2u);

    // The table's own alpha counts: a fully transparent gradient leaves the pixels alone.
    map.gradient.alphaStops[0].alpha = 0;
    EXPECT_EQ(Filtered(map, {0xFF102030}), std::vector<uint32_t>{0xFF102030});
}

// The filters of these ids work pixel by pixel after any measuring: the protocol every such filter
// keeps (nothing written when cancelled before Apply, rows in order, 1 and 8 threads alike, in
// place equal to out of place).
TEST(ToningFilters, RowProtocol)
{
    const std::vector<FilterId> ids = {16, 17, 18, 74, 75, 76, 77};
    const Painter::cPicture source = RandomPicture(37, 71, 11);
    for (FilterId id : ids) {
        SCOPED_TRACE(std::to_string(id));
        auto filter = Create(id);
        ASSERT_NE(filter, nullptr);
        EXPECT_FALSE(filter->GetClassFlag());

        Painter::cPicture destination = PainterTest::MakeFilled(37, 71, 0x12345678);
        Pattern::cProgress cancelled;
        cancelled.SetCancel(true);
        EXPECT_FALSE(filter->Apply(destination, source, cRect(), cRect(), cancelled));
        EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(37, 71, 0x12345678), destination));

        Painter::cPicture single;
        {
            cPoolThreads pool(1);
            single = ApplyFresh(*filter, source);
        }
        cPoolThreads pool(8);
        cRecordingProgress progress;
        destination = source;
        EXPECT_TRUE(filter->Apply(destination, destination, cRect(), cRect(), progress));
        EXPECT_TRUE(PainterTest::SamePixels(single, destination));
        std::vector<int32_t> expected;
        for (int32_t row = 1; row <= 71; ++row)
            expected.push_back(row);
        EXPECT_EQ(progress.positions, expected);
        EXPECT_EQ(progress.begins, std::vector<int32_t>{71});
    }
}

}  // namespace
