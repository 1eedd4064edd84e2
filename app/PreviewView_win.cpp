/*
 * Draws one of the preview's two linked views. After a zoom change it redraws its whole client,
 * and it frames its buffer with a one-pixel border. While the left button drags on it, it hands
 * the linked view its magnifier mapping, scaled between the two pictures' sizes, and takes the
 * mapping back when the button is released.
 */
#include "app/PreviewView_win.h"

#include "app/PreviewLayout.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"

cPreviewView::cPreviewView() = default;

cPreviewView::~cPreviewView() = default;

void cPreviewView::Redraw()
{
    MarkDirty();
    Invalidate(false);
}

void cPreviewView::UpdateZoom(bool keepPoint)
{
    cPictureView::UpdateZoom(keepPoint);
    RECT client{};
    if (GetHandle() == nullptr || !::GetClientRect(GetHandle(), &client))
        return;
    DrawPicture(cRect(0, 0, client.right, client.bottom));
    Invalidate(false);
}

void cPreviewView::LendMagnifier()
{
    if (m_linked == nullptr || !GetMagnifier().IsActive())
        return;
    const Painter::cPicture& own = GetPicture();
    const Painter::cPicture& other = m_linked->GetPicture();
    // The mapping is rescaled from this view's picture size to the linked view's, so the linked
    // view magnifies the same part of a picture of a different size.
    const Window::cMagnifierMapping mapping = ScaleBorrowedMapping(GetMagnifier().GetMapping(), own.GetWidth(),
                                                                   own.GetHeight(), other.GetWidth(), other.GetHeight());
    m_linked->SetBorrowedMapping(&mapping);
}

void cPreviewView::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    cPictureView::OnLButtonDown(keys, x, y);
    LendMagnifier();
}

void cPreviewView::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    cPictureView::OnMouseMove(keys, x, y);
    // Only while this view holds the capture, that is during a drag started here, not on a plain
    // hover.
    if (GetHandle() != nullptr && ::GetCapture() == GetHandle())
        LendMagnifier();
}

void cPreviewView::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    cPictureView::OnLButtonUp(keys, x, y);
    if (m_linked != nullptr && m_linked->HasBorrowedMapping())
        m_linked->SetBorrowedMapping(nullptr);
}

void cPreviewView::DrawOverlay(Painter::cPicture& back, const cRect& area)
{
    const Skin::cSkin* skin = GetSkin();
    if (skin == nullptr || back.IsEmpty())
        return;
    // Setting the top byte makes the border colour fully opaque whatever alpha the skin gives.
    const uint32_t colour = skin->Color(Skin::cColorSet::Border) | 0xFF000000u;
    const int32_t w = back.GetWidth(), h = back.GetHeight();
    // The top, bottom, left and right one-pixel edges, each clipped to the area being drawn, so a
    // partial redraw touches only its own part.
    const cRect edges[4] = {cRect(0, 0, w, 1), cRect(0, h - 1, w, h), cRect(0, 0, 1, h), cRect(w - 1, 0, w, h)};
    for (cRect edge : edges) {
        edge.IntersectInPlace(area);
        if (!edge.IsEmpty())
            back.FillRect(edge, colour);
    }
}
