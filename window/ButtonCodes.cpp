/*
 * Classifies a button by the type in its style's low four bits, ignoring all higher style bits.
 * The type decides whether the button counts as a radio button and what it answers to
 * WM_GETDLGCODE.
 */
#include "window/ButtonCodes.h"

namespace Window
{

bool IsRadioButtonType(uint32_t style)
{
    const uint32_t type = style & ButtonBits::TypeMask;
    return type == ButtonBits::RadioButton || type == ButtonBits::AutoRadioButton;
}

uint32_t ButtonDialogCode(uint32_t style)
{
    switch (style & ButtonBits::TypeMask) {
    case ButtonBits::DefPushButton:
        return DialogCodes::Button | DialogCodes::DefPushButton;
    case ButtonBits::RadioButton:
    case ButtonBits::AutoRadioButton:
        return DialogCodes::Button | DialogCodes::RadioButton;
    case ButtonBits::GroupBox:
        return DialogCodes::Static;
    default:
        // Push buttons, both check box types and any other type end here. For example, type 0x2, a
        // check box, gets DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON.
        return DialogCodes::Button | DialogCodes::UndefPushButton;
    }
}

}  // namespace Window
