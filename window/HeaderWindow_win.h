#pragma once
// The row of column titles above a report list or a tree (Windows builds only). It keeps the
// columns, paints them through the skin, lets the user press a title (a column click) and drag a
// title's right edge (a column resize), and tells its parent about both with WM_COMMAND:
// wParam = (code << 16) | the header's control id, lParam = the header's window.

#include "base/Rect.h"
#include "base/WideString.h"
#include "window/DragTracker_win.h"
#include "window/Window_win.h"

#include <cstdint>
#include <vector>

namespace Window
{

// One column of a header.
struct cHeaderColumn
{
    Container::cWideString text;
    int32_t width = 100;
    int32_t format = 0;     // 0 left; 4 centres the title
    int32_t data = 0;       // the caller's value
    int32_t sortState = 0;  // 0 none, 1 ascending, 2 descending
};

class cHeaderWindow : public cWindow
{
public:
    // Codes of the WM_COMMAND sent to the parent.
    static constexpr int32_t kColumnClicked = 0;  // the tracked column is the clicked one
    static constexpr int32_t kColumnResized = 1;

    // What a point hits (HitTest).
    static constexpr int32_t kHitNothing = 0;
    static constexpr int32_t kHitTitle = 1;
    static constexpr int32_t kHitDivider = 2;

    cHeaderWindow();
    ~cHeaderWindow() override;

    // A column {text, width, format 0, data, sort state 0} inserted before index; an index at or
    // past the count appends.
    void InsertColumn(int32_t index, const char16_t* text, int32_t width = 100, int32_t data = 0);
    int32_t GetColumnCount() const { return static_cast<int32_t>(m_columns.size()); }
    // The column at index, or null.
    cHeaderColumn* GetColumn(int32_t index);
    const cHeaderColumn* GetColumn(int32_t index) const;

    // The column's rectangle in client coordinates without the offsets, from the client area's
    // top to its bottom; a divider being dragged counts with its live width. Returns rect.
    cRect* GetColumnRect(cRect* rect, int32_t index) const;
    // The sum of the column widths; the client width when there is no column.
    int32_t GetTotalWidth() const;
    // What the point (client coordinates plus the offsets) hits: kHitNothing, kHitTitle or
    // kHitDivider, and the column (-1 for nothing).
    int32_t HitTest(int32_t x, int32_t y, int32_t* column) const;

    // The column of the last press.
    int32_t GetTrackedColumn() const { return m_trackedColumn; }
    int32_t GetHitColumn() const { return m_hitColumn; }
    // The pointer was over the pressed title when last seen; it stays after the release.
    bool IsPressed() const { return m_pressed; }
    bool IsTracking() const { return m_tracker.active; }

    // How far the owner's content is scrolled; the list sets the horizontal offset to its
    // horizontal scroll position. Titles are drawn and hit shifted by these.
    int32_t horizontalOffset = 0;
    int32_t verticalOffset = 0;
    // The column whose sort state is shown.
    int32_t sortColumn = 0;

    // Nothing is erased: painting covers the whole client area.
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    // The sizing cursor over a divider as drawn, the arrow elsewhere; always handled.
    bool OnSetCursor(cWindow* window, int32_t hit, int32_t message) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    // The background, every column with its title and sort arrow, then the divider lines.
    bool RenderClient(GDI::cPictureDC& target) override;

private:
    std::vector<int32_t> Widths() const;
    // The client area's height (0 without a window).
    int32_t ClientHeight() const;
    // The tracked column's rectangle as drawn holds the client point.
    bool InTrackedColumn(int32_t x, int32_t y) const;
    void InvalidateColumn(int32_t index);
    void Notify(int32_t code);

    std::vector<cHeaderColumn> m_columns;
    cDragTracker m_tracker;
    int32_t m_hitKind = kHitNothing;
    int32_t m_hitColumn = -1;
    int32_t m_trackedColumn = -1;
    bool m_pressed = false;
};

}  // namespace Window
