// The combo box under wine: its kinds and the native combo's edit, opening and closing the list
// (which lives under the desktop while open), choices in the list, with the wheel and with the
// edit part's keys and what the parent hears of them, the routed wheel, destruction while open;
// pixel probes of both kinds and the galleries; and with real input on the real screen: the list
// of a combo in a modal dialog opening in front of it at the first click, Escape in a dialog,
// Alt+arrows and F4 that leave the menu bar alone, the open list's scroll bar and rows.
#include "window/ComboBox_win.h"

#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "painter/TestPictures.h"
#include "skin/ColorSet.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"
#include "window/ComboListBox_win.h"
#include "window/Dialog_win.h"
#include "window/ScrollBar_win.h"

#include <string>
#include <vector>

namespace
{

using Skin::cColorSet;
using UiTest::cRecordingWindow;
using Window::cComboBox;
using Window::cWindow;

constexpr int32_t kComboId = 21;

class ComboBox : public UiTest::cUiTest
{
protected:
    // A combo of the given kind at (20, 20), 160 x 22, with the given items.
    void Make(cComboBox& combo, uint32_t style, std::initializer_list<const char16_t*> items)
    {
        ASSERT_TRUE(combo.Create(0, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 20, 20, 180, 42, &host,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr));
        for (const char16_t* item : items)
            combo.AddString(item);
        host.records.clear();
    }
    // The codes of the combo's WM_COMMANDs that reached the host.
    std::vector<int32_t> Codes(const cComboBox& combo) const
    {
        std::vector<int32_t> codes;
        for (const cRecordingWindow::cRecord& r : host.Of(cRecordingWindow::Kind::Command))
            if (r.id == kComboId && r.window == &combo)
                codes.push_back(r.code);
        return codes;
    }
    static HWND ParentOf(HWND window) { return ::GetAncestor(window, GA_PARENT); }
    static void Send(HWND window, UINT message, WPARAM wParam, int32_t x, int32_t y)
    {
        ::SendMessageW(window, message, wParam, MAKELPARAM(x, y));
    }
    // A press and release on the combo's button.
    static void PressButton(cComboBox& combo)
    {
        const cRect& b = combo.GetParts().button;
        Send(combo.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
        Send(combo.GetHandle(), WM_LBUTTONUP, 0, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
};

TEST_F(ComboBox, KindsAndTheNativeComboHandingOverItsEdit)
{
    cComboBox dropDown;
    Make(dropDown, CBS_DROPDOWN, {});
    HWND edit = ::GetDlgItem(dropDown.GetHandle(), 1);
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(dropDown.GetEdit().GetHandle(), edit);
    wchar_t name[16] = {};
    ::GetClassNameW(edit, name, 16);
    EXPECT_EQ(0, _wcsicmp(name, L"Edit"));
    // The edit sits 2 pixels inside the text area.
    RECT placed{};
    ::GetWindowRect(edit, &placed);
    ::MapWindowPoints(nullptr, dropDown.GetHandle(), reinterpret_cast<POINT*>(&placed), 2);
    const cRect text = dropDown.GetParts().text;
    EXPECT_EQ(text.Inset(2), cRect(placed.left, placed.top, placed.right, placed.bottom));
    // WM_SETTEXT reaches the edit part.
    ::SetWindowTextW(dropDown.GetHandle(), L"typed");
    wchar_t buffer[16] = {};
    ::GetWindowTextW(edit, buffer, 16);
    EXPECT_STREQ(L"typed", buffer);

    cComboBox list;
    Make(list, CBS_DROPDOWNLIST, {});
    EXPECT_EQ(nullptr, ::GetDlgItem(list.GetHandle(), 1));
    EXPECT_EQ(nullptr, list.GetEdit().GetHandle());
    // The list: a hidden child of the combo with the tool-window and top-most styles.
    HWND listWindow = list.GetList().GetHandle();
    ASSERT_NE(nullptr, listWindow);
    EXPECT_EQ(list.GetHandle(), ParentOf(listWindow));
    EXPECT_FALSE(::IsWindowVisible(listWindow));
    EXPECT_NE(0, ::GetWindowLongPtrW(listWindow, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    HWND native = ::CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 20, 80, 160, 120, Host(),
                                    reinterpret_cast<HMENU>(22), nullptr, nullptr);
    ASSERT_NE(nullptr, native);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(native, &info));
    cComboBox taken;
    taken.Subclass(native, 0);
    EXPECT_EQ(info.hwndItem, taken.GetEdit().GetHandle());
    EXPECT_EQ(&taken.GetEdit(), cWindow::FromHandle(info.hwndItem));
    taken.Destroy();

    // The same from a dialog template: the drop-down kind hands its edit over, the list kind has none.
    Window::cDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(IDD_IMAGE_PNG_OPTION, &host));
    cComboBox fromTemplate, listFromTemplate;
    HWND editable = ::GetDlgItem(dialog.GetHandle(), IDC_TYPE_DEFAULT);
    ASSERT_TRUE(::GetComboBoxInfo(editable, &info));
    fromTemplate.Subclass(editable, 0);
    EXPECT_EQ(info.hwndItem, fromTemplate.GetEdit().GetHandle());
    listFromTemplate.Subclass(::GetDlgItem(dialog.GetHandle(), IDC_TYPE_LIGHT), 0);
    EXPECT_EQ(nullptr, listFromTemplate.GetEdit().GetHandle());
    ::DestroyWindow(dialog.GetHandle());
}

TEST_F(ComboBox, OpensAndClosesUnderTheDesktop)
{
    cComboBox combo;
    Make(combo, CBS_DROPDOWNLIST, {u"One", u"Two", u"Three"});
    cWindow other;
    ASSERT_TRUE(other.Create(0, u"", WS_CHILD | WS_VISIBLE, 300, 20, 400, 60, &host, nullptr, nullptr));
    HWND list = combo.GetList().GetHandle();
    HWND face = combo.GetHandle();
    auto pressElsewhere = [&] {
        ::PostMessageW(other.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        UiTest::PumpPending([&](MSG& m) { return combo.PreTranslateMessage(&m); });
    };
    struct Step
    {
        const char* what;
        std::function<void()> action;
        bool open;
    } steps[] = {
        {"face press", [&] { PressButton(combo); }, true},
        // The press hot-tracks the list; a release over no item ends that and keeps it open.
        {"release off the items", [&] { Send(list, WM_LBUTTONUP, 0, -5, -5); }, true},
        {"Escape", [&] { Send(face, WM_KEYDOWN, VK_ESCAPE, 0, 0); }, false},
        {"Space", [&] { Send(face, WM_KEYDOWN, VK_SPACE, 0, 0); }, true},
        {"Space again", [&] { Send(face, WM_KEYDOWN, VK_SPACE, 0, 0); }, false},
        {"Alt+Down", [&] { Send(face, WM_SYSKEYDOWN, VK_DOWN, 0, 0x2000); }, true},
        {"focus elsewhere", [&] { ::SetFocus(other.GetHandle()); }, false},
        {"Alt+Down again", [&] { Send(face, WM_SYSKEYDOWN, VK_DOWN, 0, 0x2000); }, true},
        {"press elsewhere", pressElsewhere, false},
        {"face press again", [&] { PressButton(combo); }, true},
        // While the list hot-tracks, Escape only ends the tracking.
        {"Escape while tracking", [&] { Send(face, WM_KEYDOWN, VK_ESCAPE, 0, 0); }, true},
        {"face press to close", [&] { PressButton(combo); }, false},
    };
    ::SetFocus(face);
    for (const Step& step : steps) {
        step.action();
        EXPECT_EQ(step.open, ::IsWindowVisible(list) != FALSE) << step.what;
        EXPECT_EQ(step.open ? ::GetDesktopWindow() : face, ParentOf(list)) << step.what;
        EXPECT_EQ(step.open ? list : nullptr, combo.GetOpenDropDown()) << step.what;
    }
    // Opened below the combo, as wide as it.
    Send(face, WM_KEYDOWN, VK_SPACE, 0, 0);
    RECT faceRect{}, listRect{};
    ::GetWindowRect(face, &faceRect);
    ::GetWindowRect(list, &listRect);
    EXPECT_EQ(faceRect.bottom, listRect.top);
    EXPECT_EQ(faceRect.left, listRect.left);
    EXPECT_EQ(faceRect.right, listRect.right);
    EXPECT_EQ(list, ::WindowFromPoint(POINT{listRect.left + 5, listRect.top + 5}));
    combo.HideDropDown();
    EXPECT_FALSE(::IsWindowVisible(list));
    // Nothing was chosen by opening and closing.
    EXPECT_TRUE(Codes(combo).empty());
    // An empty list never opens.
    cComboBox empty;
    Make(empty, CBS_DROPDOWNLIST, {});
    PressButton(empty);
    Send(empty.GetHandle(), WM_KEYDOWN, VK_SPACE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(empty.GetList().GetHandle()));
}

TEST_F(ComboBox, ChoicesInTheListAndWithTheWheel)
{
    cComboBox combo;
    Make(combo, CBS_DROPDOWNLIST, {u"One", u"Two", u"Three"});
    HWND face = combo.GetHandle();
    Send(face, WM_KEYDOWN, VK_SPACE, 0, 0);
    ASSERT_NE(nullptr, combo.GetOpenDropDown());
    // An explicit activation chooses, closes the list and focuses the combo.
    combo.GetList().ActivateItem(1, true, VK_RETURN);
    EXPECT_EQ(1, combo.GetCurSel());
    EXPECT_EQ(nullptr, combo.GetOpenDropDown());
    EXPECT_EQ(face, ::GetFocus());
    EXPECT_EQ(std::vector<int32_t>{0}, Codes(combo));
    Container::cWideString text;
    combo.GetText(text);
    EXPECT_TRUE(text.IsEqual(u"Two"));

    // A hot-tracked press: the face press, a move over the third row and the release there.
    host.records.clear();
    PressButton(combo);
    HWND list = combo.GetList().GetHandle();
    ASSERT_EQ(list, ::GetCapture());
    Window::cListBox::cItemRects rects;
    ASSERT_TRUE(combo.GetList().GetItemRects(&rects, 2));
    const int32_t x = (rects.item.left + rects.item.right) / 2, y = (rects.item.top + rects.item.bottom) / 2;
    Send(list, WM_MOUSEMOVE, MK_LBUTTON, x, y);
    EXPECT_EQ(2, combo.GetList().GetHot());
    Send(list, WM_LBUTTONUP, 0, x, y);
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_EQ(-1, combo.GetList().GetHot());
    EXPECT_EQ(nullptr, combo.GetOpenDropDown());
    EXPECT_EQ(face, ParentOf(list));
    EXPECT_EQ(std::vector<int32_t>{0}, Codes(combo));
    combo.SetCurSel(1);

    // The wheel on the closed face: down to the next item, nothing past the last.
    host.records.clear();
    Send(face, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 30, 30);
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_EQ(std::vector<int32_t>{0}, Codes(combo));
    host.records.clear();
    Send(face, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 30, 30);
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_TRUE(Codes(combo).empty());
    Send(face, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 30, 30);
    EXPECT_EQ(1, combo.GetCurSel());
    EXPECT_EQ(std::vector<int32_t>{0}, Codes(combo));

    // A character on the face chooses by type-ahead.
    host.records.clear();
    Send(face, WM_CHAR, 't', 0, 0);
    EXPECT_EQ(2, combo.GetCurSel());
    combo.GetText(text);
    EXPECT_TRUE(text.IsEqual(u"Three"));
    EXPECT_EQ(std::vector<int32_t>{0}, Codes(combo));

    // A sorted combo adds behind equal texts (A-Z folded).
    cComboBox sorted;
    Make(sorted, CBS_DROPDOWNLIST | CBS_SORT, {});
    const int32_t indices[] = {sorted.AddString(u"b"), sorted.AddString(u"A"), sorted.AddString(u"B"),
                               sorted.AddString(u"a")};
    EXPECT_EQ((std::vector<int32_t>{0, 0, 2, 1}), std::vector<int32_t>(std::begin(indices), std::end(indices)));
    std::u16string order;
    for (int32_t i = 0; i < sorted.GetCount(); ++i)
        order += sorted.GetList().GetItem(i)->text.GetText();
    EXPECT_EQ(u"AabB", order);

    // SetCurSel sends nothing; an invalid index empties the face's text.
    host.records.clear();
    combo.SetCurSel(-1);
    combo.GetText(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(Codes(combo).empty());
}

TEST_F(ComboBox, EditPartTypingSettingAndKeys)
{
    cComboBox combo;
    Make(combo, CBS_DROPDOWN, {u"Alpha", u"Beta", u"Bell"});
    HWND edit = combo.GetEdit().GetHandle();
    ::SetFocus(combo.GetHandle());  // moves on to the edit part
    ASSERT_EQ(edit, ::GetFocus());
    host.records.clear();
    Send(edit, WM_CHAR, 'B', 0, 0);
    Send(edit, WM_CHAR, 'e', 0, 0);
    EXPECT_EQ(1, combo.GetCurSel());
    EXPECT_EQ((std::vector<int32_t>{1, 1}), Codes(combo));

    // Setting the text or the current item sends no change code.
    host.records.clear();
    combo.SetText(u"Zeta");
    EXPECT_TRUE(combo.SetTextQuiet(u"Bel"));
    combo.SetCurSel(2);
    wchar_t buffer[16] = {};
    ::GetWindowTextW(edit, buffer, 16);
    EXPECT_STREQ(L"Bell", buffer);
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_TRUE(Codes(combo).empty());

    // Up with a text below the current item takes the item's text and sends code 0.
    combo.SetCurSel(1);
    combo.SetText(u"Be");
    host.records.clear();
    Send(edit, WM_KEYDOWN, VK_UP, 0, 0);
    ::GetWindowTextW(edit, buffer, 16);
    EXPECT_STREQ(L"Beta", buffer);
    EXPECT_EQ(std::vector<int32_t>{0}, Codes(combo));
    // Equal texts: Up goes on to the list, which moves to the previous item.
    host.records.clear();
    Send(edit, WM_KEYDOWN, VK_UP, 0, 0);
    EXPECT_EQ(0, combo.GetCurSel());
    ::GetWindowTextW(edit, buffer, 16);
    EXPECT_STREQ(L"Alpha", buffer);

    // The edit part losing the focus gives code 2.
    host.records.clear();
    ::SetFocus(Host());
    EXPECT_EQ(std::vector<int32_t>{2}, Codes(combo));
}

TEST_F(ComboBox, RoutedWheelReachesTheOpenListAndDestroyLeavesNoList)
{
    auto combo = std::make_unique<cComboBox>();
    Make(*combo, CBS_DROPDOWNLIST, {});
    for (int32_t i = 0; i < 60; ++i)
        combo->AddString(u"Item");
    combo->SetCurSel(0);
    PressButton(*combo);
    HWND list = combo->GetList().GetHandle();
    ASSERT_EQ(list, combo->GetOpenDropDown());
    ASSERT_EQ(combo->GetHandle(), ::GetFocus());
    Send(list, WM_LBUTTONUP, 0, -5, -5);  // ends the hot tracking
    host.records.clear();
    EXPECT_TRUE(Window::RouteMouseWheel(Host(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0));
    EXPECT_TRUE(UiTest::PumpUntil([&] { return combo->GetList().GetScrollPos(1) > 0; }));
    EXPECT_EQ(0, combo->GetCurSel());  // the face did not take it
    EXPECT_TRUE(Codes(*combo).empty());

    combo->Destroy();
    EXPECT_FALSE(::IsWindow(list));
    combo.reset();
}

// The palette entry of a pixel, by name, for readable failures.
std::string Entry(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, int32_t x, int32_t y)
{
    return SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y)));
}

TEST_F(ComboBox, PixelProbesOfBothKinds)
{
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    cComboBox editable;
    Make(editable, CBS_DROPDOWN, {u"Alpha"});
    const cRect area = editable.GetParts().edit;
    const int32_t midY = (area.top + area.bottom) / 2;
    ::SetFocus(Host());
    Painter::cPicture picture = UiTest::RenderClient(editable.GetHandle());
    EXPECT_EQ(cColorSet::NameOf(cColorSet::DialogBack), Entry(palette, picture, 0, 0));
    EXPECT_EQ(cColorSet::NameOf(cColorSet::WindowBack), Entry(palette, picture, area.left + 1, midY));
    ::SetFocus(editable.GetEdit().GetHandle());
    picture = UiTest::RenderClient(editable.GetHandle());
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Focus), Entry(palette, picture, 0, 0));
    ::SetFocus(editable.GetHandle());
    picture = UiTest::RenderClient(editable.GetHandle());
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Focus), Entry(palette, picture, 0, 0));
    ::SetFocus(Host());
    ::EnableWindow(editable.GetHandle(), FALSE);
    picture = UiTest::RenderClient(editable.GetHandle());
    EXPECT_EQ(cColorSet::NameOf(cColorSet::Face), Entry(palette, picture, area.left + 1, midY));

    cComboBox list;
    Make(list, CBS_DROPDOWNLIST, {u"One"});
    const cRect b = list.GetParts().button;
    const int32_t cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    picture = UiTest::RenderClient(list.GetHandle());
    EXPECT_EQ(cColorSet::NameOf(cColorSet::FaceText), Entry(palette, picture, cx, cy));
    ::EnableWindow(list.GetHandle(), FALSE);
    picture = UiTest::RenderClient(list.GetHandle());
    EXPECT_EQ(cColorSet::NameOf(cColorSet::DisabledText), Entry(palette, picture, cx, cy));
}

TEST_F(ComboBox, ClosedFaceShowsTheCurrentItemsPicture)
{
    // The list's pictures: item 1 carries picture 1 (a solid colour no part of the skin uses).
    Painter::cPicture first, second;
    ASSERT_TRUE(first.Create32(8, 8));
    ASSERT_TRUE(second.Create32(8, 8));
    first.FillRect(first.GetRect(), 0xff00ff00);
    second.FillRect(second.GetRect(), 0xff3070a0);
    std::vector<Painter::cPicture*> pictures = {&first, &second};
    cComboBox list;
    Make(list, CBS_DROPDOWNLIST, {});
    list.GetList().pictures = &pictures;
    list.InsertItem(0, u"Green", 0);
    list.InsertItem(1, u"Blue", 1);
    auto countOf = [&](uint32_t colour) {
        const Painter::cPicture face = UiTest::RenderClient(list.GetHandle());
        int32_t count = 0;
        for (int32_t y = 0; y < face.GetHeight(); ++y)
            for (int32_t x = 0; x < face.GetWidth(); ++x)
                count += (PainterTest::PixelAt(face, x, y) & 0xffffffu) == (colour & 0xffffffu);
        return count;
    };
    list.SetCurSel(1);
    EXPECT_EQ(countOf(0xff3070a0), 64) << "the current item's picture, whole";
    EXPECT_EQ(countOf(0xff00ff00), 0);
    list.SetCurSel(-1);
    EXPECT_EQ(countOf(0xff3070a0), 0) << "no current item, no picture";
}

TEST_F(ComboBox, Gallery)
{
    Skin::cSkin& skin = *Window::GetToolkitGlobals().skin;
    struct State
    {
        const char16_t* label;
        int32_t action;  // 0 normal, 1 hot, 2 pressed, 3 disabled, 4 focused
    } states[] = {{u"normal", 0}, {u"hot", 1}, {u"pressed", 2}, {u"disabled", 3}, {u"focused", 4}};
    const int32_t rowHeight = 30;
    UiTest::cSheet sheet(skin, 520, 40 + rowHeight * int32_t(std::size(states)));
    sheet.Label(120, 8, u"drop-down", 160);
    sheet.Label(320, 8, u"drop-down list", 160);
    int32_t y = 30;
    for (const State& state : states) {
        sheet.Label(10, y + 3, state.label, 100);
        int32_t x = 120;
        for (uint32_t kind : {uint32_t(CBS_DROPDOWN), uint32_t(CBS_DROPDOWNLIST)}) {
            cComboBox combo;
            Make(combo, kind, {u"Alpha", u"Beta"});
            combo.SetCurSel(0);
            HWND window = combo.GetHandle();
            const cRect& b = combo.GetParts().button;
            ::SetFocus(Host());
            switch (state.action) {
            case 1:
                ASSERT_TRUE(UiTest::SetCursorAt(window, b.left + 3, 5));
                Send(window, WM_MOUSEMOVE, 0, b.left + 3, 5);
                break;
            case 2:
                // The pressed look: the button held with the capture, before the list opens.
                ::SetCapture(window);
                Send(window, WM_MOUSEMOVE, MK_LBUTTON, b.left + 3, 5);
                break;
            case 3:
                ::EnableWindow(window, FALSE);
                break;
            case 4:
                ::SetFocus(window);
                break;
            default:
                break;
            }
            sheet.Place(x, y, UiTest::RenderTree(window));
            ::ReleaseCapture();
            combo.Destroy();
            x += 200;
        }
        y += rowHeight;
    }
    sheet.Write("combo-states");
}

// A dialog-like panel with a label and an open drop-down, its list's picture placed at its offset.
void OpenGallery(cRecordingWindow& hostObject, const char16_t* label, std::initializer_list<const char16_t*> items,
                 const std::string& name)
{
    Skin::cSkin& skin = *Window::GetToolkitGlobals().skin;
    cWindow panel;
    ASSERT_TRUE(panel.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 320, 200, &hostObject, nullptr, nullptr));
    cComboBox combo;
    ASSERT_TRUE(combo.Create(0, u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 110, 20, 290, 42, &panel,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr));
    for (const char16_t* item : items)
        combo.AddString(item);
    combo.SetCurSel(1);
    combo.ShowDropDown();
    HWND list = combo.GetList().GetHandle();
    ASSERT_TRUE(::IsWindowVisible(list));
    UiTest::cSheet sheet(skin, 320, 200);
    sheet.Place(0, 0, UiTest::RenderClientTree(panel.GetHandle()));
    sheet.Label(10, 23, label, 95);
    RECT panelRect{}, listRect{};
    ::GetWindowRect(panel.GetHandle(), &panelRect);
    ::GetWindowRect(list, &listRect);
    sheet.Place(listRect.left - panelRect.left, listRect.top - panelRect.top, UiTest::RenderTree(list));
    sheet.Write(name);
    combo.Destroy();
    panel.Destroy();
}

TEST_F(ComboBox, OpenGalleries)
{
    OpenGallery(host, u"Format:", {u"Bitmap", u"Portable Network Graphics", u"Tagged Image", u"Targa"},
                "combo-open-en");
    OpenGallery(host, u"\uD615\uC2DD:",
                {u"\uBE44\uD2B8\uB9F5", u"\uD3EC\uD130\uBE14 \uADF8\uB798\uD53D", u"\uD0DC\uADF8 \uC774\uBBF8\uC9C0",
                 u"\uD0C0\uB974\uAC00"},
                "combo-open-ko");
}

// ---- The open list on the real screen, driven by real input.

// The screen's pixels of a rectangle (screen coordinates), read through the screen's device context.
Painter::cPicture ScreenPixels(const RECT& area)
{
    GDI::cPictureDC dc;
    Painter::cPicture picture;
    if (!dc.Create(area.right - area.left, area.bottom - area.top))
        return picture;
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(dc.GetHandle(), 0, 0, area.right - area.left, area.bottom - area.top, screen, area.left, area.top,
             SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    picture.CopyFrom(dc.GetBuffer());
    return picture;
}

// How many pixels of the window's client area on the screen differ from what the window and its
// children paint, once painting has settled.
int32_t ScreenMismatches(HWND window)
{
    EXPECT_TRUE(UiTest::PumpUntil([&] {
        bool pending = ::GetUpdateRect(window, nullptr, FALSE) != FALSE;
        for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
            pending = pending || ::GetUpdateRect(child, nullptr, FALSE) != FALSE;
        return !pending;
    }));
    ::GdiFlush();
    RECT client{};
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const Painter::cPicture screen = ScreenPixels(client);
    const Painter::cPicture own = UiTest::RenderClientTree(window);
    if (screen.IsEmpty() || screen.GetWidth() != own.GetWidth() || screen.GetHeight() != own.GetHeight())
        return -1;
    int32_t count = 0;
    for (int32_t y = 0; y < own.GetHeight(); ++y)
        for (int32_t x = 0; x < own.GetWidth(); ++x)
            count += ((PainterTest::PixelAt(screen, x, y) ^ PainterTest::PixelAt(own, x, y)) & 0xffffffu) != 0;
    return count;
}

// A real click (press and release) at a point of the window's client area.
void ClickAt(HWND window, int32_t x, int32_t y, bool right = false)
{
    ASSERT_TRUE(UiTest::SetCursorAt(window, x, y));
    ASSERT_TRUE(UiTest::SendMouseButton(true, right));
    ASSERT_TRUE(UiTest::SendMouseButton(false, right));
}

// A real key press and release.
void PressKey(WORD key)
{
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(2u, ::SendInput(2, input, sizeof(INPUT)));
}

POINT CentreOf(HWND window)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A real key press and release with Alt held; Alt goes up after the key, or before it (as a quick hand or a tool
// that types the chord releases it).
void PressAltKey(WORD key, bool altUpFirst = false)
{
    INPUT input[4] = {};
    for (INPUT& i : input)
        i.type = INPUT_KEYBOARD;
    input[0].ki.wVk = VK_MENU;
    input[1].ki.wVk = key;
    input[2].ki.wVk = altUpFirst ? VK_MENU : key;
    input[3].ki.wVk = altUpFirst ? key : VK_MENU;
    input[2].ki.dwFlags = input[3].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(4u, ::SendInput(4, input, sizeof(INPUT)));
}

// A dialog that notes a cancel and an OK (Escape and Enter reach it as IDCANCEL and IDOK when no control takes
// them).
class cNotingDialog : public Window::cDialog
{
public:
    void OnCancel() override
    {
        cancelled = true;
        Window::cDialog::OnCancel();
    }
    void OnOK() override
    {
        okayed = true;
        Window::cDialog::OnOK();
    }
    bool cancelled = false;
    bool okayed = false;
};

// Runs body once inside the modal loop of a dialog made from the template with two native combos,
// 420 x 360 so that an open list lies over it; its drop-down-list combo is taken over by combo and
// holds count items. The dialog ends with 77 after body, unless it ended before.
INT_PTR RunInModalDialog(cNotingDialog& dialog, cWindow& owner, cComboBox& combo, int32_t count,
                         const std::function<void(HWND modal)>& body)
{
    bool ran = false;
    UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND modal) {
        if (ran || modal == nullptr)
            return ran;
        ran = true;
        ::SetWindowPos(modal, nullptr, 100, 100, 420, 360, SWP_NOZORDER | SWP_NOACTIVATE);
        combo.Subclass(::GetDlgItem(modal, IDC_TYPE_LIGHT), 0);
        for (int32_t i = 0; i < count; ++i)
            combo.AddString((u"Item " + std::u16string(1, char16_t(u'A' + i % 26))).c_str());
        body(modal);
        if (!dialog.cancelled)
            ::EndDialog(modal, 77);
        return true;
    }));
    return dialog.DoModal(IDD_IMAGE_PNG_OPTION, &owner);
}

TEST_F(ComboBox, InAModalDialogOneClickOpensTheListInFrontOfTheDialog)
{
    cNotingDialog dialog;
    cComboBox combo;
    const INT_PTR result = RunInModalDialog(dialog, host, combo, 6, [&](HWND modal) {
        // The focus is elsewhere in the dialog: the press moves it to the combo.
        ::SetFocus(::GetDlgItem(modal, IDC_TYPE_DEFAULT));
        const cRect& b = combo.GetParts().button;
        ClickAt(combo.GetHandle(), (b.left + b.right) / 2, (b.top + b.bottom) / 2);
        HWND list = combo.GetList().GetHandle();
        ASSERT_TRUE(UiTest::PumpUntil([&] { return ::IsWindowVisible(list) != FALSE; }));
        EXPECT_EQ(combo.GetHandle(), ::GetFocus());
        EXPECT_EQ(modal, ::GetActiveWindow());
        // A popup owned by the dialog, in front of it on the screen.
        EXPECT_NE(0, ::GetWindowLongPtrW(list, GWL_STYLE) & WS_POPUP);
        EXPECT_EQ(modal, ::GetWindow(list, GW_OWNER));
        EXPECT_EQ(list, ::WindowFromPoint(CentreOf(list)));
        EXPECT_EQ(0, ScreenMismatches(list)) << "the list as the screen shows it";
        // The dialog coming to the top keeps its list in front of it.
        ::SetWindowPos(modal, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_EQ(list, ::WindowFromPoint(CentreOf(list)));
        EXPECT_EQ(0, ScreenMismatches(list)) << "after the dialog came to the top";
        // Every row fits: no scroll bar.
        EXPECT_EQ(nullptr, combo.GetList().GetOwnBar(Window::cScrollWnd::kVertical).GetHandle());
    });
    EXPECT_EQ(77, result);
}

TEST_F(ComboBox, APressOnTheButtonOfAnEditableComboLeavesTheFocusOnTheCombo)
{
    cComboBox combo;
    Make(combo, CBS_DROPDOWN, {u"Alpha", u"Beta"});
    ::SetFocus(Host());
    const cRect& b = combo.GetParts().button;
    ClickAt(combo.GetHandle(), (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    HWND list = combo.GetList().GetHandle();
    ASSERT_TRUE(UiTest::PumpUntil([&] { return ::IsWindowVisible(list) != FALSE; }));
    EXPECT_EQ(combo.GetHandle(), ::GetFocus());
    // Escape on the face closes it; with the list closed the focus goes on to the edit part.
    Send(combo.GetHandle(), WM_KEYDOWN, VK_ESCAPE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(list));
    ::SetFocus(Host());
    ::SetFocus(combo.GetHandle());
    EXPECT_EQ(combo.GetEdit().GetHandle(), ::GetFocus());
}

TEST_F(ComboBox, EscapeClosesTheOpenListOfADialogBeforeItCancelsTheDialog)
{
    cNotingDialog dialog;
    cComboBox combo;
    const INT_PTR result = RunInModalDialog(dialog, host, combo, 4, [&](HWND modal) {
        // The keys go through the dialog manager, as the modal loop hands them on.
        const UiTest::cPreTranslate dialogKeys = [&](MSG& m) { return ::IsDialogMessageW(modal, &m) != FALSE; };
        const cRect& b = combo.GetParts().button;
        ClickAt(combo.GetHandle(), (b.left + b.right) / 2, (b.top + b.bottom) / 2);
        HWND list = combo.GetList().GetHandle();
        ASSERT_TRUE(UiTest::PumpUntil([&] { return ::IsWindowVisible(list) != FALSE; }));
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(UiTest::PumpUntil([&] { return !::IsWindowVisible(list) || dialog.cancelled; }, 5000, dialogKeys));
        EXPECT_FALSE(::IsWindowVisible(list));
        EXPECT_FALSE(dialog.cancelled);
        EXPECT_EQ(combo.GetHandle(), ::GetFocus());
        // With the list closed, Escape cancels the dialog as usual.
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(UiTest::PumpUntil([&] { return dialog.cancelled; }, 5000, dialogKeys));
    });
    EXPECT_EQ(IDCANCEL, result);
}

// F4, Alt+Up and Alt+Down open and close the toolkit's list of a native combo in a dialog, never the native combo's
// own; Enter in the open list chooses the item and closes only the list.
TEST_F(ComboBox, F4AltUpAndAltDownToggleTheListAndEnterChoosesInIt)
{
    cNotingDialog dialog;
    cComboBox combo;
    const INT_PTR result = RunInModalDialog(dialog, host, combo, 6, [&](HWND modal) {
        const UiTest::cPreTranslate dialogKeys = [&](MSG& m) { return ::IsDialogMessageW(modal, &m) != FALSE; };
        HWND face = combo.GetHandle();
        HWND list = combo.GetList().GetHandle();
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(::GetComboBoxInfo(face, &info));
        combo.SetCurSel(0);
        ::SetFocus(face);
        ASSERT_EQ(face, ::GetFocus());
        struct Step
        {
            const char* what;
            WORD key;
            bool alt;
            bool open;
        } steps[] = {
            {"F4", VK_F4, false, true},           {"F4 again", VK_F4, false, false},
            {"Alt+Up", VK_UP, true, true},        {"Alt+Up again", VK_UP, true, false},
            {"Alt+Down", VK_DOWN, true, true},    {"Alt+Down again", VK_DOWN, true, false},
        };
        for (const Step& step : steps) {
            if (step.alt)
                PressAltKey(step.key);
            else
                PressKey(step.key);
            EXPECT_TRUE(UiTest::PumpUntil([&] { return (::IsWindowVisible(list) != FALSE) == step.open; }, 5000,
                                          dialogKeys))
                << step.what;
            EXPECT_FALSE(info.hwndList != nullptr && ::IsWindowVisible(info.hwndList))
                << step.what << ": the native combo's own list shows";
            EXPECT_EQ(face, ::GetFocus()) << step.what;
        }

        // Open, one row down, Enter: the row is chosen, only the list closes.
        host.records.clear();
        PressKey(VK_F4);
        ASSERT_TRUE(UiTest::PumpUntil([&] { return ::IsWindowVisible(list) != FALSE; }, 5000, dialogKeys));
        PressKey(VK_DOWN);
        ASSERT_TRUE(UiTest::PumpUntil([&] { return combo.GetCurSel() == 1; }, 5000, dialogKeys));
        PressKey(VK_RETURN);
        EXPECT_TRUE(UiTest::PumpUntil([&] { return !::IsWindowVisible(list) || dialog.okayed; }, 5000, dialogKeys));
        UiTest::PumpPending(dialogKeys);
        EXPECT_FALSE(::IsWindowVisible(list));
        EXPECT_FALSE(dialog.okayed) << "Enter in the open list ended the dialog";
        EXPECT_EQ(1, combo.GetCurSel());
        EXPECT_EQ(face, ::GetFocus());
    });
    EXPECT_EQ(77, result);

    // The edit part of an editable combo hands F4, Alt+Up and Enter on to its combo.
    cComboBox editable;
    Make(editable, CBS_DROPDOWN, {u"Alpha", u"Beta"});
    HWND edit = editable.GetEdit().GetHandle();
    HWND list = editable.GetList().GetHandle();
    editable.SetCurSel(0);
    ::SetFocus(edit);
    Send(edit, WM_KEYDOWN, VK_F4, 0, 0);
    EXPECT_TRUE(::IsWindowVisible(list));
    Send(edit, WM_SYSKEYDOWN, VK_UP, 0, 0x2000);
    EXPECT_FALSE(::IsWindowVisible(list));
    Send(edit, WM_SYSKEYDOWN, VK_DOWN, 0, 0x2000);
    ASSERT_TRUE(::IsWindowVisible(list));
    host.records.clear();
    Send(edit, WM_KEYDOWN, VK_DOWN, 0, 0);
    MSG enter{};
    enter.hwnd = edit;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_NE(0, ::SendMessageW(edit, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
    Send(edit, WM_KEYDOWN, VK_RETURN, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(list));
    EXPECT_EQ(editable.GetCurSel(), 1);
    wchar_t text[16] = {};
    ::GetWindowTextW(edit, text, 16);
    EXPECT_STREQ(L"Beta", text);
}

// Alt+Down, Alt+Up and F4, as real keys, open and close a combo's list and nothing else, whichever of Alt and the
// arrow goes up first: the window's menu bar never enters menu mode (as it does after a lone Alt), Down then moves the
// choice in the open list and Enter takes it. In the edit part of the toolkit's editable combo and of a native one
// taken over, and on the face of a drop-down list of each.
TEST_F(ComboBox, KeysThatOpenTheListLeaveTheMenuBarAlone)
{
    constexpr UINT kOpenId = 101;
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, kOpenId, L"&Open");
    HMENU bar = ::CreateMenu();
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    ASSERT_TRUE(::SetMenu(Host(), bar));
    // Menu mode runs a modal loop: each tick notes it and ends it.
    bool menuMode = false;
    const auto noteMenuMode = [&](HWND) {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        if (::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE) != 0) {
            menuMode = true;
            ::EndMenu();
        }
        return false;
    };
    UiTest::cModalCloser closer(UiTest::cModalAction::Run(noteMenuMode), 10, 60000);

    cComboBox ownEditable, ownList, nativeEditable, nativeList;
    Make(ownEditable, CBS_DROPDOWN, {});
    Make(ownList, CBS_DROPDOWNLIST, {});
    const auto takeNative = [&](cComboBox& combo, uint32_t kind, int32_t top) {
        HWND native = ::CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | kind, 220, top, 180, 120, Host(),
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr, nullptr);
        ASSERT_NE(nullptr, native);
        combo.Subclass(native, 0);
    };
    takeNative(nativeEditable, CBS_DROPDOWN, 20);
    takeNative(nativeList, CBS_DROPDOWNLIST, 60);
    struct Combo
    {
        const char* what;
        cComboBox& combo;
        HWND keys;  // the window with the focus
    } combos[] = {
        {"editable combo", ownEditable, ownEditable.GetEdit().GetHandle()},
        {"drop-down list", ownList, ownList.GetHandle()},
        {"native editable combo", nativeEditable, nativeEditable.GetEdit().GetHandle()},
        {"native drop-down list", nativeList, nativeList.GetHandle()},
    };
    struct Step
    {
        const char* what;
        WORD key;
        bool alt;
        bool altUpFirst;
        bool open;
    } steps[] = {
        {"Alt+Down", VK_DOWN, true, false, true},
        {"Alt+Down again, Alt up first", VK_DOWN, true, true, false},
        {"Alt+Up, Alt up first", VK_UP, true, true, true},
        {"Alt+Up again", VK_UP, true, false, false},
        {"F4", VK_F4, false, false, true},
        {"F4 again", VK_F4, false, false, false},
    };
    for (const Combo& c : combos) {
        ASSERT_NE(nullptr, c.keys) << c.what;
        for (const char16_t* item : {u"Alpha", u"Beta", u"Gamma"})
            c.combo.AddString(item);
        c.combo.SetCurSel(0);
        HWND list = c.combo.GetList().GetHandle();
        ::SetFocus(c.keys);
        // Every key pressed has been released and handled, whatever it started.
        const auto settled = [](WORD key) {
            return (::GetKeyState(VK_MENU) & 0x8000) == 0 && (::GetKeyState(key) & 0x8000) == 0;
        };
        for (const Step& step : steps) {
            if (step.alt)
                PressAltKey(step.key, step.altUpFirst);
            else
                PressKey(step.key);
            const bool done =
                UiTest::PumpUntil([&] { return settled(step.key) && (::IsWindowVisible(list) != FALSE) == step.open; });
            EXPECT_TRUE(done) << c.what << ", " << step.what;
            EXPECT_FALSE(menuMode) << c.what << ", " << step.what;
            EXPECT_EQ(c.keys, ::GetFocus()) << c.what << ", " << step.what;
            menuMode = false;
        }

        // Alt+Down (Alt up first), Down, Enter: the next item is chosen and only the list closes.
        host.records.clear();
        PressAltKey(VK_DOWN, true);
        ASSERT_TRUE(UiTest::PumpUntil([&] { return settled(VK_DOWN) && ::IsWindowVisible(list); })) << c.what;
        PressKey(VK_DOWN);
        EXPECT_TRUE(UiTest::PumpUntil([&] { return settled(VK_DOWN) && c.combo.GetCurSel() == 1; })) << c.what;
        PressKey(VK_RETURN);
        EXPECT_TRUE(UiTest::PumpUntil([&] { return settled(VK_RETURN) && !::IsWindowVisible(list); })) << c.what;
        EXPECT_FALSE(menuMode) << c.what;
        EXPECT_EQ(1, c.combo.GetCurSel()) << c.what;
        EXPECT_EQ(c.keys, ::GetFocus()) << c.what;
        for (const cRecordingWindow::cRecord& r : host.Of(cRecordingWindow::Kind::Command))
            EXPECT_NE(int32_t(kOpenId), r.id) << c.what << ": the menu's command ran";
        menuMode = false;
    }
}

TEST_F(ComboBox, TheOpenListsScrollBarScrollsAndAClickOnARowChoosesIt)
{
    cComboBox combo;
    Make(combo, CBS_DROPDOWNLIST, {});
    for (int32_t i = 0; i < 40; ++i)
        combo.AddString((u"Row " + std::u16string(1, char16_t(u'A' + i % 26))).c_str());
    combo.dropDownMaxHeight = 150;
    HWND face = combo.GetHandle();
    HWND list = combo.GetList().GetHandle();
    const cRect& b = combo.GetParts().button;
    ClickAt(face, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    ASSERT_TRUE(UiTest::PumpUntil([&] { return ::IsWindowVisible(list) != FALSE; }));
    HWND bar = combo.GetList().GetOwnBar(Window::cScrollWnd::kVertical).GetHandle();
    ASSERT_NE(nullptr, bar);
    RECT barRect{};
    ::GetClientRect(bar, &barRect);
    const auto stillOpen = [&](const char* what) {
        EXPECT_TRUE(::IsWindowVisible(list)) << what;
        EXPECT_EQ(face, ::GetFocus()) << what;
        EXPECT_EQ(Host(), ::GetActiveWindow()) << what;
    };

    // The down arrow: one line.
    ClickAt(bar, barRect.right / 2, barRect.bottom - 3);
    EXPECT_TRUE(UiTest::PumpUntil([&] { return combo.GetList().GetScrollPos(Window::cScrollWnd::kVertical) > 0; }));
    stillOpen("arrow");
    // The thumb dragged down by 40 pixels.
    const int32_t beforeDrag = combo.GetList().GetScrollPos(Window::cScrollWnd::kVertical);
    const int32_t arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    ASSERT_TRUE(UiTest::SetCursorAt(bar, barRect.right / 2, arrow + 4));
    ASSERT_TRUE(UiTest::SendMouseButton(true));
    ASSERT_TRUE(UiTest::SetCursorAt(bar, barRect.right / 2, arrow + 44));
    ASSERT_TRUE(UiTest::SendMouseButton(false));
    EXPECT_TRUE(UiTest::PumpUntil(
        [&] { return combo.GetList().GetScrollPos(Window::cScrollWnd::kVertical) > beforeDrag + 40; }));
    stillOpen("thumb");
    EXPECT_EQ(0, ScreenMismatches(list)) << "the scrolled list as the screen shows it";
    EXPECT_TRUE(Codes(combo).empty());

    // The right button on a row does nothing.
    ClickAt(list, 5, 30, true);
    stillOpen("right button");
    EXPECT_TRUE(Codes(combo).empty());

    // A click on a row chooses it and closes the list; the focus stays on the combo.
    Window::cComboListBox& items = combo.GetList();
    ASSERT_TRUE(
        UiTest::PumpUntil([&] { return items.GetDisplayedY() == items.GetScrollPos(Window::cScrollWnd::kVertical); }));
    const int32_t row = items.HitTest(items.mapping.ToLogicalX(5), items.mapping.ToLogicalY(30));
    ASSERT_GE(row, 0);
    ClickAt(list, 5, 30);
    EXPECT_TRUE(UiTest::PumpUntil([&] { return !::IsWindowVisible(list); }));
    EXPECT_EQ(row, combo.GetCurSel());
    EXPECT_EQ(std::vector<int32_t>{0}, Codes(combo));
    EXPECT_EQ(face, ::GetFocus());
    EXPECT_EQ(Host(), ::GetActiveWindow());
}

}  // namespace
