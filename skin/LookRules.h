#pragma once
// The colour rules of the round and flat looks that need no drawing: the colour of a checked
// mark by state, and the lightness of the flat scroll bar's thumb. Pure functions over a palette.

#include "skin/ColorSet.h"

#include <cstdint>

namespace Skin
{

// The colour of a round check or radio mark's inner part by draw state: 0 SelectedBack when
// checked, else Face; 1 HotBack when checked, else SelectedBack; 2 DarkShadow; 3 Shadow. Other
// states give no colour (0, fully transparent).
uint32_t RoundStateColor(const cColorSet& colours, int32_t state, int32_t checked);

// The same for the flat look: 0 and 1 SelectedBack when checked, else WindowBack; 2 DarkShadow;
// 3 Shadow; other states give no colour (0).
uint32_t FlatStateColor(const cColorSet& colours, int32_t state, int32_t checked);

// How much lighter (HLS lightness) the flat scroll bar's thumb is than HotBack, by the bar's hot
// or pressed part (numbered as the scroll-bar parts, 1 to 6; anything else means no part): 25
// with no part, 17 when another part is hot, 10 when the thumb is hot, 0 while it is pressed.
int32_t FlatThumbLightening(bool pressed, int32_t part);

// HotBack with its HLS lightness raised by FlatThumbLightening (at most 255), opaque.
uint32_t FlatThumbColor(const cColorSet& colours, bool pressed, int32_t part);

}  // namespace Skin
