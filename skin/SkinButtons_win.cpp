// The base look of buttons, static controls, links and group boxes.
#include "skin/Skin_win.h"

#include "painter/ContourSet.h"
#include "painter/DC_win.h"
#include "painter/Pen.h"
#include "painter/PictureDC_win.h"
#include "painter/PixelFormat.h"
#include "painter/RenderContext.h"
#include "skin/SkinSteps_p.h"
#include "skin/TintPicture.h"

#include <algorithm>

namespace Skin
{

namespace
{

// Button types (the low four bits of the style) and button style bits.
constexpr uint32_t kTypeMask = 0xF;
// DrawButtonWith tests types 2 to 6 as one range and adds type 9 on its own.
constexpr uint32_t kTypeCheckBox = 2;       // BS_CHECKBOX
constexpr uint32_t kTypeRadio = 4;          // BS_RADIOBUTTON
constexpr uint32_t kTypeAuto3State = 6;     // BS_AUTO3STATE
constexpr uint32_t kTypeGroupBox = 7;       // BS_GROUPBOX
constexpr uint32_t kTypeUserButton = 8;     // BS_USERBUTTON
constexpr uint32_t kTypeAutoRadio = 9;      // BS_AUTORADIOBUTTON
constexpr uint32_t kTypeOwnerDraw = 11;     // BS_OWNERDRAW
// Push-like check and radio types are drawn with a button face instead of a mark.
constexpr uint32_t kPushLike = 0x1000;      // BS_PUSHLIKE
// A flat button in the Normal state gets no face, only the dialog background.
constexpr uint32_t kFlat = 0x8000;          // BS_FLAT

// Static types (the low five bits of the style).
constexpr uint32_t kStaticTypeMask = 0x1F;
// DrawStatic handles only these non-text types; other types draw nothing.
constexpr uint32_t kStaticBitmap = 14;      // SS_BITMAP
constexpr uint32_t kStaticEtchedHorz = 16;  // SS_ETCHEDHORZ
constexpr uint32_t kStaticEtchedVert = 17;  // SS_ETCHEDVERT
constexpr uint32_t kStaticEtchedFrame = 18; // SS_ETCHEDFRAME

bool IsTextStatic(uint32_t style)
{
    // Types 0 to 2 count as text statics for both DrawStatic and DrawLink.
    return (style & kStaticTypeMask) <= 2;
}

// A picture the blending routines can read: 32 bits per pixel with pixels.
bool Is32BitPicture(const Painter::cPicture* picture)
{
    // A null picture, an empty one or a format other than 32 bits per pixel all count as no
    // picture.
    return picture != nullptr && !picture->IsEmpty() && Painter::BitsPerPixel(picture->GetFormat()) == 32;
}

}  // namespace

void cSkin::DrawButton(GDI::cPictureDC& target, const cRect& rect, uint32_t style, bool enabled, bool focused,
                       const Container::cWideString& text, HFONT font, int32_t checkState, const cDrawState& drawState,
                       const Painter::cPicture* picture, bool textWithPicture, bool tintPicture)
{
    // This routine rounds the focus outline (squareFocus is false).
    DrawButtonWith(false, target, rect, style, enabled, focused, text, font, checkState, drawState, picture,
                   textWithPicture, tintPicture);
}

void cSkin::DrawButtonWith(bool squareFocus, GDI::cPictureDC& target, const cRect& rect, uint32_t style, bool enabled,
                           bool focused, const Container::cWideString& text, HFONT font, int32_t checkState,
                           const cDrawState& drawState, const Painter::cPicture* picture, bool textWithPicture,
                           bool tintPicture)
{
    const uint32_t type = style & kTypeMask;
    // Group boxes, user buttons and owner-draw buttons draw nothing here; group boxes have
    // DrawGroupBox.
    if (type == kTypeGroupBox || type == kTypeUserButton || type == kTypeOwnerDraw)
        return;
    // Text needs the GDI handle and the faces need the buffer, so both must exist.
    if (target.GetHandle() == nullptr || target.GetBuffer().IsEmpty())
        return;
    // A null font falls back to GetNormalFont, and the font stays selected for the rest of the
    // call.
    GDI::cSelectObject selectFont(target.GetHandle(), font != nullptr ? font : GetNormalFont());
    // The background colour is saved here and restored at the end of the call.
    const uint32_t previousBack = target.SetBkColor(Color(cColorSet::DialogBack));
    Painter::cRenderContext context(&target.GetBuffer());
    const bool pushLike = (style & kPushLike) != 0;
    // Types 3 and 5 fall inside the 2 to 6 range, so every check and radio variant counts as a
    // mark type.
    const bool markType = (type >= kTypeCheckBox && type <= kTypeAuto3State) || type == kTypeAutoRadio;
    // A push-like mark type takes the face branch below as a toggle button.
    const bool mark = markType && !pushLike;

    if (mark) {
        // The mark sits at the left, vertically centred, at most ItemHeight - 3 square. A mark without a text is
        // square and sits in the middle, at least 2 pixels inside each edge, so that its focus outline goes round it
        // along the control's edge.
        const bool alone = text.IsEmpty();
        // With m_itemHeight 20 and a 100 x 24 rect, the mark is min(24, 17) = 17 pixels on each
        // side.
        int32_t side = std::max(0, std::min(rect.GetHeight(), m_itemHeight - 3));
        int32_t width = std::max(0, std::min(rect.GetWidth(), m_itemHeight - 3));
        if (alone)
            side = width = std::max(0, std::min({side, width, rect.GetWidth() - 4, rect.GetHeight() - 4}));
        const int32_t top = (rect.top + rect.bottom) / 2 - side / 2;
        // A mark with text sits at the left edge; a mark alone is centred horizontally.
        const int32_t left = alone ? (rect.left + rect.right) / 2 - width / 2 : rect.left;
        const cRect box(left, top, left + width, top + side);
        // Only the control rect is cleared, directly in the buffer.
        target.GetBuffer().FillRect(rect, Color(cColorSet::DialogBack));
        if (drawState.focused != 0) {
            // Round the text beside the mark, or round the mark alone.
            Outline::cContourSet outline;
            // With text, the outline starts 2 pixels right of the mark and sits 1 pixel inside the
            // top, right and bottom edges.
            const int32_t inset = alone ? 0 : 1;
            const float l = float(alone ? rect.left : box.right + 2), t = float(rect.top + inset);
            const float r = float(rect.right - inset), b = float(rect.bottom - inset);
            if (squareFocus)
                outline.AddRect(l, t, r, b);
            else
                outline.AddRoundRect(5.0f, l, t, r, b);
            const Painter::cPen pen(Color(cColorSet::Focus), 1.0f, 0.0f);
            context.FillPath(outline, nullptr, &pen);
        }
        // Types 4 and 9 draw a radio mark, and every other mark type draws a check box.
        if (type == kTypeRadio || type == kTypeAutoRadio)
            DrawRadioMark(context, box, drawState.state, checkState);
        else
            DrawCheckBox(context, box, drawState.state, checkState);
        // The text starts 4 pixels after the mark, and its colour follows enabled, not drawState.
        DrawTextIn(target, text, cRect(box.right + 4, rect.top, rect.right, rect.bottom),
                   DT_SINGLELINE | DT_VCENTER | DT_LEFT,
                   enabled ? Color(cColorSet::FaceText) : Color(cColorSet::DisabledText));
    } else {
        cDrawState state = drawState;
        // For push-like mark types the kind bits are replaced with KindToggle, and the other flag
        // bits are kept.
        if (markType)
            state.flags = (state.flags & ~cDrawState::KindMask) | cDrawState::KindToggle;
        // Any non-zero check state counts as checked, so an indeterminate state of 2 becomes 1.
        state.checked = checkState != 0 ? 1 : 0;
        context.FillView(Color(cColorSet::DialogBack));

        // The picture at its own size, centred (fitted when it is larger than the button); a
        // text beside it moves both so that they are centred together.
        const bool hasPicture = Is32BitPicture(picture);
        cRect pictureRect;
        if (hasPicture) {
            cRect fitted;
            // Only the top-left corner of the fitted rectangle is kept; the picture keeps its own
            // size.
            rect.FitAspect(fitted, picture->GetRect(), true);
            pictureRect = cRect(fitted.left, fitted.top, fitted.left + picture->GetWidth(),
                                fitted.top + picture->GetHeight());
        }
        // The text is dropped only when a usable picture exists and textWithPicture is false.
        const bool drawText = !hasPicture || textWithPicture;
        // Push-like buttons and types 0 and 1 centre their text; other types align it left.
        const bool centred = pushLike || type <= 1;
        const uint32_t format = DT_SINGLELINE | DT_VCENTER | (centred ? DT_CENTER : DT_LEFT);
        cRect textRect = rect;
        if (hasPicture && drawText && !text.IsEmpty()) {
            cRect measured;
            target.CalcTextRect(measured, text, rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
            const int32_t pictureWidth = picture->GetWidth();
            // Example: width 100, text 40 and picture 16 give x0 = 50 - 28 = 22. x0 is never less
            // than 2.
            const int32_t x0 = std::max(2, rect.GetWidth() / 2 - (measured.GetWidth() + pictureWidth) / 2);
            // Only the horizontal position changes; the vertical position comes from the fitted
            // rectangle.
            pictureRect = cRect(rect.left + x0, pictureRect.top, rect.left + x0 + pictureWidth, pictureRect.bottom);
            // The text starts 2 pixels after the picture, centred on it vertically.
            textRect = cRect(pictureRect.right + 2, pictureRect.top, rect.right, pictureRect.bottom);
            // Centred text is narrowed to its measured width, so DT_CENTER keeps it right after
            // the picture instead of centring it in the remaining space.
            if (centred)
                textRect.right = std::min(rect.right, textRect.left + measured.GetWidth());
        }

        // The face is skipped only for a flat button in the Normal state.
        if (!(state.state == cDrawState::Normal && (style & kFlat) != 0))
            DrawButtonFace(context, rect, state, false);

        if (hasPicture) {
            // The picture is copied so that tinting never changes the caller's picture.
            Painter::cPicture copy(*picture);
            if (tintPicture) {
                // A checked button takes the SelectedText tint even when pressed, and a pressed
                // unchecked button takes ShadowText.
                uint32_t tint = Color(cColorSet::FaceText);
                if (state.checked != 0)
                    tint = Color(cColorSet::SelectedText);
                else if (state.state == cDrawState::Pressed)
                    tint = Color(cColorSet::ShadowText);
                TintPicture(copy, tint);
            }
            const int32_t x = pictureRect.left, y = pictureRect.top;
            // Hot composites the picture and, for Bgra32 pictures, adds it again at 85 to brighten
            // it. Pressed shifts it by one pixel, Disabled draws it at 128, and other states
            // composite it as is.
            switch (state.state) {
            case cDrawState::Hot:
                context.CompositePicture(x, y, &copy, copy.GetRect());
                if (copy.GetFormat() == Painter::PixelFormat::Bgra32)
                    context.BlendPicture(x, y, &copy, copy.GetRect(), Painter::BlendMode::Add, 85);
                break;
            case cDrawState::Pressed: context.CompositePicture(x + 1, y + 1, &copy, copy.GetRect()); break;
            case cDrawState::Disabled: context.DrawPicture(x, y, &copy, copy.GetRect(), 128); break;
            default: context.CompositePicture(x, y, &copy, copy.GetRect()); break;
            }
        }

        if (drawText && !text.IsEmpty()) {
            // Disabled text is drawn twice, in Midlight and then in Shadow one pixel up and left,
            // for an embossed look.
            if (state.state == cDrawState::Disabled) {
                DrawTextIn(target, text, textRect, format, Color(cColorSet::Midlight));
                DrawTextIn(target, text, textRect.Offset(-1, -1), format, Color(cColorSet::Shadow));
            } else {
                DrawTextIn(target, text, textRect, format, Color(cColorSet::FaceText));
            }
        }
    }
    // The saved background colour is restored; the mark and face branches both end here.
    target.SetBkColor(previousBack);
}

void cSkin::DrawStatic(GDI::cDC& dc, const cRect& rect, uint32_t style, bool enabled,
                       const Container::cWideString& text, uint32_t format, HFONT font, HBITMAP bitmap,
                       const Painter::cPicture* picture)
{
    // The type is the style's low five bits, used below for the non-text cases.
    const uint32_t type = style & kStaticTypeMask;
    // Without a handle, nothing is drawn in any branch.
    if (dc.GetHandle() == nullptr)
        return;
    if (IsTextStatic(style)) {
        // A null font falls back to GetNormalFont for this text only.
        GDI::cSelectObject selectFont(dc.GetHandle(), font != nullptr ? font : GetNormalFont());
        dc.FillRect(rect, Color(cColorSet::DialogBack));
        DrawTextIn(dc, text, rect, format, enabled ? Color(cColorSet::FaceText) : Color(cColorSet::DisabledText));
    } else if (type == kStaticBitmap) {
        // A usable 32-bit picture is preferred over the bitmap handle.
        if (Is32BitPicture(picture)) {
            // The picture tinted to the text colour over the dialog background.
            Painter::cPicture shown;
            // If the flat picture cannot be created, nothing is drawn.
            if (!shown.Create32(picture->GetWidth(), picture->GetHeight()))
                return;
            // The tinted picture is composited over a dialog-coloured picture of the same size, so
            // the picture drawn to the DC needs no blending.
            shown.Fill(Color(cColorSet::DialogBack));
            Painter::cPicture tinted(*picture);
            TintPicture(tinted, Color(cColorSet::FaceText));
            shown.Composite(0, 0, tinted, tinted.GetRect());
            dc.DrawPicture(rect.left, rect.top, shown, shown.GetRect());
        } else if (bitmap != nullptr) {
            BITMAP info{};
            // GetObjectW returns the number of bytes written, so only a complete BITMAP record is
            // accepted. The bitmap is drawn at its natural size.
            if (::GetObjectW(bitmap, sizeof(info), &info) == int(sizeof(info)))
                dc.DrawBitmap(rect.left, rect.top, bitmap, cRect(0, 0, info.bmWidth, info.bmHeight), 0);
        }
    } else if (type == kStaticEtchedHorz) {
        // A one-pixel-high bevel along the top of rect, in Shadow and Midlight.
        dc.DrawBevelFrame(cRect(rect.left, rect.top, rect.right, rect.top + 1), Color(cColorSet::Shadow),
                          Color(cColorSet::Midlight));
    } else if (type == kStaticEtchedVert) {
        dc.DrawBevelFrame(cRect(rect.left, rect.top, rect.left + 1, rect.bottom), Color(cColorSet::Shadow),
                          Color(cColorSet::Midlight));
    } else if (type == kStaticEtchedFrame) {
        // Two nested frames with swapped colours give the etched frame.
        dc.DrawBevelFrame(rect, Color(cColorSet::Shadow), Color(cColorSet::Midlight));
        dc.DrawBevelFrame(rect.Inset(1), Color(cColorSet::Midlight), Color(cColorSet::Shadow));
    }
}

void cSkin::DrawStaticText(GDI::cDC& dc, const cRect& rect, uint32_t style, bool enabled,
                           const Container::cWideString& text, uint32_t format, HFONT font, HBITMAP bitmap,
                           const Painter::cPicture* picture)
{
    // Draws exactly what DrawStatic draws for the same arguments.
    DrawStatic(dc, rect, style, enabled, text, format, font, bitmap, picture);
}

void cSkin::DrawLink(GDI::cDC& dc, const cRect& rect, uint32_t style, bool enabled, bool focused,
                     const Container::cWideString& text, uint32_t format)
{
    HDC hdc = dc.GetHandle();
    // Only text statics (types 0 to 2) are drawn as links.
    if (hdc == nullptr || !IsTextStatic(style))
        return;
    dc.FillRect(rect, Color(cColorSet::DialogBack));
    // The link font is the skin's m_logFont with underline set.
    LOGFONTW lf = m_logFont;
    lf.lfUnderline = 1;
    const GDI::cFont underlined(::CreateFontIndirectW(&lf));
    {
        // The block limits the font selection to the text drawing.
        GDI::cSelectObject selectFont(hdc, underlined.Get());
        DrawTextIn(dc, text, rect, format, enabled ? Color(cColorSet::LinkText) : Color(cColorSet::DisabledText));
    }
    if (focused) {
        // The pen is deleted only after the block that selects it has closed. Windows GDI requires
        // that an object not be selected into a DC when it is deleted.
        HPEN pen = ::CreatePen(PS_SOLID, 1, GDI::ToColorRef(Color(cColorSet::Focus)));
        {
            GDI::cSelectObject selectPen(hdc, pen);
            // The null stock brush makes RoundRect draw only the outline, with 3-pixel corner
            // ellipses.
            GDI::cSelectObject selectBrush(hdc, ::GetStockObject(NULL_BRUSH));
            ::RoundRect(hdc, rect.left, rect.top, rect.right, rect.bottom, 3, 3);
        }
        // CreatePen may fail, so only a real pen is deleted.
        if (pen != nullptr)
            ::DeleteObject(pen);
    }
}

void cSkin::DrawGroupBox(GDI::cPictureDC& target, const cRect& rect, const Container::cWideString& text)
{
    if (target.GetHandle() == nullptr || target.GetBuffer().IsEmpty())
        return;
    Painter::cRenderContext context(&target.GetBuffer());
    // The whole view is filled with Face, not the dialog colour.
    context.FillView(Color(cColorSet::Face));
    Outline::cContourSet outline;
    // The frame's top sits half an item height down: m_itemHeight 20 puts it at rect.top + 10, so
    // the line meets the caption.
    outline.AddRoundRect(5.0f, float(rect.left), float(rect.top + m_itemHeight / 2), float(rect.right),
                         float(rect.bottom));
    const Painter::cPen pen(Color(cColorSet::Shadow), 1.0f, 0.0f);
    context.FillPath(outline, nullptr, &pen);
    if (text.IsEmpty())
        return;
    // The caption interrupts the frame's top line.
    cRect measured;
    // The caption is measured as a single line, and its size sets both the gap and the text box.
    target.CalcTextRect(measured, text, rect, DT_SINGLELINE);
    const int32_t w = measured.GetWidth(), h = measured.GetHeight();
    // The gap runs from left + 8 to left + 12 + w, two pixels on each side of text that starts at
    // left + 10.
    target.GetBuffer().FillRect(cRect(rect.left + 8, rect.top + 1, rect.left + 10 + w + 2, rect.top + 1 + h),
                                Color(cColorSet::Face));
    DrawTextIn(target, text, cRect(rect.left + 10, rect.top + 1, rect.left + 10 + w, rect.top + 1 + h),
               DT_SINGLELINE | DT_LEFT | DT_TOP, Color(cColorSet::FaceText));
}

}  // namespace Skin
