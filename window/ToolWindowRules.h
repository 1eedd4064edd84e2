#pragma once
// The walk that places a tool window's buttons: it visits the items in order and yields each visible
// item's rectangle. Painting, hit testing, child placement, tool tips and button rectangles all run
// the same walk, so they always agree. It reads a plain view of the items, so it runs without a window.

#include "base/Rect.h"

#include <cstdint>
#include <span>

namespace Window
{

// One item as the walk sees it.
struct cToolLayoutItem
{
    uint32_t flags = 0;   // bit 0: hidden
    int32_t width = 0;
    int32_t height = 0;
    int32_t command = 0;  // > 0 a button, 0 a separator, -1 a spacer
};

// What the walk reads of the tool window besides the area.
struct cToolLayoutView
{
    std::span<const cToolLayoutItem> items;
    int32_t itemsPerLine = 1;
    int32_t padX = 2;
    int32_t padY = 2;
    int32_t marginX = 2;
    int32_t marginY = 2;
    uint32_t style = 0;  // bit 0 orientation, bit 1 wrapping allowed
};

class cToolLayoutWalk
{
public:
    // Positions the walk on the first visible button; without one the walk is done at once.
    void Start(const cToolLayoutView& view, bool horizontalFlag, const cRect& area);
    // Advances to the next item and computes its rectangle.
    void Next();

    // The walk ends when the index reaches the item count.
    bool Done() const { return m_index >= Count(); }
    int32_t Index() const { return m_index; }
    const cToolLayoutItem& Item() const { return m_view.items[static_cast<size_t>(m_index)]; }
    const cRect& Rect() const { return m_rect; }
    int32_t SpacerShare() const { return m_share; }

private:
    int32_t Count() const { return static_cast<int32_t>(m_view.items.size()); }
    bool Hidden(int32_t i) const { return (m_view.items[static_cast<size_t>(i)].flags & 0x1) != 0; }
    bool IsButton(int32_t i) const { return m_view.items[static_cast<size_t>(i)].command > 0; }
    void ComputeRect();

    cToolLayoutView m_view;
    cRect m_area;
    bool m_h = false;
    int32_t m_index = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    cRect m_rect;
    int32_t m_share = 0;
    int32_t m_lineCount = 0;
    int32_t m_lineExtent = 0;
    int32_t m_lineThickness = 0;
    bool m_lineBreak = false;
};

}  // namespace Window
