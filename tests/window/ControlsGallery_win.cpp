// Galleries of the statics and buttons (written when KW_DUMP_DIR is set): the buttons in each
// visual state.
#include "window/Button_win.h"

#include "base/ToolkitGlobals.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"

#include <string>

namespace
{

using Window::cButton;

using ControlsGallery = UiTest::cUiTest;

TEST_F(ControlsGallery, ButtonStates)
{
    struct Kind
    {
        const char16_t* label;
        uint32_t style;
        int32_t check;
    } kinds[] = {
        {u"push", BS_PUSHBUTTON, 0},
        {u"check", BS_AUTOCHECKBOX, 1},
        {u"radio", BS_AUTORADIOBUTTON, 1},
    };
    const char16_t* states[] = {u"normal", u"hot", u"pressed", u"disabled", u"focused"};
    const int32_t width = 110, height = 26, column = 130, row = 40;
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 70 + 5 * column, 30 + 3 * row);
    for (int32_t s = 0; s < 5; ++s)
        sheet.Label(70 + s * column, 8, states[s], column);
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t y = 30 + k * row;
        sheet.Label(10, y + 5, kinds[k].label, 60);
        for (int32_t s = 0; s < 5; ++s) {
            cButton button;
            ASSERT_TRUE(button.Create(0, u"&Apply", WS_CHILD | WS_VISIBLE | kinds[k].style, 10, 10, 10 + width,
                                      10 + height, &host, nullptr, nullptr));
            button.SetCheck(kinds[k].check);
            HWND window = button.GetHandle();
            switch (s) {
            case 1:
                ASSERT_TRUE(UiTest::SetCursorAt(window, 5, 5));
                ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
                EXPECT_EQ(1, button.GetVisualState());
                break;
            case 2:
                ::SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
                EXPECT_EQ(2, button.GetVisualState());
                break;
            case 3: ::EnableWindow(window, FALSE); break;
            case 4:
                ::SetFocus(window);
                EXPECT_EQ(window, ::GetFocus());
                break;
            default: break;
            }
            sheet.Place(70 + s * column, y, UiTest::RenderClient(window));
            button.Destroy();
        }
    }
    sheet.Write("buttons-states");
}

}  // namespace
