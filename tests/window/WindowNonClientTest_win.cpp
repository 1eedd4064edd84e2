// The skinned non-client area: edges, frames, scroll bars and their corner, taken as pictures of
// windows; and the gallery sheet of the frames.
#include "window/Window_win.h"

#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"

#include <string>

namespace
{

using Skin::cColorSet;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::Rgb;
using Window::cWindow;

using WindowNonClient = UiTest::cUiTest;

// The palette entry of a pixel, by name, for readable failures.
std::string At(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, int32_t x, int32_t y)
{
    return EntryName(EntryOf(palette.Colors(), Rgb(picture, x, y)));
}

void SetBar(HWND window, int bar, int position)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 20;
    info.nPos = position;
    ::SetScrollInfo(window, bar, &info, FALSE);
}

// The skin's scroll bar of the window's bar, drawn alone into a picture of the strip's size.
Painter::cPicture ExpectedBar(HWND window, int bar, int32_t width, int32_t height)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(window, bar, &info);
    Painter::cPicture picture;
    picture.Create32(width, height);
    picture.Fill(Window::GetToolkitGlobals().skin->Color(cColorSet::Face));
    Painter::cRenderContext context(&picture);
    Window::GetToolkitGlobals().skin->DrawScrollBar(context, picture.GetRect(), info, bar == SB_VERT, false, 0);
    return picture;
}

// The differing pixels of a region of the picture against the expected picture placed at (x, y).
int32_t Differences(const Painter::cPicture& picture, const Painter::cPicture& expected, int32_t x, int32_t y)
{
    int32_t count = 0;
    for (int32_t j = 0; j < expected.GetHeight(); ++j)
        for (int32_t i = 0; i < expected.GetWidth(); ++i)
            if (Rgb(picture, x + i, y + j) != Rgb(expected, i, j))
                ++count;
    return count;
}

TEST_F(WindowNonClient, ClientEdgeWithBothBars)
{
    auto palette = UiTest::UseDistinctPalette();
    cWindow view, other;
    ASSERT_TRUE(view.Create(WS_EX_CLIENTEDGE, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 10, 10, 210,
                            160, &host, nullptr, nullptr));
    ASSERT_TRUE(other.Create(0, u"", WS_CHILD | WS_VISIBLE, 300, 10, 320, 30, &host, nullptr, nullptr));
    SetBar(view.GetHandle(), SB_VERT, 30);
    SetBar(view.GetHandle(), SB_HORZ, 60);
    const int32_t cx = ::GetSystemMetrics(SM_CXVSCROLL);
    const int32_t cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const int32_t w = 200, h = 150;

    ::SetForegroundWindow(Host());
    ::SetFocus(other.GetHandle());
    Painter::cPicture picture = UiTest::RenderWindow(view.GetHandle());
    ASSERT_EQ(w, picture.GetWidth());
    ASSERT_EQ(h, picture.GetHeight());
    EXPECT_EQ("Shadow", At(palette, picture, 0, 0));
    EXPECT_EQ("Shadow", At(palette, picture, w - 1, h - 1));
    EXPECT_EQ("WindowBack", At(palette, picture, 1, 1));
    EXPECT_EQ("Midlight", At(palette, picture, w - 2, h - 2));

    // Each bar is the skin's scroll bar of its info, and the corner between them is Face.
    EXPECT_EQ(0, Differences(picture, ExpectedBar(view.GetHandle(), SB_VERT, cx, h - 4 - cy), w - 2 - cx, 2));
    EXPECT_EQ(0, Differences(picture, ExpectedBar(view.GetHandle(), SB_HORZ, w - 4 - cx, cy), 2, h - 2 - cy));
    EXPECT_EQ("Face", At(palette, picture, w - 2 - cx, h - 2 - cy));
    EXPECT_EQ("Face", At(palette, picture, w - 3, h - 3));

    // Focused, the edge is drawn in Focus.
    ::SetFocus(view.GetHandle());
    picture = UiTest::RenderWindow(view.GetHandle());
    EXPECT_EQ("Focus", At(palette, picture, 0, 0));
    EXPECT_EQ("Focus", At(palette, picture, 1, 1));
}

TEST_F(WindowNonClient, FrameRows)
{
    auto palette = UiTest::UseDistinctPalette();
    // The pixels down the diagonal from the top-left corner, and at the bottom-right corner.
    struct Row
    {
        const char* name;
        uint32_t style, exStyle;
        const char* diagonal[4];
        const char* bottomRight[4];
    } rows[] = {
        {"border", WS_BORDER, 0, {"Shadow", nullptr}, {"Shadow", nullptr}},
        // The system keeps WS_EX_WINDOWEDGE only on sizable windows, and adds it to modal frames.
        {"window edge", WS_THICKFRAME, WS_EX_WINDOWEDGE, {"Midlight", "Light", nullptr},
         {"Shadow", "DarkShadow", nullptr}},
        {"modal frame", WS_BORDER, WS_EX_DLGMODALFRAME, {"Midlight", "Light", "Midlight", nullptr},
         {"Shadow", "DarkShadow", "Shadow", nullptr}},
        {"static edge", 0, WS_EX_STATICEDGE, {"Shadow", nullptr}, {"Shadow", nullptr}},
        {"client edge, modal frame and static edge", 0, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE,
         {"Shadow", "WindowBack", "Midlight", "Shadow"},
         {"Shadow", "Midlight", "Shadow", "Shadow"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cWindow window;
        ASSERT_TRUE(window.Create(row.exStyle, u"", WS_CHILD | WS_VISIBLE | row.style, 10, 10, 90, 70, &host, nullptr,
                                  nullptr));
        const Painter::cPicture picture = UiTest::RenderWindow(window.GetHandle());
        ASSERT_EQ(80, picture.GetWidth());
        for (int32_t i = 0; i < 4 && row.diagonal[i] != nullptr; ++i)
            EXPECT_EQ(row.diagonal[i], At(palette, picture, i, i)) << i;
        for (int32_t i = 0; i < 4 && row.bottomRight[i] != nullptr; ++i)
            EXPECT_EQ(row.bottomRight[i], At(palette, picture, 79 - i, 59 - i)) << i;
        window.Destroy();
    }
}

TEST_F(WindowNonClient, SystemFramedWindowsAndDroppedBarClicks)
{
    // Captioned and popup windows are framed by the system: the skin has no say.
    cWindow captioned;
    ASSERT_TRUE(captioned.Create(0, u"Caption", WS_OVERLAPPEDWINDOW, 100, 100, 300, 250, static_cast<HWND>(nullptr),
                                 nullptr, nullptr));
    cWindow popup;
    ASSERT_TRUE(popup.Create(WS_EX_CLIENTEDGE, u"", WS_POPUP, 100, 100, 300, 250, static_cast<HWND>(nullptr),
                             nullptr, nullptr));
    EXPECT_FALSE(captioned.HasSkinnedNonClient());
    EXPECT_FALSE(popup.HasSkinnedNonClient());

    // A click on a non-client bar of a plain toolkit window does nothing (no scroll message).
    class cScrolled : public cWindow
    {
    public:
        void OnVScroll(int32_t, int32_t, cWindow*) override { ++scrolls; }
        int scrolls = 0;
    } view;
    ASSERT_TRUE(view.Create(0, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 100, &host, nullptr, nullptr));
    ::SendMessageW(view.GetHandle(), WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(kHostLeft + 95, kHostTop + 50));
    UiTest::PumpPending();
    EXPECT_EQ(0, view.scrolls);
    EXPECT_EQ(nullptr, ::GetCapture());
    captioned.Destroy();
    popup.Destroy();
}

// The gallery sheet of the skinned frames, in the default palette.
TEST_F(WindowNonClient, Gallery)
{
    struct Sample
    {
        const char16_t* label;
        uint32_t style, exStyle;
        bool focused;
    } samples[] = {
        {u"client edge, both bars", WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, false},
        {u"client edge, both bars, focused", WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, true},
        {u"border", WS_BORDER, 0, false},
        {u"window edge", WS_THICKFRAME, WS_EX_WINDOWEDGE, false},
        {u"modal frame", WS_BORDER, WS_EX_DLGMODALFRAME, false},
        {u"static edge", 0, WS_EX_STATICEDGE, false},
    };
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 3 * 200 + 20, 2 * 130 + 20);
    int32_t index = 0;
    for (const Sample& sample : samples) {
        cWindow window;
        ASSERT_TRUE(window.Create(sample.exStyle, u"", WS_CHILD | WS_VISIBLE | sample.style, 0, 0, 120, 90, &host,
                                  nullptr, nullptr));
        if (sample.focused) {
            ::SetForegroundWindow(Host());
            ::SetFocus(window.GetHandle());
        }
        const Painter::cPicture picture = UiTest::RenderWindow(window.GetHandle());
        ASSERT_EQ(120, picture.GetWidth());
        const int32_t x = 10 + index % 3 * 200, y = 10 + index / 3 * 130;
        sheet.Label(x, y, sample.label, 190);
        sheet.Place(x, y + 20, picture);
        window.Destroy();
        ++index;
    }
    sheet.Write("window-nonclient");
}

}  // namespace
