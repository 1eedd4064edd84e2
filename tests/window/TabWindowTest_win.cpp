// The tab strip: clicks on tabs, close boxes and the strip's buttons with the notifications they
// send, leaving, the tab list, reordering by dragging, emptying, its painting probed under the
// distinct palette, and the gallery pictures.
#include "window/TabWindow_win.h"

#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"

#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace TabWindowTest_win
{

namespace
{

using Skin::cColorSet;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::Rgb;
using UiTest::cRecordingWindow;
using Window::cTabWindow;

// Control id given both to the strips made here and to the native tab control taken over below,
// passed through the HMENU argument as child windows require.
constexpr int32_t kStripId = 11;

// The strip's parent: records every notification with the record's index.
class cTabParent : public cRecordingWindow
{
public:
    // One notification as the parent saw it; the defaulted equality lets whole vectors of events
    // be compared in EXPECT_EQ with the expected lists of the cases.
    struct cEvent
    {
        int32_t code;
        int32_t index;
        bool operator==(const cEvent&) const = default;
    };

    // Every WM_NOTIFY header reaching this parent is read as the strip's notification record, so
    // only the strip may send notifications here; the base call afterwards keeps the recording
    // window's own handling and result.
    bool OnNotify(NMHDR* header, LRESULT* result) override
    {
        const auto* record = reinterpret_cast<const cTabWindow::cNotify*>(header);
        events.push_back({static_cast<int32_t>(header->code), record->index});
        return cRecordingWindow::OnNotify(header, result);
    }

    // The events of one code, their indices in order.
    std::vector<int32_t> Indices(int32_t code) const
    {
        std::vector<int32_t> out;
        for (const cEvent& e : events)
            if (e.code == code)
                out.push_back(e.index);
        return out;
    }

    // Filled in arrival order and never trimmed by this class: tests clear it before the action
    // they check, so inserting tabs adds nothing to their expectations.
    std::vector<cEvent> events;
};

// Each test gets a fresh parent, a visible child of the test host sized to the host, to own its
// strips.
class TabWindow : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        cUiTest::SetUp();
        // An assertion in SetUp ends the test before its body when the parent cannot be made.
        ASSERT_TRUE(
            parent.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, kHostWidth, kHostHeight, &host, nullptr, nullptr));
    }

    // A strip of the given width with the given texts.
    void MakeStrip(cTabWindow& strip, int32_t width, const std::vector<const char16_t*>& texts, uint32_t flags,
                   uint32_t style = 0)
    {
        // Flags are assigned before Create, and each text is then inserted at the current count,
        // so the tabs keep the order of the texts; every strip is 40 pixels high.
        strip.flags = flags;
        ASSERT_TRUE(strip.Create(0, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, width, 40, &parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStripId)), nullptr));
        for (const char16_t* text : texts)
            strip.InsertTab(strip.GetTabCount(), text);
    }

    cTabParent parent;
};

// Messages go synchronously, so the strip's state can be read right after; only the press carries
// MK_LBUTTON, moves and releases report no button held.
void Send(cTabWindow& strip, UINT message, int32_t x, int32_t y)
{
    ::SendMessageW(strip.GetHandle(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

// Press and release may land apart, which is how the cases test the release distance rules.
void Click(cTabWindow& strip, int32_t x, int32_t y, int32_t releaseX, int32_t releaseY)
{
    Send(strip, WM_LBUTTONDOWN, x, y);
    Send(strip, WM_LBUTTONUP, releaseX, releaseY);
}

// Integer halves: for the first tab of the rules test, left 23 and right 97 give x 60.
cPoint Centre(const cRect& r)
{
    return cPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

TEST_F(TabWindow, ClicksOnTabsAndButtons)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        // Where the press and the release land.
        enum Place { TabText, CloseBox, OtherCloseBox, Add, Menu } press, release;
        // -1 when no tab is current.
        int32_t current;  // the current tab afterwards
        // Pairs of notification code and index; as the cases use them, 5 comes with each change of
        // the hot tab, 1 with a close box, 2 with the add button and 6 with the menu button.
        std::vector<cTabParent::cEvent> events;
    };
    const Case cases[] = {
        {"a tab selects", 0, Case::TabText, Case::TabText, 1, {{0, -1}, {5, 1}}},
        {"a close box closes without selecting",
         Window::TabFlagCloseBoxes,
         Case::CloseBox,
         Case::CloseBox,
         -1,
         {{1, 1}, {5, 1}}},
        // Released on tab 1's close box after a press on tab 2's: farther than 20 pixels.
        {"a far release closes nothing", Window::TabFlagCloseBoxes, Case::OtherCloseBox, Case::CloseBox, -1, {{5, 1}}},
        {"the add button", Window::TabFlagAddButton, Case::Add, Case::Add, -1, {{2, -1}}},
        {"the menu button reports a click",
         Window::TabFlagAlwaysButtons | Window::TabFlagMenuNotifies,
         Case::Menu,
         Case::Menu,
         -1,
         {{6, -1}}},
    };
    // Every case builds its own strip of three tabs and destroys it at the end, so no state passes
    // from one case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cTabWindow strip;
        MakeStrip(strip, 400, {u"First", u"Second", u"Third"}, c.flags);
        // Points are taken from the strip's own geometry, so they follow the same rules the strip
        // hits with.
        const Window::cTabGeometry g = strip.Geometry();
        // Every place but OtherCloseBox lies in tab 1; OtherCloseBox is tab 2's close box.
        auto place = [&](Case::Place p) {
            switch (p) {
            case Case::TabText:
                return Centre(g.Parts(1).text);
            case Case::CloseBox:
                return Centre(g.Parts(1).close);
            case Case::OtherCloseBox:
                return Centre(g.Parts(2).close);
            case Case::Add:
                return Centre(g.Buttons().add);
            case Case::Menu:
                return Centre(g.Buttons().menu);
            }
            // Reached only with a value outside the enumeration; the origin keeps every path
            // returning.
            return cPoint();
        };
        parent.events.clear();
        const cPoint press = place(c.press);
        const cPoint release = place(c.release);
        Click(strip, press.x, press.y, release.x, release.y);
        EXPECT_EQ(strip.GetCurrentTab(), c.current);
        EXPECT_EQ(parent.events, c.events);
        // front() needs at least one event, which every case has; the clicked tab is 1 exactly
        // when the first event is a close, else -1.
        EXPECT_EQ(strip.GetClickedTab(), c.events.front().code == 1 ? 1 : -1);
        strip.Destroy();
    }
}

// Two tabs fit in 400 pixels, so the button places are inert: clicking them must open no menu,
// select nothing and scroll nothing.
TEST_F(TabWindow, ButtonPlacesDoNothingWhenAllFits)
{
    cTabWindow strip;
    MakeStrip(strip, 400, {u"First", u"Second"}, 0);
    ASSERT_FALSE(strip.NeedsButtons());
    const Window::cTabButtons b = strip.Geometry().Buttons();
    // A menu opening here would be closed and counted.
    UiTest::cModalCloser closer(UiTest::cModalAction::EndMenu(), 20, 10000);
    for (const cRect& r : {b.menu, b.left, b.right}) {
        const cPoint at = Centre(r);
        Click(strip, at.x, at.y, at.x, at.y);
        // Lets posted messages run, so a menu the click had started would appear and be counted
        // before the next click.
        UiTest::PumpPending();
    }
    EXPECT_EQ(closer.Acted(), 0);
    EXPECT_EQ(strip.GetCurrentTab(), -1);
    EXPECT_EQ(strip.GetScrollX(), 0);
    // No code-0 notification came from any of the three clicks.
    EXPECT_TRUE(parent.Indices(0).empty());
}

TEST_F(TabWindow, HotTabAndLeaving)
{
    cTabWindow strip;
    MakeStrip(strip, 400, {u"First", u"Second"}, 0);
    // Tab rectangles read without a second output, giving only the tab itself.
    const cPoint first = Centre(strip.GetTabRect(0, nullptr));
    const cPoint second = Centre(strip.GetTabRect(1, nullptr));
    Send(strip, WM_MOUSEMOVE, first.x, first.y);
    Send(strip, WM_MOUSEMOVE, first.x + 1, first.y);  // no change: nothing sent
    Send(strip, WM_MOUSEMOVE, second.x, second.y);
    EXPECT_EQ(strip.GetHotTab(), 1);
    ::SendMessageW(strip.GetHandle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(strip.GetHotTab(), -1);
    // One hot notification per change, the leave included; the second move inside tab 0 added
    // none.
    EXPECT_EQ(parent.Indices(5), (std::vector<int32_t>{0, 1, -1}));
}

TEST_F(TabWindow, TabListSelects)
{
    cTabWindow strip;
    MakeStrip(strip, 400, {u"Alpha", u"Beta", u"Gamma", u"Delta"}, 0);
    std::vector<std::wstring> texts;
    // Reads every entry of the shown menu through MN_GETHMENU, then posts the keys that choose
    // entry 3; without a menu window it acts on nothing and returns false.
    UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND menuWindow) {
        if (menuWindow == nullptr)
            return false;
        HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            // GetMenuStringW writes at most 64 characters, so longer entries would be cut short.
            wchar_t text[64] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            texts.emplace_back(text);
        }
        // Entry 3: three steps down from no selection, then Enter.
        for (int i = 0; i < 3; ++i)
            ::PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
        return true;
    }));
    // Returns only once the menu has closed, so the chosen tab and the texts can be checked right
    // after.
    strip.ShowTabList();
    EXPECT_FALSE(closer.TimedOut());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma", L"Delta"}));
    EXPECT_EQ(strip.GetCurrentTab(), 2);
    // Choosing from the list sends exactly one selection notification.
    EXPECT_EQ(parent.Indices(0).size(), 1u);
}

TEST_F(TabWindow, DragReorders)
{
    cTabWindow strip;
    // Reordering by dragging needs the reorder style.
    MakeStrip(strip, 400, {u"Alpha", u"Beta", u"Gamma"}, 0, Window::TabStyleReorder);
    const cPoint from = Centre(strip.GetTabRect(0, nullptr));
    const cPoint to = Centre(strip.GetTabRect(2, nullptr));
    // The pointer reaches tab 0 before the press, as a real pointer would.
    Send(strip, WM_MOUSEMOVE, from.x, from.y);
    Send(strip, WM_LBUTTONDOWN, from.x, from.y);
    // The press itself selects the tab, before any drag.
    EXPECT_EQ(strip.GetCurrentTab(), 0);
    Send(strip, WM_MOUSEMOVE, from.x + 2, from.y + 2);  // 2.8 pixels: still a press
    EXPECT_EQ(strip.GetDropPosition(), -1);
    Send(strip, WM_MOUSEMOVE, to.x, to.y);
    // Over tab 2 the drop position shows where the dragged tab would land.
    EXPECT_EQ(strip.GetDropPosition(), 2);
    Send(strip, WM_LBUTTONUP, to.x, to.y);
    EXPECT_EQ(std::u16string(strip.GetTab(0)->text.GetText()), u"Beta");
    EXPECT_EQ(std::u16string(strip.GetTab(2)->text.GetText()), u"Alpha");
    EXPECT_EQ(strip.GetCurrentTab(), 2);  // the current tab went with it
    EXPECT_EQ(strip.GetDropPosition(), -1);
}

TEST_F(TabWindow, EmptiedStripForgetsItsTabs)
{
    cTabWindow strip;
    MakeStrip(strip, 400, {u"Alpha", u"Beta", u"Gamma"}, Window::TabFlagCloseBoxes, Window::TabStyleReorder);
    const cPoint close = Centre(strip.Geometry().Parts(2).close);
    // A close box only notifies: tab 2 is still there to be selected and made hot.
    Click(strip, close.x, close.y, close.x, close.y);
    // Current, clicked and hot all point at tab 2 now, so DeleteAllTabs has to reset every one of
    // them.
    strip.SelectTab(2);
    Send(strip, WM_MOUSEMOVE, close.x, close.y);
    ASSERT_EQ(strip.GetClickedTab(), 2);
    ASSERT_EQ(strip.GetHotTab(), 2);

    strip.DeleteAllTabs();
    EXPECT_EQ(strip.GetCurrentTab(), -1);
    EXPECT_EQ(strip.GetHotTab(), -1);
    EXPECT_EQ(strip.GetClickedTab(), -1);
    EXPECT_EQ(strip.GetDropPosition(), -1);
    // Painting and clicking the empty strip reads no tab.
    EXPECT_FALSE(UiTest::RenderClient(strip.GetHandle()).IsEmpty());
    // The click lands where tab 2's close box was, with no tab left under it.
    Click(strip, close.x, close.y, close.x, close.y);
    EXPECT_EQ(strip.GetCurrentTab(), -1);
}

TEST_F(TabWindow, ScrollButtonsMoveByOneTab)
{
    cTabWindow strip;
    MakeStrip(strip, 200, {u"One", u"Two", u"Three", u"Four", u"Five", u"Six", u"Seven", u"Eight"}, 0);
    ASSERT_TRUE(strip.NeedsButtons());
    const Window::cTabButtons b = strip.Geometry().Buttons();
    // One step of the scroll buttons: the distance from the left of tab 0 to the left of tab 1.
    const int32_t first = strip.GetTabRect(1, nullptr).left - strip.GetTabRect(0, nullptr).left;
    const cPoint right = Centre(b.right);
    Click(strip, right.x, right.y, right.x, right.y);
    EXPECT_EQ(strip.GetScrollX(), first);
    const cPoint left = Centre(b.left);
    Click(strip, left.x, left.y, left.x, left.y);
    EXPECT_EQ(strip.GetScrollX(), 0);
    EXPECT_EQ(strip.GetCurrentTab(), -1);

    // Selecting the last tab scrolls it into view, clear of the buttons.
    strip.SelectTab(7);
    // The tab's rectangle as shown after scrolling, not its unscrolled place.
    const cRect last = strip.Geometry().Shifted(7);
    EXPECT_GT(last.left, 0);
    EXPECT_FALSE(strip.Geometry().Blocked(last));
}

// The distinct palette gives every skin entry a colour of its own, so a pixel's colour names the
// entry that painted it.
std::string Entry(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, const cPoint& at)
{
    return EntryName(EntryOf(palette.Colors(), Rgb(picture, at.x, at.y)));
}

TEST_F(TabWindow, PaintedThroughTheSkin)
{
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    cTabWindow strip;
    MakeStrip(strip, 200, {u"One", u"Two", u"Three", u"Four", u"Five", u"Six"}, 0);
    const Window::cTabButtons b = strip.Geometry().Buttons();
    // Pointer kept away from the buttons, so neither scroll button is painted hot.
    ASSERT_TRUE(UiTest::SetCursorAt(strip.GetHandle(), 100, 39));
    Painter::cPicture picture = UiTest::RenderClient(strip.GetHandle());
    // Above the tab row right of the buttons, the strip's own background.
    EXPECT_EQ("DialogBack", Entry(palette, picture, cPoint(199, 1)));
    // A scroll button without the pointer shows Midlight near its lower left corner.
    EXPECT_EQ("Midlight", Entry(palette, picture, cPoint(b.right.left + 2, b.right.bottom - 3)));

    ASSERT_TRUE(UiTest::SetCursorAt(strip.GetHandle(), b.right.left + 2, b.right.bottom - 3));
    picture = UiTest::RenderClient(strip.GetHandle());
    // Under the pointer the right button turns SelectedBack while the left one stays Midlight.
    EXPECT_EQ("SelectedBack", Entry(palette, picture, cPoint(b.right.left + 2, b.right.bottom - 3)));
    EXPECT_EQ("Midlight", Entry(palette, picture, cPoint(b.left.left + 2, b.left.bottom - 3)));
}

TEST_F(TabWindow, TakenOverNativeControlTakesRealClicksAndPaintsTheStrip)
{
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    // A plain native tab control with the strip's id, owned by the recording parent so its
    // notifications are recorded.
    HWND native = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 100, parent.GetHandle(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStripId)), nullptr, nullptr);
    ASSERT_NE(nullptr, native);
    cTabWindow strip;
    // From here the strip handles the native window's messages and holds the tabs.
    strip.Subclass(native, 0);
    strip.InsertTab(0, u"First");
    strip.InsertTab(1, u"Second");
    // The native control holds no tabs of its own: without the strip's answer every point would be transparent.
    const cPoint at = Centre(strip.Geometry().Parts(1).text);
    ASSERT_TRUE(UiTest::SetCursorAt(native, at.x, at.y));
    parent.events.clear();
    // Real input through the system queue, not messages sent straight to the window.
    ASSERT_TRUE(UiTest::SendMouseButton(true));
    ASSERT_TRUE(UiTest::SendMouseButton(false));
    // Queued input is handled only while messages are pumped, so the test waits for the selection.
    EXPECT_TRUE(UiTest::PumpUntil([&] { return strip.GetCurrentTab() == 1; }));
    // Exactly one selection notification, carrying index -1.
    EXPECT_EQ(std::vector<int32_t>{-1}, parent.Indices(cTabWindow::kSelected));
    // The top right pixel of the 300 pixel wide control shows the strip's own background.
    EXPECT_EQ("DialogBack", Entry(palette, UiTest::RenderClient(native), cPoint(299, 1)));
    strip.Destroy();
}

// The strip rendered onto a sheet under a label.
void PlaceStrip(UiTest::cSheet& sheet, cTabWindow& strip, int32_t y, const char16_t* label)
{
    // Label across 380 pixels, with the strip's picture placed 18 pixels below it.
    sheet.Label(10, y, label, 380);
    sheet.Place(10, y + 18, UiTest::RenderClient(strip.GetHandle()));
}

TEST_F(TabWindow, Gallery)
{
    // Pictures are only worth making when a dump directory is given.
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    Skin::cSkin& skin = *Window::GetToolkitGlobals().skin;
    {
        UiTest::cSheet sheet(skin, 400, 150);
        cTabWindow scrolled;
        // Eight tabs in 260 pixels need the scroll and menu buttons.
        MakeStrip(scrolled, 260,
                  {u"Pictures", u"Output", u"Resize", u"Filters", u"Watermark", u"Crop", u"Exif", u"Rename"}, 0);
        scrolled.SelectTab(0);
        PlaceStrip(sheet, scrolled, 10, u"8 tabs, scroll and menu buttons");
        // Two direct scroll steps, each by one tab, for the second picture.
        scrolled.ScrollRight();
        scrolled.ScrollRight();
        PlaceStrip(sheet, scrolled, 75, u"scrolled right by two tabs");
        sheet.Write("tabs-scrolled");
    }
    {
        UiTest::cSheet sheet(skin, 420, 150);
        cTabWindow closing;
        // Hangul texts, one of them long, drawn with close boxes and the add button.
        MakeStrip(closing, 400, {u"사진", u"출력 설정", u"워터마크", u"아주 긴 이름을 가진 작업 설정 탭입니다"},
                  Window::TabFlagCloseBoxes | Window::TabFlagAddButton);
        closing.SelectTab(1);
        PlaceStrip(sheet, closing, 10, u"close boxes, add button, Hangul texts");
        cTabWindow plain;
        // Three tabs fit, but the flag shows the buttons anyway.
        MakeStrip(plain, 400, {u"색상", u"밝기", u"대비"}, Window::TabFlagAlwaysButtons);
        plain.SelectTab(0);
        PlaceStrip(sheet, plain, 75, u"menu button always shown");
        sheet.Write("tabs-ko");
    }
}

}  // namespace

}  // namespace TabWindowTest_win
