/*
 * Draws the splash window as the base splash picture with a "Ver. major.minor" line across its
 * bottom 35 pixels. When the splash is destroyed, it invalidates the start panel so that the panel
 * paints again once the splash is gone.
 */
#include "app/KWSplashWindow_win.h"

#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/Skin_win.h"

bool cKWSplashWindow::RenderClient(GDI::cPictureDC& target)
{
    if (!cSplashWindow::RenderClient(target))
        return false;
    cKWApp* app = GetKWApp();
    Application::cFixedFileInfo info;
    // When there is no application, version record or skin, the base picture alone stands and true
    // is still returned.
    if (app == nullptr || !app->GetVersionInfo(info) || GetSkin() == nullptr)
        return true;
    Container::cWideString text;
    // Only the major and minor parts are shown: fileVersionMS 0x00030002 gives "Ver. 3.2".
    text.Format(u"Ver. %d.%d", int32_t(int16_t(info.fileVersionMS >> 16)),
                int32_t(int16_t(info.fileVersionMS & 0xffff)));
    Painter::cFontInfo font = GetSkin()->GetNormalFontInfo();
    font.size = 20.0f;
    font.width = 20.0f;
    font.colour = 0xff000000;
    RECT client;
    ::GetClientRect(GetHandle(), &client);
    Painter::cRenderContext context(&target.GetBuffer());
    context.DrawText(text, client.left, client.bottom - 35, client.right, client.bottom, font, 0xff333333, 5);
    return true;
}

void cKWSplashWindow::OnDestroy()
{
    cSplashWindow::OnDestroy();
    cMainFrame* frame = GetMainFrame();
    // The panel is invalidated only when its window exists.
    if (frame != nullptr && frame->GetIntro().GetHandle() != nullptr)
        frame->GetIntro().Invalidate(false);
}
