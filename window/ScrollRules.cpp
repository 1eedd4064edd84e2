/*
 * Position arithmetic for scroll bars and scroll windows, done on Skin::cScrollValues (min, max,
 * page, pos) in 64 bits and cut back to int32. Most positions are kept between min and max - page,
 * the last place where a whole page still fits. The thumb drag and the bar's wheel allow one more
 * (max - page + 1), and TrackedPosition allows up to max. PlanScrollSizes sets up both bars from
 * client and document rectangles. The other functions turn scroll codes, wheel, drag, pan and
 * auto-scroll input into a new position.
 */
#include "window/ScrollRules.h"

#include "painter/MulDiv.h"
#include "window/Clamp.h"

namespace Window
{

namespace
{

// The last position at which a page still fits (may lie below min when the page covers the range).
int64_t LastPagePosition(const Skin::cScrollValues& bar)
{
    return int64_t(bar.max) - int64_t(bar.page);
}

// value clamped to min..high; the result lies in min..max of an int32 bar.
int32_t ClampFromMin(int64_t value, const Skin::cScrollValues& bar, int64_t high)
{
    // high is capped at INT32_MAX so the result fits. With min 0, max 100 and page 30, high is 70,
    // so 85 becomes 70 and -5 becomes 0.
    return static_cast<int32_t>(Clamp<int64_t>(value, bar.min, high < INT32_MAX ? high : INT32_MAX));
}

// The page is the view's extent. The range is kept only when the document is longer than the view;
// otherwise min and max are 0. The old position survives as far as it fits: a document 0..1000 in
// a 400 view with old position 800 gives 600.
void PlanDirection(Skin::cScrollValues& bar, int32_t viewExtent, int32_t docLow, int32_t docHigh, int32_t docExtent,
                   int32_t oldPosition)
{
    bar.page = static_cast<uint32_t>(viewExtent);
    if (viewExtent < docExtent) {
        bar.min = docLow;
        bar.max = docHigh;
    } else {
        bar.min = 0;
        bar.max = 0;
    }
    bar.pos = ClampFromMin(oldPosition, bar, LastPagePosition(bar));
    bar.trackPos = bar.pos;
}

}  // namespace

// A document wider than the view takes barHeight off the bottom, and one taller takes barWidth off
// the right. The height test comes after the bottom was cut, so a horizontal bar can bring in the
// vertical one, while the width test is not repeated. For example, a client 500x300 with a
// document 600x290 and barHeight 20 leaves a height of 280, so the vertical bar appears too.
cScrollSizes PlanScrollSizes(const cRect& client, const cRect& document, int32_t oldX, int32_t oldY,
                             int32_t barHeight, int32_t barWidth)
{
    cScrollSizes sizes;
    sizes.view = client;
    cRect& view = sizes.view;
    // The view never turns inside out: a negative extent would become a huge page.
    if (view.GetWidth() < document.GetWidth())
        view.bottom = static_cast<int32_t>(Clamp<int64_t>(int64_t(view.bottom) - barHeight, view.top, view.bottom));
    if (view.GetHeight() < document.GetHeight())
        view.right = static_cast<int32_t>(Clamp<int64_t>(int64_t(view.right) - barWidth, view.left, view.right));
    PlanDirection(sizes.horizontal, Clamp(view.GetWidth(), 0, INT32_MAX), document.left, document.right,
                  document.GetWidth(), oldX);
    PlanDirection(sizes.vertical, Clamp(view.GetHeight(), 0, INT32_MAX), document.top, document.bottom,
                  document.GetHeight(), oldY);
    return sizes;
}

// Codes follow the SB_ numbering from 0 (line up) to 7 (bottom). Line and thumb-track moves apply
// at once, while page and thumb-position moves apply smoothly. Upward moves are bounded only by
// min and downward ones by max - page: with pos 50, page 30, min 0 and max 100, page down gives
// 70. Top and bottom take min and max unclamped. Any other code, SB_ENDSCROLL (8) included,
// returns a default cScrollMove.
cScrollMove ScrollCodeMove(int32_t code, const Skin::cScrollValues& bar, int32_t line, int32_t thumb)
{
    const int64_t last = LastPagePosition(bar);
    const int64_t pos = bar.pos;
    cScrollMove move;
    switch (code) {
    case 0:  // line up
        move = {ScrollApply::AtOnce, ClampFromMin(pos - line, bar, INT32_MAX)};
        break;
    case 1:  // line down
        move = {ScrollApply::AtOnce, ClampFromMin(pos + line, bar, last)};
        break;
    case 2:  // page up
        move = {ScrollApply::Smoothly, ClampFromMin(pos - int64_t(bar.page), bar, INT32_MAX)};
        break;
    case 3:  // page down
        move = {ScrollApply::Smoothly, ClampFromMin(pos + int64_t(bar.page), bar, last)};
        break;
    case 4:  // thumb position
        move = {ScrollApply::Smoothly, ClampFromMin(thumb, bar, last)};
        break;
    case 5:  // thumb track
        move = {ScrollApply::AtOnce, ClampFromMin(thumb, bar, last)};
        break;
    case 6:  // top
        move = {ScrollApply::Smoothly, bar.min};
        break;
    case 7:  // bottom: the bar itself keeps the position within a page of the end
        move = {ScrollApply::Smoothly, bar.max};
        break;
    default:
        break;
    }
    return move;
}

// Halves the remaining distance each step and jumps to the target once within 2: going from 0
// toward 20 gives 10, 15, 17, 18, 20.
int32_t SmoothScrollNext(int32_t target, int32_t displayed)
{
    const int64_t distance = int64_t(target) - displayed;
    if (distance > 2 || distance < -2)
        return static_cast<int32_t>(displayed + distance / 2);
    return target;
}

bool IsEmptyRange(const Skin::cScrollValues& bar)
{
    return bar.max <= bar.min;
}

// delta is counted in notches of 120, multiplied by 8 when shift is held, and a remainder below
// one notch is dropped. The vertical bar is used unless alt is held or it has no range, and when
// neither bar has a range the default result is returned. For example, delta 120, lineY 16 and pos
// 100 give 84.
cWheelScroll WheelScroll(int32_t delta, bool shift, bool alt, const Skin::cScrollValues& horizontal,
                         const Skin::cScrollValues& vertical, int32_t lineX, int32_t lineY)
{
    const int64_t notches = (shift ? int64_t(delta) * 8 : int64_t(delta)) / 120;
    cWheelScroll wheel;
    const Skin::cScrollValues* bar = nullptr;
    int64_t line = 0;
    if (!alt && !IsEmptyRange(vertical)) {
        wheel.direction = 1;
        bar = &vertical;
        line = lineY;
    } else if (!IsEmptyRange(horizontal)) {
        wheel.direction = 0;
        bar = &horizontal;
        line = lineX;
    } else {
        return wheel;
    }
    wheel.position = ClampFromMin(bar->pos - notches * line, *bar, LastPagePosition(*bar));
    return wheel;
}

// Zero inside [low, high). Outside it, the step is a quarter of the distance past the edge, at
// least 4 in that direction: 40 past high gives 10, and 8 past gives 4.
int32_t AutoScrollDelta(int32_t c, int32_t low, int32_t high)
{
    if (c < low) {
        const int64_t d = (int64_t(c) - low) / 4;
        return d < -3 ? static_cast<int32_t>(d) : -4;
    }
    if (c >= high) {
        const int64_t d = (int64_t(c) - high) / 4;
        return d > 3 ? static_cast<int32_t>(d) : 4;
    }
    return 0;
}

// The content follows the cursor: a cursor 30 right of its start lowers the position by 30.
int32_t PanPosition(const Skin::cScrollValues& bar, int32_t startPosition, int32_t startCursor, int32_t cursor)
{
    return ClampFromMin(int64_t(startPosition) + startCursor - cursor, bar, LastPagePosition(bar));
}

// The position is raised to min; if a page would then run past max, it falls back to the last page
// position, but not below min. With min 0, max 100 and page 30, 90 gives 70.
int32_t ScrollToPosition(const Skin::cScrollValues& bar, int32_t position)
{
    int64_t x = position < bar.min ? bar.min : position;
    if (x + int64_t(bar.page) > bar.max)
        x = Clamp<int64_t>(LastPagePosition(bar), bar.min, INT32_MAX);
    return static_cast<int32_t>(x);
}

// Ignores the page and clamps only to min..max.
int32_t TrackedPosition(const Skin::cScrollValues& bar, int32_t position)
{
    int32_t x = position < bar.min ? bar.min : position;
    return x > bar.max ? bar.max : x;
}

// Parts are tried in a fixed order, so where rectangles overlap the part listed first wins, and
// the track comes last. A point in none of them is ScrollWhole.
int32_t ScrollBarHitTest(const cRect parts[Skin::ScrollPartCount], bool sizeBox, int32_t x, int32_t y)
{
    if (sizeBox)
        return Skin::ScrollTrack;
    static constexpr int32_t order[] = {Skin::ScrollFirstArrow, Skin::ScrollPageBefore, Skin::ScrollThumb,
                                        Skin::ScrollPageAfter,  Skin::ScrollSecondArrow, Skin::ScrollTrack};
    for (int32_t part : order) {
        if (parts[part].ContainsXY(x, y))
            return part;
    }
    return Skin::ScrollWhole;
}

int32_t SetPosPosition(const Skin::cScrollValues& bar, int32_t position)
{
    return ClampFromMin(position, bar, LastPagePosition(bar));
}

// Maps the thumb's offset over the free room onto min..max - page + 1, and returns false when the
// thumb fills the track. With track 200, thumb 50, min 0, max 100 and page 20, room is 150 and
// span is 81; offset 50 gives 27 and offset 150 gives 81.
bool ThumbDragPosition(const Skin::cScrollValues& bar, int32_t offset, int32_t trackLength, int32_t thumbLength,
                       int32_t* position)
{
    const int64_t room = int64_t(trackLength) - thumbLength;
    if (room <= 0)
        return false;
    const int64_t span = LastPagePosition(bar) - bar.min + 1;
    const int64_t p = int64_t(bar.min) + Painter::MulDiv(offset, span, room);
    *position = ClampFromMin(p, bar, LastPagePosition(bar) + 1);
    return true;
}

// Allows up to max - page + 1, like the thumb drag.
int32_t BarWheelPosition(const Skin::cScrollValues& bar, int32_t delta)
{
    return ClampFromMin(int64_t(bar.pos) - delta, bar, LastPagePosition(bar) + 1);
}

}  // namespace Window
