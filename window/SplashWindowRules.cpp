/*
 * Computes the splash window's opaque time and each fade step's opacity, with the sums in 64 bits.
 */
#include "window/SplashWindowRules.h"

#include <algorithm>

namespace Window
{

int32_t SplashFirstInterval(int32_t showMs, int32_t fadeMs)
{
    // 2000 ms shown with a 300-ms fade stays opaque 1700 ms; a fade longer than the show time
    // clamps to 1 ms.
    const int64_t interval = int64_t(showMs) - fadeMs;
    return int32_t(std::clamp<int64_t>(interval, 1, INT32_MAX));
}

cSplashFadeStep NextSplashFadeStep(int32_t elapsed, int32_t fadeMs)
{
    cSplashFadeStep step;
    const int64_t now = std::min<int64_t>(int64_t(elapsed) + kSplashFadeStepMs, INT32_MAX);
    step.elapsed = int32_t(now);
    // A fade time of zero or less ends at the first step, so the division below never meets zero.
    if (now >= fadeMs) {
        step.ended = true;
        step.alpha = 0;
        return step;
    }
    // Example: elapsed 0 with fade 300 gives now 10 and alpha (290 x 255) / 300 = 246.
    step.alpha = int32_t((int64_t(fadeMs) - now) * 255 / fadeMs);
    return step;
}

}  // namespace Window
