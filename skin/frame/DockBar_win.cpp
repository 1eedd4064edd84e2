/*
 * Implements a dock row's queries and layout, and the frame's ordered list of rows. LayOut gathers
 * each shown bar's current and least sizes along the row into cRowBar entries, passes them to
 * LayoutRowBars with the skin's gap, and moves each bar to the returned offset and length inside
 * the row's rect. GetRowSize and GetNaturalSize give the frame's layout the row's extent. Bars
 * that are hidden or not docked are skipped throughout, and needsLayout is cleared after each
 * layout.
 */
#include "skin/frame/DockBar_win.h"

#include "skin/Skin_win.h"

#include <algorithm>

namespace Window
{

int32_t cDockBar::FindBar(const cControlBar* bar) const
{
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i] == bar)
            return static_cast<int32_t>(i);
    return -1;
}

bool cDockBar::HasShownBar() const
{
    return std::any_of(bars.begin(), bars.end(), [](const cControlBar* bar) { return bar->IsShownDocked(); });
}

bool cDockBar::HasExpandedBar() const
{
    return std::any_of(bars.begin(), bars.end(),
                       [](const cControlBar* bar) { return bar->IsShownDocked() && bar->expanded; });
}

bool cDockBar::ShowsSplitter() const
{
    if (hasSplitter == 0)
        return false;
    const uint32_t resize = RowSplitterStyle(side);
    return std::any_of(bars.begin(), bars.end(), [resize](const cControlBar* bar) {
        return bar->IsShownDocked() && bar->expanded && (bar->GetBarStyle() & resize) != 0;
    });
}

cBarSize cDockBar::GetRowSize(const Skin::cSkin& skin) const
{
    // A collapsed row keeps its length along the frame and takes nothing across; a top row of size
    // {800, 40} reports {800, 0}.
    if (collapsed != 0)
        return IsAcross() ? cBarSize{size.width, 0} : cBarSize{0, size.height};
    // An empty row keeps its stored size: any_of over no bars is false, so without the empty check
    // it would shrink to a caption's thickness.
    if (bars.empty() || HasExpandedBar())
        return size;
    // Every shown bar is collapsed: the row is one caption thick.
    const int32_t caption = skin.GetItemHeight() + 2;
    // With an item height of 20 the row is 22 pixels thick and keeps its stored length.
    return IsAcross() ? cBarSize{size.width, caption} : cBarSize{caption, size.height};
}

cBarSize cDockBar::GetNaturalSize() const
{
    const bool across = IsAcross();
    int64_t sum = 0;
    int32_t widest = 0;
    for (cControlBar* bar : bars) {
        if (!bar->IsShownDocked())
            continue;
        // With no space offered and both sides fixed, the bar reports its preferred size; the last
        // argument is true for left and right rows.
        const cBarSize calc = bar->CalcSize(0, 0, true, true, !across);
        const cBarSize margins = bar->GetMargins();
        const int32_t w = calc.width + margins.width;
        const int32_t h = calc.height + margins.height;
        // The lengths are summed in 64 bits and capped at INT32_MAX below, so many long bars
        // cannot overflow the int32 result.
        sum += across ? w : h;
        widest = std::max(widest, across ? h : w);
    }
    const int32_t length = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
    return across ? cBarSize{length, widest} : cBarSize{widest, length};
}

void cDockBar::LayOut(const Skin::cSkin& skin)
{
    const bool across = IsAcross();
    // A collapsed row hides its shown bars by sizing them 0 x 0 at the row's corner.
    if (collapsed != 0) {
        for (cControlBar* bar : bars)
            if (bar->IsShownDocked())
                bar->MoveWindowXYWH(rect.left, rect.top, 0, 0, true);
        needsLayout = 0;
        return;
    }
    // Computed once before the loop, because a collapsed bar's current size depends on whether any
    // bar in its row is expanded.
    const bool rowHasExpanded = HasExpandedBar();
    // rowBars and places parallel bars index by index, so places[i] belongs to bars[i]; hidden
    // entries keep shown == false and get no place.
    std::vector<cRowBar> rowBars(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        const cControlBar* bar = bars[i];
        cRowBar& entry = rowBars[i];
        entry.shown = bar->IsShownDocked();
        if (!entry.shown)
            continue;
        entry.expanded = bar->expanded;
        entry.style = bar->GetBarStyle();
        const cBarSize current = bar->GetCurrentSize(across, rowHasExpanded);
        const cBarSize least = bar->GetLeastSize();
        entry.size = across ? current.width : current.height;
        entry.least = across ? least.width : least.height;
    }
    const int32_t length = across ? rect.GetWidth() : rect.GetHeight();
    const int32_t thickness = across ? rect.GetHeight() : rect.GetWidth();
    // The gap is the skin's horizontal gap for rows running across and its vertical gap for rows
    // running down.
    const std::vector<cRowPlace> places =
        LayoutRowBars(rowBars, side, length, across ? skin.dockGapX : skin.dockGapY);
    for (size_t i = 0; i < bars.size(); ++i) {
        if (!rowBars[i].shown)
            continue;
        const cRowPlace& place = places[i];
        if (across)
            bars[i]->MoveWindowXYWH(rect.left + place.offset, rect.top, place.length, thickness, true);
        else
            bars[i]->MoveWindowXYWH(rect.left, rect.top + place.offset, thickness, place.length, true);
    }
    needsLayout = 0;
}

bool cDockBar::OfferMessage(MSG* message)
{
    // The bars are asked in row order, so an earlier bar gets the first chance to take the
    // message.
    for (cControlBar* bar : bars)
        if (bar->IsShownDocked() && bar->PreTranslateMessage(message))
            return true;
    return false;
}

cDockBar* cDockBars::Insert(size_t index, std::unique_ptr<cDockBar> row)
{
    cDockBar* inserted = row.get();
    // An index past the end is clamped, so the row is appended.
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_rows.size())), std::move(row));
    return inserted;
}

void cDockBars::Erase(size_t index)
{
    // An out-of-range index does nothing.
    if (index >= m_rows.size())
        return;
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
}

int32_t cDockBars::IndexOf(const cDockBar* row) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == row)
            return static_cast<int32_t>(i);
    return -1;
}

}  // namespace Window
