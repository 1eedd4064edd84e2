// Buttons: clicks by mouse and keyboard, check states, radio groups (also under a plain window
// and through CheckRadioButton), the button messages, hot tracking, the caption from the language
// table, and pixel probes of the flat look's states.
#include "window/Button_win.h"

#include "painter/Picture.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/UiTest.h"

#include <string>
#include <vector>

namespace
{

using Skin::cColorSet;
using UiTest::cRecordingWindow;
using Window::cButton;
using Window::cWindow;

LPARAM Point(int32_t x, int32_t y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

bool CreateButton(cButton& button, cWindow& parent, int32_t id, const char16_t* text, uint32_t style, RECT r)
{
    return button.Create(0, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right, r.bottom, &parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr);
}

// A native "Button" child bound to the object, as a dialog template's button is.
HWND WrapNative(cButton& button, HWND parent, int32_t id, uint32_t style, int32_t top)
{
    HWND native = ::CreateWindowExW(0, L"Button", L"Native", WS_CHILD | WS_VISIBLE | style, 10, top, 120, 20, parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (native != nullptr)
        button.Subclass(native, 0);
    return native;
}

bool HasTabStop(const cButton& button)
{
    return (::GetWindowLongPtrW(button.GetHandle(), GWL_STYLE) & WS_TABSTOP) != 0;
}

size_t Clicks(const cRecordingWindow& host, int32_t id)
{
    size_t count = 0;
    for (const auto& record : host.Of(cRecordingWindow::Kind::Command))
        if (record.id == id && record.code == BN_CLICKED)
            ++count;
    return count;
}

using ButtonBehaviour = UiTest::cUiTest;

TEST_F(ButtonBehaviour, MouseClicksByTypeReleasedInsideAndOutside)
{
    struct Case
    {
        uint32_t type;
        bool inside;
        size_t clicks;
        int32_t check;
    } cases[] = {
        {BS_PUSHBUTTON, true, 1, 0},   {BS_PUSHBUTTON, false, 0, 0},
        {BS_AUTOCHECKBOX, true, 1, 1}, {BS_AUTOCHECKBOX, false, 0, 0},
        // The press gives an unchecked auto radio the focus, which checks it and tells the parent
        // as moving through its group does; the release inside checks and tells again.
        {BS_AUTORADIOBUTTON, true, 2, 1}, {BS_AUTORADIOBUTTON, false, 1, 1},
        {BS_CHECKBOX, true, 1, 0},     {BS_RADIOBUTTON, true, 1, 0},
    };
    for (const Case& c : cases) {
        host.records.clear();
        cButton button;
        ASSERT_TRUE(CreateButton(button, host, 7, u"Press", c.type, {10, 10, 110, 34}));
        HWND window = button.GetHandle();
        ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
        EXPECT_EQ(window, ::GetCapture());
        EXPECT_EQ(window, ::GetFocus());
        EXPECT_EQ(2, button.GetVisualState());
        // Moving out while pressed shows the normal face; back in, the pressed one.
        ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, Point(-5, 5));
        EXPECT_EQ(0, button.GetVisualState());
        ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, Point(5, 5));
        EXPECT_EQ(2, button.GetVisualState());
        ::SendMessageW(window, WM_LBUTTONUP, 0, c.inside ? Point(99, 23) : Point(100, 5));
        const std::string label = "type " + std::to_string(c.type) + (c.inside ? " inside" : " outside");
        EXPECT_EQ(nullptr, ::GetCapture()) << label;
        EXPECT_EQ(0, button.GetVisualState()) << label;
        EXPECT_EQ(c.clicks, Clicks(host, 7)) << label;
        EXPECT_EQ(c.check, button.GetCheck()) << label;
        button.Destroy();
    }
}

TEST_F(ButtonBehaviour, SpaceClicksAndEscapeCancels)
{
    cButton box;
    ASSERT_TRUE(CreateButton(box, host, 8, u"Option", BS_AUTOCHECKBOX, {10, 10, 110, 34}));
    HWND window = box.GetHandle();
    ::SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(2, box.GetVisualState());
    ::SendMessageW(window, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(0, box.GetVisualState());
    EXPECT_EQ(1, box.GetCheck());
    EXPECT_EQ(1u, Clicks(host, 8));

    ::SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
    ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(0, box.GetVisualState());
    ::SendMessageW(window, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(1, box.GetCheck());
    EXPECT_EQ(1u, Clicks(host, 8));
}

TEST_F(ButtonBehaviour, FocusingARadioChecksItInItsGroup)
{
    // Three auto radios in one group under a plain window, then a push button that starts the
    // next group.
    cButton first, second, third, other;
    ASSERT_TRUE(CreateButton(first, host, 11, u"One", BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 110, 30}));
    ASSERT_TRUE(CreateButton(second, host, 12, u"Two", BS_AUTORADIOBUTTON, {10, 40, 110, 60}));
    ASSERT_TRUE(CreateButton(third, host, 13, u"Three", BS_AUTORADIOBUTTON, {10, 70, 110, 90}));
    ASSERT_TRUE(CreateButton(other, host, 14, u"Other", BS_PUSHBUTTON | WS_GROUP, {10, 100, 110, 120}));
    first.SetCheck(1);
    third.SetCheck(1);
    EXPECT_TRUE(HasTabStop(first));
    EXPECT_FALSE(HasTabStop(second));
    host.records.clear();

    ::SetFocus(second.GetHandle());
    EXPECT_EQ(0, first.GetCheck());
    EXPECT_EQ(1, second.GetCheck());
    EXPECT_EQ(0, third.GetCheck());
    EXPECT_FALSE(HasTabStop(first));
    EXPECT_TRUE(HasTabStop(second));
    EXPECT_FALSE(HasTabStop(third));
    EXPECT_EQ(1u, Clicks(host, 12));
    EXPECT_EQ(0u, Clicks(host, 11) + Clicks(host, 13) + Clicks(host, 14));

    // A checked radio that gets the focus again checks nothing and says nothing.
    ::SetFocus(other.GetHandle());
    ::SetFocus(second.GetHandle());
    EXPECT_EQ(1u, Clicks(host, 12));

    // The group walk skips disabled windows, so from a disabled radio it never comes back to the
    // start: the walk still ends, and a radio alone in its parent is simply checked.
    ::EnableWindow(third.GetHandle(), FALSE);
    third.CheckInGroup();
    EXPECT_EQ(0, second.GetCheck());
    EXPECT_EQ(1, third.GetCheck());
    cWindow plain;
    ASSERT_TRUE(plain.Create(0, u"", WS_CHILD | WS_VISIBLE, 200, 10, 400, 100, &host, nullptr, nullptr));
    cButton alone;
    ASSERT_TRUE(CreateButton(alone, plain, 15, u"Alone", BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 110, 30}));
    alone.CheckInGroup();
    EXPECT_EQ(1, alone.GetCheck());
}

TEST_F(ButtonBehaviour, WrappedNativeRadiosFollowCheckRadioButton)
{
    cButton radios[3];
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_NE(nullptr, WrapNative(radios[i], Host(), 101 + i, BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                                      10 + 30 * i));
    ::CheckRadioButton(Host(), 101, 103, 102);
    EXPECT_EQ(0, radios[0].GetCheck());
    EXPECT_EQ(1, radios[1].GetCheck());
    EXPECT_EQ(0, radios[2].GetCheck());
    EXPECT_TRUE(HasTabStop(radios[1]));
    EXPECT_FALSE(HasTabStop(radios[0]));

    // The button messages other than BM_SETCHECK and BM_CLICK answer 0 and change nothing: the state is the
    // object's.
    HWND checked = radios[1].GetHandle();
    EXPECT_EQ(0, ::SendMessageW(checked, BM_GETCHECK, 0, 0));
    EXPECT_EQ(0, ::SendMessageW(checked, BM_GETSTATE, 0, 0));
    EXPECT_EQ(0, ::SendMessageW(checked, BM_SETSTATE, TRUE, 0));
    EXPECT_EQ(1, radios[1].GetCheck());
    EXPECT_EQ(0, radios[1].GetVisualState());
    EXPECT_TRUE(host.Of(cRecordingWindow::Kind::Command).empty());

    // The dialog codes come from the object, not the native control.
    EXPECT_EQ(DLGC_BUTTON | DLGC_RADIOBUTTON, ::SendMessageW(checked, WM_GETDLGCODE, 0, 0));
}

// Alt and a button's underlined letter: the dialog manager sends the button BM_CLICK, which presses it as a click
// does (the focus, the check, the parent's notification). A disabled button is pressed by nothing.
TEST_F(ButtonBehaviour, UnderlinedLetterPressesTheButton)
{
    struct Case
    {
        uint32_t type;
        size_t clicks;
        int32_t check;
    } cases[] = {{BS_PUSHBUTTON, 1, 0}, {BS_AUTOCHECKBOX, 1, 1}, {BS_AUTORADIOBUTTON, 1, 1}};
    for (const Case& c : cases) {
        host.records.clear();
        cButton other, button;
        ASSERT_TRUE(CreateButton(other, host, 10, u"Other", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 110, 34}));
        ASSERT_TRUE(CreateButton(button, host, 11, u"&Open", c.type | WS_TABSTOP, {10, 40, 110, 64}));
        ::SetFocus(other.GetHandle());
        MSG letter{other.GetHandle(), WM_SYSCHAR, 'o', LPARAM(1 | (KF_ALTDOWN << 16)), 0, {}};
        EXPECT_TRUE(::IsDialogMessageW(host.GetHandle(), &letter));
        const std::string label = "type " + std::to_string(c.type);
        EXPECT_EQ(c.clicks, Clicks(host, 11)) << label;
        EXPECT_EQ(c.check, button.GetCheck()) << label;
        EXPECT_EQ(button.GetHandle(), ::GetFocus()) << label;
        EXPECT_EQ(0, button.GetVisualState()) << label;
        button.Destroy();
        other.Destroy();
    }

    host.records.clear();
    cButton disabled;
    ASSERT_TRUE(CreateButton(disabled, host, 12, u"&Gone", BS_PUSHBUTTON | WS_DISABLED, {10, 10, 110, 34}));
    EXPECT_EQ(0, ::SendMessageW(disabled.GetHandle(), BM_CLICK, 0, 0));
    EXPECT_EQ(0u, Clicks(host, 12));
}

TEST_F(ButtonBehaviour, HotWhileTheMouseIsOver)
{
    cButton button;
    ASSERT_TRUE(CreateButton(button, host, 9, u"Hover", BS_PUSHBUTTON, {10, 10, 110, 34}));
    HWND window = button.GetHandle();
    ASSERT_TRUE(UiTest::SetCursorAt(window, 20, 10));
    ::SendMessageW(window, WM_MOUSEMOVE, 0, Point(20, 10));
    EXPECT_EQ(1, button.GetVisualState());
    ::SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(0, button.GetVisualState());

    ::EnableWindow(window, FALSE);
    EXPECT_EQ(3, button.GetVisualState());
    ::EnableWindow(window, TRUE);
    EXPECT_EQ(0, button.GetVisualState());
}

TEST_F(ButtonBehaviour, CreateWithCaptionTakesTheLanguageCaption)
{
    auto language = UiTest::UseLanguage(u"IDOK \"&Start\"");
    cButton named, unnamed;
    ASSERT_TRUE(named.CreateWithCaption(WS_CHILD | WS_VISIBLE, 10, 10, 110, 34, &host, IDOK));
    ASSERT_TRUE(unnamed.CreateWithCaption(WS_CHILD | WS_VISIBLE, 10, 40, 110, 64, &host, 4321));
    Container::cWideString text;
    named.GetText(text);
    EXPECT_EQ(std::u16string(u"&Start"), text.GetText());
    unnamed.GetText(text);
    EXPECT_EQ(std::u16string(u""), text.GetText());
    EXPECT_EQ(IDOK, ::GetDlgCtrlID(named.GetHandle()));
    wchar_t className[32] = {};
    ::GetClassNameW(named.GetHandle(), className, 32);
    EXPECT_EQ(std::wstring(L"VeskButton"), className);
}

// ---- Pictures of the flat look.

using ButtonPixels = UiTest::cUiTest;

int32_t CountOf(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, cColorSet::Index entry)
{
    int32_t count = 0;
    for (int32_t y = 0; y < picture.GetHeight(); ++y)
        for (int32_t x = 0; x < picture.GetWidth(); ++x)
            if (SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y)) == entry)
                ++count;
    return count;
}

std::string At(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, int32_t x, int32_t y)
{
    return SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y)));
}

TEST_F(ButtonPixels, DisabledPressedAndFocusedFaces)
{
    auto palette = UiTest::UseDistinctPalette();
    cButton push, box;
    ASSERT_TRUE(CreateButton(push, host, 1, u"Push", BS_PUSHBUTTON, {10, 10, 110, 34}));
    ASSERT_TRUE(CreateButton(box, host, 2, u"Check", BS_AUTOCHECKBOX, {10, 40, 110, 64}));
    HWND pushWindow = push.GetHandle();

    // Disabled: a Face face, the text in Shadow over Midlight; a check box's text DisabledText.
    ::EnableWindow(pushWindow, FALSE);
    ::EnableWindow(box.GetHandle(), FALSE);
    Painter::cPicture picture = UiTest::RenderClient(pushWindow);
    EXPECT_EQ(SkinTest::EntryName(cColorSet::Face), At(palette, picture, 4, 12));
    EXPECT_GT(CountOf(palette, picture, cColorSet::Shadow), 10);
    EXPECT_GT(CountOf(palette, picture, cColorSet::Midlight), 5);
    EXPECT_EQ(0, CountOf(palette, picture, cColorSet::FaceText));
    picture = UiTest::RenderClient(box.GetHandle());
    EXPECT_GT(CountOf(palette, picture, cColorSet::DisabledText), 10);
    EXPECT_EQ(0, CountOf(palette, picture, cColorSet::FaceText));

    // Pressed: the face is Shadow on its middle row.
    ::EnableWindow(pushWindow, TRUE);
    ::SendMessageW(pushWindow, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    picture = UiTest::RenderClient(pushWindow);
    EXPECT_EQ(SkinTest::EntryName(cColorSet::Shadow), At(palette, picture, 4, 12));
    ::SendMessageW(pushWindow, WM_LBUTTONUP, 0, Point(200, 5));

    // Focused (and not pressed): a Focus outline, which an unfocused button lacks.
    ASSERT_EQ(pushWindow, ::GetFocus());
    picture = UiTest::RenderClient(pushWindow);
    EXPECT_GT(CountOf(palette, picture, cColorSet::Focus), 20);
    ::SetFocus(nullptr);
    picture = UiTest::RenderClient(pushWindow);
    EXPECT_EQ(0, CountOf(palette, picture, cColorSet::Focus));
}

}  // namespace
