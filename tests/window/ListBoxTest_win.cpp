// The list box under the UI harness: mouse sequences, check boxes, hot tracking, drops, keys and
// type-ahead, renaming, header sorting, tooltips, the document size and EnsureVisible (also below a
// header), pixel probes of its painting under the distinct palette, and the gallery sheets.
#include "window/ListBox_win.h"

#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "skin/ColorSet.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"
#include "window/ToolTip_win.h"

#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace ListBoxTest_win
{

namespace
{

using Skin::cColorSet;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::Rgb;
using Window::cListBox;

constexpr int32_t kListId = 12;
constexpr int32_t kWidth = 300;
constexpr int32_t kHeight = 200;

// The parent of the list: records each notification with its index and activation details.
class cListParent : public UiTest::cRecordingWindow
{
public:
    struct cNote
    {
        int32_t code;
        int32_t index;
        bool isExplicit;
        int32_t how;
        bool operator==(const cNote&) const = default;
    };
    bool OnNotify(NMHDR* header, LRESULT* result) override
    {
        if (header->idFrom == UINT_PTR(kListId)) {
            const auto* info = reinterpret_cast<const cListBox::cNotifyInfo*>(header);
            notes.push_back({int32_t(header->code), info->index, info->isExplicit, info->how});
        }
        return cRecordingWindow::OnNotify(header, result);
    }
    std::vector<int32_t> Codes() const
    {
        std::vector<int32_t> codes;
        for (const cNote& n : notes)
            codes.push_back(n.code);
        return codes;
    }
    std::vector<cNote> notes;
};

int32_t Row()
{
    return Window::GetToolkitGlobals().skin->GetItemHeight() + 4;
}

// The middle of item i's row in a report list without header, a little right of the image.
POINT ItemPoint(int32_t i)
{
    return POINT{40, Row() * i + Row() / 2};
}

// Puts the cursor at a client point and keeps it there: motion from an earlier placement that is
// still queued is dispatched first, then the cursor is placed once more.
bool PlaceCursor(HWND window, POINT p)
{
    if (!UiTest::SetCursorAt(window, p.x, p.y))
        return false;
    UiTest::PumpPending();
    return UiTest::SetCursorAt(window, p.x, p.y);
}

std::string Selected(const cListBox& list)
{
    std::string s;
    for (int32_t i = 0; i < list.GetItemCount(); ++i)
        s += (list.GetItem(i)->flags & Window::ListBoxItemFlag::kSelected) ? '1' : '0';
    return s;
}

void Send(cListBox& list, UINT message, uint32_t keys, POINT p)
{
    ::SendMessageW(list.GetHandle(), message, keys, MAKELPARAM(p.x, p.y));
}

class ListBox : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        UiTest::cUiTest::SetUp();
        ASSERT_TRUE(parent.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, &host, nullptr, nullptr));
    }
    // A report list (style 3 plus extra) of count items "item 0".. at the parent's top-left.
    void MakeList(cListBox& list, uint32_t extra, int32_t count, int32_t width = kWidth, int32_t height = kHeight,
                  uint32_t mode = 3)
    {
        ASSERT_TRUE(list.Create(0, u"", WS_CHILD | WS_VISIBLE | mode | extra, 0, 0, width, height, &parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr));
        for (int32_t i = 0; i < count; ++i) {
            Container::cWideString text;
            text.Format(u"item %d", i);
            list.AddItem(text.GetText());
        }
        list.UpdateDocumentSize();
    }
    static void Select(cListBox& list, const std::string& mask)
    {
        for (size_t i = 0; i < mask.size(); ++i)
            if (mask[i] == '1')
                list.GetItem(int32_t(i))->flags |= Window::ListBoxItemFlag::kSelected;
    }
    cListParent parent;
};

TEST_F(ListBox, MouseSequences)
{
    constexpr int32_t kEmpty = -1;
    using N = cListBox::NotifyCode;
    struct Case
    {
        const char* name;
        std::string start;
        int32_t current;
        bool ctrl, shift;
        int32_t press;         // item pressed, or kEmpty for the space below the items
        int32_t moveX, moveY;  // the move before the release, from the press point
        int32_t releaseAt;     // item released over (kEmpty: the press point plus the move)
        std::string end;
        std::vector<int32_t> codes;
    } cases[] = {
        {"click one of three selected",
         "11100",
         1,
         false,
         false,
         1,
         0,
         0,
         kEmpty,
         "01000",
         {N::NotifyCurrentChanged, N::NotifySelectionChanged}},
        {"a 4 px move is still a click",
         "11100",
         1,
         false,
         false,
         1,
         3,
         3,
         kEmpty,
         "01000",
         {N::NotifyCurrentChanged, N::NotifySelectionChanged}},
        {"a 5 px move begins a drag and keeps three",
         "11100",
         1,
         false,
         false,
         1,
         3,
         4,
         kEmpty,
         "11100",
         {N::NotifyCurrentChanged, N::NotifyBeginDrag}},
        {"Ctrl+click on a selected item deselects it",
         "11100",
         1,
         true,
         false,
         1,
         0,
         0,
         kEmpty,
         "10100",
         {N::NotifyCurrentChanged, N::NotifySelectionChanged}},
        {"Shift+click with no current item adds the item",
         "10000",
         -1,
         false,
         true,
         2,
         0,
         0,
         kEmpty,
         "10100",
         {N::NotifyCurrentChanged, N::NotifySelectionChanged}},
        {"Shift+click extends from the current item",
         "01000",
         1,
         false,
         true,
         3,
         0,
         0,
         kEmpty,
         "01110",
         {N::NotifyCurrentChanged, N::NotifySelectionChanged}},
        {"rubber band selects exactly what it meets",
         "10000",
         -1,
         false,
         false,
         kEmpty,
         0,
         0,
         2,
         "00111",
         {N::NotifySelectionChanged, N::NotifySelectionChanged}},
        {"rubber band with Ctrl inverts what it meets",
         "01010",
         -1,
         true,
         false,
         kEmpty,
         0,
         0,
         2,
         "01101",
         {N::NotifySelectionChanged}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cListBox list;
        MakeList(list, 0, 5);
        Select(list, c.start);
        if (c.current >= 0)
            list.SetCurrent(c.current);
        parent.notes.clear();
        UiTest::cModifierKeys keys(c.ctrl, c.shift, false);
        const uint32_t mk = (c.ctrl ? MK_CONTROL : 0) | (c.shift ? MK_SHIFT : 0);
        const POINT press = c.press == kEmpty ? POINT{150, Row() * 5 + 20} : ItemPoint(c.press);
        POINT release{press.x + c.moveX, press.y + c.moveY};
        if (c.releaseAt != kEmpty)
            release = POINT{100, Row() * c.releaseAt + Row() / 2};
        Send(list, WM_LBUTTONDOWN, MK_LBUTTON | mk, press);
        if (c.press == kEmpty) {
            EXPECT_EQ(cListBox::TrackBand, list.GetTracker().extra);
        }
        Send(list, WM_MOUSEMOVE, MK_LBUTTON | mk, release);
        Send(list, WM_LBUTTONUP, mk, release);
        EXPECT_FALSE(list.GetTracker().active);
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_EQ(c.end, Selected(list));
        EXPECT_EQ(c.codes, parent.Codes());
        list.Destroy();
    }
}

TEST_F(ListBox, CheckBoxHotTrackingAndDrop)
{
    using N = cListBox::NotifyCode;
    {
        // A press in an item's check box toggles it and tells only that.
        cListBox list;
        MakeList(list, Window::ListBoxStyle::kCheckBoxes, 5);
        cListBox::cItemRects r;
        ASSERT_TRUE(list.GetItemRects(&r, 2));
        Send(list, WM_LBUTTONDOWN, MK_LBUTTON, POINT{r.imagePoint.x + 2, r.imagePoint.y + 2});
        Send(list, WM_LBUTTONUP, 0, POINT{r.imagePoint.x + 2, r.imagePoint.y + 2});
        EXPECT_TRUE(list.GetItem(2)->flags & Window::ListBoxItemFlag::kChecked);
        EXPECT_EQ((std::vector<cListParent::cNote>{{N::NotifyCheckToggled, 2, false, 0}}), parent.notes);
        EXPECT_EQ(-1, list.GetCurrent());
        list.Destroy();
    }
    {
        // Hot tracking: the press selects nothing; the release activates the item under the mouse.
        cListBox list;
        MakeList(list, Window::ListBoxStyle::kHotTrack, 5);
        parent.notes.clear();
        ASSERT_TRUE(PlaceCursor(list.GetHandle(), ItemPoint(1)));
        Send(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(1));
        EXPECT_EQ(cListBox::TrackHot, list.GetTracker().extra);
        EXPECT_EQ("00000", Selected(list));
        Send(list, WM_MOUSEMOVE, MK_LBUTTON, ItemPoint(3));
        EXPECT_EQ(3, list.GetHot());
        Send(list, WM_LBUTTONUP, 0, ItemPoint(3));
        EXPECT_EQ(3, list.GetCurrent());
        EXPECT_EQ((std::vector<cListParent::cNote>{{N::NotifyActivate, 3, true, 1}}), parent.notes);
        list.Destroy();
    }
    {
        // Reordering: a drag with an insertion mark ends with the insertion index.
        cListBox list;
        MakeList(list, Window::ListBoxStyle::kInsertDrop, 5);
        parent.notes.clear();
        Send(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(0));
        Send(list, WM_MOUSEMOVE, MK_LBUTTON, POINT{40, ItemPoint(0).y + 8});
        EXPECT_EQ(cListBox::TrackInsert, list.GetTracker().extra);
        Send(list, WM_MOUSEMOVE, MK_LBUTTON, ItemPoint(3));
        EXPECT_EQ(3, list.GetInsertIndex());
        Send(list, WM_LBUTTONUP, 0, ItemPoint(3));
        ASSERT_FALSE(parent.notes.empty());
        EXPECT_EQ((cListParent::cNote{N::NotifyInsertDrop, 3, false, 0}), parent.notes.back());
        EXPECT_EQ("10000", Selected(list));
        list.Destroy();
    }
}

TEST_F(ListBox, KeysAndTypeAhead)
{
    using N = cListBox::NotifyCode;
    cListBox list;
    MakeList(list, 0, 6);
    list.GetItem(4)->text.Assign(u"Beta");
    list.GetItem(5)->text.Assign(u"bravo");
    list.SetCurrent(1);
    parent.records.clear();
    ::SetFocus(list.GetHandle());
    EXPECT_EQ(1u, parent.Of(UiTest::cRecordingWindow::Kind::ChildSetFocus).size());
    auto key = [&](UINT vk) { ::SendMessageW(list.GetHandle(), WM_KEYDOWN, vk, 0); };

    key(VK_DOWN);  // report view: one item
    EXPECT_EQ(2, list.GetCurrent());
    EXPECT_EQ("001000", Selected(list));
    EXPECT_EQ((std::vector<cListParent::cNote>{{N::NotifySelectionChanged, 2, false, 0},
                                               {N::NotifyCurrentChanged, 2, false, 0}}),
              parent.notes);
    {
        UiTest::cModifierKeys shift(false, true, false);
        key(VK_DOWN);
        key(VK_DOWN);
    }
    EXPECT_EQ(4, list.GetCurrent());
    EXPECT_EQ(2, list.GetAnchor());
    EXPECT_EQ("001110", Selected(list));
    {
        UiTest::cModifierKeys ctrl(true, false, false);
        key(VK_HOME);  // only the focus moves
    }
    EXPECT_EQ(0, list.GetCurrent());
    EXPECT_EQ("001110", Selected(list));
    key(VK_END);
    EXPECT_EQ(5, list.GetCurrent());
    EXPECT_EQ("000001", Selected(list));

    // Type-ahead: "b" from the current item wraps to Beta; "br" stays on bravo once there.
    ::SendMessageW(list.GetHandle(), WM_CHAR, 'b', 0);
    EXPECT_EQ(4, list.GetCurrent());
    ::SendMessageW(list.GetHandle(), WM_CHAR, 'r', 0);
    EXPECT_EQ(5, list.GetCurrent());
    EXPECT_EQ("000001", Selected(list));
    EXPECT_EQ(std::u16string(u"br"), std::u16string(list.GetTypeAhead().GetText()));
    ::SendMessageW(list.GetHandle(), WM_TIMER, cListBox::kTypeAheadTimer, 0);
    EXPECT_TRUE(list.GetTypeAhead().IsEmpty());
    ::SendMessageW(list.GetHandle(), WM_CHAR, 'i', 0);
    EXPECT_EQ(0, list.GetCurrent());

    // Enter activates the current item explicitly with the key.
    parent.notes.clear();
    key(VK_RETURN);
    EXPECT_EQ((std::vector<cListParent::cNote>{{N::NotifyActivate, 0, true, VK_RETURN}}), parent.notes);

    // A stale anchor after DeleteItem counts as none: Shift+Up selects the new current item alone.
    list.SetCurrent(5);
    list.DeleteItem(5);
    EXPECT_EQ(4, list.GetCurrent());
    EXPECT_EQ(5, list.GetAnchor());
    {
        UiTest::cModifierKeys shift(false, true, false);
        key(VK_UP);
    }
    EXPECT_EQ(3, list.GetCurrent());
    EXPECT_EQ("00010", Selected(list));

    // Ctrl+wheel outside icon view neither zooms nor scrolls.
    for (int32_t i = 0; i < 30; ++i)
        list.AddItem(u"more");
    list.UpdateDocumentSize();
    const int32_t imageHeight = list.GetCurrentSizes().imageHeight;
    {
        UiTest::cModifierKeys ctrl(true, false, false);
        ::SendMessageW(list.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(-120)), MAKELPARAM(100, 100));
    }
    EXPECT_EQ(0, list.GetScrollPos(1));
    EXPECT_EQ(imageHeight, list.GetCurrentSizes().imageHeight);

    // In icon view Ctrl+wheel zooms by 8, keeping the base aspect and margins, and does not scroll.
    ::SetWindowLongPtrW(list.GetHandle(), GWL_STYLE,
                        (::GetWindowLongPtrW(list.GetHandle(), GWL_STYLE) & ~LONG_PTR(15)));
    list.SetItemSizes(32, 24, 40, 30, 48, 40);
    {
        UiTest::cModifierKeys ctrl(true, false, false);
        ::SendMessageW(list.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(120)), MAKELPARAM(100, 100));
    }
    EXPECT_EQ((Window::cListItemSizes{42, 32, 50, 38, 58, 48}), list.GetCurrentSizes());
    EXPECT_EQ(0, list.GetScrollPos(1));
}

// Page Up and Page Down in report view move by the rows the area below the header shows (whatever the item sizes
// of the icon views are) and stop at the ends.
TEST_F(ListBox, PageKeysMoveByTheRowsShownBelowTheHeader)
{
    cListBox list;
    MakeList(list, Window::ListBoxStyle::kShowHeader, 0, kWidth, 200);
    list.GetHeader().InsertColumn(0, u"Name", 120);
    list.SetItemSizes(72, 72, 76, 76, 80, 80);
    for (int32_t i = 0; i < 40; ++i)
        list.AddItem(u"row");
    list.RecalcLayout();
    cRect area;
    list.GetClientArea(&area);
    ASSERT_GT(area.top, 0) << "the header is shown";
    const int32_t page = area.GetHeight() / Row();
    ASSERT_GT(page, 3);
    list.SetCurrent(0);
    const auto key = [&](UINT vk) {
        ::SendMessageW(list.GetHandle(), WM_KEYDOWN, vk, 0);
        return list.GetCurrent();
    };
    EXPECT_EQ(page, key(VK_NEXT));
    EXPECT_EQ(2 * page, key(VK_NEXT));
    EXPECT_EQ(page, key(VK_PRIOR));
    for (int32_t i = 0; i < 40 / page + 1; ++i)
        key(VK_NEXT);
    EXPECT_EQ(39, list.GetCurrent());
    EXPECT_EQ(39, key(VK_NEXT));
    for (int32_t i = 0; i < 40 / page + 1; ++i)
        key(VK_PRIOR);
    EXPECT_EQ(0, list.GetCurrent());
}

TEST_F(ListBox, RenameBoxPlaceAndEscape)
{
    cListBox list;
    MakeList(list, Window::ListBoxStyle::kShowHeader, 4);
    list.GetHeader().InsertColumn(0, u"Name", 120);
    list.GetHeader().InsertColumn(1, u"Size", 80);
    list.RecalcLayout();
    ::SetFocus(list.GetHandle());
    HWND box = list.GetRenameBox().GetHandle();
    ASSERT_NE(nullptr, box);

    ::SendMessageW(list.GetHandle(), WM_KEYDOWN, VK_F2, 0);  // nothing selected: nothing happens
    EXPECT_FALSE(::IsWindowVisible(box));

    list.SelectItem(2, false, false);
    ::SendMessageW(list.GetHandle(), WM_KEYDOWN, VK_F2, 0);
    ASSERT_TRUE(::IsWindowVisible(box));
    EXPECT_EQ(box, ::GetFocus());
    cListBox::cItemRects r;
    ASSERT_TRUE(list.GetItemRects(&r, 2));
    RECT placed{};
    ::GetWindowRect(box, &placed);
    POINT expected[2] = {{list.mapping.ToClientX(r.text.left) + 1, list.mapping.ToClientY(r.text.top) + 1},
                         {120 - 1, list.mapping.ToClientY(r.text.bottom) - 1}};
    ::MapWindowPoints(list.GetHandle(), nullptr, expected, 2);
    EXPECT_EQ(expected[0].x, placed.left);
    EXPECT_EQ(expected[0].y, placed.top);
    EXPECT_EQ(expected[1].x, placed.right);
    EXPECT_EQ(expected[1].y, placed.bottom);
    Container::cWideString text;
    list.GetRenameBox().GetText(text);
    EXPECT_EQ(std::u16string(u"item 2"), std::u16string(text.GetText()));

    ::SendMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(::IsWindowVisible(box));
    EXPECT_TRUE(list.GetRenameBox().IsCancelled());
}

TEST_F(ListBox, HeaderClicksAlternateTheSort)
{
    cListBox list;
    MakeList(list, Window::ListBoxStyle::kShowHeader | Window::ListBoxStyle::kHeaderSort, 0);
    list.GetHeader().InsertColumn(0, u"Name", 120);
    list.GetHeader().InsertColumn(1, u"Size", 80);
    for (const char16_t* t : {u"b", u"C", u"a"})
        list.AddItem(t);
    list.GetItem(0)->SetText(1, u"2");
    list.GetItem(2)->SetText(1, u"1");  // item "C" has no size text
    list.RecalcLayout();
    HWND header = list.GetHeader().GetHandle();
    ASSERT_NE(nullptr, header);
    auto click = [&](int32_t x) {
        ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5));
        ::SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
    };
    auto order = [&] {
        std::u16string s;
        for (int32_t i = 0; i < list.GetItemCount(); ++i)
            s += list.GetItem(i)->text.GetText();
        return s;
    };
    click(10);
    EXPECT_EQ(u"abC", order());
    EXPECT_EQ(1, list.GetHeader().GetColumn(0)->sortState);
    click(10);
    EXPECT_EQ(u"Cba", order());
    EXPECT_EQ(2, list.GetHeader().GetColumn(0)->sortState);
    click(130);  // another column: its own remembered state (none: ascending); no text first
    EXPECT_EQ(u"Cab", order());
    EXPECT_EQ(1, list.GetSortColumn());
    EXPECT_EQ(2, list.GetHeader().GetColumn(0)->sortState);  // the other column's state stays
    click(130);
    EXPECT_EQ(u"baC", order());

    // Without 0x200 a click sorts nothing.
    ::SetWindowLongPtrW(list.GetHandle(), GWL_STYLE,
                        ::GetWindowLongPtrW(list.GetHandle(), GWL_STYLE) & ~LONG_PTR(0x200));
    click(10);
    EXPECT_EQ(u"baC", order());
}

// 5,000 items already in order sorted both ways by a list without a window, on a thread whose
// stack is 64 KiB: a sort that recursed once per item would overflow it.
DWORD WINAPI SortOnSmallStack(LPVOID parameter)
{
    auto* list = static_cast<cListBox*>(parameter);
    for (bool descending : {false, false, true, true, false})
        list->Sort(0, descending);
    return 0;
}

TEST(ListBoxSort, SortedListsOnSmallStack)
{
    UiTest::EnsureToolkit();
    cListBox list;
    for (int32_t i = 0; i < 5000; ++i) {
        Container::cWideString text;
        text.Format(u"file%05d", i);
        list.AddItem(text.GetText())->userValue = uint32_t(i);
    }
    HANDLE thread =
        ::CreateThread(nullptr, 64 * 1024, SortOnSmallStack, &list, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    ASSERT_NE(nullptr, thread);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 60000));
    DWORD code = 1;
    ::GetExitCodeThread(thread, &code);
    ::CloseHandle(thread);
    EXPECT_EQ(0u, code);
    bool ordered = true;
    for (int32_t i = 0; i < 5000; ++i)
        ordered = ordered && list.GetItem(i)->userValue == uint32_t(i);
    EXPECT_TRUE(ordered);
    EXPECT_EQ(0, list.GetSortColumn());
    EXPECT_FALSE(list.IsSortDescending());
}

TEST_F(ListBox, ToolTipText)
{
    cListBox list;
    MakeList(list, 0, 3);
    std::u16string longText(100, u'x');
    list.GetItem(1)->text.Assign(longText.c_str());
    Window::cToolTip tip;
    ASSERT_TRUE(tip.Create(&list));
    list.toolTip = &tip;
    list.RegisterToolTip();
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = list.GetHandle();
    EXPECT_TRUE(tip.GetToolInfo(tool));

    auto ask = [&](POINT p) {
        EXPECT_TRUE(PlaceCursor(list.GetHandle(), p));
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = tip.GetHandle();
        info.hdr.code = TTN_GETDISPINFOW;
        wcscpy(info.szText, L"unchanged");
        ::SendMessageW(list.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return std::u16string(reinterpret_cast<const char16_t*>(info.szText));
    };
    EXPECT_EQ(u"item 0", ask(ItemPoint(0)));
    EXPECT_EQ(std::u16string(79, u'x'), ask(ItemPoint(1)));
    EXPECT_EQ(u"unchanged", ask(POINT{40, Row() * 6}));

    // Below a visible header: the item under the cursor, not one a header's height away.
    cListBox report;
    MakeList(report, Window::ListBoxStyle::kShowHeader, 3);
    report.GetHeader().InsertColumn(0, u"Name", 200);
    report.RecalcLayout();
    Window::cToolTip reportTip;
    ASSERT_TRUE(reportTip.Create(&report));
    report.toolTip = &reportTip;
    cListBox::cItemRects r;
    ASSERT_TRUE(report.GetItemRects(&r, 0));
    const POINT first{40, report.mapping.ToClientY(r.cell.top) + 1};
    EXPECT_TRUE(PlaceCursor(report.GetHandle(), first));
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = reportTip.GetHandle();
    info.hdr.code = TTN_GETDISPINFOW;
    ::SendMessageW(report.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(u"item 0", std::u16string(reinterpret_cast<const char16_t*>(info.szText)));
}

TEST_F(ListBox, DocumentSizeAndEnsureVisible)
{
    cListBox list;
    MakeList(list, 0, 2, kWidth, 100);
    int32_t minimum = 0, maximum = 0;
    for (int32_t i = 0; i < 20; ++i)
        list.AddItem(u"added");
    list.GetScrollRange(1, &minimum, &maximum);
    EXPECT_EQ(0, maximum);  // AddItem does not relayout
    list.UpdateDocumentSize();
    list.GetScrollRange(1, &minimum, &maximum);
    EXPECT_EQ(22 * Row(), maximum);

    cRect view;
    list.GetViewRect(&view);
    cListBox::cItemRects r;
    ASSERT_TRUE(list.GetItemRects(&r, 15));
    list.EnsureVisible(15);  // below: scrolls just far enough
    EXPECT_EQ(r.cell.bottom - view.GetHeight(), list.GetScrollPos(1));
    EXPECT_EQ(0, list.GetScrollPos(0));
    const int32_t position = list.GetScrollPos(1);
    ASSERT_TRUE(list.GetItemRects(&r, 14));
    list.EnsureVisible(14);  // visible already
    EXPECT_EQ(position, list.GetScrollPos(1));
    ASSERT_TRUE(list.GetItemRects(&r, 1));
    list.EnsureVisible(1);  // above: to its top
    EXPECT_EQ(r.cell.top, list.GetScrollPos(1));
}

TEST_F(ListBox, EnsureVisibleBelowAHeader)
{
    // The view starts below the header: a row is visible when it lies between the scroll position and the position
    // plus the view's height, not the header's height further down.
    cListBox list;
    MakeList(list, Window::ListBoxStyle::kShowHeader, 0, kWidth, 120);
    list.GetHeader().InsertColumn(0, u"Name", 120);
    for (int32_t i = 0; i < 30; ++i)
        list.AddItem(u"row");
    list.RecalcLayout();
    ASSERT_NE(nullptr, list.GetHeader().GetHandle());
    cRect view;
    list.GetViewRect(&view);
    ASSERT_GT(view.top, 0);
    cListBox::cItemRects r;

    list.EnsureVisible(0);  // shown already
    EXPECT_EQ(0, list.GetScrollPos(1));
    // The first row that ends below the view's bottom scrolls just far enough to show it whole.
    int32_t below = 0;
    while (list.GetItemRects(&r, below) && r.cell.bottom <= view.GetHeight())
        ++below;
    list.EnsureVisible(below);
    EXPECT_EQ(r.cell.bottom - view.GetHeight(), list.GetScrollPos(1));
    // The last row, then the first again.
    ASSERT_TRUE(list.GetItemRects(&r, 29));
    list.EnsureVisible(29);
    EXPECT_EQ(r.cell.bottom - view.GetHeight(), list.GetScrollPos(1));
    int32_t minimum = 0, maximum = 0;
    list.GetScrollRange(1, &minimum, &maximum);
    EXPECT_GE(maximum, r.item.bottom);
    ASSERT_TRUE(list.GetItemRects(&r, 0));
    list.EnsureVisible(0);
    EXPECT_EQ(r.cell.top, list.GetScrollPos(1));
}

TEST_F(ListBox, PaintedThroughTheSkin)
{
    UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    const cColorSet& colours = palette.Colors();
    auto entry = [&](const Painter::cPicture& p, int32_t x, int32_t y) {
        return EntryName(EntryOf(colours, Rgb(p, x, y)));
    };

    cListBox list;
    MakeList(list, Window::ListBoxStyle::kCheckBoxes, 5);
    list.SelectItem(0, false, false);
    ASSERT_TRUE(PlaceCursor(list.GetHandle(), POINT{250, ItemPoint(2).y}));
    Send(list, WM_MOUSEMOVE, 0, POINT{250, ItemPoint(2).y});
    ASSERT_EQ(2, list.GetHot());
    cListBox::cItemRects r;
    ASSERT_TRUE(list.GetItemRects(&r, 0));
    {
        const Painter::cPicture p = UiTest::RenderClient(list.GetHandle());
        EXPECT_EQ("SelectedBack", entry(p, 250, ItemPoint(0).y));
        EXPECT_EQ("HotBack", entry(p, 250, ItemPoint(2).y));
        EXPECT_EQ("WindowBack", entry(p, 250, Row() * 6));
        // The check box of item 0: some edge pixel is Shadow.
        bool shadow = false;
        for (int32_t y = r.imagePoint.y; y < r.checkCorner.y; ++y)
            for (int32_t x = r.imagePoint.x; x < r.checkCorner.x; ++x)
                shadow = shadow || entry(p, x, y) == "Shadow";
        EXPECT_TRUE(shadow);
    }
    ::SetFocus(list.GetHandle());
    {
        const Painter::cPicture p = UiTest::RenderClient(list.GetHandle());
        EXPECT_EQ("Focus", entry(p, 0, kHeight / 2));
    }
    // The rubber band's edge while it is drawn.
    Send(list, WM_LBUTTONDOWN, MK_LBUTTON, POINT{100, Row() * 6});
    Send(list, WM_MOUSEMOVE, MK_LBUTTON, POINT{200, Row() * 7});
    {
        const Painter::cPicture p = UiTest::RenderClient(list.GetHandle());
        EXPECT_EQ("WindowText", entry(p, 100, Row() * 6 + 3));
        EXPECT_EQ("WindowBack", entry(p, 102, Row() * 6 + 3));
    }
    Send(list, WM_LBUTTONUP, 0, POINT{200, Row() * 7});
    list.Destroy();

    // The insertion mark of a vertical order: a bar along the top of the item under the mouse.
    cListBox drop;
    MakeList(drop, Window::ListBoxStyle::kInsertDrop | Window::ListBoxStyle::kVerticalInsert, 4);
    Send(drop, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(0));
    Send(drop, WM_MOUSEMOVE, MK_LBUTTON, ItemPoint(2));
    ASSERT_EQ(cListBox::TrackInsert, drop.GetTracker().extra);
    ASSERT_TRUE(drop.GetItemRects(&r, 2));
    {
        const Painter::cPicture p = UiTest::RenderClient(drop.GetHandle());
        EXPECT_EQ("WindowText", entry(p, 250, r.item.top));
        EXPECT_EQ("WindowText", entry(p, 250, r.item.top + 1));
        EXPECT_EQ("WindowBack", entry(p, 250, r.item.top + 3));
    }
    Send(drop, WM_LBUTTONUP, 0, ItemPoint(2));
}

TEST_F(ListBox, DrawingAsksTheOwner)
{
    using N = cListBox::NotifyCode;
    Painter::cPicture red;
    ASSERT_TRUE(red.Create32(40, 20));
    red.FillRect(red.GetRect(), 0xFFFF0000);
    std::vector<Painter::cPicture*> pictures{&red};

    // Icon view 0: an item without an image is asked for one first, then a thumbnail item without
    // a thumbnail asks for it and draws the reply fitted into its image rectangle.
    cListBox list;
    MakeList(list, 0, 2, kWidth, kHeight, 0);
    list.pictures = &pictures;
    list.SetItemSizes(32, 32, 40, 40, 48, 48);
    list.GetItem(1)->flags |= Window::ListBoxItemFlag::kThumbnail;
    list.GetItem(1)->imageIndex = 0;
    parent.notes.clear();
    parent.notifyResult = true;
    parent.notifyReply = reinterpret_cast<LRESULT>(&red);
    const Painter::cPicture p = UiTest::RenderClient(list.GetHandle());
    parent.notifyResult = false;
    EXPECT_EQ(
        (std::vector<cListParent::cNote>{{N::NotifyImageWanted, 0, false, 0}, {N::NotifyThumbnailWanted, 1, false, 0}}),
        parent.notes);
    cListBox::cItemRects r;
    ASSERT_TRUE(list.GetItemRects(&r, 1));
    const int32_t cx = (r.image.left + r.image.right) / 2;
    const int32_t cy = (r.image.top + r.image.bottom) / 2;
    EXPECT_EQ(0xFFFF0000u, Rgb(p, cx, cy));
    // Fitted keeping the 2:1 aspect: the top quarter of the square image rectangle stays empty.
    EXPECT_NE(0xFFFF0000u, Rgb(p, cx, r.image.top + 2));
    list.Destroy();

    // Owner drawing: one custom-draw notification per item and nothing drawn by the list.
    UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    cListBox owned;
    MakeList(owned, Window::ListBoxStyle::kOwnerDraw, 3);
    owned.SelectItem(1, false, false);
    parent.notes.clear();
    const Painter::cPicture q = UiTest::RenderClient(owned.GetHandle());
    EXPECT_EQ(std::vector<int32_t>(3, N::NotifyCustomDraw), parent.Codes());
    EXPECT_EQ("WindowBack", EntryName(EntryOf(palette.Colors(), Rgb(q, 250, ItemPoint(1).y))));
}

// ---- Gallery.

void AddSamples(cListBox& list, bool korean)
{
    static const char16_t* english[] = {u"Sunrise.jpg", u"Harbour at night.png", u"Portrait.tif",
                                        u"Map.gif",     u"Forest path.jpg",      u"Notes.bmp"};
    static const char16_t* hangul[] = {u"해돋이.jpg", u"밤의 항구.png", u"초상화.tif",
                                       u"지도.gif",   u"숲길.jpg",      u"메모.bmp"};
    static const char16_t* sizes[] = {u"1.2 MB", u"830 KB", u"4.5 MB", u"96 KB", u"2.1 MB", u"12 KB"};
    for (int32_t i = 0; i < 6; ++i) {
        cListBox::cItem* item = list.AddItem(korean ? hangul[i] : english[i]);
        item->imageIndex = i % 3;
        item->SetText(1, sizes[i]);
        item->SetText(2, korean ? u"그림" : u"Picture");
    }
    list.GetItem(1)->flags |= Window::ListBoxItemFlag::kSelected;
    list.GetItem(2)->flags |= Window::ListBoxItemFlag::kSelected;
    list.SetCurrent(2);
}

void WriteGallery(UiTest::cRecordingWindow& host, bool korean)
{
    Skin::cSkin& skin = *Window::GetToolkitGlobals().skin;
    // Three small pictures for the icon view.
    std::vector<Painter::cPicture> store(3);
    std::vector<Painter::cPicture*> pictures;
    const uint32_t fills[] = {0xFF4F81BD, 0xFFC0504D, 0xFF9BBB59};
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(store[size_t(i)].Create32(32, 24));
        store[size_t(i)].FillRect(store[size_t(i)].GetRect(), fills[i]);
        pictures.push_back(&store[size_t(i)]);
    }
    const char* suffix = korean ? "-ko" : "-en";
    struct Mode
    {
        const char* name;
        uint32_t style;
    } modes[] = {{"icon", 0x10}, {"list", 2}, {"report", 3 | 0x800}};
    for (const Mode& mode : modes) {
        UiTest::cSheet sheet(skin, 340, 240);
        cListBox list;
        ASSERT_TRUE(list.Create(0, u"", WS_CHILD | WS_VISIBLE | mode.style, 0, 0, 320, 200, &host,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr));
        if (mode.style == 0x10) {
            list.pictures = &pictures;
            list.textLines = 2;
            list.SetItemSizes(32, 32, 76, 44, 100, 70);
        } else if (mode.style == 2) {
            list.SetItemSizes(16, 16, 150, 20, 150, 20);
        } else {
            list.GetHeader();
            list.RecalcLayout();
            list.GetHeader().InsertColumn(0, korean ? u"이름" : u"Name", 160);
            list.GetHeader().InsertColumn(1, korean ? u"크기" : u"Size", 70);
            list.GetHeader().InsertColumn(2, korean ? u"종류" : u"Type", 70);
        }
        AddSamples(list, korean);
        list.UpdateDocumentSize();
        std::string label = std::string(mode.name) + " view";
        sheet.Label(10, 4, label, 320);
        sheet.Place(10, 22, UiTest::RenderTree(list.GetHandle()));
        sheet.Write(std::string("listbox-") + mode.name + suffix);
        list.Destroy();
    }
}

TEST_F(ListBox, Gallery)
{
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    WriteGallery(host, false);
    WriteGallery(host, true);

    // A rubber band over a report list.
    cListBox list;
    MakeList(list, 0, 8);
    Select(list, "10000000");
    Send(list, WM_LBUTTONDOWN, MK_LBUTTON, POINT{250, Row() * 8 + 10});
    Send(list, WM_MOUSEMOVE, MK_LBUTTON, POINT{120, Row() * 3 + 4});
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 320, 230);
    sheet.Label(10, 4, u"rubber band from below the items", 300);
    sheet.Place(10, 22, UiTest::RenderClient(list.GetHandle()));
    sheet.Write("listbox-rubberband");
    Send(list, WM_LBUTTONUP, 0, POINT{120, Row() * 3 + 4});
}

}  // namespace

}  // namespace ListBoxTest_win
