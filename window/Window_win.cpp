/*
 * Binds toolkit window objects to Win32 windows and turns raw messages into virtual handlers. An
 * object is bound by storing its pointer in GWLP_USERDATA. During Create, the global creating slot
 * carries the object until ToolkitWindowProc sees the window's first message. CreateNative and
 * Subclass bind straight away and may replace the window procedure, keeping the old one in
 * m_savedProc. WindowProc unpacks each message for a handler; default handlers repack it and pass
 * it to CallDefault, which calls the saved procedure or DefWindowProcW. Free helpers route the
 * mouse wheel to the window under the cursor and read the modifier keys.
 */
#include "window/Window_win.h"
#include "window/Window_p.h"

#include "base/ToolkitGlobals.h"
#include "painter/DC_win.h"
#include "painter/Picture.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/Dialog_win.h"
#include "window/DropTarget_win.h"
#include "window/Menu_win.h"
#include "window/NonClientLayout.h"

#include <windowsx.h>

#include <algorithm>

namespace Window
{
namespace
{

// Lets a null object stand for a null handle wherever a handler repacks a window into a message.
HWND HandleOf(const cWindow* window)
{
    return window != nullptr ? window->GetHandle() : nullptr;
}

// Each half is cut to 16 bits. A negative wheel delta such as -120 becomes the word 0xFF88, which
// GET_WHEEL_DELTA_WPARAM reads back as -120.
WPARAM PackWords(uint32_t low, uint32_t high)
{
    return MAKEWPARAM(static_cast<WORD>(low), static_cast<WORD>(high));
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// ---- Construction and binding.

cWindow::cWindow() : m_skin(GetToolkitGlobals().skin)
{
}

// Undoes only the hooks that still point at this object: the creating slot, the user-data pointer
// and the window procedure. A window that was rebound or subclassed again in the meantime is left
// alone. The window itself is not destroyed.
cWindow::~cWindow()
{
    cToolkitGlobals& globals = GetToolkitGlobals();
    if (globals.creating == this)
        globals.creating = nullptr;
    // An unbound handle, or one the system has already destroyed, has nothing to undo.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return;
    if (reinterpret_cast<cWindow*>(::GetWindowLongPtrW(m_hWnd, GWLP_USERDATA)) == this)
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    // The saved procedure goes back only while ToolkitWindowProc is still the installed one.
    // Restoring it over a later subclass would cut that subclass out of the chain.
    if (m_savedProc != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == ToolkitWindowProc)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_savedProc));
}

// Returns whatever the window's user data holds. For toolkit windows Bind sets it and OnNcDestroy
// and the destructor clear it.
cWindow* cWindow::FromHandle(HWND window)
{
    if (window == nullptr)
        return nullptr;
    return reinterpret_cast<cWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

cWindow* cWindow::GetFocusObject()
{
    return FromHandle(::GetFocus());
}

// Once the object is stored, FromHandle finds it. The skin is refreshed to the current global one.
void cWindow::Bind(HWND window)
{
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_hWnd = window;
    m_skin = GetToolkitGlobals().skin;
}

// For a window made by Create, the first message arrives before CreateWindowExW returns. The
// object waiting in the creating slot is bound then, and the slot is emptied so that it binds one
// window only. Messages for a window with no object and no pending creation go to DefWindowProcW.
LRESULT CALLBACK ToolkitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    cWindow* object = cWindow::FromHandle(window);
    if (object == nullptr) {
        cToolkitGlobals& globals = GetToolkitGlobals();
        if (globals.creating == nullptr)
            return ::DefWindowProcW(window, message, wParam, lParam);
        object = globals.creating;
        globals.creating = nullptr;
        object->Bind(window);
    }
    return object->WindowProc(message, wParam, lParam);
}

bool cWindow::Create(uint32_t exStyle, const char16_t* title, uint32_t style, int32_t left, int32_t top,
                     int32_t right, int32_t bottom, HWND parent, HMENU idOrMenu, void* parameter)
{
    cToolkitGlobals& globals = GetToolkitGlobals();
    // Right and bottom are edges, not sizes, and the difference is taken in 64 bits. Example: left
    // 10 and right 110 give width 100. kDefaultExtent lets the system choose that size.
    const int width = right == kDefaultExtent ? CW_USEDEFAULT : static_cast<int>(int64_t(right) - left);
    const int height = bottom == kDefaultExtent ? CW_USEDEFAULT : static_cast<int>(int64_t(bottom) - top);
    // The slot must be filled before the call, because WM_NCCREATE and WM_CREATE arrive inside
    // CreateWindowExW and bind the object through ToolkitWindowProc.
    globals.creating = this;
    HWND window = ::CreateWindowExW(exStyle, Container::ToWin32(GetClassName()),
                                    title != nullptr ? Container::ToWin32(title) : nullptr, style, left, top, width,
                                    height, parent, idOrMenu, reinterpret_cast<HINSTANCE>(globals.instance),
                                    parameter);
    // A window that never received a message (an unknown class, say) leaves the object in the
    // slot: clear it, so that it cannot bind whichever window is created next.
    if (globals.creating == this)
        globals.creating = nullptr;
    if (window == nullptr)
        return false;  // the object may be gone already (auto-delete on a failed creation)
    // This also sets the handle when the class's procedure is not ToolkitWindowProc, since such a
    // window never bound the object.
    m_hWnd = window;
    return true;
}

bool cWindow::Create(uint32_t exStyle, const char16_t* title, uint32_t style, int32_t left, int32_t top,
                     int32_t right, int32_t bottom, cWindow* parent, HMENU idOrMenu, void* parameter)
{
    // Same as the handle overload; a null parent object passes a null parent handle.
    return Create(exStyle, title, style, left, top, right, bottom, HandleOf(parent), idOrMenu, parameter);
}

// Creates a window of GetClassName's class without the creating slot, so the class's own procedure
// runs creation without the object. The object is bound afterwards. With subclass, the procedure
// is also swapped and OnAttach runs with no extra style. Without it, messages stay with the class
// procedure even though FromHandle finds the object.
bool cWindow::CreateNative(uint32_t exStyle, const char16_t* title, uint32_t style, int32_t left, int32_t top,
                           int32_t right, int32_t bottom, cWindow* parent, int32_t id, bool subclass)
{
    cToolkitGlobals& globals = GetToolkitGlobals();
    HWND window = ::CreateWindowExW(exStyle, Container::ToWin32(GetClassName()),
                                    title != nullptr ? Container::ToWin32(title) : nullptr, style, left, top,
                                    static_cast<int>(int64_t(right) - left), static_cast<int>(int64_t(bottom) - top),
                                    HandleOf(parent), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    reinterpret_cast<HINSTANCE>(globals.instance), nullptr);
    if (window == nullptr)
        return false;
    Bind(window);
    if (subclass) {
        m_savedProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC));
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ToolkitWindowProc));
        OnAttach(0);
    }
    return true;
}

// Takes over an existing window. The current procedure is saved for CallDefault. The object is
// stored before the procedure swap, so ToolkitWindowProc never sees this window without its
// object. OnAttach then adds the requested style bits. Always returns true.
bool cWindow::Subclass(HWND window, uint32_t style)
{
    m_hWnd = window;
    m_savedProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC));
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ToolkitWindowProc));
    m_skin = GetToolkitGlobals().skin;
    OnAttach(style);
    return true;
}

// ---- Dispatch.

LRESULT cWindow::CallDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window's own procedure is its default; other windows fall back to
    // DefWindowProcW. The handle is a parameter because OnNcDestroy calls this after m_hWnd is
    // cleared.
    if (m_savedProc != nullptr)
        return ::CallWindowProcW(m_savedProc, window, message, wParam, lParam);
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT cWindow::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallDefault(m_hWnd, message, wParam, lParam);
}

// Coordinates are read signed with GET_X_LPARAM, so points left of or above the window stay
// negative. The word halves are read unsigned for messages that pack sizes or codes. Each
// handler's bool becomes the value its message expects, for example 1 when OnEraseBkgnd has
// erased.
LRESULT cWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int32_t x = GET_X_LPARAM(lParam);
    const int32_t y = GET_Y_LPARAM(lParam);
    const uint32_t lowW = LOWORD(wParam), highW = HIWORD(wParam);
    const uint32_t lowL = LOWORD(lParam), highL = HIWORD(lParam);
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_MOVE:
        OnMove(x, y);
        return 0;
    case WM_SIZE:
        // The WM_SIZE width and height come from the unsigned words, because sizes are not
        // negative.
        OnSize(static_cast<int32_t>(wParam), static_cast<int32_t>(lowL), static_cast<int32_t>(highL));
        return 0;
    case WM_ACTIVATE:
        OnActivate(static_cast<int32_t>(lowW), FromHandle(reinterpret_cast<HWND>(lParam)), highW != 0);
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case WM_ENABLE:
        OnEnable(wParam != 0);
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession(static_cast<uint32_t>(lParam)) ? 1 : 0;
    case WM_ERASEBKGND: {
        // The DC is the one the system passes with the message, wrapped only for the handler's
        // call.
        GDI::cDC dc(reinterpret_cast<HDC>(wParam), false);
        return OnEraseBkgnd(dc) ? 1 : 0;
    }
    case WM_ENDSESSION:
        OnEndSession(wParam != 0, static_cast<uint32_t>(lParam));
        return 0;
    case WM_SHOWWINDOW:
        OnShowWindow(wParam != 0, static_cast<int32_t>(lParam));
        return 0;
    case WM_SETCURSOR:
        // The hit-test code is sign-extended through int16_t, so negative codes such as HTERROR
        // stay negative.
        return OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), static_cast<int16_t>(lowL),
                           static_cast<int32_t>(highL))
                   ? 1
                   : 0;
    // Only menu items (wParam 0) are drawn and measured here. A control's items go to the default
    // procedure.
    case WM_DRAWITEM:
        if (wParam != 0)
            return DefWindowProc(message, wParam, lParam);
        OnDrawItem(0, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return 1;
    case WM_MEASUREITEM:
        if (wParam != 0)
            return DefWindowProc(message, wParam, lParam);
        return OnMeasureItem(0, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) ? 1 : 0;
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam), lParam != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetFont());
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_NOTIFY:
        return NotifyMessage(wParam, lParam);
    case WM_CONTEXTMENU:
        OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), x, y);
        return 0;
    case WM_STYLECHANGED:
        OnStyleChanged(static_cast<int32_t>(wParam), reinterpret_cast<STYLESTRUCT*>(lParam));
        return 0;
    case WM_NCCREATE:
        return OnNcCreate(reinterpret_cast<CREATESTRUCTW*>(lParam)) ? 1 : 0;
    case WM_NCDESTROY:
        OnNcDestroy();  // may delete this object: nothing after it
        return 0;
    case WM_NCCALCSIZE:
        return OnNcCalcSize(wParam != 0, lParam);
    case WM_NCPAINT:
        OnNcPaint(reinterpret_cast<HRGN>(wParam));
        return 0;
    case WM_GETDLGCODE:
        return OnGetDlgCode(static_cast<int32_t>(wParam), reinterpret_cast<MSG*>(lParam));
    case WM_NCMOUSEMOVE:
        OnNcMouseMove(static_cast<int32_t>(wParam), x, y);
        return 0;
    case WM_NCLBUTTONDOWN:
        OnNcLButtonDown(static_cast<int32_t>(wParam), x, y);
        return 0;
    case WM_NCLBUTTONUP:
        OnNcLButtonUp(static_cast<int32_t>(wParam), x, y);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        OnNcLButtonDblClk(static_cast<int32_t>(wParam), x, y);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<uint32_t>(wParam), lowL, highL);
        return 0;
    case WM_KEYUP:
        OnKeyUp(static_cast<uint32_t>(wParam), lowL, highL);
        return 0;
    case WM_CHAR:
        OnChar(static_cast<uint32_t>(wParam), lowL, highL);
        return 0;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(static_cast<uint32_t>(wParam), lowL, highL);
        return 0;
    case WM_SYSKEYUP:
        OnSysKeyUp(static_cast<uint32_t>(wParam), lowL, highL);
        return 0;
    case WM_COMMAND:
        return CommandMessage(wParam, lParam);
    case WM_SYSCOMMAND:
        OnSysCommand(wParam, lParam);
        return 0;
    case WM_TIMER:
        // A timer the object does not claim goes to the default procedure, which calls a TIMERPROC
        // passed in lParam.
        if (OnTimer(wParam, lParam))
            return 0;
        return DefWindowProc(message, wParam, lParam);
    case WM_HSCROLL:
        OnHScroll(static_cast<int32_t>(lowW), static_cast<int32_t>(highW), FromHandle(reinterpret_cast<HWND>(lParam)));
        return 0;
    case WM_VSCROLL:
        OnVScroll(static_cast<int32_t>(lowW), static_cast<int32_t>(highW), FromHandle(reinterpret_cast<HWND>(lParam)));
        return 0;
    // The menu wrapper only lends the handle to the handler for this message.
    case WM_INITMENU: {
        cMenu menu(reinterpret_cast<HMENU>(wParam), false);
        OnInitMenu(menu);
        return 0;
    }
    case WM_INITMENUPOPUP: {
        cMenu menu(reinterpret_cast<HMENU>(wParam), false);
        OnInitMenuPopup(menu, static_cast<int32_t>(lowL), highL != 0);
        return 0;
    }
    case WM_MENUSELECT:
        OnMenuSelect(static_cast<int32_t>(lowW), static_cast<int32_t>(highW), reinterpret_cast<HMENU>(lParam));
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // All control colour messages share ColorMessage, which picks colours by message.
        return ColorMessage(message, wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<uint32_t>(wParam), x, y);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<uint32_t>(wParam), x, y);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<uint32_t>(wParam), x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<uint32_t>(wParam), x, y);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<uint32_t>(wParam), x, y);
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<uint32_t>(wParam), x, y);
        return 0;
    case WM_MBUTTONDOWN:
        OnMButtonDown(static_cast<uint32_t>(wParam), x, y);
        return 0;
    case WM_MBUTTONUP:
        OnMButtonUp(static_cast<uint32_t>(wParam), x, y);
        return 0;
    case WM_MOUSEWHEEL:
        // Wheel coordinates are screen coordinates, unlike those of the other mouse messages here.
        return OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), x, y) ? 1 : 0;
    case WM_SIZING:
        return OnSizing(static_cast<int32_t>(wParam), reinterpret_cast<RECT*>(lParam)) ? 1 : 0;
    case WM_DROPFILES:
        OnDropFilesRaw(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_MOUSEHOVER:
        OnMouseHover(static_cast<uint32_t>(wParam), x, y);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_PRINTCLIENT:
        return PrintClientMessage(wParam, lParam);
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT cWindow::CommandMessage(WPARAM wParam, LPARAM lParam)
{
    // Menus and accelerators leave lParam null. Their sender is then null, and only this window's
    // OnCommand sees them.
    const int32_t id = LOWORD(wParam);
    const int32_t code = HIWORD(wParam);
    cWindow* sender = FromHandle(reinterpret_cast<HWND>(lParam));
    // A control sees its own notifications first; its parent gets those it does not take.
    if (sender != nullptr && sender != this && sender->OnCommand(id, code, sender))
        return 0;
    if (OnCommand(id, code, sender))
        return 0;
    // An unclaimed command reaches the default procedure, which for a subclassed control is its
    // own.
    return DefWindowProc(WM_COMMAND, wParam, lParam);
}

// The order is the reverse of CommandMessage. The receiving window looks first, then the sending
// control if it has an object. A handler that claims the message sets result, which becomes the
// message's return value.
LRESULT cWindow::NotifyMessage(WPARAM wParam, LPARAM lParam)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    LRESULT result = 0;
    if (OnNotify(header, &result))
        return result;
    // A null header skips the sender's look and goes straight to the default procedure.
    cWindow* sender = header != nullptr ? FromHandle(header->hwndFrom) : nullptr;
    if (sender != nullptr && sender != this) {
        // Reset, so the sender starts from 0 whatever the receiver wrote before declining.
        result = 0;
        if (sender->OnNotify(header, &result))
            return result;
    }
    return DefWindowProc(WM_NOTIFY, wParam, lParam);
}

// Without a skin, the default colours apply. Otherwise the control's DC gets the skin's text and
// background colours, and one of the skin's brushes is returned for the system to paint the
// background with. Buttons and scroll bars get only a brush.
LRESULT cWindow::ColorMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_skin == nullptr)
        return DefWindowProc(message, wParam, lParam);
    GDI::cDC dc(reinterpret_cast<HDC>(wParam), false);
    const Skin::cSkin& skin = *m_skin;
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORDLG:
        dc.SetTextColor(skin.Color(Skin::cColorSet::FaceText));
        dc.SetBkColor(skin.Color(Skin::cColorSet::DialogBack));
        return reinterpret_cast<LRESULT>(skin.GetDialogBrush());
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        dc.SetTextColor(skin.Color(Skin::cColorSet::WindowText));
        dc.SetBkColor(skin.Color(Skin::cColorSet::WindowBack));
        return reinterpret_cast<LRESULT>(skin.GetWindowBrush());
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(skin.GetFaceBrush());
    case WM_CTLCOLORSCROLLBAR:
        return reinterpret_cast<LRESULT>(skin.GetWindowBrush());
    default:  // WM_CTLCOLORSTATIC
        dc.SetTextColor(skin.Color(Skin::cColorSet::WindowText));
        dc.SetBkColor(skin.Color(Skin::cColorSet::DialogBack));
        return reinterpret_cast<LRESULT>(skin.GetDialogBrush());
    }
}

LRESULT cWindow::PrintClientMessage(WPARAM wParam, LPARAM lParam)
{
    // Falls back to the default procedure when the window cannot render itself into a picture.
    if (!PrintRendered(reinterpret_cast<HDC>(wParam)))
        return DefWindowProc(WM_PRINTCLIENT, wParam, lParam);
    return 0;
}

// Renders the whole client area into an off-screen picture with RenderClient and copies it to the
// DC at 0,0. Returns false for an empty client area, a picture that cannot be made, or a
// RenderClient that declines; the base RenderClient always declines.
bool cWindow::PrintRendered(HDC dc)
{
    RECT client;
    if (!::GetClientRect(m_hWnd, &client) || client.right <= 0 || client.bottom <= 0)
        return false;
    GDI::cPictureDC buffer;
    if (!buffer.Create(client.right, client.bottom) || !RenderClient(buffer))
        return false;
    GDI::cDC target(dc, false);
    target.BlitFrom(0, 0, buffer, cRect(0, 0, client.right, client.bottom));
    return true;
}

bool cWindow::PaintRendered()
{
    // Renders the same way as PrintRendered but copies to the window's paint DC. Just before the
    // copy, ExcludeFromPaint may clip away parts the window paints some other way.
    GDI::cPaintDC dc(m_hWnd);
    RECT client;
    if (!::GetClientRect(m_hWnd, &client) || client.right <= 0 || client.bottom <= 0)
        return false;
    GDI::cPictureDC buffer;
    if (!buffer.Create(client.right, client.bottom) || !RenderClient(buffer))
        return false;
    ExcludeFromPaint(dc.GetHandle(), client);
    dc.BlitFrom(0, 0, buffer, cRect(0, 0, client.right, client.bottom));
    return true;
}

// The base excludes nothing.
void cWindow::ExcludeFromPaint(HDC, const RECT&) {}

// ---- Base operations.

void cWindow::Destroy()
{
    // Only asks the system to destroy the window. The handle is cleared later, in OnNcDestroy.
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd);
}

void cWindow::Redraw(bool children)
{
    if (m_hWnd == nullptr)
        return;
    // The frame and the client are both invalidated and erased. Without RDW_ALLCHILDREN, each
    // child is handled by the loop below.
    const UINT flags = RDW_FRAME | RDW_ERASE | RDW_INVALIDATE;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, flags);
    if (!children)
        return;
    // A toolkit child recurses into its own children. Any other child window is redrawn alone.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (cWindow* object = FromHandle(child))
            object->Redraw(true);
        else
            ::RedrawWindow(child, nullptr, nullptr, flags);
    }
}

void cWindow::Retranslate()
{
}

void cWindow::RecalcLayout()
{
}

void cWindow::OnDropFiles(const Container::cStringList&, int32_t, int32_t)
{
}

bool cWindow::PreTranslateMessage(MSG*)
{
    return false;
}

bool cWindow::OnMeasureItem(int32_t id, MEASUREITEMSTRUCT* measure)
{
    // Passes the measure request on unchanged; nonzero from the default procedure becomes true.
    return DefWindowProc(WM_MEASUREITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(measure)) != 0;
}

void cWindow::OnDrawItem(int32_t, DRAWITEMSTRUCT*)
{
}

bool cWindow::OnCommand(int32_t, int32_t, cWindow*)
{
    return false;
}

bool cWindow::OnUpdateCommandUI(cControlModifier&)
{
    return false;
}

bool cWindow::OnNotify(NMHDR*, LRESULT*)
{
    return false;
}

const char16_t* cWindow::GetClassName() const
{
    // The class Create and CreateNative use, unless a derived window names another.
    return u"VeskWindow";
}

// Adds the given style bits and writes only when some are missing. Bits already set are kept and
// none are removed. Example: asking for WS_VSCROLL on a window that has it changes nothing.
void cWindow::OnAttach(uint32_t style)
{
    const LONG_PTR current = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    const uint32_t have = static_cast<uint32_t>(current);
    if ((have & style) != style)
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(static_cast<LONG>(have | style)));
}

bool cWindow::OnNcCreate(CREATESTRUCTW* create)
{
    return DefWindowProc(WM_NCCREATE, 0, reinterpret_cast<LPARAM>(create)) != 0;
}

void cWindow::OnNcDestroy()
{
    // Unbind first, so that nothing reaches the object after this; default processing still
    // needs the handle, and a subclassed window its own procedure.
    HWND window = m_hWnd;
    if (window != nullptr)
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    m_hWnd = nullptr;
    CallDefault(window, WM_NCDESTROY, 0, 0);
    // m_savedProc is cleared only after the saved procedure has had its WM_NCDESTROY.
    m_savedProc = nullptr;
    // With auto-delete, the object is deleted here. WindowProc touches nothing after this call.
    if (m_autoDelete)
        delete this;
}

int32_t cWindow::OnCreate(CREATESTRUCTW* create)
{
    const LRESULT result = DefWindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(create));
    // OnAttach runs only when default creation succeeded (a result of 0 or more), with the style
    // the window was created with.
    if (result >= 0 && create != nullptr)
        OnAttach(static_cast<uint32_t>(create->style));
    return static_cast<int32_t>(result);
}

void cWindow::OnDestroy()
{
    DefWindowProc(WM_DESTROY, 0, 0);
}

void cWindow::OnClose()
{
    DefWindowProc(WM_CLOSE, 0, 0);
}

bool cWindow::OnQueryEndSession(uint32_t flags)
{
    return DefWindowProc(WM_QUERYENDSESSION, 0, static_cast<LPARAM>(flags)) != 0;
}

void cWindow::OnEndSession(bool ending, uint32_t flags)
{
    DefWindowProc(WM_ENDSESSION, ending ? TRUE : FALSE, static_cast<LPARAM>(flags));
}

void cWindow::OnShowWindow(bool show, int32_t status)
{
    DefWindowProc(WM_SHOWWINDOW, show ? TRUE : FALSE, static_cast<LPARAM>(status));
}

void cWindow::OnStyleChanged(int32_t which, STYLESTRUCT* styles)
{
    DefWindowProc(WM_STYLECHANGED, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(styles));
}

LRESULT cWindow::OnGetDlgCode(int32_t key, MSG* message)
{
    return DefWindowProc(WM_GETDLGCODE, static_cast<WPARAM>(key), reinterpret_cast<LPARAM>(message));
}

void cWindow::OnMove(int32_t x, int32_t y)
{
    DefWindowProc(WM_MOVE, 0, PackPoint(x, y));
}

bool cWindow::OnSizing(int32_t edge, RECT* rect)
{
    // With no minimum track size, the default procedure decides. Otherwise ClampSizingRect clamps
    // the dragged rectangle for the edge being dragged and writes it back. True tells the system
    // the rectangle may have changed.
    if (minimumTrackWidth == 0 && minimumTrackHeight == 0)
        return DefWindowProc(WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(rect)) != 0;
    if (rect == nullptr)
        return true;
    cRect r(rect->left, rect->top, rect->right, rect->bottom);
    ClampSizingRect(edge, minimumTrackWidth, minimumTrackHeight, r);
    rect->left = r.left;
    rect->top = r.top;
    rect->right = r.right;
    rect->bottom = r.bottom;
    return true;
}

void cWindow::OnSize(int32_t type, int32_t width, int32_t height)
{
    DefWindowProc(WM_SIZE, static_cast<WPARAM>(type), PackPoint(width, height));
}

void cWindow::OnWindowPosChanged(WINDOWPOS* position)
{
    DefWindowProc(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(position));
}

bool cWindow::OnEraseBkgnd(GDI::cDC& dc)
{
    return DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetHandle()), 0) != 0;
}

bool cWindow::OnPaint()
{
    DefWindowProc(WM_PAINT, 0, 0);
    return true;
}

HFONT cWindow::GetFont()
{
    // The handle given with WM_SETFONT, or null until one is given.
    return m_font;
}

void cWindow::SetFont(HFONT font, bool redraw)
{
    m_font = font;
    // Only a bound window can be invalidated. The font is stored either way.
    if (redraw && m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void cWindow::OnHScroll(int32_t code, int32_t position, cWindow* sender)
{
    DefWindowProc(WM_HSCROLL, PackWords(static_cast<uint32_t>(code), static_cast<uint32_t>(position)),
                  reinterpret_cast<LPARAM>(HandleOf(sender)));
}

void cWindow::OnVScroll(int32_t code, int32_t position, cWindow* sender)
{
    DefWindowProc(WM_VSCROLL, PackWords(static_cast<uint32_t>(code), static_cast<uint32_t>(position)),
                  reinterpret_cast<LPARAM>(HandleOf(sender)));
}

bool cWindow::OnSetCursor(cWindow* window, int32_t hit, int32_t message)
{
    return DefWindowProc(WM_SETCURSOR, reinterpret_cast<WPARAM>(HandleOf(window)),
                         PackPoint(hit, message)) != 0;
}

void cWindow::OnContextMenu(cWindow* window, int32_t x, int32_t y)
{
    DefWindowProc(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(HandleOf(window)), PackPoint(x, y));
}

void cWindow::OnSetFocus(cWindow* previous)
{
    // The parent chain hears of the focus change before default processing. The notice goes up as
    // long as each next ancestor has an object.
    if (cWindow* parent = GetParentObject())
        parent->OnChildSetFocus(this, previous);
    DefWindowProc(WM_SETFOCUS, reinterpret_cast<WPARAM>(HandleOf(previous)), 0);
}

void cWindow::OnKillFocus(cWindow* next)
{
    if (cWindow* parent = GetParentObject())
        parent->OnChildKillFocus(this, next);
    DefWindowProc(WM_KILLFOCUS, reinterpret_cast<WPARAM>(HandleOf(next)), 0);
}

void cWindow::OnChildSetFocus(cWindow* child, cWindow* previous)
{
    // Each level passes on the original child, so the top of the chain learns which descendant
    // changed focus.
    if (cWindow* parent = GetParentObject())
        parent->OnChildSetFocus(child, previous);
}

void cWindow::OnChildKillFocus(cWindow* child, cWindow* next)
{
    if (cWindow* parent = GetParentObject())
        parent->OnChildKillFocus(child, next);
}

void cWindow::OnActivate(int32_t state, cWindow* other, bool minimized)
{
    DefWindowProc(WM_ACTIVATE, PackWords(static_cast<uint32_t>(state), minimized ? 1u : 0u),
                  reinterpret_cast<LPARAM>(HandleOf(other)));
}

void cWindow::OnEnable(bool enable)
{
    DefWindowProc(WM_ENABLE, enable ? TRUE : FALSE, 0);
}

void cWindow::OnSysCommand(WPARAM command, LPARAM lParam)
{
    DefWindowProc(WM_SYSCOMMAND, command, lParam);
}

void cWindow::OnSysKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    DefWindowProc(WM_SYSKEYDOWN, key, static_cast<LPARAM>(PackWords(repeat, flags)));
}

void cWindow::OnSysKeyUp(uint32_t key, uint32_t repeat, uint32_t flags)
{
    DefWindowProc(WM_SYSKEYUP, key, static_cast<LPARAM>(PackWords(repeat, flags)));
}

void cWindow::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    DefWindowProc(WM_KEYDOWN, key, static_cast<LPARAM>(PackWords(repeat, flags)));
}

void cWindow::OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags)
{
    DefWindowProc(WM_KEYUP, key, static_cast<LPARAM>(PackWords(repeat, flags)));
}

void cWindow::OnChar(uint32_t character, uint32_t repeat, uint32_t flags)
{
    DefWindowProc(WM_CHAR, character, static_cast<LPARAM>(PackWords(repeat, flags)));
}

void cWindow::OnMouseHover(uint32_t keys, int32_t x, int32_t y)
{
    DefWindowProc(WM_MOUSEHOVER, keys, PackPoint(x, y));
}

void cWindow::OnMouseLeave()
{
    DefWindowProc(WM_MOUSELEAVE, 0, 0);
}

void cWindow::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    DefWindowProc(WM_MOUSEMOVE, keys, PackPoint(x, y));
}

void cWindow::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    DefWindowProc(WM_LBUTTONDOWN, keys, PackPoint(x, y));
}

void cWindow::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    DefWindowProc(WM_LBUTTONUP, keys, PackPoint(x, y));
}

void cWindow::OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y)
{
    DefWindowProc(WM_LBUTTONDBLCLK, keys, PackPoint(x, y));
}

void cWindow::OnRButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    DefWindowProc(WM_RBUTTONDOWN, keys, PackPoint(x, y));
}

void cWindow::OnRButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    DefWindowProc(WM_RBUTTONUP, keys, PackPoint(x, y));
}

void cWindow::OnMButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    DefWindowProc(WM_MBUTTONDOWN, keys, PackPoint(x, y));
}

void cWindow::OnMButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    DefWindowProc(WM_MBUTTONUP, keys, PackPoint(x, y));
}

bool cWindow::OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y)
{
    return DefWindowProc(WM_MOUSEWHEEL, PackWords(keys, static_cast<uint32_t>(delta)), PackPoint(x, y)) != 0;
}

void cWindow::OnInitMenu(cMenu& menu)
{
    DefWindowProc(WM_INITMENU, reinterpret_cast<WPARAM>(menu.GetHandle()), 0);
}

void cWindow::OnInitMenuPopup(cMenu& menu, int32_t index, bool system)
{
    // The system menu keeps default handling. Any other popup is updated by UpdateMenuUI with this
    // window as the target.
    if (system) {
        // The high word 1 carries the system flag back in the form the message uses.
        DefWindowProc(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.GetHandle()),
                      PackPoint(index, 1));
        return;
    }
    menu.UpdateMenuUI(*this);
}

void cWindow::OnMenuSelect(int32_t item, int32_t flags, HMENU menu)
{
    DefWindowProc(WM_MENUSELECT, PackWords(static_cast<uint32_t>(item), static_cast<uint32_t>(flags)),
                  reinterpret_cast<LPARAM>(menu));
}

void cWindow::OnDropFilesRaw(HDROP drop)
{
    // DragQueryPoint gives the drop point in the client coordinates of the window dropped on.
    // OnDropFiles runs only if at least one name was read. The drop handle is released in every
    // case.
    POINT point{};
    ::DragQueryPoint(drop, &point);
    Container::cStringList names;
    if (GetDroppedFileNames(drop, names) > 0)
        OnDropFiles(names, point.x, point.y);
    ::DragFinish(drop);
}

bool cWindow::OnTimer(UINT_PTR, LPARAM)
{
    // Unclaimed by default, so WindowProc hands the timer to the default procedure.
    return false;
}

bool cWindow::RenderClient(GDI::cPictureDC&)
{
    return false;
}

HWND cWindow::GetOpenDropDown() const
{
    return nullptr;
}

void cWindow::HideDropDown()
{
}

HWND cWindow::GetScrollTarget() const
{
    return nullptr;
}

cWindow* cWindow::GetSpinBuddy() const
{
    return nullptr;
}

bool cWindow::IsNumberEdit() const
{
    return false;
}

bool cWindow::SetTextQuiet(const char16_t* text)
{
    // Sets the text directly; null sets an empty text.
    return ::SetWindowTextW(m_hWnd, text != nullptr ? Container::ToWin32(text) : L"") != FALSE;
}

// ---- Utilities.

void cWindow::Invalidate(bool erase)
{
    ::InvalidateRect(m_hWnd, nullptr, erase ? TRUE : FALSE);
}

// Takes edges, turns them into a width and height, and repaints.
void cWindow::MoveWindow(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    ::MoveWindow(m_hWnd, left, top, right - left, bottom - top, TRUE);
}

void cWindow::MoveWindowXYWH(int32_t x, int32_t y, int32_t width, int32_t height, bool repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint ? TRUE : FALSE);
}

// Skips the move and returns false when the window already has these edges. The current rectangle
// can be compared only for a popup (screen coordinates) or for a child whose parent has an object,
// after mapping to the parent's client area. In every other case the window is moved.
bool cWindow::MoveTo(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const RECT wanted{left, top, right, bottom};
    RECT current;
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    if (::GetWindowRect(m_hWnd, &current)) {
        bool comparable = false;
        if ((style & WS_POPUP) != 0) {
            comparable = true;  // screen coordinates
        } else {
            HWND parent = ::GetParent(m_hWnd);
            if (parent != nullptr && FromHandle(parent) != nullptr) {
                ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&current), 2);
                comparable = true;
            }
        }
        if (comparable && SameRect(current, wanted))
            return false;
    }
    ::MoveWindow(m_hWnd, left, top, right - left, bottom - top, TRUE);
    return true;
}

// Same comparison as MoveTo, but only for the top-left corner. The move keeps the size, the z
// order and the activation.
bool cWindow::MoveToPoint(int32_t x, int32_t y)
{
    RECT current;
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    if (::GetWindowRect(m_hWnd, &current)) {
        bool comparable = false;
        if ((style & WS_POPUP) != 0) {
            comparable = true;
        } else {
            HWND parent = ::GetParent(m_hWnd);
            if (parent != nullptr && FromHandle(parent) != nullptr) {
                ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&current), 2);
                comparable = true;
            }
        }
        if (comparable && current.left == x && current.top == y)
            return false;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// Centres on the primary screen without repainting. Example: a 400-pixel-wide window on a
// 1920-pixel screen goes to x 760.
void cWindow::CenterOnScreen()
{
    RECT rect;
    if (!::GetWindowRect(m_hWnd, &rect))
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    ::MoveWindow(m_hWnd, x, y, width, height, FALSE);
}

// Sizes the string to the length the window reports, then reads the text into it. The terminator
// goes at the count actually read, clamped to the buffer, so a text that shrank between the two
// calls still ends in the right place. Returns 0 for an empty text or when the string cannot be
// resized.
int32_t cWindow::GetText(Container::cWideString& text) const
{
    const int length = ::GetWindowTextLengthW(m_hWnd);
    if (length <= 0) {
        text.Assign(u"");
        return 0;
    }
    if (!text.SetLength(length))
        return 0;
    const int got = ::GetWindowTextW(m_hWnd, Container::ToWin32(text.GetBuffer()), length + 1);
    text.GetBuffer()[std::clamp(got, 0, length)] = 0;
    text.UpdateLength();
    return text.GetLength();
}

// Returns true only when visibility changed. Showing uses SW_SHOWNA, so the window is not
// activated. Hiding first calls HandOnFocusToNext for the window.
bool cWindow::Show(bool show)
{
    const bool visible = IsVisible();
    if (!visible && show) {
        ::ShowWindow(m_hWnd, SW_SHOWNA);
        return true;
    }
    if (visible && !show) {
        HandOnFocusToNext(m_hWnd);
        ::ShowWindow(m_hWnd, SW_HIDE);
        return true;
    }
    return false;
}

void cWindow::Hide()
{
    HandOnFocusToNext(m_hWnd);
    ::ShowWindow(m_hWnd, SW_HIDE);
}

bool cWindow::IsVisible() const
{
    // Reads the window's own WS_VISIBLE bit, so a child of a hidden parent still counts as
    // visible.
    return (::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Below 255, the window becomes layered with that alpha, and negative values count as 0. At 255 or
// more, the layered style and the transparency go. Example: 128 gives a half-transparent window.
void cWindow::SetAlpha(int32_t alpha)
{
    const LONG_PTR exStyle = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    if (alpha < 255) {
        ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(std::max(alpha, 0)), LWA_ALPHA);
    } else {
        ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    }
}

// Asks for one WM_MOUSELEAVE. The request ends once that message is sent, so it must be renewed
// after each leave.
bool cWindow::TrackMouseLeave()
{
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(TRACKMOUSEEVENT);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    return ::TrackMouseEvent(&track) != FALSE;
}

void cWindow::GetCursorPosClient(POINT* point) const
{
    ::GetCursorPos(point);
    ::ScreenToClient(m_hWnd, point);
}

cRect cWindow::GetClientRect() const
{
    // An unbound window gives an empty rectangle at 0,0.
    RECT client{};
    if (m_hWnd != nullptr)
        ::GetClientRect(m_hWnd, &client);
    return ToRect(client);
}

cWindow* cWindow::GetParentObject() const
{
    return m_hWnd != nullptr ? FromHandle(::GetParent(m_hWnd)) : nullptr;
}

cWindow* cWindow::GetRelatedObject(UINT command) const
{
    // The command is a GetWindow relation. The result is null when that window has no object.
    return m_hWnd != nullptr ? FromHandle(::GetWindow(m_hWnd, command)) : nullptr;
}

cWindow* cWindow::ChildFromPoint(const POINT& point) const
{
    // Walks the children in z order and returns the first one with an object whose rectangle,
    // mapped to this client area, holds the point. The walk ends at the first child that has no
    // object.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        cWindow* object = FromHandle(child);
        if (object == nullptr)
            return nullptr;
        RECT rect;
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        if (::PtInRect(&rect, point))
            return object;
    }
    return nullptr;
}

void cWindow::SetParentObject(cWindow* parent)
{
    ::SetParent(m_hWnd, HandleOf(parent));
}

// Sends WM_COMMAND to this window as though the sender had raised code. A null sender gives id 0
// and a null handle.
LRESULT cWindow::SendCommand(int32_t code, cWindow* sender)
{
    HWND senderHandle = HandleOf(sender);
    const int id = senderHandle != nullptr ? ::GetDlgCtrlID(senderHandle) : 0;
    return ::SendMessageW(m_hWnd, WM_COMMAND, PackWords(static_cast<uint32_t>(id), static_cast<uint32_t>(code)),
                          reinterpret_cast<LPARAM>(senderHandle));
}

// Fills the header with this window's handle, control id and code, then sends WM_NOTIFY to the
// parent. Returns 0 without sending when the parent has no object or no handle.
LRESULT cWindow::SendNotify(int32_t code, NMHDR* header)
{
    const int id = ::GetDlgCtrlID(m_hWnd);
    header->hwndFrom = m_hWnd;
    header->idFrom = static_cast<UINT_PTR>(id);
    header->code = static_cast<UINT>(code);
    cWindow* parent = GetParentObject();
    if (parent == nullptr || parent->GetHandle() == nullptr)
        return 0;
    return ::SendMessageW(parent->GetHandle(), WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(header));
}

// ---- Free functions.

bool RouteMouseWheel(HWND frame, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returns false only for a message other than the wheel, or when there is no window to start
    // from. The wheel reaches the deepest child under the cursor that is visible, enabled and not
    // transparent.
    if (message != WM_MOUSEWHEEL)
        return false;
    HWND start = frame;
    if (HWND focus = ::GetFocus()) {
        if (cWindow* object = cWindow::FromHandle(focus)) {
            // An open, visible drop-down of the focused control takes the wheel before anything
            // under the cursor.
            HWND dropDown = object->GetOpenDropDown();
            if (dropDown != nullptr && ::IsWindowVisible(dropDown)) {
                ::SendMessageW(dropDown, message, wParam, lParam);
                return true;
            }
        }
        // The walk starts at the focused window's top-level window, or at frame when nothing has
        // focus.
        start = ::GetAncestor(focus, GA_ROOT);
    }
    if (start == nullptr)
        return false;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    HWND target = start;
    for (;;) {
        POINT point = cursor;
        ::ScreenToClient(target, &point);
        HWND child = ::ChildWindowFromPointEx(target, point,
                                              CWP_SKIPTRANSPARENT | CWP_SKIPDISABLED | CWP_SKIPINVISIBLE);
        // ChildWindowFromPointEx returns the window itself when no child is under the point. That
        // ends the walk at the deepest window found.
        if (child == nullptr || child == target)
            break;
        target = child;
    }
    ::SendMessageW(target, message, wParam, lParam);
    return true;
}

cModifierState GetModifierKeys()
{
    // GetKeyState follows the thread's keyboard state, so SetKeyboardState drives it as well.
    cModifierState state;
    // The high bit of GetKeyState is set while the key is down.
    state.ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    state.shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    state.alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    return state;
}

}  // namespace Window
