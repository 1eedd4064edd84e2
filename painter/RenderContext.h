#pragma once
// The drawing interface over one target picture: a view mapping from caller coordinates to
// target pixels, a clip rectangle, an optional 8-bit mask placed on the target, and an
// anti-aliasing switch. A context owns nothing; it stays valid while its target and mask live.
//
// Two clips exist: the context's own clip field and the target picture's clip rectangle. They
// are equal after Attach; each operation says which one bounds it.
//
// Masked drawing takes place when maskEnabled is set and a mask is given; a mask without a
// plane then suppresses the masked operations entirely.

#include "base/Matrix3.h"
#include "base/Point.h"
#include "base/Rect.h"
#include "base/WideString.h"
#include "painter/BlendMode.h"
#include "painter/ViewMapping.h"

#include <cstdint>

namespace Outline
{
class cContourSet;
class cPolygonList;
}  // namespace Outline

namespace Painter
{

class cPicture;
class cChannel;
class cFill;
class cPen;
class cFontInfo;

// The pixel function of TransformChannel: the target pixel's four bytes, the plain sample
// packed with blue in the lowest byte and alpha in the highest, and the caller's pointer.
using TransformPixelFunction = void (*)(uint8_t* targetPixel, uint32_t sample, void* user);

class cRenderContext
{
public:
    // No target; view {0, 0, 1, 1} -> {0, 0, 1, 1}; clip {0, 0, 0, 0}.
    cRenderContext() = default;
    // Attach(picture).
    explicit cRenderContext(cPicture* picture);

    // target = picture; the identity view over the picture's size; clip = the picture's clip.
    // Mask, maskEnabled and antiAlias stay.
    void Attach(cPicture* picture);
    // Places the channel's top-left byte at target (x, y); masking is on when the channel is
    // given and holds pixels.
    void SetMask(cChannel* channel, int32_t x, int32_t y);
    // Writes the current view to previous, installs the new one and returns previous.
    cViewMapping& SwapView(cViewMapping& previous, const cViewMapping& newView);

    // Masked drawing applies (the mask may still lack a plane).
    bool IsMasking() const { return maskEnabled && mask != nullptr; }

    // ---- Vector operations. Coordinates are mapped through the view unless marked as target
    // coordinates.

    // Stores the colour into the view's destination rectangle (the picture's clip applies).
    void FillView(uint32_t colour);
    // The picture's DrawLine between the mapped end points (64-bit mapping).
    void DrawLine(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Filled: blends every row inside the context's clip. Outline: stores the top and bottom
    // rows and, when the mapped height is above 3, the side columns between them (the right
    // one only when the width is above 1), all cut to the context's clip.
    void DrawRect(uint32_t colour, bool filled, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The mapped rectangle as a closed polygon to FillPolygons; nothing when it is empty or
    // when neither fill nor pen is given.
    void FillRectWith(int32_t left, int32_t top, int32_t right, int32_t bottom, cFill* fill, const cPen* pen);
    // A rounded rectangle (the radius is not mapped) to FillPath.
    void FillRoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, float radius, cFill* fill,
                       const cPen* pen);
    // A closed polygon of 360 points around the mapped rectangle's ellipse to FillPolygons.
    void FillEllipse(cFill* fill, const cPen* pen, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The picture's FillEllipse over the mapped rectangle.
    void FillEllipseColor(uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Four one-pixel FillRect bands (target coordinates): top and left in colour1, bottom and
    // right in colour2.
    void DrawBevelFrame(const cRect& rect, uint32_t colour1, uint32_t colour2);
    // Stores the colour around the rectangle (target coordinates) with the picture's FillRect.
    void FillOutside(uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The rectangle (target coordinates) cut to the context's clip: stored unmasked; masked,
    // also cut to the mask's placed rectangle, each pixel with mask byte m != 0 gets the colour
    // blended over with alpha * m / 255.
    void FillRect(const cRect& rect, uint32_t colour);
    // One closed polygon of integer target points, filled with no pen.
    void FillPolygon(const cPoint* points, int32_t count, cFill* fill);
    // Flattens the contour set (target coordinates) and fills it.
    void FillPath(const Outline::cContourSet& path, cFill* fill, const cPen* pen);
    // Fills every polygon as a closed contour inside the box of the list cut to the context's
    // clip, then strokes the list with the pen (non-zero solid fill of its colour). The mask
    // plays no part. A polygon holding a non-finite point is left out.
    void FillPolygons(const Outline::cPolygonList& list, cFill* fill, const cPen* pen);

    // One line of glyph text (target coordinates) in the font's face at its size (no style or
    // angle), measured first, then placed at (left, top + ascent) or centred: flag 1
    // horizontally, flag 4 vertically. Nothing without a glyph source.
    void DrawText(const Container::cWideString& text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  const cFontInfo& font, uint32_t colour, uint32_t flags);

    // ---- Picture operations (target coordinates).

    // The picture's Composite; masked, each pixel with mask byte m != 0 gets the source pixel
    // blended over with alpha * m / 255.
    void CompositePicture(int32_t x, int32_t y, const cPicture* source, const cRect& sourceRect);
    // The picture's CompositeOpacity; masked, alpha * opacity / 255 * m / 255.
    void DrawPicture(int32_t x, int32_t y, const cPicture* source, const cRect& sourceRect, uint8_t opacity);
    // The picture's bilinear Scale (replaces the pixels); nothing when the source is empty.
    void ScalePicture(const cPicture* source, const cRect& destination, const cRect& sourceRect);
    // Equal sizes: the picture's Composite. Otherwise a bilinear stretch inside the context's
    // clip, each result blended over the target.
    void StretchPicture(const cPicture* source, const cRect& destination, const cRect& sourceRect);

    // ---- Blending (target coordinates; the view does not apply). Large areas, here and in the
    // affine drawing below, go in bands of rows on the pool with the same bytes; inside a loop
    // scope whose cancellation has been cancelled no further band starts and the rows left out
    // keep their pixels, for work whose result is thrown away (TransformChannel excepted).

    // Blends sourceRect of source so that its top-left pixel lands on target (x, y), inside
    // the clip (and the mask's placed rectangle when masking). Both pictures are Bgra32 and
    // sourceRect lies inside source. Copy, AlphaMax, RGB, Contour and modes above
    // AlphaFromGray draw nothing.
    void BlendPicture(int32_t x, int32_t y, const cPicture* source, cRect sourceRect, BlendMode mode,
                      uint8_t opacity);
    // Blends sourceRect of source resampled into destRect (bilinear, 8-bit weights, an integer
    // step-and-remainder walk), inside the clip; equal sizes are BlendPicture at destRect's
    // top-left corner, mask included. With unequal sizes the mask is not used, and Copy,
    // AlphaMax, RGB, Contour, Replace, AlphaFromGray and modes above draw nothing. Nothing is
    // drawn for an empty or inverted rectangle, a sourceRect that leaves the source, or missing
    // pixels.
    void BlendPictureStretched(const cPicture* source, BlendMode mode, uint8_t opacity, cRect destRect,
                               cRect sourceRect);

    // ---- Affine drawing (see AffineBlend.h for the sampling and the two families).

    // A plain translation is BlendPicture at (trunc m6, trunc m7), mask included. Otherwise
    // every sampled pixel (sample weighted by alpha) is combined by the mode's unmasked rule;
    // Replace writes even alpha 0, AlphaFromGray is MultiplyAlphaTransformed, and Copy,
    // AlphaMax, RGB, Contour and values above AlphaFromGray draw nothing.
    void BlendPictureTransformed(const cMatrix3& matrix, const cPicture* source, BlendMode mode, uint8_t opacity,
                                 cRect sourceRect);
    // The target's alpha is scaled by the sampled red byte times opacity / 255; colours stay.
    // No translation shortcut.
    void MultiplyAlphaTransformed(const cMatrix3& matrix, const cPicture* source, uint8_t opacity, cRect sourceRect);
    // A plain translation is the target's CopyRect at (trunc m6, trunc m7), clipped by the
    // target picture's own clip. Otherwise every sampled pixel is replaced by the sample
    // (weighted by alpha), a transparent one included.
    void TransformPicture(const cMatrix3& matrix, const cPicture* source, cRect sourceRect);
    // Calls function once per sampled target pixel, in row order, with the plain sample (an
    // outside neighbour counts with alpha 0 and the colour of the first inside neighbour). No
    // translation shortcut; writes nothing itself.
    void TransformChannel(const cMatrix3& matrix, const cPicture* source, TransformPixelFunction function,
                          void* user, cRect sourceRect);

    cPicture* target = nullptr;
    cChannel* mask = nullptr;
    int32_t maskX = 0;
    int32_t maskY = 0;
    cViewMapping view;
    cRect clip;
    bool antiAlias = false;
    bool maskEnabled = true;

private:
    // The context's clip held inside the target's buffer; empty without a target.
    cRect OwnClip() const;
    // Cuts area to the mask's placed rectangle; false when the mask has no plane or nothing
    // is left. Only called while masking.
    bool MaskArea(cRect& area) const;
};

// Pixel functions for sampled channel transfers: the sample's red byte v is the mask value.
// MaskToGray: the pixel becomes grey v, opaque.
void MaskToGray(uint8_t* pixel, uint32_t sample, void* user);
// MaskOverlay: the colour (0xAARRGGBB, pointed to by user) is blended over the pixel with
// alpha (255 - v) * colour alpha / 255.
void MaskOverlay(uint8_t* pixel, uint32_t sample, void* user);

}  // namespace Painter
