// The base look's drawing vocabulary: edges, frames, shaded fills, button faces and shapes,
// glyphs, check and radio marks, picture buttons and plain fills.
#include "skin/Skin_win.h"

#include "painter/BlendMode.h"
#include "painter/ContourSet.h"
#include "painter/DC_win.h"
#include "painter/GradationFill.h"
#include "painter/Pen.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "painter/SolidFill.h"
#include "skin/Glyphs.h"
#include "skin/SkinSteps_p.h"
#include "skin/TintPicture.h"

#include <algorithm>
#include <vector>

namespace Skin
{

namespace
{

// Builds the GDI font description for the close glyph at the given height, in the symbol font
// named below.
LOGFONTW CloseGlyphFont(int32_t height)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    const wchar_t face[] = L"Webdings";
    // sizeof counts the terminating null, so the name is copied with its terminator.
    for (size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i)
        lf.lfFaceName[i] = face[i];
    return lf;
}

}  // namespace

// Renders through a temporary picture the size of rect, prefilled with background, then copies it
// to the DC at rect's position. An empty rect or a failed Create draws nothing.
template <class Draw>
void cSkin::DrawThroughPicture(GDI::cDC& dc, const cRect& rect, uint32_t background, Draw draw)
{
    if (IsEmptyRect(rect))
        return;
    GDI::cPictureDC temporary;
    if (!temporary.Create(rect.GetWidth(), rect.GetHeight()))
        return;
    Painter::cPicture& picture = temporary.GetBuffer();
    picture.Fill(background);
    Painter::cRenderContext context(&picture);
    // The callback works in local coordinates starting at (0, 0), not in the DC's coordinates.
    draw(context, cRect(0, 0, rect.GetWidth(), rect.GetHeight()));
    dc.BlitFrom(rect.left, rect.top, temporary, picture.GetRect());
}

// ---- Edges and frames.

void cSkin::DrawClientEdge(GDI::cDC& dc, const cRect& rect, bool active)
{
    // Active edges are two frames in the Focus colour. Inactive edges are a Shadow frame over an
    // inner WindowBack and Midlight bevel.
    const uint32_t outer = active ? Color(cColorSet::Focus) : Color(cColorSet::Shadow);
    dc.DrawBevelFrame(rect, outer, outer);
    if (active)
        dc.DrawBevelFrame(rect.Inset(1), outer, outer);
    else
        dc.DrawBevelFrame(rect.Inset(1), Color(cColorSet::WindowBack), Color(cColorSet::Midlight));
}

void cSkin::DrawStaticEdge(GDI::cDC& dc, const cRect& rect, bool active)
{
    const uint32_t colour = active ? Color(cColorSet::Focus) : Color(cColorSet::Shadow);
    // A single one-pixel frame, Focus when active and Shadow otherwise.
    dc.DrawBevelFrame(rect, colour, colour);
}

void cSkin::DrawBorder(GDI::cDC& dc, const cRect& rect, bool active)
{
    // Draws exactly what DrawStaticEdge draws.
    DrawStaticEdge(dc, rect, active);
}

void cSkin::FillShadedRect(Painter::cPicture& picture, const cRect& rect, uint32_t colour, bool vertical)
{
    // The namespace qualification reaches the free function; an unqualified call inside this
    // member would find the member itself and recurse.
    Skin::FillShadedRect(picture, rect, colour, vertical);
}

void cSkin::FillShadedRect2(GDI::cDC& dc, const cRect& rect, uint32_t colour1, uint32_t colour2, bool vertical)
{
    // The colour pair is computed once, outside the callback.
    const cShadedColors colours = ShadedRect2Colors(colour1, colour2);
    DrawThroughPicture(dc, rect, 0xFF000000, [&](Painter::cRenderContext& context, const cRect& r) {
        // context.target is the temporary picture, so the fill lands in local coordinates.
        FillShadedColors(*context.target, r, colours, vertical);
    });
}

void cSkin::FillShadedRectDC(GDI::cDC& dc, const cRect& rect, uint32_t colour, bool vertical)
{
    DrawThroughPicture(dc, rect, 0xFF000000, [&](Painter::cRenderContext& context, const cRect& r) {
        // Inside this member, the unqualified name finds cSkin::FillShadedRect, which forwards to
        // the free function.
        FillShadedRect(*context.target, r, colour, vertical);
    });
}

void cSkin::FillHighlightBand(Painter::cRenderContext& context, const cRect& rect, uint32_t colour)
{
    Painter::cGradationFill fill;
    SetShadedGradientDir(fill, colour, rect, false, false);
    context.FillRectWith(rect.left, rect.top, rect.right, rect.bottom, &fill, nullptr);
    // The one-pixel Shadow line along the bottom row is drawn only when the context has a target.
    if (context.target != nullptr)
        context.target->FillRect(cRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), Color(cColorSet::Shadow));
}

void cSkin::FillGripDots(Painter::cRenderContext& context, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool masked)
{
    // Grip dots always take the Shadow colour in this look.
    Skin::FillGripDots(context, x1, y1, x2, y2, masked, Color(cColorSet::Shadow));
}

void cSkin::DrawEtchedLine(GDI::cDC& dc, const cRect& rect, bool vertical)
{
    cRect line = rect;
    if (vertical) {
        // The line is a 3-pixel band centred in rect: a width of 10 gives columns 4 to 7.
        line.left = rect.left + rect.GetWidth() / 2 - 1;
        line.right = line.left + 3;
    } else {
        line.top = rect.top + rect.GetHeight() / 2 - 1;
        line.bottom = line.top + 3;
    }
    // Light on the top and left, Shadow on the bottom and right.
    dc.DrawBevelFrame(line, Color(cColorSet::Light), Color(cColorSet::Shadow));
}

void cSkin::DrawInsetFrame(GDI::cDC& dc, const cRect& rect, int32_t insetX, int32_t insetY, uint32_t colour1,
                           uint32_t colour2)
{
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // The top and bottom edges are shortened by insetX and the side edges by insetY; colour1 takes
    // the top and left, colour2 the bottom and right.
    dc.FillRect(cRect(l + insetX, t, r - insetX, t + 1), colour1);
    dc.FillRect(cRect(l, t + insetY, l + 1, b - insetY), colour1);
    dc.FillRect(cRect(l + insetX, b - 1, r - insetX, b), colour2);
    dc.FillRect(cRect(r - 1, t + insetY, r, b - insetY), colour2);
    // Only an insetX of 2 adds one diagonal pixel per corner to join the shortened edges; insetY
    // is not checked.
    if (insetX == 2) {
        dc.FillRect(cRect(l + 1, t + 1, l + 2, t + 2), colour1);
        dc.FillRect(cRect(r - 2, t + 1, r - 1, t + 2), colour1);
        dc.FillRect(cRect(l + 1, b - 2, l + 2, b - 1), colour2);
        dc.FillRect(cRect(r - 2, b - 2, r - 1, b - 1), colour2);
    }
}

// ---- Buttons, glyphs and marks.

void cSkin::DrawButtonFace(Painter::cRenderContext& context, const cRect& rect, const cDrawState& state,
                           bool horizontal)
{
    const uint32_t shadow = Color(cColorSet::Shadow);
    // The outer Shadow frame is drawn for every state, including unknown states, which stop after
    // it.
    context.DrawBevelFrame(rect, shadow, shadow);
    const bool checked = state.checked != 0;
    uint32_t inside, topLeft, bottomRight;
    switch (state.state) {
    case cDrawState::Normal:
        // A checked Normal button swaps its bevel colours so it looks sunken.
        inside = checked ? Color(cColorSet::SelectedBack) : Color(cColorSet::Face);
        topLeft = checked ? shadow : Color(cColorSet::Light);
        bottomRight = checked ? Color(cColorSet::Light) : shadow;
        break;
    case cDrawState::Hot:
        inside = Color(cColorSet::SelectedBack);
        topLeft = Color(cColorSet::Light);
        bottomRight = shadow;
        break;
    case cDrawState::Pressed:
        inside = Color(cColorSet::SelectedBack);
        // A pressed face gets a DarkShadow top-left and a Midlight bottom-right.
        topLeft = Color(cColorSet::DarkShadow);
        bottomRight = Color(cColorSet::Midlight);
        break;
    case cDrawState::Disabled:
        inside = checked ? Color(cColorSet::SelectedBack) : Color(cColorSet::Face);
        topLeft = Color(cColorSet::Midlight);
        bottomRight = shadow;
        break;
    default:
        return;
    }
    if (context.target != nullptr)
        FillShadedRect(*context.target, rect.Inset(2), inside, !horizontal);
    // The inner bevel is drawn after the fill, so the fill never covers it.
    context.DrawBevelFrame(rect.Inset(1), topLeft, bottomRight);
}

uint32_t cSkin::StateGlyphColour(const cDrawState& state) const
{
    // Disabled wins over every other rule; SelectedText is used only for a checked toggle that is
    // Hot or Pressed.
    if (state.state == cDrawState::Disabled)
        return Color(cColorSet::DisabledText);
    if (state.IsToggle() && (state.state == cDrawState::Hot || state.state == cDrawState::Pressed) &&
        state.checked != 0)
        return Color(cColorSet::SelectedText);
    return Color(cColorSet::FaceText);
}

void cSkin::DrawStateGlyph(Painter::cRenderContext& context, const cRect& rect, const cDrawState& state)
{
    // A glyph outside the GlyphArrowUp to GlyphMenu range, such as an unset one, draws nothing.
    if (state.glyph < GlyphArrowUp || state.glyph > GlyphMenu)
        return;
    DrawGlyph(context, StateGlyphRect(rect), state.glyph, StateGlyphColour(state));
}

void cSkin::DrawButtonShape(Painter::cRenderContext& context, const Outline::cContourSet& outline,
                            const cDrawState& state, bool horizontal)
{
    Outline::cContourSet bounds;
    bounds.bounds = outline.GetBounds();
    // The outline's integer bounds drive both the gradient and the glyph placement.
    const cRect r = bounds.GetIntBounds();
    const Outline::cContourSet& shape = outline;
    const Painter::cPen pen(Color(cColorSet::Shadow), 1.0f, 0.0f);
    const bool checked = state.checked != 0;
    Painter::cGradationFill gradient;
    Painter::cSolidFill solid;
    Painter::cFill* fill = nullptr;
    // Down the left edge, or by the direction of the part.
    auto shaded = [&](uint32_t colour, bool sunken, bool byDirection) {
        // byDirection follows the horizontal flag through SetShadedGradientDir; otherwise the
        // gradient runs down the left edge, from top to bottom.
        if (byDirection)
            SetShadedGradientDir(gradient, colour, r, horizontal, sunken);
        else
            SetShadedGradient(gradient, colour, r.left, r.top, r.left, r.bottom, sunken);
        fill = &gradient;
    };
    if (state.IsToggle()) {
        // A checked toggle shows SelectedBack in every state except Disabled.
        const uint32_t selected = Color(cColorSet::SelectedBack);
        switch (state.state) {
        case cDrawState::Normal: shaded(checked ? selected : Color(cColorSet::Face), checked, false); break;
        case cDrawState::Hot: shaded(checked ? selected : Color(cColorSet::Light), false, false); break;
        case cDrawState::Pressed: shaded(checked ? selected : Color(cColorSet::Shadow), true, false); break;
        case cDrawState::Disabled:
            solid.colour = Color(cColorSet::Face);
            fill = &solid;
            break;
        default: break;
        }
    } else {
        // A borderless button gets no fill in Normal and Disabled, and the outline pen goes with
        // the fill, so it shows no frame either.
        const bool borderless = state.IsBorderless();
        switch (state.state) {
        case cDrawState::Normal:
            if (!borderless)
                shaded(Color(cColorSet::Face), false, true);
            break;
        case cDrawState::Hot: shaded(borderless ? Color(cColorSet::Face) : Color(cColorSet::Light), false, true); break;
        case cDrawState::Pressed: shaded(Color(cColorSet::Shadow), true, false); break;
        case cDrawState::Disabled:
            if (!borderless) {
                solid.colour = Color(cColorSet::Face);
                fill = &solid;
            }
            break;
        default: break;
        }
    }
    // The Shadow outline is drawn only together with a fill.
    if (fill != nullptr)
        context.FillPath(shape, fill, &pen);
    // Focus is stroked after the fill, over its outline.
    if (state.focused != 0) {
        const Painter::cPen focus(Color(cColorSet::Focus), 1.0f, 0.0f);
        context.FillPath(shape, nullptr, &focus);
    }
    // The glyph is drawn even when no fill was chosen.
    DrawStateGlyph(context, r, state);
}

void cSkin::DrawCheckBox(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked)
{
    // The outer bevel is drawn first; Hot and Pressed then redraw it with their own colours.
    context.DrawBevelFrame(rect, Color(cColorSet::Shadow), Color(cColorSet::Light));
    context.DrawBevelFrame(rect.Inset(2), Color(cColorSet::Shadow), Color(cColorSet::DarkShadow));
    if (state == cDrawState::Hot)
        context.DrawBevelFrame(rect, Color(cColorSet::Light), Color(cColorSet::Shadow));
    else if (state == cDrawState::Pressed)
        context.DrawBevelFrame(rect, Color(cColorSet::Shadow), Color(cColorSet::Light));
    else if (state == cDrawState::Disabled)
        return;
    // The inside is shaded vertically, in SelectedBack when checked and Face otherwise.
    if (context.target != nullptr)
        FillShadedRect(*context.target, rect.Inset(2),
                       checked != 0 ? Color(cColorSet::SelectedBack) : Color(cColorSet::Face), true);
}

void cSkin::DrawCheckBoxDC(GDI::cDC& dc, const cRect& rect, int32_t state, int32_t checked)
{
    // The box is drawn at the origin of a temporary picture prefilled with the dialog colour.
    DrawThroughPicture(dc, rect, Color(cColorSet::DialogBack), [&](Painter::cRenderContext& context, const cRect& r) {
        DrawCheckBox(context, r, state, checked);
    });
}

void cSkin::DrawItemCheckBoxDC(GDI::cDC& dc, const cRect& rect, int32_t state, int32_t checked, bool selected,
                               bool hot)
{
    // Selected wins over hot, and hot wins over the plain window background.
    const uint32_t back = selected ? Color(cColorSet::SelectedBack)
                                   : (hot ? Color(cColorSet::HotBack) : Color(cColorSet::WindowBack));
    DrawThroughPicture(dc, rect, back, [&](Painter::cRenderContext& context, const cRect& r) {
        DrawCheckBox(context, r, state, checked);
    });
}

void cSkin::DrawRadioMark(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked)
{
    const bool antiAlias = context.antiAlias;
    // Antialiasing is forced on for the three discs and restored at the end.
    context.antiAlias = true;
    context.FillEllipseColor(Color(cColorSet::Shadow), rect.left, rect.top, rect.right, rect.bottom);
    uint32_t inside = Color(cColorSet::WindowBack);
    if (state == cDrawState::Hot)
        inside = Color(cColorSet::HotBack);
    else if (state == cDrawState::Pressed)
        inside = Color(cColorSet::SelectedBack);
    else if (state == cDrawState::Disabled)
        inside = Color(cColorSet::Face);
    const cRect r1 = rect.Inset(1);
    // A 1-pixel Shadow ring remains; on a 13-pixel mark the checked dot is 7 pixels wide (inset
    // 3).
    context.FillEllipseColor(inside, r1.left, r1.top, r1.right, r1.bottom);
    if (checked != 0) {
        const cRect r3 = rect.Inset(3);
        context.FillEllipseColor(Color(cColorSet::WindowText), r3.left, r3.top, r3.right, r3.bottom);
    }
    context.antiAlias = antiAlias;
}

void cSkin::DrawRadioMarkDC(GDI::cDC& dc, const cRect& rect, int32_t state, int32_t checked)
{
    // The same three layers, drawn through GDI without changing any antialias setting.
    dc.FillEllipse(rect, Color(cColorSet::Shadow));
    uint32_t inside = Color(cColorSet::WindowBack);
    if (state == cDrawState::Hot)
        inside = Color(cColorSet::HotBack);
    else if (state == cDrawState::Pressed)
        inside = Color(cColorSet::SelectedBack);
    else if (state == cDrawState::Disabled)
        inside = Color(cColorSet::Face);
    dc.FillEllipse(rect.Inset(1), inside);
    if (checked != 0)
        dc.FillEllipse(rect.Inset(3), Color(cColorSet::WindowText));
}

void cSkin::DrawPictureButton(GDI::cPictureDC& target, const cRect& rect, const cDrawState& state, bool horizontal,
                              const Painter::cPicture& picture, const cRect& sourceRect)
{
    // The face is always drawn, even when the picture part is rejected below.
    Painter::cRenderContext context = ContextOf(target);
    DrawButtonFace(context, rect, state, horizontal);
    // The source rectangle must lie wholly inside the picture; otherwise only the face is drawn.
    if (picture.IsEmpty() || IsEmptyRect(sourceRect) || sourceRect.left < 0 || sourceRect.top < 0 ||
        sourceRect.right > picture.GetWidth() || sourceRect.bottom > picture.GetHeight())
        return;
    Painter::cPicture part;
    if (!part.Create32(sourceRect.GetWidth(), sourceRect.GetHeight()))
        return;
    part.Fill(0);
    // The selected part is copied into its own 32-bit picture, so tinting never touches the
    // caller's picture.
    part.Composite(0, 0, picture, sourceRect);
    TintPicture(part, Color(cColorSet::FaceText));
    // Centred: a 24-pixel-wide rect with a 16-pixel part gives x = left + 4.
    int32_t x = rect.left + (rect.GetWidth() - part.GetWidth()) / 2;
    int32_t y = rect.top + (rect.GetHeight() - part.GetHeight()) / 2;
    if (state.state == cDrawState::Pressed) {
        ++x;
        ++y;
    }
    // A Disabled button draws the picture at 96 instead of 255.
    context.DrawPicture(x, y, &part, part.GetRect(), state.state == cDrawState::Disabled ? 96 : 255);
}

void cSkin::DrawGlyph(Painter::cRenderContext& context, const cRect& rect, int32_t glyph, uint32_t colour)
{
    if (glyph == GlyphClose) {
        // The close glyph is the letter "r" of the symbol font, centred and moved up by h / 8.
        const int32_t h = rect.GetHeight();
        Painter::cFontInfo font;
        font.face.Assign(u"Webdings");
        // The font size equals the rect's height, and its width equals its size.
        font.size = static_cast<float>(h);
        font.width = font.size;
        Container::cWideString text;
        text.Assign(u"r");
        context.DrawText(text, rect.left, rect.top - h / 8, rect.right, rect.bottom - h / 8, font, colour, 1 | 4);
        return;
    }
    // Every glyph other than GlyphClose is drawn by FillGlyph.
    FillGlyph(context, rect, glyph, colour);
}

void cSkin::DrawGlyphDC(GDI::cDC& dc, const cRect& rect, int32_t glyph, uint32_t colour)
{
    // Unlike DrawGlyph, this GDI version also refuses GlyphCorner and out-of-range glyphs.
    if (glyph < GlyphArrowUp || glyph > GlyphMenu || glyph == GlyphCorner)
        return;
    HDC hdc = dc.GetHandle();
    if (glyph == GlyphClose) {
        const int32_t h = rect.GetHeight();
        const LOGFONTW lf = CloseGlyphFont(h);
        GDI::cFont font(::CreateFontIndirectW(&lf));
        GDI::cSelectObject select(hdc, font.GetHandle());
        Container::cWideString text;
        text.Assign(u"r");
        // The text colour and background mode are saved and restored around the draw.
        const uint32_t previousColour = dc.SetTextColor(colour);
        const int previousMode = ::SetBkMode(hdc, TRANSPARENT);
        dc.DrawText(text, cRect(rect.left, rect.top - h / 8, rect.right, rect.bottom - h / 8),
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        ::SetBkMode(hdc, previousMode);
        dc.SetTextColor(previousColour);
        return;
    }
    const COLORREF c = GDI::ToColorRef(colour);
    GDI::cBrush brush(::CreateSolidBrush(c));
    // A GDI pen width of 0 means one pixel; the pen and brush share the colour, so edges match the
    // fill.
    HPEN pen = ::CreatePen(PS_SOLID, 0, c);
    {
        GDI::cSelectObject selectBrush(hdc, brush.GetHandle());
        GDI::cSelectObject selectPen(hdc, pen);
        // Each polygon from GlyphPolygons is converted to a POINT array for the Polygon call.
        for (const std::vector<cPoint>& polygon : GlyphPolygons(glyph, rect)) {
            std::vector<POINT> points;
            points.reserve(polygon.size());
            for (const cPoint& p : polygon)
                points.push_back({p.x, p.y});
            ::Polygon(hdc, points.data(), static_cast<int>(points.size()));
        }
    }
    ::DeleteObject(pen);
}

// ---- Fills and pictures.

void cSkin::FillRectDC(GDI::cDC& dc, const cRect& rect, Painter::cFill* fill, const Painter::cPicture* picture)
{
    // The fill is painted first, and the picture is composited over it at the local origin.
    DrawThroughPicture(dc, rect, 0xFF000000, [&](Painter::cRenderContext& context, const cRect& r) {
        if (fill != nullptr)
            context.FillRectWith(r.left, r.top, r.right, r.bottom, fill, nullptr);
        if (picture != nullptr && !picture->IsEmpty())
            context.CompositePicture(0, 0, picture, picture->GetRect());
    });
}

void cSkin::DrawTextOnFillDC(GDI::cDC& dc, const cRect& rect, Painter::cFill* fill, const Container::cWideString& text,
                             uint32_t colour)
{
    DrawThroughPicture(dc, rect, 0xFF000000, [&](Painter::cRenderContext& context, const cRect& r) {
        if (fill != nullptr)
            context.FillRectWith(r.left, r.top, r.right, r.bottom, fill, nullptr);
        // The text uses the normal font information and is drawn over the fill.
        context.DrawText(text, r.left, r.top, r.right, r.bottom, GetNormalFontInfo(), colour, 1 | 4);
    });
}

void cSkin::DrawTintedPicture(GDI::cPictureDC& target, const Painter::cPicture& picture)
{
    Painter::cRenderContext context = ContextOf(target);
    // The Face fill happens even for an empty picture.
    context.FillView(Color(cColorSet::Face));
    if (picture.IsEmpty())
        return;
    Painter::cPicture tinted(picture);
    TintPicture(tinted, Color(cColorSet::WindowText));
    context.CompositePicture(0, 0, &tinted, tinted.GetRect());
}

void cSkin::DrawCheckerPicture(GDI::cPictureDC& target, const cRect& rect, const Painter::cPicture& picture,
                               bool checker)
{
    Painter::cPicture& buffer = target.GetBuffer();
    if (checker) {
        const cRect& clip = buffer.GetClip();
        // The checkerboard is limited to the intersection of rect and the buffer's clip, in 4 x 4
        // cells.
        const cRect area(std::max(rect.left, clip.left), std::max(rect.top, clip.top), std::min(rect.right, clip.right),
                         std::min(rect.bottom, clip.bottom));
        if (!IsEmptyRect(area))
            buffer.FillChecker(Color(cColorSet::Checker1), Color(cColorSet::Checker2), area, 4, 4);
    }
    if (picture.IsEmpty())
        return;
    Painter::cRenderContext context(&buffer);
    // The whole picture is stretched into rect at full opacity.
    context.BlendPictureStretched(&picture, Painter::BlendMode::Normal, 255, rect, picture.GetRect());
}

void cSkin::FillStatusBar(GDI::cPictureDC& target, const cRect& rect)
{
    target.GetBuffer().FillRect(rect, Color(cColorSet::Midlight));
}

void cSkin::FillColorRect(GDI::cPictureDC& target, const cRect& rect, uint32_t colour)
{
    target.GetBuffer().FillRect(rect, colour);
}

void cSkin::FillToolWindow(GDI::cPictureDC& target, const cRect& rect)
{
    target.GetBuffer().FillRect(rect, Color(cColorSet::DialogBack));
}

// Draws nothing in this look.
void cSkin::DrawToolSeparator()
{
}

void cSkin::FillTreeBack(GDI::cPictureDC& target, const cRect& rect)
{
    target.GetBuffer().FillRect(rect, Color(cColorSet::WindowBack));
}

void cSkin::DrawTreeColumnLine(GDI::cDC& dc, const cRect& rect)
{
    dc.FillRect(rect, Color(cColorSet::GrayText));
}

void cSkin::FillListBack(GDI::cPictureDC& target, const cRect& rect)
{
    target.GetBuffer().FillRect(rect, Color(cColorSet::WindowBack));
}

void cSkin::DrawListFrame(GDI::cDC& dc, const cRect& rect)
{
    const uint32_t colour = Color(cColorSet::WindowText);
    dc.DrawBevelFrame(rect, colour, colour);
}

void cSkin::DrawEdgedRect(GDI::cPictureDC& target, const cRect& rect, int32_t side)
{
    Painter::cPicture& buffer = target.GetBuffer();
    buffer.FillRect(rect, Color(cColorSet::Face));
    const uint32_t shadow = Color(cColorSet::Shadow);
    // Side 0 is the bottom edge, 1 the left, 2 the right and 3 the top; any other value leaves
    // only the Face fill.
    switch (side) {
    case 0: buffer.FillRect(cRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), shadow); break;
    case 1: buffer.FillRect(cRect(rect.left, rect.top, rect.left + 1, rect.bottom), shadow); break;
    case 2: buffer.FillRect(cRect(rect.right - 1, rect.top, rect.right, rect.bottom), shadow); break;
    case 3: buffer.FillRect(cRect(rect.left, rect.top, rect.right, rect.top + 1), shadow); break;
    default: break;
    }
}

void cSkin::DrawPictureButton2(GDI::cPictureDC& target, const cRect& rect, const cDrawState& state, bool horizontal,
                               const Painter::cPicture& picture, const cRect& sourceRect)
{
    // Passes the opposite of horizontal to DrawPictureButton, and is otherwise identical.
    DrawPictureButton(target, rect, state, !horizontal, picture, sourceRect);
}

void cSkin::DrawCornerLines(GDI::cDC& dc, const cRect& rect)
{
    const uint32_t colour = Color(cColorSet::Midlight);
    // One-pixel Midlight lines along the top and left edges only.
    dc.FillRect(cRect(rect.left, rect.top, rect.right, rect.top + 1), colour);
    dc.FillRect(cRect(rect.left, rect.top, rect.left + 1, rect.bottom), colour);
}

void cSkin::FillPropertyTree(GDI::cPictureDC& target, const cRect& rect)
{
    // Both property-tree fills use Face in this look.
    target.GetBuffer().FillRect(rect, Color(cColorSet::Face));
}

void cSkin::FillPropertyLine(GDI::cPictureDC& target, const cRect& rect)
{
    target.GetBuffer().FillRect(rect, Color(cColorSet::Face));
}

}  // namespace Skin
