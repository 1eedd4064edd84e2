#pragma once
// The geometry of a toolkit window's skinned non-client area and the minimum-size clamp of a
// sizing drag, as pure functions of sizes and style bits so that they build and test everywhere.

#include "base/Rect.h"

#include <cstdint>

namespace Window
{

// The style bits the non-client layout reads (the system's values).
namespace StyleBits
{
constexpr uint32_t Popup = 0x80000000u;     // WS_POPUP
constexpr uint32_t Caption = 0x00C00000u;   // WS_CAPTION
constexpr uint32_t DialogFrame = 0x00400000u; // WS_DLGFRAME
constexpr uint32_t Border = 0x00800000u;    // WS_BORDER
constexpr uint32_t VScroll = 0x00200000u;   // WS_VSCROLL
constexpr uint32_t HScroll = 0x00100000u;   // WS_HSCROLL
constexpr uint32_t ExModalFrame = 0x00000001u; // WS_EX_DLGMODALFRAME
constexpr uint32_t ExWindowEdge = 0x00000100u; // WS_EX_WINDOWEDGE
constexpr uint32_t ExClientEdge = 0x00000200u; // WS_EX_CLIENTEDGE
constexpr uint32_t ExStaticEdge = 0x00020000u; // WS_EX_STATICEDGE
constexpr uint32_t ExAppWindow = 0x00040000u;  // WS_EX_APPWINDOW
}  // namespace StyleBits

// True when the toolkit paints the window's frame itself; false for windows the system frames:
// application windows, popups, windows with a caption or a dialog frame, and menu-bearing windows
// without any style. WS_BORDER alone is the skin's own one-pixel border.
bool HasSkinnedFrame(uint32_t style, uint32_t exStyle, bool hasMenu);

// The outermost edge of a skinned frame, the first that applies in this order.
enum class cFrameEdge : int32_t
{
    None,
    ClientEdge,  // two pixels, drawn by the skin
    WindowEdge,  // two two-colour frames
    Border,      // one pixel, drawn by the skin
};

// Where each part of a skinned frame goes, in coordinates of the window rectangle moved to (0, 0).
struct cNonClientLayout
{
    cRect window;             // (0, 0, width, height)
    cFrameEdge edge = cFrameEdge::None;
    bool modalFrame = false;  // a two-colour frame at modalFrameRect
    cRect modalFrameRect;
    bool staticEdge = false;  // the skin's static edge at staticEdgeRect
    cRect staticEdgeRect;
    int32_t inset = 0;        // the frame's total thickness
    cRect inner;              // window deflated by inset
    // The bar strips and the corner between them; empty rectangles when the bar is absent or
    // has no room.
    cRect verticalBar;
    cRect horizontalBar;
    cRect corner;
};

// The layout of a window of the given size and styles, with the system's scroll-bar metrics
// (the vertical bar's width and the horizontal bar's height).
cNonClientLayout LayOutNonClient(int32_t width, int32_t height, uint32_t style, uint32_t exStyle,
                                 int32_t verticalBarWidth, int32_t horizontalBarHeight);

// Holds the dragged edges of a sizing rectangle back so that it keeps at least the minimum
// width and height. edge is the WMSZ_* code (1 left, 2 right, 3 top, 4 top-left, 5 top-right,
// 6 bottom, 7 bottom-left, 8 bottom-right); a corner moves both of its edges; an unknown code
// leaves the rectangle. False, the rectangle unchanged, when both minimums are 0 (the system
// then handles the drag).
bool ClampSizingRect(int32_t edge, int32_t minimumWidth, int32_t minimumHeight, cRect& rect);

}  // namespace Window
