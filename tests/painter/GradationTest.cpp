#include "painter/Gradation.h"

#include <gtest/gtest.h>

#include <vector>

using Painter::cGradation;

namespace
{

std::vector<uint32_t> Table(const cGradation& gradation, int32_t n)
{
    std::vector<uint32_t> table(n, 0xDEADBEEF);
    EXPECT_TRUE(gradation.BuildTable(table.data(), n));
    return table;
}

TEST(Gradation, DefaultStops)
{
    const std::vector<uint32_t> table = Table(cGradation(), 256);
    EXPECT_EQ(table[0], 0xFFFFFFFFu);
    // 255 + 128 * (0 - 255) / 256, the quotient truncated toward zero to -127.
    EXPECT_EQ(table[128], 0xFF808080u);
    // The last stop sits at entry 256, past the table.
    EXPECT_EQ(table[255], 0xFF010101u);
    for (uint32_t entry : table)
        EXPECT_EQ(entry >> 24, 0xFFu);
}

TEST(Gradation, OneStopFillsTheTable)
{
    cGradation gradation;
    gradation.colorStops = {{128, 0x123456, 7}};
    gradation.alphaStops = {{200, 0x40}};
    EXPECT_EQ(Table(gradation, 10), std::vector<uint32_t>(10, 0x40123456u));
}

TEST(Gradation, StopsInAnyOrderWriteEveryEntry)
{
    cGradation gradation;
    // Out of order, and two at the same position: no division by zero, nothing left unwritten.
    gradation.colorStops = {{200, 0xFF0000, 0}, {51, 0x0000FF, 0}, {51, 0x00FF00, 0}, {255, 0x000000, 0}};
    gradation.alphaStops.clear();
    // n = 10: the stops sit at entries 7, 2, 2 and 10.
    const std::vector<uint32_t> table = Table(gradation, 10);
    const std::vector<uint32_t> expected = {
        0xFF0000, 0xFF0000,  // before the first stop
        // 2 -> 10: 255 + t * (0 - 255) / 8, each quotient truncated toward zero (-31, -63, ...).
        0x00FF00, 0x00E000, 0x00C000, 0x00A000, 0x008000, 0x006000, 0x004000, 0x002000,
    };
    EXPECT_EQ(table, expected);  // without alpha stops every alpha is 0

    gradation.Clear();
    EXPECT_EQ(Table(gradation, 3), std::vector<uint32_t>(3, 0x00000000u));  // black, alpha 0
    EXPECT_TRUE(gradation.BuildTable(nullptr, 0));
}

TEST(Gradation, AlphaStopsInterpolate)
{
    cGradation gradation;
    gradation.colorStops = {{0, 0x000000, 0}};
    gradation.alphaStops = {{51, 0}, {153, 255}};
    // n = 5: alpha stops at entries 1 and 3.
    EXPECT_EQ(Table(gradation, 5), (std::vector<uint32_t>{0x00000000, 0x00000000, 0x7F000000, 0xFF000000, 0xFF000000}));
}

}  // namespace
