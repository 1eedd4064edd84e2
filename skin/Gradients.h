#pragma once
// The shaded fills of the skin: three-stop gradients from one colour, two-part luma gradients
// and the grip dots of bars and splitters.

#include "base/Rect.h"

#include <cstdint>

namespace Painter
{
class cGradationFill;
class cPicture;
class cRenderContext;
}  // namespace Painter

namespace Skin
{

// The lightness steps of a shaded gradient: added to the colour's lightness at the start and
// at the end of the line, for raised and for sunken parts. Each look has its own.
struct cShadeSteps
{
    int32_t raisedStart = 30;
    int32_t raisedEnd = -20;
    int32_t sunkenStart = -20;
    int32_t sunkenEnd = 20;
};

// The base look's steps.
inline constexpr cShadeSteps kBaseShadeSteps{};

// The fill becomes a nameless linear gradient from (x1, y1) to (x2, y2) with colour stops at 0,
// 127 and 255 in the colour's HLS hue and saturation, lightness L + start step, L and L + end
// step (clamped to 0..255), and one opacity stop (0, 255).
void SetShadedGradient(Painter::cGradationFill& fill, uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       bool sunken, const cShadeSteps& steps = kBaseShadeSteps);
// The same down the rectangle's left edge, or along its top edge when horizontal.
void SetShadedGradientDir(Painter::cGradationFill& fill, uint32_t colour, const cRect& rect, bool horizontal,
                          bool sunken, const cShadeSteps& steps = kBaseShadeSteps);
// A nameless linear gradient from colour1 (stop 0) to colour2 (stop 255), opaque.
void SetLinearGradient(Painter::cGradationFill& fill, uint32_t colour1, uint32_t colour2, int32_t x1, int32_t y1,
                       int32_t x2, int32_t y2);

// The four colours of a two-part luma gradient, in drawing order: the first half runs from
// colours[0] to colours[1], the second from colours[2] to colours[3].
struct cShadedColors
{
    uint32_t colours[4] = {};
};
// One colour in YCbCr with Y + 30 (at most 255), Y, Y - 20 and Y - 50 (at least 0), sharing its
// Cb, Cr and alpha.
cShadedColors ShadedRectColors(uint32_t colour);
// colour1 at Y1 + 30 and Y1 for the first half; colour2's chroma for the second half, from
// Y (Y2 + 2 * Y1) / 3 to Y2.
cShadedColors ShadedRect2Colors(uint32_t colour1, uint32_t colour2);
// The rectangle's first half (top to top + h / 2, or left to left + w / 2) and second half get
// the two gradients of the colours, line by line.
void FillShadedColors(Painter::cPicture& picture, const cRect& rect, const cShadedColors& colours, bool vertical);
// FillShadedColors of ShadedRectColors(colour).
void FillShadedRect(Painter::cPicture& picture, const cRect& rect, uint32_t colour, bool vertical);

// One pixel of the colour at every (x, y) with x1 <= x < x2 and y1 <= y < y2 stepping by 2 from
// (x1, y1), in target coordinates. Masked: each dot is cut to the context's clip and blended
// through the context's mask; otherwise it is stored inside the picture's clip.
void FillGripDots(Painter::cRenderContext& context, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool masked,
                  uint32_t colour);

}  // namespace Skin
