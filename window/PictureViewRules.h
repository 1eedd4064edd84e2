#pragma once
// The arithmetic of the picture view and its magnifier as pure functions of sizes, so that it
// builds and tests everywhere: the effective zoom percent, the zoomed rectangle, the wheel's zoom
// steps, the scroll position that keeps a point in place across a zoom change, the magnifier's
// mapping, the rendering of one rectangle of the view's back buffer, and the rendering of a whole view's picture
// away from the view (on another thread), for the view to draw from.

#include "base/Rect.h"
#include "painter/Picture.h"

#include <cstdint>

namespace Window
{

// How a picture is zoomed.
struct cZoomSettings
{
    // 0 fit width, 1 fit height, 2 fit window, 3 fixed percent.
    int32_t mode = 2;
    // Used by mode 3.
    int32_t percent = 100;
    // In modes 0-2 a picture that fits is shown at 100 percent.
    bool keepNaturalSize = true;
};

// The zoom bounds of the wheel.
constexpr int32_t kMinZoomPercent = 1;
constexpr int32_t kMaxZoomPercent = 3200;

// The percent at which the picture is shown; 100 without a picture (a side of 0) or with an empty
// client.
int32_t GetEffectivePercent(const cZoomSettings& zoom, int32_t clientWidth, int32_t clientHeight,
                            int32_t pictureWidth, int32_t pictureHeight);

// The source rectangle scaled as the zoom shows it: every coordinate multiplied first, then
// divided (truncating toward zero, 64-bit products). A result of zero width or height is widened
// to 1.
cRect GetZoomedRect(const cZoomSettings& zoom, int32_t clientWidth, int32_t clientHeight, int32_t pictureWidth,
                    int32_t pictureHeight, const cRect& source);

// One wheel step of the fixed percent: up multiplies by 110/100 (130/100 with shift) above 9,
// else adds 1; down divides by the same factor above 10, else subtracts 1; the result stays in
// kMinZoomPercent..kMaxZoomPercent.
int32_t StepZoomPercent(int32_t percent, bool up, bool shift);

// One scroll direction's range as the bar holds it.
struct cScrollRange
{
    int32_t min = 0;
    int32_t max = 0;
    int32_t page = 0;
};

// The new scroll position after a zoom change, chosen so that the document point under view
// offset keep (the magnifier's cursor point or the client centre) stays under it: the old
// document point is carried from the old range's length to the new one's (Painter::MulDiv), the
// offset taken off, and the result clamped to [min, max - page] with the lower bound winning. An
// empty old range gives the new minimum.
int32_t GetKeepPointPosition(int32_t oldPosition, const cScrollRange& oldRange, const cScrollRange& newRange,
                             int32_t keep);

// The magnifier's mapping: a source rectangle of the picture and where it lands in the client.
struct cMagnifierMapping
{
    int32_t sourceX = 0, sourceY = 0, sourceWidth = 1, sourceHeight = 1;
    int32_t destX = 0, destY = 0, destWidth = 1, destHeight = 1;
};

// The source rectangle at twice its size. Along each axis: a destination longer than the client
// is shifted by (destination - client) * cursor / client, with the cursor clamped to the client,
// so that the cursor's side comes into view; a shorter one is centred; an empty client gives no
// shift. Every size is at least 1.
cMagnifierMapping GetMagnifierMapping(const cRect& source, int32_t cursorX, int32_t cursorY, int32_t clientWidth,
                                      int32_t clientHeight);

// Colours and cell size of one rendering of the view.
struct cPictureColors
{
    uint32_t windowBack = 0xffffffff;
    uint32_t checker1 = 0xffffffff;
    uint32_t checker2 = 0xff808080;
    int32_t cellWidth = 4;
    int32_t cellHeight = 4;

    bool operator==(const cPictureColors&) const = default;
};

// Renders rect of the back buffer (clipped to the buffer). Without a source (null or empty) the
// rectangle becomes a checkerboard. With one, the rectangle is filled with the window background,
// sourceRect of the source is scaled bilinearly into destination, and the checkerboard is put
// behind the part of the destination inside the rectangle, so that transparent pixels show it.
// Only the visible part of the destination is resampled, however large the destination is. The
// back buffer's clip is the whole buffer afterwards.
void RenderPictureArea(Painter::cPicture& back, const Painter::cPicture* source, const cRect& rect,
                       const cRect& destination, const cRect& sourceRect, const cPictureColors& colors);

// How a view shows a picture: the size of its client, its zoom and its colours.
struct cPictureViewLook
{
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    cZoomSettings zoom;
    cPictureColors colors;
};

// A picture of a view's client size holding what the view renders of a whole picture (RenderPictureArea over the
// whole client), without what the view draws over it; where the picture lands in the client, from which part of it,
// and with which colours.
struct cViewPicture
{
    Painter::cPicture pixels;
    cRect destination;
    cRect source;
    cPictureColors colors;

    // Moves everything of other here; other ends empty.
    void TakeFrom(cViewPicture& other);
    // Empty: nothing rendered.
    void Free();
    bool IsEmpty() const { return pixels.IsEmpty(); }
};

// Where a view of that look places a whole picture of width x height that fits its client at its zoom: the zoomed
// picture centred in the client, as the scroll window maps a document smaller than its view. False when the zoomed
// picture is larger than the client along either side (the view then scrolls it), or for an empty client or picture.
bool PlaceWholePicture(const cPictureViewLook& look, int32_t width, int32_t height, cRect& destination);

// view becomes what a view of that look renders of the whole picture when it fits the client (PlaceWholePicture):
// the client-sized buffer rendered as RenderPictureArea renders it. False, view empty, when it does not fit, for an
// empty picture, or without memory.
bool RenderViewPicture(const cPictureViewLook& look, const Painter::cPicture& picture, cViewPicture& view);

}  // namespace Window
