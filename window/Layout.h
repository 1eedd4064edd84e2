#pragma once
// A tree of layout items that places windows in rows and columns: fixed-size items keep their
// size, stretch items share what is left. The arithmetic is portable; the windows are reached
// only through a host, which the dialog implements over real windows.

#include "base/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Window
{

class cWindow;

// What a layout needs from the windows it places.
class cLayoutHost
{
public:
    virtual ~cLayoutHost() = default;
    virtual bool IsVisible(cWindow* window) const = 0;
    // Moves the window to the rectangle (parent client coordinates) and repaints it.
    virtual void Move(cWindow* window, const cRect& rect) = 0;
};

class cLayout
{
public:
    // Flag bits.
    static constexpr uint32_t Horizontal = 1;  // children side by side (else one above the other)
    static constexpr uint32_t Stretch = 2;     // the item takes a share of the free space

    cLayout() = default;
    cLayout(int32_t gap, cWindow* window, uint32_t flags, int32_t fixedWidth, int32_t fixedHeight);
    ~cLayout();

    cLayout(const cLayout&) = delete;
    cLayout& operator=(const cLayout&) = delete;

    // Appends a child item, owned by this one, and returns it.
    cLayout* AddItem(int32_t gap, cWindow* window, uint32_t flags, int32_t fixedWidth, int32_t fixedHeight);
    // Deletes the child items.
    void ClearItems();
    bool IsEmpty() const { return m_items.empty(); }

    // Lays the item out over the rectangle. gap 0 means the item's own gap. An item with a window
    // and no children moves its window there; otherwise the children that have no window or a
    // visible one are placed: a horizontal item gives fixed children their width (inset by the
    // gap at top and bottom) and stretch children equal shares of the width left, the last one
    // the remainder; a vertical item does the same with heights over the full width. Each child
    // then lays itself out with the same gap argument.
    void Layout(int32_t gap, int32_t left, int32_t top, int32_t right, int32_t bottom, cLayoutHost& host);

    int32_t gap = 0;
    cWindow* window = nullptr;
    uint32_t flags = 0;
    int32_t fixedWidth = 0;
    int32_t fixedHeight = 0;

private:
    std::vector<std::unique_ptr<cLayout>> m_items;
};

}  // namespace Window
