#pragma once
// The tree window's item record and its computations over plain values, so that they build and test
// everywhere: the walk over the visible rows with each row's position, a row's rectangles, hit
// testing, the drop target of a drag, the selection and mark walks, the parent search, deleting an
// item's children with the clean-up of every pointer that still names them, and EnsureVisible's
// position. The window class measures, paints and notifies around these results.

#include "base/Rect.h"
#include "base/WideString.h"
#include "skin/ItemRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Window
{

using Skin::cTreeItemRects;

namespace TreeStyle
{
constexpr uint32_t kSingleSelect = 0x4;  // a click or key move leaves only the new item selected
constexpr uint32_t kDrag = 0x8;          // a press on a row may start a drag
constexpr uint32_t kStateBox = 0x10;     // every row shows a mark box
constexpr uint32_t kGrid = 0x20;         // leaves are tiles under their group; never a header
constexpr uint32_t kSkinHotTrack = 0x40;
constexpr uint32_t kExpandGlyph = 0x80;  // groups show an expand glyph
constexpr uint32_t kSkinFullRow = 0x200;
constexpr uint32_t kOwnerDrag = 0x400;   // the owner takes over a drag (begin-drag notification)
constexpr uint32_t kHeader = 0x800;
constexpr uint32_t kHeaderSort = 0x1000;
constexpr uint32_t kAlternateRows = 0x2000;
}  // namespace TreeStyle

namespace TreeItemFlag
{
constexpr uint32_t kSelected = 0x01;
constexpr uint32_t kMarked = 0x02;
constexpr uint32_t kHasChildren = 0x04;  // a group even without children
constexpr uint32_t kExpanded = 0x08;
constexpr uint32_t kBold = 0x10;
}  // namespace TreeItemFlag

// The pixels between two depths of the tree.
constexpr int32_t kTreeIndent = 16;

class cTreeItem;
// An item's children, owned by the item.
using cTreeItemList = std::vector<std::unique_ptr<cTreeItem>>;

// One item of the tree. It owns its children and its column texts.
class cTreeItem
{
public:
    cTreeItem() = default;
    explicit cTreeItem(const char16_t* itemText) : text(itemText) {}
    virtual ~cTreeItem() = default;

    // A group has the children flag or at least one child.
    bool IsGroup() const { return (flags & TreeItemFlag::kHasChildren) != 0 || !children.empty(); }
    bool IsExpanded() const { return (flags & TreeItemFlag::kExpanded) != 0; }
    bool IsSelected() const { return (flags & TreeItemFlag::kSelected) != 0; }
    // Appends a child, which the item then owns, and returns it.
    cTreeItem* AddChild(std::unique_ptr<cTreeItem> child);
    // Deletes the children recursively; before each item goes, onDelete (when given) hears of it,
    // deepest items first, so that the caller can drop every pointer it keeps to it.
    void DeleteChildren(const std::function<void(cTreeItem*)>& onDelete);

    Container::cWideString text;  // column 0
    Container::cWideString text2;
    Container::cWideString text3;
    int32_t highlightColumn = -1;  // the column drawn in the highlight colour
    int32_t textWidth = 0;         // the main text's width, cached when measured
    int16_t image = -1;            // -1 none; -2 ask the owner when drawing
    int16_t image2 = -1;
    uint32_t flags = 0;
    cTreeItemList children;
    std::vector<Container::cWideString> columnTexts;  // entry k holds column k + 1
    void* userValue = nullptr;                        // the owner's value
};

// The sizes and the view a walk lays rows out with.
struct cTreeMetrics
{
    uint32_t style = 0;
    int32_t textHeight = 16;
    int32_t leafRowHeight = 20;
    int32_t groupRowHeight = 20;
    int32_t measureHeight = 20;
    int32_t iconWidth = 16;
    int32_t iconHeight = 16;
    int32_t tileImageWidth = 64;
    int32_t tileImageHeight = 64;
    int32_t tileWidth = 68;
    int32_t tileHeight = 68;
    cRect view;           // the view rectangle (client coordinates)
    int32_t scrollX = 0;  // the scroll positions
    int32_t scrollY = 0;
    bool hasImages = false;  // a picture list or an image list is set
};

// The walk over the rows: depth first from the root's first child; an expanded-only walk enters
// only expanded groups. Before each step, Item() is the row and X()/Y() its position.
class cTreeRowIterator
{
public:
    cTreeRowIterator(const cTreeItem& root, const cTreeMetrics& metrics, bool expandedOnly = true);

    bool Done() const { return m_group == nullptr; }
    void Next();

    cTreeItem* Item() const { return m_group ? m_group->children[size_t(m_index)].get() : nullptr; }
    cTreeItem* Group() const { return m_group; }
    int32_t Index() const { return m_index; }
    int32_t Depth() const { return m_depth; }
    int32_t X() const { return m_x; }
    int32_t Y() const { return m_y; }
    int32_t Row() const { return m_row; }
    bool IsGridLeaf() const;
    // The height of the current row: the group or leaf row, or the tile height of a grid leaf.
    int32_t RowHeight() const;
    const cTreeMetrics& Metrics() const { return *m_metrics; }

private:
    struct cLevel
    {
        cTreeItem* group;
        int32_t index;
    };
    // Climbs out of finished groups; the walk ends above the root.
    void Settle();

    const cTreeMetrics* m_metrics;
    cTreeItem* m_group = nullptr;
    int32_t m_index = 0;
    int32_t m_depth = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_row = 0;
    bool m_expandedOnly = true;
    std::vector<cLevel> m_stack;
};

// The tiles of one grid row at a depth (at least 1; a tile width below 1 counts as 1).
int32_t TreeTilesPerRow(const cTreeMetrics& metrics, int32_t depth);

// The rectangles of the iterator's row with the main text textWidth wide. Returns the right edge of
// the row for a group or a plain row, the text bottom for a grid leaf.
int32_t TreeItemRects(cTreeItemRects& rects, const cTreeRowIterator& row, int32_t textWidth);

// What a point hits.
struct cTreeHit
{
    int32_t part = 0;  // 0 nothing, 2 the row, 3 the glyph, 4 the state box, 9 the text
    cTreeItem* group = nullptr;
    cTreeItem* item = nullptr;
    cRect row;
};
namespace TreeHitPart
{
constexpr int32_t kNothing = 0;
constexpr int32_t kRow = 2;
constexpr int32_t kGlyph = 3;
constexpr int32_t kStateBox = 4;
constexpr int32_t kText = 9;
}  // namespace TreeHitPart

// The first visible row whose rectangle (with its right edge moved by the horizontal scroll
// position) holds the document point; rows are measured with each item's cached text width.
bool TreeHitTest(const cTreeItem& root, const cTreeMetrics& metrics, int32_t x, int32_t y, cTreeHit& hit);

// The drop target at a document point: a group's middle half is "into" that group; from half a row
// above a row to its bottom is "before" a leaf, or no target for a group (into kept); a leaf walked
// past clears into; no row means no target (after the last row).
void TreeDropTarget(const cTreeItem& root, const cTreeMetrics& metrics, int32_t x, int32_t y, cTreeItem*& target,
                    bool& into);

// ---- Selection and marks over a flag bit (kSelected or kMarked), walking the visible rows.
// Items whose bit changed are appended to changed.

// Clears the bit of every visible row; rows inside collapsed groups keep it.
void TreeClearFlag(const cTreeItem& root, uint32_t bit, std::vector<cTreeItem*>& changed);
// The bit set (or inverted with toggle) on the rows from anchor to item, both included; when item
// comes first, from item to the row just before anchor.
void TreeSetFlagBetween(const cTreeItem& root, const cTreeItem* anchor, const cTreeItem* item, bool toggle,
                        uint32_t bit, std::vector<cTreeItem*>& changed);
// The selected top-level items in order.
void TreeSelectedTopItems(const cTreeItem& root, std::vector<cTreeItem*>& items);
// The group holding item, searching every item; the root for a top-level item; null when absent.
cTreeItem* TreeFindParent(const cTreeItem& root, const cTreeItem* item);
// The visible row before (or after, down) item; with no item, the last (or first) row.
cTreeItem* TreeNeighbourRow(const cTreeItem& root, const cTreeItem* item, bool down);
// The item's row top and height among the visible rows: y 0 and the leaf row height when not visible.
void TreeRowOf(const cTreeItem& root, const cTreeMetrics& metrics, const cTreeItem* item, int32_t& y,
               int32_t& height);
// EnsureVisible's new vertical position for a row (top y, height h) in a view viewHeight high at
// position; false when the row needs no scroll.
bool TreeEnsureVisibleY(int32_t y, int32_t height, int32_t position, int32_t viewHeight, int32_t& newPosition);

// The pointers a tree keeps into its items. Forget clears every one naming item: a hit record is
// cleared whole when its item or group is the one going, and the item leaves every list.
struct cTreeItemSlots
{
    std::vector<cTreeItem**> items;
    std::vector<cTreeHit*> hits;
    std::vector<std::vector<cTreeItem*>*> lists;
    // True when something was cleared.
    bool Forget(const cTreeItem* item) const;
};

}  // namespace Window
