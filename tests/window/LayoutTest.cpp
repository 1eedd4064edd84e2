// Layout items: fixed and stretch children in rows and columns, gaps, hidden windows passed over,
// and nested items.
#include "window/Layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{

using Window::cLayout;
using Window::cWindow;

// Stands in for real windows: records where each one was moved.
class cFakeHost : public Window::cLayoutHost
{
public:
    bool IsVisible(cWindow* window) const override { return hidden.count(window) == 0; }
    void Move(cWindow* window, const cRect& rect) override
    {
        moves[window] = rect;
        ++moveCount;
    }
    std::set<cWindow*> hidden;
    std::map<cWindow*, cRect> moves;
    int moveCount = 0;
};

// Distinct fake window addresses; never dereferenced.
cWindow* W(int i)
{
    static char slots[16];
    return reinterpret_cast<cWindow*>(&slots[i]);
}

TEST(Layout, RowsAndColumns)
{
    struct Child
    {
        int32_t gap;
        uint32_t flags;
        int32_t width, height;
        bool hidden;
        cRect expected;  // all zero: not moved
    };
    struct Case
    {
        const char* name;
        uint32_t flags;
        int32_t itemGap, gapArgument;
        cRect area;
        std::vector<Child> children;
    };
    const uint32_t H = cLayout::Horizontal, S = cLayout::Stretch;
    const Case cases[] = {
        // Row, gap 4: the fixed child inset by the gap; used = 2*4 + (30+4) = 42, free 58 split
        // 29/29.
        {"row",
         H,
         4,
         0,
         {0, 0, 100, 20},
         {{0, 0, 30, 0, false, {4, 4, 34, 16}},
          {0, S, 0, 0, false, {34, 0, 63, 20}},
          {0, S, 0, 0, false, {63, 0, 92, 20}}}},
        // The children's own gaps advance the position; an odd free space leaves the last the
        // remainder: used = 2*2 + (10+2) = 16, free 41 - 16 = 25: 12 and 13.
        {"row remainder",
         H,
         2,
         0,
         {10, 0, 51, 10},
         {{1, S, 0, 0, false, {13, 0, 25, 10}},
          {3, 0, 10, 0, false, {28, 2, 38, 8}},
          {0, S, 0, 0, false, {38, 0, 51, 10}}}},
        // A gap argument replaces the item's own gap.
        {"row gap argument",
         H,
         9,
         1,
         {0, 0, 50, 10},
         {{0, 0, 20, 0, false, {1, 1, 21, 9}}, {0, S, 0, 0, false, {21, 0, 48, 10}}}},
        // Column: fixed heights, full width, no gap in the sum.
        {"column",
         0,
         5,
         0,
         {0, 10, 80, 110},
         {{0, 0, 0, 30, false, {0, 10, 80, 40}},
          {2, S, 0, 0, false, {0, 42, 80, 112}}}},
        // A hidden child is neither counted nor placed.
        {"column hidden",
         0,
         0,
         0,
         {0, 0, 10, 90},
         {{0, S, 0, 0, false, {0, 0, 10, 45}},
          {0, 0, 0, 40, true, {}},
          {0, S, 0, 0, false, {0, 45, 10, 90}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cLayout root(c.itemGap, nullptr, c.flags, 0, 0);
        cFakeHost host;
        for (size_t i = 0; i < c.children.size(); ++i) {
            const Child& child = c.children[i];
            root.AddItem(child.gap, W(int(i)), child.flags, child.width, child.height);
            if (child.hidden)
                host.hidden.insert(W(int(i)));
        }
        root.Layout(c.gapArgument, c.area.left, c.area.top, c.area.right, c.area.bottom, host);
        for (size_t i = 0; i < c.children.size(); ++i) {
            const cRect& e = c.children[i].expected;
            auto moved = host.moves.find(W(int(i)));
            if (e.IsNull()) {
                EXPECT_EQ(moved, host.moves.end()) << "child " << i;
                continue;
            }
            ASSERT_NE(moved, host.moves.end()) << "child " << i;
            const cRect& a = moved->second;
            EXPECT_EQ(a, e) << "child " << i << ": " << a.left << ',' << a.top << ',' << a.right << ','
                            << a.bottom;
        }
    }
}

TEST(Layout, NestingEmptyAndClear)
{
    cFakeHost host;
    cLayout root;
    root.Layout(0, 0, 0, 100, 100, host);
    EXPECT_EQ(host.moveCount, 0) << "an empty layout moves nothing";

    // A window-less stretch column inside a row: its children are laid out in its share. An item
    // with a window and children places the children and leaves its own window.
    root.flags = cLayout::Horizontal;
    root.AddItem(0, nullptr, 0, 40, 0)->AddItem(0, W(0), cLayout::Stretch, 0, 0);
    cLayout* column = root.AddItem(0, W(1), cLayout::Stretch, 0, 0);
    column->AddItem(0, W(2), 0, 0, 25);
    column->AddItem(0, W(3), cLayout::Stretch, 0, 0);
    root.Layout(0, 0, 0, 100, 100, host);
    EXPECT_EQ(host.moves[W(0)], cRect(0, 0, 40, 100));
    EXPECT_EQ(host.moves.count(W(1)), 0u);
    EXPECT_EQ(host.moves[W(2)], cRect(40, 0, 100, 25));
    EXPECT_EQ(host.moves[W(3)], cRect(40, 25, 100, 100));

    root.ClearItems();
    EXPECT_TRUE(root.IsEmpty());
    host.moveCount = 0;
    root.Layout(0, 0, 0, 100, 100, host);
    EXPECT_EQ(host.moveCount, 0);
}

}  // namespace
