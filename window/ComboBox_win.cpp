#include "window/ComboBox_win.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/DrawState.h"
#include "skin/Skin_win.h"
#include "window/ComboListBox_win.h"

#include <cwchar>

namespace Window
{

cComboBox::cComboBox() : m_list(std::make_unique<cComboListBox>())
{
    m_edit.combo = this;
    m_list->combo = this;
    m_list->notifyTarget = this;
}

cComboBox::~cComboBox()
{
    // While open the list is a child of the desktop and would outlive the combo's window.
    if (m_list->GetHandle() != nullptr)
        m_list->Destroy();
}

uint32_t cComboBox::GetStyle() const
{
    return GetHandle() != nullptr ? static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) : 0;
}

int32_t cComboBox::GetCurSel() const
{
    return m_list->GetCurrent();
}

int32_t cComboBox::GetCount() const
{
    return m_list->GetItemCount();
}

int32_t cComboBox::InsertItem(int32_t index, const char16_t* text, int32_t imageIndex)
{
    cListBox::cItem* item = m_list->InsertItem(index, text);
    if (item == nullptr)
        return -1;
    item->imageIndex = imageIndex;
    return index;
}

int32_t cComboBox::AddString(const char16_t* text)
{
    int32_t index = m_list->GetItemCount();
    if (GetStyle() & kComboSort) {
        const cComboListBox& list = *m_list;
        index = ComboSortedIndex(text != nullptr ? text : u"", index,
                                 [&](int32_t i) -> const Container::cWideString& { return list.GetItem(i)->text; });
    }
    return InsertItem(index, text, -1);
}

void cComboBox::SetCurSel(int32_t index)
{
    m_list->SetCurrent(index);
    const cListBox::cItem* item = m_list->GetItem(index);
    if (HasEdit()) {
        if (item != nullptr) {
            m_edit.SetTextQuiet(item->text.GetText());
            if (::GetFocus() == m_edit.GetHandle())
                ::SendMessageW(m_edit.GetHandle(), EM_SETSEL, 0, -1);
        }
    } else if (GetHandle() != nullptr) {
        ::SetWindowTextW(GetHandle(), Container::ToWin32(item != nullptr ? item->text.GetText() : u""));
    }
    Invalidate(false);
}

void cComboBox::SetText(const char16_t* text)
{
    if (HasEdit()) {
        m_externalText = true;
        m_edit.SetTextQuiet(text);
        m_externalText = false;
    } else if (GetHandle() != nullptr) {
        ::SetWindowTextW(GetHandle(), Container::ToWin32(text != nullptr ? text : u""));
        Invalidate(false);
    }
}

bool cComboBox::SetTextQuiet(const char16_t* text)
{
    SetText(text);
    return GetHandle() != nullptr;
}

void cComboBox::SetSkin(Skin::cSkin* skin)
{
    cWindow::SetSkin(skin);
    if (HasEdit()) {
        m_edit.SetSkin(skin);
        m_edit.Redraw(false);
    }
    m_list->SetSkin(skin);
    if (m_list->GetHandle() != nullptr)
        m_list->Redraw(true);
    if (GetHandle() != nullptr)
        Redraw(false);
}

HWND cComboBox::GetOpenDropDown() const
{
    HWND list = m_list->GetHandle();
    return list != nullptr && ::IsWindowVisible(list) ? list : nullptr;
}

cRect cComboBox::CalcDropDownRect(const cRect& combo) const
{
    cRect work(0, 0, 0, ::GetSystemMetrics(SM_CYSCREEN));
    const RECT area = ToRECT(combo);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    HMONITOR handle = ::MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST);
    if (handle != nullptr && ::GetMonitorInfoW(handle, &monitor))
        work = ToRect(monitor.rcWork);

    // Both borders of the frame are added: with only one, the client area would be a pixel short
    // of the items and the list would show a scroll bar for that pixel.
    int32_t frameHeight = 0;
    if (HWND list = m_list->GetHandle()) {
        RECT frame{};
        ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(list, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(::GetWindowLongPtrW(list, GWL_EXSTYLE)));
        frameHeight = frame.bottom - frame.top;
    }
    const int32_t count = m_list->GetItemCount();
    int32_t lastBottom = 0;
    cListBox::cItemRects rects;
    if (count > 0 && m_list->GetItemRects(&rects, count - 1))
        lastBottom = rects.item.bottom;
    return Window::CalcDropDownRect(combo, count, work, frameHeight, lastBottom, dropDownWidth, dropDownMaxHeight);
}

void cComboBox::ShowDropDown()
{
    HWND list = m_list->GetHandle();
    if (list == nullptr || GetHandle() == nullptr || m_list->GetItemCount() <= 0)
        return;
    RECT window{};
    ::GetWindowRect(GetHandle(), &window);
    const cRect r = CalcDropDownRect(ToRect(window));
    // Under the desktop the list is a popup owned by the combo's top-level window, so that it stays
    // in front of that window, a modal dialog included (a window whose parent is the desktop is not
    // to keep the child style). The style changes after the parent: re-parenting a popup would
    // activate it.
    ::SetParent(list, ::GetDesktopWindow());
    const LONG_PTR style = ::GetWindowLongPtrW(list, GWL_STYLE);
    ::SetWindowLongPtrW(list, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_CHILD)) | WS_POPUP);
    ::SetWindowLongPtrW(list, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(::GetAncestor(GetHandle(), GA_ROOT)));
    ::SetWindowPos(list, HWND_TOPMOST, r.left, r.top, r.GetWidth(), r.GetHeight(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void cComboBox::CloseList()
{
    HWND list = m_list->GetHandle();
    if (list == nullptr || !::IsWindowVisible(list))
        return;
    ::ShowWindow(list, SW_HIDE);
    // Back to a child of the combo: no owner, the child style, then the parent.
    ::SetWindowLongPtrW(list, GWLP_HWNDPARENT, 0);
    const LONG_PTR style = ::GetWindowLongPtrW(list, GWL_STYLE);
    ::SetWindowLongPtrW(list, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
    ::SetParent(list, GetHandle());
}

void cComboBox::HideDropDown()
{
    CloseList();
}

void cComboBox::OpenList()
{
    if (m_list->GetItemCount() > 0)
        ShowDropDown();
}

void cComboBox::ToggleList()
{
    if (GetOpenDropDown() != nullptr)
        CloseList();
    else
        OpenList();
}

void cComboBox::ChooseFromOpenList()
{
    const int32_t current = m_list->GetCurrent();
    if (current >= 0 && current < m_list->GetItemCount())
        m_list->ActivateItem(current, true, VK_RETURN);  // chooses, closes the list and notifies
    else
        CloseList();
}

void cComboBox::Notify(int32_t code)
{
    if (cWindow* parent = GetParentObject())
        parent->SendCommand(code, this);
}

void cComboBox::Choose(int32_t index)
{
    SetCurSel(index);
    Notify(NotifyChosen);
}

void cComboBox::ClearEditSelection()
{
    if (HasEdit())
        ::SendMessageW(m_edit.GetHandle(), EM_SETSEL, static_cast<WPARAM>(-1), 0);
}

void cComboBox::UpdateParts()
{
    RECT client{};
    if (GetHandle() != nullptr)
        ::GetClientRect(GetHandle(), &client);
    m_parts = ComboPartRects(ToRect(client), ::GetSystemMetrics(SM_CXVSCROLL), m_editPlaced);
}

// ---- Drawing.

void cComboBox::DrawItem(GDI::cPictureDC& dc, int32_t index, const cRect& rect, uint32_t)
{
    Skin::cSkin* skin = GetSkin();
    if (skin == nullptr)
        return;
    const int32_t at = index == -1 ? m_list->GetCurrent() : index;
    Container::cWideString text;
    int32_t image = -1;
    if (at >= 0 && at < m_list->GetItemCount()) {
        if (const cListBox::cItem* item = m_list->GetItem(at)) {
            text = item->text;
            image = item->imageIndex;
        }
    } else {
        GetText(text);
    }
    skin->DrawComboItem(dc, GetStyle(), image, rect, m_list->pictures, text);
}

bool cComboBox::OnEraseBkgnd(GDI::cDC&)
{
    return true;  // the paint covers the whole client area
}

bool cComboBox::OnPaint()
{
    PaintRendered();
    return true;
}

bool cComboBox::RenderClient(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    HWND window = GetHandle();
    if (skin == nullptr || window == nullptr)
        return false;
    RECT rc{};
    ::GetClientRect(window, &rc);
    const cRect client = ToRect(rc);
    const uint32_t style = GetStyle();
    {
        Painter::cRenderContext context(&target.GetBuffer());
        context.FillView(skin->Color(Skin::cColorSet::DialogBack));
    }
    HFONT font = GetFont();
    GDI::cSelectObject selected(target.GetHandle(), font != nullptr ? font : skin->GetNormalFont());
    const int previousMode = ::SetBkMode(target.GetHandle(), TRANSPARENT);
    target.SetTextColor(skin->Color(Skin::cColorSet::FaceText));

    Skin::cDrawState state;
    state.state = ComboDrawState((style & WS_DISABLED) == 0, m_buttonOn, ::GetCapture() == window);
    HWND focus = ::GetFocus();
    state.focused = focus != nullptr && (focus == window || (HasEdit() && focus == m_edit.GetHandle())) ? 1 : 0;

    const uint32_t kind = ComboKind(style);
    if (kind == kComboDropDownList || kind == 0) {
        skin->DrawComboButton(target, style, client, m_parts.button, state);
        DrawItem(target, -1, m_parts.edit, 0);
    } else {
        skin->DrawComboBox(target, client, style, state, m_parts.edit, m_parts.button);
    }
    ::SetBkMode(target.GetHandle(), previousMode);
    return true;
}

// ---- Window operations.

void cComboBox::OnAttach(uint32_t style)
{
    HWND window = GetHandle();
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 32);
    const bool native = _wcsicmp(className, L"ComboBox") == 0;
    if (native && !HasEdit()) {
        // A native combo answers through its own procedure, which the default handling reaches.
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (DefWindowProc(CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)) != 0 &&
            ComboKind(static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE))) == kComboDropDown &&
            info.hwndItem != nullptr)
            m_edit.Subclass(info.hwndItem, 0);
    }
    cWindow::OnAttach(style);
    // The list has bars of its own: a scroll-bar style asked for a toolkit combo (as for a native one) would only
    // take a strip of the face, cutting its text.
    const uint32_t bars = WS_VSCROLL | WS_HSCROLL;
    if (!native && (GetStyle() & bars) != 0) {
        ::SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(static_cast<LONG>(GetStyle() & ~bars)));
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    UpdateParts();

    Skin::cSkin* skin = GetSkin();
    if (!native && ComboKind(GetStyle()) == kComboDropDown && !HasEdit()) {
        const cRect& e = m_parts.edit;
        if (m_edit.CreateNative(0, u"", WS_CHILD | WS_VISIBLE, e.left, e.top, e.right, e.bottom, this, 1, true) &&
            skin != nullptr) {
            m_edit.SetFont(skin->GetNormalFont(), false);
            SetFont(skin->GetNormalFont(), false);
        }
    }

    if (m_list->GetHandle() == nullptr) {
        const uint32_t listStyle = WS_CHILD | WS_BORDER | ComboListStyle(GetStyle());
        m_list->Create(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, u"", listStyle, 0, 0, 0, 0, this, nullptr, nullptr);
    }
}

LRESULT cComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_SETTEXT || message == WM_GETTEXT || message == WM_GETTEXTLENGTH) && HasEdit())
        return ::SendMessageW(m_edit.GetHandle(), message, wParam, lParam);
    // A native combo's own list holds none of the items: its edit's requests to show or hide it (F4, Alt+Up,
    // Alt+Down) and the question whether it is open are answered with the toolkit's list.
    if (message == CB_SHOWDROPDOWN) {
        if (wParam != 0)
            OpenList();
        else
            CloseList();
        return TRUE;
    }
    if (message == CB_GETDROPPEDSTATE)
        return GetOpenDropDown() != nullptr ? TRUE : FALSE;
    return cWindow::WindowProc(message, wParam, lParam);
}

void cComboBox::OnDestroy()
{
    if (m_list->GetHandle() != nullptr)
        m_list->Destroy();
    if (HasEdit())
        m_edit.Destroy();
    cWindow::OnDestroy();
}

void cComboBox::OnShowWindow(bool show, int32_t status)
{
    if (!show) {
        CloseList();
        ClearEditSelection();
    }
    cWindow::OnShowWindow(show, status);
}

LRESULT cComboBox::OnGetDlgCode(int32_t, MSG* message)
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (WantsListKey(message) ? DLGC_WANTMESSAGE : 0);
}

bool cComboBox::WantsListKey(const MSG* message) const
{
    // While the list is open, Escape closes it and Enter chooses in it: the dialog manager must not take them as
    // Cancel and OK.
    return message != nullptr && message->message == WM_KEYDOWN &&
           (message->wParam == VK_ESCAPE || message->wParam == VK_RETURN) && GetOpenDropDown() != nullptr;
}

void cComboBox::OnSize(int32_t type, int32_t width, int32_t height)
{
    cWindow::OnSize(type, width, height);
    if (HasEdit())
        m_editPlaced = true;
    UpdateParts();
    if (HasEdit()) {
        const cRect place = ComboEditPlacement(m_parts.text);
        m_edit.MoveWindow(place.left, place.top, place.right, place.bottom);
    }
}

void cComboBox::OnSetFocus(cWindow* previous)
{
    if (HasEdit() && GetOpenDropDown() == nullptr && !m_opening) {
        ::SendMessageW(m_edit.GetHandle(), EM_SETSEL, 0, -1);
        ::SetFocus(m_edit.GetHandle());
    } else {
        cWindow::OnSetFocus(previous);
    }
    Invalidate(false);
}

void cComboBox::OnKillFocus(cWindow* next)
{
    cWindow::OnKillFocus(next);
    if (next != &m_edit)
        CloseList();
    ClearEditSelection();
    Invalidate(false);
}

void cComboBox::OnChildSetFocus(cWindow* child, cWindow* previous)
{
    cWindow::OnChildSetFocus(child, previous);
    Invalidate(false);
}

void cComboBox::OnChildKillFocus(cWindow* child, cWindow* next)
{
    cWindow::OnChildKillFocus(child, next);
    if (next != this && next != m_list.get())
        CloseList();
    Invalidate(false);
}

void cComboBox::OnEnable(bool enable)
{
    cWindow::OnEnable(enable);
    Invalidate(false);
}

bool cComboBox::OnCommand(int32_t id, int32_t code, cWindow* sender)
{
    if (sender == nullptr || sender != &m_edit)
        return cWindow::OnCommand(id, code, sender);
    if (code == EN_KILLFOCUS) {
        Notify(NotifyEditKillFocus);
    } else if (code == EN_CHANGE && !m_externalText) {
        Container::cWideString text;
        m_edit.GetText(text);
        const int32_t found = m_list->FindPrefix(text);
        if (found >= 0) {
            m_list->SetCurrent(found);
            m_list->EnsureVisible(found);
        }
        Notify(NotifyTextChanged);
    }
    return false;
}

bool cComboBox::OnNotify(NMHDR* header, LRESULT* result)
{
    if (header == nullptr || header->hwndFrom != m_list->GetHandle() || header->hwndFrom == nullptr ||
        header->code != static_cast<UINT>(cListBox::NotifyActivate))
        return cWindow::OnNotify(header, result);
    const auto* info = reinterpret_cast<const cListBox::cNotifyInfo*>(header);
    SetCurSel(info->index);
    if (info->isExplicit && GetOpenDropDown() != nullptr) {
        CloseList();
        ::SetFocus(GetHandle());
    }
    Invalidate(false);
    Notify(NotifyChosen);
    if (result != nullptr)
        *result = 0;
    return true;
}

bool cComboBox::PreTranslateMessage(MSG* message)
{
    if (GetOpenDropDown() != nullptr && m_list->PreTranslateMessage(message))
        return true;
    return cWindow::PreTranslateMessage(message);
}

// ---- Keys, mouse and wheel.

void cComboBox::OnSysKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    // Alt+Down and Alt+Up come as system keys; either opens a closed list and closes an open one. The system's
    // default handling still sees the key: it then no longer takes the Alt for one pressed alone, whose release puts
    // the window's menu bar into menu mode. (Not the default of a native combo taken over, which would show its own
    // list.)
    if (key == VK_DOWN || key == VK_UP) {
        ToggleList();
        ::DefWindowProcW(GetHandle(), WM_SYSKEYDOWN, key, MAKELPARAM(repeat, flags));
        return;
    }
    cWindow::OnSysKeyDown(key, repeat, flags);
}

void cComboBox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    switch (key) {
    case VK_ESCAPE:
        if (m_list->GetTracker().active && ::GetCapture() == m_list->GetHandle())
            m_list->EndTracking();
        else if (GetOpenDropDown() != nullptr)
            CloseList();
        else
            cWindow::OnKeyDown(key, repeat, flags);
        return;
    case VK_SPACE:
        if (GetOpenDropDown() != nullptr)
            CloseList();
        else
            OpenList();
        return;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
        m_list->OnKeyDown(key, repeat, flags);
        return;
    case VK_DOWN:
        if (GetModifierKeys().alt)
            ToggleList();
        else
            m_list->OnKeyDown(key, repeat, flags);
        return;
    case VK_F4:
        ToggleList();
        return;
    case VK_RETURN:
        if (GetOpenDropDown() != nullptr)
            ChooseFromOpenList();
        else
            cWindow::OnKeyDown(key, repeat, flags);
        return;
    default:
        cWindow::OnKeyDown(key, repeat, flags);
        return;
    }
}

void cComboBox::OnChar(uint32_t character, uint32_t repeat, uint32_t flags)
{
    m_list->OnChar(character, repeat, flags);
}

void cComboBox::OnMouseLeave()
{
    if (m_buttonOn) {
        m_buttonOn = false;
        Invalidate(false);
    }
    m_tracking = false;
}

void cComboBox::OnMouseMove(uint32_t, int32_t x, int32_t y)
{
    if (::GetCapture() == GetHandle()) {
        const bool on = m_parts.button.ContainsXY(x, y);
        if (on != m_buttonOn) {
            m_buttonOn = on;
            Invalidate(false);
        }
        return;
    }
    if (!m_tracking)
        m_tracking = TrackMouseLeave();
    if (!m_buttonOn) {
        m_buttonOn = true;
        Invalidate(false);
    }
}

void cComboBox::OnLButtonDown(uint32_t, int32_t, int32_t)
{
    ::SetCapture(GetHandle());
    m_buttonOn = true;
    Invalidate(false);
    ::UpdateWindow(GetHandle());
    if (GetOpenDropDown() != nullptr) {
        CloseList();
    } else if (m_list->GetItemCount() > 0) {
        // The combo takes the focus before the list shows: under wine a focus change brings the
        // window holding the combo back to the top of the screen, over a list shown just before.
        // The combo keeps the focus itself (not its edit part), as while the list is open.
        m_opening = true;
        ::SetFocus(GetHandle());
        m_opening = false;
        ShowDropDown();
        m_list->ClearHot();
        m_list->BeginHotTracking();
    }
}

void cComboBox::OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y)
{
    // The second press of a double click is a press like the first (a native combo would show its own list).
    OnLButtonDown(keys, x, y);
}

void cComboBox::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    if (::GetCapture() == GetHandle()) {
        ::ReleaseCapture();
        m_tracking = false;
        Invalidate(false);
    }
    cWindow::OnLButtonUp(keys, x, y);
}

bool cComboBox::OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y)
{
    if (GetOpenDropDown() != nullptr)
        return m_list->OnMouseWheel(keys, delta, x, y);
    const int32_t next = ComboWheelIndex(m_list->GetCurrent(), m_list->GetItemCount(), delta);
    if (next >= 0)
        Choose(next);
    return true;
}

}  // namespace Window
