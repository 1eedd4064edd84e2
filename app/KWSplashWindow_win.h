#pragma once
// The program's splash: the splash picture with the short version centred in its bottom band.
#include "window/SplashWindow_win.h"

class cKWSplashWindow : public Window::cSplashWindow {
public:
    cKWSplashWindow() = default;

    // The picture, then "Ver. major.minor" in the bottom 35 pixels.
    bool RenderClient(GDI::cPictureDC& target) override;
    // The start panel under the splash is painted again once the splash is gone.
    void OnDestroy() override;
};
