/*
 * Shows one picture in a scroll window through a client-sized back buffer. SetPicture and
 * TakePicture install the source, mark the whole client dirty and call UpdateZoom, which sizes the
 * scroll document to the zoomed picture and rescrolls to hold a point still. Scrolling, the
 * magnifier, a borrowed mapping and wheel zoom only grow m_dirty and invalidate. OnPaint and
 * RenderClient then call RenderPending, which renders the dirty part, or the whole client when the
 * buffer size or the placement changed, through DrawPicture before the buffer is copied out.
 * DrawPicture copies from the cached view picture when it fits the current placement and colours,
 * otherwise renders from the source, and then calls DrawOverlay.
 */
#include "window/PictureView_win.h"

#include "painter/PictureDC_win.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"

#include <new>

namespace Window
{

cPictureView::cPictureView()
{
    centerSmallDocument = true;
}

cPictureView::~cPictureView() = default;

void cPictureView::SetPicture(const Painter::cPicture* picture)
{
    bool copied = false;
    // A null or empty picture is never copied. CopyFrom returning false and an allocation failure
    // both leave copied false, which ends in Free, so the view then shows no picture at all.
    if (picture != nullptr && !picture->IsEmpty()) {
        try {
            copied = m_source.CopyFrom(*picture);
        } catch (const std::bad_alloc&) {
            copied = false;
        }
    }
    if (!copied)
        m_source.Free();
    // An empty source rectangle goes with an empty source, so the scroll document and the
    // magnifier see no picture.
    m_sourceRect = copied ? m_source.GetRect() : cRect();
    // The view picture was made for the old picture, so it is dropped here and DrawPicture makes a
    // new one.
    m_view.Free();
    // The buffer holds the previous picture, whether or not the zoom moves anything; a zoom update that draws the
    // whole buffer leaves nothing more to draw.
    MarkDirty();
    // Without a picture UpdateZoom returns at once, so the Invalidate below is what repaints the
    // background alone.
    UpdateZoom(true);
    Invalidate(false);
}

void cPictureView::TakePicture(Painter::cPicture& picture)
{
    // An empty view picture, so the view makes its own. The previous view picture handed back
    // lands in this local and goes with it.
    cViewPicture none;
    TakePicture(picture, none);
}

void cPictureView::TakePicture(Painter::cPicture& picture, cViewPicture& view)
{
    // Both current pictures move aside first, so neither SetPicture's Free nor the TakeFrom below
    // destroys them. They go back to the caller at the end.
    Painter::cPicture previous;
    previous.TakeFrom(m_source);
    cViewPicture previousView;
    previousView.TakeFrom(m_view);
    // Only a Bgra32 picture that owns its pixels is adopted. Anything else, an empty picture
    // included, goes through SetPicture's copy.
    if (picture.IsEmpty() || picture.GetFormat() != Painter::PixelFormat::Bgra32 || !picture.OwnsPixels()) {
        SetPicture(&picture);
    } else {
        m_source.TakeFrom(picture);
        m_sourceRect = m_source.GetRect();
        // An empty view is skipped, which leaves m_view empty (it was moved out above), so
        // DrawPicture makes one. A view that does not fit is replaced there as well, because
        // ViewPictureFits fails for it.
        if (!view.IsEmpty())
            m_view.TakeFrom(view);
        MarkDirty();
        UpdateZoom(true);
        Invalidate(false);
    }
    // SetPicture has already copied the rejected case, so replacing picture's contents with the
    // previous picture loses nothing the view needs.
    picture.TakeFrom(previous);
    view.TakeFrom(previousView);
}

cRect cPictureView::ClientRect() const
{
    RECT client{};
    // Without a window, or when the query fails, this returns an empty rectangle, which callers
    // treat as nothing to draw.
    if (GetHandle() == nullptr || !::GetClientRect(GetHandle(), &client))
        return cRect();
    // Client coordinates start at zero, so right and bottom are the width and height the back
    // buffer is sized from.
    return cRect(0, 0, client.right, client.bottom);
}

int32_t cPictureView::GetEffectivePercent() const
{
    cRect client;
    GetClientArea(&client);
    // Computed from the zoom settings, the client area and the picture size, so the same settings
    // can give a different percent after the client resizes.
    return Window::GetEffectivePercent(zoom, client.GetWidth(), client.GetHeight(), m_source.GetWidth(),
                                       m_source.GetHeight());
}

void cPictureView::MarkDirty()
{
    // m_dirty only grows here; RenderPending and a full DrawPicture clear it.
    m_dirty.Union(ClientRect());
}

void cPictureView::RedrawPart(const cRect& rect)
{
    cRect part = rect;
    // The part is clipped to the client so the dirty rectangle stays inside the buffer. A part
    // wholly outside does nothing, not even an invalidation.
    part.IntersectInPlace(ClientRect());
    if (part.IsEmpty())
        return;
    m_dirty.Union(part);
    const RECT r{part.left, part.top, part.right, part.bottom};
    ::InvalidateRect(GetHandle(), &r, FALSE);
}

void cPictureView::UpdateZoom(bool keepPoint)
{
    // Without a picture the scroll sizes stay as they were.
    if (m_source.IsEmpty())
        return;
    cRect client;
    GetClientArea(&client);
    const int32_t width = m_source.GetWidth();
    const int32_t height = m_source.GetHeight();

    // This is the scroll state of each direction before the change. A failed query counts as an
    // empty range at position 0, which GetKeepPointPosition then starts from.
    SCROLLINFO before[2] = {};
    for (int32_t direction = 0; direction < 2; ++direction) {
        before[direction].cbSize = sizeof(SCROLLINFO);
        before[direction].fMask = SIF_ALL;
        if (!GetScrollInfo(direction, &before[direction]))
            before[direction].nMin = before[direction].nMax = before[direction].nPage = before[direction].nPos = 0;
    }

    // The zoomed rectangle of the whole picture gives the document's device extent, and
    // m_sourceRect gives its logical extent.
    const cRect zoomed =
        GetZoomedRect(zoom, client.GetWidth(), client.GetHeight(), width, height, cRect(0, 0, width, height));
    SetScrollSizes(m_sourceRect.left, m_sourceRect.top, m_sourceRect.right, m_sourceRect.bottom, zoomed.left,
                   zoomed.top, zoomed.right, zoomed.bottom, kLineStep, kLineStep);

    if (keepPoint) {
        // The view offset whose document point stays: the cursor's, else the client centre's.
        const bool atCursor = keepCursorPoint && m_magnifier.HasCursorPoint();
        // These are client offsets. For example, a 600-wide client with no cursor point holds the
        // document point at offset 300.
        const int32_t keep[2] = {
            atCursor ? m_magnifier.GetCursorX() - client.left : client.GetWidth() / 2,
            atCursor ? m_magnifier.GetCursorY() - client.top : client.GetHeight() / 2,
        };
        for (int32_t direction = 0; direction < 2; ++direction) {
            SCROLLINFO after{};
            after.cbSize = sizeof(SCROLLINFO);
            after.fMask = SIF_ALL;
            // A direction whose state cannot be read keeps whatever position SetScrollSizes left.
            if (!GetScrollInfo(direction, &after))
                continue;
            const SCROLLINFO& old = before[direction];
            const int32_t position = GetKeepPointPosition(
                old.nPos, cScrollRange{old.nMin, old.nMax, static_cast<int32_t>(old.nPage)},
                cScrollRange{after.nMin, after.nMax, static_cast<int32_t>(after.nPage)}, keep[direction]);
            // Only a position that moved is written back.
            if (position != after.nPos)
                SetScrollPos(direction, position, false);
        }
    }
    // The view mapping must follow the final scroll positions, so it is recomputed only after
    // them.
    UpdateViewMapping();
    // The mapping changed under the buffer.
    MarkDirty();
    Invalidate(false);
}

cPictureView::cPlacement cPictureView::CurrentPlacement() const
{
    cPlacement placement;
    // Without a picture both rectangles stay empty, and that empty placement is what DrawPicture
    // and RenderPending compare.
    if (m_source.IsEmpty())
        return placement;
    // A borrowed mapping wins over the magnifier's. The view mapping from UpdateViewMapping is
    // used only when neither applies.
    if (m_borrowed || m_magnifier.IsActive()) {
        const cMagnifierMapping& m = m_borrowed ? *m_borrowed : m_magnifier.GetMapping();
        // Mappings store origin and size. They are turned into edge rectangles so placements
        // compare as plain values.
        placement.destination = cRect(m.destX, m.destY, m.destX + m.destWidth, m.destY + m.destHeight);
        placement.source = cRect(m.sourceX, m.sourceY, m.sourceX + m.sourceWidth, m.sourceY + m.sourceHeight);
    } else {
        placement.destination = cRect(mapping.originX, mapping.originY, mapping.originX + mapping.deviceWidth,
                                      mapping.originY + mapping.deviceHeight);
        placement.source = cRect(mapping.logicalLeft, mapping.logicalTop, mapping.logicalLeft + mapping.logicalWidth,
                                 mapping.logicalTop + mapping.logicalHeight);
    }
    return placement;
}

void cPictureView::DrawPicture(const cRect& rect)
{
    const cRect client = ClientRect();
    // With no client size the buffer is released and marked unrendered, so the next RenderPending
    // draws the whole client.
    if (client.IsEmpty()) {
        m_back.Free();
        m_hasRendered = false;
        return;
    }
    cRect area = rect;
    // The buffer must match the client's right and bottom exactly, so a resize recreates it.
    if (m_back.IsEmpty() || m_back.GetWidth() != client.right || m_back.GetHeight() != client.bottom) {
        try {
            // A false result or a throw leaves no buffer. The view then shows nothing until a
            // later attempt succeeds.
            if (!m_back.Create32(client.right, client.bottom))
                m_back.Free();
        } catch (const std::bad_alloc&) {
            m_back.Free();
        }
        if (m_back.IsEmpty()) {
            m_hasRendered = false;
            return;
        }
        // A new buffer holds nothing yet.
        area = client;
    }

    const cPictureColors colors = CurrentColors();
    const cPlacement placement = CurrentPlacement();
    // The view's own mapping renders through the view picture, made here once for a placement when nobody handed
    // it in; the magnifier's and a borrowed mapping change with every move and render from the picture.
    const bool own = !m_source.IsEmpty() && !m_borrowed && !m_magnifier.IsActive();
    // The view picture is rebuilt only when it does not fit the client size, placement and
    // colours. A failure frees it, and drawing falls through to the source below.
    if (own && !ViewPictureFits(placement, colors, client)) {
        try {
            if (m_view.pixels.Create32(client.right, client.bottom)) {
                m_view.destination = placement.destination;
                m_view.source = placement.source;
                m_view.colors = colors;
                // The view picture covers the whole client, so any later partial redraw can copy
                // from it.
                RenderPictureArea(m_view.pixels, &m_source, client, placement.destination, placement.source, colors);
            } else {
                m_view.Free();
            }
        } catch (const std::bad_alloc&) {
            m_view.Free();
        }
    }
    // Checked again because creation above may have failed.
    if (own && ViewPictureFits(placement, colors, client)) {
        cRect copied = area;
        copied.IntersectInPlace(client);
        if (!copied.IsEmpty())
            m_back.CopyRect(copied.left, copied.top, m_view.pixels, copied);
    } else {
        // Only area is drawn, straight from the source. A null source gives the background and
        // checkerboard alone.
        RenderPictureArea(m_back, m_source.IsEmpty() ? nullptr : &m_source, area, placement.destination,
                          placement.source, colors);
    }
    cRect drawn = area;
    drawn.IntersectInPlace(client);
    DrawOverlay(m_back, drawn);
    // Only a render that covers the whole client records the placement. A partial render under a
    // different placement marks the buffer stale, so RenderPending next redraws it whole.
    if (area.Contains(client)) {
        // Whatever waited to be drawn has been.
        m_rendered = placement;
        m_hasRendered = true;
        m_dirty = cRect();
    } else if (!(placement == m_rendered)) {
        m_hasRendered = false;
    }
}

void cPictureView::DrawOverlay(Painter::cPicture&, const cRect&)
{
}

cPictureColors cPictureView::CurrentColors() const
{
    cPictureColors colors;
    // Without a skin the three colours keep cPictureColors' defaults.
    if (const Skin::cSkin* skin = GetSkin()) {
        colors.windowBack = skin->Color(Skin::cColorSet::WindowBack);
        colors.checker1 = skin->Color(Skin::cColorSet::Checker1);
        colors.checker2 = skin->Color(Skin::cColorSet::Checker2);
    }
    // The cell size comes from the public fields, so changing them makes ViewPictureFits fail and
    // the view picture is rebuilt.
    colors.cellWidth = checkerCellWidth;
    colors.cellHeight = checkerCellHeight;
    return colors;
}

bool cPictureView::ViewPictureFits(const cPlacement& placement, const cPictureColors& colors,
                                   const cRect& client) const
{
    // Any difference in size, placement or colours means the cached picture shows something else.
    return !m_view.IsEmpty() && m_view.pixels.GetWidth() == client.GetWidth() &&
           m_view.pixels.GetHeight() == client.GetHeight() && m_view.destination == placement.destination &&
           m_view.source == placement.source && m_view.colors == colors;
}

cPictureViewLook cPictureView::GetLook() const
{
    // Uses ClientRect, the same size ViewPictureFits checks, so a view picture made from this look
    // can fit.
    const cRect client = ClientRect();
    cPictureViewLook look;
    look.clientWidth = client.GetWidth();
    look.clientHeight = client.GetHeight();
    look.zoom = zoom;
    look.colors = CurrentColors();
    return look;
}

cViewMappingData cPictureView::GetPictureMapping() const
{
    // Edges are turned back into origin and size; without a picture this is the empty placement.
    const cPlacement placement = CurrentPlacement();
    cViewMappingData data;
    data.sourceX = placement.source.left;
    data.sourceY = placement.source.top;
    data.sourceWidth = placement.source.GetWidth();
    data.sourceHeight = placement.source.GetHeight();
    data.destX = placement.destination.left;
    data.destY = placement.destination.top;
    data.destWidth = placement.destination.GetWidth();
    data.destHeight = placement.destination.GetHeight();
    return data;
}

void cPictureView::SetBorrowedMapping(const cMagnifierMapping* mapping)
{
    // The mapping is copied into the optional, so the caller's object need not outlive the call.
    if (mapping != nullptr)
        m_borrowed = *mapping;
    else
        m_borrowed.reset();
    // The placement changes either way, so the whole client is marked.
    MarkDirty();
    Invalidate(false);
}

void cPictureView::RenderPending()
{
    const cRect client = ClientRect();
    cRect area = m_dirty;
    // The whole client replaces the dirty part when the last render was stale, when the buffer
    // size differs from the client, or when the placement moved since the last full render.
    if (!m_hasRendered || m_back.GetWidth() != client.right || m_back.GetHeight() != client.bottom ||
        !(CurrentPlacement() == m_rendered))
        area = client;
    // Cleared before drawing; a full DrawPicture clears it again.
    m_dirty = cRect();
    if (!area.IsEmpty())
        DrawPicture(area);
}

bool cPictureView::OnPaint()
{
    GDI::cPaintDC dc(GetHandle());
    RECT box{};
    ::GetClipBox(dc.GetHandle(), &box);
    // Only the part of the paint clip that lies inside the client is copied.
    cRect clip(box.left, box.top, box.right, box.bottom);
    clip.IntersectInPlace(ClientRect());
    // The buffer is brought up to date before the copy, so the screen never shows an old
    // placement.
    RenderPending();
    if (!m_back.IsEmpty() && !clip.IsEmpty())
        dc.DrawPicture(clip.left, clip.top, m_back, clip);
    // Recorded even when the clip is empty or nothing was copied.
    m_lastPainted = clip;
    return true;
}

bool cPictureView::RenderClient(GDI::cPictureDC& target)
{
    // Same update as OnPaint, but the whole buffer is copied to target at its origin; false when
    // no buffer exists.
    RenderPending();
    if (m_back.IsEmpty())
        return false;
    target.cDC::DrawPicture(0, 0, m_back, m_back.GetRect());
    return true;
}

void cPictureView::OnHScroll(int32_t code, int32_t position, cWindow* sender)
{
    // The base scrolls first. The new position moves the placement, so the whole client is marked.
    cScrollWnd::OnHScroll(code, position, sender);
    MarkDirty();
    Invalidate(false);
}

void cPictureView::OnVScroll(int32_t code, int32_t position, cWindow* sender)
{
    cScrollWnd::OnVScroll(code, position, sender);
    MarkDirty();
    Invalidate(false);
}

void cPictureView::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    // A move to the stored point does nothing, so repeated move messages cause no redraw.
    if (m_magnifier.HasCursorPoint() && x == m_magnifier.GetCursorX() && y == m_magnifier.GetCursorY())
        return;
    // The cursor point is stored even while the magnifier is off, so a later zoom can hold it when
    // keepCursorPoint is set.
    m_magnifier.SetCursorPoint(x, y);
    if (m_magnifier.IsActive()) {
        m_magnifier.Move(x, y);
        MarkDirty();
        Invalidate(false);
        return;
    }
    // The scroll window pans while its pan mode is on and this view holds the capture.
    cScrollWnd::OnMouseMove(keys, x, y);
    // While panning, the window is repainted at once instead of at the next paint.
    if (m_panning)
        ::UpdateWindow(GetHandle());
}

void cPictureView::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    ::SetFocus(GetHandle());
    int32_t minH = 0, maxH = 0, minV = 0, maxV = 0;
    GetScrollRange(kHorizontal, &minH, &maxH);
    GetScrollRange(kVertical, &minV, &maxV);
    // With both ranges empty (max not above min) there is nothing to scroll, so a press starts the
    // magnifier instead of a pan.
    if (maxH <= minH && maxV <= minV) {
        // The whole picture is visible: magnify it while the button is held.
        m_magnifier.Start(GetHandle(), m_sourceRect, x, y);
        MarkDirty();
        Invalidate(false);
        return;
    }
    // Otherwise drag to scroll: the scroll window's pan remembers the cursor and both positions
    // and captures the mouse.
    m_panning = true;
    // Both flags must be set before the base handler sees the press, since its pan runs only in
    // pan mode.
    m_panMode = true;
    cScrollWnd::OnLButtonDown(keys, x, y);
    // The cursor is set again now that the drag has begun.
    OnSetCursor(this, HTCLIENT, WM_LBUTTONDOWN);
}

void cPictureView::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    if (m_panning) {
        // m_panning is cleared before the base handler runs.
        m_panning = false;
        cScrollWnd::OnLButtonUp(keys, x, y);
        // Space released during the drag ends the scroll window's pan mode without its release.
        if (::GetCapture() == GetHandle())
            ::ReleaseCapture();
    } else if (m_magnifier.IsActive()) {
        // Ending the magnifier returns to the view mapping, so the placement changes and the whole
        // client is marked below.
        m_magnifier.End();
    }
    MarkDirty();
    Invalidate(false);
}

bool cPictureView::OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y)
{
    // Without Ctrl the wheel scrolls as usual.
    if ((keys & MK_CONTROL) == 0)
        return cScrollWnd::OnMouseWheel(keys, delta, x, y);
    // A zero delta is consumed without a zoom step.
    if (delta == 0)
        return true;
    // The step starts from the percent shown now, so it steps from the picture's actual size
    // whatever the current mode.
    const int32_t percent = GetEffectivePercent();
    zoom.mode = 3;
    // The sign of delta picks the direction, and Shift is passed on to StepZoomPercent.
    zoom.percent = StepZoomPercent(percent, delta > 0, (keys & MK_SHIFT) != 0);
    UpdateZoom(true);
    MarkDirty();
    Invalidate(false);
    ::UpdateWindow(GetHandle());
    return true;
}

}  // namespace Window
