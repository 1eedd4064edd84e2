#pragma once
// The computations of the scroll window and the scroll bar over plain values: which bars a
// document needs, what a scroll code does to a position, smooth, wheel, auto-scroll and pan steps,
// and the bar's hit test, thumb drag, wheel and position clamps.
//
// Skin::cScrollValues stands for a bar's SCROLLINFO. Positions are int32 end to end; the
// intermediate sums are taken in 64 bits, so that max - page never wraps. Every clamp lets the
// lower bound win when the bounds cross.

#include "base/Rect.h"
#include "skin/ScrollBarParts.h"

#include <cstdint>

namespace Window
{

// ---- Scroll window.

// The bars SetScrollSizes sets: the view rectangle after making room for the bars, and for each
// direction the range, the page and the old position clamped to the new range.
struct cScrollSizes
{
    cRect view;
    Skin::cScrollValues horizontal;
    Skin::cScrollValues vertical;
};
// client: the full view rectangle; oldX, oldY: the current positions. The horizontal bar is
// decided first; its height then counts when the vertical bar is decided (the width is not
// checked again).
cScrollSizes PlanScrollSizes(const cRect& client, const cRect& document, int32_t oldX, int32_t oldY,
                             int32_t barHeight, int32_t barWidth);

// How a scroll code's new position is applied.
enum class ScrollApply
{
    Ignored,  // the code does nothing (end scroll and unknown codes)
    AtOnce,   // SetScrollPos
    Smoothly  // SetScrollPosSmooth
};
struct cScrollMove
{
    ScrollApply apply = ScrollApply::Ignored;
    int32_t position = 0;
};
// The new position for a WM_HSCROLL / WM_VSCROLL code. thumb: the position that codes 4 and 5
// use (the bar's position or track position, or the message's position without a toolkit bar).
cScrollMove ScrollCodeMove(int32_t code, const Skin::cScrollValues& bar, int32_t line, int32_t thumb);

// The next displayed position of smooth scrolling: half the way while more than 2 pixels off
// (truncating toward zero), else the target.
int32_t SmoothScrollNext(int32_t target, int32_t displayed);

// A wheel turn on the scroll window: which direction moves (-1 none, 0 horizontal, 1 vertical)
// and its new position. delta in wheel units (120 a notch); Shift makes a notch 8 lines; Alt or an
// empty vertical range scroll horizontally.
struct cWheelScroll
{
    int32_t direction = -1;
    int32_t position = 0;
};
cWheelScroll WheelScroll(int32_t delta, bool shift, bool alt, const Skin::cScrollValues& horizontal,
                         const Skin::cScrollValues& vertical, int32_t lineX, int32_t lineY);

// How far one auto-scroll tick moves along one axis with the cursor at coordinate c and the view
// from low to high (high exclusive): 0 inside, else a quarter of the distance, at least 4.
int32_t AutoScrollDelta(int32_t c, int32_t low, int32_t high);

// The position a pan reaches: the start position moved against the cursor, within min..max - page.
int32_t PanPosition(const Skin::cScrollValues& bar, int32_t startPosition, int32_t startCursor, int32_t cursor);

// ScrollTo's clamp: at least min, and max - page when a page from there would pass max.
int32_t ScrollToPosition(const Skin::cScrollValues& bar, int32_t position);
// ScrollToTracked's clamp into min..max, the upper bound applied last.
int32_t TrackedPosition(const Skin::cScrollValues& bar, int32_t position);

// The range is empty (nothing to scroll).
bool IsEmptyRange(const Skin::cScrollValues& bar);

// ---- Scroll bar.

// The part under (x, y) among CalcScrollBarParts' rectangles: a size box is part 1 everywhere;
// else first arrow, page before, thumb, page after, second arrow, track, in that order; else 0.
int32_t ScrollBarHitTest(const cRect parts[Skin::ScrollPartCount], bool sizeBox, int32_t x, int32_t y);

// The position SBM_SETPOS sets: within min..max - page.
int32_t SetPosPosition(const Skin::cScrollValues& bar, int32_t position);

// The position of a thumb dragged so that it starts offset pixels into the track: within
// min..max - page + 1. False when the track has no room beyond the thumb (the position stays).
bool ThumbDragPosition(const Skin::cScrollValues& bar, int32_t offset, int32_t trackLength, int32_t thumbLength,
                       int32_t* position);

// The position a wheel turn of delta (raw wheel units) gives the bar: within min..max - page + 1.
int32_t BarWheelPosition(const Skin::cScrollValues& bar, int32_t delta);

}  // namespace Window
