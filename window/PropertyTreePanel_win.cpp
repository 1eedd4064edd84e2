/*
 * Builds and places the panel's three children. OnCreate makes the tree left of the vertical bar
 * and the two bars, then hands the bars to the tree. OnSize re-places all three through
 * PropertyTreePanelLayout, using the system scroll bar sizes. Pre-translation and layout requests
 * go on to the tree only once it has a window.
 */
#include "window/PropertyTreePanel_win.h"

#include <algorithm>

namespace Window
{

namespace
{

// Skips a child that has no window yet, so sizing before the children exist moves nothing.
void Place(cWindow& window, const cRect& rect)
{
    if (window.GetHandle() != nullptr)
        ::MoveWindow(window.GetHandle(), rect.left, rect.top, rect.GetWidth(), rect.GetHeight(), TRUE);
}

}  // namespace

const char16_t* cPropertyTreePanel::GetClassName() const
{
    return u"VeskPropertyTreePanel";
}

int32_t cPropertyTreePanel::OnCreate(CREATESTRUCTW* create)
{
    const int32_t result = cWindow::OnCreate(create);
    if (result < 0)
        return result;
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    const int32_t w = ::GetSystemMetrics(SM_CXVSCROLL), h = ::GetSystemMetrics(SM_CYHSCROLL);
    // Clamped at 0, so a client narrower than a bar still gives the tree and the horizontal bar a
    // width of at least 0.
    const int32_t barLeft = std::max<int32_t>(client.right - w, 0);
    m_tree.Create(WS_EX_CONTROLPARENT, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, barLeft, client.bottom,
                  this, nullptr, nullptr);
    m_vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, cRect(barLeft, 0, client.right, client.bottom), this, 0);
    // Created without WS_VISIBLE, so the horizontal bar starts hidden. It ends at barLeft, so it
    // never runs under the vertical bar.
    m_horizontal.Create(WS_CHILD | SBS_HORZ,
                        cRect(0, std::max<int32_t>(client.bottom - h, 0), barLeft, client.bottom), this, 0);
    m_tree.SetScrollBars(&m_horizontal, &m_vertical);
    return result;
}

void cPropertyTreePanel::OnSize(int32_t type, int32_t width, int32_t height)
{
    cWindow::OnSize(type, width, height);
    const cPropertyTreePanelLayout layout = PropertyTreePanelLayout(
        width, height, margins, ::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    Place(m_tree, layout.tree);
    Place(m_vertical, layout.vertical);
    Place(m_horizontal, layout.horizontal);
}

bool cPropertyTreePanel::PreTranslateMessage(MSG* message)
{
    return m_tree.GetHandle() != nullptr && m_tree.PreTranslateMessage(message);
}

void cPropertyTreePanel::RecalcLayout()
{
    if (m_tree.GetHandle() != nullptr)
        m_tree.RecalcLayout();
}

}  // namespace Window
