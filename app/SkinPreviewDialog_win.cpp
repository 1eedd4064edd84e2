/*
 * Fills the skin page's sample dialog with bound controls of each kind and lets one call reskin
 * them all. OnInitDialog binds the controls and then gives them sample contents. SetSkin passes
 * one skin to the dialog and to each control, then invalidates them so that the next paint uses
 * it. The skin page calls SetSkin after creating the dialog and again after every colour change.
 */
#include "app/SkinPreviewDialog_win.h"

#include <windows.h>

#include "app/PageHelpers_win.h"
#include "app/QVOptionDialog_win.h"
#include "base/IdNamesIds.h"

namespace {

constexpr int32_t kSkinPreviewDialogId = 2042;
constexpr int32_t kEditComboId = 1487, kListComboId = 1488, kNumberId = 1520, kProgressId = 1747,
                  kVerticalId = 1844, kHorizontalId = 1843;

}  // namespace

cSkinPreviewDialog::cSkinPreviewDialog()
{
    m_dialogId = kSkinPreviewDialogId;
}

cSkinPreviewDialog::~cSkinPreviewDialog() = default;

bool cSkinPreviewDialog::OnInitDialog()
{
    BindControl(*this, m_group, IDS_GROUP, 0);
    BindControl(*this, m_static1, IDS_STATIC_1_, 0);
    BindControl(*this, m_static2, IDS_STATIC_2_, 0);
    BindControl(*this, m_editCombo, kEditComboId, 0);
    BindControl(*this, m_listCombo, kListComboId, 0);
    // The number box is bound with both its spin and its slider parts.
    BindControl(*this, m_number, kNumberId, Window::NumberEditSpin | Window::NumberEditSlider);
    BindControl(*this, m_progress, kProgressId, 0);
    BindControl(*this, m_check, IDC_CHECK1, 0);
    BindControl(*this, m_radio1, IDC_RADIO1, 0);
    BindControl(*this, m_radio2, IDC_RADIO2, 0);
    BindControl(*this, m_button, IDC_BUTTON1, 0);
    BindControl(*this, m_vertical, kVerticalId, 0);
    BindControl(*this, m_horizontal, kHorizontalId, 0);
    cDialog::OnInitDialog();

    // Both combos get the same three items, with the first one selected, so each field shows text.
    for (Window::cComboBox* combo : {&m_editCombo, &m_listCombo}) {
        for (const char16_t* text : {u"123", u"456", u"789"})
            combo->AddString(text);
        combo->SetCurSel(0);
    }
    // Checked in its group: the template gives both radios a tab stop, and only the checked one keeps it.
    m_radio1.CheckInGroup();
    // The number box and the progress bar both sit at 50, midway along 0..100.
    m_number.SetRange(0, 100);
    m_number.SetValue(50, false);
    m_progress.minimum = 0;
    m_progress.maximum = 100;
    m_progress.SetPos(50);
    for (Window::cScrollBar* bar : {&m_vertical, &m_horizontal}) {
        // Sets each scroll bar's range to 0..10 through SBM_SETRANGE; a bar missing from the
        // template is skipped.
        if (bar->GetHandle() != nullptr)
            ::SendMessageW(bar->GetHandle(), SBM_SETRANGE, 0, 10);
    }
    return true;
}

void cSkinPreviewDialog::SetSkin(Skin::cSkin* skin)
{
    cDialog::SetSkin(skin);
    // The combo boxes and the number box get the skin through their own SetSkin and are not
    // invalidated here; only the plain controls and the dialog are.
    m_editCombo.SetSkin(skin);
    m_listCombo.SetSkin(skin);
    m_number.SetSkin(skin);
    Window::cWindow* plain[] = {&m_static1, &m_static2, &m_group, &m_check, &m_radio1, &m_radio2,
                                &m_button, &m_progress, &m_vertical, &m_horizontal};
    for (Window::cWindow* control : plain) {
        control->SetSkin(skin);
        if (control->GetHandle() != nullptr)
            ::InvalidateRect(control->GetHandle(), nullptr, TRUE);
    }
    if (GetHandle() != nullptr)
        ::InvalidateRect(GetHandle(), nullptr, TRUE);
}
