/*
 * Checks the splash timing as pure functions: the first timer interval before fading begins, and
 * each fade step's elapsed time, alpha and end flag. Short show times, a zero fade time and inputs
 * near the ends of int32 are covered too.
 */
#include "window/SplashWindowRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Window::NextSplashFadeStep;
using Window::SplashFirstInterval;

TEST(SplashSchedule, OpaqueThenTwentyNineStepsDownToEight)
{
    EXPECT_EQ(1700, SplashFirstInterval(Window::kSplashShowMs, Window::kSplashFadeMs));
    std::vector<int32_t> alphas;
    int32_t elapsed = 0;
    // The guard caps the loop at 100 steps, so a schedule that never ends fails the test instead
    // of hanging it.
    for (int32_t guard = 0; guard < 100; ++guard) {
        const Window::cSplashFadeStep step = NextSplashFadeStep(elapsed, Window::kSplashFadeMs);
        EXPECT_EQ(elapsed + 10, step.elapsed);
        elapsed = step.elapsed;
        if (step.ended)
            break;
        alphas.push_back(step.alpha);
    }
    EXPECT_EQ(300, elapsed);
    ASSERT_EQ(29u, alphas.size());
    EXPECT_EQ(246, alphas.front());  // 290 * 255 / 300, rounded down
    EXPECT_EQ(8, alphas.back());     // 10 * 255 / 300
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_LT(alphas[i], alphas[i - 1]) << i;
}

TEST(SplashSchedule, ShortShowTimesAndNoFade)
{
    // Whenever the show time is no longer than the fade time, the first interval is held at 1. The
    // INT32_MIN, INT32_MAX case shows the subtraction cannot overflow, and with no fade at all the
    // whole show time of 2000 is kept.
    EXPECT_EQ(1, SplashFirstInterval(300, 300));
    EXPECT_EQ(1, SplashFirstInterval(100, 300));
    EXPECT_EQ(1, SplashFirstInterval(301, 300));
    EXPECT_EQ(1, SplashFirstInterval(INT32_MIN, INT32_MAX));  // no overflow
    EXPECT_EQ(2000, SplashFirstInterval(2000, 0));
    // Without a fade time the first step already ends it (and divides by nothing).
    EXPECT_TRUE(NextSplashFadeStep(0, 0).ended);
    EXPECT_TRUE(NextSplashFadeStep(INT32_MAX, 300).ended);
}

}  // namespace
