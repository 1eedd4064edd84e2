// The portable button types and dialog codes must be the system's.
#include "window/ButtonCodes.h"

#include <windows.h>

namespace Window
{

// Each assertion stops the Windows build if a portable type value differs from the system header.
// This way IsRadioButtonType and ButtonDialogCode test the very bits Windows stores in the style.
static_assert(ButtonBits::TypeMask == BS_TYPEMASK);
static_assert(ButtonBits::PushButton == BS_PUSHBUTTON);
static_assert(ButtonBits::DefPushButton == BS_DEFPUSHBUTTON);
static_assert(ButtonBits::CheckBox == BS_CHECKBOX);
static_assert(ButtonBits::AutoCheckBox == BS_AUTOCHECKBOX);
static_assert(ButtonBits::RadioButton == BS_RADIOBUTTON);
static_assert(ButtonBits::GroupBox == BS_GROUPBOX);
static_assert(ButtonBits::AutoRadioButton == BS_AUTORADIOBUTTON);

// The dialog codes are checked the same way, since ButtonDialogCode's result is returned unchanged
// as the WM_GETDLGCODE answer.
static_assert(DialogCodes::DefPushButton == DLGC_DEFPUSHBUTTON);
static_assert(DialogCodes::UndefPushButton == DLGC_UNDEFPUSHBUTTON);
static_assert(DialogCodes::RadioButton == DLGC_RADIOBUTTON);
static_assert(DialogCodes::Static == DLGC_STATIC);
static_assert(DialogCodes::Button == DLGC_BUTTON);

}  // namespace Window
