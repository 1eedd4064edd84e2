/*
 * Drives the property tree through the plain geometry rules. Each pass lists the child windows
 * (without the scroll window's own bars), describes them as cPropertyTreeChild values and hands
 * them to the rule functions for extent, placement, caption parts and hits. OnSize sizes the
 * panels to the cross size, sets the scroll sizes to the extent, then calls RecalcLayout, which
 * moves the panels and shows or hides them. Scrolling and folding also end in RecalcLayout. The
 * panels' flags are the shared state: clicks flip PanelExpanded or PanelChecked, and layout and
 * painting read them.
 */
#include "window/PropertyTree_win.h"

#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "skin/ItemRecords.h"
#include "skin/Skin_win.h"
#include "window/PropertyPanel_win.h"
#include "window/ScrollBar_win.h"

#include <algorithm>

namespace Window
{

namespace
{

// Null for any window whose object is not a cPropertyPanel.
cPropertyPanel* PanelOf(HWND window)
{
    return dynamic_cast<cPropertyPanel*>(cWindow::FromHandle(window));
}

// Only listed panels with a caption have a caption bar to draw or hit. A null panel counts as
// having none.
bool HasCaptionRow(const cPropertyPanel* panel)
{
    return panel != nullptr && (panel->flags & PanelListed) != 0 && (panel->flags & PanelHasCaption) != 0;
}

}  // namespace

const char16_t* cPropertyTree::GetClassName() const
{
    return u"VeskPropertyTree";
}

int32_t cPropertyTree::OnCreate(CREATESTRUCTW* create)
{
    const int32_t result = cScrollWnd::OnCreate(create);
    // The skin's tall item height replaces the default caption height only when creation succeeded
    // and a skin is set.
    if (result >= 0 && GetSkin() != nullptr)
        metrics.captionHeight = GetSkin()->GetTallItemHeight();
    return result;
}

void cPropertyTree::OnDestroy()
{
    root.children.clear();
    cScrollWnd::OnDestroy();
}

void cPropertyTree::Retranslate()
{
    Invalidate(false);
}

int32_t cPropertyTree::ItemHeight() const
{
    // Falls back to 16 with no skin, the same fallback the property rows use.
    return GetSkin() != nullptr ? GetSkin()->GetItemHeight() : 16;
}

std::vector<HWND> cPropertyTree::ChildWindows() const
{
    std::vector<HWND> windows;
    // Walks the direct children in z order, which is the window order every rule function indexes
    // by.
    for (HWND child = ::GetWindow(GetHandle(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        bool ownBar = false;
        // A child matching any of the scroll window's three own bars (0..2) is left out, so a bar
        // is never laid out as a panel.
        for (int32_t which = 0; which < 3; ++which)
            ownBar = ownBar || child == GetOwnBar(which).GetHandle();
        if (!ownBar)
            windows.push_back(child);
    }
    return windows;
}

std::vector<cPropertyTreeChild> cPropertyTree::Describe(const std::vector<HWND>& windows) const
{
    std::vector<cPropertyTreeChild> children;
    children.reserve(windows.size());
    for (HWND window : windows) {
        cPropertyTreeChild child;
        const cPropertyPanel* panel = PanelOf(window);
        child.panel = panel != nullptr;
        child.flags = panel != nullptr ? panel->flags : 0;
        // Visibility comes from the style bit rather than IsWindowVisible, so a child still counts
        // as visible while the tree itself is hidden.
        child.visible = (::GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
        RECT rect{};
        ::GetWindowRect(window, &rect);
        // Only the size of the screen rectangle is used, so its origin does not matter here.
        child.width = rect.right - rect.left;
        child.height = rect.bottom - rect.top;
        children.push_back(child);
    }
    return children;
}

cRect cPropertyTree::ClientRectOf(HWND child) const
{
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
    return ToRect(rect);
}

cPropertyTreeExtent cPropertyTree::GetExtent() const
{
    cRect view;
    GetViewRect(&view);
    return PropertyTreeExtent(metrics, view.GetWidth(), view.GetHeight(), Describe(ChildWindows()));
}

cPropertyPanelParts cPropertyTree::GetPanelParts(const cPropertyPanel& panel) const
{
    return PropertyPanelParts(metrics, ClientRectOf(panel.GetHandle()), ItemHeight(),
                              (panel.flags & PanelHasCheckBox) != 0);
}

cPropertyTree::cHit cPropertyTree::HitTest(int32_t x, int32_t y) const
{
    // The panels and parts vectors are filled in step, so the index the rule returns picks the
    // matching panel.
    std::vector<cPropertyPanel*> panels;
    std::vector<cPropertyHitPanel> parts;
    for (HWND window : ChildWindows()) {
        cPropertyPanel* panel = PanelOf(window);
        if (!HasCaptionRow(panel))
            continue;
        panels.push_back(panel);
        parts.push_back({GetPanelParts(*panel), (panel->flags & PanelHasCheckBox) != 0});
    }
    // When captions overlap, the first hit in window order wins.
    const cPropertyTreeHit found = PropertyTreeHitTest(parts, x, y);
    cHit hit;
    if (found.index >= 0) {
        hit.panel = panels[static_cast<size_t>(found.index)];
        hit.part = found.hit;
    }
    return hit;
}

void cPropertyTree::RecalcLayout()
{
    // The scroll window's own layout runs first; the panels are then placed from the current
    // scroll positions.
    cScrollWnd::RecalcLayout();
    if (GetHandle() == nullptr)
        return;
    const std::vector<HWND> windows = ChildWindows();
    const std::vector<cPropertyTreePlace> places =
        PropertyTreePlaces(metrics, GetScrollPos(kHorizontal), GetScrollPos(kVertical), Describe(windows));
    // Moved from the last up, so that a panel never passes over one not yet moved.
    for (size_t i = windows.size(); i-- > 0;) {
        // Only listed panels have move set. Their size is kept, because OnSize already set the
        // cross size.
        if (places[i].move)
            ::SetWindowPos(windows[i], nullptr, places[i].x, places[i].y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // If any visibility changed, the tree calls Redraw(true); otherwise it only invalidates
    // without erasing.
    bool changed = false;
    for (size_t i = 0; i < windows.size(); ++i) {
        if (!places[i].setVisibility)
            continue;
        const bool visible = (::GetWindowLongPtrW(windows[i], GWL_STYLE) & WS_VISIBLE) != 0;
        if (visible != places[i].show) {
            ::ShowWindow(windows[i], places[i].show ? SW_SHOWNA : SW_HIDE);
            changed = true;
        }
    }
    if (changed)
        Redraw(true);
    else
        Invalidate(false);
}

bool cPropertyTree::PreTranslateMessage(MSG* message)
{
    if (GetHandle() == nullptr || message == nullptr)
        return false;
    // Dialog navigation is tried on the tree first. Then each visible child that has a toolkit
    // object gets its turn, and the first one to take the message ends the walk.
    if (::IsDialogMessageW(GetHandle(), message))
        return true;
    for (HWND child = ::GetWindow(GetHandle(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        if (cWindow* object = FromHandle(child); object != nullptr && object->PreTranslateMessage(message))
            return true;
    }
    return false;
}

bool cPropertyTree::OnCommand(int32_t id, int32_t code, cWindow* sender)
{
    // All other commands go to the scroll window unchanged.
    if (id != IDOK && id != IDCANCEL)
        return cScrollWnd::OnCommand(id, code, sender);
    // Return and Escape inside the tree leave it for the main window; without one they do nothing.
    const Application::cWinApp* application = GetToolkitGlobals().application;
    HWND main = application != nullptr ? application->GetMainWindowHandle() : nullptr;
    if (main != nullptr)
        ::SetFocus(main);
    // Return and Escape are always reported as handled, even when there is no main window to
    // focus.
    return true;
}

void cPropertyTree::OnSize(int32_t type, int32_t width, int32_t height)
{
    cScrollWnd::OnSize(type, width, height);
    cRect view;
    GetViewRect(&view);
    // Gives one cross size for every panel. For example, a vertical tree 200 wide with marginX 16
    // and insetX 0 gives 200 - 2 * (16 + 0) = 168.
    const int32_t size = PropertyTreePanelSize(metrics, view.GetWidth(), view.GetHeight());
    for (HWND window : ChildWindows()) {
        if (PanelOf(window) == nullptr)
            continue;
        RECT rect{};
        ::GetWindowRect(window, &rect);
        // A vertical tree sets each panel's width and keeps its height; a horizontal tree does the
        // reverse.
        const int32_t w = metrics.vertical ? size : rect.right - rect.left;
        const int32_t h = metrics.vertical ? rect.bottom - rect.top : size;
        ::SetWindowPos(window, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The extent is taken after the resizes, because Describe reads the new panel sizes back from
    // the windows.
    const cPropertyTreeExtent extent = GetExtent();
    SetScrollSizes(0, 0, extent.width, extent.height, 0, 0, extent.width, extent.height, 10, 10);
    RecalcLayout();
}

void cPropertyTree::OnVScroll(int32_t code, int32_t position, cWindow* sender)
{
    cScrollWnd::OnVScroll(code, position, sender);
    // Panels sit at their position minus the scroll position, so every vertical scroll must move
    // them again.
    RecalcLayout();
}

bool cPropertyTree::OnSetCursor(cWindow* window, int32_t, int32_t)
{
    // Returns false over a child, so the child keeps its own cursor.
    if (window != this)
        return false;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return true;
}

void cPropertyTree::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    const cHit hit = HitTest(x, y);
    // Clicks on the bar or the text, or outside every caption, go to the scroll window.
    if (hit.panel == nullptr || (hit.part != PropertyHit::Expander && hit.part != PropertyHit::CheckBox)) {
        cScrollWnd::OnLButtonDown(keys, x, y);
        return;
    }
    const cPropertyPanelParts parts = GetPanelParts(*hit.panel);
    if (hit.part == PropertyHit::Expander) {
        // Only the caption bar is repainted here. RecalcLayout then moves the panels below and
        // shows or hides this one.
        hit.panel->flags ^= PanelExpanded;
        const RECT bar = ToRECT(parts.bar);
        ::InvalidateRect(GetHandle(), &bar, FALSE);
        RecalcLayout();
        return;
    }
    hit.panel->flags ^= PanelChecked;
    const RECT box = ToRECT(parts.checkBox);
    ::InvalidateRect(GetHandle(), &box, FALSE);
    // The panel is told after the flag flips, and it gets the new checked state.
    hit.panel->OnCheckChanged((hit.panel->flags & PanelChecked) != 0);
}

void cPropertyTree::OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y)
{
    const cHit hit = HitTest(x, y);
    // Only a double click on the caption text folds the panel. Other parts fall through to the
    // scroll window.
    if (hit.panel == nullptr || hit.part != PropertyHit::Text) {
        cScrollWnd::OnLButtonDblClk(keys, x, y);
        return;
    }
    hit.panel->flags ^= PanelExpanded;
    RecalcLayout();
}

bool cPropertyTree::OnEraseBkgnd(GDI::cDC&)
{
    // Reports the background as erased, because RenderClient fills the whole client itself.
    return true;
}

bool cPropertyTree::OnPaint()
{
    PaintRendered();
    return true;
}

bool cPropertyTree::RenderClient(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    // With no skin or no window, nothing is drawn and false is returned.
    if (skin == nullptr || GetHandle() == nullptr)
        return false;
    RECT r{};
    ::GetClientRect(GetHandle(), &r);
    const cRect client(r.left, r.top, r.right, r.bottom);
    skin->FillPropertyTree(target, client);

    bool anyCaption = false;
    // The bounds start inverted (left at the right edge), so the first caption sets both of them
    // through min and max.
    int32_t captionsLeft = client.right, captionsRight = client.left;
    Container::cWideString caption;
    for (HWND window : ChildWindows()) {
        const cPropertyPanel* panel = PanelOf(window);
        if (!HasCaptionRow(panel))
            continue;
        const cPropertyPanelParts parts = GetPanelParts(*panel);
        const bool expanded = (panel->flags & PanelExpanded) != 0;
        Skin::cPropertyRow row;
        // The band reaches down over the body of an expanded panel.
        row.band = parts.bar;
        // For example, a bar 84..100 over a panel ending at 300, with insetY 4, gives a band
        // 84..304.
        if (expanded)
            row.band.bottom = std::max(parts.bar.bottom, ClientRectOf(window).bottom + metrics.insetY);
        row.glyph = parts.expander;
        row.checkBox = parts.checkBox;
        row.text = parts.text;
        row.expanded = expanded;
        row.showCheckBox = (panel->flags & PanelHasCheckBox) != 0;
        row.checked = (panel->flags & PanelChecked) != 0 ? 1 : 0;
        panel->GetText(caption);
        // The caption buffer is reused for each panel, so the row's pointer into it is used only
        // by the DrawPropertyRow call just below.
        row.caption = caption.GetText();
        skin->DrawPropertyRow(target, row);
        anyCaption = true;
        captionsLeft = std::min(captionsLeft, parts.bar.left);
        captionsRight = std::max(captionsRight, parts.bar.right);
    }
    // The margins beside the captions.
    if (anyCaption) {
        // Only the strips outside the union of the bars are filled. For example, bars 16..184 on a
        // client 0..200 fill 0..16 and 184..200.
        if (captionsLeft > client.left)
            skin->FillPropertyLine(target, cRect(client.left, client.top, captionsLeft, client.bottom));
        if (captionsRight < client.right)
            skin->FillPropertyLine(target, cRect(captionsRight, client.top, client.right, client.bottom));
    }
    return true;
}

}  // namespace Window
