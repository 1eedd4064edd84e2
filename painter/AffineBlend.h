#pragma once
// Drawing a source picture into a render context's target through an affine matrix (row-vector
// form, see cMatrix3), by inverse mapping: the box of the transformed source rectangle is cut
// to the context's clip, and every target pixel in it is mapped back to a source position that
// is sampled bilinearly with sixteen weight levels per axis. The whole source picture can be
// sampled, not only the source rectangle. The mask is used only by the translation shortcut
// of BlendPictureTransformed; the view mapping never applies.
//
// Two families with their own conventions:
// - blending (BlendPictureTransformed, MultiplyAlphaTransformed): the matrix maps coordinates
//   relative to sourceRect's top-left corner; a source axis whose image has a negative x or y
//   component is lowered by one pixel, so that mirrored and quarter-turned pictures land on
//   the pixels they cover; positions with -1 < s < size are sampled.
// - copying (TransformPicture, TransformChannel): the matrix maps source picture coordinates;
//   positions with -1 <= s < size are sampled.
//
// Nothing is drawn for a determinant that is 0 in float, a box that misses the clip, a
// non-finite box or inverse (a matrix so extreme that float overflows), or a source without
// pixels.

#include "base/Matrix3.h"
#include "base/Rect.h"
#include "painter/BlendMode.h"

#include <cstdint>

namespace Painter
{

class cPicture;
class cRenderContext;

// The pixel function of TransformChannel: the target pixel's four bytes, the plain sample
// packed with blue in the lowest byte and alpha in the highest, and the caller's pointer.
using TransformPixelFunction = void (*)(uint8_t* targetPixel, uint32_t sample, void* user);

// m0 = 1, m1 = 0, m2 = 0, m3 = 0, m4 = 1 and m5 = 0 exactly; m6, m7 and m8 are not examined.
bool IsTranslationOnly(const cMatrix3& m);

// A plain translation is the context's BlendPicture at (trunc m6, trunc m7), mask included.
// Otherwise every sampled pixel (sample weighted by alpha) is combined by the mode's unmasked
// rule; Replace writes even alpha 0, AlphaFromGray is MultiplyAlphaTransformed, and Copy,
// AlphaMax, RGB, Contour and values above AlphaFromGray draw nothing.
void BlendPictureTransformed(cRenderContext& context, const cMatrix3& matrix, const cPicture* source,
                             BlendMode mode, uint8_t opacity, cRect sourceRect);

// The target's alpha is scaled by the sampled red byte times opacity / 255; colours stay. No
// translation shortcut.
void MultiplyAlphaTransformed(cRenderContext& context, const cMatrix3& matrix, const cPicture* source,
                              uint8_t opacity, cRect sourceRect);

// A plain translation is the target's CopyRect at (trunc m6, trunc m7), clipped by the
// target picture's own clip. Otherwise every sampled pixel is replaced by the sample
// (weighted by alpha), a transparent one included.
void TransformPicture(cRenderContext& context, const cMatrix3& matrix, const cPicture* source, cRect sourceRect);

// Calls function once per sampled target pixel, in row order, with the plain sample (an
// outside neighbour counts with alpha 0 and the colour of the first inside neighbour). No
// translation shortcut; writes nothing itself.
void TransformChannel(cRenderContext& context, const cMatrix3& matrix, const cPicture* source,
                      TransformPixelFunction function, void* user, cRect sourceRect);

}  // namespace Painter
