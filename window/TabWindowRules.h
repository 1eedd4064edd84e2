#pragma once
// The geometry of the tab strip as pure functions of the tabs' text widths, the skin's item height
// and the strip's client rectangle: where each tab and its parts lie, where the add, scroll and menu
// buttons lie, which tab a point hits, whether the buttons are needed, and how scrolling moves the
// tabs. The tab window keeps one of these in step with its tabs and asks it on every paint and click.

#include "base/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Window
{

// Strip flags (the tab window's member flags, not its window style).
enum : uint32_t
{
    TabFlagCloseBoxes = 0x1,   // tabs show close boxes
    TabFlagAddButton = 0x2,    // an add button at the strip's left edge
    TabFlagAlwaysButtons = 0x8,  // scroll and menu buttons shown even when everything fits
    TabFlagMenuNotifies = 0x10,  // the menu button reports a click instead of opening the tab list
};

// Window style bits the strip reads.
enum : uint32_t
{
    TabStyleReorder = 0x4,      // tabs can be reordered by dragging
    TabStyleBorderless = 0x100,  // no border around the page
};

// What the geometry needs of the strip besides its tabs.
struct cTabMetrics
{
    int32_t itemHeight = 16;  // the skin's item height H
    int32_t marginX = 5;
    int32_t marginY = 3;
    bool hasImageList = false;
    int32_t iconWidth = 0;
    int32_t iconHeight = 0;
    uint32_t flags = 0;
};

// One tab as the geometry sees it.
struct cTabEntry
{
    int32_t textWidth = 0;
    int32_t image = -1;  // image index, -1 none
    bool closeBox = true;
};

// A tab's rectangle and its parts, before the scroll offset is subtracted.
struct cTabParts
{
    cRect tab;
    cRect image;
    cRect text;
    cRect close;  // empty when the tab shows no close box
};

// The strip's buttons in client coordinates.
struct cTabButtons
{
    cRect menu, menuInner;
    cRect left, leftInner;
    cRect right, rightInner;
    cRect add;
    // From the left scroll button's left edge to the right one's right edge.
    cRect ScrollArea() const { return cRect(left.left, left.top, right.right, right.bottom); }
};

class cTabGeometry
{
public:
    cTabMetrics metrics;
    std::vector<cTabEntry> tabs;
    cRect client;
    int32_t scrollX = 0;
    int32_t scrollY = 0;

    int32_t Count() const { return static_cast<int32_t>(tabs.size()); }
    // The tab's rectangle and parts before the scroll offset; all zero for an index outside the tabs.
    cTabParts Parts(int32_t index) const;
    cRect TabRect(int32_t index) const { return Parts(index).tab; }
    // The tab's rectangle with the scroll offset subtracted.
    cRect Shifted(int32_t index) const;
    cTabButtons Buttons() const;

    // The first tab holding (x + scroll x, y + scroll y); the tab count when none does.
    int32_t TabAt(int32_t x, int32_t y) const;
    // The shifted rectangle overlaps the scroll buttons, the menu button or the add button.
    bool Blocked(const cRect& shifted) const;
    // Flag 0x8, or some shifted tab reaching outside the client area horizontally or under a button.
    bool NeedsButtons() const;

    // Scroll the tab into view. Nothing for an index outside the tabs.
    void ScrollToTab(int32_t index);
    // Each moves the strip by one tab; nothing when there is nowhere to go.
    void ScrollLeft();
    void ScrollRight();
    // After a resize: close the gap right of the last tab (never below 0), then show the current tab.
    void OnSize(int32_t current);
};

// Window rectangle to page rectangle (toWindow false) or back (true): the page lies below a header
// of H + 4 margin y and inside a border of 4, or of 0 with the borderless style.
cRect TabAdjustRect(bool toWindow, const cRect& rect, int32_t itemHeight, int32_t marginY, uint32_t style);

// A text longer than 23 characters becomes its first 20 followed by "..."; true when shortened.
bool ShortenTabText(std::u16string& text);

// A press moved far enough to start reordering: more than 3 pixels (Euclidean).
bool TabDragStarted(int32_t pressX, int32_t pressY, int32_t x, int32_t y);
// A release close enough to its press to count as a click on a close box or the add button.
bool TabClickRelease(int32_t pressX, int32_t pressY, int32_t x, int32_t y);

}  // namespace Window
