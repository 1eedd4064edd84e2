// The base look of the item views: column headers, tab strips, tool buttons, tree rows, list
// items and property rows.
#include "skin/Skin_win.h"

#include "painter/ContourSet.h"
#include "painter/DC_win.h"
#include "painter/GradationFill.h"
#include "painter/Pen.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "painter/SolidFill.h"
#include "skin/Glyphs.h"
#include "skin/ItemRules.h"
#include "skin/SkinSteps_p.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

namespace Skin
{

namespace
{

// kDropRed frames a tree item twice when a drop would go into it and is valid; kDropGreen fills
// the line rectangle for every other tree drop.
constexpr uint32_t kDropRed = 0xFFFF0000;
constexpr uint32_t kDropGreen = 0xFF00FF00;

// DrawTextW of a null-terminated text in the DC's current font and colours; nothing for no text.
void DrawTextIn(HDC hdc, const char16_t* text, const cRect& rect, uint32_t format)
{
    // A null or empty text returns before any GDI call, so callers may pass titles and captions
    // that are not set.
    if (text == nullptr || text[0] == 0)
        return;
    // A length of -1 makes DrawTextW measure the text up to its terminating null.
    RECT r = ToRECT(rect);
    ::DrawTextW(hdc, Container::ToWin32(text), -1, &r, format);
}

// The radius that fits the rectangle: at most half its width and half its height.
float FittingRadius(const cRect& r, float radius)
{
    // The smaller side is halved before clamping: a 20 x 8 rectangle gives half = 4, so a
    // requested radius of 5 becomes 4, and a negative radius becomes 0.
    const float half = 0.5f * static_cast<float>(std::min(r.GetWidth(), r.GetHeight()));
    return std::max(0.0f, std::min(radius, half));
}

// The rectangle as a rounded rectangle of the radius (a plain one at 0), filled with the colour:
// a vertical shaded gradient (raised, or sunken) when shaded, else solid; outlined with a 1-px pen
// of the outline colour when one is given.
void FillShape(cSkin& skin, Painter::cRenderContext& context, const cRect& r, float radius, uint32_t colour,
               bool shaded, bool sunken, const uint32_t* outline)
{
    // An empty rectangle returns before any fill or pen is built.
    if (IsEmptyRect(r))
        return;
    // Both fills live on the stack for the whole call, so the fill pointer stays valid through the
    // draw below; the solid fill is the default.
    Painter::cGradationFill gradient;
    Painter::cSolidFill solid;
    Painter::cFill* fill = &solid;
    if (shaded) {
        // Both gradient points share the left x and run from top to bottom, so the shading is
        // vertical whatever the width.
        skin.SetShadedGradient(gradient, colour, r.left, r.top, r.left, r.bottom, sunken);
        fill = &gradient;
    } else {
        solid.colour = colour;
    }
    // The pen is passed only when an outline colour is given, so its colour of 0 is never drawn
    // otherwise.
    const Painter::cPen pen(outline != nullptr ? *outline : 0, 1.0f, 0.0f);
    // A fitted radius of 0 falls back to a plain rectangle, so a tiny or empty-sided rectangle
    // never asks for a degenerate rounded one.
    const float fitted = FittingRadius(r, radius);
    if (fitted > 0.0f)
        context.FillRoundRect(r.left, r.top, r.right, r.bottom, fitted, fill, outline != nullptr ? &pen : nullptr);
    else
        context.FillRectWith(r.left, r.top, r.right, r.bottom, fill, outline != nullptr ? &pen : nullptr);
}

// Sets the text colour and a transparent background for the life of the value.
class cTextColours
{
public:
    // The previous text colour and background mode are kept so that the destructor can put them
    // back when the object goes out of scope.
    cTextColours(GDI::cDC& dc, uint32_t colour) : m_dc(dc)
    {
        m_colour = dc.SetTextColor(colour);
        m_mode = ::SetBkMode(dc.GetHandle(), TRANSPARENT);
    }
    // Restores the mode and colour that were current before the constructor ran.
    ~cTextColours()
    {
        ::SetBkMode(m_dc.GetHandle(), m_mode);
        m_dc.SetTextColor(m_colour);
    }
    // Copying is deleted so the DC state is restored exactly once.
    cTextColours(const cTextColours&) = delete;
    cTextColours& operator=(const cTextColours&) = delete;

private:
    GDI::cDC& m_dc;
    uint32_t m_colour;
    int m_mode;
};

// One point r pixels from corner along the axis-parallel edge towards to.
cPointF Toward(const cPoint& corner, const cPoint& to, float r)
{
    // Each axis steps r towards the target or stays put when equal. For example, corner (10,10),
    // target (10,30) and r = 4 give (10,14).
    const float dx = to.x > corner.x ? r : (to.x < corner.x ? -r : 0.0f);
    const float dy = to.y > corner.y ? r : (to.y < corner.y ? -r : 0.0f);
    return cPointF(static_cast<float>(corner.x) + dx, static_cast<float>(corner.y) + dy);
}

float EdgeLength(const cPoint& a, const cPoint& b)
{
    // For the axis-parallel edges this code rounds, the sum of the coordinate differences equals
    // the edge length. Widening to int64_t keeps the subtraction from overflowing.
    return static_cast<float>(std::abs(int64_t(a.x) - b.x) + std::abs(int64_t(a.y) - b.y));
}

// The closed polygon as a path whose corners at first and first + 1 are quadratic curves of the
// radius (at most half of each edge they join); first < 1 rounds nothing.
void RoundedPolygon(Outline::cContourSet& path, const std::vector<cPoint>& points, int32_t first, float radius)
{
    const int32_t n = static_cast<int32_t>(points.size());
    // With fewer than three points no contour is added, so the path stays empty; DrawTab checks
    // for exactly that.
    if (n < 3)
        return;
    auto toF = [](const cPoint& p) { return cPointF(static_cast<float>(p.x), static_cast<float>(p.y)); };
    // The contour starts at point 0 and is marked closed, so point 0 itself is never rounded.
    Outline::cContour* contour = path.AddContour(toF(points[0]), true);
    for (int32_t i = 1; i < n; ++i) {
        const cPoint& p = points[i];
        // A corner is rounded only when it has a following point in the list, so the last point
        // stays sharp. With first = 2 and five points, points 2 and 3 are rounded.
        if (first >= 1 && (i == first || i == first + 1) && i + 1 < n) {
            const cPoint& before = points[i - 1];
            const cPoint& after = points[i + 1];
            // The radius is capped at half of each adjoining edge so neighbouring curves cannot
            // overlap. For example, radius 5 with edges of 6 and 20 gives r = 3.
            const float r = std::min({radius, EdgeLength(before, p) / 2, EdgeLength(p, after) / 2});
            if (r > 0.0f) {
                // The path stops r before the corner, then curves with the corner as the control
                // point to r past it.
                contour->LineTo(Toward(p, before, r));
                contour->QuadTo(toF(p), Toward(p, after, r));
                continue;
            }
        }
        contour->LineTo(toF(p));
    }
    // The bounds are recomputed after building so that GetIntBounds in DrawTab sees the new
    // contour.
    path.UpdateBounds();
}

}  // namespace

// ---- Column headers.

void cSkin::DrawHeaderBack(GDI::cPictureDC& target, const cRect& rect)
{
    Painter::cRenderContext context = ContextOf(target);
    // The header background is a raised, shaded face fill with square corners and no outline.
    FillShape(*this, context, rect, 0.0f, Color(cColorSet::Face), true, false, nullptr);
}

void cSkin::DrawHeaderItem(GDI::cPictureDC& target, const cHeaderItem& item)
{
    const cRect& c = item.column;
    {
        Painter::cPicture& buffer = target.GetBuffer();
        // A 1-px light line at the left and a shadow line at the right give each column a raised
        // edge. These are written straight into the picture buffer.
        buffer.FillRect(cRect(c.left, c.top, c.left + 1, c.bottom), Color(cColorSet::Light));
        buffer.FillRect(cRect(c.right - 1, c.top, c.right, c.bottom), Color(cColorSet::Shadow));
        // A hot column is shaded in the midlight colour, and sunken while it is pressed.
        if (item.hot) {
            Painter::cRenderContext context(&buffer);
            FillShape(*this, context, c, 0.0f, Color(cColorSet::Midlight), true, item.pressed, nullptr);
        }
    }
    // The title is drawn through GDI after the buffer work, in whatever font and text colours the
    // DC already holds.
    DrawTextIn(target.GetHandle(), item.title, item.textRect, item.format);
    if (item.sortColumn) {
        Painter::cRenderContext context = ContextOf(target);
        // The sort arrow points up for ascending and down otherwise, placed by SortArrowRect from
        // the column and the item height.
        DrawGlyph(context, SortArrowRect(c, GetItemHeight()), item.ascending ? GlyphArrowUp : GlyphArrowDown,
                  Color(cColorSet::FaceText));
    }
}

void cSkin::DrawHeaderDivider(GDI::cPictureDC& target, const cRect& rect)
{
    Painter::cPicture& buffer = target.GetBuffer();
    const uint32_t light = Color(cColorSet::Light);
    // Light top and left lines with a shadow bottom line give the divider its edge.
    buffer.FillRect(cRect(rect.left, rect.top, rect.right, rect.top + 1), light);
    buffer.FillRect(cRect(rect.left, rect.top, rect.left + 1, rect.bottom), light);
    buffer.FillRect(cRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), Color(cColorSet::Shadow));
}

// ---- Tab strips.

void cSkin::DrawTab(Painter::cRenderContext& context, uint32_t /*style*/, const cTabGeometry& geometry)
{
    // TabOutline supplies the points and the index of the first corner to round. Both that corner
    // and the next one get a 5-px radius.
    const cTabOutline outline = TabOutline(geometry, GetItemHeight());
    Outline::cContourSet path;
    RoundedPolygon(path, outline.points, outline.topCorner, 5.0f);
    // An outline of fewer than three points leaves the path empty, and nothing is drawn.
    if (path.contours.empty())
        return;
    // The path's integer bounds give the gradient its top-to-bottom span.
    const cRect bounds = path.GetIntBounds();
    Painter::cGradationFill fill;
    // The raised current tab in the selection colour; the strip alone from light to face.
    if (geometry.raised)
        SetShadedGradient(fill, Color(cColorSet::SelectedBack), bounds.left, bounds.top, bounds.left, bounds.bottom,
                          false);
    else
        SetLinearGradient(fill, Color(cColorSet::Light), Color(cColorSet::Face), bounds.left, bounds.top,
                          bounds.left, bounds.bottom);
    const Painter::cPen pen(Color(cColorSet::Shadow), 1.0f, 0.0f);
    context.FillPath(path, &fill, &pen);
}

void cSkin::DrawTabText(GDI::cPictureDC& target, uint32_t style, const cTabItem& tab)
{
    // The plain entry points draw with the kRoundedShadedTabs look.
    DrawTabTextWith(kRoundedShadedTabs, target, style, tab);
}

void cSkin::DrawTabButton(GDI::cPictureDC& target, const cTabButtons& buttons)
{
    DrawTabButtonWith(kRoundedShadedTabs, target, buttons);
}

void cSkin::DrawTabTextWith(const cTabLook& look, GDI::cPictureDC& target, uint32_t style, const cTabItem& tab)
{
    const uint32_t selected = Color(cColorSet::SelectedBack);
    // 1. The hot tab's highlight: lighter on the current tab, darker on another.
    cRect highlight;
    // TabHighlightRect writes the rectangle into highlight and returns whether the hot tab is the
    // current one, another one, or none.
    const TabHighlight kind = TabHighlightRect(tab, style, highlight);
    if (kind != TabHighlight::None) {
        Painter::cRenderContext context = ContextOf(target);
        const bool current = kind == TabHighlight::Current;
        // With a shaded look, the current tab is raised and the others sunken. With a flat look,
        // the selection colour is shifted by +20 lightness for the current tab and by -20 for
        // others.
        if (look.shaded)
            FillShape(*this, context, highlight, current ? look.currentRadius : look.otherRadius, selected, true,
                      !current, nullptr);
        else
            FillShape(*this, context, highlight, current ? look.currentRadius : look.otherRadius,
                      ShiftLightness(selected, current ? 20 : -20), false, false, nullptr);
    }
    // 2. The image.
    if (tab.imageList != nullptr && tab.imageIndex >= 0)
        ::ImageList_Draw(tab.imageList, tab.imageIndex, target.GetHandle(), tab.imageRect.left, tab.imageRect.top,
                         ILD_TRANSPARENT);
    // 3. The caption.
    {
        // The caption uses the selected-text colour on the hot tab, and on the current tab as well
        // when that style bit is set.
        const bool light = tab.index == tab.hotTab || ((style & 0x100) != 0 && tab.index == tab.currentTab);
        cTextColours colours(target, Color(light ? cColorSet::SelectedText : cColorSet::FaceText));
        DrawTextIn(target.GetHandle(), tab.text, tab.textRect, tab.format);
    }
    // 4. The close box of the hot or the current tab.
    if ((tab.flags & 0x1) != 0 && tab.closeBox && (tab.index == tab.hotTab || tab.index == tab.currentTab)) {
        // The close box is drawn only when the flag bit and closeBox are both set, and only on the
        // hot or the current tab.
        const bool inside = tab.closeRect.ContainsPoint(tab.mouse);
        const bool pressed = inside && tab.leftButtonDown;
        // The hover background needs the mouse inside the box and no pending drop at this tab. It
        // is one pixel larger on each side than the glyph box and is sunken while the button is
        // down.
        if (inside && tab.index != tab.dropPosition) {
            Painter::cRenderContext context = ContextOf(target);
            FillShape(*this, context, tab.closeRect.Inset(-1), look.buttonRadius,
                      Color(tab.leftButtonDown ? cColorSet::Midlight : cColorSet::Light), look.shaded,
                      tab.leftButtonDown, nullptr);
        }
        // The glyph is drawn whenever the box shows. It is offset one pixel down and right only
        // while pressed inside it.
        DrawGlyphDC(target, pressed ? tab.closeRect.Offset(1, 1) : tab.closeRect, GlyphClose,
                    Color(cColorSet::SelectedText));
    }
    // 5. Where a dragged tab would land.
    cRect marker;
    if (TabDropMarkerRect(tab, style, marker)) {
        Painter::cRenderContext context = ContextOf(target);
        const uint32_t outline = Color(cColorSet::DarkShadow);
        // The drop marker uses the selection colour with a dark-shadow outline, rounded like a
        // non-current tab.
        FillShape(*this, context, marker, look.otherRadius, selected, look.shaded, false, &outline);
    }
}

void cSkin::DrawTabButtonWith(const cTabLook& look, GDI::cPictureDC& target, const cTabButtons& buttons)
{
    // The lambda below takes shadow by reference and passes its address as the outline, so every
    // button gets a shadow outline.
    const uint32_t shadow = Color(cColorSet::Shadow);
    // One button: the face by whether it is lit, the outline and the glyph.
    auto button = [&](const cRect& rect, const cRect& glyphRect, int32_t glyph, bool lit, uint32_t face,
                      bool sunken) {
        {
            Painter::cRenderContext context = ContextOf(target);
            // A lit button swaps its face for the selection colour and its glyph for the
            // selected-text colour.
            FillShape(*this, context, rect, look.buttonRadius, lit ? Color(cColorSet::SelectedBack) : face,
                      look.shaded, sunken, &shadow);
        }
        DrawGlyphDC(target, glyphRect, glyph, Color(lit ? cColorSet::SelectedText : cColorSet::FaceText));
    };
    if (buttons.addShown) {
        // The add button is lit and sunken only while the mouse is on it with the left button
        // down; otherwise it shows the plain face.
        const bool pressed = buttons.mouseOnAdd && buttons.leftButtonDown;
        button(buttons.addRect, buttons.addRect, GlyphPlus, pressed, Color(cColorSet::Face), pressed);
    }
    const uint32_t midlight = Color(cColorSet::Midlight);
    if (buttons.scrollShown) {
        // The scroll buttons light up on hover alone and are never drawn sunken.
        button(buttons.leftRect, buttons.leftInner, GlyphArrowLeft, buttons.leftRect.ContainsPoint(buttons.mouse),
               midlight, false);
        button(buttons.rightRect, buttons.rightInner, GlyphArrowRight,
               buttons.rightRect.ContainsPoint(buttons.mouse), midlight, false);
    }
    // The menu button appears with the scroll buttons, or alone when that flag bit is set.
    if (buttons.scrollShown || (buttons.flags & 0x8) != 0)
        button(buttons.menuRect, buttons.menuInner, GlyphMenu, buttons.menuRect.ContainsPoint(buttons.mouse),
               midlight, false);
}

// ---- Tool windows.

void cSkin::DrawToolButton(const cToolItem& item)
{
    // An item without a target draws nothing.
    if (item.target == nullptr)
        return;
    GDI::cPictureDC& target = *item.target;
    // A non-button item draws only its separator line and returns.
    if (!item.button) {
        // Stored inside the picture's clip only.
        target.GetBuffer().FillRect(ToolSeparatorLine(item.rect, item.separatorOffset, item.horizontal),
                                    Color(cColorSet::Shadow));
        return;
    }
    // The static empty picture gives DrawPictureButton a reference to pass when the item has no
    // picture.
    static const Painter::cPicture noPicture;
    DrawPictureButton(target, item.rect, item.state, false, item.picture != nullptr ? *item.picture : noPicture,
                      item.sourceRect);
    Painter::cRenderContext context = ContextOf(target);
    if (item.dropDown)
        DrawGlyph(context, item.dropRect, GlyphCorner, Color(cColorSet::FaceText));
    if (item.showCaption && item.state.text != nullptr && item.state.text[0] != 0) {
        uint32_t colour = Color(cColorSet::FaceText);
        // A disabled caption keeps its RGB but sets the alpha byte to 85 of 255.
        if (item.state.state == cDrawState::Disabled)
            colour = (colour & 0x00FFFFFFu) | 85u << 24;
        // A pressed button shifts the caption one pixel right and down, all four edges alike.
        const int32_t shift = item.state.state == cDrawState::Pressed ? 1 : 0;
        Container::cWideString caption;
        caption.Assign(item.state.text);
        // Vertically centred on the button, from the caption's left edge.
        context.DrawText(caption, item.captionRect.left + shift, item.rect.top + shift, item.captionRect.right + shift,
                         item.rect.bottom + shift, GetNormalFontInfo(), colour, 4);
    }
}

// ---- Trees.

void cSkin::DrawTreeDropMark(GDI::cDC& dc, bool into, bool valid, const cRect& itemRect, const cRect& lineRect)
{
    if (into && valid) {
        // A valid drop into the item gets two nested frames, making a 2-px border; a drop between
        // items or an invalid drop fills the line rectangle instead.
        dc.DrawBevelFrame(itemRect, kDropRed, kDropRed);
        dc.DrawBevelFrame(itemRect.Inset(1), kDropRed, kDropRed);
    } else {
        dc.FillRect(lineRect, kDropGreen);
    }
}

void cSkin::DrawTreeItem(GDI::cPictureDC& target, uint32_t /*style*/, const cTreeItemRects& rects, bool group,
                         bool gridStyle, bool selected, bool hot, int32_t row, bool alternateRows, bool fullRow,
                         bool gridLines)
{
    // The rectangles come in the tree's logical coordinates; the picture is drawn in pixels.
    cRect rowRect, highlight;
    // Both rectangles are converted before drawing, so the fills below work in pixels.
    target.LogicalToDevice(rowRect, rects.row);
    target.LogicalToDevice(highlight, TreeHighlightRect(rects, fullRow));
    Painter::cRenderContext context = ContextOf(target);
    // Group rows in grid style get only the band fill and return, with no background, highlight or
    // grid line.
    if (group && gridStyle) {
        FillHighlightBand(context, rowRect,
                          Color(selected ? cColorSet::SelectedBack : (hot ? cColorSet::HotBack : cColorSet::Face)));
        return;
    }
    Painter::cPicture& buffer = *context.target;
    // With alternateRows set, odd rows take the alternate window background, so rows 1, 3, 5 and
    // so on differ from row 0.
    buffer.FillRect(rowRect, Color(alternateRows && row % 2 != 0 ? cColorSet::WindowBackAlt : cColorSet::WindowBack));
    if (selected || hot) {
        const uint32_t colour = Color(selected ? cColorSet::SelectedBack : cColorSet::HotBack);
        // The outline uses the fill colour, so the 3-px rounded highlight has no visible edge
        // colour.
        FillShape(*this, context, highlight, 3.0f, colour, true, false, &colour);
    }
    if (gridLines)
        buffer.FillRect(cRect(rowRect.left, rowRect.bottom - 1, rowRect.right, rowRect.bottom),
                        Color(cColorSet::Shadow));
}

void cSkin::DrawTreeFocusRect(GDI::cDC& dc, const cRect& rect, uint32_t /*style*/, uint32_t exStyle, bool show)
{
    // No frame is drawn when hidden, or when the window has a client or static edge.
    if (!show || (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) != 0)
        return;
    HDC hdc = dc.GetHandle();
    // The mapping mode, origins and extents are saved so that the caller's mapping is back in
    // place after the frame.
    const int mode = ::GetMapMode(hdc);
    POINT windowOrigin{}, viewportOrigin{};
    SIZE windowExtent{}, viewportExtent{};
    ::GetWindowOrgEx(hdc, &windowOrigin);
    ::GetViewportOrgEx(hdc, &viewportOrigin);
    ::GetWindowExtEx(hdc, &windowExtent);
    ::GetViewportExtEx(hdc, &viewportExtent);
    // Logical units equal pixels while the frame is drawn.
    ::SetMapMode(hdc, MM_TEXT);
    ::SetWindowOrgEx(hdc, rect.left, rect.top, nullptr);
    ::SetViewportOrgEx(hdc, rect.left, rect.top, nullptr);
    const uint32_t focus = Color(cColorSet::Focus);
    dc.DrawBevelFrame(rect, focus, focus);
    ::SetMapMode(hdc, mode);
    // Extents are put back only for the isotropic and anisotropic modes, since GDI ignores extent
    // changes in the other modes.
    if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) {
        ::SetWindowExtEx(hdc, windowExtent.cx, windowExtent.cy, nullptr);
        ::SetViewportExtEx(hdc, viewportExtent.cx, viewportExtent.cy, nullptr);
    }
    ::SetWindowOrgEx(hdc, windowOrigin.x, windowOrigin.y, nullptr);
    ::SetViewportOrgEx(hdc, viewportOrigin.x, viewportOrigin.y, nullptr);
}

// ---- Lists.

void cSkin::DrawListInsertMark(GDI::cDC& dc, const cRect& rect, bool after, bool verticalOrder)
{
    // The insert mark is a solid rectangle in the window-text colour placed by InsertMarkRect.
    dc.FillRect(InsertMarkRect(rect, after, verticalOrder), Color(cColorSet::WindowText));
}

void cSkin::DrawListItemBack(GDI::cPictureDC& target, const cRect& rect, bool selected, bool current)
{
    const uint32_t colour = Color(selected ? cColorSet::SelectedBack : cColorSet::HotBack);
    // A current item is outlined in the selection colour even when only hot; otherwise the outline
    // matches the fill.
    const uint32_t outline = current ? Color(cColorSet::SelectedBack) : colour;
    Painter::cRenderContext context = ContextOf(target);
    // List items use a 6-px radius, which FittingRadius reduces for short rows.
    FillShape(*this, context, rect, 6.0f, colour, true, false, &outline);
}

void cSkin::DrawListFocusRect(GDI::cDC& dc, const cRect& rect, uint32_t /*style*/, uint32_t exStyle, bool show)
{
    if (!show || (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) != 0)
        return;
    // The mapping stays reset for the rest of the paint.
    HDC hdc = dc.GetHandle();
    ::SetMapMode(hdc, MM_TEXT);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    ::SetViewportOrgEx(hdc, 0, 0, nullptr);
    // Unlike the tree frame, the list frame draws under the reset mapping and restores nothing.
    const uint32_t focus = Color(cColorSet::Focus);
    dc.DrawBevelFrame(rect, focus, focus);
}

// ---- Property rows.

void cSkin::DrawPropertyRow(GDI::cPictureDC& target, const cPropertyRow& row)
{
    // The band is reported to the caller before drawing, even when it is empty.
    if (row.bandOut != nullptr)
        *row.bandOut = row.band;
    {
        Painter::cRenderContext context = ContextOf(target);
        const cRect& b = row.band;
        if (!IsEmptyRect(b)) {
            Painter::cGradationFill fill;
            SetLinearGradient(fill, Color(cColorSet::Light), Color(cColorSet::Face), b.left, b.top, b.left, b.bottom);
            // The band's 5-px radius is fitted to its size; an empty band skips the fill entirely.
            const float radius = FittingRadius(b, 5.0f);
            context.FillRoundRect(b.left, b.top, b.right, b.bottom, radius, &fill, nullptr);
        }
        // The row arrow points down when expanded and right when collapsed.
        DrawGlyph(context, row.glyph, row.expanded ? GlyphArrowDown : GlyphArrowRight, Color(cColorSet::FaceText));
        if (row.showCheckBox)
            DrawCheckBox(context, row.checkBox, cDrawState::Normal, row.checked);
    }
    HDC hdc = target.GetHandle();
    const HFONT bold = GetBoldFont();
    // The bold font is selected only when one exists, and the previous font is kept for the
    // restore below.
    const HGDIOBJ previousFont = bold != nullptr ? ::SelectObject(hdc, bold) : nullptr;
    {
        // The colour object's block ends before the font is restored, so the text colour and mode
        // go back first.
        cTextColours colours(target, Color(cColorSet::FaceText));
        DrawTextIn(hdc, row.caption, row.text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    // When no bold font was selected, previousFont is null and the DC's font is left as it was.
    if (previousFont != nullptr)
        ::SelectObject(hdc, previousFont);
}

}  // namespace Skin
