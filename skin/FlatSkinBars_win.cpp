// The flat look of scroll bars, sliders, progress bars, control-bar captions, splitters and the
// frame's background.
#include "skin/FlatSkin_win.h"

#include "painter/PictureDC_win.h"
#include "skin/BarRules.h"
#include "skin/FlatSkin_p.h"
#include "skin/Glyphs.h"
#include "skin/LookRules.h"
#include "skin/ScrollBarParts_win.h"

#include <algorithm>
#include <limits>

namespace Skin
{

using namespace Flat;

void cFlatSkin::DrawScrollBar(Painter::cRenderContext& context, const cRect& rect, const SCROLLINFO& info,
                              bool vertical, bool pressed, int32_t part)
{
    cRect parts[ScrollPartCount];
    CalcScrollBarParts(parts, rect, info, pressed, vertical);
    context.FillRect(rect, Color(cColorSet::DialogBack));
    const bool hasThumb = int64_t(info.nPage) < int64_t(info.nMax) - info.nMin;
    if (hasThumb) {
        // The arrows are solid; the one under the mouse is lit, darkened while pressed. Page
        // areas keep the background.
        for (const int32_t arrow : {ScrollFirstArrow, ScrollSecondArrow}) {
            cColorSet::Index colour = cColorSet::Face;
            if (part == arrow)
                colour = pressed ? cColorSet::Shadow : cColorSet::HotBack;
            context.FillRect(parts[arrow], Color(colour));
        }
        const cRect& thumb = parts[ScrollThumb];
        if (thumb.GetWidth() > 5 && thumb.GetHeight() > 5)
            context.FillRect(thumb, FlatThumbColor(GetColors(), pressed, part));
    }
    const uint32_t ink = Color(hasThumb ? cColorSet::FaceText : cColorSet::DisabledText);
    const cRect first = parts[ScrollFirstArrow].Inset(4), second = parts[ScrollSecondArrow].Inset(4);
    if (!IsEmptyRect(first))
        DrawGlyph(context, first, vertical ? GlyphArrowUp : GlyphArrowLeft, ink);
    if (!IsEmptyRect(second))
        DrawGlyph(context, second, vertical ? GlyphArrowDown : GlyphArrowRight, ink);
}

void cFlatSkin::DrawSlider(GDI::cPictureDC& target, const cRect& clientRect, const cRect& trackRect,
                           int32_t position, int32_t minimum, int32_t maximum, bool enabled, bool focused,
                           bool resetButton, const cRect& resetRect, int32_t thumbState, int32_t buttonState)
{
    // The whole view is the slider's; the client rectangle adds nothing to it.
    (void)clientRect;
    if (target.GetBuffer().IsEmpty())
        return;
    Painter::cRenderContext context(&target.GetBuffer());
    context.FillView(Color(cColorSet::DialogBack));
    const uint32_t edge = Color(focused ? cColorSet::Focus : cColorSet::Shadow);
    const cRect& track = trackRect;
    if (track.GetWidth() > 8 && maximum != minimum) {
        const int32_t cy = static_cast<int32_t>((int64_t(track.top) + track.bottom) / 2);
        FillSquare(context, cRect(track.left, cy - 3, track.right, cy + 3), Color(cColorSet::Face), &edge);
        // The thumb's left edge; the value bar runs up to and under its first column.
        // A position far outside the range puts the thumb off the track; it is held where its
        // right edge still fits an int32.
        const int32_t x = std::min(SliderThumbX(track.left, track.GetWidth() - 6, position, minimum, maximum),
                                   std::numeric_limits<int32_t>::max() - 6);
        context.FillRect(cRect(track.left + 1, cy - 2, x + 1, cy + 2),
                         Color(enabled ? cColorSet::SelectedBack : cColorSet::Shadow));
        cColorSet::Index face = cColorSet::Face;
        if (thumbState == cDrawState::Hot)
            face = cColorSet::Light;
        else if (thumbState == cDrawState::Pressed)
            face = cColorSet::Shadow;
        FillSquare(context, cRect(x, cy - 6, x + 6, cy + 6), Color(face), &edge);
    }
    if (resetButton)
        DrawSliderResetButton(context, resetRect, enabled, buttonState, 0.0f);
}

void cFlatSkin::DrawProgress(GDI::cPictureDC& target, const cRect& rect, int32_t position, int32_t minimum,
                             int32_t maximum)
{
    if (IsEmptyRect(rect) || target.GetBuffer().IsEmpty())
        return;
    Painter::cPicture& buffer = target.GetBuffer();
    Painter::cRenderContext context(&buffer);
    const uint32_t shadow = Color(cColorSet::Shadow);
    context.DrawBevelFrame(rect, shadow, shadow);
    const cRect inside = rect.Inset(1);
    if (IsEmptyRect(inside))
        return;
    // The filled part counts from the minimum and stays inside the bar.
    const int32_t filled = ProgressFillWidth(inside.GetWidth(), position, minimum, maximum);
    buffer.FillRect(cRect(inside.left, inside.top, inside.left + filled, inside.bottom),
                    Color(cColorSet::SelectedBack));
    buffer.FillRect(cRect(inside.left + filled, inside.top, inside.right, inside.bottom), Color(cColorSet::Face));
}

void cFlatSkin::DrawBarCaption(GDI::cDC& dc, const cBarCaption& caption)
{
    // The base caption without its edge lines.
    DrawBarCaptionWith(dc, caption, false);
}

void cFlatSkin::DrawSplitter(GDI::cPictureDC& target, const cRect& rect, bool vertical, int32_t gripLength)
{
    if (IsEmptyRect(rect))
        return;
    Painter::cPicture part;
    if (!part.Create32(rect.GetWidth(), rect.GetHeight()))
        return;
    const int32_t w = part.GetWidth(), h = part.GetHeight();
    part.Fill(Color(cColorSet::Face));
    // A 1-px Face line stays on each long side.
    part.FillRect(vertical ? cRect(1, 0, w - 1, h) : cRect(0, 1, w, h - 1), Color(cColorSet::Midlight));
    Painter::cRenderContext context(&part);
    const int32_t n = gripLength / 2;
    if (vertical) {
        if (n < h / 2 - n)
            FillGripDots(context, 2, h / 2 - n, w - 2, h / 2 + n + 1, false);
    } else if (n < w / 2 - n) {
        FillGripDots(context, w / 2 - n, 2, w / 2 + n + 1, h - 2, true);
    }
    target.GetBuffer().CopyRect(rect.left, rect.top, part, part.GetRect());
}

void cFlatSkin::DrawFrameBack(GDI::cDC& dc, const cRect& rect)
{
    if (IsEmptyRect(rect))
        return;
    dc.FillRect(rect, Color(cColorSet::DialogBack));
}

}  // namespace Skin
