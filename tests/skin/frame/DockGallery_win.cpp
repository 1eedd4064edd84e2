// Gallery pictures of docking: a frame with a captioned left bar, a top row and a status bar;
// a bar floating in its frame.
#include "skin/frame/FloatingFrame_win.h"

#include "base/ToolkitGlobals.h"
#include "skin/frame/ControlBar_win.h"
#include "skin/frame/FrameWnd_win.h"
#include "skin/frame/StatusBar_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"

#include "FrameTestBars_win.h"

#include <string>

namespace
{

using FrameTest::cTestBar;
using FrameTest::cTestFrame;
using namespace Window;

// Renders docking layouts into labelled sheets. Each test builds a frame, docks bars, pumps
// messages, then renders the window tree and writes a sheet under a name.
class DockGallery : public UiTest::cUiTest
{
protected:
    Skin::cSkin& SkinOf() { return *GetToolkitGlobals().skin; }
    // Sets dockedSize to the same width and height the window is created with. The control id
    // travels in the HMENU argument, as Win32 does for child windows.
    void MakeBar(cControlBar& bar, cFrameWnd& frame, int32_t id, uint32_t style, int32_t width, int32_t height,
                 const char16_t* title)
    {
        bar.dockedSize = {width, height};
        ASSERT_TRUE(bar.Create(0, title, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, width, height,
                               frame.GetHandle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr));
    }
};

TEST_F(DockGallery, DockBars)
{
    cTestFrame frame;
    frame.Make(60, 60, 480, 320);
    cControlBar layers;
    cTestBar tools;
    cStatusBar status;
    MakeBar(layers, frame, 601, BarStyle::Caption | BarStyle::CloseButton | BarStyle::WidthResize, 130, 150,
            u"Layers");
    tools.Make(frame, 602, BarStyle::StretchAcross, 200, 30, u"Tools");
    ASSERT_TRUE(status.Create(0, u"", WS_CHILD | WS_VISIBLE | BarStyle::StretchAcross, 0, 0, 10, 10, frame.GetHandle(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(603)), nullptr));
    // The second argument is the row position. Rows go in at 0, 1 and 2, so they follow the call
    // order: bottom, top, then left.
    ASSERT_TRUE(frame.DockBarInNewRow(&status, 0, DockSide::Bottom));
    ASSERT_TRUE(frame.DockBarInNewRow(&tools, 1, DockSide::Top));
    ASSERT_TRUE(frame.DockBarInNewRow(&layers, 2, DockSide::Left));
    ::SetFocus(layers.GetHandle());
    // Pending messages are handled first, so the frame has laid out and painted the docked bars
    // before RenderTree reads them.
    UiTest::PumpPending();

    const Painter::cPicture picture = UiTest::RenderTree(frame.GetHandle());
    // The sheet adds 20 pixels across and 40 down: a 10-pixel margin, a label at y 6, and the
    // picture placed at y 28.
    UiTest::cSheet sheet(SkinOf(), picture.GetWidth() + 20, picture.GetHeight() + 40);
    sheet.Label(10, 6, u"Frame: a captioned left bar (active), a top row and a status bar");
    sheet.Place(10, 28, picture);
    sheet.Write("dockbars");
}

TEST_F(DockGallery, FloatingFrame)
{
    cTestFrame frame;
    frame.Make(60, 60, 480, 320);
    cControlBar layers;
    MakeBar(layers, frame, 601, BarStyle::Caption | BarStyle::CloseButton, 160, 120, u"Layers");
    ASSERT_TRUE(frame.DockBarInNewRow(&layers, 0, DockSide::Left));
    // The bar leaves its row first, then floats with no place rectangle. IsFloating confirms that
    // a floating frame now holds it.
    frame.UndockBar(&layers);
    layers.Float(nullptr);
    ASSERT_TRUE(layers.IsFloating());
    UiTest::PumpPending();

    // The floating frame's caption and border are the system's: the sheet shows its client area
    // and names its title.
    wchar_t title[64] = {};
    ::GetWindowTextW(layers.floatingFrame->GetHandle(), title, 64);
    const Painter::cPicture picture = UiTest::RenderClientTree(layers.floatingFrame->GetHandle());
    // The extra 300 pixels across leave room for the label, which includes the floating frame's
    // title.
    UiTest::cSheet sheet(SkinOf(), picture.GetWidth() + 300, picture.GetHeight() + 40);
    // wchar_t and char16_t are both 16-bit on Windows, so the title buffer is read in place as
    // UTF-16.
    const std::u16string label = u"Floating frame \"" + std::u16string(reinterpret_cast<const char16_t*>(title)) +
                                 u"\": the bar fills its client area";
    sheet.Label(10, 6, label.c_str());
    sheet.Place(10, 28, picture);
    sheet.Write("floating-frame");
}

}  // namespace
