// The round look: rounded, shaded button faces, check boxes and radio marks, and the scroll bar
// with its hot and pressed parts and capsule thumb.
#include "skin/RoundSkin_win.h"

#include "painter/ContourSet.h"
#include "painter/DC_win.h"
#include "painter/GradationFill.h"
#include "painter/Pen.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "painter/SolidFill.h"
#include "skin/Glyphs.h"
#include "skin/LookRules.h"
#include "skin/ScrollBarParts_win.h"
#include "skin/SkinSteps_p.h"

#include <algorithm>
#include <new>

namespace Skin
{

namespace
{

// The round look's check box, its inner square and the scroll bar's arrows.
constexpr float kCheckBoxRadius = 3.0f;
constexpr float kCheckMarkRadius = 2.0f;
constexpr float kArrowRadius = 3.0f;

// The rectangle's outline with quadratic corners of the radius, held to half the shorter side so
// that the outline stays one simple closed shape; a radius of 0 or less gives square corners.
void AddRounded(Outline::cContourSet& outline, const cRect& r, float radius)
{
    const float l = static_cast<float>(r.left), t = static_cast<float>(r.top);
    const float right = static_cast<float>(r.right), b = static_cast<float>(r.bottom);
    const float fitted = std::min(radius, std::min(right - l, b - t) / 2.0f);
    if (fitted > 0.0f)
        outline.AddRoundRect(fitted, l, t, right, b);
    else
        outline.AddRect(l, t, right, b);
}

// The rounded rectangle filled and outlined; nothing for an empty rectangle.
void FillRounded(Painter::cRenderContext& context, const cRect& r, float radius, Painter::cFill* fill,
                 const Painter::cPen* pen)
{
    if (IsEmptyRect(r))
        return;
    Outline::cContourSet outline;
    AddRounded(outline, r, radius);
    context.FillPath(outline, fill, pen);
}

// A colour with alpha 0 is StateColor's "no colour".
bool IsColour(uint32_t colour)
{
    return (colour >> 24) != 0;
}

}  // namespace

cRoundSkin* cRoundSkin::Clone() const
{
    try {
        return new (std::nothrow) cRoundSkin(*this);
    } catch (const std::bad_alloc&) {
        // The glyph picture's copy could not be allocated.
        return nullptr;
    }
}

uint32_t cRoundSkin::StateColor(int32_t state, int32_t checked) const
{
    return RoundStateColor(GetColors(), state, checked);
}

void cRoundSkin::DrawButtonFace(Painter::cRenderContext& context, const cRect& rect, const cDrawState& state,
                                bool horizontal)
{
    if (IsEmptyRect(rect))
        return;
    Outline::cContourSet outline;
    AddRounded(outline, rect, static_cast<float>(cornerRadius));
    DrawButtonShape(context, outline, state, horizontal);
}

void cRoundSkin::DrawCheckBox(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked)
{
    const Painter::cPen pen(Color(state == cDrawState::Disabled ? cColorSet::Shadow : cColorSet::DarkShadow), 1.0f,
                            0.0f);
    Painter::cGradationFill fill;
    // The box looks pressed in while empty and stands out once checked.
    SetShadedGradientDir(fill, Color(cColorSet::Face), rect, false, checked == 0);
    FillRounded(context, rect, kCheckBoxRadius, &fill, &pen);
    if (checked == 0)
        return;
    const uint32_t colour = StateColor(state, checked);
    if (!IsColour(colour))
        return;
    const cRect inner = rect.Inset(2);
    SetShadedGradientDir(fill, colour, inner, false, false);
    FillRounded(context, inner, kCheckMarkRadius, &fill, &pen);
}

void cRoundSkin::DrawRadioMark(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked)
{
    if (IsEmptyRect(rect))
        return;
    // Disabled, the circle keeps its Face and only its pen turns to Shadow, as the check box's does: a
    // circle filled with Shadow would read as chosen whether it is checked or not.
    const Painter::cPen pen(Color(state == cDrawState::Disabled ? cColorSet::Shadow : cColorSet::DarkShadow), 1.0f,
                            0.0f);
    Painter::cGradationFill fill;
    SetShadedGradientDir(fill, Color(cColorSet::Face), rect, false, checked == 0);
    context.FillEllipse(&fill, &pen, rect.left, rect.top, rect.right, rect.bottom);
    if (checked == 0)
        return;
    const uint32_t colour = StateColor(state, checked);
    const cRect inner = rect.Inset(2);
    if (!IsColour(colour) || IsEmptyRect(inner))
        return;
    SetShadedGradientDir(fill, colour, inner, false, false);
    context.FillEllipse(&fill, &pen, inner.left, inner.top, inner.right, inner.bottom);
}

void cRoundSkin::DrawRadioMarkDC(GDI::cDC& dc, const cRect& rect, int32_t state, int32_t checked)
{
    if (IsEmptyRect(rect))
        return;
    const int32_t w = rect.GetWidth(), h = rect.GetHeight();
    GDI::cPictureDC temporary;
    if (!temporary.Create(w, h))
        return;
    // The mark is drawn over the DC's own pixels, so that the corners outside the circle and
    // its anti-aliased edge keep the background; a DC that cannot be read gives DialogBack.
    const bool read = ::BitBlt(temporary.GetHandle(), 0, 0, w, h, dc.GetHandle(), rect.left, rect.top, SRCCOPY) != 0;
    Painter::cPicture& picture = temporary.GetBuffer();
    if (read)
        picture.SetOpaque(picture.GetRect());
    else
        picture.Fill(Color(cColorSet::DialogBack));
    Painter::cRenderContext context(&picture);
    DrawRadioMark(context, cRect(0, 0, w, h), state, checked);
    dc.BlitFrom(rect.left, rect.top, temporary, picture.GetRect());
}

void cRoundSkin::DrawScrollBar(Painter::cRenderContext& context, const cRect& rect, const SCROLLINFO& info,
                               bool vertical, bool pressed, int32_t part)
{
    cRect parts[ScrollPartCount];
    CalcScrollBarParts(parts, rect, info, pressed, vertical);
    context.FillRect(rect, Color(cColorSet::DialogBack));
    // A bar shorter than its two arrows has no parts.
    if (IsEmptyRect(parts[ScrollFirstArrow]))
        return;
    const bool hasThumb = int64_t(info.nPage) < int64_t(info.nMax) - info.nMin;
    if (hasThumb) {
        const Painter::cPen pen(Color(cColorSet::Shadow), 1.0f, 0.0f);
        Painter::cGradationFill fill;
        if (part == ScrollFirstArrow || part == ScrollSecondArrow) {
            // Shaded across the bar.
            const cRect& arrow = parts[part];
            SetShadedGradientDir(fill, Color(pressed ? cColorSet::SelectedBack : cColorSet::Face), arrow, vertical,
                                 false);
            FillRounded(context, arrow, kArrowRadius, &fill, &pen);
        } else if (part == ScrollPageBefore || part == ScrollPageAfter) {
            // One pixel shorter at the end that faces its arrow.
            cRect page = parts[part];
            if (part == ScrollPageBefore)
                (vertical ? page.top : page.left) += 1;
            else
                (vertical ? page.bottom : page.right) -= 1;
            if (!IsEmptyRect(page))
                context.FillRect(page, Color(pressed ? cColorSet::Shadow : cColorSet::Face));
        }
        const cRect& thumb = parts[ScrollThumb];
        if (thumb.GetWidth() > 5 && thumb.GetHeight() > 5) {
            const int32_t thickness = vertical ? thumb.GetWidth() : thumb.GetHeight();
            if (part == ScrollThumb) {
                SetShadedGradientDir(fill, Color(pressed ? cColorSet::SelectedBack : cColorSet::Midlight), thumb,
                                     vertical, false);
                FillRounded(context, thumb, thickness / 2.0f, &fill, &pen);
            } else {
                // At rest: a thinner capsule, 3 pixels in from each long side.
                const cRect thin = vertical ? cRect(thumb.left + 3, thumb.top, thumb.right - 3, thumb.bottom)
                                            : cRect(thumb.left, thumb.top + 3, thumb.right, thumb.bottom - 3);
                Painter::cSolidFill shadow;
                shadow.colour = Color(cColorSet::Shadow);
                FillRounded(context, thin, (thickness - 6) / 2.0f, &shadow, nullptr);
            }
        }
    }
    const uint32_t ink = hasThumb ? Color(cColorSet::FaceText) : Color(cColorSet::DisabledText);
    const cRect first = parts[ScrollFirstArrow].Inset(4), second = parts[ScrollSecondArrow].Inset(4);
    if (!IsEmptyRect(first))
        DrawGlyph(context, first, vertical ? GlyphArrowUp : GlyphArrowLeft, ink);
    if (!IsEmptyRect(second))
        DrawGlyph(context, second, vertical ? GlyphArrowDown : GlyphArrowRight, ink);
}

}  // namespace Skin
