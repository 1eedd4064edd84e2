#pragma once
// The base of the toolkit's scrollable views (Windows builds only). It keeps the document in
// device pixels and in the derived view's logical units, derives both scroll bars from them, keeps
// a displayed position per direction that trails the bar position while scrolling smoothly, maps
// logical coordinates to client pixels, and scrolls by wheel, by auto-scroll while the mouse is
// captured, and by panning with Space or the middle button.
//
// Its bars are toolkit scroll bars that it creates and destroys as the document needs them (own
// bars, with a corner box while both exist), or bars that a caller attaches (SetScrollBars). A bar
// is read and written through the attached bar first, else the own bar, else the window's native
// bar (read only).

#include "base/Point.h"
#include "base/Rect.h"
#include "window/ViewMapping.h"
#include "window/Window_win.h"

#include <cstdint>
#include <memory>

namespace Window
{

class cScrollBar;
class cDefaultScrollBar;

class cScrollWnd : public cWindow
{
public:
    using cViewMapping = Window::cViewMapping;

    // Timers: auto-scroll every 20 ms, smooth scrolling every 10 ms.
    static constexpr UINT_PTR kAutoScrollTimer = 51;
    static constexpr UINT_PTR kSmoothScrollTimer = 52;

    cScrollWnd();
    ~cScrollWnd() override;

    // ---- Operations that derived views may replace.
    // The rectangle the view may use; the base gives the client rectangle.
    virtual void GetClientArea(cRect* rect) const;
    // Scrolls both directions to the point clamped so that a page fits; returns the point set.
    virtual cPoint ScrollTo(int32_t x, int32_t y, bool redraw);
    // Clamps the point into the bar ranges and applies it as a thumb track; returns the point.
    virtual cPoint ScrollToTracked(int32_t x, int32_t y, bool redraw);
    // One tick of smooth scrolling: each displayed position halves its distance to the bar.
    virtual void SmoothScrollStep();

    // ---- The content.
    // Announces the document: its logical and device rectangles and the line steps; creates or
    // removes the own bars as the document needs them. Does nothing when called from within itself.
    void SetScrollSizes(int32_t logicalLeft, int32_t logicalTop, int32_t logicalRight, int32_t logicalBottom,
                        int32_t documentLeft, int32_t documentTop, int32_t documentRight, int32_t documentBottom,
                        int32_t lineX, int32_t lineY);
    // Attaches external bars (null detaches a direction); each given bar notifies this view, an
    // own bar of its direction goes, and the window loses the native bar style of that direction.
    void SetScrollBars(cScrollBar* horizontal, cScrollBar* vertical);

    // ---- The bars; a direction is an Axis (kHorizontal or kVertical).
    // The scroll axes as the direction arguments take them, and the corner box's place among the
    // own bars.
    enum Axis : int32_t
    {
        kHorizontal = 0,
        kVertical = 1,
        kCorner = 2,
    };
    int32_t GetScrollPos(int32_t direction) const;
    void GetScrollRange(int32_t direction, int32_t* minimum, int32_t* maximum) const;
    bool GetScrollInfo(int32_t direction, SCROLLINFO* info) const;
    // Applies the masked parts; creates or removes own bars and the corner box as the page asks.
    // Nothing at all happens when the bar holds the values already. True when a bar took them.
    bool SetScrollInfo(int32_t direction, const SCROLLINFO& info);
    void SetScrollPos(int32_t direction, int32_t position, bool redraw);
    // Moves the bar at once and lets the displayed position follow by timer.
    void SetScrollPosSmooth(int32_t direction, int32_t position);

    // ---- Geometry and painting.
    // The client area without the own bars that exist.
    void GetViewRect(cRect* rect) const;
    void GetVisibleLogicalRect(cRect* rect) const;
    void UpdateViewMapping();
    // Sets the DC's mapping so that logical units paint at their place; RestoreDC puts the saved
    // mapping back. Neither does anything while the view is empty.
    void PrepareDC(HDC dc);
    void RestoreDC(HDC dc);
    // PrepareDC for the life of this value, RestoreDC when it ends.
    class cMappedDC
    {
    public:
        cMappedDC(cScrollWnd& view, HDC dc) : m_view(view), m_dc(dc) { m_view.PrepareDC(m_dc); }
        ~cMappedDC() { m_view.RestoreDC(m_dc); }

        cMappedDC(const cMappedDC&) = delete;
        cMappedDC& operator=(const cMappedDC&) = delete;

    private:
        cScrollWnd& m_view;
        HDC m_dc;
    };
    // Scrolls towards the cursor while it is outside the view and this view holds the capture.
    void StartAutoScroll();

    // Displayed positions (they equal the bar positions except during smooth scrolling).
    int32_t GetDisplayedX() const { return m_displayedX; }
    int32_t GetDisplayedY() const { return m_displayedY; }
    bool IsPanMode() const { return m_panMode; }
    const cRect& GetLogicalRect() const { return m_logical; }
    const cRect& GetDocumentRect() const { return m_document; }
    int32_t GetLineStepX() const { return m_lineX; }
    int32_t GetLineStepY() const { return m_lineY; }
    cScrollBar* GetAttachedBar(int32_t direction) const { return m_attached[direction != 0 ? 1 : 0]; }
    // The own bar of a direction or the corner box (kCorner); its window exists only while needed.
    cDefaultScrollBar& GetOwnBar(int32_t which) const { return *m_own[which < 0 ? 0 : (which > 2 ? 2 : which)]; }

    // ---- Overridden operations of the window.
    void RecalcLayout() override;
    bool OnNcCreate(CREATESTRUCTW* create) override;
    int32_t OnCreate(CREATESTRUCTW* create) override;
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    void OnHScroll(int32_t code, int32_t position, cWindow* sender) override;
    void OnVScroll(int32_t code, int32_t position, cWindow* sender) override;
    bool OnSetCursor(cWindow* window, int32_t hit, int32_t message) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnMButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnMButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y) override;
    bool OnTimer(UINT_PTR id, LPARAM procedure) override;

    // Copied into every own bar when its window is created: a click on the bar focuses this view.
    bool focusOnBarClick = true;
    // A document narrower (or lower) than the view is drawn centred in that direction.
    bool centerSmallDocument = false;
    // The logical-to-client mapping; derived views convert through it themselves.
    cViewMapping mapping;

protected:
    // One direction's scroll code applied (OnHScroll and OnVScroll share it).
    void ApplyScrollCode(int32_t direction, int32_t code, int32_t position, cWindow* sender);
    void AutoScrollStep();
    // The pan's final or intermediate position for each direction with a range, as a code.
    void PanTo(int32_t x, int32_t y, int32_t code);
    // The toolkit bar of a direction (attached, else own when its window exists), or null.
    cScrollBar* BarOf(int32_t direction) const;

    cScrollBar* m_attached[2] = {nullptr, nullptr};
    cRect m_logical;
    cRect m_document;
    int32_t m_lineX = 10;
    int32_t m_lineY = 10;
    int32_t m_panCursorX = 0;
    int32_t m_panCursorY = 0;
    int32_t m_panPosX = 0;
    int32_t m_panPosY = 0;
    // Own horizontal bar, own vertical bar, corner box.
    std::unique_ptr<cDefaultScrollBar> m_own[3];
    int32_t m_displayedX = 0;
    int32_t m_displayedY = 0;
    bool m_panMode = false;
    bool m_inSetScrollSizes = false;
    // The DC mapping that PrepareDC replaced.
    int m_savedMode = 0;
    SIZE m_savedWindowExtent{};
    POINT m_savedWindowOrigin{};
    SIZE m_savedViewportExtent{};
    POINT m_savedViewportOrigin{};
};

}  // namespace Window
