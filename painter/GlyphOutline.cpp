/*
 * Walks outline buffers in the native layout, turns their 16.16 points into 1/64-pixel coordinates
 * plus an offset, and feeds moves and lines to a sink. WalkGlyph parses polygons and curve
 * records, checking each length against the remaining bytes. cWalker holds the offset and the
 * current point that each curve starts from, and flattens curves into kCurveSteps straight pieces.
 * RasterizeGlyph wraps a cRasterizer in cRasterizerSink so the same walk feeds it.
 */
#include "painter/GlyphOutline.h"

#include "base/Narrowing.h"
#include "painter/Rasterizer.h"

#include <cmath>
#include <limits>

namespace Painter
{
namespace
{

using namespace GlyphLayout;

uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// trunc of a float, held inside int32.
int32_t Trunc(float v)
{
    // The negated comparisons send NaN to the minimum, and values at or beyond plus or minus 2^31
    // saturate instead of reaching an out-of-range cast.
    if (!(v > -2147483648.0f))
        return std::numeric_limits<int32_t>::min();
    if (!(v < 2147483648.0f))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

// A point in 1/64 pixel, with the walker's offset already applied.
struct cPoint64
{
    int32_t x;
    int32_t y;
};

class cWalker
{
public:
    cWalker(cGlyphPathSink& rasterizer, int32_t x, int32_t y)
        : m_rasterizer(rasterizer), m_offsetX(int64_t(x) * 64), m_offsetY(int64_t(y) * 64)
    {
    }

    cPoint64 ReadPoint(const uint8_t* p) const
    {
        const int32_t vx = static_cast<int32_t>(ReadU32(p)), vy = static_cast<int32_t>(ReadU32(p + 4));
        // The arithmetic shift by 10 turns 65536 units per pixel into 64 per pixel: 0x00018000
        // (1.5 px) gives 96. The offset is added in 64 bits before narrowing.
        return {SaturateToInt32((vx >> 10) + m_offsetX), SaturateToInt32((vy >> 10) + m_offsetY)};
    }

    void MoveTo(cPoint64 p)
    {
        m_rasterizer.MoveTo(p.x, p.y);
        // The current point is where the next Quadratic or Cubic starts.
        m_current = p;
    }
    void LineTo(cPoint64 p)
    {
        m_rasterizer.LineTo(p.x, p.y);
        m_current = p;
    }

    void Quadratic(cPoint64 b, cPoint64 e)
    {
        const float px = float(m_current.x), py = float(m_current.y);
        const float bx = float(b.x), by = float(b.y), ex = float(e.x), ey = float(e.y);
        for (int32_t k = 1; k <= kCurveSteps; ++k) {
            const float t = float(k) / float(kCurveSteps);
            // Quadratic Bezier in power form, P + 2(B - P)t + (P - 2B + E)t^2. At k = kCurveSteps
            // it reaches E, and each step is truncated toward zero.
            const float x = px + (2.0f * bx - 2.0f * px) * t + (px - 2.0f * bx + ex) * t * t;
            const float y = py + (2.0f * by - 2.0f * py) * t + (py - 2.0f * by + ey) * t * t;
            LineTo({Trunc(x), Trunc(y)});
        }
    }

    void Cubic(cPoint64 c1, cPoint64 c2, cPoint64 e)
    {
        const float px = float(m_current.x), py = float(m_current.y);
        for (int32_t k = 1; k <= kCurveSteps; ++k) {
            const float t = float(k) / float(kCurveSteps), u = 1.0f - t;
            // Bernstein weights of the cubic. They sum to 1, and at t = 1 only w3 remains, so the
            // last step lands on e.
            const float w0 = u * u * u, w1 = 3.0f * u * u * t, w2 = 3.0f * u * t * t, w3 = t * t * t;
            const float x = w0 * px + w1 * float(c1.x) + w2 * float(c2.x) + w3 * float(e.x);
            const float y = w0 * py + w1 * float(c1.y) + w2 * float(c2.y) + w3 * float(e.y);
            LineTo({Trunc(x), Trunc(y)});
        }
    }

private:
    cGlyphPathSink& m_rasterizer;
    int64_t m_offsetX;
    int64_t m_offsetY;
    cPoint64 m_current{0, 0};
};

class cRasterizerSink : public cGlyphPathSink
{
public:
    explicit cRasterizerSink(cRasterizer& rasterizer) : m_rasterizer(rasterizer) {}
    void MoveTo(int32_t x, int32_t y) override { m_rasterizer.MoveTo(x, y); }
    void LineTo(int32_t x, int32_t y) override { m_rasterizer.LineTo(x, y); }

private:
    cRasterizer& m_rasterizer;
};

}  // namespace

void RasterizeGlyph(cRasterizer& rasterizer, const uint8_t* outline, size_t size, int32_t x, int32_t y)
{
    cRasterizerSink sink(rasterizer);
    WalkGlyph(sink, outline, size, x, y);
}

void WalkGlyph(cGlyphPathSink& rasterizer, const uint8_t* outline, size_t size, int32_t x, int32_t y)
{
    if (outline == nullptr)
        return;
    cWalker walker(rasterizer, x, y);
    size_t pos = 0;
    // pos only ever becomes an end that was checked against size, so this unsigned difference
    // cannot wrap.
    while (size - pos >= kPolygonHeaderSize) {
        const size_t cb = ReadU32(outline + pos);
        // cb comes from the buffer. A cb below the header size would never move pos past the
        // header, and one past size would read beyond the buffer.
        if (cb < kPolygonHeaderSize || cb > size - pos)
            return;
        const size_t end = pos + cb;
        // The start point follows cb and the polygon's type word, at byte 8; the type word itself
        // is not read.
        const cPoint64 start = walker.ReadPoint(outline + pos + 8);
        walker.MoveTo(start);
        size_t record = pos + kPolygonHeaderSize;
        bool truncated = false;
        // Trailing bytes too short for a curve header are ignored.
        while (end - record >= kCurveHeaderSize) {
            const uint16_t type = ReadU16(outline + record);
            const size_t count = ReadU16(outline + record + 2);
            // count is at most 65535, so bytes stays below about 512 KiB and cannot overflow.
            const size_t bytes = kCurveHeaderSize + kPointSize * count;
            if (bytes > end - record) {
                truncated = true;
                break;
            }
            const uint8_t* points = outline + record + kCurveHeaderSize;
            if (type == kLine) {
                for (size_t i = 0; i < count; ++i)
                    walker.LineTo(walker.ReadPoint(points + kPointSize * i));
            } else if (type == kQSpline && count > 1) {
                for (size_t i = 0; i + 1 < count; ++i) {
                    const cPoint64 b = walker.ReadPoint(points + kPointSize * i);
                    const cPoint64 next = walker.ReadPoint(points + kPointSize * (i + 1));
                    cPoint64 e = next;
                    // Consecutive B-spline controls imply an on-curve point at their midpoint.
                    // With points b, c, d the pieces are (b, midpoint of b and c) and then (c, d),
                    // ending on the last point itself.
                    if (i + 2 < count)  // the implied on-curve point between two controls
                        e = {static_cast<int32_t>((int64_t(b.x) + next.x) / 2),
                             static_cast<int32_t>((int64_t(b.y) + next.y) / 2)};
                    walker.Quadratic(b, e);
                }
            } else if (type == kCubic && count > 2) {
                // Each cubic piece takes two controls and an end point; the next piece starts from
                // that end.
                for (size_t i = 0; i + 2 < count; i += 3)
                    walker.Cubic(walker.ReadPoint(points + kPointSize * i),
                                 walker.ReadPoint(points + kPointSize * (i + 1)),
                                 walker.ReadPoint(points + kPointSize * (i + 2)));
            }
            // Records of another type, or with too few points for their type, draw nothing but are
            // still skipped by their full size.
            record += bytes;
        }
        // The contour is closed back to its start even when a record was cut short.
        walker.LineTo(start);
        if (truncated)
            return;
        pos = end;
    }
}

}  // namespace Painter
