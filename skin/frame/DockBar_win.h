#pragma once
// The dock rows of a frame (Windows builds only): each row lies along one side of the frame and
// holds control bars in order. The rows are owned by the frame's vector of rows; the bars are
// not owned by their row.

#include "skin/frame/ControlBar_win.h"
#include "skin/frame/DockLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Skin
{
class cSkin;
}

namespace Window
{

class cDockBar
{
public:
    explicit cDockBar(int32_t dockSide) : side(dockSide) {}
    virtual ~cDockBar() = default;

    cDockBar(const cDockBar&) = delete;
    cDockBar& operator=(const cDockBar&) = delete;

    // Top and bottom rows run across the frame.
    bool IsAcross() const { return IsAcrossSide(side); }
    // The index of the bar in the row, or -1.
    int32_t FindBar(const cControlBar* bar) const;
    // The row holds a visible, docked bar (it then takes part in the frame's layout).
    bool HasShownBar() const;
    // The row holds a visible, docked, expanded bar.
    bool HasExpandedBar() const;
    // The row shows a splitter toward the frame's centre: it holds a visible, docked, expanded
    // bar with the row's resize style.
    bool ShowsSplitter() const;

    // The size the frame's layout gives the row: a collapsed row takes no room across; a row
    // whose shown bars are all collapsed is a caption thick (item height + 2); any other row
    // has its stored size.
    virtual cBarSize GetRowSize(const Skin::cSkin& skin) const;
    // The row's natural size: across a left or right row, the widest bar, down it the sum of
    // the bars' heights; the other way round for top and bottom rows (each bar at its size
    // calculation plus its margins).
    cBarSize GetNaturalSize() const;
    // Moves the row's shown bars to their places inside the row's rectangle.
    virtual void LayOut(const Skin::cSkin& skin);
    // Offers the message to the pre-translation of the row's shown bars; true when one took it.
    bool OfferMessage(MSG* message);

    // The bars in order (not owned).
    std::vector<cControlBar*> bars;
    // DockSide.
    int32_t side;
    cBarSize size;
    // Set by the frame's layout (client coordinates).
    cRect rect;
    uint8_t hasSplitter = 1;
    uint8_t needsLayout = 0;
    // 0 normal, 2 collapsed (takes no room).
    int32_t collapsed = 0;
};

// The frame's rows in the order they were added; deleting it deletes the rows, not the bars.
class cDockBars
{
public:
    cDockBars() = default;

    cDockBars(const cDockBars&) = delete;
    cDockBars& operator=(const cDockBars&) = delete;

    size_t Count() const { return m_rows.size(); }
    cDockBar* operator[](size_t index) const { return m_rows[index].get(); }
    // Takes the row and puts it at the index (clamped to the end); returns the row.
    cDockBar* Insert(size_t index, std::unique_ptr<cDockBar> row);
    // Deletes the row at the index.
    void Erase(size_t index);
    // The index of the row, or -1.
    int32_t IndexOf(const cDockBar* row) const;

private:
    std::vector<std::unique_ptr<cDockBar>> m_rows;
};

}  // namespace Window
