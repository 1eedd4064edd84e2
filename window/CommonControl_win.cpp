#include "window/CommonControl_win.h"

#include "base/ToolkitGlobals.h"
#include "skin/Skin_win.h"

namespace Window
{

bool cCommonControl::Create(uint32_t style, uint32_t options, int32_t left, int32_t top, int32_t right,
                            int32_t bottom, cWindow* parent, int32_t id)
{
    cToolkitGlobals& globals = GetToolkitGlobals();
    HWND window = ::CreateWindowExW(WS_EX_CLIENTEDGE, Container::ToWin32(GetClassName()), nullptr, style, left, top,
                                    static_cast<int>(int64_t(right) - left), static_cast<int>(int64_t(bottom) - top),
                                    parent != nullptr ? parent->GetHandle() : nullptr,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    reinterpret_cast<HINSTANCE>(globals.instance), nullptr);
    if (window == nullptr)
        return false;
    // The font goes to the native control before the object takes the window over, so that
    // OnAttach already sees it; the native control keeps it either way.
    if (globals.skin != nullptr)
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(globals.skin->GetNormalFont()), TRUE);
    Subclass(window, options);
    return true;
}

LRESULT cCommonControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window object's default already calls the saved procedure of a subclassed window.
    return cWindow::DefWindowProc(message, wParam, lParam);
}

HFONT cCommonControl::GetFont()
{
    return reinterpret_cast<HFONT>(DefWindowProc(WM_GETFONT, 0, 0));
}

void cCommonControl::SetFont(HFONT font, bool redraw)
{
    cWindow::SetFont(font, false);
    DefWindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
}

}  // namespace Window
