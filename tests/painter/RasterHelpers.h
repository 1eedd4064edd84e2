#pragma once
// Helpers for the rasterizer, outline and pen tests: a fill that records what it is given,
// coverage grids, and polygon lists filled the way drawing code fills them.

#include "base/Geometry.h"
#include "base/Rect.h"
#include "painter/Fill.h"
#include "painter/Picture.h"
#include "painter/PolygonList.h"
#include "painter/Rasterizer.h"
#include "painter/SolidFill.h"
#include "painter/Span.h"

#include <cstdint>
#include <string>
#include <vector>

namespace RasterTest
{

// Records every pass call and every span.
class cRecordingFill : public Painter::cFill
{
public:
    explicit cRecordingFill(bool useNonZero) { nonZero = useNonZero; }

    void Begin(Painter::cFillTarget newTarget, const cRect& rect) override
    {
        Painter::cFill::Begin(newTarget, rect);
        ++begins;
        rectangle = rect;
    }
    void FillSpans(int32_t count, const Painter::cSpan* batch) override
    {
        batches.push_back(count);
        spans.insert(spans.end(), batch, batch + count);
    }
    void End() override
    {
        ++ends;
        Painter::cFill::End();
    }

    int begins = 0;
    int ends = 0;
    cRect rectangle;
    std::vector<int32_t> batches;
    std::vector<Painter::cSpan> spans;
};

// A coverage grid of width x height from spans (box coordinates); spans outside are counted
// in outside.
struct cGrid
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> values;
    int32_t outside = 0;

    int32_t At(int32_t x, int32_t y) const { return values[size_t(y) * size_t(width) + size_t(x)]; }
    int64_t Sum() const
    {
        int64_t sum = 0;
        for (int32_t v : values)
            sum += v;
        return sum;
    }
    std::string Text() const
    {
        std::string text;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                if (x > 0)
                    text += ' ';
                text += std::to_string(At(x, y));
            }
            text += "\n";
        }
        return text;
    }
};

inline cGrid GridOf(const std::vector<Painter::cSpan>& spans, int32_t width, int32_t height)
{
    cGrid grid;
    grid.width = width;
    grid.height = height;
    grid.values.assign(size_t(width) * size_t(height), 0);
    for (const Painter::cSpan& s : spans) {
        for (int32_t i = 0; i < s.length; ++i) {
            const int32_t x = s.x + i;
            if (x < 0 || x >= width || s.y < 0 || s.y >= height)
                ++grid.outside;
            else
                grid.values[size_t(s.y) * size_t(width) + size_t(x)] = s.coverage;
        }
    }
    return grid;
}

// A point in 1/64 pixel relative to the origin, converted as drawing code does.
inline int32_t Fixed(float v, float origin = 0.0f)
{
    return TruncToInt32((v - origin) * 64.0f);
}

// Feeds every polygon with at least one point as a contour closed back to its first point.
inline void Feed(Painter::cRasterizer& rasterizer, const Outline::cPolygonList& list, float originX = 0.0f,
                 float originY = 0.0f)
{
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        const std::vector<cPointF>& points = list[i].points;
        if (points.empty())
            continue;
        rasterizer.MoveTo(Fixed(points[0].x, originX), Fixed(points[0].y, originY));
        for (size_t k = 1; k < points.size(); ++k)
            rasterizer.LineTo(Fixed(points[k].x, originX), Fixed(points[k].y, originY));
        rasterizer.LineTo(Fixed(points[0].x, originX), Fixed(points[0].y, originY));
    }
}

// The coverage of a polygon list over the box {0, 0, width, height}.
inline cGrid CoverageOf(const Outline::cPolygonList& list, int32_t width, int32_t height, bool nonZero = true)
{
    Painter::cRasterizer rasterizer;
    rasterizer.Reset(width, height);
    Feed(rasterizer, list);
    cRecordingFill fill(nonZero);
    rasterizer.Render(nullptr, &fill, 0, 0);
    return GridOf(fill.spans, width, height);
}

// Fills a polygon list into a picture with one colour, over the whole picture.
inline void FillInto(Painter::cPicture& picture, const Outline::cPolygonList& list, uint32_t colour,
                     bool nonZero = true)
{
    Painter::cRasterizer rasterizer;
    rasterizer.Reset(picture.GetWidth(), picture.GetHeight());
    Feed(rasterizer, list);
    Painter::cSolidFill fill;
    fill.nonZero = nonZero;
    fill.colour = colour;
    rasterizer.Render(&picture, &fill, 0, 0);
}

// A polygon list of one polygon.
inline Outline::cPolygonList ListOf(const std::vector<cPointF>& points, bool closed = true)
{
    Outline::cPolygonList list;
    Outline::cPolygon2f& polygon = list.AddNew();
    polygon.points = points;
    polygon.closed = closed;
    return list;
}

}  // namespace RasterTest
