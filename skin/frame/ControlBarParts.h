#pragma once
// A control bar's parts as pure functions of its size, style bits and the skin's item height:
// the caption strip or gripper with the caption's buttons, the client part, the hit test over
// them; when a drag pulls a docked bar out; and how a floating frame being sized keeps its
// client part at the bar's size. The control bar and its floating frame apply them.

#include "base/Rect.h"

#include <cstdint>

namespace Window
{

// What a point of a control bar hits.
namespace BarHit
{
constexpr int32_t Outside = 0;
constexpr int32_t Client = 1;
constexpr int32_t Caption = 2;         // the caption strip or the gripper
constexpr int32_t CaptionButton = 3;   // collapses and expands the bar
constexpr int32_t SecondButton = 4;    // a second caption button: no part of a bar has it
constexpr int32_t CloseButton = 5;
}  // namespace BarHit

// A drag pulls a docked bar out once it has moved more than this in x or in y.
constexpr int32_t kFloatDragThreshold = 20;
inline bool PullsBarOut(int32_t dx, int32_t dy)
{
    return dx > kFloatDragThreshold || -int64_t(dx) > kFloatDragThreshold || dy > kFloatDragThreshold ||
           -int64_t(dy) > kFloatDragThreshold;
}

// The bar as its parts see it.
struct cBarShape
{
    int32_t width = 0;
    int32_t height = 0;
    uint32_t style = 0;          // the bar's style bits
    int32_t itemHeight = 0;      // the skin's item height: the caption strip is 2 more
    int32_t gripperThickness = 11;
    int32_t marginLeft = 0;
    int32_t marginTop = 0;
    int32_t marginRight = 0;
    int32_t marginBottom = 0;
};

// The parts in the bar's client coordinates; a part the bar does not have is empty (null).
// The caption strip runs across the top, or down the left side when the bar lies horizontally
// with the side-caption style; the gripper stands at the start of the bar's length. The
// caption's buttons are squares at the strip's far end, the close button (with its style)
// outermost, the caption button before it. The client part is what remains without the four
// inner margins.
struct cBarParts
{
    cRect caption;
    cRect captionButton;
    cRect closeButton;
    cRect gripper;
    cRect client;
};
cBarParts GetBarParts(const cBarShape& shape);

// The part at (x, y): the buttons, then the caption strip or gripper, then the client part.
int32_t HitTestBarParts(const cBarParts& parts, int32_t width, int32_t height, int32_t x, int32_t y);

// The edge a floating frame is sized by (the values of WM_SIZING).
namespace SizingEdge
{
constexpr int32_t Left = 1;
constexpr int32_t Right = 2;
constexpr int32_t Top = 3;
constexpr int32_t TopLeft = 4;
constexpr int32_t TopRight = 5;
constexpr int32_t Bottom = 6;
constexpr int32_t BottomLeft = 7;
constexpr int32_t BottomRight = 8;
}  // namespace SizingEdge

// The window rectangle of a floating frame being sized by the edge: its client part becomes
// clientWidth x clientHeight (the window is frameWidth and frameHeight larger), and the edges
// opposite the dragged ones stay where they are.
cRect FitSizingRect(const cRect& proposed, int32_t edge, int32_t clientWidth, int32_t clientHeight,
                    int32_t frameWidth, int32_t frameHeight);

}  // namespace Window
