#pragma once
// One of the preview's two picture views. The two are linked: while the left button is held on one of them, the
// other draws its own picture through the first one's magnifier, scaled to its picture, so both magnify the same
// part. A frame in the skin's border colour runs along the client's edge.
#include <cstdint>
#include "window/PictureView_win.h"

class cPreviewView : public Window::cPictureView {
public:
    cPreviewView();
    ~cPreviewView() override;

    // The view the magnifier is lent to (not owned); null for none.
    void SetLinkedView(cPreviewView* view) { m_linked = view; }
    cPreviewView* GetLinkedView() const { return m_linked; }

    // The whole client is drawn again at the next paint.
    void Redraw();
    // The zoom for the current client, then the whole buffer drawn and invalidated.
    void UpdateZoom(bool keepPoint) override;

    // The picture view's mouse handling; after a press, and after a move while this view holds the capture, the
    // linked view draws with this view's magnifier; after a release, with its own mapping again.
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;

protected:
    // The frame along the client's edge, where it lies in the area.
    void DrawOverlay(Painter::cPicture& back, const cRect& area) override;

private:
    // Lends the magnifier's mapping to the linked view while the magnifier is active.
    void LendMagnifier();

    cPreviewView* m_linked = nullptr;
};
