#pragma once
// The button types of the low four style bits and the answer a button gives to WM_GETDLGCODE,
// as pure functions so that they build and test everywhere.

#include <cstdint>

namespace Window
{

// Button types (style & TypeMask, the system's BS_* values) and dialog codes (DLGC_*).
namespace ButtonBits
{
constexpr uint32_t TypeMask = 0xFu;         // BS_TYPEMASK
constexpr uint32_t PushButton = 0x0u;       // BS_PUSHBUTTON
constexpr uint32_t DefPushButton = 0x1u;    // BS_DEFPUSHBUTTON
constexpr uint32_t CheckBox = 0x2u;         // BS_CHECKBOX
constexpr uint32_t AutoCheckBox = 0x3u;     // BS_AUTOCHECKBOX
constexpr uint32_t RadioButton = 0x4u;      // BS_RADIOBUTTON
constexpr uint32_t GroupBox = 0x7u;         // BS_GROUPBOX
constexpr uint32_t AutoRadioButton = 0x9u;  // BS_AUTORADIOBUTTON
}  // namespace ButtonBits

namespace DialogCodes
{
constexpr uint32_t DefPushButton = 0x10u;   // DLGC_DEFPUSHBUTTON
constexpr uint32_t UndefPushButton = 0x20u; // DLGC_UNDEFPUSHBUTTON
constexpr uint32_t RadioButton = 0x40u;     // DLGC_RADIOBUTTON
constexpr uint32_t Static = 0x100u;         // DLGC_STATIC
constexpr uint32_t Button = 0x2000u;        // DLGC_BUTTON
}  // namespace DialogCodes

// True for the two radio types, which keep WS_TABSTOP only while checked.
bool IsRadioButtonType(uint32_t style);

// The WM_GETDLGCODE answer by button type: a default push button, a radio button, a group box
// (a static to the dialog manager), or an ordinary push button for every other type.
uint32_t ButtonDialogCode(uint32_t style);

}  // namespace Window
