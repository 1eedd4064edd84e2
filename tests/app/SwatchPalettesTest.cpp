// The four swatch palettes: their sizes, how many distinct colours each holds, their ends, and the rows of hues
// that start and end in red.
#include "app/SwatchPalettes.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(SwatchPalette, SizesDistinctColoursAndEnds)
{
    struct sCase {
        int32_t kind;
        size_t count;
        size_t distinct;
        uint32_t first;
        uint32_t last;
    };
    const sCase cases[] = {
        // Black three times (twice among the basic colours, once as the first grey); red twice in each of the 12
        // hue rows (hue 0 and hue 360); pure red, green and blue both as basic colours and in the first hue row.
        {kPaletteQuorvane, 224, 224 - 2 - 12 - 3, 0xff000000, 0xff3f2a2a},
        {kPaletteRgb, 64, 64, 0xff000000, 0xffffffff},
        {kPaletteHsb, 128, 128 - 7, 0xff000000, 0xff3f0000},
        {kPaletteWebSafe, 288, 216, 0xff000000, 0xffffffff},
    };
    for (const sCase& c : cases) {
        std::vector<uint32_t> colours = {1, 2, 3};
        BuildPalette(colours, c.kind);
        ASSERT_EQ(colours.size(), c.count) << c.kind;
        EXPECT_EQ(std::set<uint32_t>(colours.begin(), colours.end()).size(), c.distinct) << c.kind;
        EXPECT_EQ(colours.front(), c.first) << c.kind;
        EXPECT_EQ(colours.back(), c.last) << c.kind;
        for (uint32_t colour : colours)
            EXPECT_EQ(colour >> 24, 0xffu) << c.kind;
    }
    for (int32_t kind : {-1, 4, 100}) {
        std::vector<uint32_t> colours = {1};
        BuildPalette(colours, kind);
        EXPECT_TRUE(colours.empty()) << kind;
    }
}

TEST(SwatchPalette, BasicColoursGreysAndHueRows)
{
    std::vector<uint32_t> colours;
    BuildPalette(colours, kPaletteQuorvane);
    // The dark half, then the bright half; blue is the innermost channel.
    EXPECT_EQ(colours[1], 0xff000080u);
    EXPECT_EQ(colours[4], 0xff800000u);
    EXPECT_EQ(colours[8], 0xff000000u);
    EXPECT_EQ(colours[15], 0xffffffffu);
    // Greys k * 255 / 16.
    EXPECT_EQ(colours[16], 0xff000000u);
    EXPECT_EQ(colours[17], 0xff0f0f0fu);
    EXPECT_EQ(colours[31], 0xffefefefu);
    // Every row of sixteen hues starts and ends with the same red.
    for (size_t row = 32; row < colours.size(); row += 16) {
        EXPECT_EQ(colours[row], colours[row + 15]) << row;
        const uint32_t red = colours[row] >> 16 & 0xff, green = colours[row] >> 8 & 0xff, blue = colours[row] & 0xff;
        EXPECT_EQ(green, blue) << row;
        EXPECT_GT(red, green) << row;
    }
    EXPECT_EQ(colours[32], 0xffff0000u);
    EXPECT_EQ(colours[32 + 5], 0xff00ff00u);  // hue 120 at full saturation and value

    BuildPalette(colours, kPaletteWebSafe);
    // Half a row per red-green pair: six blues, then 255 twice more.
    const std::vector<uint32_t> pair(colours.begin() + 8, colours.begin() + 16);
    EXPECT_EQ(pair, (std::vector<uint32_t>{0xff003300, 0xff003333, 0xff003366, 0xff003399, 0xff0033cc, 0xff0033ff,
                                           0xff0033ff, 0xff0033ff}));
}

}  // namespace
