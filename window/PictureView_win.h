#pragma once
// A scrollable view of one picture (Windows builds only): zoom modes, zoom by Ctrl and the wheel,
// panning by dragging, a press-and-hold magnifier and a checkerboard behind transparent pixels.
//
// The view renders into a client-sized back buffer and copies it to the screen. A dirty rectangle
// names the part of the buffer to render before the next copy; the buffer is also rendered whole
// whenever its size or the picture's placement differs from those it was last rendered with, so
// that a copy never shows a picture that has since moved, scrolled or been replaced.
//
// What the picture gives the buffer at the view's own mapping is kept in a picture of the client's
// size (the view picture), made by the view itself or handed in with the picture by whoever made
// the picture (another thread): while the client's size, the placement and the colours are those it
// holds, rendering copies from it, so that drawing over the picture (a derived view's overlay) never
// scales the picture again. The magnifier's and a borrowed mapping render from the picture.

#include "base/Rect.h"
#include "base/ViewMapping.h"
#include "painter/Picture.h"
#include "window/Magnifier_win.h"
#include "window/PictureViewRules.h"
#include "window/ScrollWnd_win.h"

#include <cstdint>
#include <optional>

namespace Window
{

class cPictureView : public cScrollWnd
{
public:
    // The document's line step in both directions.
    static constexpr int32_t kLineStep = 80;

    cPictureView();
    ~cPictureView() override;

    // The shown picture becomes a 32-bit copy of picture (none for null or a picture without
    // pixels), its source rectangle the whole picture; then UpdateZoom(true) and a full repaint.
    void SetPicture(const Painter::cPicture* picture);
    // The same, but a Bgra32 picture that owns its pixels gives them to the view without a copy; any other picture
    // is copied. The picture then holds the one the view showed before (empty for none), for the caller to free
    // where it likes.
    void TakePicture(Painter::cPicture& picture);
    // The same with the view picture of the picture for this view (RenderViewPicture with GetLook), taken without a
    // copy; view then holds the one the view had. An empty view picture, or one made for a placement, client or
    // colours the view does not have, is ignored: the view makes its own.
    void TakePicture(Painter::cPicture& picture, cViewPicture& view);
    const Painter::cPicture& GetPicture() const { return m_source; }
    // What the view picture of a picture would have to be made with now: the client's size, the zoom and colours.
    cPictureViewLook GetLook() const;
    const cRect& GetSourceRect() const { return m_sourceRect; }

    // Renders rect of the back buffer: the picture through the magnifier's mapping while it is
    // active, else through the view mapping, on the window background with the checkerboard
    // behind transparent pixels; without a picture, the checkerboard alone.
    virtual void DrawPicture(const cRect& rect);
    // Makes the zoomed picture the scroll document (line steps kLineStep); with keepPoint the
    // document point under the magnifier's cursor point (or the client centre) stays in place.
    // Nothing happens without a picture.
    virtual void UpdateZoom(bool keepPoint);

    // Picture pixels to client pixels as the picture is drawn now: through the borrowed mapping while one is
    // set, else through the magnifier's while it is active, else through the view mapping. Without a picture the
    // identity of an empty rectangle.
    cViewMappingData GetPictureMapping() const;
    // While a mapping is set the picture is drawn through it, as if this view's own magnifier were active, without
    // taking the mouse capture; null ends it. Either way the whole client is drawn again.
    void SetBorrowedMapping(const cMagnifierMapping* mapping);
    bool HasBorrowedMapping() const { return m_borrowed.has_value(); }

    // The percent the picture is shown at in the current client.
    int32_t GetEffectivePercent() const;
    // The whole client is to be rendered before the next copy.
    void MarkDirty();
    // That part of it, and the part is invalidated.
    void RedrawPart(const cRect& rect);
    const cRect& GetDirtyRect() const { return m_dirty; }
    const cRect& GetLastPainted() const { return m_lastPainted; }
    bool IsPanning() const { return m_panning; }
    cMagnifier& GetMagnifier() { return m_magnifier; }
    const Painter::cPicture& GetBackBuffer() const { return m_back; }

    // ---- Overridden operations.
    bool OnPaint() override;
    bool RenderClient(GDI::cPictureDC& target) override;
    void OnHScroll(int32_t code, int32_t position, cWindow* sender) override;
    void OnVScroll(int32_t code, int32_t position, cWindow* sender) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y) override;

    // Cell size of the transparency checkerboard.
    int32_t checkerCellWidth = 4;
    int32_t checkerCellHeight = 4;
    // Zoom mode, fixed percent and keep natural size.
    cZoomSettings zoom;
    // Zoom changes keep the magnifier's cursor point in place (else the client centre).
    bool keepCursorPoint = true;

protected:
    // Called at the end of every DrawPicture with the back buffer and the area just drawn; draws nothing.
    virtual void DrawOverlay(Painter::cPicture& back, const cRect& area);

private:
    // Where the picture lands in the back buffer, and from which part of it.
    struct cPlacement
    {
        cRect destination;
        cRect source;
        bool operator==(const cPlacement&) const = default;
    };
    cPlacement CurrentPlacement() const;
    // The skin's colours and the checkerboard's cells.
    cPictureColors CurrentColors() const;
    // Whether the view picture holds what the picture gives the client at this placement and with these colours.
    bool ViewPictureFits(const cPlacement& placement, const cPictureColors& colors, const cRect& client) const;
    // The client size as a rectangle at (0, 0); empty without a window.
    cRect ClientRect() const;
    // Brings the back buffer up to date for the client: the pending dirty rectangle, or all of it
    // when its size or the placement changed since the last rendering.
    void RenderPending();

    Painter::cPicture m_source;
    Painter::cPicture m_back;
    cViewPicture m_view;
    cRect m_sourceRect;
    cRect m_dirty;
    cRect m_lastPainted;
    bool m_panning = false;
    cMagnifier m_magnifier;
    std::optional<cMagnifierMapping> m_borrowed;
    // The placement the back buffer was last rendered with.
    cPlacement m_rendered;
    bool m_hasRendered = false;
};

}  // namespace Window
