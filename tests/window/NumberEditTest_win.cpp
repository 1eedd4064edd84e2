// The number edit box: the value kept in range by keys, wheel and spin button; typed characters
// filtered; which changes the parent hears; the text read back; the companions' layout on attach,
// SetRect and moves; the unit text narrowing the client; a spin button inside a dialog; the
// gallery of the box with its companions.
#include "window/NumberEditBox_win.h"

#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "skin/ColorSet.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"
#include "window/Dialog_win.h"

#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

namespace
{

using UiTest::cRecordingWindow;
using Window::cNumberEditBox;
using Window::cSlider;
using Window::cSpinButton;
using Window::cWindow;

constexpr int32_t kBoxId = 31;
constexpr uint32_t kPageStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;

class NumberEdit : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        cUiTest::SetUp();
        ASSERT_TRUE(parent.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, &host, nullptr, nullptr));
    }
    // A box at (10, 10), 300 x 22, with the options, range 0..100 showing value.
    void Make(cNumberEditBox& box, uint32_t options, int32_t value)
    {
        ASSERT_TRUE(box.Create(kPageStyle, options, 10, 10, 310, 32, &parent, kBoxId));
        box.SetRange(0, 100);
        box.SetValue(value, false);
        parent.records.clear();
    }
    static cSpinButton* SpinOf(cNumberEditBox& box)
    {
        return dynamic_cast<cSpinButton*>(cWindow::FromHandle(::GetWindow(box.GetHandle(), GW_HWNDNEXT)));
    }
    static cSlider* SliderOf(cNumberEditBox& box)
    {
        HWND next = ::GetWindow(box.GetHandle(), GW_HWNDNEXT);
        if (dynamic_cast<cSpinButton*>(cWindow::FromHandle(next)) != nullptr)
            next = ::GetWindow(next, GW_HWNDNEXT);
        return dynamic_cast<cSlider*>(cWindow::FromHandle(next));
    }
    // Destroys the companions' windows, which belong to the parent, then the box.
    static void DestroyAll(cNumberEditBox& box)
    {
        if (cSlider* slider = SliderOf(box))
            slider->Destroy();
        if (cSpinButton* spin = SpinOf(box))
            spin->Destroy();
        box.Destroy();
    }
    static std::u16string TextOf(HWND window)
    {
        wchar_t text[64] = {};
        ::GetWindowTextW(window, text, 64);
        return std::u16string(reinterpret_cast<const char16_t*>(text));
    }
    // The box's EN_CHANGE notifications the parent has heard.
    size_t ChangesHeard() const
    {
        size_t n = 0;
        for (const auto& record : parent.Of(cRecordingWindow::Kind::Command))
            n += record.id == kBoxId && record.code == EN_CHANGE ? 1 : 0;
        return n;
    }
    static cRect RectIn(HWND window)
    {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
        return cRect(rect.left, rect.top, rect.right, rect.bottom);
    }

    cRecordingWindow parent;
};

TEST_F(NumberEdit, StaysInRangeAndEveryStepIsHeardAsTypingIs)
{
    cNumberEditBox box;
    Make(box, Window::NumberEditSpin, 100);
    HWND window = box.GetHandle();
    cSpinButton* spin = SpinOf(box);
    ASSERT_NE(nullptr, spin);
    EXPECT_TRUE(box.IsNumberEdit());
    EXPECT_EQ(u"100", TextOf(window));
    EXPECT_EQ(0u, ChangesHeard());

    struct Case
    {
        const char* name;
        int32_t action;  // 0 key, 1 wheel, 2 spin press at y
        WPARAM wParam;
        bool ctrl, shift;
        int32_t value;
        size_t heard;  // EN_CHANGE heard by the parent so far
    } cases[] = {
        // At a bound the keys and the wheel change nothing and send nothing.
        {"Up at 100", 0, VK_UP, false, false, 100, 0},
        {"wheel up at 100", 1, WHEEL_DELTA, false, false, 100, 0},
        // The spin button notifies even at its bound, so the value is shown (and heard) again.
        {"upper half at 100", 2, 2, false, false, 100, 1},
        // Each step by the arrow keys is heard as a typed number is.
        {"Ctrl+Down", 0, VK_DOWN, true, false, 0, 2},
        {"Shift+Up", 0, VK_UP, false, true, 10, 3},
        {"Down", 0, VK_DOWN, false, false, 9, 4},
        {"wheel up", 1, WHEEL_DELTA, false, false, 10, 5},
        {"wheel down", 1, static_cast<WORD>(-WHEEL_DELTA), false, false, 9, 6},
        {"upper half", 2, 2, false, false, 10, 7},
        {"lower half", 2, 18, false, false, 9, 8},
    };
    for (const Case& c : cases) {
        const UiTest::cModifierKeys keys(c.ctrl, c.shift, false);
        switch (c.action) {
        case 0:
            ::SendMessageW(window, WM_KEYDOWN, c.wParam, 1);
            break;
        case 1:
            ::SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, c.wParam), 0);
            break;
        default:
            ::SendMessageW(spin->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, c.wParam));
            ::SendMessageW(spin->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(5, c.wParam));
            break;
        }
        EXPECT_EQ(c.value, box.GetValue()) << c.name;
        const std::u16string text = TextOf(window);
        EXPECT_EQ(std::to_string(c.value), std::string(text.begin(), text.end())) << c.name;
        EXPECT_EQ(c.value, spin->value) << c.name;
        EXPECT_EQ(c.heard, ChangesHeard()) << c.name;
    }
    // Setting the text quietly through the window base is the box's own quiet set.
    cWindow* base = &box;
    EXPECT_TRUE(base->SetTextQuiet(u"55"));
    EXPECT_EQ(8u, ChangesHeard());
    box.Destroy();
}

TEST_F(NumberEdit, TypedCharactersAreFilteredAndTheTextIsRead)
{
    cNumberEditBox box;
    Make(box, Window::NumberEditSpin, 0);
    HWND window = box.GetHandle();
    ::SetWindowTextW(window, L"");
    parent.records.clear();
    for (wchar_t c : std::wstring(L"12a"))
        ::SendMessageW(window, WM_CHAR, c, 1);
    EXPECT_EQ(u"12", TextOf(window));
    EXPECT_EQ(12, box.GetValue());
    EXPECT_EQ(12, SpinOf(box)->value);
    EXPECT_EQ(2u, ChangesHeard());
    {
        // With Ctrl everything reaches the edit but Return.
        const UiTest::cModifierKeys keys(true, false, false);
        ::SendMessageW(window, WM_CHAR, L'x', 1);
        ::SendMessageW(window, WM_CHAR, VK_RETURN, 1);
    }
    EXPECT_EQ(u"12x", TextOf(window));

    struct Case
    {
        const wchar_t* text;
        int32_t value;
        float valueF;
    } cases[] = {
        {L"-3", 0, 0.0f}, {L"abc", 0, 0.0f}, {L"99999999999", 100, 100.0f}, {L"42", 42, 42.0f}, {L"7.5", 7, 7.5f},
    };
    for (const Case& c : cases) {
        ::SetWindowTextW(window, c.text);
        EXPECT_EQ(c.value, box.GetInt()) << c.text;
        EXPECT_EQ(c.valueF, box.GetFloat()) << c.text;
        // EN_CHANGE took the text as the value.
        EXPECT_EQ(c.value, box.GetValue()) << c.text;
    }
    ::SetWindowTextW(window, L"300");
    EXPECT_EQ(255, box.GetIntClamped(255));

    // Floats: NaN reads as 0, infinities go to the bounds; decimals show the float value.
    box.SetNumberFormat(0, 1);
    box.SetValueF(2.5f);
    EXPECT_EQ(u"2.5", TextOf(window));
    EXPECT_EQ(2, SpinOf(box)->value);
    box.SetValueF(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(u"0.0", TextOf(window));
    box.SetValueF(std::numeric_limits<float>::infinity());
    EXPECT_EQ(u"100.0", TextOf(window));
    EXPECT_EQ(100, box.GetValue());
    box.SetNumberFormat(3, 0);
    box.SetValue(7, false);
    EXPECT_EQ(u"007", TextOf(window));
    box.Destroy();
}

TEST_F(NumberEdit, ATypedNumberOutsideTheRangeIsReadAsItsBoundAndShownSoWhenTheFocusLeaves)
{
    struct Case
    {
        int32_t minimum, maximum;
        const wchar_t* typed;
        int32_t value;          // read while the text stays as typed
        int32_t narrowedTo;     // a later maximum (0 for none)
        const char16_t* shown;  // once the focus has left
        int32_t valueAfter;
        size_t heardOnLeaving;
    } cases[] = {
        {1, 255, L"300", 255, 0, u"255", 255, 0},
        {1, 255, L"0", 1, 0, u"1", 1, 0},
        {1, 4096, L"99999999999", 4096, 0, u"4096", 4096, 0},
        {1, 255, L"", 1, 0, u"1", 1, 0},
        {0, 100, L"-", 0, 0, u"0", 0, 0},
        {1, 255, L"200", 200, 0, u"200", 200, 0},  // in range: left as typed
        // A range narrowed under a typed value: the box shows the new bound and the parent hears the change.
        {0, 100, L"80", 80, 50, u"50", 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " typed "
                                        << std::string(c.typed, c.typed + std::wcslen(c.typed)));
        cNumberEditBox box;
        Make(box, Window::NumberEditSpin | Window::NumberEditSlider, 50);
        box.SetRange(c.minimum, c.maximum);
        HWND window = box.GetHandle();
        ::SetFocus(window);
        ASSERT_EQ(window, ::GetFocus());
        ::SendMessageW(window, EM_SETSEL, 0, -1);
        ::SendMessageW(window, WM_CHAR, VK_BACK, 1);
        for (const wchar_t* t = c.typed; *t != 0; ++t)
            ::SendMessageW(window, WM_CHAR, *t, 1);
        EXPECT_EQ(c.value, box.GetValue());
        EXPECT_EQ(c.value, SliderOf(box)->GetValue());
        EXPECT_EQ(c.value, SpinOf(box)->value);
        if (c.narrowedTo != 0)
            box.SetRange(c.minimum, c.narrowedTo);
        parent.records.clear();
        ::SetFocus(parent.GetHandle());
        EXPECT_EQ(std::u16string(c.shown), TextOf(window));
        EXPECT_EQ(c.valueAfter, box.GetValue());
        EXPECT_EQ(c.valueAfter, SliderOf(box)->GetValue());
        EXPECT_EQ(c.heardOnLeaving, ChangesHeard());
        DestroyAll(box);
    }
}

TEST_F(NumberEdit, CompanionLayoutOnAttachSetRectAndMove)
{
    const int32_t spinWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    cNumberEditBox box;
    Make(box, Window::NumberEditSpin | Window::NumberEditSlider, 30);
    HWND window = box.GetHandle();
    cSpinButton* spin = SpinOf(box);
    cSlider* slider = SliderOf(box);
    ASSERT_NE(nullptr, spin);
    ASSERT_NE(nullptr, slider);
    EXPECT_NE(0, ::GetWindowLongPtrW(window, GWL_STYLE) & ES_RIGHT);
    // Options 3 in 300 pixels: 120 for the box and its spin button, the slider 2 pixels later.
    EXPECT_EQ(cRect(10, 10, 130 - spinWidth, 32), RectIn(window));
    EXPECT_EQ(cRect(130 - spinWidth, 10, 130, 32), RectIn(spin->GetHandle()));
    EXPECT_EQ(cRect(132, 10, 310, 32), RectIn(slider->GetHandle()));
    EXPECT_EQ(&box, slider->buddy);
    EXPECT_TRUE(slider->resetButton);
    EXPECT_EQ(30, slider->GetValue());

    // The slider and the box stay in step.
    box.SetValue(60, true);
    EXPECT_EQ(60, slider->GetValue());
    slider->SetValue(25);
    box.OnHScroll(cSlider::kThumbPosition, 25, slider);
    EXPECT_EQ(25, box.GetValue());
    EXPECT_EQ(u"25", TextOf(window));
    EXPECT_EQ(25, spin->value);

    // SetRect splits a new rectangle.
    box.SetRect(cRect(20, 50, 220, 72));
    EXPECT_EQ(cRect(20, 50, 100 - spinWidth, 72), RectIn(window));
    EXPECT_EQ(cRect(100 - spinWidth, 50, 100, 72), RectIn(spin->GetHandle()));
    EXPECT_EQ(cRect(102, 50, 220, 72), RectIn(slider->GetHandle()));

    // A move takes the companions along; the slider keeps its size.
    box.MoveWindowXYWH(40, 100, 60, 22, true);
    EXPECT_EQ(cRect(100, 100, 100 + spinWidth, 122), RectIn(spin->GetHandle()));
    EXPECT_EQ(cRect(102 + spinWidth, 100, 220 + spinWidth, 122), RectIn(slider->GetHandle()));

    // Disabling the box disables both companions.
    ::EnableWindow(window, FALSE);
    EXPECT_FALSE(::IsWindowEnabled(spin->GetHandle()));
    EXPECT_FALSE(::IsWindowEnabled(slider->GetHandle()));
    DestroyAll(box);

    // Without a spin button the slider touches the moved box; without a slider SetRect leaves the
    // spin button its width.
    cNumberEditBox bare;
    Make(bare, Window::NumberEditSlider, 0);
    bare.MoveWindowXYWH(10, 200, 80, 22, true);
    EXPECT_EQ(90, RectIn(SliderOf(bare)->GetHandle()).left);
    DestroyAll(bare);
    cNumberEditBox spinOnly;
    Make(spinOnly, Window::NumberEditSpin, 0);
    spinOnly.SetRect(cRect(10, 250, 110, 272));
    EXPECT_EQ(cRect(10, 250, 110 - spinWidth, 272), RectIn(spinOnly.GetHandle()));
    EXPECT_EQ(cRect(110 - spinWidth, 250, 110, 272), RectIn(SpinOf(spinOnly)->GetHandle()));
    DestroyAll(spinOnly);
}

TEST_F(NumberEdit, UnitTextNarrowsTheClientAndIsDrawnInTheFrame)
{
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    cNumberEditBox box;
    Make(box, 0, 12);
    HWND window = box.GetHandle();
    RECT before{};
    ::GetClientRect(window, &before);
    box.SetUnitText(u"px");
    RECT after{};
    ::GetClientRect(window, &after);
    EXPECT_LT(after.right, before.right);
    EXPECT_GT(after.right, 0);

    // The unit's column, right of the client, holds text pixels on the box's background.
    const Painter::cPicture picture = UiTest::RenderWindow(window);
    const int32_t windowBack = Skin::cColorSet::WindowBack;
    int32_t text = 0;
    for (int32_t y = 3; y < picture.GetHeight() - 3; ++y)
        for (int32_t x = after.right + 3; x < picture.GetWidth() - 3; ++x)
            text += SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y)) != windowBack ? 1 : 0;
    EXPECT_GT(text, 0);
    box.Destroy();
}

// A dialog that records the vertical scrolls it handles itself.
class cScrollDialog : public Window::cDialog
{
public:
    void OnVScroll(int32_t code, int32_t position, cWindow* sender) override { ++seen; }
    int32_t seen = 0;
};

TEST_F(NumberEdit, SpinButtonInsideADialogReachesItsBoxOnly)
{
    cScrollDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(IDD_OPTION, &host));
    cNumberEditBox box;
    ASSERT_TRUE(box.Create(kPageStyle, Window::NumberEditSpin, 10, 10, 110, 32, &dialog, kBoxId));
    box.SetRange(0, 10);
    box.SetValue(4, false);
    cSpinButton* spin = SpinOf(box);
    ASSERT_NE(nullptr, spin);
    ::SendMessageW(spin->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
    ::SendMessageW(spin->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
    EXPECT_EQ(5, box.GetValue());
    // A scroll that reaches the dialog from the spin button goes on to the box.
    spin->value = 8;
    ::SendMessageW(dialog.GetHandle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 8),
                   reinterpret_cast<LPARAM>(spin->GetHandle()));
    EXPECT_EQ(8, box.GetValue());
    EXPECT_EQ(0, dialog.seen);
    box.Destroy();
    dialog.Destroy();
}

TEST_F(NumberEdit, Gallery)
{
    struct State
    {
        const char16_t* label;
        int32_t action;  // 0 none, 1 focused, 2 disabled
    } states[] = {{u"spin, slider, px", 0}, {u"focused", 1}, {u"disabled", 2}};
    const int32_t rowHeight = 34;
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 440, 10 + rowHeight * int32_t(std::size(states)));
    int32_t y = 10;
    for (const State& state : states) {
        cNumberEditBox box;
        Make(box, Window::NumberEditSpin | Window::NumberEditSlider, 42);
        box.SetUnitText(u"px");
        ::SetFocus(parent.GetHandle());
        if (state.action == 1)
            ::SetFocus(box.GetHandle());
        if (state.action == 2)
            ::EnableWindow(box.GetHandle(), FALSE);
        const Painter::cPicture tree = UiTest::RenderTree(parent.GetHandle());
        Painter::cPicture part;
        ASSERT_TRUE(part.Create32(310, 26));
        part.CopyRect(0, 0, tree, cRect(8, 8, 318, 34));
        sheet.Label(10, y + 4, state.label, 110);
        sheet.Place(120, y, part);
        DestroyAll(box);
        y += rowHeight;
    }
    sheet.Write("numberedit");
}

}  // namespace
