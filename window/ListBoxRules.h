#pragma once
// The computations of the list box over plain values, so that they build and test everywhere: the
// view mode and style bits, item geometry per view mode, columns per row and the document size,
// the selection operations over the items' flags, the sort, the new current item of each
// navigation key, type-ahead matching, EnsureVisible positions, image zoom and the index rules of
// DeleteItem. The window class repaints and notifies from these results.

#include "base/Point.h"
#include "base/Rect.h"
#include "base/WideString.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Window
{

// ---- Style bits and item flags.

namespace ListBoxStyle
{
constexpr uint32_t kModeMask = 0x0F;     // 0/1 icon, 2 list, 3 report
constexpr uint32_t kTextLines = 0x10;    // icon view: a text block under each image
constexpr uint32_t kActivateOnMove = 0x80;
constexpr uint32_t kHeaderSort = 0x200;
constexpr uint32_t kVerticalInsert = 0x400;
constexpr uint32_t kShowHeader = 0x800;
constexpr uint32_t kNoBand = 0x1000;
constexpr uint32_t kHotTrack = 0x2000;
constexpr uint32_t kOwnerDraw = 0x4000;
constexpr uint32_t kCheckBoxes = 0x8000;
constexpr uint32_t kInsertDrop = 0x10000;
}  // namespace ListBoxStyle

namespace ListBoxItemFlag
{
constexpr uint32_t kSelected = 0x01;
constexpr uint32_t kChecked = 0x02;
constexpr uint32_t kThumbnail = 0x10;
constexpr uint32_t kTextImage = 0x20;
constexpr uint32_t kGhosted = 0x40;
}  // namespace ListBoxItemFlag

enum class ListViewMode
{
    Icon,
    List,
    Report,
    Unknown
};
// The mode from the style's low 4 bits: 0 and 1 icon, 2 list, 3 report.
ListViewMode GetListViewMode(uint32_t style);

// ---- Geometry.

// Image, cell and item sizes, as SetItemSizes takes them.
struct cListItemSizes
{
    int32_t imageWidth = 0, imageHeight = 0;
    int32_t cellWidth = 0, cellHeight = 0;
    int32_t itemWidth = 0, itemHeight = 0;
    bool operator==(const cListItemSizes&) const = default;
};

// What the layout of the items depends on.
struct cListLayout
{
    uint32_t style = 0;
    cListItemSizes base;     // as last given to SetItemSizes
    cListItemSizes current;  // after SetImageSize and zoom
    int32_t textLines = 1;
    int32_t lineHeight = 0;  // the skin's item height H
    int32_t reportImageHeight = 0;
    int32_t reportRowHeight = 0;
    int32_t viewWidth = 0;            // the scroll window's view rectangle width
    cRect client;                     // GetClientArea
    int32_t headerWidth = -1;         // the header's total column width; -1 without a header window
    cPoint smallImageSize;            // the small image list's icon size (0 x 0 without one)
    cPoint reportImageSize;           // the first picture's size, else the small image size
};

// One item's geometry in document coordinates.
struct cListItemRects
{
    cRect item;
    cRect cell;
    cRect image;
    cRect text;
    cPoint imagePoint;
    cPoint checkCorner;  // the check box runs from imagePoint to here
};

// The grid's columns per row in icon and list view: view width / slot width, at least 1 (also for a
// slot width of 0, as in list view before SetItemSizes).
int32_t GetListColumns(const cListLayout& layout);
// The height of one grid row in icon view (R).
int32_t GetIconRowHeight(const cListLayout& layout);

// False, out untouched, for an unknown view mode; index is not checked.
bool GetListItemRects(const cListLayout& layout, int32_t index, cListItemRects& out);

// The first item whose cell contains the document point (right and bottom exclusive), or -1.
int32_t ListHitTest(const cListLayout& layout, int32_t count, int32_t x, int32_t y);

// The document's width and height for one pass of UpdateDocumentSize. clientAreaWidth: the
// width of GetClientArea; lastHeaderRight: the right edge of the last header column, -1 when the
// header has no columns.
cPoint GetListDocumentSize(const cListLayout& layout, int32_t count, int32_t clientAreaWidth, int32_t verticalBarWidth,
                           int32_t lastHeaderRight);

// ---- Selection over the items' flags.

// Access to the items' flag words. The operations write only flags that change and collect the
// indices of the changed items, in increasing order, so that only those are repainted.
class cListItemFlags
{
public:
    virtual ~cListItemFlags() = default;
    virtual int32_t GetCount() const = 0;
    virtual uint32_t GetFlags(int32_t index) const = 0;
    virtual void SetFlags(int32_t index, uint32_t flags) = 0;
};

using cChangedItems = std::vector<int32_t>;

// Every operation returns false, changing nothing, when it does nothing at all (an index out of
// range); the window class sends its notification only when the result is true.

// Without extend and toggle every other item is deselected first; then an unselected item is
// selected, a selected one deselected only with toggle.
bool ListSelectItem(cListItemFlags& flags, int32_t index, bool extend, bool toggle, cChangedItems& changed);
// The range between from and to (clamped into the items) by the selected state of item from; an
// invalid from does nothing.
bool ListExtendSelection(cListItemFlags& flags, int32_t from, int32_t to, bool toggle, cChangedItems& changed);
// The range between from and to (clamped into the items) selected; without keep every other item
// is deselected.
bool ListSelectRange(cListItemFlags& flags, int32_t from, int32_t to, bool keep, cChangedItems& changed);
// The band test of the rubber band: touching the band's left or top edge counts.
bool ListBandMeetsCell(const cRect& band, const cRect& cell);
// Items whose cell meets the band are selected, or inverted with toggle; the others are
// deselected unless extend or toggle.
void ListSelectInRect(cListItemFlags& flags, const cListLayout& layout, bool extend, bool toggle, const cRect& band,
                      cChangedItems& changed);
void ListSelectAll(cListItemFlags& flags, cChangedItems& changed);
bool ListDeselectItem(cListItemFlags& flags, int32_t index, cChangedItems& changed);
void ListDeselectAll(cListItemFlags& flags, cChangedItems& changed);

// ---- Items.

// The current item after deleting the item at index: one back when it was not before the index
// (deleting the current item at 0 leaves -1).
int32_t CurrentAfterDelete(int32_t current, int32_t index);

// The sort's text order: a null text before any text, two nulls equal, otherwise ASCII folded to
// lower case.
int32_t CompareListTexts(const Container::cWideString* a, const Container::cWideString* b);

// Quicksort on the first element as pivot: one walk moves every element that belongs before the
// pivot to the front by swapping, the pivot goes after the front part, then both parts are sorted.
// The smaller part is sorted by recursion and the larger one by the loop, so the depth stays at
// most log2 n even for a list that is already in order. compare(a, b) < 0 puts a before b
// ascending; descending reverses it. Not stable.
template <typename T, typename Compare>
void QuickSortListItems(std::vector<T>& items, bool descending, Compare compare)
{
    struct Sorter
    {
        std::vector<T>& v;
        bool descending;
        Compare& compare;
        void Sort(int64_t low, int64_t high)
        {
            while (low < high) {
                const T& pivot = v[std::size_t(low)];
                int64_t front = low + 1;
                for (int64_t i = low + 1; i <= high; ++i) {
                    const int32_t c = compare(pivot, v[std::size_t(i)]);
                    if (descending ? c < 0 : c > 0) {
                        if (i != front)
                            std::swap(v[std::size_t(front)], v[std::size_t(i)]);
                        ++front;
                    }
                }
                const int64_t pivotAt = front - 1;
                if (pivotAt != low)
                    std::swap(v[std::size_t(low)], v[std::size_t(pivotAt)]);
                if (pivotAt - low < high - pivotAt) {
                    Sort(low, pivotAt - 1);
                    low = pivotAt + 1;
                } else {
                    Sort(pivotAt + 1, high);
                    high = pivotAt - 1;
                }
            }
        }
    };
    if (items.size() < 2)
        return;
    Sorter sorter{items, descending, compare};
    sorter.Sort(0, int64_t(items.size()) - 1);
}

// ---- Keyboard.

// Virtual-key codes of the navigation keys.
namespace ListKey
{
constexpr uint32_t kPageUp = 0x21;
constexpr uint32_t kPageDown = 0x22;
constexpr uint32_t kEnd = 0x23;
constexpr uint32_t kHome = 0x24;
constexpr uint32_t kLeft = 0x25;
constexpr uint32_t kUp = 0x26;
constexpr uint32_t kRight = 0x27;
constexpr uint32_t kDown = 0x28;
}  // namespace ListKey

bool IsListNavigationKey(uint32_t key);
// A key page: client height / item height, the height taken as at least 1.
int32_t GetListKeyPage(int32_t clientHeight, int32_t itemHeight);
// The new current item of a navigation key from current c; c itself when the key does not move.
// The caller ignores a result equal to c or outside 0..count-1.
int32_t ListNavigate(uint32_t key, int32_t current, int32_t count, int32_t columns, int32_t page, bool report);

// The type-ahead search for buffer over the items' main texts (text(i) gives item i's text): a
// buffer of one character, or one character repeated, searches for that character from the item
// after the current one; a longer buffer from the current item itself. The search runs to the end,
// then wraps to the items before the start. -1 when nothing matches or the buffer is empty.
template <typename TextAt>
int32_t ListTypeAhead(const Container::cWideString& buffer, int32_t current, int32_t count, TextAt text)
{
    const int32_t length = buffer.GetLength();
    if (length <= 0 || count <= 0)
        return -1;
    const char16_t* chars = buffer.GetBuffer();
    bool repeated = true;
    for (int32_t i = 1; i < length && repeated; ++i)
        repeated = chars[i] == chars[0];
    int32_t n = length;
    int32_t start;
    if (repeated) {
        n = 1;
        start = (current >= 0 && current + 1 < count) ? current + 1 : 0;
    } else {
        start = (current >= 0 && current < count) ? current : 0;
    }
    for (int32_t k = 0; k < count; ++k) {
        const int32_t i = int32_t((int64_t(start) + k) % count);
        const Container::cWideString& t = text(i);
        if (t.GetLength() >= n && t.CompareNoCaseN(chars, n) == 0)
            return i;
    }
    return -1;
}

// ---- Scrolling and sizes.

// EnsureVisible's new scroll positions: view is the view rectangle in document coordinates. The
// result is false, positions untouched, when the cell lies wholly inside the view; otherwise each
// direction moves only as far as needed.
bool ListEnsureVisible(const cRect& view, const cRect& cell, int32_t& x, int32_t& y);

// ZoomImage's new image height: down by a negative delta to at least 16 (nothing below 17), up to at
// most 256 (nothing above 255); height itself when nothing changes.
int32_t ZoomListImageHeight(int32_t height, int32_t delta);
// ZoomImage's new image width for a height, keeping the base aspect; false while the base image
// height is 0 (no zoom then).
bool ZoomListImageWidth(const cListItemSizes& base, int32_t height, int32_t& width);
// SetImageSize: the current sizes keep the base margins around an image of w x h.
cListItemSizes ListSizesForImage(const cListItemSizes& base, int32_t w, int32_t h);

}  // namespace Window
