#include "window/ProgressCtrl_win.h"

#include "painter/PictureDC_win.h"
#include "skin/Skin_win.h"
#include "window/ProgressCtrlRules.h"

namespace Window
{

int32_t cProgressCtrl::SetPos(int32_t position)
{
    const int32_t previous = m_position.exchange(position);
    HWND window = GetHandle();
    if (window == nullptr)
        return previous;
    // The bar's own visibility, whatever its parent's: a bar on a hidden page still counts as shown.
    const bool visible = (::GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    const ProgressVisibility change = ProgressAutoHide(autoHide, visible, position, minimum, maximum);
    if (change != ProgressVisibility::Keep) {
        const int command = change == ProgressVisibility::Hide ? SW_HIDE : SW_SHOWNA;
        // ShowWindow from another thread waits for the window's thread; the asynchronous form
        // posts the change instead, so a worker never blocks on a busy user-interface thread.
        if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId())
            ::ShowWindow(window, command);
        else
            ::ShowWindowAsync(window, command);
    }
    ::InvalidateRect(window, nullptr, TRUE);
    return previous;
}

bool cProgressCtrl::OnEraseBkgnd(GDI::cDC&)
{
    return true;
}

bool cProgressCtrl::OnPaint()
{
    PaintRendered();
    return true;
}

bool cProgressCtrl::RenderClient(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    if (skin == nullptr)
        return false;
    skin->DrawProgress(target, GetClientRect(), m_position.load(),
                       minimum, maximum);
    return true;
}

}  // namespace Window
