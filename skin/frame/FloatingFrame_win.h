#pragma once
// The popup a control bar floats in (Windows builds only). Its title bar drags it over the
// frame: a translucent drag shows the frame's dock hint where the bar would dock and docks it
// there on release; with Ctrl held the frame stays opaque and floats wherever it is released.
// A double click on the title docks the bar back, closing hides it, and sizing keeps its client
// part at the bar's size.

#include "skin/frame/DockTarget.h"
#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

class cControlBar;
class cFrameWnd;

class cFloatingFrame : public cWindow
{
public:
    // The opacity of the frame while a drag may dock it.
    static constexpr int32_t kDragAlpha = 200;

    cFloatingFrame() = default;
    // The bar's window goes back to its frame before this window is destroyed.
    ~cFloatingFrame() override;

    // Hosts the bar (its window is moved in by the bar's float).
    void AttachBar(cControlBar* hosted) { bar = hosted; }
    // Starts a drag at the cursor (screen coordinates) and takes the mouse capture.
    void BeginMove(int32_t screenX, int32_t screenY);
    // Docks the bar at the current target (the floating rectangle is remembered in the bar)
    // and destroys this window. False without a target.
    bool DockAtTarget();
    // Docks the bar into a new row where it was pulled out, lays the frame out again and
    // destroys this window.
    void DockBack();
    // Moves the bar's window back into its frame (hidden) and hides this window; the bar's
    // window is never left inside a window about to be destroyed.
    void ReturnBar();

    // The drag: title bar presses, moves with the capture, Ctrl while dragging, the release.
    void OnNcLButtonDown(int32_t hit, int32_t x, int32_t y) override;
    void OnNcLButtonDblClk(int32_t hit, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) override;
    // Clears the bar's visibility bits with the frame's mask and hides the window.
    void OnClose() override;
    // Keeps the client part at the bar's size, the edge opposite the dragged one in place.
    bool OnSizing(int32_t edge, RECT* rect) override;
    // The bar fills the client area.
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    // Forgets the bar.
    void OnDestroy() override;
    // A drag whose capture is taken away ends where it is, opaque and without docking.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The bar the frame hosts, or null.
    cControlBar* bar = nullptr;
    bool dragging = false;
    // The cursor's offset from the window's top-left corner while dragging.
    POINT dragOffset{};
    // Where the bar would dock now; its rectangle is in screen coordinates.
    cDockTarget target;
    int32_t dragAlpha = kDragAlpha;
    // The row the bar was pulled out of, where a double click on the title docks it back.
    int32_t dockBackRow = 0;
    int32_t dockBackSide = DockSide::Left;

private:
    // Applies the drag state for the cursor (screen coordinates) and the Ctrl key.
    void TrackTarget(int32_t screenX, int32_t screenY, bool ctrl);
    // Hides the frame's dock hint.
    void HideHint();
    // Ends the drag: the mouse released, opaque again, the hint hidden.
    void EndDrag();
    cFrameWnd* Frame() const;
    // The last cursor position of the drag (screen coordinates).
    POINT m_lastCursor{};
};

}  // namespace Window
