// The colour box: the click and drop-down notifications of both buttons, the Space key, a taken-over
// native window, the alpha slider made beside the box and moved with it, alpha changes in both
// directions, a probe of the checkerboard behind a transparent colour, and the gallery.
#include "window/ColorBox_win.h"

#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"

#include <set>
#include <string>
#include <vector>

namespace
{

using Skin::cColorSet;
using UiTest::cRecordingWindow;
using Window::cColorBox;

// Codes keeps only the parent's commands that carry this id. Boxes made with a null menu handle
// have none.
constexpr int32_t kBoxId = 12;

// Each test's boxes live under a recording window inside the host, so every command a box sends
// its parent can be read back from parent's records.
class ColorBox : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        cUiTest::SetUp();
        // The box's parent must be this recording window rather than host, or its notifications
        // would not be recorded. The 600 by 400 size leaves room for a slider beside a 300-wide
        // box.
        ASSERT_TRUE(parent.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, &host, nullptr, nullptr));
    }
    void Make(cColorBox& box, uint32_t style, int32_t width = 100)
    {
        // Create takes right and bottom coordinates, not a width and height. The box spans 10 to
        // 10 + width across and 10 to 30 down, so with the default it is 100 by 20 and y 10 is
        // mid-height.
        ASSERT_TRUE(box.Create(0, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 10 + width, 30, &parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBoxId)), nullptr));
    }
    // The codes of the box's commands that reached the parent, in order.
    std::vector<int32_t> Codes() const
    {
        std::vector<int32_t> codes;
        for (const cRecordingWindow::cRecord& record : parent.Of(cRecordingWindow::Kind::Command))
            if (record.id == kBoxId)
                codes.push_back(record.code);
        return codes;
    }
    // Maps both corners of the screen rectangle into the parent's client coordinates, since the
    // RECT is passed as two POINTs.
    static cRect PlaceInParent(HWND window)
    {
        RECT place{};
        ::GetWindowRect(window, &place);
        ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&place), 2);
        return cRect(place.left, place.top, place.right, place.bottom);
    }

    cRecordingWindow parent;
};

TEST_F(ColorBox, ButtonNotifications)
{
    cColorBox box;
    Make(box, cColorBox::kDropDownButton);
    HWND window = box.GetHandle();
    const cRect button = box.GetButtonRect();
    ASSERT_EQ(::GetSystemMetrics(SM_CXVSCROLL), button.GetWidth());
    // bx lies 3 pixels inside the drop-down strip and sx on the swatch at the left. Events use the
    // box's client coordinates.
    const int32_t bx = button.left + 3, sx = 10, y = 10;
    struct Event
    {
        UINT message;
        int32_t x;
    };
    struct Case
    {
        const char* name;
        std::vector<Event> events;
        std::vector<int32_t> codes;
        bool rightButton;
    } cases[] = {
        {"left click on the colour", {{WM_LBUTTONDOWN, sx}, {WM_LBUTTONUP, sx}}, {0}, false},
        {"right click on the colour", {{WM_RBUTTONDOWN, sx}, {WM_RBUTTONUP, sx}}, {0, 0}, true},
        {"drop-down released on it", {{WM_LBUTTONDOWN, bx}, {WM_LBUTTONUP, bx}}, {1}, false},
        {"drop-down released outside", {{WM_LBUTTONDOWN, bx}, {WM_MOUSEMOVE, sx}, {WM_LBUTTONUP, sx}}, {1, 0}, false},
        // The grown area: 2 pixels left of the strip still counts as the button.
        {"drop-down from its margin", {{WM_LBUTTONDOWN, button.left - 2}, {WM_LBUTTONUP, bx}}, {1}, false},
        {"right drop-down", {{WM_RBUTTONDOWN, bx}, {WM_RBUTTONUP, bx}}, {1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.records.clear();
        for (const Event& event : c.events)
            ::SendMessageW(window, event.message, 0, MAKELPARAM(event.x, y));
        EXPECT_EQ(c.codes, Codes());
        // After each sequence the box must say whether the right button made it, and capture must
        // be released however the press ended.
        EXPECT_EQ(c.rightButton, box.IsRightButton());
        EXPECT_EQ(nullptr, ::GetCapture());
        // record.window holds the sending object's address, so each notification must name this
        // box.
        for (const cRecordingWindow::cRecord& record : parent.Of(cRecordingWindow::Kind::Command))
            EXPECT_EQ(&box, record.window);
    }

    // Space asks for the drop-down; with Ctrl it is a click.
    parent.records.clear();
    ::SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
    {
        // ctrl holds Ctrl only inside this block. The first Space is seen without it and gives 1;
        // the second gives 0.
        UiTest::cModifierKeys ctrl(true, false, false);
        ::SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
    }
    EXPECT_EQ((std::vector<int32_t>{1, 0}), Codes());
    // The box asks the dialog manager for button keys only.
    EXPECT_EQ(LRESULT(DLGC_BUTTON), ::SendMessageW(window, WM_GETDLGCODE, 0, 0));
}

TEST_F(ColorBox, WithoutTheButtonEveryPressIsAClick)
{
    cColorBox box;
    Make(box, 0);
    HWND window = box.GetHandle();
    // Without kDropDownButton the button rectangle is empty. A press at x 98, where the strip
    // would be, therefore still counts as a click.
    EXPECT_TRUE(box.GetButtonRect().IsEmpty());
    ::SendMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(98, 10));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(98, 10));
    ::SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ((std::vector<int32_t>{0, 0}), Codes());
}

TEST_F(ColorBox, TakingOverANativeWindowDropsItsStylesAndEdges)
{
    // The static gets its own low style bits and both edge ex-styles, so the checks below can see
    // the takeover replace them.
    HWND native = ::CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, L"Static", L"", WS_CHILD | WS_VISIBLE | 0x0E,
                                    10, 10, 110, 30, parent.GetHandle(), nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, native);
    cColorBox box;
    box.Subclass(native, cColorBox::kDropDownButton);
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(native, GWL_STYLE));
    // After Subclass, the low 16 style bits hold exactly the style passed to it, while WS_TABSTOP
    // and WS_VISIBLE are kept.
    EXPECT_EQ(uint32_t(cColorBox::kDropDownButton), style & 0xFFFFu);
    EXPECT_NE(0u, style & WS_TABSTOP);
    EXPECT_NE(0u, style & WS_VISIBLE);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(native, GWL_EXSTYLE);
    EXPECT_EQ(0, exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE));
    // The static's own procedure no longer answers: a click on the box is the box's, not the window's below.
    POINT inside{5, 5};
    ::ClientToScreen(native, &inside);
    EXPECT_EQ(LRESULT(HTCLIENT), ::SendMessageW(native, WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)));
    box.Destroy();
}

TEST_F(ColorBox, AlphaSliderBesideTheBox)
{
    cColorBox box;
    // The colour is set before Create, so the slider made during Create must already show its
    // alpha: 0x80 is 128.
    box.SetColor(0x80FF0000u);
    ASSERT_TRUE(box.Create(0, u"", WS_CHILD | WS_VISIBLE | cColorBox::kAlphaSlider, 10, 5, 310, 25, &parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBoxId)), nullptr));
    Window::cSlider* slider = box.GetSlider();
    ASSERT_NE(nullptr, slider);
    ASSERT_NE(nullptr, slider->GetHandle());
    // The box keeps 120 of its 300 pixels; the slider fills the rest 2 pixels later.
    EXPECT_EQ(cRect(10, 5, 130, 25), PlaceInParent(box.GetHandle()));
    EXPECT_EQ(cRect(132, 5, 310, 25), PlaceInParent(slider->GetHandle()));
    // The slider follows the box directly in z-order and is the parent's child, not the box's.
    EXPECT_EQ(box.GetHandle(), ::GetWindow(slider->GetHandle(), GW_HWNDPREV));
    EXPECT_EQ(parent.GetHandle(), ::GetParent(slider->GetHandle()));
    EXPECT_EQ(128, slider->GetValue());
    // The slider runs up to 255 and has a reset button that returns it to 255.
    EXPECT_EQ(255, slider->positionMax);
    EXPECT_EQ(255, slider->resetValue);
    EXPECT_TRUE(slider->resetButton);

    // SetColor's alpha reaches the slider.
    box.SetColor(0x00123456u);
    EXPECT_EQ(0, slider->GetValue());
    // SetAlpha replaces only the top byte: 200 is 0xC8, so 0x00123456 becomes 0xC8123456.
    box.SetAlpha(200);
    EXPECT_EQ(0xC8123456u, box.GetColor());
    EXPECT_EQ(200, slider->GetValue());

    // A click far right on the slider's track: the alpha follows and the parent hears code 2.
    HWND sliderWindow = slider->GetHandle();
    const cRect track = slider->GetTrackRect();
    ::SendMessageW(sliderWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(track.right - 1, 10));
    ::SendMessageW(sliderWindow, WM_LBUTTONUP, 0, MAKELPARAM(track.right - 1, 10));
    const int32_t alpha = slider->GetValue();
    // A click at track.right - 1 need not land exactly on 255, so any value above 250 is accepted.
    // The colour's top byte must match it.
    EXPECT_GT(alpha, 250);
    EXPECT_EQ(uint32_t(alpha), box.GetColor() >> 24);
    EXPECT_EQ(std::vector<int32_t>{2}, Codes());

    // A vertical scroll from the slider takes its position argument.
    parent.records.clear();
    ::SendMessageW(box.GetHandle(), WM_VSCROLL, MAKEWPARAM(5, 17), reinterpret_cast<LPARAM>(sliderWindow));
    EXPECT_EQ(17u, box.GetColor() >> 24);
    EXPECT_EQ(17, slider->GetValue());
    EXPECT_EQ(std::vector<int32_t>{2}, Codes());

    // A move takes the slider along, beside the box with no gap, keeping its size.
    box.MoveWindowXYWH(40, 50, 100, 20, true);
    // The box now ends at x 140. The slider keeps its width of 310 - 132 = 178 and the box's new
    // top and height, giving 140 to 318 and 50 to 70.
    EXPECT_EQ(cRect(140, 50, 318, 70), PlaceInParent(sliderWindow));
    box.Destroy();
}

// With kSliderStays the slider stays where Create put it when the box moves.
TEST_F(ColorBox, SliderStaysWithStyle0x10)
{
    cColorBox box;
    ASSERT_TRUE(box.Create(0, u"", WS_CHILD | WS_VISIBLE | cColorBox::kAlphaSlider | cColorBox::kSliderStays, 10, 5,
                           310, 25, &parent, nullptr, nullptr));
    ASSERT_NE(nullptr, box.GetSlider());
    box.MoveWindowXYWH(40, 50, 100, 20, true);
    EXPECT_EQ(cRect(132, 5, 310, 25), PlaceInParent(box.GetSlider()->GetHandle()));
}

TEST_F(ColorBox, TransparentColourShowsOnlyTheChecker)
{
    // A distinct palette gives each colour-set entry its own colour, so pixels can be traced back
    // to entries.
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    cColorBox box;
    box.SetColor(0x00FF0000u);
    Make(box, 0, 60);
    Painter::cPicture picture = UiTest::RenderClient(box.GetHandle());
    ASSERT_EQ(60, picture.GetWidth());
    const uint32_t checker1 = palette.Colors()[cColorSet::Checker1];
    const uint32_t checker2 = palette.Colors()[cColorSet::Checker2];
    const cRect swatch = box.GetSwatchRect();
    std::set<uint32_t> seen;
    // Inside the swatch's outline.
    for (int32_t y = swatch.top + 2; y < swatch.bottom - 2; ++y)
        for (int32_t x = swatch.left + 2; x < swatch.right - 2; ++x) {
            const uint32_t pixel = SkinTest::Rgb(picture, x, y);
            seen.insert(pixel);
            // The palette entries are compared with their alpha byte set to 0xFF, as the read
            // pixels carry it.
            if (pixel != (checker1 | 0xFF000000u) && pixel != (checker2 | 0xFF000000u)) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << pixel;
                // Stopping at the first stray pixel keeps one failure from being reported for
                // every pixel.
                return;
            }
        }
    // Both checker colours must appear, so a fill in only one of them fails.
    EXPECT_EQ(2u, seen.size());
}

TEST_F(ColorBox, Gallery)
{
    // Draws each sample's box and slider side by side on a 460 by 120 sheet with the current skin.
    // The sheet is then written under the name colorbox.
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 460, 120);
    struct Sample
    {
        const char16_t* label;
        uint32_t colour;
        int32_t y;
    } samples[] = {{u"0x80FF0000", 0x80FF0000u, 20}, {u"alpha 0", 0x00FF0000u, 70}};
    for (const Sample& sample : samples) {
        cColorBox box;
        box.SetColor(sample.colour);
        ASSERT_TRUE(box.Create(0, u"", WS_CHILD | WS_VISIBLE | cColorBox::kDropDownButton | cColorBox::kAlphaSlider, 10,
                               10, 310, 32, &parent, nullptr, nullptr));
        ASSERT_NE(nullptr, box.GetSlider());
        sheet.Label(10, sample.y + 3, sample.label, 100);
        const Painter::cPicture boxPicture = UiTest::RenderClient(box.GetHandle());
        sheet.Place(110, sample.y, boxPicture);
        // The slider's picture goes 2 pixels right of the box's, matching the gap the layout
        // leaves between them.
        sheet.Place(110 + boxPicture.GetWidth() + 2, sample.y, UiTest::RenderClient(box.GetSlider()->GetHandle()));
        // Each sample makes its own box, so it is destroyed before the next is created.
        box.Destroy();
    }
    sheet.Write("colorbox");
}

}  // namespace
