// Galleries of the statics and buttons (written when KW_DUMP_DIR is set): the test dialog with
// its controls in English and in Korean, and the buttons in each visual state.
#include "window/Button_win.h"

#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "painter/TestPictures.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"
#include "window/Dialog_win.h"
#include "window/LinkStatic_win.h"
#include "window/PictureStatic_win.h"

#include <optional>
#include <string>

namespace
{

using Window::cButton;

using ControlsGallery = UiTest::cUiTest;

// Renders the image-size dialog once per language, with a link and a picture static added in its
// free corner, and writes each render as a PNG.
TEST_F(ControlsGallery, DialogControls)
{
    const std::u16string& english = UiTest::English();
    const std::u16string& korean = UiTest::Korean();
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(korean.empty());
    struct Language
    {
        const char* name;
        // The table looked up first, and the table used when it has no entry: the Korean pass
        // falls back to English, the English pass has none.
        const char16_t* current;
        const char16_t* fallback;
    } languages[] = {{"dialog-controls-en", english.c_str(), nullptr},
                     {"dialog-controls-ko", korean.c_str(), english.c_str()}};
    for (const Language& language : languages) {
        // The scope holds the language for this iteration only, and the dialog is created inside
        // it so its texts come from that table.
        auto scope = UiTest::UseLanguage(language.current, language.fallback);
        Window::cDialog dialog;
        ASSERT_TRUE(dialog.CreateModeless(IDD_IMAGE_SIZE, &host));
        HWND window = dialog.GetHandle();
        // The template's free lower left takes a link and a picture static.
        RECT linkRect{14, 90, 110, 100}, pictureRect{14, 104, 110, 132};
        ::MapDialogRect(window, &linkRect);
        ::MapDialogRect(window, &pictureRect);
        // Create takes the rectangle's edges (left, top, right, bottom), the same way the button
        // test below passes 10 + width and 10 + height.
        Window::cLinkStatic link;
        ASSERT_TRUE(link.Create(0, u"www.example.com", WS_CHILD | WS_VISIBLE, linkRect.left, linkRect.top,
                                linkRect.right, linkRect.bottom, &dialog, nullptr, nullptr));
        ::SendMessageW(link.GetHandle(), WM_SETFONT, ::SendMessageW(window, WM_GETFONT, 0, 0), FALSE);
        Window::cPictureStatic picture;
        ASSERT_TRUE(picture.Create(0, u"", WS_CHILD | WS_VISIBLE, pictureRect.left, pictureRect.top,
                                   pictureRect.right, pictureRect.bottom, &dialog, nullptr, nullptr));
        // The ramp divides by w - 1, so the picture must be at least two pixels wide as well as
        // nonempty.
        ASSERT_FALSE(picture.shownPicture.IsEmpty());
        // A horizontal ramp from blue to orange, so that the copy shows its orientation.
        const int32_t w = picture.shownPicture.GetWidth();
        for (int32_t y = 0; y < picture.shownPicture.GetHeight(); ++y)
            for (int32_t x = 0; x < w; ++x) {
                // t runs from 0 at the left column to 255 at the right; with w = 96, x = 95 gives
                // 255 and x = 0 gives 0. Bits 16–23 get t and bits 0–7 get 255 - t, so the left
                // edge is pure in the low byte and the right in the third.
                const uint32_t t = uint32_t(x * 255 / (w - 1));
                // g grows from 0 at the top towards 160 at the bottom, so the middle byte runs
                // from 0x40 to under 0xE0.
                const uint32_t g = uint32_t(y * 160 / picture.shownPicture.GetHeight());
                *reinterpret_cast<uint32_t*>(picture.shownPicture.GetPixel(x, y)) =
                    0xFF000000u | t << 16 | (0x40 + g) << 8 | (255 - t);
            }
        ::ShowWindow(window, SW_SHOWNOACTIVATE);
        // RenderClientTree captures the dialog with its children, so the two added statics appear
        // in the picture.
        PainterTest::DumpPng(language.name, UiTest::RenderClientTree(window));
        dialog.Destroy();
    }
}

// Lays out a grid with one row per button kind and one column per visual state, each cell a
// freshly made button.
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
    // Width 70 for the label column plus five 130-pixel columns is 720; height 30 for the header
    // plus three 40-pixel rows is 150.
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 70 + 5 * column, 30 + 3 * row);
    for (int32_t s = 0; s < 5; ++s)
        sheet.Label(70 + s * column, 8, states[s], column);
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t y = 30 + k * row;
        sheet.Label(10, y + 5, kinds[k].label, 60);
        for (int32_t s = 0; s < 5; ++s) {
            // A new button per cell keeps hover, press, enable and focus state from carrying into
            // the next cell.
            cButton button;
            ASSERT_TRUE(button.Create(0, u"&Apply", WS_CHILD | WS_VISIBLE | kinds[k].style, 10, 10, 10 + width,
                                      10 + height, &host, nullptr, nullptr));
            // Check and radio buttons are set checked so their mark is drawn; the push button gets
            // 0.
            button.SetCheck(kinds[k].check);
            HWND window = button.GetHandle();
            switch (s) {
            case 1:
                // Hot needs the real cursor over the button as well as the mouse move; the button
                // then reports visual state 1.
                ASSERT_TRUE(UiTest::SetCursorAt(window, 5, 5));
                ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
                EXPECT_EQ(1, button.GetVisualState());
                break;
            // A space key down with no key up leaves the button pressed, which it reports as
            // visual state 2.
            case 2:
                ::SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
                EXPECT_EQ(2, button.GetVisualState());
                break;
            // Disabled has no visual state to check; only the render shows it.
            case 3: ::EnableWindow(window, FALSE); break;
            case 4:
                ::SetFocus(window);
                EXPECT_EQ(window, ::GetFocus());
                break;
            default: break;
            }
            // Places the cell in column s of the row that starts at y.
            sheet.Place(70 + s * column, y, UiTest::RenderClient(window));
            button.Destroy();
        }
    }
    // Writes the assembled sheet under the given name.
    sheet.Write("buttons-states");
}

}  // namespace
