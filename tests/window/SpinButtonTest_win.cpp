// The spin button: one step on a press, the delay timer and then the repeat timer while the half
// is held, the pause outside the pressed half, notifications at the bound, the wheel and the
// arrow keys, the buddy as receiver; pixel probes of the pair beside its box and the gallery.
#include "window/SpinButton_win.h"

#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "skin/ColorSet.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"
#include "window/NumberEditBox_win.h"

#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace SpinButtonTest_win
{

namespace
{

using Skin::cColorSet;
using UiTest::cRecordingWindow;
using Window::cSpinButton;
using Window::cWindow;

// Records the vertical scrolls that reach it, with the button's value at that moment.
class cScrollRecorder : public cRecordingWindow
{
public:
    struct cScroll
    {
        int32_t code;
        int32_t position;
        cWindow* sender;
        int32_t value;  // the spin button's own value when the scroll came
    };
    void OnVScroll(int32_t code, int32_t position, cWindow* sender) override
    {
        const cSpinButton* spin = dynamic_cast<const cSpinButton*>(sender);
        scrolls.push_back({code, position, sender, spin != nullptr ? spin->value : -1});
    }
    std::vector<int32_t> Values() const
    {
        std::vector<int32_t> values;
        for (const cScroll& scroll : scrolls)
            values.push_back(scroll.value);
        return values;
    }
    std::vector<cScroll> scrolls;
};

class SpinButton : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        cUiTest::SetUp();
        ASSERT_TRUE(parent.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, &host, nullptr, nullptr));
    }
    // A 17 x 21 button at (10, 10) of the parent (odd height: the middle row 10 is the upper
    // half's), range 0..100.
    void Make(cSpinButton& spin, int32_t value)
    {
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, cRect(10, 10, 27, 31), parent.GetHandle(), 5));
        spin.value = value;
    }
    static void Send(cSpinButton& spin, UINT message, WPARAM wParam, int32_t x, int32_t y)
    {
        ::SendMessageW(spin.GetHandle(), message, wParam, MAKELPARAM(x, y));
    }
    // Taken from the pumps while a test moves the mouse by sent messages alone: a mouse message the system queues
    // for the real cursor, which lies wherever an earlier test left it (one queued when the button appeared comes
    // late on a busy machine), would reach the button holding the capture and pause its repeat.
    static bool SystemMouse(MSG& message)
    {
        return message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST;
    }

    cScrollRecorder parent;
};

TEST_F(SpinButton, HeldHalfStepsOnceThenRepeatsPausesOutsideAndNotifiesAtTheBound)
{
    cSpinButton spin;
    Make(spin, 98);
    HWND window = spin.GetHandle();
    // The middle row of the odd height presses the upper half: one step at once.
    Send(spin, WM_LBUTTONDOWN, MK_LBUTTON, 5, 10);
    ASSERT_EQ(1u, parent.scrolls.size());
    EXPECT_EQ(99, spin.value);
    EXPECT_EQ(SB_THUMBPOSITION, parent.scrolls[0].code);
    EXPECT_EQ(99, parent.scrolls[0].position);
    EXPECT_EQ(&spin, parent.scrolls[0].sender);
    EXPECT_EQ(window, ::GetCapture());

    // The delay timer steps once more and hands over to the repeat timer; at the bound the
    // notifications go on with the value kept.
    ASSERT_TRUE(UiTest::PumpUntil([&] { return parent.scrolls.size() >= 5; }, 5000, SystemMouse));
    const std::vector<int32_t> values = parent.Values();
    EXPECT_EQ((std::vector<int32_t>{99, 100, 100, 100, 100}), std::vector<int32_t>(values.begin(), values.begin() + 5));
    EXPECT_EQ(100, parent.scrolls[4].position);

    // Onto the lower half: both timers stopped (KillTimer finds neither).
    Send(spin, WM_MOUSEMOVE, MK_LBUTTON, 5, 18);
    EXPECT_FALSE(::KillTimer(window, cSpinButton::kDelayTimer));
    EXPECT_FALSE(::KillTimer(window, cSpinButton::kRepeatTimer));
    // Back onto the pressed half: the repeat timer (not the delay) runs again.
    const size_t before = parent.scrolls.size();
    Send(spin, WM_MOUSEMOVE, MK_LBUTTON, 5, 3);
    ASSERT_TRUE(UiTest::PumpUntil([&] { return parent.scrolls.size() >= before + 2; }, 5000, SystemMouse));
    EXPECT_FALSE(::KillTimer(window, cSpinButton::kDelayTimer));

    // The release ends the capture and the repeat.
    Send(spin, WM_LBUTTONUP, 0, 5, 3);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(::KillTimer(window, cSpinButton::kRepeatTimer));
    spin.Destroy();
}

TEST_F(SpinButton, LowerHalfStepsDownToTheMinimum)
{
    cSpinButton spin;
    Make(spin, 1);
    Send(spin, WM_LBUTTONDOWN, MK_LBUTTON, 5, 11);
    Send(spin, WM_LBUTTONUP, 0, 5, 11);
    Send(spin, WM_LBUTTONDOWN, MK_LBUTTON, 5, 20);
    Send(spin, WM_LBUTTONUP, 0, 5, 20);
    // Outside the client: no half, no step.
    Send(spin, WM_LBUTTONDOWN, MK_LBUTTON, 30, 5);
    Send(spin, WM_LBUTTONUP, 0, 30, 5);
    EXPECT_EQ((std::vector<int32_t>{0, 0}), parent.Values());
    spin.Destroy();
}

TEST_F(SpinButton, WheelAndArrowKeys)
{
    cSpinButton spin;
    Make(spin, 50);
    struct Case
    {
        const char* name;
        UINT message;
        WPARAM wParam;
        bool ctrl, shift;
        int32_t value;
        bool notified;
    } cases[] = {
        {"wheel up", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), false, false, 51, true},
        {"wheel down", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), false, false, 50, true},
        {"wheel zero steps down", WM_MOUSEWHEEL, MAKEWPARAM(0, 0), false, false, 49, true},
        {"Up", WM_KEYDOWN, VK_UP, false, false, 50, true},
        {"Shift+Down", WM_KEYDOWN, VK_DOWN, false, true, 40, true},
        {"Ctrl+Up", WM_KEYDOWN, VK_UP, true, false, 100, true},
        {"Up at the maximum", WM_KEYDOWN, VK_UP, false, false, 100, false},
        {"wheel up at the maximum", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), false, false, 100, true},
        {"Ctrl+Down", WM_KEYDOWN, VK_DOWN, true, false, 0, true},
    };
    for (const Case& c : cases) {
        const UiTest::cModifierKeys keys(c.ctrl, c.shift, false);
        const size_t before = parent.scrolls.size();
        Send(spin, c.message, c.wParam, 0, 0);
        EXPECT_EQ(c.value, spin.value) << c.name;
        EXPECT_EQ(c.notified ? before + 1 : before, parent.scrolls.size()) << c.name;
    }
    spin.Destroy();
}

TEST_F(SpinButton, BuddyHearsInsteadOfTheParent)
{
    cScrollRecorder buddy;
    ASSERT_TRUE(buddy.Create(0, u"", WS_CHILD | WS_VISIBLE, 100, 10, 160, 30, &parent, nullptr, nullptr));
    cSpinButton spin;
    Make(spin, 5);
    spin.buddy = &buddy;
    EXPECT_EQ(&buddy, spin.GetSpinBuddy());
    Send(spin, WM_LBUTTONDOWN, MK_LBUTTON, 5, 2);
    Send(spin, WM_LBUTTONUP, 0, 5, 2);
    EXPECT_TRUE(parent.scrolls.empty());
    ASSERT_EQ(1u, buddy.scrolls.size());
    EXPECT_EQ(6, buddy.scrolls[0].value);
    // With a buddy the press leaves the focus where it was.
    EXPECT_NE(spin.GetHandle(), ::GetFocus());
    spin.Destroy();
    buddy.Destroy();
}

// The palette entry of a pixel, by name, for readable failures.
std::string Entry(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, int32_t x, int32_t y)
{
    return SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y)));
}

TEST_F(SpinButton, PairBesideItsBoxIsAFaceBoxOutlinedInFocusWhileTheBoxHasIt)
{
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    Window::cNumberEditBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, Window::NumberEditSpin, 10, 10, 110, 32,
                           &parent, 7));
    cSpinButton* spin = dynamic_cast<cSpinButton*>(cWindow::FromHandle(::GetWindow(box.GetHandle(), GW_HWNDNEXT)));
    ASSERT_NE(nullptr, spin);
    ASSERT_EQ(&box, spin->GetSpinBuddy());
    RECT client{};
    ::GetClientRect(spin->GetHandle(), &client);
    const int32_t w = client.right, h = client.bottom;
    const std::string face = cColorSet::NameOf(cColorSet::Face);

    ::SetFocus(parent.GetHandle());
    Painter::cPicture picture = UiTest::RenderClient(spin->GetHandle());
    EXPECT_EQ(face, Entry(palette, picture, 3, 3));
    EXPECT_EQ(face, Entry(palette, picture, w - 3, h - 3));
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Shadow), Entry(palette, picture, w - 1, h / 2));

    ::SetFocus(box.GetHandle());
    picture = UiTest::RenderClient(spin->GetHandle());
    EXPECT_EQ(face, Entry(palette, picture, 3, 3));
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Focus), Entry(palette, picture, w - 1, h / 2));
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Focus), Entry(palette, picture, w / 2, h - 1));

    // A hot half is drawn as a Light button, a pressed one as a Shadow button.
    ASSERT_TRUE(UiTest::SetCursorAt(spin->GetHandle(), 5, 3));
    Send(*spin, WM_MOUSEMOVE, 0, 5, 3);
    picture = UiTest::RenderClient(spin->GetHandle());
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Light), Entry(palette, picture, 3, 3));
    EXPECT_EQ(face, Entry(palette, picture, 3, h - 3));
    Send(*spin, WM_LBUTTONDOWN, MK_LBUTTON, 5, 3);
    picture = UiTest::RenderClient(spin->GetHandle());
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Shadow), Entry(palette, picture, 3, 3));
    Send(*spin, WM_LBUTTONUP, 0, 5, 3);
    box.Destroy();
}

TEST_F(SpinButton, Gallery)
{
    struct State
    {
        const char16_t* label;
        bool withBox;
        int32_t action;  // 0 none, 1 hot upper, 2 pressed upper, 3 pressed lower, 4 disabled, 5 box focused
    } states[] = {
        {u"normal", false, 0},        {u"hot upper", false, 1},     {u"pressed upper", false, 2},
        {u"pressed lower", false, 3}, {u"disabled", false, 4},      {u"with box", true, 0},
        {u"box focused", true, 5},    {u"box, hot lower", true, 6}, {u"box, pressed upper", true, 2},
        {u"box disabled", true, 4},
    };
    const int32_t rowHeight = 30;
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 300, 10 + rowHeight * int32_t(std::size(states)));
    int32_t y = 10;
    for (const State& state : states) {
        Window::cNumberEditBox box;
        cSpinButton plain;
        cSpinButton* spin = &plain;
        if (state.withBox) {
            ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, Window::NumberEditSpin, 10, 10, 110, 32,
                                   &parent, 7));
            box.SetRange(0, 100);
            box.SetValue(42, false);
            spin = dynamic_cast<cSpinButton*>(cWindow::FromHandle(::GetWindow(box.GetHandle(), GW_HWNDNEXT)));
            ASSERT_NE(nullptr, spin);
        } else {
            ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, cRect(10, 10, 27, 32), parent.GetHandle(), 5));
        }
        HWND window = spin->GetHandle();
        ::SetFocus(parent.GetHandle());
        switch (state.action) {
        case 1:
        case 6: {
            const int32_t hy = state.action == 1 ? 4 : 17;
            ASSERT_TRUE(UiTest::SetCursorAt(window, 5, hy));
            Send(*spin, WM_MOUSEMOVE, 0, 5, hy);
            break;
        }
        case 2:
            Send(*spin, WM_LBUTTONDOWN, MK_LBUTTON, 5, 4);
            break;
        case 3:
            Send(*spin, WM_LBUTTONDOWN, MK_LBUTTON, 5, 17);
            break;
        case 4:
            if (state.withBox)
                ::EnableWindow(box.GetHandle(), FALSE);
            else
                ::EnableWindow(window, FALSE);
            break;
        case 5:
            ::SetFocus(box.GetHandle());
            break;
        default:
            break;
        }
        sheet.Label(10, y + 2, state.label, 130);
        if (state.withBox) {
            const Painter::cPicture tree = UiTest::RenderTree(parent.GetHandle());
            Painter::cPicture part;
            ASSERT_TRUE(part.Create32(120, 22));
            part.CopyRect(0, 0, tree, cRect(10, 10, 130, 32));
            sheet.Place(150, y, part);
        } else {
            sheet.Place(150, y, UiTest::RenderClient(window));
        }
        if (state.action == 2 || state.action == 3)
            Send(*spin, WM_LBUTTONUP, 0, 0, 0);
        spin->Destroy();
        box.Destroy();
        y += rowHeight;
    }
    sheet.Write("spin-states");
}

}  // namespace

}  // namespace SpinButtonTest_win
