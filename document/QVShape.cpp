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
    out = cRect(0, 0, FloatToInt32(std::floor(double(m_width))), FloatToInt32(std::floor(double(m_height))));
}

void cQVShape::BakeTransform(uint32_t)
{
    const float width = m_width * std::fabs(m_transform.scaleX);
    const float height = m_height * std::fabs(m_transform.scaleY);
    m_transform.scaleX = m_transform.scaleX < 0.0f ? -1.0f : 1.0f;
    m_transform.scaleY = m_transform.scaleY < 0.0f ? -1.0f : 1.0f;
    UpdateMatrix();
    const bool changed = width != m_width || height != m_height;
    m_width = width;
    m_height = height;
    if (changed || m_rasterDirty)
        Update();
}

void cQVShape::Update()
{
    BuildGeometry();
    cRect bounds = m_contours.GetIntBounds();
    Outline::cPolygonList polygons;
    m_contours.GeneratePolygons(polygons);

    Outline::cPolygonList outline;
    if (m_strokeEnabled && m_pen.StrokePolygons(outline, polygons))
        bounds.Union(RoundOutward(outline.GetBounds()));

    // Sides beyond the largest picture side cannot be drawn: such a shape (a hostile size or
    // pen width) keeps no raster, like an empty one.
    const int64_t width = int64_t(bounds.right) - bounds.left;
    const int64_t height = int64_t(bounds.bottom) - bounds.top;
    if (bounds.IsEmpty() || width <= 0 || height <= 0 || width > Painter::cPicture::kMaxSide ||
        height > Painter::cPicture::kMaxSide || !m_raster.Create32(int32_t(width), int32_t(height))) {
        m_raster.Free();
    } else {
        m_raster.Fill(0);
        Painter::cRenderContext context(&m_raster);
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
        SetRasterOffset(bounds.left, bounds.top);
    }
    m_styleDirty = 1;
    m_styledCache.Free();
    m_rasterDirty = 0;
}

void cQVShape::Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality)
{
    if (oldWidth == 0 || oldHeight == 0)
        return;
    cQVGraphic::Resize(newWidth, newHeight, oldWidth, oldHeight, quality);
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
    if (int64_t(width) == int64_t(TruncToInt32(m_width)) && int64_t(height) == int64_t(TruncToInt32(m_height)))
        return;
    int64_t w = width, h = height;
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
    m_rasterDirty = 1;
}

void cQVShape::SetSizeF(float width, float height)
{
    m_width = width;
    m_height = height;
    m_rasterDirty = 1;
}

cRect cQVShape::GetRasterBox() const
{
    return cRect(m_rasterOffsetX, m_rasterOffsetY, SaturateToInt32(int64_t(m_rasterOffsetX) + m_raster.GetWidth()),
                 SaturateToInt32(int64_t(m_rasterOffsetY) + m_raster.GetHeight()));
}

bool cQVShape::HitTest(int32_t x, int32_t y, bool exact)
{
    if (!cQVGraphic::HitTest(x, y, false))
        return false;
    if (!exact || m_raster.GetFormat() != Painter::PixelFormat::Bgra32)
        return true;
    cMatrix3 inverse;
    if (!inverse.Invert(m_matrix))
        return false;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const int32_t u = TruncToInt32(fx * inverse.m[0] + fy * inverse.m[3] + inverse.m[6]);
    const int32_t v = TruncToInt32(fx * inverse.m[1] + fy * inverse.m[4] + inverse.m[7]);
    // The size box and the raster need not coincide (a polygon leaves parts of the box empty).
    if (!GetRasterBox().ContainsXY(u, v))
        return false;
    return m_raster.GetPixel(u - m_rasterOffsetX, v - m_rasterOffsetY)[3] != 0;
}

void cQVShape::DrawWithOpacity(Painter::cRenderContext& context, const cMatrix3& matrix, int32_t blendMode,
                               uint8_t opacity)
{
    cMatrix3 m;
    m.Multiply(m_matrix, matrix);
    if (m_rasterDirty) {
        Update();
        m_styleDirty = 1;
    }
    if (m_styleDirty)
        RebuildStyledCache();

    const Painter::BlendMode mode = static_cast<Painter::BlendMode>(blendMode);
    const cRect box = GetRasterBox();
    cRect extent = box;
    if (m_style.enabled && !m_style.items.empty()) {
        m_style.GetExtent(extent, box.left, box.top, box.right, box.bottom);
        if (extent.IsEmpty())
            return;
    }
    if (!m_styledCache.IsEmpty()) {
        cMatrix3 placed(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, float(extent.left), float(extent.top), 1.0f);
        placed.Multiply(placed, m);
        context.BlendPictureTransformed(placed, &m_styledCache, mode, opacity, m_styledCache.GetRect());
    } else if (!m_raster.IsEmpty()) {
        cMatrix3 placed(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, float(box.left), float(box.top), 1.0f);
        placed.Multiply(placed, m);
        context.BlendPictureTransformed(placed, &m_raster, mode, opacity, m_raster.GetRect());
    }
}

}  // namespace Quorvane
