// The flat look: copies, mark colours, gradients and bands, buttons, check boxes and radio marks.
#include "skin/FlatSkin_win.h"

#include "skin/FlatSkin_p.h"
#include "skin/Glyphs.h"
#include "skin/Gradients.h"
#include "skin/LookRules.h"

#include <new>

namespace Skin
{

using namespace Flat;

namespace
{

// The flat look's lightness steps: gentle in both directions.
constexpr cShadeSteps kFlatShadeSteps{10, -10, -10, 10};

}  // namespace

cFlatSkin* cFlatSkin::Clone() const
{
    try {
        return new (std::nothrow) cFlatSkin(*this);
    } catch (const std::bad_alloc&) {
        // The glyph picture's copy could not be allocated.
        return nullptr;
    }
}

uint32_t cFlatSkin::StateColor(int32_t state, int32_t checked) const
{
    return FlatStateColor(GetColors(), state, checked);
}

// ---- Gradients and bands.

void cFlatSkin::SetShadedGradient(Painter::cGradationFill& fill, uint32_t colour, int32_t x1, int32_t y1, int32_t x2,
                                  int32_t y2, bool sunken)
{
    Skin::SetShadedGradient(fill, colour, x1, y1, x2, y2, sunken, kFlatShadeSteps);
}

void cFlatSkin::FillHighlightBand(Painter::cRenderContext& context, const cRect& rect, uint32_t colour)
{
    if (IsEmptyRect(rect))
        return;
    context.FillRect(rect, colour);
    context.FillRect(cRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), Color(cColorSet::Shadow));
}

// ---- Buttons and marks.

void cFlatSkin::DrawButton(GDI::cPictureDC& target, const cRect& rect, uint32_t style, bool enabled, bool focused,
                           const Container::cWideString& text, HFONT font, int32_t checkState,
                           const cDrawState& state, const Painter::cPicture* picture, bool textWithPicture,
                           bool tintPicture)
{
    DrawButtonWith(true, target, rect, style, enabled, focused, text, font, checkState, state, picture,
                   textWithPicture, tintPicture);
}

void cFlatSkin::DrawButtonFace(Painter::cRenderContext& context, const cRect& rect, const cDrawState& state,
                               bool horizontal)
{
    if (IsEmptyRect(rect))
        return;
    Outline::cContourSet outline;
    AddSquare(outline, rect);
    DrawButtonShape(context, outline, state, horizontal);
}

void cFlatSkin::DrawButtonShape(Painter::cRenderContext& context, const Outline::cContourSet& outline,
                                const cDrawState& state, bool horizontal)
{
    // The base drawing: its gradients come from this look's SetShadedGradient.
    cSkin::DrawButtonShape(context, outline, state, horizontal);
}

void cFlatSkin::DrawCheckBox(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked)
{
    cColorSet::Index back = cColorSet::WindowBack, edge = cColorSet::Shadow;
    switch (state) {
    case cDrawState::Hot:
        back = cColorSet::HotBack;
        edge = cColorSet::Focus;
        break;
    case cDrawState::Pressed:
        back = cColorSet::Face;
        edge = cColorSet::DarkShadow;
        break;
    case cDrawState::Disabled:
        back = cColorSet::Face;
        edge = cColorSet::Shadow;
        break;
    default: break;
    }
    const uint32_t edgeColour = Color(edge);
    FillSquare(context, rect, Color(back), &edgeColour);
    // A three-state box's third value shows the same mark.
    if (checked != 0)
        DrawGlyph(context, rect.Inset(1), GlyphCheck,
                  Color(state == cDrawState::Disabled ? cColorSet::Shadow : cColorSet::FaceText));
}

void cFlatSkin::DrawRadioMark(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked)
{
    if (IsEmptyRect(rect))
        return;
    cColorSet::Index back = cColorSet::WindowBack, edge = cColorSet::DarkShadow;
    if (state == cDrawState::Disabled) {
        // An empty circle in the disabled check box's colours: only a checked one shows a dot, so that
        // disabled radios never all read as chosen.
        back = cColorSet::Face;
        edge = cColorSet::Shadow;
    } else if (state == cDrawState::Hot) {
        back = cColorSet::Shadow;
        edge = cColorSet::SelectedBack;
    }
    Painter::cSolidFill fill;
    fill.colour = Color(back);
    const Painter::cPen pen(Color(edge), 1.0f, 0.0f);
    context.FillEllipse(&fill, &pen, rect.left, rect.top, rect.right, rect.bottom);
    const cRect inner = rect.Inset(2);
    if (checked == 0 || IsEmptyRect(inner))
        return;
    // A state without a colour (alpha 0) leaves the inner circle unfilled.
    const uint32_t colour = StateColor(state, checked);
    fill.colour = colour;
    const Painter::cPen innerPen(Color(cColorSet::DarkShadow), 1.0f, 0.0f);
    context.FillEllipse((colour >> 24) != 0 ? &fill : nullptr, &innerPen, inner.left, inner.top, inner.right,
                        inner.bottom);
}

}  // namespace Skin
