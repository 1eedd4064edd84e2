// The flat look of text statics, group boxes, number edits, colour boxes and spin pairs.
#include "skin/FlatSkin_win.h"

#include "painter/PictureDC_win.h"
#include "skin/FlatSkin_p.h"

#include <algorithm>

namespace Skin
{

using namespace Flat;

namespace
{

// Square corners and solid faces for the shared colour box and spin pair.
constexpr cBoxStyle kSquareSolidBox{0.0f, false};

// Text statics are types 0 to 2 (the low five bits of the style).
bool IsTextStatic(uint32_t style)
{
    return (style & 0x1F) <= 2;
}

}  // namespace

void cFlatSkin::DrawStaticText(GDI::cDC& dc, const cRect& rect, uint32_t style, bool enabled,
                               const Container::cWideString& text, uint32_t format, HFONT font, HBITMAP bitmap,
                               const Painter::cPicture* picture)
{
    if (!IsTextStatic(style)) {
        DrawStatic(dc, rect, style, enabled, text, format, font, bitmap, picture);
        return;
    }
    if (dc.GetHandle() == nullptr)
        return;
    GDI::cSelectObject selectFont(dc.GetHandle(), font != nullptr ? font : GetNormalFont());
    if (!IsEmptyRect(rect)) {
        // The band is drawn on a picture of the rectangle's size and copied to the DC.
        GDI::cPictureDC band;
        if (band.Create(rect.GetWidth(), rect.GetHeight())) {
            Painter::cPicture& buffer = band.GetBuffer();
            buffer.Fill(Color(cColorSet::DialogBack));
            Painter::cRenderContext context(&buffer);
            Painter::cGradationFill fill;
            SetEdgeBandGradient(fill, Color(cColorSet::Face), Color(cColorSet::Midlight), buffer.GetRect());
            context.FillRectWith(0, 0, buffer.GetWidth(), buffer.GetHeight(), &fill, nullptr);
            dc.BlitFrom(rect.left, rect.top, band, buffer.GetRect());
        }
    }
    // The text stands ItemHeight right of where the format puts it, reaching at most 40 pixels
    // past its measured right and never past the rectangle.
    cRect measured;
    dc.CalcTextRect(measured, text, rect, format);
    const int32_t shift = GetItemHeight();
    const int64_t right =
        std::min({int64_t(measured.right) + shift, int64_t(measured.right) + 40, int64_t(rect.right)});
    const cRect textRect(static_cast<int32_t>(std::min(int64_t(measured.left) + shift, right)), measured.top,
                         static_cast<int32_t>(right), measured.bottom);
    DrawTextIn(dc, text, textRect, format, Color(enabled ? cColorSet::FaceText : cColorSet::DisabledText));
}

void cFlatSkin::DrawGroupBox(GDI::cPictureDC& target, const cRect& rect, const Container::cWideString& text)
{
    if (target.GetHandle() == nullptr || target.GetBuffer().IsEmpty())
        return;
    Painter::cRenderContext context(&target.GetBuffer());
    context.FillView(Color(cColorSet::DialogBack));
    if (text.IsEmpty())
        return;
    // The frame's top line runs through the middle of the caption, which interrupts it.
    cRect measured;
    target.CalcTextRect(measured, text, rect, DT_SINGLELINE);
    const int32_t w = measured.GetWidth(), h = measured.GetHeight();
    const uint32_t shadow = Color(cColorSet::Shadow);
    FillSquare(context, cRect(rect.left, rect.top + 1 + h / 2, rect.right, rect.bottom), nullptr, &shadow);
    const cRect textRect(rect.left + 10, rect.top + 1, rect.left + 10 + w, rect.top + 1 + h);
    target.GetBuffer().FillRect(textRect, Color(cColorSet::DialogBack));
    DrawTextIn(target, text, textRect, DT_SINGLELINE | DT_LEFT | DT_TOP, Color(cColorSet::FaceText));
}

void cFlatSkin::DrawNumberEdit(GDI::cPictureDC& target, const cRect& rect, uint32_t style, uint32_t exStyle,
                               bool focused, bool joined)
{
    if (target.GetBuffer().IsEmpty())
        return;
    Painter::cRenderContext context(&target.GetBuffer());
    context.FillView(Color(cColorSet::DialogBack));
    const uint32_t back = Color((style & (WS_DISABLED | ES_READONLY)) != 0 ? cColorSet::Face : cColorSet::WindowBack);
    const uint32_t shadow = Color(cColorSet::Shadow), focus = Color(cColorSet::Focus);
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        FillSquare(context, rect, back, &shadow);
        if (focused)
            FillSquare(context, rect, nullptr, &focus);
        // Joined to its spin pair: the right edge is covered again, opening the frame there.
        if (joined)
            context.FillRect(cRect(rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1), back);
    } else if ((style & WS_BORDER) != 0) {
        FillSquare(context, rect, back, focused ? &focus : &shadow);
    }
}

void cFlatSkin::DrawColorBox(Painter::cRenderContext& context, const cRect& rect, const cRect& buttonRect,
                             const cRect& swatchRect, bool hasButton, bool focused, const cDrawState& buttonState,
                             Painter::cFill* swatchFill)
{
    DrawColorBoxWith(kSquareSolidBox, context, rect, buttonRect, swatchRect, hasButton, focused, buttonState,
                     swatchFill);
}

void cFlatSkin::DrawSpinButton(Painter::cRenderContext& context, const cRect& rect, const cRect& upperRect,
                               const cRect& lowerRect, const cDrawState& upperState, const cDrawState& lowerState,
                               bool hasBuddy, bool disabled, bool buddyFocused)
{
    DrawSpinButtonWith(kSquareSolidBox, context, rect, upperRect, lowerRect, upperState, lowerState, hasBuddy,
                       disabled, buddyFocused);
}

}  // namespace Skin
