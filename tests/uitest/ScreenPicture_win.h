#pragma once
// What a window really shows on the screen: painting settled, the screen's pixels copied through the screen's
// device context (not WM_PRINT, which asks each window alone), and each visible control's part of them compared
// with the control's own drawing. A gallery picture paints every control alone and cannot show a sibling painted
// over another; this picture does.

#include "painter/Picture.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace UiTest
{

// The screen's pixels of area (screen coordinates), opaque; empty when they cannot be read.
Painter::cPicture CopyScreen(const RECT& area);

// Dispatches messages until no window of the thread waits to be painted, no scroll window in the top-level
// window's tree is still scrolling smoothly, and the screen shows what the window painted: the screen's pixels of
// its place (inside the desktop) equal the pixels of its own device context. Those screen pixels go into picture,
// and area gets their place. False when that does not happen within timeoutMs (the window is hidden, covered or
// off the desktop, or the system never shows it).
bool SettleScreen(HWND window, Painter::cPicture& picture, RECT& area, uint32_t timeoutMs = 5000);

// A control whose part of the screen differs from its own drawing.
struct cScreenMismatch
{
    HWND control = nullptr;
    std::string name;       // class, id and text
    int32_t compared = 0;   // pixels compared
    int32_t differing = 0;  // of those, the differing ones
    POINT first{};          // the first differing pixel, in the control's client coordinates
    uint32_t shown = 0;     // its colour on the screen (0xRRGGBB)
    uint32_t drawn = 0;     // and in the control's drawing
};

// Compares each visible descendant of window (and the window itself with withWindow) with screen, the screen's
// pixels from origin (screen coordinates): its client area, where nothing is expected over it, against its own
// drawing (RenderClient). Expected over a window are its visible children, and among siblings: a group box lies
// under every sibling but a group box that frames it, a sibling that clips its siblings under every sibling above
// it, and where two other siblings overlap neither is compared.
// A window more than a few pixels of whose client area lie on the screen, not wholly covered by its own children,
// but of which no pixel was compared is a mismatch with compared 0.
std::vector<cScreenMismatch> CompareWithScreen(HWND window, const Painter::cPicture& screen, const POINT& origin,
                                               bool withWindow = false);

// The group boxes among window's descendants that lie below a visible sibling inside them in the z-order (a
// framing group comes first in a template, above what it frames), each as "group box > sibling".
std::vector<std::string> GroupBoxesBelowTheirContents(HWND window);

// A short name of a window for messages: its class, id and text.
std::string DescribeWindow(HWND window);

// Whether the window is a button of the group box type.
bool IsGroupBox(HWND window);

}  // namespace UiTest
