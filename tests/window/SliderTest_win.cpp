// The slider: track clicks, thumb drags and the reset button with the scroll codes they send,
// the chain of receivers (buddy object, buddy combo box, notify window, parent), the focus passed
// on to the buddy, the quadratic range after a resize, pixel probes under the distinct palette and
// the gallery of its states.
#include "window/Slider_win.h"

#include "base/ToolkitGlobals.h"
#include "base/WideString.h"
#include "painter/Picture.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"

#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace SliderTest_win
{

namespace
{

using Skin::cColorSet;
using UiTest::cRecordingWindow;
using Window::cSlider;
using Window::cWindow;

constexpr int32_t kSliderId = 21;
constexpr int32_t kComboId = 33;

// A recording window that also records the scrolls that reach it.
class cScrollRecorder : public cRecordingWindow
{
public:
    struct cScroll
    {
        int32_t code;
        int32_t position;
        cWindow* sender;
    };
    void OnHScroll(int32_t code, int32_t position, cWindow* sender) override
    {
        scrolls.push_back({code, position, sender});
    }
    std::vector<int32_t> Codes() const
    {
        std::vector<int32_t> codes;
        for (const cScroll& scroll : scrolls)
            codes.push_back(scroll.code);
        return codes;
    }
    std::vector<cScroll> scrolls;
    int32_t selectAll = 0;  // EM_SETSEL(0, -1) received

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == EM_SETSEL && wParam == 0 && lParam == -1)
            ++selectAll;
        return cRecordingWindow::WindowProc(message, wParam, lParam);
    }
};

// A stand-in for a combo box: records the texts it is given quietly.
class cComboStandIn : public cWindow
{
public:
    bool SetTextQuiet(const char16_t* text) override
    {
        texts.push_back(std::u16string(text));
        return true;
    }
    std::vector<std::u16string> texts;
};

class Slider : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        cUiTest::SetUp();
        ASSERT_TRUE(parent.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, &host, nullptr, nullptr));
    }
    // A 200 x 20 slider at (10, 10) of the parent, range 0..100 showing 10.
    void Make(cSlider& slider, bool resetButton = false)
    {
        slider.resetButton = resetButton;
        ASSERT_TRUE(slider.Create(0, u"", WS_CHILD | WS_VISIBLE, 10, 10, 210, 30, &parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSliderId)), nullptr));
        slider.SetValue(10);
    }
    static void Press(cSlider& slider, int32_t x, int32_t y = 10)
    {
        ::SendMessageW(slider.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    static void Drag(cSlider& slider, int32_t x, int32_t y = 10)
    {
        ::SendMessageW(slider.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }
    static void Release(cSlider& slider, int32_t x, int32_t y = 10)
    {
        ::SendMessageW(slider.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    cScrollRecorder parent;
};

TEST_F(Slider, TrackClickJumpsAndAnnouncesThenReleaseSendsThumbPosition)
{
    cSlider slider;
    Make(slider);
    Press(slider, 190);
    // 190 of 200 pixels: position 95, announced to the parent (no buddy) with code 5 at once.
    EXPECT_EQ(95, slider.GetPosition());
    EXPECT_EQ(95, slider.GetValue());
    ASSERT_EQ(std::vector<int32_t>{5}, parent.Codes());
    EXPECT_EQ(95, parent.scrolls[0].position);
    EXPECT_EQ(&slider, parent.scrolls[0].sender);
    EXPECT_EQ(slider.GetHandle(), ::GetCapture());
    Release(slider, 190);
    EXPECT_EQ((std::vector<int32_t>{5, 4}), parent.Codes());
    EXPECT_EQ(95, parent.scrolls[1].position);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(0, slider.GetPressedPart());
    // Without a buddy the slider keeps the focus.
    EXPECT_EQ(slider.GetHandle(), ::GetFocus());
}

TEST_F(Slider, ThumbPressAnnouncesAndDragsOnlyWhenTheCursorMoves)
{
    cSlider slider;
    Make(slider);
    const cRect thumb = slider.GetThumbRect();
    const int32_t x = thumb.left + 3;
    Press(slider, x);
    EXPECT_EQ(1, slider.GetPressedPart());
    EXPECT_EQ(2, slider.GetThumbState());
    ASSERT_EQ(std::vector<int32_t>{5}, parent.Codes());
    EXPECT_EQ(10, parent.scrolls[0].position);
    Drag(slider, x);  // the same point: nothing
    EXPECT_EQ(1u, parent.scrolls.size());
    // 20 pixels on a 200-pixel track of 0..100: 10 more.
    Drag(slider, x + 20);
    EXPECT_EQ(20, slider.GetValue());
    ASSERT_EQ((std::vector<int32_t>{5, 5}), parent.Codes());
    EXPECT_EQ(20, parent.scrolls[1].position);
    // Far past the end: clamped.
    Drag(slider, x + 1000);
    EXPECT_EQ(100, slider.GetValue());
    Release(slider, x + 1000);
    EXPECT_EQ((std::vector<int32_t>{5, 5, 5, 4}), parent.Codes());
    EXPECT_EQ(0, slider.GetThumbState());  // released away from the thumb
}

TEST_F(Slider, ResetButtonReleasedInsideAndOutside)
{
    cSlider slider;
    Make(slider, true);
    slider.resetValue = 50;
    const cRect reset = slider.GetResetRect();
    const int32_t bx = (reset.left + reset.right) / 2, by = (reset.top + reset.bottom) / 2;

    // Released outside: the value stays and nothing is sent.
    Press(slider, bx, by);
    EXPECT_EQ(3, slider.GetPressedPart());
    EXPECT_EQ(2, slider.GetButtonState());
    Drag(slider, 20, by);
    EXPECT_EQ(1, slider.GetButtonState());
    EXPECT_EQ(10, slider.GetValue());
    Release(slider, 20, by);
    EXPECT_EQ(10, slider.GetValue());
    EXPECT_TRUE(parent.scrolls.empty());
    EXPECT_EQ(0, slider.GetButtonState());

    // Released inside: the reset value, announced with 5 and then 4.
    Press(slider, bx, by);
    Release(slider, bx, by);
    EXPECT_EQ(50, slider.GetValue());
    EXPECT_EQ((std::vector<int32_t>{5, 4}), parent.Codes());
    EXPECT_EQ(1, slider.GetButtonState());
}

TEST_F(Slider, ChangesGoDownTheChainOfReceivers)
{
    enum Receiver { Buddy, Combo, NotifyWindow };
    for (Receiver receiver : {Buddy, Combo, NotifyWindow}) {
        SCOPED_TRACE(receiver);
        parent.scrolls.clear();
        parent.records.clear();
        cScrollRecorder buddy, notify;
        cComboStandIn combo;
        ASSERT_TRUE(buddy.Create(0, u"", WS_CHILD | WS_VISIBLE, 10, 40, 60, 60, &parent, nullptr, nullptr));
        ASSERT_TRUE(notify.Create(0, u"", WS_CHILD | WS_VISIBLE, 70, 40, 120, 60, &parent, nullptr, nullptr));
        ASSERT_TRUE(combo.Create(0, u"", WS_CHILD | WS_VISIBLE, 130, 40, 180, 60, &parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr));
        cSlider slider;
        Make(slider);
        // The later receivers are set too: only the first one present hears the change.
        if (receiver == Buddy)
            slider.buddy = &buddy;
        if (receiver <= Combo)
            slider.buddyCombo = &combo;
        slider.notifyWindow = &notify;

        Press(slider, 190);
        Release(slider, 190);
        // Code 4 goes only to the parent's object.
        ASSERT_EQ(std::vector<int32_t>{4}, parent.Codes());
        if (receiver == Buddy) {
            ASSERT_EQ(std::vector<int32_t>{5}, buddy.Codes());
            EXPECT_EQ(&slider, buddy.scrolls[0].sender);
            EXPECT_EQ(95, buddy.scrolls[0].position);
            EXPECT_TRUE(combo.texts.empty());
            EXPECT_TRUE(notify.scrolls.empty());
            // Its text selected after the press and after the release; it has the focus.
            EXPECT_EQ(2, buddy.selectAll);
            EXPECT_EQ(buddy.GetHandle(), ::GetFocus());
        } else if (receiver == Combo) {
            EXPECT_EQ(std::vector<std::u16string>{u"95"}, combo.texts);
            const auto commands = parent.Of(cRecordingWindow::Kind::Command);
            ASSERT_EQ(1u, commands.size());
            EXPECT_EQ(kComboId, commands[0].id);
            EXPECT_EQ(CBN_SELCHANGE, commands[0].code);
            EXPECT_EQ(&combo, commands[0].window);
            EXPECT_TRUE(notify.scrolls.empty());
            EXPECT_EQ(combo.GetHandle(), ::GetFocus());
        } else {
            ASSERT_EQ(std::vector<int32_t>{5}, notify.Codes());
            EXPECT_EQ(&slider, notify.scrolls[0].sender);
            EXPECT_EQ(95, notify.scrolls[0].position);
            EXPECT_EQ(notify.GetHandle(), ::GetFocus());
        }
        slider.Destroy();
        buddy.Destroy();
        notify.Destroy();
        combo.Destroy();
    }
}

TEST_F(Slider, QuadraticRangeFollowsTheWidth)
{
    cSlider slider;
    slider.quadratic = true;
    ASSERT_TRUE(slider.Create(0, u"", WS_CHILD | WS_VISIBLE, 10, 10, 110, 30, &parent, nullptr, nullptr));
    EXPECT_EQ(0, slider.positionMin);
    EXPECT_EQ(100, slider.positionMax);
    // The track's midpoint reads 25 of 0..100.
    Press(slider, 50);
    EXPECT_EQ(50, slider.GetPosition());
    EXPECT_EQ(25, slider.GetValue());
    EXPECT_FLOAT_EQ(25.0f, slider.GetValueF());
    Release(slider, 50);
    slider.MoveWindowXYWH(10, 10, 160, 20, false);
    EXPECT_EQ(160, slider.positionMax);
    slider.MoveWindowXYWH(10, 10, 0, 20, false);
    EXPECT_EQ(1, slider.positionMax);
}

// The palette entry of a pixel, by name, for readable failures.
std::string Entry(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, int32_t x, int32_t y)
{
    return SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y)));
}

TEST_F(Slider, PaintedValueBarThumbStatesAndFocus)
{
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    cSlider slider;
    Make(slider);
    slider.SetValue(50);
    const cRect thumb = slider.GetThumbRect();
    const cRect track = slider.GetTrackRect();
    const int32_t cy = 10;
    const std::string face = cColorSet::NameOf(cColorSet::Face);

    Painter::cPicture picture = UiTest::RenderClient(slider.GetHandle());
    ASSERT_EQ(200, picture.GetWidth());
    EXPECT_EQ(cColorSet::NameOf(cColorSet::SelectedBack), Entry(palette, picture, track.left + 1, cy));
    EXPECT_EQ(cColorSet::NameOf(cColorSet::SelectedBack), Entry(palette, picture, thumb.left - 1, cy));
    EXPECT_EQ(face, Entry(palette, picture, thumb.left + 3, cy - 5));
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Shadow), Entry(palette, picture, track.right - 3, cy - 3));

    // Hot over the thumb: Light.
    ASSERT_TRUE(UiTest::SetCursorAt(slider.GetHandle(), thumb.left + 3, cy));
    ::SendMessageW(slider.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(thumb.left + 3, cy));
    EXPECT_EQ(1, slider.GetThumbState());
    picture = UiTest::RenderClient(slider.GetHandle());
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Light), Entry(palette, picture, thumb.left + 3, cy - 5));

    // Pressed: Shadow; the slider (without a buddy) has the focus, so the groove is outlined in Focus.
    Press(slider, thumb.left + 3, cy);
    picture = UiTest::RenderClient(slider.GetHandle());
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Shadow), Entry(palette, picture, thumb.left + 3, cy - 5));
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Focus), Entry(palette, picture, track.right - 3, cy - 3));
    Release(slider, thumb.left + 3, cy);

    // Equal position bounds: no groove and no thumb, only the background.
    slider.positionMax = slider.positionMin;
    picture = UiTest::RenderClient(slider.GetHandle());
    for (int32_t x : {track.left + 1, thumb.left + 3, track.right - 3})
        EXPECT_EQ(cColorSet::NameOf(cColorSet::DialogBack), Entry(palette, picture, x, cy)) << x;
}

TEST_F(Slider, Gallery)
{
    struct State
    {
        const char16_t* label;
        int32_t value;
        bool reset;
        int32_t action;  // 0 none, 1 hot thumb, 2 pressed thumb, 3 disabled, 4 focused, 5 pressed reset
    } states[] = {
        {u"normal 30", 30, false, 0},    {u"hot thumb", 60, false, 1}, {u"pressed thumb", 60, false, 2},
        {u"disabled", 40, false, 3},     {u"focused", 80, false, 4},   {u"reset button", 30, true, 0},
        {u"reset pressed", 30, true, 5}, {u"min = max", 0, true, 6},
    };
    const int32_t rowHeight = 32;
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 340, 10 + rowHeight * int32_t(std::size(states)));
    int32_t y = 10;
    for (const State& state : states) {
        cSlider slider;
        Make(slider, state.reset);
        slider.SetValue(state.value);
        HWND window = slider.GetHandle();
        const cRect thumb = slider.GetThumbRect();
        const cRect reset = slider.GetResetRect();
        switch (state.action) {
        case 1:
            ASSERT_TRUE(UiTest::SetCursorAt(window, thumb.left + 3, 10));
            ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(thumb.left + 3, 10));
            break;
        case 2:
            Press(slider, thumb.left + 3);
            break;
        case 3:
            ::EnableWindow(window, FALSE);
            break;
        case 4:
            ::SetFocus(window);
            break;
        case 5:
            Press(slider, (reset.left + reset.right) / 2, 10);
            break;
        case 6:
            slider.positionMax = slider.positionMin;
            break;
        default:
            break;
        }
        sheet.Label(10, y + 2, state.label, 110);
        sheet.Place(120, y, UiTest::RenderClient(window));
        if (state.action == 2 || state.action == 5)
            Release(slider, 0, 0);
        slider.Destroy();
        y += rowHeight;
    }
    sheet.Write("slider-states");
}

}  // namespace

}  // namespace SliderTest_win
