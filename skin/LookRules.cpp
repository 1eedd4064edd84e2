// The round and flat looks' mark colours and the flat thumb's lightness.
#include "skin/LookRules.h"

#include "painter/ColorModels.h"
#include "skin/ScrollBarParts.h"

#include <algorithm>

namespace Skin
{

// Any non-zero checked value counts as checked.
uint32_t RoundStateColor(const cColorSet& colours, int32_t state, int32_t checked)
{
    switch (state) {
    case 0: return checked != 0 ? colours[cColorSet::SelectedBack] : colours[cColorSet::Face];
    case 1: return checked != 0 ? colours[cColorSet::HotBack] : colours[cColorSet::SelectedBack];
    case 2: return colours[cColorSet::DarkShadow];
    case 3: return colours[cColorSet::Shadow];
    default: return 0;
    }
}

uint32_t FlatStateColor(const cColorSet& colours, int32_t state, int32_t checked)
{
    switch (state) {
    case 0:
    // Unlike the round look, hot and normal share one colour.
    case 1: return checked != 0 ? colours[cColorSet::SelectedBack] : colours[cColorSet::WindowBack];
    case 2: return colours[cColorSet::DarkShadow];
    case 3: return colours[cColorSet::Shadow];
    default: return 0;
    }
}

int32_t FlatThumbLightening(bool pressed, int32_t part)
{
    // The thumb is tested before the range, so it gets 10 or 0 wherever its number lies among the
    // parts.
    if (part == ScrollThumb)
        return pressed ? 0 : 10;
    if (part >= ScrollTrack && part <= ScrollSecondArrow)
        return 17;
    return 25;
}

uint32_t FlatThumbColor(const cColorSet& colours, bool pressed, int32_t part)
{
    Painter::cHLS hls(colours[cColorSet::HotBack]);
    // Only the upper bound needs a clamp because the lightening is never negative. Example:
    // lightness 240 with no part reaches 265 and is clamped to 255.
    hls.lightness = static_cast<uint8_t>(std::min(hls.lightness + FlatThumbLightening(pressed, part), 255));
    return hls.ToRGB(255);
}

}  // namespace Skin
