/*
 * Implements the drawing operations of cRenderContext on the picture it is attached to, using a
 * view mapping, a clip rectangle and an optional mask channel. Rectangles, ellipses, paths and
 * polygons are turned into float polygon lists and passed to FillPolygons. FillPolygons rasterizes
 * them with a fresh cRasterizer inside a box around their bounds, then strokes them by filling the
 * pen's outline. FillRect, masked DrawPicture and StretchPicture write target bytes directly, so
 * they first narrow their work to OwnClip and, when masking, to MaskArea. DrawText measures the
 * string once, places it, then rasterizes each glyph in its own clipped box.
 */
#include "painter/RenderContext.h"

#include "base/Narrowing.h"
#include "base/RectF.h"
#include "painter/Blend.h"
#include "painter/Blend_p.h"
#include "painter/Channel.h"
#include "painter/FontInfo.h"
#include "painter/GlyphOutline.h"
#include "painter/GlyphSource.h"
#include "painter/ContourSet.h"
#include "painter/Pen.h"
#include "painter/Picture.h"
#include "painter/PolygonList.h"
#include "painter/Rasterizer.h"
#include "painter/Scale.h"
#include "painter/SolidFill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace Painter
{
namespace
{

// Converts the ellipse's one-degree steps into radians.
constexpr double kPi = 3.14159265358979323846;

// A float coordinate relative to a box origin in 1/64 pixel, truncated and held inside int32.
int32_t ToSubpixel(float coordinate, int32_t origin)
{
    // The origin is subtracted before scaling, so with coordinate 10.5 and origin 8 the result is
    // 2.5 * 64 = 160. A float too large for int32 after the multiply, including one that
    // overflowed to infinity, saturates in the tests below.
    const float v = (coordinate - static_cast<float>(origin)) * 64.0f;
    const double d = static_cast<double>(v);
    if (d >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (d <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    // The cast truncates toward zero, so -1.9 gives -1, not -2.
    return static_cast<int32_t>(d);
}

// An edge of the fill box, brought inside [low, high] before the conversion to int32 (a NaN
// gives low).
int32_t ClampEdge(double v, int32_t low, int32_t high)
{
    if (!(v >= low))
        return low;
    if (!(v <= high))
        return high;
    // Reached only for a value inside [low, high], so the cast is in range; callers pass values
    // already passed through floor or ceil, so nothing is lost.
    return static_cast<int32_t>(v);
}

// A polygon with any NaN or infinite coordinate is rejected whole, and FillPolygons skips it
// rather than rasterizing part of it.
bool IsFinitePolygon(const Outline::cPolygon2f& polygon)
{
    for (const cPointF& p : polygon.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    return true;
}

// Replaces only the top byte. The alpha must stay at or below 255; the callers' products such as
// alpha * mask / 255 always do. For example, colour 0x80FF0000 with alpha 0x40 gives 0x40FF0000.
uint32_t WithAlpha(uint32_t colour, uint32_t alpha)
{
    return (colour & 0x00FFFFFFu) | (alpha << 24);
}

// Bytes are read low first, so byte 3 lands in the alpha byte, matching the order FillRect writes
// and the s[3] alpha used by DrawPicture.
uint32_t PackedPixel(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

cRenderContext::cRenderContext(cPicture* picture)
{
    // Going through Attach means a null picture leaves a zero-sized view and an empty clip, rather
    // than uninitialised state.
    Attach(picture);
}

void cRenderContext::Attach(cPicture* picture)
{
    target = picture;
    const int32_t w = picture ? picture->GetWidth() : 0;
    const int32_t h = picture ? picture->GetHeight() : 0;
    // The view maps the whole picture onto itself, w x h at the origin on both sides.
    view = cViewMapping{0, 0, w, h, 0, 0, w, h};
    clip = picture ? picture->GetClip() : cRect();
}

void cRenderContext::SetMask(cChannel* channel, int32_t x, int32_t y)
{
    mask = channel;
    maskX = x;
    maskY = y;
    // The channel pointer is stored even when it is empty, but masking is enabled only for a
    // non-null, non-empty channel; (x, y) places the channel's top-left pixel in target
    // coordinates.
    maskEnabled = channel != nullptr && !channel->IsEmpty();
}

cViewMapping& cRenderContext::SwapView(cViewMapping& previous, const cViewMapping& newView)
{
    // The old view is handed back through previous, so a caller can restore it with a second
    // SwapView.
    previous = view;
    view = newView;
    return previous;
}

cRect cRenderContext::OwnClip() const
{
    // The context's loops write pixels themselves: the clip is also held inside the buffer.
    cRect area;
    // Empty when there is no target, the target is empty, or the clip misses the picture. Callers
    // test IsEmpty on the result before dereferencing target.
    if (target == nullptr || target->IsEmpty() || !clip.GetIntersection(target->GetRect(), area))
        return cRect();
    return area;
}

bool cRenderContext::MaskArea(cRect& area) const
{
    // The mask must be non-null here. Callers reach this only on their masking path.
    if (mask->IsEmpty())
        return false;
    // The far edges are summed in 64 bits before narrowing, so a placement near the int32 limit
    // does not wrap during the addition.
    const cRect placed(maskX, maskY, static_cast<int32_t>(int64_t(maskX) + mask->GetWidth()),
                       static_cast<int32_t>(int64_t(maskY) + mask->GetHeight()));
    cRect both;
    if (!area.GetIntersection(placed, both))
        return false;
    // Shrinking area to the overlap keeps mask->GetRow(y - maskY) + (x - maskX) inside the channel
    // for every pixel the callers' loops visit.
    area = both;
    return true;
}

// ---- Vector operations.

void cRenderContext::FillView(uint32_t colour)
{
    // Fills the view's destination rectangle through the picture's own FillRect; it is neither
    // limited to OwnClip nor masked.
    if (target == nullptr)
        return;
    const cRect r(view.destX, view.destY, static_cast<int32_t>(int64_t(view.destX) + view.destWidth),
                  static_cast<int32_t>(int64_t(view.destY) + view.destHeight));
    target->FillRect(r, colour);
}

void cRenderContext::DrawLine(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (target == nullptr)
        return;
    // Both ends are mapped as one rectangle: left/top carry the first end and right/bottom the
    // second.
    const cRect ends = MapRectToView(view, x1, y1, x2, y2);
    target->DrawLine(colour, antiAlias, ends.left, ends.top, ends.right, ends.bottom);
}

void cRenderContext::DrawRect(uint32_t colour, bool filled, int32_t left, int32_t top, int32_t right,
                              int32_t bottom)
{
    const cRect r = MapRectToView(view, left, top, right, bottom);
    // The rectangle is half-open: the right and bottom edges are excluded, so the outline's last
    // row and column are bottom - 1 and right - 1.
    const cRect area = OwnClip();
    if (r.IsEmpty() || area.IsEmpty())
        return;
    // This column range is shared by the filled rows and by the top and bottom lines of the
    // outline.
    const int32_t x1 = std::max(r.left, area.left), x2 = std::min(r.right, area.right);
    if (filled) {
        const int32_t y1 = std::max(r.top, area.top), y2 = std::min(r.bottom, area.bottom);
        // The filled variant blends each row, while the outline below uses HLine and VLine.
        for (int32_t y = y1; y < y2; ++y)
            target->BlendHLine(x1, y, x2, colour);
        return;
    }
    const int64_t lastRow = int64_t(r.bottom) - 1;
    if (r.top >= area.top && r.top < area.bottom)
        target->HLine(x1, r.top, x2, colour);
    if (lastRow >= area.top && lastRow < area.bottom)
        target->HLine(x1, static_cast<int32_t>(lastRow), x2, colour);
    // Side columns are drawn only when the height exceeds 3. For a height of 3 only the top and
    // bottom lines appear; y1 and y2 leave those two rows out of the sides.
    if (int64_t(r.bottom) - r.top > 3) {
        const int32_t y1 = std::max(static_cast<int32_t>(int64_t(r.top) + 1), area.top);
        const int32_t y2 = static_cast<int32_t>(std::min(lastRow, int64_t(area.bottom)));
        if (r.left >= area.left && r.left < area.right)
            target->VLine(r.left, y1, y2, colour);
        const int64_t lastColumn = int64_t(r.right) - 1;
        // A one-pixel-wide rectangle skips the right side, so its single column is not drawn
        // twice.
        if (int64_t(r.right) - r.left > 1 && lastColumn >= area.left && lastColumn < area.right)
            target->VLine(static_cast<int32_t>(lastColumn), y1, y2, colour);
    }
}

void cRenderContext::FillRectWith(int32_t left, int32_t top, int32_t right, int32_t bottom, cFill* fill,
                                  const cPen* pen)
{
    const cRect r = MapRectToView(view, left, top, right, bottom);
    // Nothing is built when there is neither a fill nor a pen, since FillPolygons would have no
    // work.
    if (r.IsEmpty() || (fill == nullptr && pen == nullptr))
        return;
    Outline::cPolygonList list;
    Outline::cPolygon2f& polygon = list.AddNew();
    const float l = static_cast<float>(r.left), t = static_cast<float>(r.top);
    const float rr = static_cast<float>(r.right), b = static_cast<float>(r.bottom);
    polygon.points = {cPointF(l, t), cPointF(rr, t), cPointF(rr, b), cPointF(l, b)};
    polygon.closed = true;
    FillPolygons(list, fill, pen);
}

void cRenderContext::FillRoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, float radius,
                                   cFill* fill, const cPen* pen)
{
    const cRect r = MapRectToView(view, left, top, right, bottom);
    if (r.IsEmpty())
        return;
    Outline::cContourSet path;
    // Rounding and flattening of the corners are left to cContourSet; FillPath turns the result
    // into polygons.
    path.AddRoundRect(radius, static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                      static_cast<float>(r.bottom));
    FillPath(path, fill, pen);
}

void cRenderContext::FillEllipse(cFill* fill, const cPen* pen, int32_t left, int32_t top, int32_t right,
                                 int32_t bottom)
{
    const cRect r = MapRectToView(view, left, top, right, bottom);
    if (r.IsEmpty())
        return;
    // Sides in 64 bits: a rectangle spanning the whole int32 range is wider than int32 holds.
    const double width = double(int64_t(r.right) - r.left), height = double(int64_t(r.bottom) - r.top);
    // For the rectangle 0,0,100,50 this gives centre (50, 25), rx 50 and ry 25.
    const double cx = double(r.left) + width * 0.5, cy = double(r.top) + height * 0.5;
    const double rx = width * 0.5, ry = height * 0.5;
    Outline::cPolygonList list;
    Outline::cPolygon2f& polygon = list.AddNew();
    polygon.points.reserve(360);
    // There are 360 vertices, one per degree. The first is the rightmost point (100, 25) in the
    // example above, and increasing theta moves toward larger y.
    for (int i = 0; i < 360; ++i) {
        const double theta = i * kPi / 180.0;
        polygon.points.emplace_back(static_cast<float>(cx + rx * std::cos(theta)),
                                    static_cast<float>(cy + ry * std::sin(theta)));
    }
    polygon.closed = true;
    FillPolygons(list, fill, pen);
}

void cRenderContext::FillEllipseColor(uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (target == nullptr)
        return;
    // Bypasses the polygon path and the mask; the picture draws the ellipse itself with the
    // antiAlias setting.
    target->FillEllipse(colour, antiAlias, MapRectToView(view, left, top, right, bottom));
}

void cRenderContext::DrawBevelFrame(const cRect& rect, uint32_t colour1, uint32_t colour2)
{
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const auto plus1 = [](int32_t v) { return static_cast<int32_t>(int64_t(v) + 1); };
    const auto minus1 = [](int32_t v) { return static_cast<int32_t>(int64_t(v) - 1); };
    // colour1 takes the whole top row and left column, corners included. colour2's bottom row
    // starts at l + 1 and its right column at t + 1, so it never overwrites those pixels. The ±1
    // is computed in 64 bits, then narrowed.
    FillRect(cRect(l, t, r, plus1(t)), colour1);
    FillRect(cRect(l, t, plus1(l), b), colour1);
    FillRect(cRect(plus1(l), minus1(b), r, b), colour2);
    FillRect(cRect(minus1(r), plus1(t), r, b), colour2);
}

void cRenderContext::FillOutside(uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (target == nullptr)
        return;
    const int32_t w = target->GetWidth(), h = target->GetHeight();
    // The four bands are in picture coordinates with no view mapping. The top and bottom bands
    // span the full width; the left and right bands lie only between top and bottom, so corners
    // are filled once.
    target->FillRect(cRect(0, 0, w, top), colour);
    target->FillRect(cRect(0, bottom, w, h), colour);
    target->FillRect(cRect(0, top, left, bottom), colour);
    target->FillRect(cRect(right, top, w, bottom), colour);
}

void cRenderContext::FillRect(const cRect& rect, uint32_t colour)
{
    cRect area = OwnClip();
    // area serves as both input and output of the intersection; an empty clip returns before
    // target is used.
    if (area.IsEmpty() || !area.GetIntersection(rect, area))
        return;
    if (!IsMasking()) {
        // Without a mask the colour is stored as is, alpha included, with no blending.
        for (int32_t y = area.top; y < area.bottom; ++y) {
            uint8_t* bytes = target->GetPixel(area.left, y);
            for (int32_t x = area.left; x < area.right; ++x, bytes += 4) {
                bytes[0] = static_cast<uint8_t>(colour);
                bytes[1] = static_cast<uint8_t>(colour >> 8);
                bytes[2] = static_cast<uint8_t>(colour >> 16);
                bytes[3] = static_cast<uint8_t>(colour >> 24);
            }
        }
        return;
    }
    if (!MaskArea(area))
        return;
    // With a mask, each pixel's alpha is scaled by its mask byte. Alpha 200 with mask 128 gives
    // 200 * 128 / 255 = 100; a zero mask byte leaves the pixel untouched.
    const uint32_t alpha = colour >> 24;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // Mask rows and columns are taken relative to the mask's placement; MaskArea has already
        // kept them in range.
        const uint8_t* m = mask->GetRow(y - maskY) + (area.left - maskX);
        uint8_t* p = target->GetPixel(area.left, y);
        for (int32_t x = area.left; x < area.right; ++x, ++m, p += 4)
            if (*m != 0)
                BlendColorOver(p, WithAlpha(colour, alpha * *m / 255));
    }
}

// Integer points are used as given, without the view mapping the rectangle functions apply, and
// are filled with no pen.
void cRenderContext::FillPolygon(const cPoint* points, int32_t count, cFill* fill)
{
    if (points == nullptr || count <= 0)
        return;
    Outline::cPolygonList list;
    Outline::cPolygon2f& polygon = list.AddNew();
    polygon.points.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        polygon.points.emplace_back(static_cast<float>(points[i].x), static_cast<float>(points[i].y));
    polygon.closed = true;
    FillPolygons(list, fill, nullptr);
}

void cRenderContext::FillPath(const Outline::cContourSet& path, cFill* fill, const cPen* pen)
{
    Outline::cPolygonList list;
    // Flattening into straight-edged polygons is done by the path; the rest is shared with the
    // polygon functions.
    path.GeneratePolygons(list);
    FillPolygons(list, fill, pen);
}

void cRenderContext::FillPolygons(const Outline::cPolygonList& list, cFill* fill, const cPen* pen)
{
    if (target == nullptr)
        return;
    if (fill != nullptr) {
        // The bounds cover every polygon in the list, including any later skipped as empty or
        // non-finite.
        const cRectF b = list.GetBounds();
        // The box is intersected with the clip only, not with the picture rectangle. For bounds
        // 2.3..7.6 horizontally, the box runs from 2 to ceil(7.6) + 1 = 9.
        const cRect area = clip;
        // The box {floor, floor, ceil + 1, ceil + 1} ∩ clip, clamped before the conversion.
        const cRect box(ClampEdge(std::floor(double(b.left)), area.left, area.right),
                        ClampEdge(std::floor(double(b.top)), area.top, area.bottom),
                        ClampEdge(std::ceil(double(b.right)) + 1.0, area.left, area.right),
                        ClampEdge(std::ceil(double(b.bottom)) + 1.0, area.top, area.bottom));
        cRasterizer rasterizer;
        // A fresh rasterizer is used per call. A side over 32767 makes Reset fail, and then
        // nothing is filled.
        if (box.right > box.left && box.bottom > box.top && rasterizer.Reset(box.GetWidth(), box.GetHeight())) {
            for (int32_t i = 0; i < list.GetCount(); ++i) {
                const Outline::cPolygon2f& polygon = list[i];
                if (polygon.points.empty() || !IsFinitePolygon(polygon))
                    continue;
                const int32_t x0 = ToSubpixel(polygon.points[0].x, box.left);
                const int32_t y0 = ToSubpixel(polygon.points[0].y, box.top);
                rasterizer.MoveTo(x0, y0);
                for (size_t k = 1; k < polygon.points.size(); ++k)
                    rasterizer.LineTo(ToSubpixel(polygon.points[k].x, box.left),
                                      ToSubpixel(polygon.points[k].y, box.top));
                // The closing edge back to the first point is added whatever polygon.closed says,
                // because the rasterizer never closes contours itself.
                rasterizer.LineTo(x0, y0);
            }
            // The fill's own winding rule applies, and spans are shifted by the box origin into
            // target coordinates.
            rasterizer.Render(target, fill, box.left, box.top);
        }
    }
    // The stroke is drawn after the fill, on top of it. Its outline is filled in the pen colour
    // with the non-zero rule through a call with no pen, so the recursion stops after one level.
    if (pen != nullptr && pen->width != 0.0f) {
        Outline::cPolygonList outline;
        if (pen->StrokePolygons(outline, list) && !outline.IsEmpty()) {
            cSolidFill solid;
            solid.colour = pen->colour;
            solid.nonZero = true;
            FillPolygons(outline, &solid, nullptr);
        }
    }
}

namespace
{

// The glyph's pixel box at pen position (x, y): floor + floor to ceil + 1.
cRect GlyphBox(float x, float y, const cGlyphMetrics& g)
{
    // For pen x 10.7, g.left -0.5 and g.right 5.2: fx is 10, left is 10 + (-1) = 9, and right is
    // 10 + 6 + 1 = 17.
    const int64_t fx = TruncToInt32(std::floor(double(x))), fy = TruncToInt32(std::floor(double(y)));
    return cRect(SaturateToInt32(fx + TruncToInt32(std::floor(double(g.left)))),
                 SaturateToInt32(fy + TruncToInt32(std::floor(double(g.top)))),
                 SaturateToInt32(fx + int64_t(TruncToInt32(std::ceil(double(g.right)))) + 1),
                 SaturateToInt32(fy + int64_t(TruncToInt32(std::ceil(double(g.bottom)))) + 1));
}

}  // namespace

void cRenderContext::DrawText(const Container::cWideString& text, int32_t left, int32_t top, int32_t right,
                              int32_t bottom, const cFontInfo& font, uint32_t colour, uint32_t flags)
{
    if (target == nullptr)
        return;
    cLogFont record;
    // The font size is passed as a negative height.
    record.height = -TruncToInt32(font.size);
    if (record.height == std::numeric_limits<int32_t>::min())
        record.height = -std::numeric_limits<int32_t>::max();
    record.charSet = cLogFont::kDefaultCharSet;
    record.SetFace(font.face.GetText());
    // A glyph face is opened on each call; no text is drawn when the face or its metrics are
    // unavailable.
    std::unique_ptr<cGlyphFace> glyphs = OpenGlyphFace(record);
    cTextMetrics metrics;
    if (!glyphs || !glyphs->GetTextMetrics(metrics))
        return;

    // Spacing is a percentage of the font size: size 20 with spacingBefore 10 adds 2 pixels before
    // each glyph.
    const float before = float(font.spacingBefore) * font.size / 100.0f;
    const float after = float(font.spacingAfter) * font.size / 100.0f;
    const int32_t length = text.GetLength();
    const char16_t* units = text.GetText();

    // Measuring pass.
    float x = static_cast<float>(left);
    // The baseline sits ascent below top. The measuring pass advances exactly as the drawing pass
    // does, and glyphs whose lookup fails are skipped in both, so the bounds match what is drawn.
    float y = static_cast<float>(int64_t(top) + metrics.ascent);
    cRect bounds;
    for (int32_t i = 0; i < length; ++i) {
        cGlyphMetrics glyph;
        if (!glyphs->GetGlyph(units[i], false, 1.0f, 1.0f, glyph, nullptr))
            continue;
        x += before;
        bounds.Union(GlyphBox(x, y, glyph));
        x += glyph.advanceX;
        y += glyph.advanceY;
        x += after;
    }

    // Placement.
    x = static_cast<float>(left);
    y = static_cast<float>(int64_t(top) + metrics.ascent);
    // Flag bit 1 centres horizontally on the measured width: left 0, right 200 and width 60 give x
    // = 100 - 30 = 70. Flag bit 4 centres the line height and adds the ascent to reach the
    // baseline: top 0, bottom 100, height 20 and ascent 16 give y = 56.
    if (flags & 1)
        x = static_cast<float>((int64_t(left) + right) / 2 - int64_t(bounds.GetWidth()) / 2);
    if (flags & 4)
        y = static_cast<float>((int64_t(top) + bottom) / 2 - int64_t(metrics.height) / 2 + metrics.ascent);

    // Drawing pass.
    cSolidFill solid;
    solid.colour = colour;
    solid.nonZero = true;
    // Each glyph's box is intersected with this area, so the rasterizer records nothing outside
    // the clip or the picture.
    const cRect area = OwnClip();
    for (int32_t i = 0; i < length; ++i) {
        cGlyphMetrics glyph;
        std::vector<uint8_t> outline;
        if (!glyphs->GetGlyph(units[i], false, 1.0f, 1.0f, glyph, &outline))
            continue;
        x += before;
        cRect box;
        if (!area.IsEmpty() && area.GetIntersection(GlyphBox(x, y, glyph), box) && !outline.empty()) {
            cRasterizer rasterizer;
            if (rasterizer.Reset(box.GetWidth(), box.GetHeight())) {
                // The glyph origin is passed as the floor-rounded pen position relative to the
                // clipped box's corner.
                RasterizeGlyph(rasterizer, outline.data(), outline.size(),
                               SaturateToInt32(int64_t(TruncToInt32(std::floor(double(x)))) - box.left),
                               SaturateToInt32(int64_t(TruncToInt32(std::floor(double(y)))) - box.top));
                rasterizer.Render(target, &solid, box.left, box.top);
            }
        }
        x += glyph.advanceX;
        y += glyph.advanceY;
        x += after;
    }
}

// ---- Picture operations.

void cRenderContext::CompositePicture(int32_t x, int32_t y, const cPicture* source, const cRect& sourceRect)
{
    DrawPicture(x, y, source, sourceRect, 255);
}

void cRenderContext::DrawPicture(int32_t x, int32_t y, const cPicture* source, const cRect& sourceRect,
                                 uint8_t opacity)
{
    if (target == nullptr || source == nullptr)
        return;
    // Without a mask, composition is left to the picture; full opacity uses the plain composite.
    if (!IsMasking()) {
        if (opacity == 255)
            target->Composite(x, y, *source, sourceRect);
        else
            target->CompositeOpacity(x, y, *source, sourceRect, opacity);
        return;
    }
    cRect area = OwnClip();
    if (area.IsEmpty() || source->IsEmpty() || !MaskArea(area))
        return;
    cPoint at(x, y);
    cRect from = sourceRect;
    // When ClipBlit succeeds, at and from describe the part to copy, and every index below is
    // taken from them.
    if (!area.ClipBlit(at, from))
        return;
    for (int32_t i = 0; i < from.GetHeight(); ++i) {
        const uint8_t* s = source->GetPixel(from.left, from.top + i);
        const uint8_t* m = mask->GetRow(at.y + i - maskY) + (at.x - maskX);
        uint8_t* d = target->GetPixel(at.x, at.y + i);
        for (int32_t j = 0; j < from.GetWidth(); ++j, s += 4, d += 4, ++m) {
            if (*m == 0)
                continue;
            // Source alpha is scaled by opacity, then by the mask. s[3] 200 with opacity 128 and
            // mask 255 gives 200 * 128 / 255 = 100.
            const uint32_t a = opacity == 255 ? s[3] * uint32_t(*m) / 255 : s[3] * uint32_t(opacity) / 255 * *m / 255;
            BlendColorOver(d, WithAlpha(PackedPixel(s), a));
        }
    }
}

void cRenderContext::ScalePicture(const cPicture* source, const cRect& destination, const cRect& sourceRect)
{
    if (target == nullptr || source == nullptr || source->IsEmpty())
        return;
    // Bilinear scaling is left to the picture, which bypasses the mask and OwnClip.
    target->Scale(*source, ScaleMode::Bilinear, destination, sourceRect);
}

void cRenderContext::StretchPicture(const cPicture* source, const cRect& d, const cRect& s)
{
    if (target == nullptr || source == nullptr || source->IsEmpty())
        return;
    // Equal sizes need no resampling and go straight to compositing.
    if (d.GetWidth() == s.GetWidth() && d.GetHeight() == s.GetHeight()) {
        target->Composite(d.left, d.top, *source, s);
        return;
    }
    const cRect area = OwnClip();
    const int64_t dw = d.GetWidth(), dh = d.GetHeight(), sw = s.GetWidth(), sh = s.GetHeight();
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || area.IsEmpty())
        return;
    if (d.left >= area.right || d.top >= area.bottom || d.right <= area.left || d.bottom <= area.top)
        return;
    const int32_t x1 = std::max(d.left, area.left), x2 = std::min(d.right, area.right);
    const int32_t y1 = std::max(d.top, area.top), y2 = std::min(d.bottom, area.bottom);
    const int32_t lastColumn = source->GetWidth() - 1, lastRow = source->GetHeight() - 1;

    // Each source position is s.left + (x - d.left) * sw / dw, kept as a whole part (sx) and a
    // remainder (fx) in units of 1/dw. The DDA starts at the first visible pixel. With sw 2 and dw
    // 4, sx runs 0, 0, 1, 1 and wx runs 0, 128, 0, 128.
    const int64_t startX = (int64_t(x1) - d.left) * sw;
    const int64_t startY = (int64_t(y1) - d.top) * sh;
    int64_t sy = s.top + startY / dh, fy = startY % dh;
    for (int32_t y = y1; y < y2; ++y) {
        // fy is always below dh, so the weight already falls in 0..255.
        const int32_t wy = static_cast<int32_t>((fy * 256) / dh) & 0xFF;
        const int32_t row0 = static_cast<int32_t>(sy);
        // The neighbour is clamped at the source picture's last row and column, not at the edge of
        // s.
        const int32_t row1 = row0 < lastRow ? row0 + 1 : row0;
        int64_t sx = s.left + startX / dw, fx = startX % dw;
        uint8_t* out = target->GetPixel(x1, y);
        for (int32_t x = x1; x < x2; ++x, out += 4) {
            const int32_t wx = static_cast<int32_t>((fx * 256) / dw) & 0xFF;
            const int32_t col0 = static_cast<int32_t>(sx);
            const int32_t col1 = col0 < lastColumn ? col0 + 1 : col0;
            const uint8_t* p00 = source->GetPixel(col0, row0);
            const uint8_t* p10 = source->GetPixel(col1, row0);
            const uint8_t* p01 = source->GetPixel(col0, row1);
            const uint8_t* p11 = source->GetPixel(col1, row1);
            const int32_t w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy);
            const int32_t w01 = (256 - wx) * wy, w11 = wx * wy;
            uint32_t colour = 0;
            for (int c = 0; c < 4; ++c) {
                // The four weights sum to 65536, so the shift normalises them. Every channel,
                // alpha included, is interpolated separately before the result is blended over the
                // target.
                const int32_t v = (p00[c] * w00 + p10[c] * w10 + p01[c] * w01 + p11[c] * w11) >> 16;
                colour |= uint32_t(v & 0xFF) << (8 * c);
            }
            BlendColorOver(out, colour);
            fx += sw;
            // A while loop is needed because when sw exceeds dw, one step can pass several source
            // pixels.
            while (fx >= dw) {
                fx -= dw;
                ++sx;
            }
        }
        fy += sh;
        while (fy >= dh) {
            fy -= dh;
            ++sy;
        }
    }
}

// ---- Pixel functions.

void MaskToGray(uint8_t* pixel, uint32_t sample, void*)
{
    // Bits 16..23 of the sample become an opaque grey; the user pointer is not read.
    const uint8_t v = static_cast<uint8_t>(sample >> 16);
    pixel[0] = pixel[1] = pixel[2] = v;
    pixel[3] = 255;
}

// user must point to a uint32_t colour. Coverage is inverted: a sample byte of 0 applies the
// colour at its own alpha, and 255 applies nothing.
void MaskOverlay(uint8_t* pixel, uint32_t sample, void* user)
{
    const uint32_t colour = *static_cast<const uint32_t*>(user);
    const uint32_t v = (sample >> 16) & 0xFF;
    SourceOver(pixel, colour, (255 - v) * (colour >> 24) / 255);
}

}  // namespace Painter
