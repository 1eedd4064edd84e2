#pragma once
// The splash window's timing as pure functions: how long the picture stays opaque, and the
// opacity of each 10-ms step of the fade that ends it.

#include <cstdint>

namespace Window
{

// The timers of the splash window: the end of the opaque phase, then the fade steps.
constexpr uint32_t kSplashShowTimer = 100;
constexpr uint32_t kSplashFadeTimer = 101;
constexpr int32_t kSplashFadeStepMs = 10;
constexpr int32_t kSplashShowMs = 2000;
constexpr int32_t kSplashFadeMs = 300;

// The opaque phase: the show time less the fade time, at least 1 ms.
int32_t SplashFirstInterval(int32_t showMs, int32_t fadeMs);

// One step of the fade, elapsed counting the fade time already gone before it.
struct cSplashFadeStep
{
    int32_t elapsed = 0;  // the fade time gone after this step
    bool ended = false;   // the fade is over: the window goes
    int32_t alpha = 255;  // the opacity to show while not ended
};
cSplashFadeStep NextSplashFadeStep(int32_t elapsed, int32_t fadeMs);

}  // namespace Window
