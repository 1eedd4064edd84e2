/*
 * Checks the list box's window-free rules against plain data: the view mode read from style bits,
 * item rectangles and hit tests per mode, column counts and document size, selection changes on a
 * flag store, the current item after a deletion, sorting with null texts, keyboard navigation and
 * type-ahead, scrolling an item into view, and image zoom. Selection cases run on cFlags, a
 * string-backed cListItemFlags, and compare both the final mask and the exact changed indices the
 * rules report. Sort cases go through cSortItem pointers compared by CompareListTexts. Most tests
 * are case tables run under SCOPED_TRACE, so a failure names its case.
 */
#include "window/ListBoxRules.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Window;

// ---- Fixtures.

// Flags kept as a string of '0' and '1' per item (selected bit only).
class cFlags : public cListItemFlags
{
public:
    // Every item starts with kChecked set, so Selected() can tell whether an operation cleared
    // bits other than kSelected.
    explicit cFlags(const std::string& selected)
    {
        for (char c : selected)
            flags.push_back(c == '1' ? ListBoxItemFlag::kSelected | ListBoxItemFlag::kChecked : ListBoxItemFlag::kChecked);
    }
    int32_t GetCount() const override { return int32_t(flags.size()); }
    // at() throws std::out_of_range, so a rule that reads past the items fails loudly instead of
    // reading stray memory.
    uint32_t GetFlags(int32_t index) const override { return flags.at(size_t(index)); }
    void SetFlags(int32_t index, uint32_t f) override { flags.at(size_t(index)) = f; }
    // Returns the selection as a '0'/'1' mask and, for each item, expects kChecked to have
    // survived.
    std::string Selected() const
    {
        std::string s;
        for (uint32_t f : flags) {
            EXPECT_TRUE(f & ListBoxItemFlag::kChecked) << "other flags are kept";
            s += (f & ListBoxItemFlag::kSelected) ? '1' : '0';
        }
        return s;
    }
    std::vector<uint32_t> flags;
};

// Fields go in the order image width, image height, cell width, cell height, item width, item
// height; image and cell are square here.
cListItemSizes Sizes(int32_t image, int32_t cell, int32_t itemW, int32_t itemH)
{
    return {image, image, cell, cell, itemW, itemH};
}

// A report layout: rows of 20 with cells 18 high, client 300 wide, no header.
cListLayout ReportLayout()
{
    // Style 3 is report mode; with no header width set, rows span the client's 300 pixels.
    cListLayout l;
    l.style = 3;
    l.lineHeight = 16;
    l.reportImageHeight = 18;
    l.reportRowHeight = 20;
    l.client = cRect(0, 0, 300, 200);
    l.viewWidth = 300;
    l.reportImageSize = cPoint(16, 16);
    return l;
}

// ---- Geometry.

TEST(ListBoxRules, ViewMode)
{
    // The shown cases give 1 as Icon, 2 as List, 3 as Report and 4 as Unknown, with the higher
    // bits leaving the mode alone.
    EXPECT_EQ(ListViewMode::Icon, GetListViewMode(0x0100));  // a foreign class's fixed style
    EXPECT_EQ(ListViewMode::Icon, GetListViewMode(0x8001));
    EXPECT_EQ(ListViewMode::List, GetListViewMode(0x0802));
    EXPECT_EQ(ListViewMode::Report, GetListViewMode(0x0803));
    EXPECT_EQ(ListViewMode::Unknown, GetListViewMode(0x0004));
}

// Icon case traced: width 100 over item width 48 gives two columns, so index 3 is row 1, column 1;
// with the 0x10 text block a row is 48 + 2 * 16 + 2 = 82 high, giving item (48, 82)-(96, 164), the
// cell inset by 4 and the image by 8.
TEST(ListBoxRules, ItemGeometryPerMode)
{
    cListLayout icon;
    icon.lineHeight = 16;
    icon.textLines = 2;
    icon.base = icon.current = Sizes(32, 40, 48, 48);
    icon.viewWidth = 100;  // two columns

    cListLayout list = icon;
    list.style = 2;
    // The list case uses base width 60 over view width 130, so two columns, and index 3 lands at
    // (60, 20) whatever the larger current sizes say.
    list.base = Sizes(16, 20, 60, 20);
    list.current = Sizes(64, 70, 200, 200);  // list view lays out by the base width
    list.viewWidth = 130;
    list.smallImageSize = cPoint(16, 16);

    cListLayout report = ReportLayout();
    // A header width replaces the client's right edge as the right side of a report row.
    report.headerWidth = 250;

    struct Case
    {
        const char* name;
        cListLayout layout;
        uint32_t extraStyle;
        int32_t index;
        cRect item, cell, image, text;
        cPoint checkCorner;
    } cases[] = {
        {"icon, text block, check boxes", icon, 0x8010, 3, {48, 82, 96, 164}, {52, 86, 92, 160}, {56, 90, 88, 122},
         {52, 124, 92, 160}, {68, 102}},
        {"icon, no text block", icon, 0, 0, {0, 0, 48, 48}, {4, 4, 44, 44}, {8, 8, 40, 40}, {4, 40, 44, 40}, {8, 8}},
        {"list", list, 0, 3, {60, 20, 120, 40}, {62, 22, 119, 40}, {62, 23, 78, 39}, {80, 23, 118, 39}, {62, 23}},
        {"report, header width", report, 0x8000, 2, {0, 40, 250, 60}, {1, 41, 250, 59}, {1, 41, 17, 57},
         {19, 41, 250, 58}, {13, 53}},
        {"report, no header: client right", ReportLayout(), 0, 0, {0, 0, 300, 20}, {1, 1, 300, 19}, {1, 1, 17, 17},
         {19, 1, 300, 18}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cListLayout l = c.layout;
        l.style |= c.extraStyle;
        cListItemRects r;
        ASSERT_TRUE(GetListItemRects(l, c.index, r));
        EXPECT_EQ(c.item, r.item);
        EXPECT_EQ(c.cell, r.cell);
        EXPECT_EQ(c.image, r.image);
        EXPECT_EQ(c.text, r.text);
        EXPECT_EQ(c.image.left, r.imagePoint.x);
        EXPECT_EQ(c.image.top, r.imagePoint.y);
        EXPECT_EQ(c.checkCorner.x, r.checkCorner.x);
        EXPECT_EQ(c.checkCorner.y, r.checkCorner.y);
    }

    cListLayout unknown = icon;
    // Style 5 has no mode, so the rectangles cannot be computed.
    unknown.style = 5;
    cListItemRects untouched;
    untouched.cell = cRect(1, 2, 3, 4);
    EXPECT_FALSE(GetListItemRects(unknown, 0, untouched));
    // On failure the output is left exactly as it was passed in.
    EXPECT_EQ(cRect(1, 2, 3, 4), untouched.cell);

    // Hits fall in cells, right and bottom exclusive; the gap between rows hits nothing.
    EXPECT_EQ(2, ListHitTest(report, 5, 1, 41));
    EXPECT_EQ(-1, ListHitTest(report, 5, 250, 45));
    EXPECT_EQ(-1, ListHitTest(report, 5, 10, 59));
    EXPECT_EQ(-1, ListHitTest(report, 2, 10, 45));
}

TEST(ListBoxRules, ColumnsAndDocumentSize)
{
    cListLayout icon;
    icon.lineHeight = 16;
    icon.textLines = 2;
    icon.style = 0x10;
    icon.base = icon.current = Sizes(32, 40, 48, 48);
    icon.viewWidth = 100;
    // 100 / 48 gives two columns; the narrow view still gets one.
    EXPECT_EQ(2, GetListColumns(icon));
    cListLayout narrow = icon;
    narrow.viewWidth = 30;
    EXPECT_EQ(1, GetListColumns(narrow));

    cListLayout list = icon;
    list.style = 2;
    list.base = cListItemSizes();  // before SetItemSizes
    // Zero base sizes still give one column rather than none.
    EXPECT_EQ(1, GetListColumns(list));
    list.base = Sizes(16, 20, 60, 20);
    list.viewWidth = 130;
    EXPECT_EQ(2, GetListColumns(list));

    // Icon: rows of 48 + 2 * 16 + 2; the width is the last row's remainder.
    EXPECT_EQ(cPoint(48, 3 * 82), GetListDocumentSize(icon, 5, 300, 17, -1));
    EXPECT_EQ(cPoint(0, 2 * 82), GetListDocumentSize(icon, 4, 300, 17, -1));
    // In list view five items fill three rows of 20 in two columns, and the width reported is 300
    // less the third argument.
    EXPECT_EQ(cPoint(300 - 17, 3 * 20), GetListDocumentSize(list, 5, 300, 17, -1));
    EXPECT_EQ(cPoint(0, 0), GetListDocumentSize(list, 0, 17, 17, -1));
    const cListLayout report = ReportLayout();
    // A report document is as wide as the header width when one is given, else 300 - 17 = 283;
    // height is five rows of 20.
    EXPECT_EQ(cPoint(250, 5 * 20), GetListDocumentSize(report, 5, 300, 17, 250));
    EXPECT_EQ(cPoint(283, 5 * 20), GetListDocumentSize(report, 5, 300, 17, -1));
}

// ---- Selection.

TEST(ListBoxRules, SelectionOperations)
{
    const cListLayout report = ReportLayout();  // cells (1, 20i + 1) - (300, 20i + 19)
    const cRect band(10, 19, 20, 41);            // touches cell 0's bottom, meets cell 1, stops at cell 2's top
    struct Case
    {
        const char* name;
        std::string start;
        std::function<bool(cFlags&, cChangedItems&)> op;
        bool result;
        std::string end;
        cChangedItems changed;
    } cases[] = {
        {"select alone", "11000", [](auto& f, auto& c) { return ListSelectItem(f, 3, false, false, c); }, true, "00010",
         {0, 1, 3}},
        {"select toggles a selected item", "11000", [](auto& f, auto& c) { return ListSelectItem(f, 0, false, true, c); },
         true, "01000", {0}},
        {"select extends, selected stays", "11000", [](auto& f, auto& c) { return ListSelectItem(f, 1, true, false, c); },
         true, "11000", {}},
        {"select out of range", "11000", [](auto& f, auto& c) { return ListSelectItem(f, 5, false, false, c); }, false,
         "11000", {}},
        {"extend from unselected: exactly the range", "10001",
         [](auto& f, auto& c) { return ListExtendSelection(f, 1, 3, false, c); }, true, "01110", {0, 1, 2, 3, 4}},
        {"extend from selected: range added", "11001",
         [](auto& f, auto& c) { return ListExtendSelection(f, 1, 3, false, c); }, true, "11111", {2, 3}},
        {"extend from selected with toggle: range added", "01000",
         [](auto& f, auto& c) { return ListExtendSelection(f, 1, 3, true, c); }, true, "01110", {2, 3}},
        {"extend from unselected with toggle: range but 'to' cleared", "10111",
         [](auto& f, auto& c) { return ListExtendSelection(f, 1, 3, true, c); }, true, "10011", {2}},
        {"range with keep", "10000", [](auto& f, auto& c) { return ListSelectRange(f, 3, 1, true, c); }, true, "11110",
         {1, 2, 3}},
        {"range without keep", "10000", [](auto& f, auto& c) { return ListSelectRange(f, 3, 1, false, c); }, true,
         "01110", {0, 1, 2, 3}},
        {"stale anchor: range clamped into the items", "10000",
         [](auto& f, auto& c) { return ListSelectRange(f, 7, 2, false, c); }, true, "00111", {0, 2, 3, 4}},
        {"stale anchor: extend from past the end does nothing", "10000",
         [](auto& f, auto& c) { return ListExtendSelection(f, 7, 2, false, c); }, false, "10000", {}},
        {"range over no items", "", [](auto& f, auto& c) { return ListSelectRange(f, 0, 0, false, c); }, false, "", {}},
        {"band", "00101",
         [&](auto& f, auto& c) {
             // The band selects items 0 and 1 and, without extending, clears 2 and 4; items 0, 1,
             // 2 and 4 changed, 3 did not.
             ListSelectInRect(f, report, false, false, band, c);
             return true;
         },
         true, "11000", {0, 1, 2, 4}},
        {"band extending", "00101",
         [&](auto& f, auto& c) {
             // Extending keeps 2 and 4 selected, so only the newly selected 0 and 1 are reported.
             ListSelectInRect(f, report, true, false, band, c);
             return true;
         },
         true, "11101", {0, 1}},
        {"band toggling", "10001",
         [&](auto& f, auto& c) {
             // Toggling flips exactly the two items the band meets: 0 is cleared and 1 set.
             ListSelectInRect(f, report, false, true, band, c);
             return true;
         },
         true, "01001", {0, 1}},
        {"deselect one", "11000", [](auto& f, auto& c) { return ListDeselectItem(f, 1, c); }, true, "10000", {1}},
        {"deselect all", "11001",
         [](auto& f, auto& c) {
             // Only items that were selected are reported as changed.
             ListDeselectAll(f, c);
             return true;
         },
         true, "00000", {0, 1, 4}},
    };
    // Each case starts from a fresh flag store and change list, then checks the return value, the
    // final mask and the changed indices in order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cFlags flags(c.start);
        cChangedItems changed;
        EXPECT_EQ(c.result, c.op(flags, changed));
        EXPECT_EQ(c.end, flags.Selected());
        EXPECT_EQ(c.changed, changed);
    }
}

TEST(ListBoxRules, CurrentAfterDelete)
{
    // Arguments are the current index, then the deleted one: a deletion before current shifts it
    // down by one, one after it leaves it unchanged.
    EXPECT_EQ(2, CurrentAfterDelete(3, 1));   // an item before it: the same item stays current
    EXPECT_EQ(2, CurrentAfterDelete(3, 3));   // the current item itself: the one before
    EXPECT_EQ(-1, CurrentAfterDelete(0, 0));  // the current item at 0: none
    EXPECT_EQ(1, CurrentAfterDelete(1, 3));
    EXPECT_EQ(-1, CurrentAfterDelete(-1, 0));
}

// ---- Sort.

struct cSortItem
{
    // An empty pointer stands for an item with no text, which the comparison receives as null.
    std::unique_ptr<Container::cWideString> text;
    int32_t id = 0;
};

// The returned pointers point into store, so store must not grow or be cleared while they are in
// use; each id records the item's input position.
std::vector<cSortItem*> MakeItems(const std::vector<const char16_t*>& texts, std::vector<cSortItem>& store)
{
    store.clear();
    store.resize(texts.size());
    std::vector<cSortItem*> items;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i])
            store[i].text = std::make_unique<Container::cWideString>(texts[i]);
        store[i].id = int32_t(i);
        items.push_back(&store[i]);
    }
    return items;
}

int32_t CompareItems(const cSortItem* a, const cSortItem* b)
{
    return CompareListTexts(a->text.get(), b->text.get());
}

TEST(ListBoxRules, SortNullsAndCase)
{
    std::vector<cSortItem> store;
    // Lower-case folding puts '_' (0x5F) before letters.
    std::vector<cSortItem*> items = MakeItems({u"beta", nullptr, u"Alpha", u"_x", u"alpha2", nullptr}, store);
    // Ascending puts the two null texts first, in either order since the sort need not be stable,
    // then _x, Alpha, alpha2 and beta; Alpha precedes alpha2 because after folding it is a prefix.
    QuickSortListItems(items, false, CompareItems);
    std::vector<int32_t> ids;
    for (auto* i : items)
        ids.push_back(i->id);
    EXPECT_TRUE((ids == std::vector<int32_t>{1, 5, 3, 2, 4, 0}) || (ids == std::vector<int32_t>{5, 1, 3, 2, 4, 0}));

    // Descending reverses the order and puts the nulls last.
    QuickSortListItems(items, true, CompareItems);
    ids.clear();
    for (auto* i : items)
        ids.push_back(i->id);
    EXPECT_TRUE((ids == std::vector<int32_t>{0, 4, 2, 3, 1, 5}) || (ids == std::vector<int32_t>{0, 4, 2, 3, 5, 1}));
}

// Sorting an already sorted list of 5,000 texts both ways on a 64 KiB stack: one recursion per
// item would overflow it.
void* SortOnSmallStack(void* arg)
{
    // The flag is written only on this thread and read by the test after pthread_join, which
    // orders the accesses.
    auto* ok = static_cast<bool*>(arg);
    std::vector<cSortItem> store(5000);
    std::vector<cSortItem*> items;
    for (int32_t i = 0; i < 5000; ++i) {
        Container::cWideString t;
        // Zero padding makes text order match numeric order, so the input is already sorted.
        t.Format(u"file%05d", i);
        store[size_t(i)].text = std::make_unique<Container::cWideString>(t);
        store[size_t(i)].id = i;
        items.push_back(&store[size_t(i)]);
    }
    *ok = true;
    // Each pass sorts the previous pass's output, so both directions meet input that is already in
    // order and input that is reversed.
    for (bool descending : {false, false, true, true, false}) {
        QuickSortListItems(items, descending, CompareItems);
        // Once any position is wrong, ok stays false for the rest.
        for (int32_t i = 0; i < 5000; ++i)
            *ok = *ok && items[size_t(i)]->id == (descending ? 4999 - i : i);
    }
    return nullptr;
}

TEST(ListBoxRules, SortSortedListsOnSmallStack)
{
    pthread_attr_t attr;
    ASSERT_EQ(0, pthread_attr_init(&attr));
    // The reduced stack applies only to the thread created with these attributes; the test's own
    // thread keeps its default.
    ASSERT_EQ(0, pthread_attr_setstacksize(&attr, 64 * 1024));
    bool ok = false;
    pthread_t thread;
    ASSERT_EQ(0, pthread_create(&thread, &attr, SortOnSmallStack, &ok));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_TRUE(ok);
}

// ---- Keyboard.

TEST(ListBoxRules, Navigation)
{
    using namespace ListKey;
    // 10 items, 3 columns, a page of 4.
    struct Case
    {
        const char* name;
        uint32_t key;
        int32_t current;
        bool report;
        int32_t want;
    } cases[] = {
        {"icon Down on the last row", kDown, 9, false, 9},
        {"icon Down with no item below", kDown, 7, false, 7},
        {"icon Down a row", kDown, 4, false, 7},
        {"icon Up a row", kUp, 4, false, 1},
        {"icon Up on the first row", kUp, 2, false, 2},
        {"report Down one", kDown, 4, true, 5},
        {"report Up one", kUp, 4, true, 3},
        {"Page Down a page", kPageDown, 2, false, 6},
        {"Page Down stops at the last", kPageDown, 8, false, 9},
        {"Page Up a page", kPageUp, 6, false, 2},
        {"Page Up stops at the first", kPageUp, 2, false, 0},
        {"Home", kHome, 5, true, 0},
        {"End", kEnd, 5, true, 9},
        {"Left at the first", kLeft, 0, false, 0},
        {"Right with no current item", kRight, -1, false, 0},
        {"Right at the last", kRight, 9, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With 10 items, 3 columns and a page of 4: icon Down from 4 gives 7, but from 7 the item
        // below would be 10, so it stays; Page Down from 8 stops at 9; Right with no current item
        // starts at 0.
        EXPECT_EQ(c.want, ListNavigate(c.key, c.current, 10, 3, 4, c.report));
    }
    // A zero second argument yields the first value unchanged; otherwise 100 against 24 gives 4.
    EXPECT_EQ(100, GetListKeyPage(100, 0));
    EXPECT_EQ(4, GetListKeyPage(100, 24));
    EXPECT_TRUE(IsListNavigationKey(kPageUp) && IsListNavigationKey(kDown));
    EXPECT_FALSE(IsListNavigationKey(0x20) || IsListNavigationKey(0x29));
}

TEST(ListBoxRules, TypeAhead)
{
    std::vector<Container::cWideString> texts;
    for (const char16_t* t : {u"apple", u"Avocado", u"banana", u"apricot", u"berry"})
        texts.emplace_back(t);
    texts.emplace_back();  // a null text matches nothing
    auto at = [&](int32_t i) -> const Container::cWideString& { return texts[size_t(i)]; };
    const int32_t count = int32_t(texts.size());
    auto search = [&](const char16_t* buffer, int32_t current) {
        return ListTypeAhead(Container::cWideString(buffer), current, count, at);
    };

    // The same letter three times moves on each time and wraps.
    EXPECT_EQ(1, search(u"a", 0));
    EXPECT_EQ(3, search(u"aa", 1));
    EXPECT_EQ(0, search(u"aaa", 3));
    // Two different letters start at the current item: it stays when it matches both.
    EXPECT_EQ(3, search(u"ap", 3));
    EXPECT_EQ(1, search(u"AV", 3));
    EXPECT_EQ(2, search(u"b", -1));
    // Berry matches "b" but a single letter moves on: the search passes the null text at 5 and
    // wraps to banana at 2.
    EXPECT_EQ(2, search(u"b", 4));  // wraps past the end
    EXPECT_EQ(-1, search(u"z", 0));
    EXPECT_EQ(-1, search(u"applesauce", 0));
    // An empty buffer matches no item.
    EXPECT_EQ(-1, ListTypeAhead(Container::cWideString(), 0, count, at));
}

// ---- Scrolling and sizes.

TEST(ListBoxRules, EnsureVisiblePerDirection)
{
    // The view is 100 wide and 100 high, starting at document y 200.
    const cRect view(0, 200, 100, 300);  // the view in document coordinates: scrolled down 200
    struct Case
    {
        const char* name;
        cRect cell;
        bool moves;
        int32_t x, y;
    } cases[] = {
        {"inside", {10, 220, 50, 300}, false, 7, 200},
        {"below: scroll down just enough", {10, 350, 50, 370}, true, 7, 270},
        {"above: to its top", {10, 150, 50, 170}, true, 7, 150},
        {"right only", {120, 250, 180, 270}, true, 80, 200},
        {"left and below", {-10, 290, 30, 310}, true, -10, 210},
        {"taller than the view: its end", {10, 250, 50, 400}, true, 7, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // x and y are the scroll position in and out; the rule returns whether it changed them.
        int32_t x = 7, y = 200;
        // Worked: a cell ending at 370 needs y = 370 - 100 = 270; one right of the view ending at
        // 180 needs x = 80; a cell taller than the view is scrolled so its bottom, 400 - 100 =
        // 300, shows.
        EXPECT_EQ(c.moves, ListEnsureVisible(view, c.cell, x, y));
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
    }
}

TEST(ListBoxRules, ZoomAndImageSizes)
{
    struct Case
    {
        int32_t height, delta, want;
    } cases[] = {
        {16, -8, 16}, {20, -8, 16}, {17, -8, 16}, {64, -8, 56}, {252, 8, 256}, {255, 8, 256}, {256, 8, 256}, {64, 0, 64},
    };
    // Zoomed heights are held between 16 and 256: 20 - 8 gives 16, 252 + 8 gives 256, and a delta
    // of 0 keeps 64.
    for (const Case& c : cases)
        EXPECT_EQ(c.want, ZoomListImageHeight(c.height, c.delta)) << c.height << " " << c.delta;

    cListItemSizes base{32, 24, 40, 30, 48, 44};
    int32_t width = -1;
    // The width keeps the base image's 32:24 aspect: 48 * 32 / 24 = 64.
    ASSERT_TRUE(ZoomListImageWidth(base, 48, width));
    EXPECT_EQ(64, width);
    EXPECT_FALSE(ZoomListImageWidth(cListItemSizes(), 48, width));  // before SetItemSizes: no zoom
    // Margins around the image are kept: cells 8 and 6 larger, items 16 and 20 larger than the 64
    // by 48 image.
    EXPECT_EQ((cListItemSizes{64, 48, 72, 54, 80, 68}), ListSizesForImage(base, 64, 48));
}

}  // namespace
