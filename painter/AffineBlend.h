#pragma once
// The render context's affine operations (cRenderContext::BlendPictureTransformed,
// MultiplyAlphaTransformed, TransformPicture, TransformChannel) draw a source picture into its target through an affine matrix (row-vector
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

namespace Painter
{

// m0 = 1, m1 = 0, m2 = 0, m3 = 0, m4 = 1 and m5 = 0 exactly; m6, m7 and m8 are not examined.
bool IsTranslationOnly(const cMatrix3& m);

}  // namespace Painter
