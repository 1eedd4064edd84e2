/*
 * Checks the two ways of narrowing a 64-bit value to 32 bits: clamping it to the int32 range, or
 * keeping its low 32 bits as a two's-complement value.
 */
#include "base/Narrowing.h"

#include <gtest/gtest.h>

namespace NarrowingTest
{

TEST(Narrowing, SaturateAndWrap)
{
    struct Case
    {
        int64_t value;
        int32_t saturated;
        int32_t wrapped;
    };
    // For example, (1 << 32) + 5 clamps to INT32_MAX but wraps to 5, and INT64_MIN wraps to 0
    // because its low 32 bits are all zero.
    const Case cases[] = {
        {0, 0, 0},
        {-1, -1, -1},
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {INT32_MIN, INT32_MIN, INT32_MIN},
        {int64_t(INT32_MAX) + 1, INT32_MAX, INT32_MIN},
        {int64_t(INT32_MIN) - 1, INT32_MIN, INT32_MAX},
        {int64_t(1) << 32, INT32_MAX, 0},
        {(int64_t(1) << 32) + 5, INT32_MAX, 5},
        {-(int64_t(1) << 32) - 7, INT32_MIN, -7},
        {INT64_MAX, INT32_MAX, -1},
        {INT64_MIN, INT32_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.saturated, SaturateToInt32(c.value));
        EXPECT_EQ(c.wrapped, WrapToInt32(c.value));
    }
    static_assert(SaturateToInt32(int64_t(1) << 40) == INT32_MAX);
    static_assert(WrapToInt32(int64_t(INT32_MAX) + 2) == INT32_MIN + 1);
}

}  // namespace NarrowingTest
