#pragma once
// The owner-painted tab strip (Windows builds only): a row of tabs with optional images and close
// boxes, scrolled sideways when it does not fit, with scroll buttons, a menu button listing every
// tab, an optional add button, hot tracking and reordering by dragging. Its geometry is the portable
// cTabGeometry; the strip measures the texts and keeps the state. It tells the window of its
// parent's object what happens with WM_NOTIFY and a cNotify record.

#include "base/Rect.h"
#include "base/WideString.h"
#include "window/TabWindowRules.h"
#include "window/Window_win.h"

#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Window
{

class cTabWindow : public cWindow
{
public:
    class cItem
    {
    public:
        virtual ~cItem() = default;

        Container::cWideString text;
        int32_t image = -1;  // index into the strip's image list, -1 none
        int32_t userValue = 0;
        bool closeBox = true;  // shown when the strip has TabFlagCloseBoxes
    };

    // Holds an image list's handle; the owner points the strip at one of its own.
    struct cImageList
    {
        HIMAGELIST handle = nullptr;
    };

    // The record of every notification; index is -1 where the code carries none.
    struct cNotify
    {
        NMHDR header;
        int32_t index;
    };

    // Notification codes.
    static constexpr int32_t kSelected = 0;      // the receiver reads the current tab
    static constexpr int32_t kCloseClicked = 1;  // index: the tab
    static constexpr int32_t kAddClicked = 2;
    static constexpr int32_t kContextMenu = 3;
    static constexpr int32_t kHotChanged = 5;  // index: the hot tab, or -1
    static constexpr int32_t kMenuClicked = 6;

    cTabWindow();
    ~cTabWindow() override;
    cTabWindow(const cTabWindow&) = delete;
    cTabWindow& operator=(const cTabWindow&) = delete;

    // current tab = index; the parent's object hears kSelected; the tab is scrolled into view.
    virtual void SelectTab(int32_t index);

    // A new tab {text, no image, user value 0, close box} before index (clamped to the tabs);
    // returns its index, or -1 when it cannot be made.
    int32_t InsertTab(int32_t index, const char16_t* text);
    // Moves the tab at from to position to; the current tab keeps pointing at its own tab.
    void MoveTab(int32_t to, int32_t from);
    void DeleteAllTabs();

    int32_t GetTabCount() const { return static_cast<int32_t>(m_tabs.size()); }
    cItem* GetTab(int32_t index) const;
    int32_t GetCurrentTab() const { return m_currentTab; }
    int32_t GetHotTab() const { return m_hotTab; }
    int32_t GetClickedTab() const { return m_clickedTab; }
    int32_t GetDropPosition() const { return m_dropPosition; }
    int32_t GetScrollX() const { return m_scrollX; }

    // The first tab holding the client point after the scroll offset; the tab count when none.
    int32_t TabAt(int32_t x, int32_t y) const;
    // The tab's rectangle before the scroll offset, with its parts when asked; all zero for an
    // index outside the tabs.
    cRect GetTabRect(int32_t index, cTabParts* parts) const;
    void ScrollToTab(int32_t index);
    void ScrollLeft();
    void ScrollRight();
    bool NeedsButtons() const;
    // A popup menu of every tab's text; choosing entry k selects tab k - 1.
    void ShowTabList();
    // Window rectangle to page rectangle, or back with toWindow.
    cRect AdjustRect(bool toWindow, int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    // The whole geometry as the strip sees it now (client size, measured texts, scroll offset).
    cTabGeometry Geometry() const;

    uint32_t flags = 0;  // TabFlag... bits
    cImageList* imageList = nullptr;  // not owned
    int32_t marginX = 5;
    int32_t marginY = 3;

    // A taken-over native tab control knows none of the strip's tabs and would answer every point as transparent:
    // hit tests get the default answer.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAttach(uint32_t style) override;
    void OnDestroy() override;
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void OnContextMenu(cWindow* window, int32_t x, int32_t y) override;
    bool RenderClient(GDI::cPictureDC& target) override;

private:
    void Notify(int32_t code, int32_t index);
    void Apply(const cTabGeometry& geometry);
    uint32_t Style() const;
    HFONT TextFont() const;

    // Press tracking.
    bool m_tracking = false;
    int32_t m_pressPart = -1;
    POINT m_pressPoint{};
    POINT m_currentPoint{};
    bool m_moved = false;

    int32_t m_dragState = 0;  // 0 none, 1 pressed on a tab, 2 reordering
    int32_t m_pressedTab = -1;
    int32_t m_dropPosition = -1;

    std::vector<std::unique_ptr<cItem>> m_tabs;
    int32_t m_currentTab = -1;
    int32_t m_hotTab = -1;
    int32_t m_clickedTab = -1;
    int32_t m_scrollX = 0;
    int32_t m_scrollY = 0;
    bool m_leaveRequested = false;
};

}  // namespace Window
