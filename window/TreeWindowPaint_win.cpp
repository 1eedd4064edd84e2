// The tree's painting: rows with their glyphs, state boxes, images and column texts, drop marks and the focus frame.
#include "window/TreeWindow_win.h"
#include "window/TreeWindow_p.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/PictureList.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/HeaderWindowRules.h"

#include <algorithm>

namespace Window
{

namespace
{

// The palette entries of the row texts.
constexpr int32_t kTextColour = Skin::cColorSet::WindowText;
// Group rows in grid style take the face text colour; every other row that is not selected takes
// kTextColour.
constexpr int32_t kGridGroupTextColour = Skin::cColorSet::FaceText;
constexpr int32_t kHighlightTextColour = Skin::cColorSet::LinkText;
constexpr int32_t kSelectedTextColour = Skin::cColorSet::SelectedText;

}  // namespace

// ---- Painting.

void cTreeWindow::DrawItemImage(GDI::cDC& dc, cItem* item, const cTreeRowIterator&, const cRect& image)
{
    // With neither a picture list nor an image list there is nothing to draw from, so the owner is
    // not even asked for an index.
    if (!item || (!pictureList && !imageList))
        return;
    // An index of -2 means the owner has not been asked yet. If the owner answers with a negative
    // index, it is stored as -1 so later paints skip the request. If the owner does not answer,
    // the mask bit stays set and the index stays -2, so the request is sent again on the next
    // paint.
    if (item->image == -2) {
        cNotify record{};
        record.item = item;
        record.mask = kImageWantedMask;
        SendNotify(TreeNotifyImageWanted, &record.header);
        // An owner that answered clears the mask bit; an index still negative then means no image.
        if ((record.mask & kImageWantedMask) == 0 && item->image < 0)
            item->image = -1;
    }
    if (item->image < 0)
        return;
    // The picture list is tried first. If it has no picture for this index, the image list is
    // drawn with the same index.
    if (pictureList) {
        if (const Painter::cPicture* picture = pictureList->Get(item->image)) {
            dc.DrawPicture(image.left, image.top, *picture, picture->GetRect());
            return;
        }
    }
    if (imageList)
        ::ImageList_Draw(imageList, item->image, dc.GetHandle(), image.left, image.top, ILD_TRANSPARENT);
}

// Paints one row in layers: the skin's row background first, then the column lines, the expand
// glyph, the state box, the image and the text. The text colour set below is put back at the end,
// so the caller's DC keeps its colour.
void cTreeWindow::DrawItem(GDI::cPictureDC& dc, cItem* item, const cTreeRowIterator& row)
{
    Skin::cSkin* skin = GetSkin();
    if (!item || !skin)
        return;
    const uint32_t style = row.Metrics().style;
    cTreeItemRects rects;
    // Besides filling the rects, GetItemRects re-measures the text with this DC and stores the
    // result in item->textWidth.
    GetItemRects(&rects, row, dc.GetHandle());
    const bool group = item->IsGroup();
    const bool grid = (style & TreeStyle::kGrid) != 0;
    const bool selected = item->IsSelected();
    const bool hot = item == m_hover.item;
    skin->DrawTreeItem(dc, style, rects, group, grid, selected, hot, row.Row(), (style & TreeStyle::kAlternateRows) != 0,
                       (style & TreeStyle::kSkinFullRow) != 0, (style & TreeStyle::kSkinHotTrack) != 0);

    // Column layout needs a visible header with at least two columns, and it never applies to grid
    // leaves, because only a group or a non-grid row passes.
    const bool headerColumns = (group || !grid) && m_header.GetHandle() != nullptr &&
                               ::IsWindowVisible(m_header.GetHandle()) && m_header.GetColumnCount() >= 2;
    if (headerColumns) {
        int32_t x = 0;
        // A line is drawn at the right edge of every column except the last. With column widths
        // 100, 80 and 60, the lines cover x 99–100 and 179–180.
        for (int32_t c = 0; c + 1 < m_header.GetColumnCount(); ++c) {
            x += m_header.GetColumn(c)->width;
            skin->DrawTreeColumnLine(dc, cRect(x - 1, rects.row.top, x, rects.row.bottom));
        }
    }

    // Selection takes priority over the grid-group colour.
    const uint32_t colour = skin->Color(selected ? kSelectedTextColour : (group && grid ? kGridGroupTextColour : kTextColour));
    const uint32_t oldColour = dc.SetTextColor(colour);
    if (group && !rects.glyph.IsEmpty())
        skin->DrawGlyphDC(dc, rects.glyph, item->IsExpanded() ? 1 : 3, colour);
    if (!rects.stateBox.IsEmpty())
        skin->DrawItemCheckBoxDC(dc, rects.stateBox, 0, (item->flags & TreeItemFlag::kMarked) ? 1 : 0, selected, hot);
    DrawItemImage(dc, item, row, rects.image);

    if (!item->text.IsEmpty()) {
        // Grid leaves draw only their own text, centred and wrapped over several lines; column
        // texts are not drawn for them.
        if (row.IsGridLeaf()) {
            dc.DrawText(item->text, rects.text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
        } else if (headerColumns) {
            // Columns are written in the skin's own fonts, whatever font the tree was given.
            const GDI::cSelectObject font(dc.GetHandle(),
                                          (item->flags & TreeItemFlag::kBold) ? skin->GetBoldFont() : skin->GetNormalFont());
            cHeaderTextSpans spans(rects.text.left, rects.text.top, rects.text.bottom);
            for (int32_t c = 0; c < m_header.GetColumnCount(); ++c) {
                const cHeaderColumn* column = m_header.GetColumn(c);
                // spans.Next is given each column's width in turn, starting from the left edge of
                // the text rect.
                const cRect span = spans.Next(column->width);
                // Column 0 shows the item's own text, and column c shows columnTexts[c-1]. With
                // three columns and one column text, column 2 has no text and is skipped.
                const Container::cWideString* text =
                    c == 0 ? &item->text
                           : (size_t(c - 1) < item->columnTexts.size() ? &item->columnTexts[size_t(c - 1)] : nullptr);
                if (!text || text->IsEmpty())
                    continue;
                // The colour is set again for every column, so only highlightColumn gets the
                // highlight colour and the columns after it go back to the row colour.
                dc.SetTextColor(item->highlightColumn == c ? skin->Color(kHighlightTextColour) : colour);
                const uint32_t align = (column->format & HeaderFormat::kTreeCentred)
                                           ? DT_CENTER
                                           : ((column->format & HeaderFormat::kTreeRight) ? DT_RIGHT : DT_LEFT);
                dc.DrawText(*text, span, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            }
        } else {
            // The tree's font is selected already; a bold item takes its bold form.
            const GDI::cSelectObject font(dc.GetHandle(),
                                          (item->flags & TreeItemFlag::kBold) ? GetBoldFont() : nullptr);
            // Without columns, only a highlightColumn of 0 changes the colour of the single text.
            if (item->highlightColumn == 0)
                dc.SetTextColor(skin->Color(kHighlightTextColour));
            dc.DrawText(item->text, rects.text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    dc.SetTextColor(oldColour);
}

void cTreeWindow::PaintView(GDI::cPictureDC& picture)
{
    Skin::cSkin* skin = GetSkin();
    if (!skin)
        return;
    const cTreeMetrics metrics = GetMetrics();
    const int32_t width = metrics.view.GetWidth();
    const int32_t height = metrics.view.GetHeight();
    skin->FillTreeBack(picture, cRect(0, 0, width, height));
    ::SetBkMode(picture.GetHandle(), TRANSPARENT);
    // The mapping comes back after the focus frame, the font right after the rows.
    const cMappedDC mapped(*this, picture.GetHandle());
    {
        const GDI::cSelectObject font(picture.GetHandle(), GetFont());

        // Drop marks are drawn only while the tracker is active and m_dragState equals 2.
        const bool dragging = m_tracker.active && m_dragState == 2;
        cRect lastRow;
        bool anyRow = false;
        cTreeItemRects rects;
        // Rows outside the view are skipped for drawing, but they still update lastRow. This puts
        // the after-last drop mark below the real last row even when that row is scrolled out of
        // sight.
        for (cTreeRowIterator it(m_root, metrics); !it.Done(); it.Next()) {
            TreeItemRects(rects, it, it.Item()->textWidth);
            lastRow = rects.row;
            anyRow = true;
            // Document y is shifted by scrollY before testing against the view. A row at 300–320
            // with scrollY 290 becomes 10–30 and is drawn; with scrollY 0 and a view height of
            // 200, its top of 300 is past the view, so it is skipped.
            const int32_t top = rects.row.top - metrics.scrollY;
            const int32_t bottom = rects.row.bottom - metrics.scrollY;
            if (bottom <= 0 || top >= height)
                continue;
            DrawItem(picture, it.Item(), it);
            if (dragging && it.Item() == m_dropTarget) {
                cRect row = rects.row;
                row.right += metrics.scrollX;
                skin->DrawTreeDropMark(picture, true, m_dropInto, row, cRect(0, row.top, width, row.top + 2));
            }
        }
        // With no drop target, a 2-pixel band is marked at the bottom of the last row. An empty
        // tree gets no mark.
        if (dragging && m_dropTarget == nullptr && anyRow) {
            const int32_t y = lastRow.bottom;
            skin->DrawTreeDropMark(picture, false, m_dropInto, lastRow, cRect(0, y, width, y + 2));
        }
    }
    // The focus frame is drawn after the font scope has closed. It receives the extended style and
    // whether this window holds the keyboard focus.
    const uint32_t exStyle = static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_EXSTYLE));
    skin->DrawTreeFocusRect(picture, cRect(0, 0, width, height), metrics.style, exStyle, ::GetFocus() == GetHandle());
}

// Paints the view into an off-screen picture the size of the view, then copies it to the target at
// the view's offset. It returns false when the view is empty or the picture cannot be created, and
// in that case the target is left untouched.
bool cTreeWindow::RenderClient(GDI::cPictureDC& target)
{
    cRect view;
    GetViewRect(&view);
    if (view.IsEmpty())
        return false;
    GDI::cPictureDC picture;
    if (!picture.Create(view.GetWidth(), view.GetHeight()))
        return false;
    PaintView(picture);
    target.BlitFrom(view.left, view.top, picture, cRect(0, 0, view.GetWidth(), view.GetHeight()));
    return true;
}

// Paints through an off-screen picture and a single BitBlt into the view rect. It reports the
// message as handled even when the view is empty or the picture fails, and in that case nothing is
// drawn.
bool cTreeWindow::OnPaint()
{
    GDI::cPaintDC dc(GetHandle());
    cRect view;
    GetViewRect(&view);
    GDI::cPictureDC picture;
    if (view.IsEmpty() || !picture.Create(view.GetWidth(), view.GetHeight()))
        return true;
    PaintView(picture);
    ::BitBlt(dc.GetHandle(), view.left, view.top, view.GetWidth(), view.GetHeight(), picture.GetHandle(), 0, 0,
             SRCCOPY);
    return true;
}

}  // namespace Window
