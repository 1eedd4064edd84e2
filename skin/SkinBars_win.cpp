// The base look of scroll bars, sliders, progress bars, control-bar captions, splitters and the
// frame's background.
#include "skin/Skin_win.h"

#include "painter/ContourSet.h"
#include "painter/DC_win.h"
#include "painter/GradationFill.h"
#include "painter/Pen.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "painter/SolidFill.h"
#include "skin/BarRules.h"
#include "skin/Glyphs.h"
#include "skin/ScrollBarParts_win.h"
#include "skin/SkinSteps_p.h"

#include <algorithm>

namespace Skin
{

namespace
{

// The base look's corners: the slider's groove bars and its reset button.
constexpr float kBaseCornerRadius = 3.0f;
// Radius of the splitter's Face fill; its corners leave the Shadow beneath showing.
constexpr float kBaseSplitterRadius = 2.0f;

// A rounded rectangle (target coordinates) filled and outlined; the radius is held to half the
// shorter side so that a short bar stays one closed shape. Nothing for an empty rectangle.
void FillRoundBar(Painter::cRenderContext& context, const cRect& r, float radius, Painter::cFill* fill,
                  const Painter::cPen* pen)
{
    if (IsEmptyRect(r))
        return;
    // Example: a 20 by 5 bar gives half 2.5, so a radius of 3 is cut to 2.5 and the short ends
    // become half circles.
    const float half = std::min(r.GetWidth(), r.GetHeight()) / 2.0f;
    Outline::cContourSet path;
    path.AddRoundRect(std::min(radius, half), static_cast<float>(r.left), static_cast<float>(r.top),
                      static_cast<float>(r.right), static_cast<float>(r.bottom));
    context.FillPath(path, fill, pen);
}

}  // namespace

// Paints the bar in Midlight when nothing can scroll; otherwise the page areas in Midlight, the
// thumb and both arrows as normal button faces, and then arrow glyphs that are greyed when there
// is no thumb.
void cSkin::DrawScrollBar(Painter::cRenderContext& context, const cRect& rect, const SCROLLINFO& info, bool vertical,
                          bool pressed, int32_t part)
{
    // The base look shows no hot or pressed part: part only matters to the other looks.
    (void)part;
    cRect parts[ScrollPartCount];
    // pressed is passed as tracking, so while pressed the thumb follows nTrackPos rather than
    // nPos.
    CalcScrollBarParts(parts, rect, info, pressed, vertical);
    // The same test as the geometry's page check, in 64 bits so nMax - nMin cannot overflow; min
    // 0, max 99 and page 100 give no thumb.
    const bool hasThumb = int64_t(info.nPage) < int64_t(info.nMax) - info.nMin;
    // A bar shorter than its two arrows has no parts.
    const bool hasParts = !IsEmptyRect(parts[ScrollFirstArrow]);
    // Every face in this method uses this default state, so the base look never shows a hot or
    // pressed part.
    const cDrawState normal;
    if (!hasThumb) {
        // The whole rectangle, arrows included: only the greyed glyphs are drawn over it.
        context.FillRect(rect, Color(cColorSet::Midlight));
    } else if (hasParts) {
        const cRect& track = parts[ScrollTrack];
        const cRect& thumb = parts[ScrollThumb];
        if (IsEmptyRect(thumb)) {
            // The track is too short for the thumb: only its two long edges.
            const uint32_t shadow = Color(cColorSet::Shadow);
            // The long edges run along the bar: left and right for a vertical one, top and bottom
            // for a horizontal one.
            if (vertical) {
                context.FillRect(cRect(track.left, track.top, track.left + 1, track.bottom), shadow);
                context.FillRect(cRect(track.right - 1, track.top, track.right, track.bottom), shadow);
            } else {
                context.FillRect(cRect(track.left, track.top, track.right, track.top + 1), shadow);
                context.FillRect(cRect(track.left, track.bottom - 1, track.right, track.bottom), shadow);
            }
        } else {
            // The page areas flank the thumb; either one is empty when the thumb sits at that end
            // of the track.
            context.FillRect(parts[ScrollPageBefore], Color(cColorSet::Midlight));
            context.FillRect(parts[ScrollPageAfter], Color(cColorSet::Midlight));
            // DrawButtonFace is virtual: a look that overrides it but not DrawScrollBar gets its
            // own faces here.
            DrawButtonFace(context, thumb, normal, vertical);
        }
        DrawButtonFace(context, parts[ScrollFirstArrow], normal, vertical);
        DrawButtonFace(context, parts[ScrollSecondArrow], normal, vertical);
    }
    // Without arrow rectangles there is nowhere to put the glyphs.
    if (!hasParts)
        return;
    // DisabledText marks a bar whose page covers its range, so the arrows cannot scroll.
    const uint32_t ink = hasThumb ? Color(cColorSet::FaceText) : Color(cColorSet::DisabledText);
    // Each glyph sits 4 pixels in from its arrow's edges; an arrow too small for that inset gives
    // an empty rectangle and no glyph.
    const cRect first = parts[ScrollFirstArrow].Inset(4), second = parts[ScrollSecondArrow].Inset(4);
    if (!IsEmptyRect(first))
        DrawGlyph(context, first, vertical ? GlyphArrowUp : GlyphArrowLeft, ink);
    if (!IsEmptyRect(second))
        DrawGlyph(context, second, vertical ? GlyphArrowDown : GlyphArrowRight, ink);
}

// Draws a scroll-bar control into the target's picture: size-box and size-grip styles are filled
// flat with Face, any other is drawn as a bar, vertical when SBS_VERT is set.
void cSkin::DrawScrollBarControl(GDI::cPictureDC& target, const cRect& rect, uint32_t style, const SCROLLINFO& info,
                                 bool pressed, int32_t part)
{
    if (IsEmptyRect(rect))
        return;
    Painter::cRenderContext context(&target.GetBuffer());
    // Either size style wins over SBS_VERT, so such a control is never drawn as a bar.
    if ((style & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0) {
        context.FillRect(rect, Color(cColorSet::Face));
        return;
    }
    DrawScrollBar(context, rect, info, (style & SBS_VERT) != 0, pressed, part);
}

// Draws the slider's reset button: a button shape only when its state is not Normal, then the
// reset glyph centred on it in the colour its state picks.
void cSkin::DrawSliderResetButton(Painter::cRenderContext& context, const cRect& rect, bool enabled,
                                  int32_t buttonState, float cornerRadius)
{
    if (IsEmptyRect(rect))
        return;
    // At rest only the glyph shows, over whatever is already behind it.
    if (buttonState != cDrawState::Normal) {
        Outline::cContourSet outline;
        const float l = static_cast<float>(rect.left), t = static_cast<float>(rect.top);
        const float r = static_cast<float>(rect.right), b = static_cast<float>(rect.bottom);
        // Fitted to half the shorter side as FillRoundBar does, but a radius of 0 or less gives
        // square corners.
        if (cornerRadius > 0.0f)
            outline.AddRoundRect(std::min(cornerRadius, std::min(r - l, b - t) / 2.0f), l, t, r, b);
        else
            outline.AddRect(l, t, r, b);
        // Made only to carry buttonState into DrawButtonShape; its other fields keep their
        // defaults.
        cDrawState state;
        state.state = buttonState;
        DrawButtonShape(context, outline, state, false);
    }
    // A tinted copy of the glyph: tinting the skin's own picture would tint it again at the
    // next paint, and light colours do not survive that.
    const bool pressed = buttonState == cDrawState::Pressed;
    const Painter::cPicture& glyph =
        m_resetGlyphs.Get(m_glyph, pressed ? Color(cColorSet::ShadowText) : Color(cColorSet::FaceText));
    // With no glyph picture, only the button shape remains.
    if (glyph.IsEmpty())
        return;
    // Centred by integer halves: a 16-pixel button with a 9-pixel glyph puts it at left + 3, and a
    // glyph wider than the button gets a negative offset.
    int32_t x = rect.left + (rect.GetWidth() - glyph.GetWidth()) / 2;
    int32_t y = rect.top + (rect.GetHeight() - glyph.GetHeight()) / 2;
    // Pressed, the glyph moves one pixel right and down, as if pushed in.
    if (pressed) {
        ++x;
        ++y;
    }
    // Disabled, the glyph is drawn at 96 of 255 opacity.
    context.DrawPicture(x, y, &glyph, glyph.GetRect(), enabled ? 255 : 96);
}

// Draws the whole slider into the target: DialogBack over the view, then, when the layout is
// drawn, the groove split at the thumb into a filled part before and an empty part after, the
// round thumb over them, and last the reset button.
void cSkin::DrawSlider(GDI::cPictureDC& target, const cRect& clientRect, const cRect& trackRect, int32_t position,
                       int32_t minimum, int32_t maximum, bool enabled, bool focused, bool resetButton,
                       const cRect& resetRect, int32_t thumbState, int32_t buttonState)
{
    // The base look fills the whole view and shows neither focus nor the client rectangle.
    (void)clientRect;
    (void)focused;
    Painter::cRenderContext context(&target.GetBuffer());
    context.FillView(Color(cColorSet::DialogBack));
    // BaseSliderLayout turns trackRect and the position within minimum..maximum into the groove
    // and thumb rectangles.
    const cSliderLayout layout = BaseSliderLayout(trackRect, position, minimum, maximum);
    if (layout.drawn) {
        // buttonState, not thumbState, picks the pen and the after part's colour, so a disabled
        // reset button greys the groove's outline as well.
        const bool buttonDisabled = buttonState == cDrawState::Disabled;
        const Painter::cPen pen(Color(buttonDisabled ? cColorSet::Shadow : cColorSet::DarkShadow), 1.0f, 0.0f);
        const cRect& groove = layout.groove;
        // Clamped into the groove so that neither part is inverted: a thumbX past the right end
        // leaves the after part empty, and FillRoundBar skips it.
        const int32_t split = std::clamp(layout.thumbX, groove.left, groove.right);
        Painter::cGradationFill fill;
        // The part before the thumb is Midlight when the thumb is hot or disabled, else
        // SelectedBack.
        const bool thumbLight = thumbState == cDrawState::Hot || thumbState == cDrawState::Disabled;
        const cRect before(groove.left, groove.top, split, groove.bottom);
        SetShadedGradientDir(fill, Color(thumbLight ? cColorSet::Midlight : cColorSet::SelectedBack), before, false,
                             false);
        FillRoundBar(context, before, kBaseCornerRadius, &fill, &pen);
        const cRect after(split, groove.top, groove.right, groove.bottom);
        // The final true shades this part as pressed in, the opposite of the part before.
        SetShadedGradientDir(fill, Color(buttonDisabled ? cColorSet::Face : cColorSet::Shadow), after, false, true);
        FillRoundBar(context, after, kBaseCornerRadius, &fill, &pen);
        const cRect& thumb = layout.thumb;
        SetShadedGradientDir(fill,
                             Color(thumbState == cDrawState::Pressed ? cColorSet::DarkShadow : cColorSet::Face),
                             thumb, false, false);
        // Drawn last, so the thumb lies over the groove.
        context.FillEllipse(&fill, &pen, thumb.left, thumb.top, thumb.right, thumb.bottom);
    }
    // The reset button is drawn even when the layout is not, always with the base corner radius.
    if (resetButton)
        DrawSliderResetButton(context, resetRect, enabled, buttonState, kBaseCornerRadius);
}

// A Shadow frame, then inside it a shaded SelectedBack bar of the progress width from the left and
// Face over the rest.
void cSkin::DrawProgress(GDI::cPictureDC& target, const cRect& rect, int32_t position, int32_t minimum,
                         int32_t maximum)
{
    if (IsEmptyRect(rect))
        return;
    Painter::cPicture& buffer = target.GetBuffer();
    Painter::cRenderContext context(&buffer);
    const uint32_t shadow = Color(cColorSet::Shadow);
    // Shadow on both sides gives a flat frame rather than a raised or sunken one.
    context.DrawBevelFrame(rect, shadow, shadow);
    const cRect inside = rect.Inset(1);
    // A rectangle with no room inside the frame ends here.
    if (IsEmptyRect(inside))
        return;
    // ProgressFillWidth maps position within minimum..maximum onto the inside width; the two tests
    // below skip whichever side is empty.
    const int32_t filled = ProgressFillWidth(inside.GetWidth(), position, minimum, maximum);
    if (filled > 0)
        FillShadedRect(buffer, cRect(inside.left, inside.top, inside.left + filled, inside.bottom),
                       Color(cColorSet::SelectedBack), true);
    if (filled < inside.GetWidth())
        buffer.FillRect(cRect(inside.left + filled, inside.top, inside.right, inside.bottom), Color(cColorSet::Face));
}

// The base caption keeps its Shadow edge lines; DrawBarCaptionWith's edgeLines flag can leave them
// out.
void cSkin::DrawBarCaption(GDI::cDC& dc, const cBarCaption& caption)
{
    DrawBarCaptionWith(dc, caption, true);
}

// Draws a control-bar caption off screen: DialogBack, optional Shadow lines on the right and
// bottom, then either the title or the button's arrow, the grip dots, and last a single copy to
// the DC at the caption's place.
void cSkin::DrawBarCaptionWith(GDI::cDC& dc, const cBarCaption& caption, bool edgeLines)
{
    const cRect& area = caption.rect;
    if (IsEmptyRect(area))
        return;
    // Drawn on a picture of the caption's size, then copied to the DC.
    GDI::cPictureDC picture;
    // When the picture cannot be made, the DC is left untouched.
    if (!picture.Create(area.GetWidth(), area.GetHeight()))
        return;
    const int32_t w = area.GetWidth(), h = area.GetHeight();
    Painter::cPicture& buffer = picture.GetBuffer();
    buffer.Fill(Color(cColorSet::DialogBack));
    if (edgeLines) {
        const uint32_t shadow = Color(cColorSet::Shadow);
        // Right column and bottom row, in the picture's own coordinates.
        buffer.FillRect(cRect(w - 1, 0, w, h), shadow);
        buffer.FillRect(cRect(0, h - 1, w, h), shadow);
    }
    const cRect local(0, 0, w, h);
    if (caption.showTitle) {
        Container::cWideString title;
        // A null title is drawn as an empty string rather than skipped.
        if (caption.title != nullptr)
            title.Assign(caption.title);
        HDC hdc = picture.GetHandle();
        GDI::cSelectObject font(hdc, caption.vertical ? GetVerticalFont() : GetNormalFont());
        // The text colour and background mode are put back after the title, leaving the picture's
        // DC as it was.
        const uint32_t previousColour =
            picture.SetTextColor(Color(caption.active ? cColorSet::Focus : cColorSet::FaceText));
        const int previousMode = ::SetBkMode(hdc, TRANSPARENT);
        if (caption.vertical) {
            // The downward text turns about its start point and its line lies to the left of
            // it: the start goes where that line is centred across the caption.
            TEXTMETRICW metrics{};
            ::GetTextMetricsW(hdc, &metrics);
            // Example: a 24-pixel-wide caption with a 14-pixel font gives x = 19, so the line
            // spans about 5 to 19, centred on 12.
            const int32_t x = (w + metrics.tmHeight) / 2;
            // The rectangle is h long from x as though the text ran across; DT_NOCLIP keeps the
            // turned text from being clipped to it.
            picture.DrawText(title, cRect(x, 0, x + h, h), DT_NOPREFIX | DT_NOCLIP);
        } else {
            // A horizontal title is one line, centred vertically in the whole caption.
            picture.DrawText(title, local, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        }
        ::SetBkMode(hdc, previousMode);
        picture.SetTextColor(previousColour);
    } else if (caption.hasButton) {
        // Reached only without a title, so a caption never shows both; expanded gives the up arrow
        // (left when vertical), collapsed the down arrow (right).
        const int32_t glyph = caption.expanded ? (caption.vertical ? GlyphArrowLeft : GlyphArrowUp)
                                               : (caption.vertical ? GlyphArrowRight : GlyphArrowDown);
        const cRect& b = caption.buttonRect;
        // buttonRect is in the DC's coordinates, so it is shifted by the caption's corner into the
        // picture's.
        DrawGlyphDC(picture, b.Offset(-area.left, -area.top), glyph, Color(cColorSet::FaceText));
    }
    if (caption.hasGrip) {
        Painter::cRenderContext context(&buffer);
        // CaptionGripBand picks the grip's strip of the caption, given whether a button shares it.
        const cRect band = CaptionGripBand(local, caption.vertical, caption.hasButton);
        FillGripDots(context, band.left, band.top, band.right, band.bottom, false);
    }
    // The DC receives the finished caption in one copy.
    dc.BlitFrom(area.left, area.top, picture, local);
}

// Fills a picture of the splitter's size with Shadow, paints a Face round rectangle over all of it
// so that only the corners keep Shadow, and copies the result into the target's buffer.
void cSkin::DrawSplitter(GDI::cPictureDC& target, const cRect& rect, bool vertical, int32_t gripLength)
{
    // The base splitter has no grip and looks the same both ways.
    (void)vertical;
    (void)gripLength;
    if (IsEmptyRect(rect))
        return;
    Painter::cPicture part;
    // When the picture cannot be made, nothing is drawn.
    if (!part.Create32(rect.GetWidth(), rect.GetHeight()))
        return;
    part.Fill(Color(cColorSet::Shadow));
    Painter::cRenderContext context(&part);
    Painter::cSolidFill face;
    face.colour = Color(cColorSet::Face);
    context.FillRoundRect(0, 0, part.GetWidth(), part.GetHeight(), kBaseSplitterRadius, &face, nullptr);
    target.GetBuffer().CopyRect(rect.left, rect.top, part, part.GetRect());
}

// Leaves a one-pixel Midlight line on the left and top and Shadow on the right and bottom around a
// DialogBack inside.
void cSkin::DrawFrameBack(GDI::cDC& dc, const cRect& rect)
{
    if (IsEmptyRect(rect))
        return;
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    dc.FillRect(rect, Color(cColorSet::Shadow));
    // This fill starts on the top row, which the Midlight line then covers, and leaves the right
    // column and bottom row Shadow.
    dc.FillRect(cRect(l + 1, t, r - 1, b - 1), Color(cColorSet::DialogBack));
    const uint32_t midlight = Color(cColorSet::Midlight);
    // Drawn after the Shadow, so the top-right and bottom-left corner pixels end up Midlight and
    // only the bottom-right one stays Shadow.
    dc.FillRect(cRect(l, t, l + 1, b), midlight);
    dc.FillRect(cRect(l, t, r, t + 1), midlight);
}

}  // namespace Skin
