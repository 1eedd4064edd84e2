// Statics, links, picture statics and group boxes: clicks and notifications, the link's text
// rectangle, capture and opener, the focus passed on, the picture static's size rounding, and
// pixel probes of the skinned drawing and the static edge.
#include "window/GroupBox_win.h"
#include "window/LinkStatic_win.h"
#include "window/PictureStatic_win.h"
#include "window/Static_win.h"
#include "window/UrlOpener_win.h"

#include "painter/Picture.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/ScreenPicture_win.h"
#include "uitest/UiTest.h"

#include <windowsx.h>

#include <string>
#include <vector>

namespace
{

using Skin::cColorSet;
using UiTest::cRecordingWindow;
using Window::cWindow;

// Packs x into the low word and y into the high word, the layout that mouse messages carry their
// point in.
LPARAM Point(int32_t x, int32_t y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// Create receives the rectangle's four edges as they stand, not a width and height: {10, 10, 160,
// 34} gives a 150 x 24 child at (10, 10). The id travels in the menu parameter, which is where a
// child window's id goes.
bool CreateChild(cWindow& window, cWindow& parent, int32_t id, const char16_t* text, uint32_t style, RECT r,
                 uint32_t exStyle = 0)
{
    return window.Create(exStyle, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right, r.bottom, &parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr);
}

// How many pixels of the rectangle name the palette entry.
int32_t CountOf(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, cColorSet::Index entry,
                RECT r)
{
    // Both loops also stop at the picture's own size, so a probe rectangle larger than the
    // rendered client counts only pixels that exist.
    int32_t count = 0;
    for (int32_t y = r.top; y < r.bottom && y < picture.GetHeight(); ++y)
        for (int32_t x = r.left; x < r.right && x < picture.GetWidth(); ++x)
            if (SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y)) == entry)
                ++count;
    return count;
}

// Names the palette entry of one pixel, so a failure prints a colour name rather than a raw
// number.
std::string At(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, int32_t x, int32_t y)
{
    return SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y)));
}

std::string Name(cColorSet::Index entry)
{
    return SkinTest::EntryName(entry);
}

// ---- Statics.

using StaticBehaviour = UiTest::cUiTest;

TEST_F(StaticBehaviour, ClickNotifiesOnlyWithNotifyStyle)
{
    for (const uint32_t style : {uint32_t(SS_NOTIFY), uint32_t(0)}) {
        // host.records is cleared on each pass, so the second pass cannot see the command sent
        // during the first one.
        host.records.clear();
        Window::cStatic text;
        ASSERT_TRUE(CreateChild(text, host, 17, u"Click me", style, {10, 10, 150, 30}));
        ::SendMessageW(text.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
        ::SendMessageW(text.GetHandle(), WM_LBUTTONUP, 0, Point(5, 5));
        const auto commands = host.Of(cRecordingWindow::Kind::Command);
        if (style == SS_NOTIFY) {
            ASSERT_EQ(1u, commands.size());
            EXPECT_EQ(17, commands[0].id);
            // Code 0 is the click notification a notifying static sends to its parent.
            EXPECT_EQ(0, commands[0].code);
            EXPECT_EQ(&text, commands[0].window);
        } else {
            EXPECT_TRUE(commands.empty());
        }
        text.Destroy();
    }
}

TEST_F(StaticBehaviour, TheFocusMovesOnToTheNextSibling)
{
    Window::cStatic label;
    cWindow next;
    ASSERT_TRUE(CreateChild(label, host, 1, u"Label", WS_TABSTOP, {10, 10, 100, 30}));
    ASSERT_TRUE(CreateChild(next, host, 2, u"", WS_TABSTOP, {10, 40, 100, 60}));
    ::SetFocus(label.GetHandle());
    // The label has WS_TABSTOP, yet setting the focus on it leaves the focus on the next sibling.
    EXPECT_EQ(next.GetHandle(), ::GetFocus());
}

TEST_F(StaticBehaviour, PictureStaticKeepsAPictureOfTheClientSizeRoundedToFour)
{
    Window::cPictureStatic view;
    ASSERT_TRUE(CreateChild(view, host, 1, u"", 0, {10, 10, 111, 40}));
    ASSERT_FALSE(view.shownPicture.IsEmpty());
    // The client is 111 - 10 = 101 wide, which rounds up to the next multiple of four, 104; the
    // height of 30 is kept unchanged.
    EXPECT_EQ(104, view.shownPicture.GetWidth());
    EXPECT_EQ(30, view.shownPicture.GetHeight());
    // The extra column 103 starts with all four bytes zero.
    EXPECT_EQ(0u, *reinterpret_cast<const uint32_t*>(view.shownPicture.GetPixel(103, 29)));

    ::MoveWindow(view.GetHandle(), 10, 10, 57, 21, FALSE);
    EXPECT_EQ(60, view.shownPicture.GetWidth());
    EXPECT_EQ(21, view.shownPicture.GetHeight());
    ::MoveWindow(view.GetHandle(), 10, 10, 0, 21, FALSE);
    // A client width of zero leaves no picture at all rather than one with zero columns.
    EXPECT_TRUE(view.shownPicture.IsEmpty());

    // The paint copies the client part of the picture as it is: columns past the client width
    // never show, and WM_PRINTCLIENT gives the same pixels.
    ::MoveWindow(view.GetHandle(), 10, 10, 101, 20, FALSE);
    ASSERT_EQ(104, view.shownPicture.GetWidth());
    view.shownPicture.Fill(0xFF336699u);
    for (int32_t y = 0; y < 20; ++y)
        *reinterpret_cast<uint32_t*>(view.shownPicture.GetPixel(100, y)) = 0xFFCC0000u;
    const Painter::cPicture shown = UiTest::RenderClient(view.GetHandle());
    ASSERT_EQ(101, shown.GetWidth());
    EXPECT_EQ(0xFF336699u, SkinTest::Rgb(shown, 0, 0));
    EXPECT_EQ(0xFF336699u, SkinTest::Rgb(shown, 99, 19));
    EXPECT_EQ(0xFFCC0000u, SkinTest::Rgb(shown, 100, 10));

    // A picture the program made smaller than the client area is copied only as far as it goes.
    view.shownPicture.Create32(8, 4);
    view.shownPicture.Fill(0xFF00AA00u);
    const Painter::cPicture small = UiTest::RenderClient(view.GetHandle());
    ASSERT_FALSE(small.IsEmpty());
    EXPECT_EQ(0xFF00AA00u, SkinTest::Rgb(small, 7, 3));
}

// ---- Links.

class LinkBehaviour : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        cUiTest::SetUp();
        // Each test gets an opener that only records the address and returns 42, so a click
        // launches nothing; TearDown restores the previous opener for the tests that follow.
        m_previous = Window::SetUrlOpener([this](const Container::cWideString& url) {
            opened.emplace_back(url.GetText());
            return intptr_t(42);
        });
        // A short text at the left of a wide link: its right part is outside the text.
        ASSERT_TRUE(CreateChild(link, host, 23, u"Home page", 0, {10, 10, 250, 30}));
    }
    void TearDown() override
    {
        Window::SetUrlOpener(std::move(m_previous));
        cUiTest::TearDown();
    }

    // Both messages use y 8, inside the text's height, so only the two x values decide whether the
    // press and the release land on the text.
    void Click(int32_t downX, int32_t upX)
    {
        ::SendMessageW(link.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(downX, 8));
        ::SendMessageW(link.GetHandle(), WM_LBUTTONUP, 0, Point(upX, 8));
    }

    Window::cLinkStatic link;
    std::vector<std::u16string> opened;

private:
    Window::cUrlOpener m_previous;
};

TEST_F(LinkBehaviour, OpensOnlyWhenPressedAndReleasedOnTheText)
{
    link.url.Assign(u"https://www.example.com/");
    EXPECT_NE(0, ::GetWindowLongPtrW(link.GetHandle(), GWL_STYLE) & SS_NOTIFY);

    // Pressed on the text at x 3 and released at x 200, past the short text: nothing opens and no
    // capture is left behind.
    Click(3, 200);  // released outside the text
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(nullptr, ::GetCapture());

    ::SendMessageW(link.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(200, 8));  // outside the text
    // A press beside the text takes no capture, so the release that follows on the text opens
    // nothing either.
    EXPECT_EQ(nullptr, ::GetCapture());
    ::SendMessageW(link.GetHandle(), WM_LBUTTONUP, 0, Point(3, 8));
    EXPECT_TRUE(opened.empty());

    Click(3, 5);
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(u"https://www.example.com/", opened[0]);
    EXPECT_EQ(nullptr, ::GetCapture());

    ::SendMessageW(link.GetHandle(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(2u, opened.size());
    EXPECT_TRUE(host.Of(cRecordingWindow::Kind::Command).empty());
}

TEST_F(LinkBehaviour, WithoutAddressAClickIsACommandToTheParent)
{
    // With url left empty, the click and the Space key each reach the parent as one command with
    // code 0, and the opener is never called.
    Click(3, 5);
    ::SendMessageW(link.GetHandle(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(opened.empty());
    const auto commands = host.Of(cRecordingWindow::Kind::Command);
    ASSERT_EQ(2u, commands.size());
    for (const auto& command : commands) {
        EXPECT_EQ(23, command.id);
        EXPECT_EQ(0, command.code);
        EXPECT_EQ(&link, command.window);
    }
}

TEST_F(LinkBehaviour, TheHandOverTheTextOnly)
{
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    struct Case
    {
        int32_t x;
        HCURSOR cursor;
    } cases[] = {{4, hand}, {200, arrow}};
    for (const Case& c : cases) {
        ASSERT_TRUE(UiTest::SetCursorAt(link.GetHandle(), c.x, 8));
        // With the hit-test code HTCLIENT the link sets the cursor itself and returns 1: the hand
        // over the text, the arrow beside it. With HTBORDER it returns 0 and the cursor is left
        // unchecked.
        EXPECT_EQ(1, ::SendMessageW(link.GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link.GetHandle()),
                                    MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(c.cursor, ::GetCursor()) << "x " << c.x;
    }
    EXPECT_EQ(0, ::SendMessageW(link.GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link.GetHandle()),
                                MAKELPARAM(HTBORDER, WM_MOUSEMOVE)));
}

// ---- Pictures of the skinned drawing.

using StaticPixels = UiTest::cUiTest;

TEST_F(StaticPixels, TextStaticEnabledAndDisabled)
{
    auto palette = UiTest::UseDistinctPalette();
    Window::cStatic text;
    ASSERT_TRUE(CreateChild(text, host, 1, u"Static text", 0, {10, 10, 160, 34}));
    const RECT all{0, 0, 150, 24};
    Painter::cPicture picture = UiTest::RenderClient(text.GetHandle());
    // The far corner (149, 23) lies past the short text, so only the dialog background shows
    // there. More than 10 FaceText pixels prove the text was drawn at all.
    EXPECT_EQ(Name(cColorSet::DialogBack), At(palette, picture, 149, 23));
    EXPECT_GT(CountOf(palette, picture, cColorSet::FaceText, all), 10);

    ::EnableWindow(text.GetHandle(), FALSE);
    picture = UiTest::RenderClient(text.GetHandle());
    // Disabling must replace every FaceText pixel: none may remain, and DisabledText takes their
    // place.
    EXPECT_EQ(0, CountOf(palette, picture, cColorSet::FaceText, all));
    EXPECT_GT(CountOf(palette, picture, cColorSet::DisabledText, all), 10);
}

TEST_F(StaticPixels, LinkTextAndItsFocusOutline)
{
    auto palette = UiTest::UseDistinctPalette();
    Window::cLinkStatic link;
    // The host's only child keeps the focus: there is no sibling to give it to.
    ASSERT_TRUE(CreateChild(link, host, 1, u"Home page", 0, {10, 10, 160, 34}));
    const RECT all{0, 0, 150, 24};
    Painter::cPicture picture = UiTest::RenderClient(link.GetHandle());
    EXPECT_GT(CountOf(palette, picture, cColorSet::LinkText, all), 10);
    EXPECT_EQ(0, CountOf(palette, picture, cColorSet::Focus, all));

    ::SetFocus(link.GetHandle());
    ASSERT_EQ(link.GetHandle(), ::GetFocus());
    picture = UiTest::RenderClient(link.GetHandle());
    // The two probes sit on the focus outline: the left edge at mid height, and the bottom edge
    // halfway along the text.
    EXPECT_EQ(Name(cColorSet::Focus), At(palette, picture, 0, 12));
    EXPECT_EQ(Name(cColorSet::Focus), At(palette, picture, 75, 23));
}

TEST_F(StaticPixels, GroupBoxFrameAndCaption)
{
    auto palette = UiTest::UseDistinctPalette();
    HWND native = ::CreateWindowExW(0, L"Button", L"Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 200, 100,
                                    Host(), nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, native);
    Window::cGroupBox group;
    // The native Button group box is subclassed after it is created, and from then on it draws
    // through the skin. The expected result is a Shadow frame on the left and bottom, the dialog
    // background inside, and caption text in the top-left strip.
    group.Subclass(native, 0);
    const Painter::cPicture picture = UiTest::RenderClient(native);
    EXPECT_EQ(Name(cColorSet::Shadow), At(palette, picture, 100, 99));
    EXPECT_EQ(Name(cColorSet::Shadow), At(palette, picture, 0, 60));
    EXPECT_EQ(Name(cColorSet::DialogBack), At(palette, picture, 100, 60));
    EXPECT_GT(CountOf(palette, picture, cColorSet::FaceText, {8, 0, 60, 20}), 5);
}

// On the screen, with the group boxes above what they frame in the z-order or below it, after the whole host is
// painted and after each group box alone is painted again: the inner box and the text inside both show whole,
// as each draws itself.
TEST_F(StaticPixels, GroupBoxNeverPaintsOverItsSiblingsOnTheScreen)
{
    // Each order is checked after three repaints: first the whole host, then each group box alone.
    // After each repaint the settled screen is compared with every window's own drawing, and each
    // mismatch is reported with the repainted window and the count of differing pixels.
    for (const bool groupsFirst : {true, false}) {
        Window::cGroupBox outer, inner;
        Window::cStatic text;
        const auto makeGroup = [&](Window::cGroupBox& group, const wchar_t* caption, RECT r) {
            HWND native = ::CreateWindowExW(0, L"Button", caption, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, r.left, r.top,
                                            r.right - r.left, r.bottom - r.top, Host(), nullptr, nullptr, nullptr);
            ASSERT_NE(nullptr, native);
            group.Subclass(native, 0);
        };
        const auto makeText = [&] {
            ASSERT_TRUE(CreateChild(text, host, 1, u"Inside both", SS_LEFT, {40, 60, 200, 80}));
        };
        if (!groupsFirst)
            makeText();
        makeGroup(outer, L"Outer", {10, 10, 300, 200});
        makeGroup(inner, L"Inner", {20, 35, 280, 180});
        if (groupsFirst)
            makeText();
        // First the whole host, then each group box alone.
        for (HWND repainted : {Host(), inner.GetHandle(), outer.GetHandle()}) {
            ::RedrawWindow(repainted, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            Painter::cPicture screen;
            RECT area;
            ASSERT_TRUE(UiTest::SettleScreen(Host(), screen, area));
            for (const UiTest::cScreenMismatch& m : UiTest::CompareWithScreen(Host(), screen, {area.left, area.top}))
                ADD_FAILURE() << (groupsFirst ? "groups first, " : "groups last, ") << UiTest::DescribeWindow(repainted)
                              << " repainted: " << m.name << " differs from its drawing in " << m.differing << " of "
                              << m.compared << " pixels";
        }
        // Everything is destroyed at the end of each pass, so the second z-order starts again from
        // an empty host.
        text.Destroy();
        inner.Destroy();
        outer.Destroy();
    }
}

// With a client edge, both WS_BORDER and SS_SUNKEN draw a one-pixel Shadow line at the top and
// left. They differ only at the bottom and right, Shadow for the border and Light for the sunken
// edge, and the pixel just inside the edge is Face in both cases.
TEST_F(StaticPixels, StaticEdgeByBorderOrSunken)
{
    auto palette = UiTest::UseDistinctPalette();
    struct Case
    {
        uint32_t style;
        cColorSet::Index bottomRight;
    } cases[] = {{WS_BORDER, cColorSet::Shadow}, {SS_SUNKEN, cColorSet::Light}};
    for (const Case& c : cases) {
        Window::cStatic text;
        ASSERT_TRUE(CreateChild(text, host, 1, u"Edged", c.style, {10, 10, 110, 40}, WS_EX_CLIENTEDGE));
        const Painter::cPicture picture = UiTest::RenderWindow(text.GetHandle());
        // RenderWindow takes the whole window, edges included, so the width is 110 - 10 = 100.
        ASSERT_EQ(100, picture.GetWidth());
        const int32_t r = picture.GetWidth() - 1, b = picture.GetHeight() - 1;
        EXPECT_EQ(Name(cColorSet::Shadow), At(palette, picture, 0, 15)) << std::hex << c.style;
        EXPECT_EQ(Name(cColorSet::Shadow), At(palette, picture, 50, 0)) << std::hex << c.style;
        EXPECT_EQ(Name(c.bottomRight), At(palette, picture, r, 15)) << std::hex << c.style;
        EXPECT_EQ(Name(c.bottomRight), At(palette, picture, 50, b)) << std::hex << c.style;
        EXPECT_EQ(Name(cColorSet::Face), At(palette, picture, 1, 15)) << std::hex << c.style;
        EXPECT_EQ(Name(cColorSet::Face), At(palette, picture, r - 1, 15)) << std::hex << c.style;
        text.Destroy();
    }
}

}  // namespace
