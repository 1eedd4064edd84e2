#pragma once
// The skin's built-in glyphs as filled polygons fitted to a rectangle.
//
// Codes: 0 arrow up, 1 arrow down, 2 arrow left, 3 arrow right, 4 corner, 5 check mark,
// 6 close (a character of a symbol font, drawn with GDI), 7 plus, 8 menu. Other codes draw
// nothing. On a render context codes 0 to 5 exist; on a device context 0 to 3 and 5 to 8.

#include "base/Point.h"
#include "base/Rect.h"

#include <cstdint>
#include <vector>

namespace Painter
{
class cRenderContext;
}

namespace Skin
{

enum Glyph : int32_t
{
    GlyphNone = -1,
    GlyphArrowUp = 0,
    GlyphArrowDown = 1,
    GlyphArrowLeft = 2,
    GlyphArrowRight = 3,
    GlyphCorner = 4,
    GlyphCheck = 5,
    GlyphClose = 6,
    GlyphPlus = 7,
    GlyphMenu = 8,
};

// The polygons of a glyph in rect (integer geometry, divisions truncating). Empty for code 6
// (a character) and for codes outside 0..8.
std::vector<std::vector<cPoint>> GlyphPolygons(int32_t glyph, const cRect& rect);

// Fills the polygons of codes 0 to 5 anti-aliased in the colour on the context (target
// coordinates); other codes draw nothing.
void FillGlyph(Painter::cRenderContext& context, const cRect& rect, int32_t glyph, uint32_t colour);

// The square a button part's glyph is drawn in: half-side (min(w, h) * 8 / 10) / 2 around the
// rectangle's centre.
cRect StateGlyphRect(const cRect& rect);

}  // namespace Skin
