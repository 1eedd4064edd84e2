/*
 * Implements the tab strip's operations, mouse handling and painting on top of cTabGeometry. Every
 * query or change builds a fresh geometry from the present state through Geometry (skin item
 * height, margins, flags, icon size, client rectangle, scroll offset, measured texts), asks or
 * changes it, and Apply copies only the scroll offset back. A press records tracking state (press
 * point, drag state, pressed tab) that mouse moves and the release read; the release or a mouse
 * leave clears the drag. Painting draws the background, the strip outline, each tab not under a
 * button, then the buttons.
 */
#include "window/TabWindow_win.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/ItemRecords.h"
#include "skin/Skin_win.h"
#include "window/Menu_win.h"

#include <algorithm>
#include <new>
#include <string>

namespace Window
{

namespace
{

std::u16string ToU16(const Container::cWideString& text)
{
    // Takes exactly GetLength characters, so the text needs no terminator.
    return std::u16string(text.GetText(), static_cast<size_t>(text.GetLength()));
}

}  // namespace

cTabWindow::cTabWindow() = default;

cTabWindow::~cTabWindow() = default;

cTabWindow::cItem* cTabWindow::GetTab(int32_t index) const
{
    // Null for any index outside the tabs, including -1.
    return index >= 0 && index < GetTabCount() ? m_tabs[static_cast<size_t>(index)].get() : nullptr;
}

uint32_t cTabWindow::Style() const
{
    // Before the window exists every style bit reads as clear, so reordering and borderless are
    // off.
    return GetHandle() != nullptr ? static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) : 0;
}

HFONT cTabWindow::TextFont() const
{
    HFONT font = nullptr;
    if (GetHandle() != nullptr)
        font = reinterpret_cast<HFONT>(::SendMessageW(GetHandle(), WM_GETFONT, 0, 0));
    // The skin's normal font is the fallback; the result is null when there is neither a window
    // font nor a skin.
    if (font == nullptr && GetSkin() != nullptr)
        font = GetSkin()->GetNormalFont();
    return font;
}

// Rebuilt on every call, so each hit test, scroll or paint measures every tab text again; without
// a skin the item height stays at its default of 16.
cTabGeometry cTabWindow::Geometry() const
{
    cTabGeometry g;
    if (const Skin::cSkin* skin = GetSkin())
        g.metrics.itemHeight = skin->GetItemHeight();
    g.metrics.marginX = marginX;
    g.metrics.marginY = marginY;
    g.metrics.flags = flags;
    if (imageList != nullptr && imageList->handle != nullptr) {
        int cx = 0;
        int cy = 0;
        // Icon size and hasImageList are set only when the size can be read, so an image list
        // without a handle counts as none.
        if (::ImageList_GetIconSize(imageList->handle, &cx, &cy)) {
            g.metrics.hasImageList = true;
            g.metrics.iconWidth = cx;
            g.metrics.iconHeight = cy;
        }
    }
    g.client = GetClientRect();
    g.scrollX = m_scrollX;
    g.scrollY = m_scrollY;

    // Texts are measured single line without prefixes in the strip's font; a long text is
    // shortened in the tab itself first.
    const GDI::cTextMeasure measure(nullptr, TextFont());
    g.tabs.reserve(m_tabs.size());
    for (const std::unique_ptr<cItem>& item : m_tabs) {
        std::u16string text = ToU16(item->text);
        // Geometry is const but shortens the owned item in place: a 30-character text becomes its
        // first 20 plus "..." (23 characters), which later calls leave alone because 23 is not
        // over 23.
        if (ShortenTabText(text))
            item->text.Assign(text.c_str());
        // An empty text is given width 0 without measuring.
        const int32_t width = text.empty() ? 0
                                           : measure.TextWidth(text.c_str(), static_cast<int32_t>(text.size()),
                                                               DT_SINGLELINE | DT_NOPREFIX);
        g.tabs.push_back({width, item->image, item->closeBox});
    }
    return g;
}

void cTabWindow::Apply(const cTabGeometry& geometry)
{
    // Only the scroll offset returns to the window; the copied tabs and metrics are dropped.
    m_scrollX = geometry.scrollX;
    m_scrollY = geometry.scrollY;
    if (GetHandle() != nullptr)
        Invalidate(false);
}

void cTabWindow::Notify(int32_t code, int32_t index)
{
    // Without a window nothing is sent.
    if (GetHandle() == nullptr)
        return;
    // Zero-initialised; only index is filled here and the header goes to SendNotify.
    cNotify record{};
    record.index = index;
    SendNotify(code, &record.header);
}

// ---- Operations.

void cTabWindow::SelectTab(int32_t index)
{
    // The index is not checked: an index outside the tabs is stored, painting then raises no tab,
    // and ScrollToTab does nothing for it.
    m_currentTab = index;
    if (GetParentObject() != nullptr)
        Notify(kSelected, -1);
    ScrollToTab(index);
}

int32_t cTabWindow::InsertTab(int32_t index, const char16_t* text)
{
    // With nothrow a failed allocation returns -1 instead of throwing.
    std::unique_ptr<cItem> item(new (std::nothrow) cItem);
    if (item == nullptr)
        return -1;
    // A null text gives an empty tab.
    item->text.Assign(text != nullptr ? text : u"");
    std::u16string shortened = ToU16(item->text);
    if (ShortenTabText(shortened))
        item->text.Assign(shortened.c_str());
    // Index 10 with 3 tabs inserts at 3 (the end); -5 inserts at 0.
    const int32_t at = std::clamp(index, 0, GetTabCount());
    m_tabs.insert(m_tabs.begin() + at, std::move(item));
    if (GetHandle() != nullptr)
        Invalidate(false);
    return at;
}

void cTabWindow::MoveTab(int32_t to, int32_t from)
{
    const int32_t count = GetTabCount();
    // Out-of-range positions or an unchanged position leave everything as is.
    if (from < 0 || from >= count || to < 0 || to >= count || to == from)
        return;
    std::unique_ptr<cItem> item = std::move(m_tabs[static_cast<size_t>(from)]);
    m_tabs.erase(m_tabs.begin() + from);
    // The erase happens first, so to is the tab's final index: moving 0 to 2 in A B C D gives B C
    // A D, and a current tab of 1 (B) becomes 0.
    m_tabs.insert(m_tabs.begin() + to, std::move(item));
    // The current tab stays on its own tab, whether it was the one moved or one shifted by it.
    if (m_currentTab == from)
        m_currentTab = to;
    else if (from < m_currentTab && m_currentTab <= to)
        --m_currentTab;
    else if (to <= m_currentTab && m_currentTab < from)
        ++m_currentTab;
    // Indices under the mouse have shifted, so the hot tab is cleared.
    m_hotTab = -1;
    if (GetHandle() != nullptr)
        Invalidate(false);
}

void cTabWindow::DeleteAllTabs()
{
    m_tabs.clear();
    // Every index into the tabs goes with them, so that no later paint or click reads past the end.
    m_currentTab = m_hotTab = m_clickedTab = m_pressedTab = m_dropPosition = -1;
    m_dragState = 0;
    if (GetHandle() != nullptr)
        Invalidate(false);
}

int32_t cTabWindow::TabAt(int32_t x, int32_t y) const
{
    // Returns the tab count, not -1, when no tab is hit.
    return Geometry().TabAt(x, y);
}

cRect cTabWindow::GetTabRect(int32_t index, cTabParts* parts) const
{
    // All zero for an index outside the tabs.
    const cTabParts p = Geometry().Parts(index);
    if (parts != nullptr)
        *parts = p;
    return p.tab;
}

void cTabWindow::ScrollToTab(int32_t index)
{
    cTabGeometry g = Geometry();
    g.ScrollToTab(index);
    Apply(g);
}

void cTabWindow::ScrollLeft()
{
    cTabGeometry g = Geometry();
    const int32_t before = g.scrollX;
    g.ScrollLeft();
    // Only a real change is applied, so a scroll that cannot move does not repaint.
    if (g.scrollX != before)
        Apply(g);
}

void cTabWindow::ScrollRight()
{
    cTabGeometry g = Geometry();
    g.ScrollRight();
    // Applied unconditionally, so the strip is invalidated even when it could not move.
    Apply(g);
}

bool cTabWindow::NeedsButtons() const
{
    return Geometry().NeedsButtons();
}

void cTabWindow::ShowTabList()
{
    if (GetHandle() == nullptr)
        return;
    cMenu menu(::CreatePopupMenu(), true);
    if (menu.GetHandle() == nullptr)
        return;
    // Command ids start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is
    // dismissed.
    for (int32_t i = 0; i < GetTabCount(); ++i)
        ::AppendMenuW(menu.GetHandle(), MF_STRING, static_cast<UINT_PTR>(i + 1),
                      reinterpret_cast<const wchar_t*>(m_tabs[static_cast<size_t>(i)]->text.GetText()));
    const cTabGeometry g = Geometry();
    const int32_t h = g.metrics.itemHeight;
    // The menu opens below the menu button: with H = 16 and a client of (0, 0, 400, …) it opens at
    // client (381, 19), then converted to screen.
    POINT at{g.client.right - h - 3, g.client.top + h + 3};
    ::ClientToScreen(GetHandle(), &at);
    const int32_t chosen = static_cast<int32_t>(
        ::TrackPopupMenu(menu.GetHandle(), TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, GetHandle(), nullptr));
    // Checked against the current tab count, so a stale or zero choice selects nothing.
    if (chosen > 0 && chosen <= GetTabCount())
        SelectTab(chosen - 1);
}

cRect cTabWindow::AdjustRect(bool toWindow, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    // Without a skin the default item height of 16 is used, as in Geometry.
    const int32_t h = GetSkin() != nullptr ? GetSkin()->GetItemHeight() : cTabMetrics().itemHeight;
    return TabAdjustRect(toWindow, cRect(left, top, right, bottom), h, marginY, Style());
}

// ---- Messages.

LRESULT cTabWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCHITTEST)
        return ::DefWindowProcW(GetHandle(), message, wParam, lParam);
    return cWindow::WindowProc(message, wParam, lParam);
}

void cTabWindow::OnAttach(uint32_t style)
{
    cWindow::OnAttach(style);
    // Only the scroll offset is reset; existing tabs are kept.
    m_scrollX = m_scrollY = 0;
}

void cTabWindow::OnDestroy()
{
    // Tabs and every index into them are cleared before the base class handles the destroy.
    DeleteAllTabs();
    cWindow::OnDestroy();
}

void cTabWindow::OnSize(int32_t type, int32_t width, int32_t height)
{
    cWindow::OnSize(type, width, height);
    // Geometry reads the client rectangle now, then the gap right of the last tab is closed and
    // the current tab scrolled into view.
    cTabGeometry g = Geometry();
    g.OnSize(m_currentTab);
    Apply(g);
}

bool cTabWindow::OnEraseBkgnd(GDI::cDC&)
{
    // RenderClient fills the whole client area, so erasing is skipped.
    return true;
}

bool cTabWindow::OnPaint()
{
    PaintRendered();
    return true;
}

void cTabWindow::OnLButtonDown(uint32_t, int32_t x, int32_t y)
{
    // The hit is computed before any scrolling this press may cause, and the press is recorded
    // whatever it lands on.
    const cTabGeometry g = Geometry();
    const cTabButtons b = g.Buttons();
    const int32_t hit = g.TabAt(x, y);
    m_tracking = true;
    m_pressPart = hit;
    m_pressPoint = POINT{x, y};
    m_currentPoint = m_pressPoint;
    m_moved = false;

    // With TabFlagMenuNotifies the press falls through here and the release sends kMenuClicked
    // instead.
    if (g.NeedsButtons() && !(flags & TabFlagMenuNotifies) && b.menu.ContainsXY(x, y)) {
        ShowTabList();
        return;
    }
    // The scroll buttons answer whether or not they are shown.
    if (b.left.ContainsXY(x, y)) {
        ScrollLeft();
        return;
    }
    if (b.right.ContainsXY(x, y)) {
        ScrollRight();
        return;
    }
    // A press on the add button only records the press; the release decides whether it was a
    // click.
    if (b.add.ContainsXY(x, y))
        return;
    // A hit equal to the count means no tab.
    if (hit < g.Count()) {
        const cRect shifted = g.Shifted(hit);
        const cRect& menu = b.menu;
        // Overlap test on the shifted tab and the menu button; a tab partly under the button
        // ignores the press.
        const bool underMenu = shifted.left < menu.right && menu.left < shifted.right && shifted.top < menu.bottom &&
                               menu.top < shifted.bottom;
        if (!underMenu) {
            // Parts are unshifted, so the point gets the scroll added; a press on a close box does
            // not select the tab, so closing does not switch tabs.
            if (!g.Parts(hit).close.ContainsXY(x + g.scrollX, y + g.scrollY))
                SelectTab(hit);
            // Drag state 1 only with the reorder style; OnMouseMove promotes it to 2 once the
            // mouse has moved more than 3 pixels.
            if (Style() & TabStyleReorder) {
                m_dragState = 1;
                m_pressedTab = hit;
                m_dropPosition = -1;
            }
            Invalidate(false);
        }
    }
}

void cTabWindow::OnMouseMove(uint32_t, int32_t x, int32_t y)
{
    // While this window holds the mouse capture, moves are ignored.
    if (::GetCapture() == GetHandle())
        return;
    if (m_tracking) {
        // Once set, m_moved stays true until the next press.
        m_moved = m_moved || x != m_currentPoint.x || y != m_currentPoint.y;
        m_currentPoint = POINT{x, y};
    }
    const int32_t at = TabAt(x, y);
    // -1 when the point is on no tab, since TabAt returns the count.
    const int32_t hot = at < GetTabCount() ? at : -1;
    // The first move after entering or leaving asks for WM_MOUSELEAVE once and returns early, so
    // that move never starts a drag.
    if (!m_leaveRequested) {
        TrackMouseLeave();
        m_leaveRequested = true;
        m_hotTab = hot;
        m_dropPosition = -1;
        Invalidate(false);
        Notify(kHotChanged, m_hotTab);
        return;
    }
    if (hot != m_hotTab) {
        m_hotTab = hot;
        Notify(kHotChanged, m_hotTab);
    }
    if (Style() & TabStyleReorder) {
        if (m_dragState == 1 && TabDragStarted(m_pressPoint.x, m_pressPoint.y, x, y))
            m_dragState = 2;
        // The drop position follows the hot tab only while reordering; otherwise it is -1.
        m_dropPosition = m_dragState == 2 ? m_hotTab : -1;
    }
    Invalidate(false);
}

void cTabWindow::OnLButtonUp(uint32_t, int32_t x, int32_t y)
{
    // A release without a press recorded here is ignored.
    if (!m_tracking)
        return;
    const cTabGeometry g = Geometry();
    const cTabButtons b = g.Buttons();
    // Close and add clicks need the release near the press; a press dragged far away is not a
    // click.
    const bool click = TabClickRelease(m_pressPoint.x, m_pressPoint.y, x, y);

    if (g.NeedsButtons() && (flags & TabFlagMenuNotifies) && b.menu.ContainsXY(x, y)) {
        Notify(kMenuClicked, -1);
    } else if (!b.add.ContainsXY(x, y) && !b.left.ContainsXY(x, y) && !b.right.ContainsXY(x, y)) {
        // The tab and close box are found in the geometry taken before MoveTab below.
        const int32_t tab = g.TabAt(x, y);
        if (tab < g.Count()) {
            if (m_dragState == 2 && (Style() & TabStyleReorder))
                MoveTab(tab, m_pressedTab);
            // Needs both the release on the close box and a click-distance release.
            if (g.Parts(tab).close.ContainsXY(x + g.scrollX, y + g.scrollY) && click) {
                Invalidate(false);
                m_clickedTab = tab;
                Notify(kCloseClicked, tab);
            }
            // Sent after any release on a tab, whether or not a close was clicked.
            Notify(kHotChanged, tab);
        }
    } else if (b.add.ContainsXY(x, y) && click) {
        Invalidate(false);
        Notify(kAddClicked, -1);
    }
    // The press ends in every case, so that no drag outlives it.
    m_dropPosition = -1;
    m_dragState = 0;
    m_tracking = false;
    Invalidate(false);
}

void cTabWindow::OnMouseLeave()
{
    // Hover and any drag end, but m_tracking is left as is, so a later release still goes through
    // OnLButtonUp.
    m_hotTab = -1;
    m_leaveRequested = false;
    m_dropPosition = -1;
    m_pressedTab = -1;
    m_dragState = 0;
    Notify(kHotChanged, -1);
    Invalidate(false);
}

void cTabWindow::OnContextMenu(cWindow*, int32_t, int32_t)
{
    // Sent only when there is a parent object to hear it.
    if (GetParentObject() != nullptr)
        Notify(kContextMenu, -1);
}

// ---- Painting.

bool cTabWindow::RenderClient(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    // Without a skin nothing is painted and false is returned.
    if (skin == nullptr)
        return false;
    const cTabGeometry g = Geometry();
    // The painted area is the buffer's size at the origin.
    const cRect client(0, 0, target.GetBuffer().GetWidth(), target.GetBuffer().GetHeight());
    const cTabButtons b = g.Buttons();
    const uint32_t style = Style();
    const int32_t h = g.metrics.itemHeight;

    HDC dc = target.GetHandle();
    skin->FillColorRect(target, client, skin->Color(Skin::cColorSet::DialogBack));
    const uint32_t previousColour = target.SetTextColor(skin->Color(Skin::cColorSet::FaceText));
    const int previousMode = ::SetBkMode(dc, TRANSPARENT);
    {
        GDI::cSelectObject font(dc, TextFont());

        POINT cursor{};
        // The cursor and left button state are read at paint time, so hover and pressed looks
        // follow the mouse as the paint happens.
        GetCursorPosClient(&cursor);
        const cPoint mouse(cursor.x, cursor.y);
        const bool leftDown = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;
        const bool onAdd = b.add.ContainsXY(cursor.x, cursor.y);

        // The strip with the current tab standing on it when the current tab can be drawn.
        const bool currentValid = m_currentTab >= 0 && m_currentTab < g.Count();
        const cRect current = currentValid ? g.Shifted(m_currentTab) : cRect();
        Skin::cTabGeometry outline;
        outline.stripLeft = client.left;
        outline.stripRight = client.right;
        outline.baseLine = client.bottom;
        // The strip top sits H + 2 margin y down: 16 + 2 × 3 = 22 with the defaults.
        outline.stripTop = h + 2 * marginY;
        outline.tabLeft = current.left;
        outline.tabRight = current.right;
        outline.tabTop = current.top;
        // The current tab is drawn raised only when it exists and lies under no button.
        outline.raised = currentValid && !g.Blocked(current);
        outline.extraHeight = marginY;
        {
            Painter::cRenderContext context(&target.GetBuffer());
            skin->DrawTab(context, style, outline);
        }

        // Set when any tab reaches past the client area horizontally or lies under a button; it
        // decides whether the scroll buttons are shown.
        bool clipped = false;
        for (int32_t i = 0; i < g.Count(); ++i) {
            const cTabParts parts = g.Parts(i);
            const cRect shifted = parts.tab.Offset(-g.scrollX, -g.scrollY);
            if (shifted.left < client.left || shifted.right > client.right)
                clipped = true;
            // A tab under a button is not drawn at all.
            if (g.Blocked(shifted)) {
                clipped = true;
                continue;
            }
            const cItem& item = *m_tabs[static_cast<size_t>(i)];
            Skin::cTabItem tab;
            tab.index = i;
            tab.hotTab = m_hotTab;
            tab.dropPosition = m_dropPosition;
            tab.rect = shifted;
            tab.imageRect = parts.image.Offset(-g.scrollX, -g.scrollY);
            tab.textRect = parts.text.Offset(-g.scrollX, -g.scrollY);
            tab.closeRect = parts.close.Offset(-g.scrollX, -g.scrollY);
            // hasImageList is true only when imageList and its handle were non-null, so this
            // dereference follows that check.
            tab.imageList = g.metrics.hasImageList ? imageList->handle : nullptr;
            tab.currentTab = m_currentTab;
            tab.format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
            tab.imageIndex = item.image;
            tab.text = item.text.GetText();
            tab.pressedTab = m_pressedTab;
            tab.style = style;
            tab.closeBox = item.closeBox;
            tab.flags = flags;
            tab.mouse = mouse;
            tab.leftButtonDown = leftDown;
            skin->DrawTabText(target, style, tab);
        }

        Skin::cTabButtons buttons;
        buttons.client = client;
        buttons.addRect = b.add;
        buttons.leftRect = b.left;
        buttons.leftInner = b.leftInner;
        buttons.rightRect = b.right;
        buttons.rightInner = b.rightInner;
        buttons.mouse = mouse;
        buttons.leftButtonDown = leftDown;
        buttons.addShown = (flags & TabFlagAddButton) != 0;
        buttons.mouseOnAdd = onAdd;
        buttons.scrollShown = clipped;
        buttons.menuRect = b.menu;
        buttons.menuInner = b.menuInner;
        buttons.flags = flags;
        skin->DrawTabButton(target, buttons);
    }
    ::SetBkMode(dc, previousMode);
    target.SetTextColor(previousColour);
    return true;
}

}  // namespace Window
