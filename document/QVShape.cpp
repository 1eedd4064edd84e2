/*
 * Turns a vector shape's outline into its raster, and keeps its float size in step with the
 * transform. Update asks the kind for contours through BuildGeometry and converts them to
 * polygons. It can also stroke them with the pen, then allocates a raster over the united integer
 * bounds and fills the fill polygons and then the pen outline into it. SetSize, SetSizeF and
 * BakeTransform change the size and set m_rasterDirty; BakeTransform and Update turn that flag
 * back into pixels. Update also marks the style dirty and frees the styled cache, so styles are
 * rebuilt from the new raster.
 */
#include "document/QVShape.h"

#include "document/DocumentMath_p.h"
#include "painter/PolygonList.h"
#include "painter/RenderContext.h"

#include <cmath>
#include <cstdlib>

namespace Quorvane
{

namespace
{

// {floor, floor, ceil, ceil} of a float rectangle, saturated to int32 (NaN gives 0).
cRect RoundOutward(const cRectF& r)
{
    // Example: {0.5, -1.2, 10.1, 3.0} becomes {0, -2, 11, 3}, so no partly covered pixel falls
    // outside.
    return cRect(FloatToInt32(std::floor(double(r.left))), FloatToInt32(std::floor(double(r.top))),
                 FloatToInt32(std::ceil(double(r.right))), FloatToInt32(std::ceil(double(r.bottom))));
}

}  // namespace

cQVShape::cQVShape()
{
    m_fill.colour = 0xFFFFFFFF;
}

void cQVShape::GetLocalBounds(cRect& out) const
{
    // Floors like GetSize, so a shape 10.7 wide reports right = 10.
    out = cRect(0, 0, FloatToInt32(std::floor(double(m_width))), FloatToInt32(std::floor(double(m_height))));
}

void cQVShape::BakeTransform(uint32_t)
{
    // Folds the scale's magnitude into the size. A width of 100 with scaleX -1.5 becomes 150 and
    // scaleX becomes -1, so the mirror survives while the outline is rebuilt at full size.
    const float width = m_width * std::fabs(m_transform.scaleX);
    const float height = m_height * std::fabs(m_transform.scaleY);
    m_transform.scaleX = m_transform.scaleX < 0.0f ? -1.0f : 1.0f;
    m_transform.scaleY = m_transform.scaleY < 0.0f ? -1.0f : 1.0f;
    // The matrix must reflect the new unit scales before any raster is regenerated.
    UpdateMatrix();
    // Compared before assigning, with exact float equality. Scales of exactly ±1 leave the size
    // unchanged, so Update is skipped unless the raster is dirty.
    const bool changed = width != m_width || height != m_height;
    m_width = width;
    m_height = height;
    if (changed || m_rasterDirty)
        Update();
}

void cQVShape::Update()
{
    // BuildGeometry must run first: GetIntBounds reads the contours' stored bounds, which
    // BuildGeometry refreshes.
    BuildGeometry();
    cRect bounds = m_contours.GetIntBounds();
    Outline::cPolygonList polygons;
    m_contours.GeneratePolygons(polygons);

    Outline::cPolygonList outline;
    // A pen outline can reach past the fill by part of the pen's width, so the bounds grow. When
    // stroking is off or fails, outline stays empty and only the fill is drawn.
    if (m_strokeEnabled && m_pen.StrokePolygons(outline, polygons))
        bounds.Union(RoundOutward(outline.GetBounds()));

    // Sides beyond the largest picture side cannot be drawn: such a shape (a hostile size or
    // pen width) keeps no raster, like an empty one.
    const int64_t width = int64_t(bounds.right) - bounds.left;
    // Computed in 64 bits so that, for example, right = INT32_MAX and left = -1 cannot overflow.
    const int64_t height = int64_t(bounds.bottom) - bounds.top;
    if (bounds.IsEmpty() || width <= 0 || height <= 0 || width > Painter::cPicture::kMaxSide ||
        height > Painter::cPicture::kMaxSide || !m_raster.Create32(int32_t(width), int32_t(height))) {
        m_raster.Free();
    } else {
        // Cleared so pixels outside every polygon stay 0.
        m_raster.Fill(0);
        Painter::cRenderContext context(&m_raster);
        // Shifts the bounds' top-left to pixel 0,0. With bounds.left = -3 (a pen sticking out left
        // of 0), dx is 3, so x = -3 lands on column 0.
        const float dx = -float(bounds.left), dy = -float(bounds.top);
        if (m_fillEnabled) {
            polygons.Offset(dx, dy);
            context.FillPolygons(polygons, &m_fill, nullptr);
        }
        // The pen's outline polygons, filled non-zero in the pen's colour: what the render
        // context does with a pen, without stroking the polygons a second time.
        if (!outline.IsEmpty()) {
            outline.Offset(dx, dy);
            Painter::cSolidFill pen;
            pen.colour = m_pen.colour;
            pen.nonZero = true;
            context.FillPolygons(outline, &pen, nullptr);
        }
        // The raster is placed back at the bounds' top-left, for example -3,-3, so its pixels line
        // up with the local outline.
        SetRasterOffset(bounds.left, bounds.top);
    }
    // Runs on both branches, so an empty or oversized shape also leaves the dirty state.
    m_styleDirty = 1;
    m_styledCache.Free();
    m_rasterDirty = 0;
}

void cQVShape::Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality)
{
    // A zero old side gives no scale factor, and the division below would be by zero.
    if (oldWidth == 0 || oldHeight == 0)
        return;
    cQVGraphic::Resize(newWidth, newHeight, oldWidth, oldHeight, quality);
    // Example: a width of 40 resized from 200 to 300 becomes 60. The raster is not regenerated
    // here.
    m_width *= float(newWidth) / float(oldWidth);
    m_height *= float(newHeight) / float(oldHeight);
    UpdateMatrix();
}

void cQVShape::GetSize(int32_t& width, int32_t& height) const
{
    width = FloatToInt32(std::floor(double(m_width)));
    height = FloatToInt32(std::floor(double(m_height)));
}

void cQVShape::SetSize(int32_t width, int32_t height)
{
    // Compares truncated sides, so a stored 10.9 and a requested 10 count as equal and nothing
    // changes.
    if (int64_t(width) == int64_t(TruncToInt32(m_width)) && int64_t(height) == int64_t(TruncToInt32(m_height)))
        return;
    int64_t w = width, h = height;
    // Example: -50 flips scaleX and stores 50. The 64-bit copy lets -INT32_MIN be negated.
    if (w < 0) {
        m_transform.scaleX = -m_transform.scaleX;
        w = -w;
    }
    if (h < 0) {
        m_transform.scaleY = -m_transform.scaleY;
        h = -h;
    }
    m_width = float(w);
    m_height = float(h);
    UpdateMatrix();
    // Only marks the raster dirty; pixels are regenerated by a later Update or BakeTransform.
    m_rasterDirty = 1;
}

void cQVShape::SetSizeF(float width, float height)
{
    // Stored without sign handling or a matrix update.
    m_width = width;
    m_height = height;
    m_rasterDirty = 1;
}

}  // namespace Quorvane
