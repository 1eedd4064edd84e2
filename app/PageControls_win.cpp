/*
 * Creates the plain native statics of pages that are built in code, moves child windows only when
 * their place changes, and reads list texts from the language tables; none of these helpers keeps
 * any state.
 */
#include "app/PageControls_win.h"

#include "base/ToolkitGlobals.h"
#include "window/LanguageText.h"

HWND CreatePageStatic(Window::cWindow& page, int32_t id, const char16_t* text, uint32_t style, uint32_t exStyle)
{
    Container::cWideString caption;
    // Id -1 skips the lookup, so a static that has text only never picks up a caption; a null text
    // gives an empty caption.
    if (id == -1 || !Window::LanguageCaption(id, caption))
        caption.Assign(text != nullptr ? text : u"");
    return ::CreateWindowExW(exStyle, L"Static", Container::ToWin32(caption.GetText()), WS_CHILD | WS_VISIBLE | style,
                             0, 0, 0, 0, page.GetHandle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             reinterpret_cast<HINSTANCE>(Window::GetToolkitGlobals().instance), nullptr);
}

void PlaceChild(HWND window, const cRect& r)
{
    if (window == nullptr)
        return;
    RECT now;
    ::GetWindowRect(window, &now);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&now), 2);
    if (now.left == r.left && now.top == r.top && now.right == r.right && now.bottom == r.bottom)
        return;
    ::MoveWindow(window, r.left, r.top, r.GetWidth(), r.GetHeight(), TRUE);
}

Container::cWideString PageText(int32_t id)
{
    Container::cWideString text;
    if (!Window::LanguageTextNoMnemonic(id, text))
        text.Assign(u"");
    return text;
}
