/*
 * Implements a skin-drawn button window that handles the button messages itself. It keeps its
 * check in m_check and its look (Normal, Hot, Pressed or Disabled) in m_visual, and paints both
 * through the skin. A mouse release inside the button, a Space key release after a press, and
 * BM_CLICK all end in ClickCheck, which updates auto check boxes and auto radio groups. They then
 * call NotifyClick, which sends BN_CLICKED to the parent. For radio buttons, SetCheck moves
 * WS_TABSTOP onto the checked one. CheckInGroup unchecks the rest of the group through the dialog
 * manager's group order. Focus arriving on an unchecked auto radio button checks it and notifies
 * the parent, so moving the focus changes the choice.
 */
#include "window/Button_win.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "skin/DrawState.h"
#include "skin/Skin_win.h"
#include "window/ButtonCodes.h"
#include "window/Dialog_win.h"
#include "window/LanguageText.h"
#include "window/ToolTip_win.h"

namespace Window
{

namespace
{

// Reads the style on every call, so a style change takes effect at once. A null window counts as
// not an auto radio button.
bool IsAutoRadioButton(HWND window)
{
    return window != nullptr && (static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE)) &
                                 ButtonBits::TypeMask) == ButtonBits::AutoRadioButton;
}

// Calls visit with every other window of the button's group, in the dialog manager's order, until it returns true;
// the window it stopped at, or null. The walk comes back to the button under a dialog; under other parents it need
// not, so it also ends at a null and after as many steps as the parent has children.
template <class Visit>
HWND WalkGroup(HWND self, Visit visit)
{
    const HWND parent = self != nullptr ? ::GetParent(self) : nullptr;
    if (parent == nullptr)
        return nullptr;
    // Counting the children bounds the walk. With 5 children, at most 5 group steps are taken even
    // if the order loops without ever returning to self.
    int64_t children = 0;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        ++children;
    HWND current = self;
    for (int64_t step = 0; step < children; ++step) {
        current = ::GetNextDlgGroupItem(parent, current, FALSE);
        // Stopping on self means the button itself is never passed to visit.
        if (current == nullptr || current == self)
            break;
        if (visit(current))
            return current;
    }
    return nullptr;
}

// The focus on an auto radio button that is no longer checked moves to the checked one of its group.
void FollowCheckWithFocus()
{
    // Acts only when the focused window is a cButton that is now unchecked. This happens when
    // CheckInGroup unchecks the button that holds the focus.
    const auto* focused = dynamic_cast<cButton*>(cWindow::FromHandle(::GetFocus()));
    if (focused == nullptr || focused->GetCheck() != 0)
        return;
    // When no checked, visible and enabled auto radio button is found, the focus stays where it
    // is.
    if (const HWND checked = focused->CheckedRadioOfGroup())
        ::SetFocus(checked);
}

}  // namespace

// The id selects the caption's language text and also becomes the child window id, passed in the
// menu argument as Windows expects for child windows. When no text exists for the id, the caption
// is freed before its text is handed to Create.
bool cButton::CreateWithCaption(uint32_t style, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                cWindow* parent, int32_t id)
{
    Container::cWideString caption;
    if (!LanguageCaption(id, caption))
        caption.Free();
    return Create(0, caption.GetText(), style, left, top, right, bottom, parent,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr);
}

const char16_t* cButton::GetClassName() const
{
    return u"VeskButton";
}

// Unhandled messages go straight to DefWindowProcW.
LRESULT cButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(GetHandle(), message, wParam, lParam);
}

// Each attach starts the button unchecked and in its normal look.
void cButton::OnAttach(uint32_t)
{
    m_check = 0;
    m_visual = Skin::cDrawState::Normal;
}

LRESULT cButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The default procedure stores the text first. The immediate repaint then shows the new
    // caption.
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        Invalidate(true);
        ::UpdateWindow(GetHandle());
        return result;
    }
    // Routed through SetCheck so the tab-stop and focus rules for radio buttons apply.
    case BM_SETCHECK:
        SetCheck(static_cast<int32_t>(wParam));
        return 0;
    case BM_CLICK:
        ClickByMessage();
        return 0;
    // These are answered with 0 and otherwise ignored; check and look live in m_check and
    // m_visual.
    case BM_GETCHECK:
    case BM_GETSTATE:
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case BM_GETIMAGE:
    case BM_SETIMAGE:
    case BM_SETDONTCLICK:
        return 0;
    default:
        return cWindow::WindowProc(message, wParam, lParam);
    }
}

namespace {

// Only the two push types. Check boxes, radio buttons and group boxes return false.
bool IsPushButton(uint32_t style)
{
    const uint32_t type = style & ButtonBits::TypeMask;
    return type == ButtonBits::PushButton || type == ButtonBits::DefPushButton;
}

}  // namespace

LRESULT cButton::OnGetDlgCode(int32_t key, MSG* message)
{
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE));
    // For example, a style of BS_DEFPUSHBUTTON | WS_TABSTOP starts as DLGC_BUTTON |
    // DLGC_DEFPUSHBUTTON.
    LRESULT code = static_cast<LRESULT>(ButtonDialogCode(style));
    // Enter on a focused push button is the button's own, so the dialog manager hands the key to it instead of
    // pressing the dialog's default button.
    if (IsPushButton(style) && message != nullptr && message->message == WM_KEYDOWN && key == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
    return code;
}

// Stores any value, including 2, and for any button type.
void cButton::SetCheck(int32_t state)
{
    m_check = state;
    HWND window = GetHandle();
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE));
    if (IsRadioButtonType(style)) {
        // Only the checked radio button keeps WS_TABSTOP, so Tab enters a radio group on its
        // current choice.
        const uint32_t wanted = state != 0 ? (style | WS_TABSTOP) : (style & ~uint32_t(WS_TABSTOP));
        // The style is written only when it actually changes.
        if (wanted != style)
            ::SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(static_cast<LONG>(wanted)));
    }
    Invalidate(true);
    // Unchecking the focused auto radio button moves the focus to the checked one of its group.
    if (IsAutoRadioButton(window))
        FollowCheckWithFocus();
}

// Checks this button first, then walks the whole group, because the visitor always returns false.
// Members that answer DLGC_RADIOBUTTON are unchecked; that covers any radio type, not only the
// auto kind. Other controls in the group are left alone.
void cButton::CheckInGroup()
{
    SetCheck(1);
    WalkGroup(GetHandle(), [](HWND current) {
        const LRESULT code = ::SendMessageW(current, WM_GETDLGCODE, 0, 0);
        if ((code & DLGC_RADIOBUTTON) == 0)
            return false;
        // A cButton is unchecked directly. Any other radio window gets BM_SETCHECK.
        if (cButton* button = dynamic_cast<cButton*>(FromHandle(current)))
            button->SetCheck(0);
        else
            ::SendMessageW(current, BM_SETCHECK, BST_UNCHECKED, 0);
        return false;
    });
}

HWND cButton::CheckedRadioOfGroup() const
{
    const HWND self = GetHandle();
    const HWND parent = self != nullptr ? ::GetParent(self) : nullptr;
    // Only an auto radio button with a parent looks for a checked sibling.
    if (parent == nullptr || !IsAutoRadioButton(self))
        return nullptr;
    if (m_check != 0)
        return ::IsWindowVisible(self) && ::IsWindowEnabled(self) ? self : nullptr;
    // The group walk passes over hidden and disabled buttons.
    return WalkGroup(self, [](HWND current) {
        const auto* button = dynamic_cast<const cButton*>(FromHandle(current));
        return button != nullptr && button->m_check != 0 && IsAutoRadioButton(current);
    });
}

bool cButton::OnEraseBkgnd(GDI::cDC&)
{
    return true;
}

bool cButton::OnPaint()
{
    PaintRendered();
    return true;
}

// Returns false without a skin or a client rectangle. A disabled window is drawn as Disabled
// whatever m_visual holds. An empty picture is passed as null.
bool cButton::RenderClient(GDI::cPictureDC& target)
{
    if (GetSkin() == nullptr)
        return false;
    HWND window = GetHandle();
    RECT client;
    if (!::GetClientRect(window, &client))
        return false;
    Container::cWideString text;
    GetText(text);
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE));
    const bool enabled = ::IsWindowEnabled(window) != FALSE;
    const bool focused = ::GetFocus() == window;
    Skin::cDrawState state;
    state.state = enabled ? m_visual : Skin::cDrawState::Disabled;
    state.focused = focused ? 1 : 0;
    GetSkin()->DrawButton(target, ToRect(client), style, enabled,
                          focused, text, GetFont(), m_check, state, picture.IsEmpty() ? nullptr : &picture,
                          textBesidePicture, tintPicture);
    return true;
}

void cButton::SetVisualState(int32_t state)
{
    m_visual = state;
    Invalidate(false);
}

bool cButton::HoldsCapture() const
{
    return ::GetCapture() == GetHandle();
}

// The rectangle is half-open in client coordinates. With a width of 80, x = 79 is inside and x =
// 80 is outside.
bool cButton::InClient(int32_t x, int32_t y) const
{
    RECT client;
    if (!::GetClientRect(GetHandle(), &client))
        return false;
    return client.left <= x && x < client.right && client.top <= y && y < client.bottom;
}

// Only the auto types change their own check. An auto check box flips between 0 and 1, and a state
// of 2 becomes 0. Plain check boxes and radio buttons keep their state and leave it to the parent.
void cButton::ClickCheck()
{
    const uint32_t type = static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) & ButtonBits::TypeMask;
    if (type == ButtonBits::AutoRadioButton)
        CheckInGroup();
    else if (type == ButtonBits::AutoCheckBox)
        SetCheck(m_check == 0 ? 1 : 0);
}

// Without a parent object nothing happens, not even the tool tip pop.
void cButton::NotifyClick()
{
    cWindow* parent = GetParentObject();
    if (parent == nullptr)
        return;
    // A dialog's tool tip is closed before the command goes out.
    if (auto* dialog = dynamic_cast<cDialog*>(parent)) {
        cToolTip* tip = dialog->GetToolTip();
        if (tip != nullptr && tip->GetHandle() != nullptr)
            ::SendMessageW(tip->GetHandle(), TTM_POP, 0, 0);
    }
    parent->SendCommand(BN_CLICKED, this);
}

// Disabled or hidden buttons ignore BM_CLICK.
void cButton::ClickByMessage()
{
    HWND window = GetHandle();
    if (window == nullptr || !::IsWindowEnabled(window) || !::IsWindowVisible(window))
        return;
    const uint32_t type = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE)) & ButtonBits::TypeMask;
    // Read before SetFocus, because focus reaching an unchecked auto radio button checks it and
    // notifies in OnSetFocus.
    const bool wasChecked = m_check != 0;
    ::SetFocus(window);
    // An auto radio button that the focus has just checked has told its parent already.
    if (type == ButtonBits::AutoRadioButton && !wasChecked && m_check != 0)
        return;
    // Otherwise this is the same click as a mouse release inside the button.
    m_visual = Skin::cDrawState::Normal;
    ClickCheck();
    Invalidate(false);
    NotifyClick();
}

// ---- Mouse.

void cButton::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    // The capture delivers the release even when it happens outside the button, so a press dragged
    // away can be cancelled.
    HWND window = GetHandle();
    ::SetCapture(window);
    ::SetFocus(window);
    m_mouseInside = true;
    SetVisualState(Skin::cDrawState::Pressed);
    cWindow::OnLButtonDown(keys, x, y);
}

void cButton::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    // While the button is held, it looks pressed only with the pointer inside. Dragging out shows
    // Normal, and dragging back shows Pressed again.
    if (HoldsCapture()) {
        const bool inside = InClient(x, y);
        m_mouseInside = inside;
        const int32_t state = inside ? Skin::cDrawState::Pressed : Skin::cDrawState::Normal;
        if (state != m_visual)
            SetVisualState(state);
        return;
    }
    // Leave tracking is requested once, then re-armed after each leave notice.
    if (!m_leaveTracking)
        m_leaveTracking = TrackMouseLeave();
    // The first move over the button gives it the hot look.
    if (!m_mouseInside) {
        m_mouseInside = true;
        SetVisualState(Skin::cDrawState::Hot);
    }
    (void)keys;
}

// Clearing m_leaveTracking lets the next move request tracking again.
void cButton::OnMouseLeave()
{
    if (m_mouseInside) {
        m_mouseInside = false;
        SetVisualState(Skin::cDrawState::Normal);
    }
    m_leaveTracking = false;
}

void cButton::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    // A release without this button's capture is not a click.
    if (!HoldsCapture()) {
        cWindow::OnLButtonUp(keys, x, y);
        return;
    }
    ::ReleaseCapture();
    m_visual = Skin::cDrawState::Normal;
    // A release inside clicks. A release outside only restores the normal look.
    if (InClient(x, y)) {
        ClickCheck();
        Invalidate(false);
        NotifyClick();
        return;
    }
    Invalidate(false);
    cWindow::OnLButtonUp(keys, x, y);
}

// ---- Keyboard.

void cButton::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    // Space only presses; the click comes on key up. Auto-repeated key-downs do not repaint again.
    if (key == VK_SPACE) {
        if (m_visual != Skin::cDrawState::Pressed)
            SetVisualState(Skin::cDrawState::Pressed);
        return;
    }
    // Enter clicks a push button at once. The key arrives here because OnGetDlgCode asked for it.
    if (key == VK_RETURN && IsPushButton(static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)))) {
        NotifyClick();
        return;
    }
    // Escape cancels a Space press, so the following key up finds no press and does nothing.
    if (key == VK_ESCAPE && m_visual == Skin::cDrawState::Pressed) {
        SetVisualState(Skin::cDrawState::Normal);
        return;
    }
    cWindow::OnKeyDown(key, repeat, flags);
}

void cButton::OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (key != VK_SPACE) {
        cWindow::OnKeyUp(key, repeat, flags);
        return;
    }
    // A Space release without a press, or after Escape, does nothing.
    if (m_visual != Skin::cDrawState::Pressed)
        return;
    m_visual = Skin::cDrawState::Normal;
    ClickCheck();
    NotifyClick();
    Invalidate(false);
}

// ---- Focus and enabling.

void cButton::OnSetFocus(cWindow* previous)
{
    cWindow::OnSetFocus(previous);
    const uint32_t type = static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) & ButtonBits::TypeMask;
    // Arrow keys in a radio group move the focus, and so the choice.
    if (type == ButtonBits::AutoRadioButton && m_check == 0) {
        CheckInGroup();
        NotifyClick();
    }
    // Repainting is needed because RenderClient draws the focus from GetFocus.
    Invalidate(false);
}

void cButton::OnKillFocus(cWindow* next)
{
    cWindow::OnKillFocus(next);
    Invalidate(false);
}

void cButton::OnEnable(bool enable)
{
    cWindow::OnEnable(enable);
    // Enabling returns to Normal, so a hot or pressed look from before the button was disabled
    // does not remain. UpdateWindow then paints at once.
    m_visual = enable ? Skin::cDrawState::Normal : Skin::cDrawState::Disabled;
    Invalidate(false);
    ::UpdateWindow(GetHandle());
}

}  // namespace Window
