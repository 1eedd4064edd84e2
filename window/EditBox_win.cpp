/*
 * Wraps the native Edit control. It swallows the change notifications caused by its own
 * SetTextQuiet and hands clipboard and undo shortcuts straight to the control before the caller's
 * message handling. For a plain child edit it paints a skinned frame in place of the window's own
 * non-client frame. It also turns a Return the control does not want into an IDOK command to the
 * parent. The frame is redrawn on focus and enable changes, because its drawing depends on the
 * focus.
 */
#include "window/EditBox_win.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"

#include <cwchar>

namespace Window
{

bool cEditBox::SetTextQuiet(const char16_t* text)
{
    // OnCommand reads m_quiet while SetWindowTextW sends its EN_UPDATE and EN_CHANGE
    // notifications, so they are answered as handled.
    m_quiet = true;
    const BOOL result = ::SetWindowTextW(GetHandle(), text != nullptr ? Container::ToWin32(text) : L"");
    m_quiet = false;
    return result != FALSE;
}

int32_t cEditBox::GetInt() const
{
    Container::cWideString text;
    GetText(text);
    // _wtoi reads the leading number: "12ab" gives 12, and text without one gives 0.
    return static_cast<int32_t>(::_wtoi(Container::ToWin32(text.GetText())));
}

bool cEditBox::PreTranslateMessage(MSG* message)
{
    if (message == nullptr || message->message != WM_KEYDOWN || message->hwnd != GetHandle() ||
        GetHandle() == nullptr)
        return false;
    const cModifierState keys = GetModifierKeys();
    const WPARAM key = message->wParam;
    const bool popup = (::GetWindowLongPtrW(GetHandle(), GWL_STYLE) & WS_POPUP) != 0;
    bool take = false;
    // The keys taken are Ctrl with Insert, A, C, V, X, Y or Z, and Shift with Insert or Delete. A
    // taken key is translated and dispatched here, so the caller's further handling never sees it.
    if (keys.ctrl)
        take = key == VK_INSERT || key == 'A' || key == 'C' || key == 'V' || key == 'X' || key == 'Y' || key == 'Z';
    else if (keys.shift && (key == VK_INSERT || key == VK_DELETE))
        take = true;
    // A popup edit takes every key pressed without Ctrl or Alt, which keeps navigation keys inside
    // it.
    if (!take && !keys.ctrl && !keys.alt && popup)
        take = true;
    if (!take)
        return false;
    ::TranslateMessage(message);
    ::DispatchMessageW(message);
    return true;
}

bool cEditBox::OnCommand(int32_t, int32_t code, cWindow* sender)
{
    // Handled only for the edit's own change notifications while SetTextQuiet runs; everything
    // else is declined and goes on as usual.
    return m_quiet && sender == this && (code == EN_CHANGE || code == EN_UPDATE);
}

const char16_t* cEditBox::GetClassName() const
{
    return u"Edit";
}

bool cEditBox::UsesWindowFrame() const
{
    HWND window = GetHandle();
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE));
    // A top-level edit, one with a full caption or one with a scroll bar keeps the window's frame
    // painting; only a plain child edit gets the skinned frame.
    const bool topLevel = (style & WS_CHILD) == 0 || ::GetParent(window) == nullptr;
    return topLevel || (style & WS_CAPTION) == WS_CAPTION || (style & (WS_VSCROLL | WS_HSCROLL)) != 0;
}

bool cEditBox::HasSpinAttached() const
{
    // An attached spin is found as the next window in z-order whose spin buddy is this edit.
    cWindow* next = GetRelatedObject(GW_HWNDNEXT);
    return next != nullptr && next->GetSpinBuddy() == this;
}

void cEditBox::OnNcPaint(HRGN region)
{
    if (GetHandle() == nullptr)
        return;
    if (UsesWindowFrame()) {
        cWindow::OnNcPaint(region);
        return;
    }
    // The frame only: the client area is the native edit's.
    PaintNonClient(region, true);
}

void cEditBox::RenderNonClient(GDI::cDC& dc)
{
    HWND window = GetHandle();
    Skin::cSkin* skin = GetSkin();
    if (window == nullptr || skin == nullptr)
        return;
    if (UsesWindowFrame()) {
        cWindow::RenderNonClient(dc);
        return;
    }
    RECT windowRect;
    if (!::GetWindowRect(window, &windowRect))
        return;
    const int32_t width = windowRect.right - windowRect.left;
    const int32_t height = windowRect.bottom - windowRect.top;
    // The frame is drawn into an offscreen picture the size of the window and copied in one blit.
    // The dialog background is filled first, so whatever the frame leaves uncovered shows the
    // dialog's colour.
    GDI::cPictureDC buffer;
    if (!buffer.Create(width, height))
        return;
    const cRect whole(0, 0, width, height);
    {
        Painter::cRenderContext context(&buffer.GetBuffer());
        context.FillView(skin->Color(Skin::cColorSet::DialogBack));
        const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE));
        const uint32_t exStyle = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
        // The last argument selects the focused look, which OnSetFocus and OnKillFocus refresh by
        // redrawing the frame.
        skin->DrawEditFrame(context, whole, style, exStyle, HasSpinAttached(), ::GetFocus() == window);
    }
    dc.BlitFrom(0, 0, buffer, whole);
}

bool cEditBox::OnEraseBkgnd(GDI::cDC& dc)
{
    // The native edit fills its background through WM_CTLCOLOREDIT.
    DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetHandle()), 0);
    return true;
}

void cEditBox::OnSetFocus(cWindow* previous)
{
    cWindow::OnSetFocus(previous);
    if (GetHandle() != nullptr)
        ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void cEditBox::OnKillFocus(cWindow* next)
{
    cWindow::OnKillFocus(next);
    if (GetHandle() != nullptr)
        ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void cEditBox::OnEnable(bool enable)
{
    cWindow::OnEnable(enable);
    if (GetHandle() != nullptr)
        ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
}

bool cEditBox::WantsReturn()
{
    MSG message{};
    message.hwnd = GetHandle();
    message.message = WM_KEYDOWN;
    message.wParam = VK_RETURN;
    // WM_GETDLGCODE is asked with a made-up Return key-down message. An edit that answers
    // DLGC_WANTALLKEYS handles Return itself.
    const LRESULT code = ::SendMessageW(GetHandle(), WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&message));
    return (code & DLGC_WANTALLKEYS) != 0;
}

void cEditBox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    // A Return the edit does not want is sent to the parent as IDOK, with this edit as the sender,
    // and is not passed on.
    if (key == VK_RETURN && !WantsReturn()) {
        if (cWindow* parent = GetParentObject())
            ::SendMessageW(parent->GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, 0), reinterpret_cast<LPARAM>(GetHandle()));
        return;
    }
    cWindow::OnKeyDown(key, repeat, flags);
}

void cEditBox::OnChar(uint32_t character, uint32_t repeat, uint32_t flags)
{
    // The matching WM_CHAR of that Return is dropped as well, so the control never sees the Return
    // that became IDOK.
    if (character == VK_RETURN && !WantsReturn())
        return;
    cWindow::OnChar(character, repeat, flags);
}

}  // namespace Window
