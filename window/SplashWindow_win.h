#pragma once
// The splash window (Windows builds only): a popup centred on the screen that shows the splash
// picture (IDB_SPLASH) opaque for a while, fades it out in 10-ms steps and then destroys and deletes itself.

#include "painter/Picture.h"
#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

class cSplashWindow : public cWindow
{
public:
    cSplashWindow() = default;

    // Loads the splash picture (from the application's resource module, else its program module) and
    // shows it in a visible popup of the picture's size, centred on the primary screen and owned
    // by the frame's window. From then on the object deletes itself when its window goes, so it
    // must have been made with new. False when neither module has the picture or the window
    // cannot be made; the object then stays the caller's.
    bool Create(cWindow* ownerFrame);

    const Painter::cPicture& GetPicture() const { return m_picture; }

    // Starts the opaque phase.
    int32_t OnCreate(CREATESTRUCTW* create) override;
    // The end of the opaque phase starts the fade; each fade step lowers the opacity, the last
    // one destroys the window.
    bool OnTimer(UINT_PTR id, LPARAM procedure) override;
    // Frees the picture; the base then unbinds and deletes the object.
    void OnNcDestroy() override;
    bool OnPaint() override;
    // Nothing to erase: the picture covers the window.
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    // The picture at its own size, opaque, at (0, 0).
    bool RenderClient(GDI::cPictureDC& target) override;

private:
    Painter::cPicture m_picture;
    int32_t m_showMs = 0;
    int32_t m_fadeMs = 0;
    int32_t m_elapsedMs = 0;
};

}  // namespace Window
