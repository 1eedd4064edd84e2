#pragma once
// Glyph outlines in the native outline layout, walked into the rasterizer.
//
// The layout: a sequence of polygons, each a 16-byte header {cb (u32, bytes of the polygon
// including the header), type (u32), start point (two 16.16 values)} followed by curve records
// {type (u16: 1 line, 2 quadratic B-spline, 3 cubic), count (u16), count points (two 16.16
// values each)} up to cb bytes. All values little-endian.

#include <cstddef>
#include <cstdint>

namespace Painter
{

class cRasterizer;

namespace GlyphLayout
{
constexpr size_t kPolygonHeaderSize = 16;  // cb, type, start x, start y
constexpr size_t kCurveHeaderSize = 4;     // type, count
constexpr size_t kPointSize = 8;           // x, y
constexpr uint16_t kLine = 1;
constexpr uint16_t kQSpline = 2;
constexpr uint16_t kCubic = 3;
constexpr int32_t kCurveSteps = 16;
}  // namespace GlyphLayout

// Receives the points of a walked outline.
class cGlyphPathSink
{
public:
    virtual ~cGlyphPathSink() = default;
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    virtual void LineTo(int32_t x, int32_t y) = 0;
};

// The walk behind RasterizeGlyph, into any sink.
void WalkGlyph(cGlyphPathSink& sink, const uint8_t* outline, size_t size, int32_t x, int32_t y);

// Adds every polygon of the outline as a closed contour, in 1/64 pixel: a 16.16 value v
// becomes (v >> 10) + 64 * offset. Quadratic B-splines (count > 1) and cubics (count > 2) are
// flattened in 16 steps per piece. The walk stops at a polygon whose cb is below the header
// size or reaches past the buffer, and at a record reaching past its polygon's cb; the contour
// read so far is closed.
void RasterizeGlyph(cRasterizer& rasterizer, const uint8_t* outline, size_t size, int32_t x, int32_t y);

}  // namespace Painter
