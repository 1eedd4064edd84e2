#pragma once
// Blending of a source rectangle into a destination rectangle of another size: the source is
// resampled bilinearly (8-bit weights, integer step-and-remainder walk) and every sample is
// combined with the target pixel by the blend mode's unmasked rule. Equal sizes hand over to
// the context's BlendPicture (masking included).

#include "base/Rect.h"
#include "painter/BlendMode.h"

#include <cstdint>

namespace Painter
{

class cPicture;
class cRenderContext;

// Draws inside the context's clip (held inside the target). With unequal sizes the mask is not
// used, and Copy, AlphaMax, RGB, Contour, Replace, AlphaFromGray and modes above draw nothing.
// Nothing is drawn for an empty or inverted rectangle, a sourceRect that leaves the source, or
// missing pixels.
void BlendPictureStretched(cRenderContext& context, const cPicture* source, BlendMode mode, uint8_t opacity,
                           cRect destRect, cRect sourceRect);

}  // namespace Painter
