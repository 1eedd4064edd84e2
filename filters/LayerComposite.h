#pragma once
// The layer composite: a top pixel T laid over a bottom pixel B with a blend mode and an
// opacity, the step with which composite filters lay one working picture over another. It is
// the painter's unmasked per-pixel blend rule (BlendPixels), so it agrees with
// cRenderContext::BlendPicture by construction:
//  - a = T.alpha * opacity / 255; a = 0 leaves B;
//  - B.alpha = 0 takes T's colours with alpha a;
//  - otherwise the blended colours are mixed into B with weight a, the alpha of the result
//    being ((255 - a) * B.alpha + 127) / 255 + a.

#include "painter/BlendMode.h"

#include <cstdint>

namespace Quorvane
{

// out = T over B; out may be bottom (not top). Pixels are Bgra32 bytes.
void LayerComposite(uint8_t* out, const uint8_t* top, const uint8_t* bottom, Painter::BlendMode mode,
                    uint8_t opacity);

// count consecutive pixels: out[i] = top[i] over bottom[i]. out may be bottom (not top).
void LayerCompositeRow(uint8_t* out, const uint8_t* top, const uint8_t* bottom, int32_t count,
                       Painter::BlendMode mode, uint8_t opacity);

}  // namespace Quorvane
