/*
 * Checks the tree layout rules against small hand-built trees: the row iterator's depth, indent,
 * position and row height, the tile grid, the rectangles of a row's parts, hit testing, drop
 * targets, range selection, flag clearing, parent and neighbour lookups, scrolling into view and
 * subtree deletion. Most tests build cSampleTree, whose fixed heights (19 for groups, 20 for
 * leaves) and 300-wide view give the positions the expected values are worked from. Walk and
 * RectsOf drive a cTreeRowIterator and record what it reports, and Names and Flagged turn the
 * results into comma-separated text for comparison.
 */
#include "window/TreeRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Window;

// AddChild takes ownership of the new item and returns a pointer to it; the flags are set
// afterwards, replacing the default.
cTreeItem* Add(cTreeItem& parent, const char16_t* text, uint32_t flags = 0)
{
    cTreeItem* item = parent.AddChild(std::make_unique<cTreeItem>(text));
    item->flags = flags;
    return item;
}

// Each char16_t is narrowed to char, which is enough for the ASCII names these tests use.
std::string Names(const std::vector<cTreeItem*>& items)
{
    std::string s;
    for (const cTreeItem* item : items) {
        if (!s.empty())
            s += ',';
        for (const char16_t* c = item->text.GetText(); *c; ++c)
            s += char(*c);
    }
    return s;
}

// root: A (expanded: a1, a2), B (collapsed: b1), c, D (a group without children).
struct cSampleTree
{
    // A carries kExpanded, so its children are rows; B has a child but no flag, so it stays
    // collapsed; D has kHasChildren without any child.
    cSampleTree()
    {
        A = Add(root, u"A", TreeItemFlag::kExpanded);
        a1 = Add(*A, u"a1");
        a2 = Add(*A, u"a2");
        B = Add(root, u"B");
        b1 = Add(*B, u"b1");
        c = Add(root, u"c");
        D = Add(root, u"D", TreeItemFlag::kHasChildren);
        metrics.groupRowHeight = 19;
        metrics.leafRowHeight = 20;
        metrics.view = cRect(0, 0, 300, 200);
    }
    // The root itself is never a row: the walk begins with A at row 0.
    cTreeItem root;
    cTreeItem *A, *a1, *a2, *B, *b1, *c, *D;
    cTreeMetrics metrics;
};

// One row as the iterator reported it.
struct cRow
{
    std::string name;
    int32_t depth, x, y, height, row;
};

// With expandedOnly false the walk also enters collapsed groups.
std::vector<cRow> Walk(const cTreeItem& root, const cTreeMetrics& m, bool expandedOnly = true)
{
    std::vector<cRow> rows;
    for (cTreeRowIterator it(root, m, expandedOnly); !it.Done(); it.Next())
        rows.push_back({Names({it.Item()}), it.Depth(), it.X(), it.Y(), it.RowHeight(), it.Row()});
    return rows;
}

// Sizes are asserted first, so the loop can index both vectors.
void ExpectRows(const std::vector<cRow>& got, const std::vector<cRow>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].depth, want[i].depth);
        EXPECT_EQ(got[i].x, want[i].x);
        EXPECT_EQ(got[i].y, want[i].y);
        EXPECT_EQ(got[i].height, want[i].height);
        EXPECT_EQ(got[i].row, want[i].row);
    }
}

// Y adds up the heights of the rows before it: A 0, a1 19, a2 39, B 59, c 78 (59 + 19), D 98 (78 +
// 20); x is 16 per depth level.
TEST(TreeRules, IteratorWalksExpandedRowsWithIndentAndRowHeights)
{
    cSampleTree t;
    // Groups (the childless D included) take the group height, leaves 20; B's child is skipped.
    ExpectRows(Walk(t.root, t.metrics), {{"A", 0, 0, 0, 19, 0},
                                         {"a1", 1, 16, 19, 20, 1},
                                         {"a2", 1, 16, 39, 20, 2},
                                         {"B", 0, 0, 59, 19, 3},
                                         {"c", 0, 0, 78, 20, 4},
                                         {"D", 0, 0, 98, 19, 5}});
    // The walk over everything enters the collapsed group.
    std::string all;
    for (const cRow& r : Walk(t.root, t.metrics, false))
        all += r.name + ' ';
    EXPECT_EQ(all, "A a1 a2 B b1 c D ");
    cTreeItem empty;
    // A root without children gives an iterator that is done from the start.
    EXPECT_TRUE(cTreeRowIterator(empty, t.metrics).Done());
}

// In the grid style every leaf is a 68-high tile and counts as its own row; a new tile row starts
// 68 lower, so t0 and t1 sit at 19, t2 and t3 at 87, t4 at 155, and H follows at 155 + 68 = 223.
TEST(TreeRules, GridLeavesAreTilesPerRow)
{
    cTreeItem root;
    cTreeItem* g = Add(root, u"G", TreeItemFlag::kExpanded);
    for (const char16_t* name : {u"t0", u"t1", u"t2", u"t3", u"t4"})
        Add(*g, name);
    Add(root, u"H", TreeItemFlag::kHasChildren);
    cTreeMetrics m;
    m.style = TreeStyle::kGrid;
    m.groupRowHeight = 19;

    // 200 wide, depth 1: (200 - 16) / 68 = 2 tiles per row.
    m.view = cRect(0, 0, 200, 100);
    ExpectRows(Walk(root, m), {{"G", 0, 0, 0, 19, 0},
                               {"t0", 1, 16, 19, 68, 1},
                               {"t1", 1, 84, 19, 68, 2},
                               {"t2", 1, 16, 87, 68, 3},
                               {"t3", 1, 84, 87, 68, 4},
                               {"t4", 1, 16, 155, 68, 5},
                               {"H", 0, 0, 223, 19, 6}});

    // A view narrower than one tile (even narrower than the indent) gives one tile per row.
    for (int32_t width : {50, 10}) {
        m.view = cRect(0, 0, width, 100);
        // The result is clamped to one tile even when the width less the 16 indent is negative.
        EXPECT_EQ(TreeTilesPerRow(m, 1), 1);
        std::vector<cRow> rows = Walk(root, m);
        for (int32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(rows[size_t(i) + 1].x, 16);
            EXPECT_EQ(rows[size_t(i) + 1].y, 19 + 68 * i);
        }
    }
    // A tile width below 1 counts as 1.
    m.view = cRect(0, 0, 200, 100);
    m.tileWidth = 0;
    // With the tile width taken as 1, (200 - 16) / 1 = 184 tiles fit.
    EXPECT_EQ(TreeTilesPerRow(m, 1), 184);
    // G, its five tiles and H still give seven rows.
    EXPECT_EQ(Walk(root, m).size(), 7u);
}

// The rectangles of the named row.
cTreeItemRects RectsOf(const cTreeItem& root, const cTreeMetrics& m, const cTreeItem* item, int32_t textWidth,
                       int32_t* result = nullptr)
{
    // TreeItemRects is called while the iterator stands on the item, so it uses that row's depth
    // and position; its return value is handed back through result when one is given.
    cTreeItemRects r;
    for (cTreeRowIterator it(root, m); !it.Done(); it.Next()) {
        if (it.Item() == item) {
            const int32_t value = TreeItemRects(r, it, textWidth);
            if (result)
                *result = value;
            return r;
        }
    }
    // A missing row fails the test and returns empty rectangles.
    ADD_FAILURE() << "row not found";
    return r;
}

// For "all and image": glyph 19 to 32 (13 square around the row centre 29), a gap of 3, state box
// 35 to 47, a gap of 2, image 49 to 65, a gap of 4, text 69 to 109; the row and the band end at
// the larger of the view's right edge and the text's right edge, so a 400-wide text gives 69 + 400
// = 469.
TEST(TreeRules, ItemRectsFollowGlyphStateBoxAndImage)
{
    struct cCase
    {
        const char* name;
        uint32_t style;
        bool images;
        int32_t textWidth;
        cRect glyph, stateBox, image, text, row, back;
    };
    // a1: depth 1, y 19, leaf row 20 (centre 29); text height 16, icons 16 x 16, view 300 wide.
    const cCase cases[] = {
        // Without the glyph style everything starts at the left edge, whatever the depth.
        {"plain", 0, false, 40, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {4, 20, 44, 38}, {0, 19, 300, 39},
         {16, 19, 300, 39}},
        {"glyph", TreeStyle::kExpandGlyph, false, 40, {19, 23, 32, 36}, {32, 23, 32, 23}, {32, 23, 32, 23},
         {36, 20, 76, 38}, {0, 19, 300, 39}, {16, 19, 300, 39}},
        {"state box", TreeStyle::kStateBox, false, 40, {0, 0, 0, 0}, {3, 23, 15, 35}, {15, 23, 15, 23},
         {19, 20, 59, 38}, {0, 19, 300, 39}, {16, 19, 300, 39}},
        {"all and image", TreeStyle::kExpandGlyph | TreeStyle::kStateBox, true, 40, {19, 23, 32, 36},
         {35, 23, 47, 35}, {49, 21, 65, 37}, {69, 20, 109, 38}, {0, 19, 300, 39}, {16, 19, 300, 39}},
        // A text past the view's right edge widens the row and the band.
        {"wide text", TreeStyle::kExpandGlyph | TreeStyle::kStateBox, true, 400, {19, 23, 32, 36},
         {35, 23, 47, 35}, {49, 21, 65, 37}, {69, 20, 469, 38}, {0, 19, 469, 39}, {16, 19, 469, 39}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cSampleTree t;
        t.metrics.style = c.style;
        t.metrics.hasImages = c.images;
        // Image index 0 makes the image take room wherever the metrics have images.
        t.a1->image = 0;
        int32_t right = 0;
        const cTreeItemRects r = RectsOf(t.root, t.metrics, t.a1, c.textWidth, &right);
        EXPECT_EQ(r.glyph, c.glyph);
        EXPECT_EQ(r.stateBox, c.stateBox);
        EXPECT_EQ(r.image, c.image);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.row, c.row);
        EXPECT_EQ(r.back, c.back);
        // The returned value is the row's right edge.
        EXPECT_EQ(right, c.row.right);
    }

    // The right edge follows the horizontal scroll position; an image index of -1 takes no room.
    cSampleTree t;
    // The view's right edge 300 plus the scroll position 50 gives 350; a1's image stays at its
    // default, so with no glyph or state box the text starts 4 from the left edge.
    t.metrics.scrollX = 50;
    t.metrics.hasImages = true;
    const cTreeItemRects r = RectsOf(t.root, t.metrics, t.a1, 40);
    EXPECT_EQ(r.row.right, 350);
    EXPECT_EQ(r.text.left, 4);
}

// The tile is 68 square at a1's position; the band is inset by 2, the text fills its bottom 18
// pixels, and the 16-wide image is centred at x 50; the returned value is the band's bottom.
TEST(TreeRules, GridLeafRectsAreCentredInTheTile)
{
    cSampleTree t;
    t.metrics.style = TreeStyle::kGrid;
    // a1 is the first tile of A at (16, 19).
    int32_t bottom = 0;
    const cTreeItemRects r = RectsOf(t.root, t.metrics, t.a1, 40, &bottom);
    EXPECT_EQ(r.row, cRect(16, 19, 84, 87));
    EXPECT_EQ(r.back, cRect(18, 21, 82, 85));
    EXPECT_EQ(r.image, cRect(42, 35, 58, 51));  // (64 - 20) / 2 below the top, less half the icon
    EXPECT_EQ(r.text, cRect(18, 67, 82, 85));
    EXPECT_TRUE(r.glyph.IsEmpty());
    EXPECT_TRUE(r.stateBox.IsEmpty());
    EXPECT_EQ(bottom, 85);
}

// With text width 40, a1's parts lie as in the rectangles test: glyph 19 to 32, state box 35 to
// 47, image 49 to 65 and text 69 to 109; x 55 falls on the image, which counts as the row, y 117
// is D's bottom edge and so outside it, and x 310 is past the 300-wide view.
TEST(TreeRules, HitTestParts)
{
    cSampleTree t;
    t.metrics.style = TreeStyle::kExpandGlyph | TreeStyle::kStateBox;
    t.metrics.hasImages = true;
    t.a1->image = 0;
    t.a1->textWidth = 40;
    struct cCase
    {
        int32_t x, y;
        bool hit;
        int32_t part;
        cTreeItem* item;
    };
    const cCase cases[] = {
        {20, 25, true, TreeHitPart::kGlyph, t.a1},    {5, 5, true, TreeHitPart::kGlyph, t.A},
           {40, 25, true, TreeHitPart::kStateBox, t.a1},
        {80, 25, true, TreeHitPart::kText, t.a1},     {200, 25, true, TreeHitPart::kRow, t.a1},
        {55, 25, true, TreeHitPart::kRow, t.a1},      {200, 5, true, TreeHitPart::kRow, t.A},
        {200, 100, true, TreeHitPart::kRow, t.D},     {200, 117, false, TreeHitPart::kNothing, nullptr},
        {310, 25, false, TreeHitPart::kNothing, nullptr},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        cTreeHit hit;
        // The item is preset to c so that a miss is seen to reset it to null.
        hit.item = t.c;
        EXPECT_EQ(TreeHitTest(t.root, t.metrics, c.x, c.y, hit), c.hit);
        EXPECT_EQ(hit.part, c.part);
        EXPECT_EQ(hit.item, c.item);
    }
    cTreeHit hit;
    ASSERT_TRUE(TreeHitTest(t.root, t.metrics, 20, 25, hit));
    EXPECT_EQ(hit.group, t.A);
    // A hit also reports the group that holds the item and the row's rectangle.
    EXPECT_EQ(hit.row, cRect(0, 19, 300, 39));
    // A collapsed group's child is never hit; a scrolled view widens the rows by its position.
    t.metrics.scrollX = 20;
    // X 335 lies past the unscrolled width but is still inside a1's row once the view is scrolled.
    ASSERT_TRUE(TreeHitTest(t.root, t.metrics, 335, 25, hit));
    EXPECT_EQ(hit.row.right, 340);
}

// A group's row is split into quarters: its middle half drops into the group, while its top and
// bottom quarters give no target and keep the incoming into flag, except at B's top edge, where
// the leaves walked past clear it; a leaf gives a drop before it, and below the last row or
// outside every row the target is null and into is false.
TEST(TreeRules, DropTargetByRowKindAndOffset)
{
    // Rows: A group 0-19 (middle half 4-15), a1 19-39, a2 39-59, B group 59-78 (63-74), c 78-98,
    // D group 98-117 (102-113).
    struct cCase
    {
        int32_t x, y;
        bool intoBefore;
        const char* target;  // "" for none
        bool into;
    };
    const cCase cases[] = {
        {50, 9, false, "A", true},     // middle half of a group: into
        {50, 2, true, "", true},       // top quarter of a group: no target, into kept
        {50, 2, false, "", false},
        {50, 17, true, "", true},      // bottom quarter likewise
        {50, 25, true, "a1", false},   // a leaf: before it
        {50, 45, true, "a2", false},
        {50, 60, true, "", false},     // B's edge after leaves walked past: into cleared
        {50, 68, false, "B", true},
        {50, 80, true, "c", false},
        {50, 112, false, "D", true},   // a group without children can be dropped into
        {50, 150, true, "", false},    // below the last row: after it
        {400, 25, true, "", false},    // outside every row
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " into " << c.intoBefore);
        cSampleTree t;
        cTreeItem* target = t.c;
        bool into = c.intoBefore;
        // Both the target and the into flag are written through references; the target starts as c
        // so that a null result is visible.
        TreeDropTarget(t.root, t.metrics, c.x, c.y, target, into);
        EXPECT_EQ(target ? Names({target}) : std::string(), c.target);
        EXPECT_EQ(into, c.into);
    }
}

// All rows are walked, collapsed ones included, with default metrics, and the items carrying the
// bit are collected in walk order.
std::string Flagged(const cTreeItem& root, uint32_t bit)
{
    std::vector<cTreeItem*> items;
    const cTreeMetrics m;
    for (cTreeRowIterator it(root, m, false); !it.Done(); it.Next())
        if (it.Item()->flags & bit)
            items.push_back(it.Item());
    return Names(items);
}

// Without toggle every row from the anchor towards the item gets the flag, and only rows that
// lacked it are reported as changed; going upward the range stops before the anchor. With toggle
// each row in the range flips, so L2 loses its selection and is reported too.
TEST(TreeRules, SelectBetweenAboveAndBelowTheAnchor)
{
    struct cCase
    {
        const char* name;
        int anchor, item;
        bool toggle;
        const char* selected;
        const char* changed;
    };
    // Five leaves L0..L4 with L2 selected before each case.
    const cCase cases[] = {
        {"below", 1, 3, false, "L1,L2,L3", "L1,L3"},
        {"above stops before the anchor", 3, 1, false, "L1,L2", "L1"},
        {"same row", 2, 2, false, "L2", ""},
        {"toggle below", 1, 3, true, "L1,L3", "L1,L2,L3"},
        {"toggle above", 4, 0, true, "L0,L1,L3", "L0,L1,L2,L3"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cTreeItem root;
        std::vector<cTreeItem*> leaves;
        for (const char16_t* name : {u"L0", u"L1", u"L2", u"L3", u"L4"})
            leaves.push_back(Add(root, name));
        leaves[2]->flags = TreeItemFlag::kSelected;
        std::vector<cTreeItem*> changed;
        TreeSetFlagBetween(root, leaves[size_t(c.anchor)], leaves[size_t(c.item)], c.toggle, TreeItemFlag::kSelected,
                           changed);
        EXPECT_EQ(Flagged(root, TreeItemFlag::kSelected), c.selected);
        EXPECT_EQ(Names(changed), c.changed);
    }
}

TEST(TreeRules, ClearingLeavesCollapsedRowsAndOtherBits)
{
    cSampleTree t;
    t.b1->flags |= TreeItemFlag::kSelected | TreeItemFlag::kMarked;
    t.c->flags |= TreeItemFlag::kSelected | TreeItemFlag::kMarked;
    t.a2->flags |= TreeItemFlag::kMarked;
    std::vector<cTreeItem*> changed;
    // B is collapsed, so b1 keeps kSelected; clearing one bit leaves kMarked untouched on every
    // item.
    TreeClearFlag(t.root, TreeItemFlag::kSelected, changed);
    EXPECT_EQ(Names(changed), "c");
    EXPECT_EQ(Flagged(t.root, TreeItemFlag::kSelected), "b1");
    EXPECT_EQ(Flagged(t.root, TreeItemFlag::kMarked), "a2,b1,c");
    changed.clear();
    TreeClearFlag(t.root, TreeItemFlag::kMarked, changed);
    EXPECT_EQ(Names(changed), "a2,c");

    // Only selected top-level items count for a drag.
    t.A->flags |= TreeItemFlag::kSelected;
    t.a1->flags |= TreeItemFlag::kSelected;
    t.D->flags |= TreeItemFlag::kSelected;
    std::vector<cTreeItem*> top;
    TreeSelectedTopItems(t.root, top);
    EXPECT_EQ(Names(top), "A,D");
}

TEST(TreeRules, ParentsAndNeighbourRows)
{
    cSampleTree t;
    // The parent search covers the whole tree, collapsed groups included, gives the root for
    // top-level items and null for an item outside the tree or for null.
    EXPECT_EQ(TreeFindParent(t.root, t.a2), t.A);
    EXPECT_EQ(TreeFindParent(t.root, t.b1), t.B);  // found inside a collapsed group
    EXPECT_EQ(TreeFindParent(t.root, t.c), &t.root);
    cTreeItem stranger;
    EXPECT_EQ(TreeFindParent(t.root, &stranger), nullptr);
    EXPECT_EQ(TreeFindParent(t.root, nullptr), nullptr);

    // A null start gives the first visible row when moving forward and the last when moving back;
    // past either end the result is null.
    EXPECT_EQ(TreeNeighbourRow(t.root, nullptr, true), t.A);
    EXPECT_EQ(TreeNeighbourRow(t.root, nullptr, false), t.D);
    EXPECT_EQ(TreeNeighbourRow(t.root, t.A, true), t.a1);
    EXPECT_EQ(TreeNeighbourRow(t.root, t.B, true), t.c);  // the collapsed child is skipped
    EXPECT_EQ(TreeNeighbourRow(t.root, t.B, false), t.a2);
    EXPECT_EQ(TreeNeighbourRow(t.root, t.A, false), nullptr);
    EXPECT_EQ(TreeNeighbourRow(t.root, t.D, true), nullptr);
}

// When the row lies below the view, the new position is its bottom less the view height (100 + 20
// - 80 = 40); when it lies above, its top; a row taller than the view gets the bottom rule, 10 +
// 200 - 80 = 130; the new position is checked only when scrolling is reported.
TEST(TreeRules, EnsureVisiblePosition)
{
    struct cCase
    {
        int32_t y, height, position, viewHeight;
        bool scroll;
        int32_t newPosition;
    };
    const cCase cases[] = {
        {100, 20, 0, 80, true, 40},   // below: ends at the view's bottom
        {40, 20, 30, 80, false, 0},   // inside
        {30, 20, 30, 80, false, 0},   // top at the position
        {10, 20, 30, 80, true, 10},   // above: starts at the top
        {10, 200, 30, 80, true, 130}, // taller than the view: its bottom wins
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " at " << c.position);
        int32_t position = -1;
        EXPECT_EQ(TreeEnsureVisibleY(c.y, c.height, c.position, c.viewHeight, position), c.scroll);
        if (c.scroll) {
            EXPECT_EQ(position, c.newPosition);
        }
    }
    cSampleTree t;
    int32_t y = -1, h = -1;
    TreeRowOf(t.root, t.metrics, t.B, y, h);
    EXPECT_EQ(y, 59);
    EXPECT_EQ(h, 19);
    // B1 lies inside the collapsed B, so the expected answer is y 0 with the leaf height 20.
    TreeRowOf(t.root, t.metrics, t.b1, y, h);  // not visible
    EXPECT_EQ(y, 0);
    EXPECT_EQ(h, 20);
}

// DeleteChildren calls the callback for every item of the subtree, children before their parent,
// and Forget nulls each item slot holding the deleted item, empties any hit record whose group or
// item it is, and drops it from the lists, while slots pointing at surviving items stay as they
// were.
TEST(TreeRules, DeleteChildrenClearsEveryPointerIntoTheSubtree)
{
    cSampleTree t;
    cTreeItem* sub = Add(*t.A, u"S", TreeItemFlag::kExpanded);
    cTreeItem* x = Add(*sub, u"x");
    sub->columnTexts.emplace_back(u"col");

    cTreeItem* current = t.a1;
    cTreeItem* pending = sub;
    cTreeItem* drop = x;
    cTreeItem* dragTarget = t.a2;
    cTreeItem* keep = t.c;
    // The hit record's fields are the part, the group, the item and the row, so hover holds sub as
    // its group and x as its item.
    cTreeHit hover{TreeHitPart::kText, sub, x, cRect(0, 0, 5, 5)};
    cTreeHit pressed{TreeHitPart::kRow, t.A, t.a2, cRect()};
    cTreeHit outside{TreeHitPart::kRow, &t.root, t.c, cRect()};
    std::vector<cTreeItem*> dragged{t.c, t.a1, sub};
    cTreeItemSlots slots;
    slots.items = {&current, &pending, &drop, &dragTarget, &keep};
    slots.hits = {&hover, &pressed, &outside};
    slots.lists = {&dragged};

    std::vector<std::string> deleted;
    t.A->DeleteChildren([&](cTreeItem* item) {
        deleted.push_back(Names({item}));
        slots.Forget(item);
    });
    EXPECT_EQ(deleted, (std::vector<std::string>{"a1", "a2", "x", "S"}));  // deepest first
    EXPECT_TRUE(t.A->children.empty());
    EXPECT_EQ(current, nullptr);
    EXPECT_EQ(pending, nullptr);
    EXPECT_EQ(drop, nullptr);
    EXPECT_EQ(dragTarget, nullptr);
    EXPECT_EQ(keep, t.c);
    EXPECT_EQ(hover.item, nullptr);
    EXPECT_EQ(hover.group, nullptr);
    // A hit record whose group was deleted also has its part reset to nothing.
    EXPECT_EQ(hover.part, 0);
    EXPECT_EQ(pressed.item, nullptr);
    // Pressed keeps A, which survives, but loses the deleted a2; outside names only survivors and
    // stays whole.
    EXPECT_EQ(outside.item, t.c);
    EXPECT_EQ(Names(dragged), "c");
    // The walks go on over what is left (the sanitizer build catches any read of a freed item).
    EXPECT_EQ(Walk(t.root, t.metrics).size(), 4u);
}

}  // namespace
