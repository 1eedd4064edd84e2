#pragma once
// The toolkit's top-level frame (Windows builds only): control bars docked in rows along its
// four sides with splitters between them, a translucent dock hint, an accelerator table
// translated before dispatch, commands and command updates routed to its bars, owner-drawn menu
// items in the skin's colours, and open requests from the shell over DDE.

#include "skin/frame/ControlBar_win.h"
#include "skin/frame/DockBar_win.h"
#include "skin/frame/DockHintWindow_win.h"
#include "skin/frame/DockLayout.h"
#include "window/Accelerators_win.h"
#include "window/ToolTip_win.h"
#include "window/Window_win.h"

#include <cstdint>
#include <vector>

namespace Window
{

class cFrameWnd : public cWindow
{
public:
    cFrameWnd() = default;
    // Destroys the dock hint's window and the accelerator table; the rows go with dockBars.
    ~cFrameWnd() override;

    // ---- Operations.
    // Places the rows with a shown bar along their sides of the usable client area (32 pixels
    // of it always remain each way), lays out their bars, keeps the rest as layoutRect and
    // redraws the frame with its children. The dock hint is hidden.
    void RecalcLayout() override;
    // Offers a message, in order, to: focused popups and their popup ancestors; the mouse wheel
    // routing; the bars for system keys but F10; the accelerator table; the popup ancestors of
    // the message's window; the bars. True when one of them took it.
    bool PreTranslateMessage(MSG* message) override;
    // Owner-drawn menu items: the text's width plus the check column.
    bool OnMeasureItem(int32_t id, MEASUREITEMSTRUCT* measure) override;
    // Owner-drawn menu items in the skin's face or selection colours, the shortcut after the
    // last tab right-aligned.
    void OnDrawItem(int32_t id, DRAWITEMSTRUCT* draw) override;
    // First the shown bars; else a command with a bar's id shows or hides that bar.
    bool OnCommand(int32_t id, int32_t code, cWindow* sender) override;
    // First the visible bars; else a bar's id is checked while the bar is shown.
    bool OnUpdateCommandUI(cControlModifier& modifier) override;
    // The DDE messages of open requests; everything else goes to the toolkit's dispatch.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Default creation, then the hidden, layered dock hint.
    int32_t OnCreate(CREATESTRUCTW* create) override;
    // Lays out again unless the frame was minimised.
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    // Face, the rows' backgrounds, their splitters and the gap bands between bars.
    bool RenderClient(GDI::cPictureDC& target) override;
    // Resize and hand cursors over the splitter bands.
    bool OnSetCursor(cWindow* window, int32_t hit, int32_t message) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;

    // ---- Operations of frames.
    // The part of the client area the rows are laid out in; the base gives the client rectangle.
    virtual void GetUsableClientRect(cRect& rect) const;
    // An open request's command text; the base does nothing and answers true.
    virtual bool OnDdeCommand(const Container::cWideString& command);

    // ---- Docking.
    // Docks the bar into an existing row after a bar of it (null: first). False for a row that
    // does not exist.
    bool DockBarInRow(cControlBar* bar, int32_t row, cControlBar* after);
    // Docks the bar into a new row on the side, inserted at the index among the rows.
    bool DockBarInNewRow(cControlBar* bar, int32_t index, int32_t side);
    // Docks the bar into a new row on the side, outside every other row.
    bool DockBarInOuterRow(cControlBar* bar, int32_t side);
    // Takes the bar out of its row; an emptied row is deleted.
    void UndockBar(cControlBar* bar);
    // The index of the row holding the bar, or -1.
    int32_t FindBarRow(const cControlBar* bar) const;
    // The splitter or gap band at a point of the client area.
    cSplitterHit HitTestSplitter(int32_t x, int32_t y) const;
    // Every splitter and gap band of the shown rows, in client coordinates.
    std::vector<cSplitterBand> GetSplitterBands() const;

    // ---- DDE.
    // Answers an initiate for the program's own name (any case, any topic) with a sent
    // acknowledgement naming the topic "system". The atoms of the acknowledgement are added
    // for it and belong to the client, which deletes them.
    LRESULT OnDdeInitiate(HWND client, LPARAM lParam);
    // Reads the command text (never past the end of its memory block), posts a positive
    // acknowledgement with the same block, and passes the text to OnDdeCommand while the frame
    // is enabled.
    LRESULT OnDdeExecute(HWND client, LPARAM lParam);

    // The text id of the caption; 0 none.
    int32_t captionTextId = 0;
    cDockBars dockBars;
    // What the rows leave of the client area, written by the layout.
    cRect layoutRect;
    // Translated by the pre-translation; destroyed with the frame.
    Window::cAcceleratorTable acceleratorHandle;
    cDockHintWindow dockHint;
    // The bits a command with a bar's id flips in the bar's visibility bits.
    uint32_t visibilityMask = 0xFFFFFFFFu;

private:
    // Docks into the row (which exists), inserted at the position.
    void DockInto(cControlBar* bar, cDockBar* row, size_t position);
    // Removes the bar from every row, deleting emptied rows but keep.
    void RemoveFromRows(const cControlBar* bar, const cDockBar* keep);
    // The bands for the layout data as it is now.
    std::vector<cBandRow> DescribeRows() const;
    // The bar at a row and index, or null.
    cControlBar* BarAt(int32_t row, int32_t bar) const;

    // The splitter drag.
    cSplitterHit m_pressed;
    bool m_dragging = false;
    POINT m_pressPoint{};
    POINT m_lastPoint{};
    bool m_moved = false;
    cBarSize m_pressedSize;
};

// The application's frame: it carries the tooltip window of the program and ends the message
// loop when it is destroyed.
class cAppFrameWnd : public cFrameWnd
{
public:
    cAppFrameWnd() = default;
    ~cAppFrameWnd() override;

    // Default processing, then the quit message with code 0.
    void OnDestroy() override;

    // Made by the main window when it needs it.
    cToolTip toolTip;
};

}  // namespace Window
