/*
 * Implements the zoom and magnifier arithmetic in 64-bit integers, with results saturated or
 * clamped back to 32 bits, and the rendering of the view's back buffer on Painter::cPicture.
 * GetEffectivePercent and GetZoomedRect share FitsNaturally, so a picture that fits under
 * keepNaturalSize is both reported and scaled at 100 percent. PlaceWholePicture centres a whole
 * fitting picture through GetZoomedRect and the view mapping. RenderViewPicture fills a
 * client-sized cViewPicture through RenderPictureArea and frees it on each failure.
 */
#include "window/PictureViewRules.h"

#include "base/Narrowing.h"
#include "painter/MulDiv.h"
#include "painter/Picture.h"
#include "painter/Scale.h"
#include "window/Clamp.h"
#include "window/ViewMapping.h"

#include <algorithm>
#include <new>

namespace Window
{

namespace
{

// A scale factor numerator / denominator; a denominator of 0 leaves coordinates unscaled.
struct cFactor
{
    // The default 1/1 scales nothing; GetZoomedRect uses it for a picture that fits naturally.
    int64_t numerator = 1;
    int64_t denominator = 1;
};

int32_t ScaleCoordinate(int32_t value, const cFactor& factor)
{
    // GetZoomedRect gives a denominator of 0 for a picture side of 0 or less, so this check
    // prevents a division by zero.
    if (factor.denominator == 0)
        return value;
    // C++ division truncates toward zero; the products stay far inside 64 bits.
    const int64_t scaled = int64_t(value) * factor.numerator / factor.denominator;
    // Brings the 64-bit quotient back into 32 bits.
    return SaturateToInt32(scaled);
}

// The picture does not need scaling in modes 0-2: keep natural size is set and it fits.
bool FitsNaturally(const cZoomSettings& zoom, int32_t clientWidth, int32_t clientHeight, int32_t pictureWidth,
                   int32_t pictureHeight)
{
    if (!zoom.keepNaturalSize)
        return false;
    switch (zoom.mode) {
    case 0:
        // Fit width checks the width only, so a picture taller than the client still shows at 100
        // percent.
        return clientWidth >= pictureWidth;
    case 1:
        return clientHeight >= pictureHeight;
    case 2:
        return clientWidth >= pictureWidth && clientHeight >= pictureHeight;
    default:
        return false;
    }
}

}  // namespace

int32_t GetEffectivePercent(const cZoomSettings& zoom, int32_t clientWidth, int32_t clientHeight,
                            int32_t pictureWidth, int32_t pictureHeight)
{
    // An empty picture or client returns before any division.
    if (pictureWidth <= 0 || pictureHeight <= 0 || clientWidth <= 0 || clientHeight <= 0)
        return 100;
    // Mode 3 and any unknown mode return the stored percent as it is.
    if (zoom.mode < 0 || zoom.mode > 2)
        return zoom.percent;
    if (FitsNaturally(zoom, clientWidth, clientHeight, pictureWidth, pictureHeight))
        return 100;
    bool byHeight = zoom.mode == 1;
    if (zoom.mode == 2) {
        // A client that is wider than the picture, relative to their heights, is filled by height.
        // A client of 800 by 400 (aspect 2) with a picture of 1000 by 1000 (aspect 1) fits by
        // height, giving 400 * 100 / 1000 = 40.
        const float clientAspect = static_cast<float>(clientWidth) / static_cast<float>(clientHeight);
        const float pictureAspect = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
        byHeight = clientAspect > pictureAspect;
    }
    // Truncates: a client height of 333 over a picture height of 1000 gives 33.
    return byHeight ? static_cast<int32_t>(int64_t(clientHeight) * 100 / pictureHeight)
                    : static_cast<int32_t>(int64_t(clientWidth) * 100 / pictureWidth);
}

cRect GetZoomedRect(const cZoomSettings& zoom, int32_t clientWidth, int32_t clientHeight, int32_t pictureWidth,
                    int32_t pictureHeight, const cRect& source)
{
    clientWidth = std::max(clientWidth, 0);
    clientHeight = std::max(clientHeight, 0);
    // Sizes below 0 become 0, so a picture side of 0 yields a 0 denominator and leaves the
    // rectangle unscaled.
    const cFactor byWidth{clientWidth, std::max(pictureWidth, 0)};
    const cFactor byHeight{clientHeight, std::max(pictureHeight, 0)};
    cFactor factor;
    switch (zoom.mode) {
    case 0:
        factor = byWidth;
        break;
    case 1:
        factor = byHeight;
        break;
    case 2:
        // The smaller of the two factors, compared without dividing.
        factor = int64_t(clientHeight) * pictureWidth < int64_t(clientWidth) * pictureHeight ? byHeight : byWidth;
        break;
    default:
        // For example, percent 150 turns a source right edge of 200 into 300.
        factor = cFactor{zoom.percent, 100};
        break;
    }
    // Checked after the mode's choice and overrides it.
    if (FitsNaturally(zoom, clientWidth, clientHeight, pictureWidth, pictureHeight))
        factor = cFactor{};
    cRect zoomed(ScaleCoordinate(source.left, factor), ScaleCoordinate(source.top, factor),
                 ScaleCoordinate(source.right, factor), ScaleCoordinate(source.bottom, factor));
    // A tiny result truncated to nothing is widened: a width of 1 at 400/1000 gives 0, then 1.
    if (zoomed.right == zoomed.left)
        zoomed.right = zoomed.left + 1;
    if (zoomed.bottom == zoomed.top)
        zoomed.bottom = zoomed.top + 1;
    return zoomed;
}

int32_t StepZoomPercent(int32_t percent, bool up, bool shift)
{
    const int64_t factor = shift ? 130 : 110;
    int64_t next = percent;
    // Below 10 the percent steps by 1, because 9 * 110 / 100 truncates back to 9 and would stick.
    // Down from 11 gives 11 * 100 / 110 = 10, and from 10 it takes the minus-1 path to 9.
    if (up)
        next = percent > 9 ? next * factor / 100 : next + 1;
    else
        next = percent > 10 ? next * 100 / factor : next - 1;
    // Clamped in 64 bits: 3000 stepped up with shift gives 3900, then 3200.
    return static_cast<int32_t>(Clamp<int64_t>(next, kMinZoomPercent, kMaxZoomPercent));
}

int32_t GetKeepPointPosition(int32_t oldPosition, const cScrollRange& oldRange, const cScrollRange& newRange,
                             int32_t keep)
{
    const int64_t oldLength = int64_t(oldRange.max) - oldRange.min;
    const int64_t newLength = int64_t(newRange.max) - newRange.min;
    // The document point under the keep offset, carried into the new range (0 from an empty one).
    const int64_t point = Painter::MulDiv(int64_t(oldPosition) - oldRange.min + keep, newLength, oldLength);
    const int64_t position = newRange.min + point - keep;
    const int64_t high = int64_t(newRange.max) - newRange.page;
    return static_cast<int32_t>(Clamp<int64_t>(position, newRange.min, high));
}

cMagnifierMapping GetMagnifierMapping(const cRect& source, int32_t cursorX, int32_t cursorY, int32_t clientWidth,
                                      int32_t clientHeight)
{
    // One axis: the doubled length and its offset in the client.
    auto axis = [](int64_t length, int64_t cursor, int64_t client, int32_t& outLength, int32_t& outOffset) {
        // At least 1 long, so even an empty source maps to a visible destination.
        const int64_t doubled = std::max<int64_t>(2 * length, 1);
        int64_t offset = 0;
        if (client <= 0)
            offset = 0;  // nothing to show: no shift, and no division by the client's size
        else if (doubled > client)
            offset = -((doubled - client) * Clamp<int64_t>(cursor, 0, client) / client);
        else
            offset = (client - doubled) / 2;
        outLength = static_cast<int32_t>(std::min<int64_t>(doubled, INT32_MAX));
        outOffset = SaturateToInt32(offset);
    };
    cMagnifierMapping m;
    m.sourceX = source.left;
    m.sourceY = source.top;
    // A width of at least 1, even for an empty or inverted source rectangle.
    m.sourceWidth = static_cast<int32_t>(Clamp<int64_t>(int64_t(source.right) - source.left, 1, INT32_MAX));
    m.sourceHeight = static_cast<int32_t>(Clamp<int64_t>(int64_t(source.bottom) - source.top, 1, INT32_MAX));
    axis(m.sourceWidth, cursorX, clientWidth, m.destWidth, m.destX);
    axis(m.sourceHeight, cursorY, clientHeight, m.destHeight, m.destY);
    return m;
}

void RenderPictureArea(Painter::cPicture& back, const Painter::cPicture* source, const cRect& rect,
                       const cRect& destination, const cRect& sourceRect, const cPictureColors& colors)
{
    if (back.IsEmpty())
        return;
    cRect area;
    // A rectangle entirely outside the buffer draws nothing and leaves the clip untouched.
    if (!back.GetRect().GetIntersection(rect, area))
        return;
    // Every operation below stays inside the area; Scale resamples only what the clip lets through.
    back.SetClip(area);
    if (source == nullptr || source->IsEmpty()) {
        back.FillChecker(colors.checker1, colors.checker2, area, colors.cellWidth, colors.cellHeight);
    } else {
        // The background goes down first, so the parts of the area outside the destination show
        // it.
        back.FillRect(area, colors.windowBack);
        cRect shown;
        if (area.GetIntersection(destination, shown)) {
            back.Scale(*source, Painter::ScaleMode::Bilinear, destination, sourceRect);
            back.FillCheckerBehind(colors.checker1, colors.checker2, shown, colors.cellWidth, colors.cellHeight);
        }
    }
    // The clip is reset so later drawing into the buffer is not limited to this area.
    back.SetClip(back.GetRect());
}

void cViewPicture::TakeFrom(cViewPicture& other)
{
    // Without this check, other.Free() would empty this object after the move.
    if (&other == this)
        return;
    pixels.TakeFrom(other.pixels);
    destination = other.destination;
    source = other.source;
    colors = other.colors;
    other.Free();
}

void cViewPicture::Free()
{
    pixels.Free();
    destination = cRect();
    // Colours are kept; only the pixels and both rectangles are cleared.
    source = cRect();
}

bool PlaceWholePicture(const cPictureViewLook& look, int32_t width, int32_t height, cRect& destination)
{
    if (look.clientWidth <= 0 || look.clientHeight <= 0 || width <= 0 || height <= 0)
        return false;
    const cRect whole(0, 0, width, height);
    const cRect zoomed = GetZoomedRect(look.zoom, look.clientWidth, look.clientHeight, width, height, whole);
    // A zoomed picture larger than the client is not rendered ahead; the view scrolls it instead.
    if (zoomed.GetWidth() > look.clientWidth || zoomed.GetHeight() > look.clientHeight)
        return false;
    cViewPlacement placement;
    placement.logical = whole;
    placement.document = zoomed;
    placement.view = cRect(0, 0, look.clientWidth, look.clientHeight);
    placement.centre = true;
    const cViewMapping mapping = MakeViewMapping(placement);
    destination = cRect(mapping.originX, mapping.originY, mapping.originX + mapping.deviceWidth,
                        mapping.originY + mapping.deviceHeight);
    return true;
}

bool RenderViewPicture(const cPictureViewLook& look, const Painter::cPicture& picture, cViewPicture& view)
{
    // Freed first, so each false return below leaves the view empty.
    view.Free();
    cRect destination;
    if (picture.IsEmpty() || !PlaceWholePicture(look, picture.GetWidth(), picture.GetHeight(), destination))
        return false;
    try {
        // Both a failed Create32 and bad_alloc leave the view empty.
        if (!view.pixels.Create32(look.clientWidth, look.clientHeight)) {
            view.Free();
            return false;
        }
        view.destination = destination;
        // The source is always the whole picture.
        view.source = picture.GetRect();
        view.colors = look.colors;
        RenderPictureArea(view.pixels, &picture, view.pixels.GetRect(), destination, view.source, look.colors);
    } catch (const std::bad_alloc&) {
        view.Free();
        return false;
    }
    return true;
}

}  // namespace Window
