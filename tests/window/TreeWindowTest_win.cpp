// The tree window under wine: clicks with the modifier keys, arrow keys, double clicks, dragging
// with the drop record and the translucent drag image, the owner's drag, the image asked of the
// owner, the tooltip of clipped texts, pixel probes of its painting and the gallery sheets.
#include "window/TreeWindow_win.h"

#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"
#include "window/ToolTip_win.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace
{

using Skin::cColorSet;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::Rgb;
using Window::cTreeItem;
using Window::cTreeWindow;
namespace Flag = Window::TreeItemFlag;
namespace Style = Window::TreeStyle;

constexpr int32_t kTreeId = 21;

// Narrows the item's UTF-16 text to a std::string one code unit at a time, so only ASCII names
// read back exactly. A null item gives "-", which is how notifications without an item show in the
// logs, e.g. "5:-".
std::string NameOf(const cTreeItem* item)
{
    if (!item)
        return "-";
    std::string s;
    // The loop stops at the terminating zero returned by GetText, so an empty text yields "".
    for (const char16_t* c = item->text.GetText(); *c; ++c)
        s += char(*c);
    return s;
}

// The tree's parent: records every notification with its item, and the drop records whole.
class cTreeParent : public UiTest::cRecordingWindow
{
public:
    // A drop notification is read as a cDropNotify and kept whole in drops; every other code is
    // read as a cNotify and appended to log. Both paths forward to the base class so its own
    // recording still happens.
    bool OnNotify(NMHDR* header, LRESULT* result) override
    {
        if (header->code == cTreeWindow::TreeNotifyDrop) {
            auto* drop = reinterpret_cast<cTreeWindow::cDropNotify*>(header);
            std::string items;
            for (cTreeItem* item : drop->items)
                items += NameOf(item) + ' ';
            // A drop of c and d into the group Alpha is recorded as "c d -> Alpha into"; a drop
            // before a leaf ends in " before".
            drops.push_back(items + "-> " + NameOf(drop->target) + (drop->into ? " into" : " before"));
        } else {
            auto* record = reinterpret_cast<cTreeWindow::cNotify*>(header);
            // Each entry is "code:name " with a trailing space, so a plain click on d appends "3:d
            // 6:d " and the expected strings can be compared whole.
            log += std::to_string(header->code) + ':' + NameOf(record->item) + ' ';
            // Every image request is counted. When answerImage is set, clearing that mask bit is
            // this parent's answer. ImageAskedUntilTheOwnerAnswers shows the tree then stops
            // asking and the item's image changes from -2 to -1.
            if (header->code == cTreeWindow::TreeNotifyImageWanted) {
                ++imageAsks;
                if (answerImage)
                    record->mask &= ~2u;
            }
            // Captures the mouse-capture window at the moment the drag notification arrives, so a
            // test can check what the tree had done with capture before telling the owner.
            if (header->code == cTreeWindow::TreeNotifyBeginDrag)
                captureAtBeginDrag = ::GetCapture();
        }
        return cRecordingWindow::OnNotify(header, result);
    }
    std::string log;
    std::vector<std::string> drops;
    int32_t imageAsks = 0;
    bool answerImage = false;
    // Starts as a non-null value, so an expectation of nullptr fails if the begin-drag
    // notification never came.
    HWND captureAtBeginDrag = reinterpret_cast<HWND>(1);
};

// Fixture owning a recording parent and the tree under test. The item pointers below are only
// valid between MakeTree and the next deletion or Destroy.
class TreeWindow : public UiTest::cUiTest
{
protected:
    // root: A (expanded: a1, a2), B (collapsed: b1), c, d.
    void MakeTree(uint32_t style, int32_t width = 300, int32_t height = 200)
    {
        // Create takes edges rather than a size, so the tree's right and bottom add its 10 px
        // offset to the requested width and height.
        ASSERT_TRUE(parent.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, &host, nullptr, nullptr));
        ASSERT_TRUE(tree.Create(0, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 10 + width, 10 + height, &parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeId)), nullptr));
        A = tree.AddItem(u"Alpha");
        // Alpha is flagged expanded, so a1 and a2 get rows; Beta stays collapsed, so b1 has no row
        // until something expands it.
        A->flags |= Flag::kExpanded;
        a1 = A->AddChild(std::make_unique<cTreeItem>(u"a1"));
        a2 = A->AddChild(std::make_unique<cTreeItem>(u"a2"));
        B = tree.AddItem(u"Beta");
        b1 = B->AddChild(std::make_unique<cTreeItem>(u"b1"));
        c = tree.AddItem(u"c");
        d = tree.AddItem(u"d");
        // Called once every item is in, so the document size and the metrics used by RowPoint
        // cover all rows.
        tree.UpdateDocumentSize();
        // Lets messages queued by creation run before a test sends its own input.
        UiTest::PumpPending();
    }

    // The client point in the middle of an item's row, x from its left.
    POINT RowPoint(const cTreeItem* item, int32_t x = 200)
    {
        // TreeRowOf gives the row's top and height in document coordinates. Subtracting the scroll
        // offset and adding the view's top gives client coordinates. For example, row y 40, h 20,
        // scrollY 0 and view.top 0 give the point y 50.
        const Window::cTreeMetrics m = tree.GetMetrics();
        int32_t y = 0, h = 0;
        Window::TreeRowOf(*tree.GetRoot(), m, item, y, h);
        return POINT{x, y - m.scrollY + m.view.top + h / 2};
    }

    // SendMessageW is synchronous, so the tree has handled the message, and notified the parent,
    // before the next line runs.
    void Send(UINT message, WPARAM keys, POINT p)
    {
        ::SendMessageW(tree.GetHandle(), message, keys, MAKELPARAM(p.x, p.y));
    }
    // Press and release at the same point with no move between, so no drag can start.
    void Click(const cTreeItem* item, int32_t x = 200)
    {
        const POINT p = RowPoint(item, x);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, p);
        Send(WM_LBUTTONUP, 0, p);
    }

    // Walks the rows in order and lists the selected ones with a trailing space, e.g. "a1 a2 Beta
    // c ", matching the expected strings.
    std::string Selected()
    {
        std::string s;
        const Window::cTreeMetrics m;
        for (Window::cTreeRowIterator it(*tree.GetRoot(), m, false); !it.Done(); it.Next())
            if (it.Item()->IsSelected())
                s += NameOf(it.Item()) + ' ';
        return s;
    }

    cTreeParent parent;
    cTreeWindow tree;
    // These pointers dangle after DeleteChildren, DeleteItem or Destroy; tests that rebuild call
    // MakeTree again to set them.
    cTreeItem *A = nullptr, *a1 = nullptr, *a2 = nullptr, *B = nullptr, *b1 = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(TreeWindow, ClassStyleAndRowHeights)
{
    MakeTree(0);
    wchar_t name[32] = {};
    ::GetClassNameW(tree.GetHandle(), name, 32);
    EXPECT_STREQ(name, L"VeskTree");
    const LONG_PTR style = ::GetWindowLongPtrW(tree.GetHandle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_CLIPCHILDREN | WS_TABSTOP), WS_CLIPCHILDREN | WS_TABSTOP);
    EXPECT_EQ(::SendMessageW(tree.GetHandle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    // Group rows follow the font's metrics; leaf rows stay 20.
    HDC dc = ::GetDC(tree.GetHandle());
    HGDIOBJ old = ::SelectObject(dc, tree.GetFont());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(tree.GetHandle(), dc);
    // The group row adds both leadings and 2 px to the text height. For example, tmHeight 16,
    // internal leading 3 and external leading 0 give 21.
    EXPECT_EQ(tree.groupRowHeight, tm.tmHeight + tm.tmInternalLeading + tm.tmExternalLeading + 2);
    EXPECT_EQ(tree.textHeight, tm.tmHeight);
    EXPECT_EQ(tree.leafRowHeight, 20);
}

TEST_F(TreeWindow, ForeignWindowAndParentWithoutObject)
{
    // A window of another class keeps its high style word; its low word becomes the tree's.
    HWND foreign = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTER, 0, 0, 100, 100,
                                     Host(), nullptr, nullptr, nullptr);
    ASSERT_NE(foreign, nullptr);
    {
        cTreeWindow subclassed;
        // The full original style is passed in. The check below shows the static control's
        // low-word bits (SS_NOTIFY, SS_CENTER) replaced by the tree's own, while WS_CHILD and
        // WS_VISIBLE survive.
        subclassed.Subclass(foreign, WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTER);
        const LONG_PTR style = ::GetWindowLongPtrW(foreign, GWL_STYLE);
        EXPECT_EQ(style & 0xFFFF, 0x0100);
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP),
                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP);
        // Destroyed inside the block so the window is gone before the object leaves scope.
        subclassed.Destroy();
    }

    // A parent without a toolkit object hears nothing, and clicks still work.
    HWND plain =
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, Host(), nullptr, nullptr, nullptr);
    // The parent is a bare STATIC window with no toolkit object, so the tree's notifications reach
    // no recording code.
    ASSERT_TRUE(tree.Create(0, u"", WS_CHILD | WS_VISIBLE | Style::kDrag, 0, 0, 300, 200, plain,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeId)), nullptr));
    c = tree.AddItem(u"c");
    d = tree.AddItem(u"d");
    tree.UpdateDocumentSize();
    Click(c);
    const POINT from = RowPoint(c, 100);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON, RowPoint(d, 100));
    Send(WM_LBUTTONUP, 0, RowPoint(d, 100));
    EXPECT_EQ(Selected(), "c ");
    // The press on c and the move to d would start a drag under kDrag. After the release, the
    // selection is unchanged and the drag state is back to 0.
    EXPECT_EQ(tree.GetDragState(), 0);
}

TEST_F(TreeWindow, ClicksSelectAndNotify)
{
    // One click scenario: tree style, modifiers held, clicks made beforehand, the target row and
    // x, and the expected selection and notification log.
    struct cCase
    {
        const char* name;
        uint32_t style;
        bool ctrl, shift;
        const char* before;  // items selected first by plain clicks ("" none); the last one is current
        char target;         // A, 1 (a1), 2 (a2), B, c, d
        // Client x of the click. 5 lands on the expand glyph in the "glyph expands" case; 200 lies
        // in the row's body.
        int32_t x;
        const char* selected;
        const char* log;  // notifications of the tested click only
    };
    const cCase cases[] = {
        {"plain", 0, false, false, "c", 'd', 200, "d ", "3:d 6:d "},
        {"ctrl adds", 0, true, false, "c", 'd', 200, "c d ", "3:d 6:d "},
        {"ctrl removes", 0, true, false, "c", 'c', 200, "", "3:c 6:c "},
        {"shift below", 0, false, true, "1", 'c', 200, "a1 a2 Beta c ", "3:a2 3:Beta 3:c 6:c "},
        {"shift above stops before the anchor", 0, false, true, "c", '1', 200, "a1 a2 Beta c ",
         "3:a1 3:a2 3:Beta 6:a1 "},
        {"single ctrl", Style::kSingleSelect, true, false, "c", 'd', 200, "d ", "3:d 6:d "},
        {"single shift", Style::kSingleSelect, false, true, "c", 'd', 200, "d ", "5:- 3:d 6:d "},
        {"glyph expands", Style::kExpandGlyph, false, false, "", 'B', 5, "", "7:Beta "},
        {"no row", 0, false, false, "c", 'x', 200, "", "5:- "},
    };
    // Each case builds a fresh tree and parent, and tears both down at the end, so MakeTree can
    // Create them again.
    for (const cCase& k : cases) {
        SCOPED_TRACE(k.name);
        MakeTree(k.style);
        // '1' clicks a1; any other character clicks c. The last click leaves that item current,
        // which is the anchor for shift.
        for (const char* p = k.before; *p; ++p)
            Click(*p == '1' ? a1 : c);
        // Cleared so that only the notifications of the tested click are compared.
        parent.log.clear();
        {
            // Scoped to this block, so the modifiers apply only to the tested click and its
            // release.
            UiTest::cModifierKeys keys(k.ctrl, k.shift, false);
            // 'x' falls through to d here and is replaced below by a point under the last row.
            cTreeItem* target = k.target == 'A'   ? A
                                : k.target == '1' ? a1
                                : k.target == '2' ? a2
                                : k.target == 'B' ? B
                                : k.target == 'c' ? c
                                                  : d;
            POINT p = RowPoint(target, k.x);
            if (k.target == 'x')
                p = POINT{200, 190};
            // The modifiers go both into wParam and into the key state held by keys, so they agree
            // whichever the tree reads.
            Send(WM_LBUTTONDOWN, MK_LBUTTON | (k.ctrl ? MK_CONTROL : 0) | (k.shift ? MK_SHIFT : 0), p);
            Send(WM_LBUTTONUP, 0, p);
        }
        if (k.target == 'B') {
            EXPECT_TRUE(B->IsExpanded());
        }
        EXPECT_EQ(Selected(), k.selected);
        EXPECT_EQ(parent.log, k.log);
        // Items are deleted before Destroy; the fixture pointers are stale from here until the
        // next MakeTree.
        tree.DeleteChildren(tree.GetRoot());
        tree.Destroy();
        parent.Destroy();
        parent.log.clear();
    }
}

TEST_F(TreeWindow, StateBoxTogglesTheMark)
{
    MakeTree(Style::kStateBox);
    // The state box of a top-level row starts 3 px from the left edge (no glyphs).
    Click(c, 6);
    EXPECT_TRUE(c->flags & Flag::kMarked);
    EXPECT_EQ(parent.log, "2:c 6:c ");
    Click(c, 6);
    EXPECT_FALSE(c->flags & Flag::kMarked);
    EXPECT_EQ(Selected(), "");
}

TEST_F(TreeWindow, ArrowKeys)
{
    MakeTree(Style::kSingleSelect);
    // lParam 1 is a repeat count of one.
    auto key = [&](UINT vk) { ::SendMessageW(tree.GetHandle(), WM_KEYDOWN, vk, 1); };
    key(VK_DOWN);  // no current item: the first row
    EXPECT_EQ(NameOf(tree.GetCurrentItem()), "Alpha");
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_EQ(NameOf(tree.GetCurrentItem()), "a2");
    EXPECT_EQ(Selected(), "a2 ");
    key(VK_LEFT);  // a leaf: its parent
    EXPECT_EQ(NameOf(tree.GetCurrentItem()), "Alpha");
    EXPECT_EQ(Selected(), "Alpha ");
    // Alpha has no parent to move to and is expanded, so LEFT collapses it and stays put. This
    // gives the "7:Alpha" entry with no selection change.
    key(VK_LEFT);  // an expanded group collapses
    EXPECT_FALSE(A->IsExpanded());
    // With Alpha collapsed, a1 and a2 have no rows, so DOWN goes straight to Beta.
    key(VK_DOWN);
    EXPECT_EQ(NameOf(tree.GetCurrentItem()), "Beta");
    // RIGHT on a collapsed group expands it without moving. The log shows "7:Beta" alone.
    key(VK_RIGHT);
    EXPECT_TRUE(B->IsExpanded());
    key(VK_UP);
    EXPECT_EQ(Selected(), "Alpha ");
    EXPECT_EQ(parent.log, "3:Alpha 6:Alpha 3:a1 6:a1 3:a2 6:a2 3:Alpha 7:Alpha 3:Beta 6:Beta 7:Beta 3:Alpha 6:Alpha ");
}

TEST_F(TreeWindow, HeaderAndGridLayout)
{
    MakeTree(Style::kHeader);
    ::SendMessageW(tree.GetHandle(), WM_SIZE, 0, MAKELPARAM(300, 200));
    HWND header = tree.GetHeader().GetHandle();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(::IsWindowVisible(header));
    RECT box{};
    ::GetClientRect(header, &box);
    EXPECT_EQ(box.bottom, tree.textHeight + 4);  // placed at the text height, whatever it was made with
    cRect area;
    tree.GetClientArea(&area);
    EXPECT_EQ(area.top, tree.textHeight + 4);
    // The grid style never shows the header.
    ::SetWindowLongPtrW(tree.GetHandle(), GWL_STYLE, ::GetWindowLongPtrW(tree.GetHandle(), GWL_STYLE) | Style::kGrid);
    // Changing the style through SetWindowLongPtrW does not lay the window out again, so
    // RecalcLayout is needed before checking.
    tree.RecalcLayout();
    EXPECT_FALSE(::IsWindowVisible(header));
    tree.GetClientArea(&area);
    EXPECT_EQ(area.top, 0);
}

TEST_F(TreeWindow, KeyMovesScrollTheCurrentRowIntoView)
{
    // Only 70 px tall, so later rows start outside the view.
    MakeTree(Style::kSingleSelect, 300, 70);
    // Six DOWNs visit Alpha, a1, a2, Beta, c and d; b1 has no row because Beta is collapsed.
    for (int i = 0; i < 6; ++i)
        ::SendMessageW(tree.GetHandle(), WM_KEYDOWN, VK_DOWN, 1);
    ASSERT_EQ(tree.GetCurrentItem(), d);
    // The last row ends at the view's bottom; the document is never shorter than the view.
    const Window::cTreeMetrics m = tree.GetMetrics();
    int32_t y = 0, h = 0;
    Window::TreeRowOf(*tree.GetRoot(), m, d, y, h);
    EXPECT_EQ(tree.GetScrollPos(1), y + h - m.view.GetHeight());
    EXPECT_EQ(tree.GetDocumentRect().bottom, y + h);
    EXPECT_EQ(tree.GetLineStepX(), 20);
    EXPECT_EQ(tree.GetLineStepY(), 50);
    // Back up to the first row: it starts at the top.
    for (int i = 0; i < 5; ++i)
        ::SendMessageW(tree.GetHandle(), WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(tree.GetCurrentItem(), A);
    EXPECT_EQ(tree.GetScrollPos(1), 0);
}

TEST_F(TreeWindow, DoubleClicks)
{
    MakeTree(0);
    const POINT group = RowPoint(B);
    // A double click on a group expands it.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, group);
    EXPECT_TRUE(B->IsExpanded());
    parent.log.clear();
    // On a leaf, the double click selects and then sends its own notification after the selection.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, RowPoint(c));
    EXPECT_EQ(parent.log, "3:c 1:c ");
    EXPECT_EQ(Selected(), "c ");
}

TEST_F(TreeWindow, DragDropsTheSelectedItems)
{
    MakeTree(Style::kDrag);
    Click(c);
    {
        UiTest::cModifierKeys ctrl(true, false, false);
        Click(d);  // c and d selected
    }
    const POINT start = RowPoint(d, 100);
    // The drag image is placed from the real cursor, so the cursor is moved before each move
    // message the image depends on.
    ASSERT_TRUE(UiTest::SetCursorAt(tree.GetHandle(), start.x, start.y));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, start);
    // Pressing on a selected item enters the pending state 1, not yet a drag.
    EXPECT_EQ(tree.GetDragState(), 1);
    // Exactly 4 pixels do not start a drag; 5 do.
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{start.x, start.y - 4});
    EXPECT_EQ(tree.GetDragState(), 1);
    EXPECT_EQ(tree.GetDragImageWindow().GetHandle(), nullptr);
    const POINT into = RowPoint(A, 100);
    ASSERT_TRUE(UiTest::SetCursorAt(tree.GetHandle(), into.x, into.y));
    // Moving exactly 5 px switches to state 2 and makes the image window.
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{start.x, start.y - 5});
    EXPECT_EQ(tree.GetDragState(), 2);
    Send(WM_MOUSEMOVE, MK_LBUTTON, into);
    EXPECT_EQ(tree.GetDropTarget(), A);
    EXPECT_TRUE(tree.IsDropInto());
    HWND image = tree.GetDragImageWindow().GetHandle();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(::IsWindowVisible(image));
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(image, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 153);
    EXPECT_TRUE(flags & LWA_ALPHA);
    RECT box{};
    ::GetWindowRect(image, &box);
    // With iconHeight 16, two items give 32 px, and the top at cursor.y - 16 centres the image on
    // the cursor.
    EXPECT_EQ(box.bottom - box.top, 2 * tree.iconHeight);  // two items, below 48
    // At the tree's left edge, as wide as its client area, centred on the cursor.
    RECT treeBox{}, client{};
    ::GetWindowRect(tree.GetHandle(), &treeBox);
    ::GetClientRect(tree.GetHandle(), &client);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    EXPECT_EQ(box.left, treeBox.left);
    EXPECT_EQ(box.right - box.left, client.right);
    EXPECT_EQ(box.top, cursor.y - tree.iconHeight);
    EXPECT_EQ(::GetCapture(), tree.GetHandle());

    // Before a leaf.
    const POINT before = RowPoint(a2, 100);
    Send(WM_MOUSEMOVE, MK_LBUTTON, before);
    EXPECT_EQ(tree.GetDropTarget(), a2);
    EXPECT_FALSE(tree.IsDropInto());
    Send(WM_MOUSEMOVE, MK_LBUTTON, into);
    // Releasing over Alpha sends the one drop record. The image window is destroyed and capture is
    // released.
    Send(WM_LBUTTONUP, 0, into);
    ASSERT_EQ(parent.drops.size(), 1u);
    EXPECT_EQ(parent.drops[0], "c d -> Alpha into");
    EXPECT_FALSE(::IsWindow(image));
    EXPECT_EQ(tree.GetDragImageWindow().GetHandle(), nullptr);
    EXPECT_NE(::GetCapture(), tree.GetHandle());
    EXPECT_EQ(tree.GetDragState(), 0);
    // The tree itself moved nothing.
    EXPECT_EQ(tree.GetRoot()->children.size(), 4u);
}

TEST_F(TreeWindow, PressAndReleaseOnASelectedItemKeepsOnlyIt)
{
    MakeTree(0);
    // c and d end up selected before the tested click.
    Click(c);
    {
        UiTest::cModifierKeys ctrl(true, false, false);
        Click(d);
    }
    parent.log.clear();
    Click(c);
    EXPECT_EQ(Selected(), "c ");
    EXPECT_EQ(parent.log, "6:c 3:c 6:c ");  // d is cleared silently; c is selected anew
}

TEST_F(TreeWindow, OwnerDragAndNoTopLevelSelection)
{
    MakeTree(Style::kDrag | Style::kOwnerDrag);
    Click(c);
    const POINT start = RowPoint(c, 100);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, start);
    parent.log.clear();
    // Two moves of 10 and 20 px pass the threshold. With kOwnerDrag, the owner is notified once,
    // capture has already been released, and the tree stays in state 0.
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{start.x + 10, start.y});
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{start.x + 20, start.y});
    EXPECT_EQ(parent.log, "9:c ");
    EXPECT_EQ(parent.captureAtBeginDrag, nullptr);
    EXPECT_EQ(tree.GetDragState(), 0);
    // Release and tear down so MakeTree can create the same objects again.
    Send(WM_LBUTTONUP, 0, start);
    tree.DeleteChildren(tree.GetRoot());
    tree.Destroy();
    parent.Destroy();

    // A selected child is no top-level item: the marks move, nothing is dropped.
    MakeTree(Style::kDrag);
    // a1 is a child, not a top-level item. The drag still tracks its target, but it shows no image
    // and records no drop.
    Click(a1);
    const POINT from = RowPoint(a1, 100);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON, RowPoint(d, 100));
    EXPECT_EQ(tree.GetDragState(), 2);
    EXPECT_EQ(tree.GetDropTarget(), d);
    EXPECT_EQ(tree.GetDragImageWindow().GetHandle(), nullptr);
    Send(WM_LBUTTONUP, 0, RowPoint(d, 100));
    EXPECT_TRUE(parent.drops.empty());
}

TEST_F(TreeWindow, DeletingDuringADragClearsItsPointers)
{
    MakeTree(Style::kDrag);
    Click(a1);
    const POINT from = RowPoint(a1, 100);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON, RowPoint(a2, 100));
    ASSERT_EQ(tree.GetDropTarget(), a2);
    // Deleting A's children frees a1, which was pressed and current, and a2, the drop target. The
    // tree has to null all three pointers; a1 and a2 in the fixture now dangle.
    tree.DeleteChildren(A);
    EXPECT_EQ(tree.GetDropTarget(), nullptr);
    EXPECT_EQ(tree.GetPressedHit().item, nullptr);
    EXPECT_EQ(tree.GetCurrentItem(), nullptr);
    // Further moves and a paint read no freed item.
    Send(WM_MOUSEMOVE, MK_LBUTTON, RowPoint(c, 100));
    UiTest::RenderClient(tree.GetHandle());
    Send(WM_LBUTTONUP, 0, RowPoint(c, 100));
}

TEST_F(TreeWindow, DeleteItemTakesOneRowAndClearsItsPointers)
{
    MakeTree(Style::kDrag);
    Click(a1);
    const POINT from = RowPoint(a1, 100);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON, RowPoint(c, 100));
    ASSERT_EQ(tree.GetDropTarget(), c);
    // A group goes with its children, which held the current and pressed rows.
    EXPECT_TRUE(tree.DeleteItem(A));
    EXPECT_EQ(tree.GetPressedHit().item, nullptr);
    EXPECT_EQ(tree.GetCurrentItem(), nullptr);
    EXPECT_EQ(tree.GetDropTarget(), c);
    EXPECT_TRUE(tree.DeleteItem(c));
    EXPECT_EQ(tree.GetDropTarget(), nullptr);
    ASSERT_EQ(tree.GetRoot()->children.size(), 2u);
    EXPECT_EQ(tree.GetRoot()->children[0].get(), B);
    EXPECT_EQ(tree.GetRoot()->children[1].get(), d);
    // Neither the root nor an item of another tree can go.
    cTreeItem stranger(u"x");
    // DeleteItem refuses the root, an item outside this tree and null, and returns false for each.
    EXPECT_FALSE(tree.DeleteItem(tree.GetRoot()));
    EXPECT_FALSE(tree.DeleteItem(&stranger));
    EXPECT_FALSE(tree.DeleteItem(nullptr));
    Send(WM_MOUSEMOVE, MK_LBUTTON, RowPoint(d, 100));
    UiTest::RenderClient(tree.GetHandle());
    Send(WM_LBUTTONUP, 0, RowPoint(d, 100));
}

TEST_F(TreeWindow, ImageAskedUntilTheOwnerAnswers)
{
    HIMAGELIST images = ::ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    MakeTree(0);
    tree.imageList = images;
    // With image -2, the tree asks the owner on each paint. Two renders give two asks until the
    // owner answers, after which the image reads -1 and later paints ask nothing.
    c->image = -2;
    UiTest::RenderClient(tree.GetHandle());
    UiTest::RenderClient(tree.GetHandle());
    EXPECT_EQ(parent.imageAsks, 2);
    EXPECT_EQ(c->image, -2);
    parent.answerImage = true;
    UiTest::RenderClient(tree.GetHandle());
    EXPECT_EQ(parent.imageAsks, 3);
    EXPECT_EQ(c->image, -1);
    UiTest::RenderClient(tree.GetHandle());
    EXPECT_EQ(parent.imageAsks, 3);
    // Detached before the list is destroyed, so the tree holds no handle to it.
    tree.imageList = nullptr;
    ::ImageList_Destroy(images);
}

TEST_F(TreeWindow, ToolTipOnlyForClippedText)
{
    // Only 120 px wide, so the long text of c is clipped while "d" fits.
    MakeTree(0, 120, 200);
    Window::cToolTip tip;
    ASSERT_TRUE(tip.Create(&tree));
    tree.RegisterToolTip(&tip);
    c->text.Assign(u"a text far too long to fit in the narrow tree view");
    tree.UpdateDocumentSize();
    // Fakes the tooltip's request for text. The notification carries no point, so the cursor is
    // first placed on the row being asked about.
    auto ask = [&](const cTreeItem* item) {
        const POINT p = RowPoint(item, 30);
        UiTest::SetCursorAt(tree.GetHandle(), p.x, p.y);
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = tip.GetHandle();
        info.hdr.code = TTN_GETDISPINFOW;
        ::SendMessageW(tree.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        // A tree that sets no text leaves lpszText null, which reads as "".
        return std::wstring(info.lpszText ? info.lpszText : L"");
    };
    EXPECT_EQ(ask(c), L"a text far too long to fit in the narrow tree view");
    EXPECT_EQ(ask(d), L"");
}

// ---- Painting.

class TreePaint : public TreeWindow
{
protected:
    // Maps a pixel's colour back to the name of its skin colour entry, so expectations name roles
    // rather than RGB values.
    std::string EntryAt(const Painter::cPicture& picture, POINT p)
    {
        return EntryName(EntryOf(Window::GetToolkitGlobals().skin->GetColors(), Rgb(picture, p.x, p.y)));
    }
};

TEST_F(TreePaint, SelectedHotAndAlternateRows)
{
    // Gives each skin entry its own colour so the reverse lookup in EntryAt is unambiguous. It is
    // kept for the whole test.
    auto palette = UiTest::UseDistinctPalette();
    MakeTree(Style::kAlternateRows);
    Click(c);
    // Moving the cursor over d at x 250 makes d the hover row before painting.
    const POINT hot = RowPoint(d, 250);
    ASSERT_TRUE(UiTest::SetCursorAt(tree.GetHandle(), hot.x, hot.y));
    Send(WM_MOUSEMOVE, 0, hot);
    ASSERT_EQ(tree.GetHoverHit().item, d);
    const Painter::cPicture picture = UiTest::RenderClient(tree.GetHandle());
    // The band runs from the indent to the text's end.
    EXPECT_EQ(EntryAt(picture, RowPoint(c, 2)), "SelectedBack");
    EXPECT_EQ(EntryAt(picture, RowPoint(d, 2)), "HotBack");
    // Rows 0 (Alpha) and 2 (a2) are even, row 1 (a1) odd.
    EXPECT_EQ(EntryAt(picture, RowPoint(A, 250)), "WindowBack");
    EXPECT_EQ(EntryAt(picture, RowPoint(a1, 250)), "WindowBackAlt");
    EXPECT_EQ(EntryAt(picture, RowPoint(a2, 250)), "WindowBack");
}

TEST_F(TreePaint, DropMarksAndFocusFrame)
{
    auto palette = UiTest::UseDistinctPalette();
    MakeTree(Style::kDrag);
    ::SetFocus(tree.GetHandle());
    Click(c);
    const POINT start = RowPoint(c, 100);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, start);
    Send(WM_MOUSEMOVE, MK_LBUTTON, RowPoint(A, 100));
    ASSERT_TRUE(tree.IsDropInto());
    Painter::cPicture picture = UiTest::RenderClient(tree.GetHandle());
    const Window::cTreeMetrics m = tree.GetMetrics();
    int32_t y = 0, h = 0;
    Window::TreeRowOf(*tree.GetRoot(), m, A, y, h);
    // The last pixel row of Alpha in client coordinates, where the frame drawn round a group drop
    // target lies.
    EXPECT_EQ(Rgb(picture, 100, y + h - 1 + m.view.top), 0xFFFF0000u);  // the frame round the group
    // Below the last row: an insertion line after it.
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{100, 180});
    ASSERT_EQ(tree.GetDropTarget(), nullptr);
    picture = UiTest::RenderClient(tree.GetHandle());
    Window::TreeRowOf(*tree.GetRoot(), m, d, y, h);
    EXPECT_EQ(Rgb(picture, 100, y + h + m.view.top), 0xFF00FF00u);
    Send(WM_LBUTTONUP, 0, POINT{100, 180});
    // The focus frame round the view.
    ::SetFocus(tree.GetHandle());
    picture = UiTest::RenderClient(tree.GetHandle());
    // The middle of the view's top edge, where the focus frame is checked.
    EXPECT_EQ(EntryAt(picture, POINT{m.view.right / 2, m.view.top}), "Focus");
}

// ---- Galleries.

void MakeGalleryTree(cTreeWindow& tree, const char16_t* const* texts)
{
    // Uses texts in order: an expanded top group, an expanded middle group holding a marked and a
    // plain leaf, a selected leaf under the top, a group flagged as having children but given
    // none, and a plain top-level leaf.
    cTreeItem* top = tree.AddItem(texts[0]);
    top->flags |= Flag::kExpanded;
    cTreeItem* mid = top->AddChild(std::make_unique<cTreeItem>(texts[1]));
    mid->flags |= Flag::kExpanded;
    mid->AddChild(std::make_unique<cTreeItem>(texts[2]))->flags |= Flag::kMarked;
    mid->AddChild(std::make_unique<cTreeItem>(texts[3]));
    top->AddChild(std::make_unique<cTreeItem>(texts[4]))->flags |= Flag::kSelected;
    tree.AddItem(texts[5])->flags |= Flag::kHasChildren;
    tree.AddItem(texts[6]);
    tree.UpdateDocumentSize();
}

// Writes gallery sheets for visual inspection; apart from creation, it asserts nothing.
TEST_F(TreeWindow, Gallery)
{
    static const char16_t* const english[] = {u"Pictures",  u"Holiday",     u"Beach.png", u"Hills.jpg",
                                              u"Notes.txt", u"Empty group", u"Readme"};
    static const char16_t* const korean[] = {u"사진",     u"휴가",    u"해변.png", u"언덕.jpg",
                                             u"메모.txt", u"빈 그룹", u"읽어보기"};
    ASSERT_TRUE(parent.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, &host, nullptr, nullptr));
    Skin::cSkin& skin = *Window::GetToolkitGlobals().skin;
    // The same tree is built in English and Korean, so the sheets also show non-ASCII text.
    for (const auto& [name, texts] : {std::pair{"tree-en", english}, std::pair{"tree-ko", korean}}) {
        cTreeWindow t;
        ASSERT_TRUE(t.Create(0, u"",
                             WS_CHILD | WS_VISIBLE | Style::kExpandGlyph | Style::kStateBox | Style::kAlternateRows, 0,
                             0, 260, 170, &parent, nullptr, nullptr));
        MakeGalleryTree(t, texts);
        // The hot row is the last one.
        const Window::cTreeMetrics m = t.GetMetrics();
        int32_t y = 0, h = 0;
        Window::TreeRowOf(*t.GetRoot(), m, t.GetRoot()->children.back().get(), y, h);
        // The cursor and a move message make the last row hot before the render.
        UiTest::SetCursorAt(t.GetHandle(), 200, y + h / 2);
        ::SendMessageW(t.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, y + h / 2));
        UiTest::cSheet sheet(skin, 280, 200);
        sheet.Label(10, 4, name, 260);
        sheet.Place(10, 22, UiTest::RenderClient(t.GetHandle()));
        sheet.Write(name);
        t.Destroy();
    }

    {
        cTreeWindow t;
        ASSERT_TRUE(t.Create(0, u"", WS_CHILD | WS_VISIBLE | Style::kGrid | Style::kExpandGlyph, 0, 0, 260, 200,
                             &parent, nullptr, nullptr));
        cTreeItem* group = t.AddItem(u"Tiles");
        group->flags |= Flag::kExpanded;
        for (const char16_t* text : {u"One", u"Two", u"Three", u"Four", u"Five"})
            group->AddChild(std::make_unique<cTreeItem>(text));
        group->children[1]->flags |= Flag::kSelected;
        t.UpdateDocumentSize();
        UiTest::cSheet sheet(skin, 300, 240);
        sheet.Label(10, 4, "tree-grid", 260);
        sheet.Place(10, 22, UiTest::RenderClient(t.GetHandle()));
        sheet.Write("tree-grid");
        t.Destroy();
    }

    // Each pass drags the last top-level row. Its target is either the middle group, which gives
    // the into frame, or the leaf after it, which gives the insertion line.
    for (const auto& [name, intoGroup] : {std::pair{"tree-drop-into", true}, std::pair{"tree-drop-line", false}}) {
        cTreeWindow t;
        ASSERT_TRUE(t.Create(0, u"", WS_CHILD | WS_VISIBLE | Style::kExpandGlyph | Style::kDrag, 0, 0, 260, 170,
                             &parent, nullptr, nullptr));
        MakeGalleryTree(t, english);
        cTreeItem* dragged = t.GetRoot()->children.back().get();
        const Window::cTreeMetrics m = t.GetMetrics();
        int32_t y = 0, h = 0;
        Window::TreeRowOf(*t.GetRoot(), m, dragged, y, h);
        ::SendMessageW(t.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, y + h / 2));
        ::SendMessageW(t.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(100, y + h / 2));
        ::SendMessageW(t.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, y + h / 2));
        cTreeItem* target =
            intoGroup ? t.GetRoot()->children[0]->children[0].get() : t.GetRoot()->children[0]->children[1].get();
        Window::TreeRowOf(*t.GetRoot(), m, target, y, h);
        ::SendMessageW(t.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, y + h / 2));
        UiTest::cSheet sheet(skin, 280, 200);
        sheet.Label(10, 4, name, 260);
        sheet.Place(10, 22, UiTest::RenderClient(t.GetHandle()));
        sheet.Write(name);
        ::SendMessageW(t.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(100, y + h / 2));
        t.Destroy();
    }
}

}  // namespace
