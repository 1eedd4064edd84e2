/*
 * Drives the magnifier through Start, Move and End: each stores the cursor point or active flag,
 * Start and Move recompute the mapping from the window's client size, and every step invalidates
 * the window so it repaints.
 */
#include "window/Magnifier_win.h"

namespace Window
{

void cMagnifier::Start(HWND window, const cRect& source, int32_t x, int32_t y)
{
    m_window = window;
    m_active = true;
    m_source = source;
    SetCursorPoint(x, y);
    if (m_window != nullptr)
        ::SetCapture(m_window);
    Recompute();
    InvalidateWindow();
}

void cMagnifier::End()
{
    m_active = false;
    // Only when this window still holds the capture, so a capture another window took since is
    // left alone.
    if (m_window != nullptr && ::GetCapture() == m_window)
        ::ReleaseCapture();
    InvalidateWindow();
}

void cMagnifier::Move(int32_t x, int32_t y)
{
    SetCursorPoint(x, y);
    Recompute();
    InvalidateWindow();
}

void cMagnifier::SetCursorPoint(int32_t x, int32_t y)
{
    m_cursorX = x;
    m_cursorY = y;
    m_hasCursor = true;
}

void cMagnifier::Recompute()
{
    RECT client{};
    if (m_window == nullptr || !::GetClientRect(m_window, &client))
        client = RECT{};
    m_mapping = GetMagnifierMapping(m_source, m_cursorX, m_cursorY, client.right - client.left,
                                    client.bottom - client.top);
}

void cMagnifier::InvalidateWindow() const
{
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, FALSE);
}

}  // namespace Window
