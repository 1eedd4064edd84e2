// Gallery pictures of the frame: a frame with a left and a top row of bars, their splitters and
// the gap bands between the bars; owner-drawn menu items normal and selected; the dock hint.
#include "skin/frame/FrameWnd_win.h"

#include "base/ToolkitGlobals.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"

#include "FrameTestBars_win.h"

namespace
{

using FrameTest::cTestBar;
using FrameTest::cTestFrame;
using namespace Window;

// Fixture shared by the gallery tests; SkinOf dereferences the toolkit's global skin pointer
// without a check, so a skin must already be installed when a test runs.
class FrameGallery : public UiTest::cUiTest
{
protected:
    Skin::cSkin& SkinOf() { return *GetToolkitGlobals().skin; }
};

// Docks four bars into two rows, checks the splitter bands, then renders the frame's window tree
// onto a labelled sheet written as frame-docked.
TEST_F(FrameGallery, FrameDocked)
{
    cTestFrame frame;
    frame.Make(60, 60, 480, 320);
    cTestBar files, properties, tools, colours;
    files.Make(frame, 501, BarStyle::WidthResize | BarStyle::HeightResize, 120, 110, u"Files");
    properties.Make(frame, 502, BarStyle::WidthResize | BarStyle::StretchDown, 120, 100, u"Properties");
    tools.Make(frame, 503, BarStyle::HeightResize | BarStyle::WidthResize, 140, 44, u"Tools");
    colours.Make(frame, 504, BarStyle::HeightResize | BarStyle::StretchAcross, 100, 44, u"Colours");
    // Files opens the left row at index 0 and Properties joins it after Files; Tools then gets an
    // outer top row, which becomes index 1, and Colours joins that row after Tools.
    ASSERT_TRUE(frame.DockBarInNewRow(&files, 0, DockSide::Left));
    ASSERT_TRUE(frame.DockBarInRow(&properties, 0, &files));
    ASSERT_TRUE(frame.DockBarInOuterRow(&tools, DockSide::Top));
    ASSERT_TRUE(frame.DockBarInRow(&colours, 1, &tools));
    // Pending messages are pumped so the docking calls' layout has settled before the bands are
    // counted and the tree is rendered.
    UiTest::PumpPending();
    // Four bands: the two row splitters and a gap after the first bar of each row.
    EXPECT_EQ(4u, frame.GetSplitterBands().size());

    // The sheet is 20 pixels wider and 40 taller than the picture, leaving a 10-pixel margin on
    // each side and room for the label above the picture, which is placed at y 28.
    const Painter::cPicture picture = UiTest::RenderTree(frame.GetHandle());
    UiTest::cSheet sheet(SkinOf(), picture.GetWidth() + 20, picture.GetHeight() + 40);
    sheet.Label(10, 6, u"Frame: a left row (Files, Properties) and a top row (Tools, Colours)");
    sheet.Place(10, 28, picture);
    sheet.Write("frame-docked");
}

// Builds a popup of five owner-drawn items and has the frame draw each one twice, normal and
// selected, straight into the sheet's picture through WM_DRAWITEM, without the menu ever being
// opened.
TEST_F(FrameGallery, MenuItems)
{
    cTestFrame frame;
    frame.Make(60, 60, 200, 100);
    HMENU popup = ::CreatePopupMenu();
    const struct
    {
        UINT id;
        const wchar_t* text;
    } items[] = {{1093, L"&Open...\tCtrl+O"},
                 {1094, L"&Save\tCtrl+S"},
                 {1095, L"열기(&O)...\tCtrl+O"},
                 {1096, L"Help contents\tF1"},
                 {1097, L"Without a shortcut"}};
    for (const auto& item : items) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID;
        info.fType = MFT_OWNERDRAW;
        info.wID = item.id;
        info.dwTypeData = const_cast<wchar_t*>(item.text);
        ASSERT_TRUE(::InsertMenuItemW(popup, ::GetMenuItemCount(popup), TRUE, &info));
    }
    // Each cell is the skin's item height plus 4 high; the sheet holds two 220-wide columns 20
    // pixels apart and five rows spaced height + 4 apart, starting at y 30.
    const int32_t width = 220, height = SkinOf().GetItemHeight() + 4;
    UiTest::cSheet sheet(SkinOf(), 2 * width + 40, 40 + 5 * (height + 4));
    sheet.Label(10, 6, u"Normal", width);
    sheet.Label(30 + width, 6, u"Selected", width);
    // The skin's normal font stays selected in the sheet's DC for all ten draws and is restored
    // when this object goes out of scope.
    GDI::cSelectObject font(sheet.pic.GetHandle(), SkinOf().GetNormalFont());
    for (int32_t i = 0; i < 5; ++i) {
        for (int32_t column = 0; column < 2; ++column) {
            const int32_t x = 10 + column * (width + 20), y = 30 + i * (height + 4);
            DRAWITEMSTRUCT draw = {};
            draw.CtlType = ODT_MENU;
            draw.itemID = items[i].id;
            draw.itemAction = ODA_DRAWENTIRE;
            draw.itemState = column == 1 ? ODS_SELECTED : 0;
            // For ODT_MENU items Windows passes the menu handle in hwndItem, so the popup is put
            // there as a real menu would supply it.
            draw.hwndItem = reinterpret_cast<HWND>(popup);
            draw.hDC = sheet.pic.GetHandle();
            draw.rcItem = {x, y, x + width, y + height};
            ::SendMessageW(frame.GetHandle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        }
    }
    ::DestroyMenu(popup);
    sheet.Write("menu-items");
}

// This test alone checks DumpDirSet and skips itself when no dump directory is set.
TEST_F(FrameGallery, DockHint)
{
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    cTestFrame frame;
    frame.Make(60, 60, 200, 100);
    ::MoveWindow(frame.dockHint.GetHandle(), 0, 0, 160, 100, FALSE);
    const Painter::cPicture picture = UiTest::RenderClient(frame.dockHint.GetHandle());
    UiTest::cSheet sheet(SkinOf(), 180, 140);
    sheet.Label(10, 6, u"Dock hint (shown at alpha 180)");
    sheet.Place(10, 30, picture);
    sheet.Write("dock-hint");
}

}  // namespace
