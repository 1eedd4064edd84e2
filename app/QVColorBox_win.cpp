/*
 * Ties a colour box to the main window's shared popup picker and colour dialog. The picker records
 * its owner box: a box hands itself over on drop-down, and only while it is the owner does it hide
 * the picker on focus loss, on destroy or on Escape. Colours come back through OnCommand, which
 * stores the colour (made opaque when opaqueOnly is 1), keeps the HSV and the other chooser in
 * step, and notifies the parent.
 */
#include "app/QVColorBox_win.h"

#include "app/ColorDialog_win.h"
#include "app/ColorRules.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/ToolColorPopupDialog_win.h"
#include "base/IdNamesIds.h"

namespace {

cToolColorPopupDialog* MainPopup()
{
    cMainFrame* frame = GetMainFrame();
    return frame != nullptr ? frame->GetColorPopup() : nullptr;
}

}  // namespace

cQVColorBox::~cQVColorBox()
{
    if (cMainFrame* frame = GetMainFrame())
        frame->ForgetColorBox(this);
}

// Only opaqueOnly == 1 forces the alpha byte to 0xff, for example 0x80112233 becomes 0xff112233.
// Any other value keeps the colour unchanged.
uint32_t cQVColorBox::Taken(uint32_t colour) const
{
    return opaqueOnly == 1 ? colour | 0xff000000u : colour;
}

cToolColorPopupDialog* cQVColorBox::OwnedPopup() const
{
    cToolColorPopupDialog* popup = MainPopup();
    return popup != nullptr && popup->GetOwnerBox() == this ? popup : nullptr;
}

void cQVColorBox::SetColor(uint32_t colour)
{
    cColorBox::SetColor(colour);
    // The HSV is derived from the colour here. OnCommand overwrites it after this call with the
    // chooser's own HSV, so that order matters.
    m_hsv = HSVOf(colour);
}

void cQVColorBox::OnDropDown()
{
    cToolColorPopupDialog* popup = MainPopup();
    if (popup == nullptr || popup->GetHandle() == nullptr)
        return;
    popup->SetColor(GetColor());
    popup->SetHSV(m_hsv);
    popup->SetOwnerBox(this);
    // The keys go to the box while its picker is shown, also when the picker was opened by the mouse: Escape then
    // closes the picker alone, and a focus that moves on closes it too.
    if (GetHandle() != nullptr && ::GetFocus() != GetHandle())
        ::SetFocus(GetHandle());
    // Toggle drops the picker down, or closes it when it is already shown.
    popup->Toggle(this);
}

void cQVColorBox::OnClick()
{
    cMainFrame* frame = GetMainFrame();
    // An enabled main window means no modal dialog is open over it, so its modeless colour dialog
    // serves this box. A disabled one means the box sits inside a modal dialog and runs a dialog
    // of its own.
    if (frame != nullptr && frame->GetHandle() != nullptr && ::IsWindowEnabled(frame->GetHandle())) {
        cColorDialog& dialog = frame->GetColorDialog();
        dialog.SetColor(GetColor());
        frame->SetColorDialogBox(this);
        if (dialog.GetHandle() != nullptr)
            ::ShowWindow(dialog.GetHandle(), SW_SHOW);
        return;
    }
    cColorDialog dialog;
    dialog.SetColor(GetColor());
    dialog.SetReceiver(this);
    // The box can be destroyed while the modal loop runs, so the result is taken only if its
    // window still exists.
    if (dialog.DoModal(IDD_COLOR, this) == IDOK && GetHandle() != nullptr) {
        SetColor(Taken(dialog.GetColor()));
        NotifyColorChanged(dialog.GetPressFlag());
    }
}

bool cQVColorBox::OnCommand(int32_t id, int32_t code, Window::cWindow* sender)
{
    if (id == IDD_COLOR && (code == cColorDialog::kApply || code == cColorDialog::kCancel)) {
        auto* dialog = dynamic_cast<cColorDialog*>(sender);
        if (dialog == nullptr)
            return false;
        if (code == cColorDialog::kApply) {
            SetColor(Taken(dialog->GetColor()));
            m_hsv = dialog->GetPickedHSV();
        } else {
            // Cancel restores the colour the dialog opened with, and keeps the HSV that SetColor
            // derives from it.
            SetColor(Taken(dialog->GetStartColor()));
        }
        if (cToolColorPopupDialog* popup = MainPopup())
            popup->SetHSV(m_hsv);
        NotifyColorChanged(dialog->GetPressFlag());
        // Cancel is left to the others that hear it.
        return code == cColorDialog::kApply;
    }
    if (id == cToolColorPopupDialog::kCommandId && code == 0) {
        auto* popup = dynamic_cast<cToolColorPopupDialog*>(sender);
        if (popup == nullptr)
            return false;
        SetColor(Taken(popup->GetColor()));
        m_hsv = popup->GetPickedHSV();
        if (cMainFrame* frame = GetMainFrame())
            frame->GetColorDialog().SetColorHSV(GetColor(), m_hsv);
        NotifyColorChanged(popup->GetPressFlag());
        return true;
    }
    return false;
}

bool cQVColorBox::PreTranslateMessage(MSG* message)
{
    cToolColorPopupDialog* popup = MainPopup();
    // Only while the picker is visible does it get the first look at messages; otherwise the box
    // leaves them alone.
    if (popup != nullptr && popup->GetHandle() != nullptr && popup->IsVisible())
        return popup->PreTranslateMessage(message);
    return false;
}

void cQVColorBox::OnDestroy()
{
    // A destroyed box must not stay the picker's owner, nor the main window's target for colours.
    if (cToolColorPopupDialog* popup = OwnedPopup())
        popup->Hide();
    if (cMainFrame* frame = GetMainFrame())
        frame->ForgetColorBox(this);
    cColorBox::OnDestroy();
}

void cQVColorBox::OnKillFocus(Window::cWindow* next)
{
    cColorBox::OnKillFocus(next);
    if (cToolColorPopupDialog* popup = OwnedPopup())
        popup->Hide();
}

HWND cQVColorBox::GetOpenDropDown() const
{
    cToolColorPopupDialog* popup = OwnedPopup();
    return popup != nullptr && popup->GetHandle() != nullptr && popup->IsVisible() ? popup->GetHandle() : nullptr;
}

void cQVColorBox::HideDropDown()
{
    if (cToolColorPopupDialog* popup = OwnedPopup())
        popup->Hide();
}

LRESULT cQVColorBox::OnGetDlgCode(int32_t key, MSG* message)
{
    const LRESULT code = cColorBox::OnGetDlgCode(key, message);
    // Asking for the message makes Escape reach OnKeyDown instead of the dialog, which would treat
    // it as Cancel.
    if (message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE &&
        GetOpenDropDown() != nullptr)
        return code | DLGC_WANTMESSAGE;
    return code;
}

void cQVColorBox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (key == VK_ESCAPE && GetOpenDropDown() != nullptr) {
        HideDropDown();
        return;
    }
    cColorBox::OnKeyDown(key, repeat, flags);
}
