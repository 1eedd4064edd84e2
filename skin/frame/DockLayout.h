#pragma once
// The geometry of a frame's dock rows as pure functions of sizes and style bits: placing a row
// along a side of the client area, laying out the bars down a row, the splitter and gap bands
// with their hit kinds, the sizes a splitter drag gives, and the text parts of an owner-drawn
// menu item. They build and test everywhere; the frame window applies them.

#include "base/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Window
{

// The side a dock row lies along. Any other value is laid out as the left side.
namespace DockSide
{
constexpr int32_t Top = 1;
constexpr int32_t Bottom = 2;
constexpr int32_t Left = 3;
constexpr int32_t Right = 4;
}  // namespace DockSide

// A control bar's style bits (low word of its window style).
namespace BarStyle
{
constexpr uint32_t Vertical = 0x1;       // docked on the left or the right
constexpr uint32_t Caption = 0x2;        // a caption strip
constexpr uint32_t Gripper = 0x4;        // a gripper
constexpr uint32_t SideCaption = 0x8;    // the caption down the left side while the bar lies horizontally
constexpr uint32_t CloseButton = 0x20;   // a close button in the caption
constexpr uint32_t FillChild = 0x200;    // the first child window covers the client part
constexpr uint32_t WidthResize = 0x400;  // width resizable
constexpr uint32_t HeightResize = 0x800; // height resizable
constexpr uint32_t FullCaption = 0x1000; // the floating frame has a full overlapped caption
constexpr uint32_t StretchAcross = 0x2000; // stretches to the free length of a top or bottom row
constexpr uint32_t StretchDown = 0x4000;   // stretches to the free length of a left or right row
}  // namespace BarStyle

// Pixels of the client area that a row never covers, in each direction.
constexpr int32_t kDockKeepClear = 32;
// Half the length of a row splitter's collapse button (it is 2 * 16 + 1 pixels long).
constexpr int32_t kCollapseHalf = 16;

// Top and bottom rows run across the frame; left, right and any other side run down it.
inline bool IsAcrossSide(int32_t side) { return side == DockSide::Top || side == DockSide::Bottom; }
// The style that gives a row its splitter toward the centre: width resizable for rows running
// down, height resizable for rows running across.
inline uint32_t RowSplitterStyle(int32_t side) { return IsAcrossSide(side) ? BarStyle::HeightResize : BarStyle::WidthResize; }
// The style that puts a gap band after a bar of the row.
inline uint32_t RowGapStyle(int32_t side) { return IsAcrossSide(side) ? BarStyle::WidthResize : BarStyle::HeightResize; }
// The style that lets the row's last bar take the rest of the row.
inline uint32_t RowStretchStyle(int32_t side) { return IsAcrossSide(side) ? BarStyle::StretchAcross : BarStyle::StretchDown; }

// Places a row of size width x height along its side of the layout rectangle and shrinks the
// rectangle by it. The size is first clamped so that kDockKeepClear pixels of the rectangle
// remain each way (never below 0); a row with a splitter also takes the splitter's thickness
// (splitterHeight across a top or bottom row, splitterWidth beside a left or right one).
// Returns the row's rectangle.
cRect PlaceDockRow(int32_t side, int32_t width, int32_t height, bool splitter, int32_t splitterWidth,
                   int32_t splitterHeight, cRect& layout);

// One bar of a row as the row layout sees it. size and least are the bar's current size S and
// least size M along the row.
struct cRowBar
{
    bool shown = false;  // visible and docked; other bars take no part
    bool expanded = true;
    uint32_t style = 0;
    int32_t size = 0;
    int32_t least = 0;
};

// Where a bar goes along the row: its offset from the row's start and its length. Bars that do
// not take part keep {0, 0}.
struct cRowPlace
{
    int32_t offset = 0;
    int32_t length = 0;
};

// Lays the bars out down a row of rowLength: each bar gets at most what is left once the least
// sizes of the bars after it (and the gaps between them) are reserved, but never less than its
// own least size while that fits; the last bar takes the rest when it is expanded and has the
// row's stretch style. gap: the row's gap, put after each expanded bar with the row's gap style.
std::vector<cRowPlace> LayoutRowBars(const std::vector<cRowBar>& bars, int32_t side, int32_t rowLength,
                                     int32_t gap);

// The kinds a splitter hit test gives.
namespace SplitterKind
{
constexpr int32_t None = 0;
constexpr int32_t ResizeWidth = 1;     // drag left and right
constexpr int32_t CollapseDown = 2;    // the collapse button of a left or right row
constexpr int32_t ResizeHeight = 3;    // drag up and down
constexpr int32_t CollapseAcross = 4;  // the collapse button of a top or bottom row
}  // namespace SplitterKind

// One splitter or gap band in the frame's client coordinates.
struct cSplitterBand
{
    cRect rect;
    int32_t kind = SplitterKind::None;  // ResizeWidth or ResizeHeight
    bool rowSplitter = false;           // the row's own splitter (with a collapse button)
    int32_t row = 0;
    int32_t bar = 0;                    // the bar the gap follows; the bar count for the row splitter
};

// One bar of a row as the bands see it: its rectangle in client coordinates.
struct cBandBar
{
    bool shown = false;
    bool expanded = true;
    uint32_t style = 0;
    cRect rect;
};
struct cBandRow
{
    int32_t side = DockSide::Left;
    cRect rect;
    bool shown = false;     // holds a visible docked bar
    bool splitter = false;  // shows its splitter toward the centre
    std::vector<cBandBar> bars;
};

// The band of a row's own splitter, beside the row on the side toward the centre.
cRect RowSplitterRect(int32_t side, const cRect& row, int32_t splitterWidth, int32_t splitterHeight);
// The gap band after a bar: below it in rows running down, right of it in rows running across.
cRect BarGapRect(int32_t side, const cRect& bar, int32_t gapX, int32_t gapY);

// Every band of the rows: first each shown row's splitter, then the gap band after every shown,
// expanded bar with the row's gap style that is not the row's last shown bar.
std::vector<cSplitterBand> BuildSplitterBands(const std::vector<cBandRow>& rows, int32_t splitterWidth,
                                              int32_t splitterHeight, int32_t gapX, int32_t gapY);

// The result of a splitter hit test: the kind, the band's position across its length (its left
// for bands dragged sideways, its top otherwise), and the band's row and bar.
struct cSplitterHit
{
    int32_t kind = SplitterKind::None;
    int32_t position = 0;
    int32_t row = 0;
    int32_t bar = 0;
};

// The collapse button of a row splitter: the stretch from the band's middle - 16 to middle + 16
// along the band, only when that middle lies beyond 32. Empty when there is none.
cRect CollapseButtonRect(const cSplitterBand& band);

// The first band holding (x, y); a row splitter's collapse button gives the collapse kind.
cSplitterHit HitTestSplitterBands(const std::vector<cSplitterBand>& bands, int32_t x, int32_t y);

// The size a row splitter drag gives: the size at the press plus the movement toward the centre
// (down for a top row, up for a bottom row, right for a left row, left for a right row), within
// 0 .. the client's height (top and bottom rows) or width (others).
int32_t DragRowSize(int32_t side, int32_t pressedSize, int32_t dx, int32_t dy, int32_t clientWidth,
                    int32_t clientHeight);

// An owner-drawn menu item's text split at its last tab: the part before it is drawn on the
// left, the part after it (the shortcut) right-aligned. Without a tab the whole text is the left
// part and there is no right part.
struct cItemTextParts
{
    size_t leftLength = 0;
    size_t rightStart = 0;
    size_t rightLength = 0;
    bool hasTab = false;
};
cItemTextParts SplitItemText(const char16_t* text, size_t length);

// The width an owner-drawn item asks for: its text's width and 24 pixels for the check column.
constexpr int32_t kItemTextIndent = 24;
inline int32_t MenuItemWidth(int32_t textWidth) { return textWidth + kItemTextIndent; }

}  // namespace Window
