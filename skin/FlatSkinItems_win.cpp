// The flat look of column headers, tab strips, tree rows, list items and property rows.
#include "skin/FlatSkin_win.h"

#include "painter/PictureDC_win.h"
#include "skin/FlatSkin_p.h"
#include "skin/Glyphs.h"
#include "skin/ItemRules.h"

namespace Skin
{

using namespace Flat;

namespace
{

// Square, solid tab highlights and buttons.
constexpr cTabLook kSquareSolidTabs{0.0f, 0.0f, 0.0f, false};

// DrawTextW of a null-terminated text in the DC's current font and colours; nothing for no text.
void DrawTextAsSet(HDC hdc, const char16_t* text, const cRect& rect, uint32_t format)
{
    // A null or empty text draws nothing.
    if (text == nullptr || text[0] == 0)
        return;
    // The length of -1 makes DrawTextW read up to the terminator; the text takes whatever font and
    // colours the DC already holds.
    RECT r = ToRECT(rect);
    ::DrawTextW(hdc, Container::ToWin32(text), -1, &r, format);
}

}  // namespace

// ---- Column headers.

void cFlatSkin::DrawHeaderBack(GDI::cPictureDC& target, const cRect& rect)
{
    // A plain Face fill with no edge; each column's separator line comes from DrawHeaderItem.
    target.GetBuffer().FillRect(rect, Color(cColorSet::Face));
}

void cFlatSkin::DrawHeaderItem(GDI::cPictureDC& target, const cHeaderItem& item)
{
    const cRect& c = item.column;
    Painter::cPicture& buffer = target.GetBuffer();
    // The line between this column and the one before it.
    buffer.FillRect(cRect(c.left - 1, c.top, c.left, c.bottom), Color(cColorSet::Shadow));
    // Only a hot column is filled, Midlight while pressed and Face otherwise; any other column
    // keeps the background under it.
    if (item.hot)
        buffer.FillRect(c, Color(item.pressed ? cColorSet::Midlight : cColorSet::Face));
    // The title goes through the DC handle, not the picture's render context.
    DrawTextAsSet(target.GetHandle(), item.title, item.textRect, item.format);
    if (item.sortColumn) {
        Painter::cRenderContext context(&buffer);
        // The arrow's box comes from the column and ItemHeight; ascending points up.
        DrawGlyph(context, SortArrowRect(c, GetItemHeight()), item.ascending ? GlyphArrowUp : GlyphArrowDown,
                  Color(cColorSet::FaceText));
    }
}

// The flat look draws no divider; the Shadow line in DrawHeaderItem separates columns.
void cFlatSkin::DrawHeaderDivider(GDI::cPictureDC& /*target*/, const cRect& /*rect*/)
{
}

// ---- Tab strips.

void cFlatSkin::DrawTab(Painter::cRenderContext& context, uint32_t style, const cTabGeometry& geometry)
{
    const cTabOutline outline = TabOutline(geometry, GetItemHeight());
    const std::vector<cPoint>& points = outline.points;
    // TabOutline gives a polygon sized by ItemHeight; fewer than three points enclose no area, so
    // nothing is drawn.
    if (points.size() < 3)
        return;
    Outline::cContourSet path;
    // One closed contour through the points in order, the integer points turned into floats.
    Outline::cContour* contour =
        path.AddContour(cPointF(static_cast<float>(points[0].x), static_cast<float>(points[0].y)), true);
    for (size_t i = 1; i < points.size(); ++i)
        contour->LineTo(cPointF(static_cast<float>(points[i].x), static_cast<float>(points[i].y)));
    path.UpdateBounds();
    Painter::cSolidFill fill;
    // A borderless strip (style 0x100) is one block of the selection colour.
    if ((style & 0x100) != 0) {
        fill.colour = Color(cColorSet::SelectedBack);
        // No pen here, so a borderless tab has no edge, and it returns before the bordered fill.
        context.FillPath(path, &fill, nullptr);
        return;
    }
    fill.colour = Color(cColorSet::DialogBack);
    const Painter::cPen pen(Color(cColorSet::Shadow), 1.0f, 0.0f);
    context.FillPath(path, &fill, &pen);
}

// The shared tab text drawing with every rounding value zero and solid highlights.
void cFlatSkin::DrawTabText(GDI::cPictureDC& target, uint32_t style, const cTabItem& tab)
{
    DrawTabTextWith(kSquareSolidTabs, target, style, tab);
}

void cFlatSkin::DrawTabButton(GDI::cPictureDC& target, const cTabButtons& buttons)
{
    DrawTabButtonWith(kSquareSolidTabs, target, buttons);
}

// ---- Trees.

void cFlatSkin::DrawTreeColumnLine(GDI::cDC& dc, const cRect& rect)
{
    dc.FillRect(rect, Color(cColorSet::Shadow));
}

void cFlatSkin::DrawTreeItem(GDI::cPictureDC& target, uint32_t /*style*/, const cTreeItemRects& rects, bool group,
                             bool gridStyle, bool selected, bool hot, int32_t row, bool alternateRows,
                             bool /*fullRow*/, bool gridLines)
{
    // The rectangles come in the tree's logical coordinates; the picture is drawn in pixels. The
    // flat highlight always reaches the row's right edge.
    cRect rowRect, highlight;
    // Both rectangles are mapped to device pixels before any fill, since the picture is addressed
    // in pixels.
    target.LogicalToDevice(rowRect, rects.row);
    // True asks for the full-row highlight whatever fullRow says.
    target.LogicalToDevice(highlight, TreeHighlightRect(rects, true));
    Painter::cRenderContext context(&target.GetBuffer());
    // A grid-style group row is one band, selection winning over hot and hot over Face; it returns
    // before the ordinary row fill.
    if (group && gridStyle) {
        FillHighlightBand(context, rowRect,
                          Color(selected ? cColorSet::SelectedBack : (hot ? cColorSet::HotBack : cColorSet::Face)));
        return;
    }
    Painter::cPicture& buffer = target.GetBuffer();
    // Odd rows take WindowBackAlt only with alternateRows: row 3 gives 3 % 2 = 1, alternate; row 4
    // gives WindowBack; row -1 gives -1, also alternate.
    buffer.FillRect(rowRect, Color(alternateRows && row % 2 != 0 ? cColorSet::WindowBackAlt : cColorSet::WindowBack));
    if (selected || hot) {
        const uint32_t colour = Color(selected ? cColorSet::SelectedBack : cColorSet::HotBack);
        // Fill and edge share one colour, so the highlight reads as one solid block.
        FillSquare(context, highlight, colour, &colour);
    }
    // The grid line is the row's last pixel row, drawn after the highlight so it stays visible.
    if (gridLines)
        buffer.FillRect(cRect(rowRect.left, rowRect.bottom - 1, rowRect.right, rowRect.bottom),
                        Color(cColorSet::Shadow));
}

// ---- Lists.

void cFlatSkin::DrawListItemBack(GDI::cPictureDC& target, const cRect& rect, bool selected, bool current)
{
    // Current changes only the edge: selected and current is all SelectedBack; unselected and
    // current is HotBack edged in SelectedBack.
    const uint32_t colour = Color(selected ? cColorSet::SelectedBack : cColorSet::HotBack);
    const uint32_t edge = current ? Color(cColorSet::SelectedBack) : colour;
    Painter::cRenderContext context(&target.GetBuffer());
    FillSquare(context, rect, colour, &edge);
}

// ---- Property rows.

void cFlatSkin::DrawPropertyRow(GDI::cPictureDC& target, const cPropertyRow& row)
{
    // When the caller passes a pointer, it receives the band before drawing starts.
    if (row.bandOut != nullptr)
        *row.bandOut = row.band;
    {
        // The render context is confined to this block, so it no longer exists when the text is
        // drawn through the DC handle.
        Painter::cRenderContext context(&target.GetBuffer());
        const cRect& b = row.band;
        if (!IsEmptyRect(b)) {
            Painter::cGradationFill fill;
            SetEdgeBandGradient(fill, Color(cColorSet::Face), Color(cColorSet::Light), b);
            context.FillRectWith(b.left, b.top, b.right, b.bottom, &fill, nullptr);
        }
        DrawGlyph(context, row.glyph, row.expanded ? GlyphArrowDown : GlyphArrowRight, Color(cColorSet::FaceText));
        // The check box is always drawn in the Normal state; only the checked value varies.
        if (row.showCheckBox)
            DrawCheckBox(context, row.checkBox, cDrawState::Normal, row.checked);
    }
    HDC hdc = target.GetHandle();
    // The Normal font stays selected until the function returns, covering DrawTextIn.
    GDI::cSelectObject font(hdc, GetNormalFont());
    DrawTextIn(target, row.caption, row.text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, Color(cColorSet::FaceText));
}

}  // namespace Skin
