/*
 * Binds dialog windows made by the dialog manager to cDialog objects and turns dialog procedure
 * messages into virtual handlers. DoModal, CreateModeless and CreateFromTemplate fill a creation
 * slot for the length of one call. DialogProc takes the dialog from that slot at WM_INITDIALOG to
 * bind it, and every later message goes through WindowProc. Commands, notifications, scrolls and
 * owner-draw requests reach the sending control's object or the dialog, the order depending on the
 * message. Free functions move focus as the dialog manager would, keep it on shown and enabled
 * controls, and hand it on when a control is hidden or disabled. A per-thread message hook handles
 * arrow keys, and RetranslateTree refreshes texts down a window tree.
 */
#include "window/Dialog_win.h"

#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "painter/DC_win.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/Button_win.h"
#include "window/GroupBox_win.h"
#include "window/LanguageText.h"
#include "window/RadioGroupRules.h"
#include "window/Static_win.h"
#include "window/ToolTip_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Window
{
namespace
{

// Longest class name read from a child window.
constexpr int kClassNameLength = 256;

// The comparison ignores case; a failed read counts as no match, and a longer name is cut to the
// buffer.
bool ClassIs(HWND window, const wchar_t* name)
{
    wchar_t buffer[kClassNameLength + 1] = {};
    if (::GetClassNameW(window, buffer, kClassNameLength + 1) == 0)
        return false;
    return ::lstrcmpiW(buffer, name) == 0;
}

// The module whose dialog template of that id is used: the resource module when it holds one,
// else the program's module.
HINSTANCE TemplateModule(int32_t dialogId)
{
    const cToolkitGlobals& globals = GetToolkitGlobals();
    HINSTANCE program = reinterpret_cast<HINSTANCE>(globals.instance);
    // Without an application object, no resource module is searched.
    if (globals.application == nullptr)
        return program;
    HINSTANCE module =
        reinterpret_cast<HINSTANCE>(globals.application->FindResourceModule(RT_DIALOG, dialogId).GetHandle());
    return module != nullptr ? module : program;
}

// Sets the dialog creation slot for one creation call and clears it when the call returns,
// whether or not the dialog was bound.
class cCreatingDialog
{
public:
    // The destructor clears the slot even when creation failed before WM_INITDIALOG, so the
    // pointer cannot bind a later window.
    explicit cCreatingDialog(cDialog* dialog) { GetToolkitGlobals().creatingDialog = dialog; }
    ~cCreatingDialog() { GetToolkitGlobals().creatingDialog = nullptr; }
    cCreatingDialog(const cCreatingDialog&) = delete;
    cCreatingDialog& operator=(const cCreatingDialog&) = delete;
};

}  // namespace

// A dialog destroyed while it still sits in the creation slot is removed from it, so no later
// WM_INITDIALOG binds a freed object.
cDialog::~cDialog()
{
    cToolkitGlobals& globals = GetToolkitGlobals();
    if (globals.creatingDialog == this)
        globals.creatingDialog = nullptr;
}

// ---- The dialog procedure.

INT_PTR CALLBACK cDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    cWindow* object = FromHandle(window);
    if (object == nullptr) {
        // Bound only at WM_INITDIALOG and only from the dialog slot: controls of toolkit classes
        // that the dialog manager creates before it use the window slot and never see this one.
        cToolkitGlobals& globals = GetToolkitGlobals();
        if (message != WM_INITDIALOG || globals.creatingDialog == nullptr)
            return FALSE;
        // The slot is taken only once; clearing it means no other unbound window can bind the same
        // dialog.
        cDialog* dialog = globals.creatingDialog;
        globals.creatingDialog = nullptr;
        // Installs this thread's arrow-key hook unless it is already installed.
        FilterDialogKeys();
        dialog->Bind(window);
        object = dialog;
    }
    // WindowProc's results are written in the dialog procedure's sense, where TRUE means handled.
    return static_cast<INT_PTR>(object->WindowProc(message, wParam, lParam));
}

LRESULT cDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These macros keep the sign, so positions left of or above the client area stay negative.
    const int32_t x = GET_X_LPARAM(lParam);
    const int32_t y = GET_Y_LPARAM(lParam);
    const uint32_t lowW = LOWORD(wParam), highW = HIWORD(wParam);
    const uint32_t lowL = LOWORD(lParam), highL = HIWORD(lParam);
    switch (message) {
    case WM_CREATE:
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    case WM_MOVE:
        OnMove(x, y);
        return TRUE;
    case WM_SIZE:
        OnSize(static_cast<int32_t>(wParam), static_cast<int32_t>(lowL), static_cast<int32_t>(highL));
        return TRUE;
    case WM_PAINT:
        // FALSE lets the dialog manager paint as usual.
        return OnPaint() ? TRUE : FALSE;
    case WM_PRINTCLIENT:
        // A dialog that renders itself prints what it paints; the others get default processing.
        return PrintRendered(reinterpret_cast<HDC>(wParam)) ? TRUE : FALSE;
    case WM_CLOSE:
        OnClose();
        return TRUE;
    case WM_ERASEBKGND: {
        GDI::cDC dc(reinterpret_cast<HDC>(wParam), false);
        return OnEraseBkgnd(dc) ? TRUE : FALSE;
    }
    case WM_ENDSESSION:
        OnEndSession(wParam != 0, static_cast<uint32_t>(lParam));
        return FALSE;
    case WM_SHOWWINDOW:
        OnShowWindow(wParam != 0, static_cast<int32_t>(lParam));
        return TRUE;
    case WM_DRAWITEM: {
        DRAWITEMSTRUCT* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        const int32_t id = static_cast<int32_t>(wParam);
        // Owner-draw goes to the control's own object when it has one; id 0 marks a menu item,
        // which the dialog draws.
        cWindow* item = id != 0 && draw != nullptr ? FromHandle(draw->hwndItem) : nullptr;
        if (item != nullptr)
            item->OnDrawItem(id, draw);
        else
            OnDrawItem(id, draw);
        return TRUE;
    }
    case WM_MEASUREITEM: {
        MEASUREITEMSTRUCT* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        const int32_t id = static_cast<int32_t>(wParam);
        if (id != 0 && measure != nullptr) {
            // The control is found by its CtlID; when its object does not measure the item, the
            // dialog's own OnMeasureItem decides.
            cWindow* item = FromHandle(::GetDlgItem(GetHandle(), static_cast<int>(measure->CtlID)));
            if (item != nullptr && item->OnMeasureItem(id, measure))
                return TRUE;
        }
        return OnMeasureItem(id, measure) ? TRUE : FALSE;
    }
    case WM_NOTIFY:
        return NotifyMessage(lParam);
    case WM_NCDESTROY:
        OnNcDestroy();  // may delete this object: nothing after it
        // Not handled, so that the dialog manager still frees what it made for the dialog (the
        // template's font above all); default processing of this message may run twice.
        return FALSE;
    case WM_INPUT:
        RawInputMessage(lParam);
        return TRUE;
    case WM_KEYDOWN:
        // The low word of lParam is the repeat count and the high word the key flags.
        OnKeyDown(static_cast<uint32_t>(wParam), lowL, highL);
        return TRUE;
    case WM_KEYUP:
        OnKeyUp(static_cast<uint32_t>(wParam), lowL, highL);
        return TRUE;
    case WM_INITDIALOG: {
        // Texts are translated after OnInitDialog, so a caption set there is replaced wherever the
        // language has one.
        const bool result = OnInitDialog();
        Retranslate();
        return result ? TRUE : FALSE;
    }
    case WM_COMMAND: {
        const int32_t id = static_cast<int32_t>(lowW);
        const int32_t code = static_cast<int32_t>(highW);
        cWindow* sender = FromHandle(reinterpret_cast<HWND>(lParam));
        // The sending control's object is asked first, unless the dialog itself sent the command,
        // then the dialog, then the standard handlers and child pages.
        if (sender != nullptr && sender != this && sender->OnCommand(id, code, sender))
            return TRUE;
        if (OnCommand(id, code, sender))
            return TRUE;
        return StandardCommand(id, code, sender) ? TRUE : FALSE;
    }
    case WM_SYSCOMMAND:
        OnSysCommand(wParam, lParam);
        // FALSE leaves default processing of the system command to the dialog manager.
        return FALSE;
    case WM_TIMER:
        return OnTimer(wParam, lParam) ? TRUE : FALSE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        return ScrollMessage(message, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ColorMessage(message, wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<uint32_t>(wParam), x, y);
        return TRUE;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<uint32_t>(wParam), x, y);
        return TRUE;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<uint32_t>(wParam), x, y);
        return TRUE;
    case WM_MBUTTONDOWN:
        OnMButtonDown(static_cast<uint32_t>(wParam), x, y);
        return TRUE;
    case WM_MBUTTONUP:
        OnMButtonUp(static_cast<uint32_t>(wParam), x, y);
        return TRUE;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), x, y) ? TRUE : FALSE;
    case WM_NEXTDLGCTL:
        // A label's underlined letter: the dialog manager focuses the label, then moves on from it. A toolkit
        // static must hold the focus in between; every other request is the dialog manager's own.
        if (lowL != 0 && dynamic_cast<cStatic*>(FromHandle(reinterpret_cast<HWND>(wParam))) != nullptr) {
            // A nonzero low word of lParam names wParam as the target; the message result 0,
            // returned with TRUE, tells the dialog manager that the request is done.
            MoveDialogFocus(GetHandle(), wParam, lParam);
            ::SetWindowLongPtrW(GetHandle(), DWLP_MSGRESULT, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

LRESULT cDialog::NotifyMessage(LPARAM lParam)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    LRESULT result = 0;
    // The dialog sees each notification before the sending control's object, which is asked only
    // when the dialog declines it.
    bool handled = OnNotify(header, &result);
    if (!handled) {
        cWindow* sender = header != nullptr ? FromHandle(header->hwndFrom) : nullptr;
        if (sender != nullptr && sender != this) {
            // The result is reset so that nothing the dialog wrote while declining reaches the
            // control's answer.
            result = 0;
            handled = sender->OnNotify(header, &result);
        }
    }
    if (!handled)
        return FALSE;
    // The dialog procedure's own result only says "handled"; the message's result, which may be
    // a pointer, goes through the pointer-sized window data.
    ::SetWindowLongPtrW(GetHandle(), DWLP_MSGRESULT, static_cast<LONG_PTR>(result));
    return TRUE;
}

void cDialog::RawInputMessage(LPARAM lParam)
{
    HRAWINPUT input = reinterpret_cast<HRAWINPUT>(lParam);
    UINT size = 0;
    // The first call, with no buffer, only reports the size; a nonzero return there is a failure.
    if (::GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) != 0 || size == 0)
        return;
    // RAWINPUT holds pointer-sized fields: an 8-byte aligned buffer.
    std::unique_ptr<uint64_t[]> buffer(new (std::nothrow) uint64_t[(size + 7) / 8]);
    if (!buffer)
        return;
    UINT read = size;
    // The call returns the number of bytes copied; any count other than the reported size drops
    // the input.
    if (::GetRawInputData(input, RID_INPUT, buffer.get(), &read, sizeof(RAWINPUTHEADER)) != size)
        return;  // not read in full: dropped
    OnRawInput(reinterpret_cast<RAWINPUT*>(buffer.get()));
}

LRESULT cDialog::ScrollMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int32_t code = static_cast<int32_t>(LOWORD(wParam));
    const int32_t position = static_cast<int32_t>(HIWORD(wParam));
    cWindow* sender = FromHandle(reinterpret_cast<HWND>(lParam));
    if (sender != nullptr) {
        // A scroll bar scrolls its target window; a spin button steps its buddy.
        if (HWND target = sender->GetScrollTarget()) {
            ::SendMessageW(target, message, wParam, lParam);
            return TRUE;
        }
        if (cWindow* buddy = sender->GetSpinBuddy()) {
            // Only a vertical scroll on a number edit calls its handler directly; every other
            // buddy gets the raw message.
            if (message == WM_VSCROLL && buddy->IsNumberEdit())
                buddy->OnVScroll(code, position, sender);
            else
                ::SendMessageW(buddy->GetHandle(), message, wParam, lParam);
            return TRUE;
        }
    }
    // With no target and no buddy, the dialog's own handler runs, with a null sender when the bar
    // has no object.
    if (message == WM_HSCROLL)
        OnHScroll(code, position, sender);
    else
        OnVScroll(code, position, sender);
    return TRUE;
}

LRESULT cDialog::ColorMessage(UINT message, WPARAM wParam, LPARAM)
{
    const Skin::cSkin* skin = GetSkin();
    // Without a skin, FALSE leaves the colours to the dialog manager.
    if (skin == nullptr)
        return FALSE;
    GDI::cDC dc(reinterpret_cast<HDC>(wParam), false);
    HBRUSH brush;
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORDLG:
        brush = skin->GetDialogBrush();
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        dc.SetTextColor(skin->Color(Skin::cColorSet::WindowText));
        dc.SetBkColor(skin->Color(Skin::cColorSet::WindowBack));
        brush = skin->GetWindowBrush();
        break;
    case WM_CTLCOLORBTN:
        dc.SetTextColor(skin->Color(Skin::cColorSet::WindowText));
        dc.SetBkColor(skin->Color(Skin::cColorSet::WindowBack));
        brush = skin->GetFaceBrush();
        break;
    case WM_CTLCOLORSCROLLBAR:
        brush = skin->GetWindowBrush();
        break;
    default:  // WM_CTLCOLORSTATIC
        dc.SetTextColor(skin->Color(Skin::cColorSet::FaceText));
        dc.SetBkColor(skin->Color(Skin::cColorSet::DialogBack));
        brush = skin->GetDialogBrush();
        break;
    }
    // For colour messages a dialog procedure returns the brush handle itself as its result.
    return reinterpret_cast<LRESULT>(brush);
}

// ---- Commands.

bool cDialog::OnCommand(int32_t, int32_t, cWindow*)
{
    // By default the dialog declines every command, so StandardCommand decides.
    return false;
}

bool cDialog::StandardCommand(int32_t id, int32_t code, cWindow* sender)
{
    // Only notification code 0, which a button click and a menu choice send, runs the four
    // standard handlers.
    if (code == 0) {
        switch (id) {
        case IDOK:
            OnOK();
            return true;
        case IDCANCEL:
            OnCancel();
            return true;
        case IDYES:
            OnYes();
            return true;
        case IDNO:
            OnNo();
            return true;
        default:
            break;
        }
    }
    // Any other command goes to each visible child dialog in Z order, and the first that handles
    // it ends the search; hidden pages get nothing.
    for (HWND child = ::GetWindow(GetHandle(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        cDialog* page = dynamic_cast<cDialog*>(FromHandle(child));
        if (page != nullptr && (page->OnCommand(id, code, sender) || page->StandardCommand(id, code, sender)))
            return true;
    }
    return false;
}

bool cDialog::OnUpdateCommandUI(cControlModifier& modifier)
{
    // Command UI updates go the same way as commands: to each visible child page until one handles
    // them.
    for (HWND child = ::GetWindow(GetHandle(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        cDialog* page = dynamic_cast<cDialog*>(FromHandle(child));
        if (page != nullptr && page->OnUpdateCommandUI(modifier))
            return true;
    }
    return false;
}

bool cDialog::IsPopup() const
{
    return (::GetWindowLongPtrW(GetHandle(), GWL_STYLE) & WS_POPUP) != 0;
}

void cDialog::EndPopup(INT_PTR result)
{
    // Only popups end here; a child dialog ignores OK, Cancel, Yes and No.
    if (GetHandle() != nullptr && IsPopup())
        ::EndDialog(GetHandle(), result);
}

void cDialog::OnOK()
{
    EndPopup(IDOK);
}

void cDialog::OnCancel()
{
    EndPopup(IDCANCEL);
}

void cDialog::OnYes()
{
    EndPopup(IDYES);
}

void cDialog::OnNo()
{
    EndPopup(IDNO);
}

void cDialog::OnRawInput(RAWINPUT*)
{
}

// ---- Initialisation, texts and controls.

bool cDialog::OnInitDialog()
{
    // A negative id has no caption, and the template's title stays when the language has no text
    // for the id.
    if (m_dialogId >= 0) {
        if (const char16_t* caption = LanguageText(m_dialogId))
            ::SetWindowTextW(GetHandle(), Container::ToWin32(caption));
    }
    WrapChildControls();
    return true;
}

void cDialog::Retranslate()
{
    // With no language loaded, every template text stays as it is.
    if (GetToolkitGlobals().language == nullptr)
        return;
    if (m_dialogId >= 0)
        ::SetWindowTextW(GetHandle(), Container::ToWin32(LanguageText(m_dialogId)));
    Container::cWideString caption;
    for (HWND child = ::GetWindow(GetHandle(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // A template's IDC_STATIC reads -1 from an extended template and 65535 from a plain one.
        const int32_t id = ::GetDlgCtrlID(child);
        // Both forms of IDC_STATIC, and anything above them, are skipped, so unnamed labels keep
        // their template text.
        if (id == -1 || id >= 65535)
            continue;
        cWindow* object = FromHandle(child);
        // Native statics and buttons count as well as toolkit ones; other classes keep their text.
        const bool textControl = ClassIs(child, L"Static") || ClassIs(child, L"Button") ||
                                 dynamic_cast<cButton*>(object) != nullptr ||
                                 dynamic_cast<cStatic*>(object) != nullptr;
        if (!textControl || !LanguageCaption(id, caption))
            continue;
        ::SetWindowTextW(child, Container::ToWin32(caption.GetText()));
        ::InvalidateRect(child, nullptr, TRUE);
    }
}

void cDialog::WrapChildControls()
{
    for (HWND child = ::GetWindow(GetHandle(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Windows that already have an object are left alone, so a second call wraps nothing
        // twice.
        if (FromHandle(child) != nullptr)
            continue;
        const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(child, GWL_STYLE));
        cWindow* object = nullptr;
        if (ClassIs(child, L"Static")) {
            // 0x1F is the static type mask; only text and etched types get a toolkit object.
            switch (style & 0x1F) {
            case SS_LEFT:
            case SS_CENTER:
            case SS_RIGHT:
            case SS_SIMPLE:
            case SS_ETCHEDHORZ:
            case SS_ETCHEDVERT:
            case SS_ETCHEDFRAME:
                object = new cStatic();
                break;
            default:
                break;  // icons, bitmaps, rectangles, owner-draw: native
            }
        } else if (ClassIs(child, L"Button")) {
            // 0xF is the button type mask; group boxes get their own class, other types up to 10
            // get cButton, and the rest stay native.
            const uint32_t type = style & 0xF;
            if (type == BS_GROUPBOX)
                object = new cGroupBox();
            else if (type <= 10)
                object = new cButton();  // push, check, radio, three-state, user and push-box types
        }
        if (object == nullptr)
            continue;
        // The object is marked to delete itself, and the dialog keeps no pointer to it.
        object->SetAutoDelete(true);
        object->Subclass(child, 0);
    }
}

void cDialog::SetToolTip(cToolTip* toolTip)
{
    m_toolTip = toolTip;
    // Tools are added at once, so children created later get tips only if AddToolTips runs again.
    if (toolTip != nullptr)
        AddToolTips();
}

void cDialog::AddToolTips()
{
    if (m_toolTip == nullptr || m_toolTip->GetHandle() == nullptr)
        return;
    const cToolkitGlobals& globals = GetToolkitGlobals();
    Container::cWideString tip;
    for (HWND child = ::GetWindow(GetHandle(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const int32_t id = ::GetDlgCtrlID(child);
        // Only real control ids get tips; 0 and both forms of IDC_STATIC are skipped.
        if (id < 1 || id > 65534)
            continue;
        const LRESULT dialogCode = ::SendMessageW(child, WM_GETDLGCODE, 0, 0);
        // Buttons, combo boxes, statics and any control answering DLGC_BUTTON qualify.
        if (!ClassIs(child, L"Button") && !ClassIs(child, L"ComboBox") && !ClassIs(child, L"Static") &&
            (dialogCode & DLGC_BUTTON) == 0)
            continue;
        const char16_t* text = LanguageText(id);
        if (text == nullptr || text[0] == 0)
            continue;
        ToolTipText(text, tip);
        TOOLINFOW info;
        std::memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(TOOLINFOW);
        // TTF_IDISHWND makes the whole child the tool, and TTF_SUBCLASS lets the tooltip see its
        // mouse messages without relaying them.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = child;
        info.uId = reinterpret_cast<UINT_PTR>(child);
        ::GetClientRect(child, &info.rect);
        info.hinst = reinterpret_cast<HINSTANCE>(globals.instance);
        // If the converted tip has no buffer, an empty string is passed instead.
        info.lpszText = Container::ToWin32(tip.GetBuffer() != nullptr ? tip.GetBuffer() : const_cast<char16_t*>(u""));
        ::SendMessageW(m_toolTip->GetHandle(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

// ---- Replaced window operations.

void cDialog::RecalcLayout()
{
    // With no window yet, or nothing in the layout, nothing moves.
    if (GetHandle() == nullptr || m_layout.IsEmpty())
        return;
    RECT client;
    if (!::GetClientRect(GetHandle(), &client))
        return;
    class cHost : public cLayoutHost
    {
    public:
        bool IsVisible(cWindow* window) const override { return window->IsVisible(); }
        // The layout places children through this host, which gives MoveWindow the rectangle's
        // four edges as they are.
        void Move(cWindow* window, const cRect& r) override { window->MoveWindow(r.left, r.top, r.right, r.bottom); }
    } host;
    m_layout.Layout(0, client.left, client.top, client.right, client.bottom, host);
}

bool cDialog::PreTranslateMessage(MSG* message)
{
    // IsDialogMessageW runs only when CanNavigate allows it, so keys for controls in hidden or
    // disabled parts of the tree are not used for navigation.
    return GetHandle() != nullptr && CanNavigate(GetHandle(), message) &&
           ::IsDialogMessageW(GetHandle(), message) != FALSE;
}

LRESULT cDialog::DefWindowProc(UINT, WPARAM, LPARAM)
{
    // 0 makes DialogProc return FALSE, which leaves default processing to the dialog manager.
    return 0;
}

void cDialog::OnClose()
{
    // Closing counts as Cancel, which ends a popup with IDCANCEL, before the base close handling
    // runs.
    OnCancel();
    cWindow::OnClose();
}

void cDialog::OnEndSession(bool ending, uint32_t flags)
{
    // A modal dialog cancels itself when the session ends, so DoModal can return.
    if (m_modal)
        OnCancel();
    cWindow::OnEndSession(ending, flags);
}

void cDialog::OnSize(int32_t type, int32_t width, int32_t height)
{
    // The layout runs before the base handler, so that handler already sees the children in place.
    RecalcLayout();
    cWindow::OnSize(type, width, height);
}

bool cDialog::OnEraseBkgnd(GDI::cDC&)
{
    return false;
}

bool cDialog::OnPaint()
{
    return false;
}

bool cDialog::OnSetCursor(cWindow*, int32_t, int32_t)
{
    return false;
}

bool cDialog::OnTimer(UINT_PTR, LPARAM)
{
    return false;
}

void cDialog::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    // A press on the dialog hides any drop-down that the focused control still shows.
    cWindow* focus = GetFocusObject();
    if (focus != nullptr) {
        HWND dropDown = focus->GetOpenDropDown();
        if (dropDown != nullptr && ::IsWindowVisible(dropDown))
            focus->HideDropDown();
    }
    cWindow::OnLButtonDown(keys, x, y);
}

bool cDialog::OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y)
{
    return cWindow::OnMouseWheel(keys, delta, x, y);
}

// ---- Creation.

INT_PTR cDialog::DoModal(int32_t dialogId, cWindow* owner)
{
    HWND ownerWindow = owner != nullptr ? owner->GetHandle() : nullptr;
    // A minimised owner is restored before the modal dialog appears over it.
    if (ownerWindow != nullptr && ::IsIconic(ownerWindow))
        ::ShowWindow(ownerWindow, SW_RESTORE);
    m_dialogId = dialogId;
    HINSTANCE module = TemplateModule(dialogId);
    // m_modal is true only while DialogBoxParamW runs; OnEndSession reads it.
    m_modal = true;
    INT_PTR result;
    {
        // The slot lives only for the call: DialogProc takes the dialog from it at WM_INITDIALOG,
        // and the guard clears it if that never came.
        cCreatingDialog slot(this);
        // The id is passed as an integer resource name, cut to 16 bits.
        result = ::DialogBoxParamW(module, MAKEINTRESOURCEW(static_cast<WORD>(dialogId)), ownerWindow, DialogProc, 0);
    }
    m_modal = false;
    return result;
}

bool cDialog::CreateModeless(int32_t dialogId, cWindow* parent)
{
    m_dialogId = dialogId;
    HINSTANCE module = TemplateModule(dialogId);
    HWND window;
    {
        cCreatingDialog slot(this);
        window = ::CreateDialogParamW(module, MAKEINTRESOURCEW(static_cast<WORD>(dialogId)),
                                      parent != nullptr ? parent->GetHandle() : nullptr, DialogProc, 0);
    }
    return window != nullptr;
}

bool cDialog::CreateFromTemplate(uint32_t exStyle, const char16_t* title, uint32_t style, int32_t left, int32_t top,
                                 int32_t right, int32_t bottom, cWindow* parent, int32_t captionId)
{
    // A non-popup child of another dialog becomes a control parent, so tab navigation goes into
    // its controls.
    if (dynamic_cast<cDialog*>(parent) != nullptr && (style & WS_POPUP) == 0) {
        exStyle |= WS_EX_CONTROLPARENT;
        style |= DS_CONTROL;
    }
    size_t titleLength = 0;
    if (title != nullptr)
        while (title[titleLength] != 0)
            ++titleLength;
    // The header (18 bytes), the menu and class words, the title with its NUL, one more zero word;
    // held in DWORDs so that the template is DWORD-aligned as the dialog manager requires.
    const size_t bytes = sizeof(DLGTEMPLATE) + 2 * sizeof(WORD) + (titleLength + 1) * sizeof(WCHAR) + sizeof(WORD);
    std::unique_ptr<DWORD[]> storage(new (std::nothrow) DWORD[(bytes + 3) / 4]);
    if (!storage)
        return false;
    // Zeroing every DWORD gives the title's NUL, the final word and any padding.
    std::memset(storage.get(), 0, (bytes + 3) / 4 * 4);
    DLGTEMPLATE* header = reinterpret_cast<DLGTEMPLATE*>(storage.get());
    header->style = style;
    header->dwExtendedStyle = exStyle;
    header->cdit = 0;
    // The position and size are narrowed to short; width and height come from the corners.
    header->x = static_cast<short>(left);
    header->y = static_cast<short>(top);
    header->cx = static_cast<short>(int64_t(right) - left);
    header->cy = static_cast<short>(int64_t(bottom) - top);
    WORD* words = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(storage.get()) + sizeof(DLGTEMPLATE));
    words[0] = 0;  // no menu
    words[1] = 0;  // the default dialog class
    if (titleLength > 0)
        std::memcpy(words + 2, title, titleLength * sizeof(WCHAR));
    // The title's NUL and the final zero word are already zero.

    m_dialogId = captionId;
    HWND window;
    {
        cCreatingDialog slot(this);
        // cdit is 0, so the dialog starts with no controls.
        window = ::CreateDialogIndirectParamW(reinterpret_cast<HINSTANCE>(GetToolkitGlobals().instance), header,
                                              parent != nullptr ? parent->GetHandle() : nullptr, DialogProc, 0);
    }
    return window != nullptr;
}

// ---- Focus moves the dialog manager asks for.

void MoveDialogFocus(HWND window, WPARAM wParam, LPARAM lParam)
{
    HWND target = nullptr;
    // A nonzero low word of lParam names wParam as the window; otherwise a nonzero wParam means
    // the previous tab stop and zero the next.
    if (LOWORD(lParam) != 0) {
        target = reinterpret_cast<HWND>(wParam);
    } else {
        HWND focus = ::GetFocus();
        // When the focus lies outside the dialog, the search starts with a null control.
        target = ::GetNextDlgTabItem(window, ::IsChild(window, focus) ? focus : nullptr, wParam != 0);
    }
    // Targets outside the dialog are ignored.
    if (target == nullptr || !::IsChild(window, target))
        return;
    // Toolkit statics take the focus through their own method instead of SetFocus.
    if (auto* label = dynamic_cast<cStatic*>(cWindow::FromHandle(target))) {
        label->TakeFocus();
        return;
    }
    // Controls answering DLGC_HASSETSEL get their whole text selected, as the dialog manager does
    // on tabbing.
    if ((::SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
        ::SendMessageW(target, EM_SETSEL, 0, -1);
    ::SetFocus(target);
}

bool IsInShownTree(HWND dialog, HWND window)
{
    if (dialog == nullptr || window == nullptr)
        return false;
    // Walks up to the dialog, and every window on the way must be a visible, enabled child;
    // running out of parents first fails, and the dialog itself is not checked.
    for (HWND w = window; w != dialog; w = ::GetAncestor(w, GA_PARENT)) {
        if (w == nullptr)
            return false;
        const LONG_PTR style = ::GetWindowLongPtrW(w, GWL_STYLE);
        if ((style & WS_CHILD) == 0 || (style & WS_VISIBLE) == 0 || (style & WS_DISABLED) != 0)
            return false;
    }
    return true;
}

bool CanNavigate(HWND dialog, const MSG* message)
{
    if (dialog == nullptr || message == nullptr)
        return false;
    // A message for a window outside the dialog's tree is declined by the dialog manager itself.
    if (message->hwnd != dialog && !::IsChild(dialog, message->hwnd))
        return true;
    return IsInShownTree(dialog, message->hwnd);
}

void HandOnFocus(HWND hiding, HWND to)
{
    if (hiding == nullptr || to == nullptr)
        return;
    const HWND focus = ::GetFocus();
    // The focus moves only when it is on the hiding window or inside it.
    if (focus != nullptr && (focus == hiding || ::IsChild(hiding, focus)))
        ::SetFocus(to);
}

HWND NextFocusAfter(HWND control)
{
    // Only a child control whose parent is a toolkit dialog has a next item.
    if (control == nullptr || !::IsWindow(control) || (::GetWindowLongPtrW(control, GWL_STYLE) & WS_CHILD) == 0)
        return nullptr;
    const HWND parent = ::GetParent(control);
    if (dynamic_cast<cDialog*>(cWindow::FromHandle(parent)) == nullptr)
        return nullptr;
    const HWND next = ::GetNextDlgTabItem(parent, control, FALSE);
    // A single tab stop comes back as the control itself, and a result inside the control would
    // leave the focus there; both count as none.
    if (next == nullptr || next == control || ::IsChild(control, next))
        return nullptr;
    return next;
}

void HandOnFocusToNext(HWND control)
{
    const HWND focus = ::GetFocus();
    // This acts only when the focus is on the control or inside it.
    if (control == nullptr || focus == nullptr || (focus != control && !::IsChild(control, focus)))
        return;
    if (const HWND next = NextFocusAfter(control))
        MoveDialogFocus(::GetParent(control), reinterpret_cast<WPARAM>(next), 1);
}

HWND ReturningFocus(HWND dialog, HWND control)
{
    if (control == nullptr || !::IsWindow(control))
        return nullptr;
    if (const auto* button = dynamic_cast<cButton*>(cWindow::FromHandle(control)); button != nullptr) {
        // For a radio button, the focus returns to the checked button of its group.
        if (const HWND checked = button->CheckedRadioOfGroup())
            control = checked;
    }
    // A hidden or disabled control passes on to the next tab stop, which must itself be in the
    // shown tree.
    if (!IsInShownTree(dialog, control))
        control = NextFocusAfter(control);
    return control != nullptr && IsInShownTree(dialog, control) ? control : nullptr;
}

void EnableControl(HWND control, bool enable)
{
    // A control already in the wanted state is left alone, and so is the focus.
    if (control == nullptr || (::IsWindowEnabled(control) != FALSE) == enable)
        return;
    // The focus is handed on before disabling, so it does not stay on a disabled control.
    if (!enable)
        HandOnFocusToNext(control);
    ::EnableWindow(control, enable ? TRUE : FALSE);
}

// ---- Arrow keys.

namespace
{

// The radio button of the group of `radio` that an arrow key moves to, or null.
HWND NextRadioOf(HWND radio, bool forward)
{
    const HWND parent = ::GetParent(radio);
    if (parent == nullptr)
        return nullptr;
    // The two vectors hold the siblings in Z order side by side; from stays -1 if radio is not
    // among them.
    std::vector<HWND> windows;
    std::vector<cGroupSibling> siblings;
    int32_t from = -1;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == radio)
            from = static_cast<int32_t>(windows.size());
        cGroupSibling sibling;
        sibling.groupStart = (::GetWindowLongPtrW(child, GWL_STYLE) & WS_GROUP) != 0;
        sibling.radio = (::SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
        sibling.available = ::IsWindowVisible(child) && ::IsWindowEnabled(child);
        windows.push_back(child);
        siblings.push_back(sibling);
    }
    const int32_t next = NextRadioInGroup(siblings, from, forward);
    // NextRadioInGroup gives a negative index when no radio button can be moved to.
    return next >= 0 ? windows[static_cast<size_t>(next)] : nullptr;
}

LRESULT CALLBACK DialogKeyFilter(int code, WPARAM wParam, LPARAM lParam)
{
    // Only messages in dialog processing (MSGF_DIALOGBOX) are filtered; returning 1 stops the
    // dialog manager from handling the key.
    if (code == MSGF_DIALOGBOX && TakeArrowKey(reinterpret_cast<const MSG*>(lParam)))
        return 1;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool TakeArrowKey(const MSG* message)
{
    if (message == nullptr || message->message != WM_KEYDOWN)
        return false;
    const WPARAM key = message->wParam;
    // Down and Right go forward; Up and Left go back.
    const bool forward = key == VK_DOWN || key == VK_RIGHT;
    if (!forward && key != VK_UP && key != VK_LEFT)
        return false;
    const HWND control = message->hwnd;
    // Only controls whose parent is a toolkit dialog are filtered; all others keep the dialog
    // manager's arrow handling.
    if (control == nullptr || (::GetWindowLongPtrW(control, GWL_STYLE) & WS_CHILD) == 0 ||
        dynamic_cast<cDialog*>(cWindow::FromHandle(::GetParent(control))) == nullptr)
        return false;
    const LRESULT code =
        ::SendMessageW(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(const_cast<MSG*>(message)));
    // Controls that want arrow keys or this message keep them.
    if ((code & (DLGC_WANTARROWS | DLGC_WANTMESSAGE)) != 0)
        return false;
    if ((code & DLGC_RADIOBUTTON) != 0) {
        if (const HWND next = NextRadioOf(control, forward))
            ::SetFocus(next);
    }
    // Every other arrow key on such a control is swallowed, so arrows never move between groups;
    // when NextRadioOf finds no button, the focus stays put.
    return true;
}

void FilterDialogKeys()
{
    // One hook per thread: the hook is installed for the current thread only, and a failed install
    // is retried on the next call.
    thread_local HHOOK filter = nullptr;
    if (filter == nullptr)
        filter = ::SetWindowsHookExW(WH_MSGFILTER, DialogKeyFilter, nullptr, ::GetCurrentThreadId());
}

// ---- Window trees.

void RetranslateTree(HWND window)
{
    if (window == nullptr)
        return;
    // The order is depth-first: each window retranslates before its children.
    if (cWindow* object = cWindow::FromHandle(window))
        object->Retranslate();
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        RetranslateTree(child);
}

}  // namespace Window
