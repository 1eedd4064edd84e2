/*
 * Shows the splash picture and lets the window retire itself. Create loads the picture and makes a
 * centred popup; inside that creation OnCreate arms the show timer. Its expiry kills it and starts
 * the 10-ms fade timer, each fade tick feeds m_elapsedMs through NextSplashFadeStep and lowers the
 * alpha, and the last tick destroys the window. OnNcDestroy frees the picture as the object
 * deletes itself.
 */
#include "window/SplashWindow_win.h"

#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "resources/ResourceIds.h"
#include "window/SplashWindowRules.h"

namespace Window
{
namespace
{


}  // namespace

bool cSplashWindow::Create(cWindow* ownerFrame)
{
    Application::cWinApp* application = GetToolkitGlobals().application;
    if (application == nullptr)
        return false;
    // Frees any picture from an earlier call before loading anew.
    m_picture.Free();
    if (!application->FindResourceModule(RT_BITMAP, IDB_SPLASH).LoadBitmapResource(m_picture, IDB_SPLASH))
        return false;
    // Set before cWindow::Create because OnCreate, called during creation, reads both times to arm
    // the first timer.
    m_showMs = kSplashShowMs;
    m_fadeMs = kSplashFadeMs;
    const int32_t width = m_picture.GetWidth();
    const int32_t height = m_picture.GetHeight();
    // A picture larger than the screen gives a negative left or top, so it overhangs both edges
    // equally.
    const int32_t left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int32_t top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    if (!cWindow::Create(0, nullptr, WS_POPUP | WS_VISIBLE, left, top, left + width, top + height, ownerFrame,
                         nullptr, nullptr))
        return false;
    // Deleting itself only from here on: a window that failed during its creation leaves the
    // object to the caller, who could not otherwise tell whether it still exists.
    SetAutoDelete(true);
    Invalidate(true);
    ::UpdateWindow(GetHandle());
    return true;
}

int32_t cSplashWindow::OnCreate(CREATESTRUCTW* create)
{
    // The default handling runs first; its failure returns -1 and aborts the creation.
    const LRESULT result = DefWindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(create));
    if (result < 0)
        return -1;
    if (create != nullptr)
        OnAttach(static_cast<uint32_t>(create->style));
    // The fade always starts counting from zero.
    m_elapsedMs = 0;
    ::SetTimer(GetHandle(), kSplashShowTimer, static_cast<UINT>(SplashFirstInterval(m_showMs, m_fadeMs)), nullptr);
    return static_cast<int32_t>(result);
}

bool cSplashWindow::OnTimer(UINT_PTR id, LPARAM procedure)
{
    if (id == kSplashShowTimer) {
        ::KillTimer(GetHandle(), kSplashShowTimer);
        // With no fade time the window goes as soon as the opaque phase ends.
        if (m_fadeMs > 0)
            ::SetTimer(GetHandle(), kSplashFadeTimer, kSplashFadeStepMs, nullptr);
        else
            Destroy();  // deletes this object
        return true;
    }
    if (id == kSplashFadeTimer) {
        const cSplashFadeStep step = NextSplashFadeStep(m_elapsedMs, m_fadeMs);
        m_elapsedMs = step.elapsed;
        if (!step.ended) {
            SetAlpha(step.alpha);
            return true;
        }
        ::KillTimer(GetHandle(), kSplashFadeTimer);
        // Destroy deletes the object, so only the return follows; no member may be touched after
        // it.
        Destroy();  // deletes this object
        return true;
    }
    return cWindow::OnTimer(id, procedure);
}

void cSplashWindow::OnNcDestroy()
{
    // The picture is freed before the base deletes the object.
    m_picture.Free();
    cWindow::OnNcDestroy();  // unbinds, and deletes this object: nothing after it
}

bool cSplashWindow::OnPaint()
{
    PaintRendered();
    return true;
}

bool cSplashWindow::OnEraseBkgnd(GDI::cDC&)
{
    return true;
}

bool cSplashWindow::RenderClient(GDI::cPictureDC& target)
{
    if (m_picture.IsEmpty() || target.GetBuffer().IsEmpty())
        return false;
    Painter::cRenderContext context(&target.GetBuffer());
    // The whole picture is drawn at full opacity; the fade comes from the window's alpha, not from
    // here.
    context.DrawPicture(0, 0, &m_picture, m_picture.GetRect(), 255);
    return true;
}

}  // namespace Window
