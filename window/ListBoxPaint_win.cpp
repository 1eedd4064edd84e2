// The list box's painting: the view rendered into a picture, items, their texts and images.
#include "window/ListBox_win.h"
#include "window/ListBox_p.h"

#include "painter/DC_win.h"
#include "painter/Picture.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "skin/TintPicture.h"
#include "window/HeaderWindowRules.h"
#include "window/LanguageText.h"

#include <algorithm>

namespace Window
{

namespace
{

namespace S = ListBoxStyle;
namespace F = ListBoxItemFlag;

// Shared DrawText format for single-line texts: centred vertically, no '&' prefix handling, and an
// ellipsis at the end when the text is too wide.
constexpr uint32_t kSingleLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

// True only when the list and its handle exist and index lies inside the handle's image count. So
// an item with no image (-1) or a stale index past the end is skipped rather than handed to
// ImageList_Draw.
bool ImageListHas(const cListBox::cImageList* list, int32_t index)
{
    return list != nullptr && list->handle != nullptr && index >= 0 && index < ImageList_GetImageCount(list->handle);
}

// Centres an image of the list's image size in rect. Callers check ImageListHas first, so list and
// its handle are non-null here; ghosted adds ILD_BLEND50 so the image is drawn blended.
void DrawImageListImage(HDC dc, const cListBox::cImageList* list, int32_t index, const cRect& rect, bool ghosted)
{
    const cPoint size = ImageListSize(list);
    // For example, rect.left 10, rect.right 50 and an image 16 wide give x = 30 - 8 = 22.
    const int32_t x = (rect.left + rect.right) / 2 - size.x / 2;
    const int32_t y = (rect.top + rect.bottom) / 2 - size.y / 2;
    ImageList_Draw(list->handle, index, dc, x, y, ILD_TRANSPARENT | (ghosted ? ILD_BLEND50 : 0));
}

}  // namespace

// ---- Painting.

cRect cListBox::ToPicture(const cRect& rect) const
{
    // Each edge goes through the mapping into client coordinates, then the view's origin is
    // subtracted. The view's top-left becomes 0,0 of the picture that RenderView paints.
    cRect view;
    GetViewRect(&view);
    return cRect(mapping.ToClientX(rect.left) - view.left, mapping.ToClientY(rect.top) - view.top,
                 mapping.ToClientX(rect.right) - view.left, mapping.ToClientY(rect.bottom) - view.top);
}

cRect cListBox::BandRect(int32_t x, int32_t y) const
{
    // Spans from where the drag began to x,y; Normalize orders the edges, so dragging up or left
    // gives the same rectangle as dragging down or right.
    cRect band(m_tracker.start.x, m_tracker.start.y, x, y);
    band.Normalize();
    return band;
}

// Renders the whole view off-screen but copies back only the invalid part that falls inside the
// view. It returns true even when nothing is drawn, so the paint is treated as handled.
bool cListBox::OnPaint()
{
    GDI::cPaintDC dc(GetHandle());
    cRect view;
    GetViewRect(&view);
    RECT box{};
    ::GetClipBox(dc.GetHandle(), &box);
    // The clip box is in client coordinates; subtracting the view origin puts it in picture
    // coordinates. For example, a view top of 24 below a header and a clip top of 30 give 6.
    cRect clip(box.left - view.left, box.top - view.top, box.right - view.left, box.bottom - view.top);
    clip.IntersectInPlace(cRect(0, 0, view.GetWidth(), view.GetHeight()));
    if (clip.IsEmpty())
        return true;
    GDI::cPictureDC picture;
    // If the off-screen picture cannot be created, nothing is copied, and the paint DC still ends
    // the paint.
    if (!picture.Create(view.GetWidth(), view.GetHeight()))
        return true;
    RenderView(picture);
    ::BitBlt(dc.GetHandle(), view.left + clip.left, view.top + clip.top, clip.GetWidth(), clip.GetHeight(),
             picture.GetHandle(), clip.left, clip.top, SRCCOPY);
    return true;
}

// False for an empty view or any failed step; otherwise the result of the direct render or of the
// blit.
bool cListBox::RenderClient(GDI::cPictureDC& target)
{
    // The target covers the client area; the list paints the view rectangle, below the header.
    cRect view;
    GetViewRect(&view);
    if (view.IsEmpty())
        return false;
    const Painter::cPicture& buffer = target.GetBuffer();
    // When the target is exactly the view's size at the origin, items are painted straight into it
    // and the temporary picture and copy are skipped.
    if (view.left == 0 && view.top == 0 && buffer.GetWidth() == view.GetWidth() &&
        buffer.GetHeight() == view.GetHeight())
        return RenderView(target);
    GDI::cPictureDC picture;
    if (!picture.Create(view.GetWidth(), view.GetHeight()) || !RenderView(picture))
        return false;
    // The view-sized picture lands at the view's offset in the client-sized target, for example
    // below the header.
    return target.BlitFrom(view.left, view.top, picture, cRect(0, 0, view.GetWidth(), view.GetHeight()));
}

// Order: background, DC setup, every visible item (owner-drawn or built-in), then the insert mark
// or the band frame, then the focus rectangle on top. False without a skin or with an empty view.
bool cListBox::RenderView(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    cRect view;
    GetViewRect(&view);
    if (skin == nullptr || view.IsEmpty())
        return false;
    const int32_t width = view.GetWidth();
    const int32_t height = view.GetHeight();
    const uint32_t style = GetStyle();
    const uint32_t exStyle = static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_EXSTYLE));
    const bool focused = ::GetFocus() == GetHandle();
    HDC dc = target.GetHandle();

    // The target's font, modes and colours come back when painting ends, then its mapping.
    const GDI::cSaveDC saved(dc);
    const cMappedDC mapped(*this, dc);
    skin->FillListBack(target, cRect(0, 0, width, height));
    // The window's own font wins; without one the skin's normal font is used.
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(GetHandle(), WM_GETFONT, 0, 0));
    if (font == nullptr)
        font = skin->GetNormalFont();
    ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    target.SetTextColor(skin->Color(Skin::cColorSet::WindowText));
    ::SetStretchBltMode(dc, HALFTONE);

    // m_paintPicture is non-null only while items and marks are drawn. DrawItem and DrawItemImage
    // skip their picture compositing and check boxes when it is null.
    m_paintPicture = &target.GetBuffer();
    const cListLayout layout = MakeLayout();
    const cRect picture(0, 0, width, height);
    for (int32_t i = 0; i < GetItemCount(); ++i) {
        cItemRects r;
        GetListItemRects(layout, i, r);
        cRect meet;
        // Items whose rectangle, moved into picture coordinates, misses the picture are not drawn;
        // meet itself is not used.
        if (!ToPicture(r.item).GetIntersection(picture, meet))
            continue;
        cItem& item = *m_items[size_t(i)];
        bool drawn = false;
        if (style & S::kOwnerDraw) {
            // The notification goes to notifyTarget when set, else to the parent; without a live
            // window the item falls back to built-in drawing.
            cWindow* owner = notifyTarget != nullptr ? notifyTarget : GetParentObject();
            if (owner != nullptr && owner->GetHandle() != nullptr) {
                Painter::cRenderContext context(m_paintPicture);
                cCustomDrawInfo info;
                info.header.hwndFrom = GetHandle();
                info.header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(GetHandle()));
                info.header.code = NotifyCustomDraw;
                info.index = i;
                info.dc = &target;
                info.context = &context;
                info.item = &item;
                info.rects = &r;
                ::SendMessageW(owner->GetHandle(), WM_NOTIFY, info.header.idFrom, reinterpret_cast<LPARAM>(&info));
                // Once the notification is sent, the list never draws that item itself, whatever
                // the owner did.
                drawn = true;
            }
        }
        if (!drawn)
            DrawItem(target, i, item, r);
    }
    if (m_tracker.active && m_tracker.extra == TrackInsert && GetItemCount() > 0) {
        // A negative or too-large insert index puts the mark after the last item. For example,
        // with 5 items and m_insertIndex 7, item 4's rectangles are used with after true.
        const bool after = m_insertIndex < 0 || m_insertIndex >= GetItemCount();
        cItemRects r;
        GetListItemRects(layout, after ? GetItemCount() - 1 : m_insertIndex, r);
        skin->DrawListInsertMark(target, r.item, after, (style & S::kVerticalInsert) != 0);
    } else if (m_tracker.active && m_tracker.extra == TrackBand) {
        cRect band = BandRect();
        // The normalized band is widened by one pixel to the right and down before the skin frames
        // it.
        band.right += 1;
        band.bottom += 1;
        skin->DrawListFrame(target, band);
    }
    m_paintPicture = nullptr;
    // Drawn after the items and marks so nothing covers the focus rectangle.
    skin->DrawListFocusRect(target, picture, style, exStyle, focused);
    return true;
}

// Image requests go out first, then the background, the text in a saved DC state, and the check
// box last, over the text.
void cListBox::DrawItem(GDI::cPictureDC& dc, int32_t index, cItem& item, const cItemRects& rects)
{
    Skin::cSkin* skin = GetSkin();
    if (skin == nullptr)
        return;
    // Asks for images when a picture list or large image list exists and the item lacks an image
    // index, or uses the thumbnail list without a thumbnail or thumbnail index.
    if ((pictures != nullptr || largeImages != nullptr) &&
        (item.imageIndex == -1 || (item.thumbnail == nullptr && thumbnails != nullptr && item.thumbnailIndex == -1)))
        NotifyIndex(NotifyImageWanted, index);

    bool selected = (item.flags & F::kSelected) != 0;
    // During a band drag, the paint previews the selection the band would make before any flag
    // changes.
    if (m_tracker.active && m_tracker.extra == TrackBand && ListBandMeetsCell(BandRect(), rects.cell)) {
        // With Ctrl held, an item under the band shows inverted; otherwise it shows selected, the
        // same rule ListSelectInRect applies with toggle.
        selected = GetModifierKeys().ctrl ? !selected : true;
    }
    // Unselected items that are neither hot nor current get no background of their own beyond the
    // list fill.
    if (selected || index == m_hot || index == m_current)
        skin->DrawListItemBack(dc, ToPicture(rects.cell), selected, index == m_current);
    {
        // The saved state restores the DC's background mode and text colour after the item's text.
        const GDI::cSaveDC saved(dc.GetHandle());
        ::SetBkMode(dc.GetHandle(), TRANSPARENT);
        dc.SetTextColor(skin->Color(selected ? Skin::cColorSet::SelectedText : Skin::cColorSet::WindowText));
        DrawItemText(dc, index, item, rects, selected);
    }
    if ((GetStyle() & S::kCheckBoxes) && m_paintPicture != nullptr) {
        Painter::cRenderContext context(m_paintPicture);
        // The check box runs from the image's top-left to checkCorner, a 12 by 12 box when the
        // style has check boxes.
        const cRect box = ToPicture(cRect(rects.imagePoint.x, rects.imagePoint.y, rects.checkCorner.x,
                                          rects.checkCorner.y));
        ::GdiFlush();
        skin->DrawCheckBox(context, box, 0, (item.flags & F::kChecked) ? 1 : 0);
    }
}

// Each view mode lays out its own image and text; an unknown mode draws nothing.
void cListBox::DrawItemText(GDI::cPictureDC& dc, int32_t index, cItem& item, const cItemRects& rects, bool)
{
    const ListViewMode mode = GetListViewMode(GetStyle());
    if (mode == ListViewMode::List) {
        if (ImageListHas(smallImages, item.imageIndex))
            DrawImageListImage(dc.GetHandle(), smallImages, item.imageIndex, rects.image, (item.flags & F::kGhosted) != 0);
        dc.DrawText(item.text, rects.text, kSingleLine);
    } else if (mode == ListViewMode::Report) {
        DrawItemImage(dc, index, item, rects.image);
        const int32_t columns = GetColumnCount();
        if (columns < 2) {
            dc.DrawText(item.text, rects.text, kSingleLine);
            return;
        }
        // Each header column takes the next span of its width, starting at the text rectangle's
        // left. Column c's text is the item's column text c.
        cHeaderTextSpans spans(rects.text.left, rects.text.top, rects.text.bottom);
        for (int32_t c = 0; c < columns; ++c) {
            const cHeaderColumn* column = m_header.GetColumn(c);
            const cRect span = spans.Next(column->width);
            // Zero-width columns and columns with no text are skipped, and the span still
            // advances.
            if (span.right <= span.left)
                continue;
            const Container::cWideString* text = item.GetColumnText(c);
            if (text == nullptr)
                continue;
            uint32_t format = kSingleLine;
            // The alignment comes from the header column's list alignment bits; any other value
            // leaves the text left-aligned.
            if ((column->format & HeaderFormat::kListAlignMask) == HeaderFormat::kListCentred)
                format |= DT_CENTER;
            else if ((column->format & HeaderFormat::kListAlignMask) == HeaderFormat::kListRight)
                format |= DT_RIGHT;
            dc.DrawText(*text, span, format);
        }
    } else if (mode == ListViewMode::Icon) {
        DrawItemImage(dc, index, item, rects.image);
        // One line is centred on one row; more lines wrap at words and end in an ellipsis when the
        // text overflows the block.
        if (textLines <= 1)
            dc.DrawText(item.text, rects.text, kSingleLine | DT_CENTER);
        else
            dc.DrawText(item.text, rects.text, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

// Precedence: the item's icon, then a text image outside report view, then the report image, the
// thumbnail, the picture list, and last the image lists.
void cListBox::DrawItemImage(GDI::cPictureDC& dc, int32_t index, cItem& item, const cRect& imageRect)
{
    const uint32_t style = GetStyle();
    const ListViewMode mode = GetListViewMode(style);
    const bool ghosted = (item.flags & F::kGhosted) != 0;
    if (item.icon != nullptr) {
        ::DrawIcon(dc.GetHandle(), imageRect.left, imageRect.top, item.icon);
        return;
    }
    if ((item.flags & F::kTextImage) && mode != ListViewMode::Report) {
        // Outside report view, a text-image item's imageIndex is an id for LanguageText; a missing
        // text draws an empty string.
        const char16_t* text = LanguageText(item.imageIndex);
        dc.DrawText(Container::cWideString(text != nullptr ? text : u""), imageRect,
                    DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        return;
    }
    const cRect target = ToPicture(imageRect);
    if (mode == ListViewMode::Report) {
        if (pictures != nullptr) {
            // In report view the picture is composited at its own size, centred in the image
            // rectangle, without scaling.
            if (item.imageIndex >= 0 && size_t(item.imageIndex) < pictures->size() && m_paintPicture != nullptr) {
                const Painter::cPicture* p = (*pictures)[size_t(item.imageIndex)];
                if (p != nullptr) {
                    Painter::cRenderContext context(m_paintPicture);
                    ::GdiFlush();
                    context.CompositePicture((target.left + target.right) / 2 - p->GetWidth() / 2,
                                             (target.top + target.bottom) / 2 - p->GetHeight() / 2, p, p->GetRect());
                }
            }
        } else if (ImageListHas(smallImages, item.imageIndex)) {
            DrawImageListImage(dc.GetHandle(), smallImages, item.imageIndex, imageRect, ghosted);
        }
        return;
    }
    // Thumbnails apply only when the mode bits are exactly 0, not 1, and the item carries
    // kThumbnail.
    if ((style & S::kModeMask) == 0 && (item.flags & F::kThumbnail)) {
        const Painter::cPicture* thumb = item.thumbnail;
        if (thumb == nullptr && thumbnails != nullptr) {
            if (item.thumbnailIndex >= 0 && size_t(item.thumbnailIndex) < thumbnails->size())
                thumb = (*thumbnails)[size_t(item.thumbnailIndex)];
        } else if (thumb == nullptr && item.thumbnailIndex == -1) {
            cNotifyInfo info;
            info.index = index;
            thumb = reinterpret_cast<const Painter::cPicture*>(NotifyParent(NotifyThumbnailWanted, &info));
        }
        if (thumb != nullptr && !thumb->IsEmpty() && m_paintPicture != nullptr) {
            cRect fitted;
            // fitted is the thumbnail's rectangle fitted by aspect into the image rectangle, then
            // the picture is scaled into it.
            target.FitAspect(fitted, thumb->GetRect(), false);
            Painter::cRenderContext context(m_paintPicture);
            ::GdiFlush();
            context.ScalePicture(thumb, fitted, thumb->GetRect());
        }
        return;
    }
    if (pictures != nullptr) {
        if (item.imageIndex < 0 || size_t(item.imageIndex) >= pictures->size() || m_paintPicture == nullptr)
            return;
        const Painter::cPicture* p = (*pictures)[size_t(item.imageIndex)];
        if (p == nullptr || p->IsEmpty())
            return;
        Painter::cPicture tinted;
        // Tinting works on a copy, so the shared picture in the list stays untouched. If the copy
        // fails, the untinted picture is drawn.
        if (tintPictures && GetSkin() != nullptr && tinted.CopyFrom(*p)) {
            const bool selected = (item.flags & F::kSelected) != 0;
            Skin::TintPicture(tinted, GetSkin()->Color(selected ? Skin::cColorSet::SelectedText
                                                                 : Skin::cColorSet::WindowText));
            p = &tinted;
        }
        cRect fitted;
        target.FitAspect(fitted, p->GetRect(), false);
        Painter::cRenderContext context(m_paintPicture);
        ::GdiFlush();
        // Bgra32 pictures go through StretchPicture; other formats through ScalePicture.
        if (p->GetFormat() == Painter::PixelFormat::Bgra32)
            context.StretchPicture(p, fitted, p->GetRect());
        else
            context.ScalePicture(p, fitted, p->GetRect());
        return;
    }
    // The index must be valid in the large list even when the small list ends up drawing.
    if (!ImageListHas(largeImages, item.imageIndex))
        return;
    // Image heights below 32 use the small list, so an image height of 24 draws from smallImages.
    const cImageList* list = m_sizes.imageHeight < 32 ? smallImages : largeImages;
    if (ImageListHas(list, item.imageIndex))
        DrawImageListImage(dc.GetHandle(), list, item.imageIndex, imageRect, ghosted);
}

}  // namespace Window
