#pragma once
// The press-and-hold magnifier of the picture view (Windows builds only): while active it holds
// the mouse capture of its window and maps the picture's source rectangle at twice its size into
// the client, shifted so that the side under the cursor comes into view.

#include "base/Rect.h"
#include "window/PictureViewRules.h"

#include <windows.h>

#include <cstdint>

namespace Window
{

class cMagnifier
{
public:
    cMagnifier() = default;
    virtual ~cMagnifier() = default;

    cMagnifier(const cMagnifier&) = delete;
    cMagnifier& operator=(const cMagnifier&) = delete;

    // Activates over the window: captures the mouse, computes the mapping of source around the
    // cursor point (x, y) and invalidates the window.
    virtual void Start(HWND window, const cRect& source, int32_t x, int32_t y);
    // Deactivates: releases the capture when the window holds it, and invalidates the window.
    virtual void End();
    // Stores the cursor point, recomputes the mapping and invalidates the window.
    virtual void Move(int32_t x, int32_t y);

    bool IsActive() const { return m_active; }
    // The cursor point in client coordinates, once one has been stored.
    bool HasCursorPoint() const { return m_hasCursor; }
    int32_t GetCursorX() const { return m_cursorX; }
    int32_t GetCursorY() const { return m_cursorY; }
    void SetCursorPoint(int32_t x, int32_t y);
    const cRect& GetSource() const { return m_source; }
    const cMagnifierMapping& GetMapping() const { return m_mapping; }

private:
    // The mapping for the window's current client size.
    void Recompute();
    void InvalidateWindow() const;

    HWND m_window = nullptr;
    bool m_active = false;
    cRect m_source;
    bool m_hasCursor = false;
    int32_t m_cursorX = 0;
    int32_t m_cursorY = 0;
    cMagnifierMapping m_mapping;
};

}  // namespace Window
