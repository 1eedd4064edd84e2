#include "window/ButtonCodes.h"

#include <gtest/gtest.h>

namespace
{

TEST(ButtonCodes, DialogCodeAndRadioTypeByButtonType)
{
    struct Case
    {
        uint32_t style;
        uint32_t code;
        bool radio;
    } cases[] = {
        {0x0u /*BS_PUSHBUTTON*/, 0x2020u, false},
        {0x1u /*BS_DEFPUSHBUTTON*/, 0x2010u, false},
        {0x2u /*BS_CHECKBOX*/, 0x2020u, false},
        {0x3u /*BS_AUTOCHECKBOX*/, 0x2020u, false},
        {0x4u /*BS_RADIOBUTTON*/, 0x2040u, true},
        {0x5u /*BS_3STATE*/, 0x2020u, false},
        {0x7u /*BS_GROUPBOX*/, 0x100u, false},
        {0x9u /*BS_AUTORADIOBUTTON*/, 0x2040u, true},
        {0xBu /*BS_OWNERDRAW*/, 0x2020u, false},
        // Only the low four bits decide: other style bits leave the answer alone.
        {0x50010000u | 0x1u, 0x2010u, false},
        {0x50010000u | 0x9u, 0x2040u, true},
        {0x10u | 0x7u, 0x100u, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, Window::ButtonDialogCode(c.style)) << std::hex << "style 0x" << c.style;
        EXPECT_EQ(c.radio, Window::IsRadioButtonType(c.style)) << std::hex << "style 0x" << c.style;
    }
}

}  // namespace
