/*
 * Draws and edits a raster layer: the pixels in m_raster sit at a local offset, and an optional
 * style and layer mask are folded into m_styledCache. Drawing first runs Update when the raster is
 * dirty, rebuilds the cache when the style is dirty, then blends the cache or, without one, the
 * raw raster. Resizing, rotating and replacing the mask free the cache or mark the style dirty, so
 * the next draw rebuilds it. Baking the transform also carries the mask into the new local space.
 */
#include "document/QVGraphic.h"

#include "base/ParallelFor.h"
#include "document/DocumentMath_p.h"
#include "document/QVLayerMask.h"
#include "painter/RenderContext.h"

#include <cmath>

namespace Quorvane
{

// The layer mask is cloned rather than shared, so the copy owns a mask of its own and each layer
// can change its mask alone.
cQVGraphic::cQVGraphic(const cQVGraphic& other)
    : cQVPicture(other),
      m_rasterDirty(other.m_rasterDirty),
      m_blendMode(other.m_blendMode),
      m_style(other.m_style),
      m_styleDirty(other.m_styleDirty),
      m_maskEnabled(other.m_maskEnabled),
      m_rasterOffsetX(other.m_rasterOffsetX),
      m_rasterOffsetY(other.m_rasterOffsetY),
      m_styledCache(other.m_styledCache)
{
    if (other.m_layerMask != nullptr)
        m_layerMask.reset(static_cast<cQVLayerMask*>(other.m_layerMask->Clone()));
}

cQVGraphic::cQVGraphic() = default;

cQVGraphic::~cQVGraphic() = default;

int64_t cQVGraphic::GetMemorySize() const
{
    // A fixed base plus stride times height bytes for each non-empty picture, multiplied in 64
    // bits so large pictures do not overflow int32.
    int64_t size = 112;
    if (!m_raster.IsEmpty())
        size += int64_t(m_raster.GetStride()) * m_raster.GetHeight();
    if (!m_styledCache.IsEmpty())
        size += int64_t(m_styledCache.GetStride()) * m_styledCache.GetHeight();
    return size;
}

void cQVGraphic::FreeCaches()
{
    m_styledCache.Free();
}

void cQVGraphic::GetLocalBounds(cRect& out) const
{
    out = GetRasterBox();
}

cRect cQVGraphic::GetRasterBox() const
{
    // Right and bottom are summed in 64 bits and saturated, so an offset near INT32_MAX plus the
    // width cannot wrap to a negative edge.
    return cRect(m_rasterOffsetX, m_rasterOffsetY, SaturateToInt32(int64_t(m_rasterOffsetX) + m_raster.GetWidth()),
                 SaturateToInt32(int64_t(m_rasterOffsetY) + m_raster.GetHeight()));
}

void cQVGraphic::BakeTransform(uint32_t fill)
{
    // The matrix is kept before the base class bakes, because carrying the mask needs both the old
    // and the new matrix.
    const cMatrix3 before = m_matrix;
    cQVPicture::BakeTransform(fill);
    if (m_layerMask == nullptr || m_layerMask->GetRaster().IsEmpty())
        return;
    // The mask lies in the layer's local space: carry it from the old local space into the new
    // one (mask -> document through the old matrix, document -> local through the new one).
    cMatrix3 toLocal;
    if (!toLocal.Invert(m_matrix))
        return;
    cMatrix3 m;
    // Points are row vectors (x*m[0] + y*m[3] + m[6]), so the product applies the mask matrix
    // first, then the old matrix, then the inverse of the new one.
    m.Multiply(m_layerMask->GetMatrix(), before);
    m.Multiply(m, toLocal);
    const Painter::cPicture& raster = m_layerMask->GetRaster();
    cRect bounds;
    {
        // The four corners of the mask raster are mapped, and their bounding box is rounded
        // outward to whole pixels with floor and ceil.
        const float xs[4] = {0.0f, float(raster.GetWidth()), float(raster.GetWidth()), 0.0f};
        const float ys[4] = {0.0f, 0.0f, float(raster.GetHeight()), float(raster.GetHeight())};
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (int i = 0; i < 4; ++i) {
            const float px = xs[i] * m.m[0] + ys[i] * m.m[3] + m.m[6];
            const float py = xs[i] * m.m[1] + ys[i] * m.m[4] + m.m[7];
            // The first corner seeds all four extremes, so the zero starting values never enter
            // the box.
            minX = i == 0 || px < minX ? px : minX;
            maxX = i == 0 || px > maxX ? px : maxX;
            minY = i == 0 || py < minY ? py : minY;
            maxY = i == 0 || py > maxY ? py : maxY;
        }
        bounds = cRect(FloatToInt32(std::floor(double(minX))), FloatToInt32(std::floor(double(minY))),
                       FloatToInt32(std::ceil(double(maxX))), FloatToInt32(std::ceil(double(maxY))));
    }
    m_layerMask->BakeThrough(m, bounds, 0);
}

bool cQVGraphic::HitTest(int32_t x, int32_t y, bool exact)
{
    if (m_raster.IsEmpty())
        return false;
    cMatrix3 inverse;
    if (!inverse.Invert(m_matrix))
        return false;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // The document point is mapped into local space and truncated toward zero, so a local value of
    // -0.5 becomes 0 and counts as inside column 0.
    const int32_t u = TruncToInt32(fx * inverse.m[0] + fy * inverse.m[3] + inverse.m[6]);
    const int32_t v = TruncToInt32(fx * inverse.m[1] + fy * inverse.m[4] + inverse.m[7]);
    cRect local;
    GetLocalBounds(local);
    if (!local.ContainsXY(u, v))
        return false;
    if (!exact)
        return true;
    // Only Bgra32 rasters are tested by alpha; in any other format, a point inside the local
    // bounds is a hit.
    if (m_raster.GetFormat() != Painter::PixelFormat::Bgra32)
        return true;
    // The local bounds and the raster need not coincide (a polygon leaves parts of its size box empty).
    if (!GetRasterBox().ContainsXY(u, v))
        return false;
    // Byte 3 of a Bgra32 pixel is alpha, so only fully transparent pixels miss.
    return m_raster.GetPixel(u - m_rasterOffsetX, v - m_rasterOffsetY)[3] != 0;
}

void cQVGraphic::GetBounds(cRect& out, bool withEffects) const
{
    cRect local;
    GetLocalBounds(local);
    if (withEffects) {
        cRect extent;
        m_style.GetExtent(extent, local.left, local.top, local.right, local.bottom);
        local = extent;
    }
    TransformBounds(out, local.left, local.top, local.right, local.bottom);
}

void cQVGraphic::Draw(Painter::cRenderContext& context, const cMatrix3& matrix)
{
    DrawWithOpacity(context, matrix, m_blendMode, m_opacity);
}

void cQVGraphic::Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality)
{
    // An old size of 0 gives no scale factor: nothing changes.
    if (oldWidth == 0 || oldHeight == 0)
        return;
    // Only the position is scaled; the raster keeps its size, while the style is scaled by the
    // same ratios.
    m_transform.x = ScaleInt32(m_transform.x, newWidth, oldWidth);
    m_transform.y = ScaleInt32(m_transform.y, newHeight, oldHeight);
    UpdateMatrix();
    m_style.Scale(newWidth, newHeight, oldWidth, oldHeight);
    m_styledCache.Free();
    m_styleDirty = 1;
}

bool cQVGraphic::Rotate90(bool clockwise, int32_t a, int32_t b, int32_t c, int32_t d)
{
    const bool result = cQVPicture::Rotate90(clockwise, a, b, c, d);
    m_styleDirty = 1;
    m_styledCache.Free();
    return result;
}

Painter::cPicture* cQVGraphic::GetPicture()
{
    if (m_rasterDirty)
        Update();
    return &m_raster;
}

bool cQVGraphic::CreateLayerMask()
{
    if (m_layerMask != nullptr)
        return false;
    m_layerMask = std::make_unique<cQVLayerMask>();
    return true;
}

void cQVGraphic::SetLayerMask(cQVLayerMask* mask)
{
    if (mask == m_layerMask.get())
        return;
    m_layerMask.reset(mask);
    m_styleDirty = 1;
}

void cQVGraphic::RebuildStyledCache()
{
    // A mask counts only when it exists and is enabled, so a disabled mask leaves the cache
    // unmasked.
    const bool maskInForce = m_layerMask != nullptr && m_maskEnabled != 0;
    if (m_style.enabled && !m_style.items.empty()) {
        cRect extent;
        m_style.GetExtent(extent, 0, 0, m_raster.GetWidth(), m_raster.GetHeight());
        if (!extent.IsNull()) {
            const Painter::cPicture* source = &m_raster;
            Painter::cPicture masked;
            // The mask is multiplied into a copy, which leaves m_raster untouched; if the copy
            // fails, the style renders the unmasked raster.
            if (maskInForce && !m_raster.IsEmpty() && masked.CopyFrom(m_raster)) {
                m_layerMask->MultiplyInto(masked);
                source = &masked;
            }
            // The cache is sized to the style's extent, which may be larger than the raster, for
            // example where an effect reaches past its edges.
            if (m_styledCache.Create32(extent.GetWidth(), extent.GetHeight()))
                m_style.Render(m_styledCache, *source);
            else
                m_styledCache.Free();
        } else {
            m_styledCache.Free();
        }
    } else if (!maskInForce || m_raster.IsEmpty()) {
        m_styledCache.Free();
    } else if (m_styledCache.CopyFrom(m_raster)) {
        m_layerMask->MultiplyInto(m_styledCache);
    }
    // Inside a loop scope whose cancellation has been cancelled the style and the mask may have stopped early: the
    // cache is then partial and is built again when the layer next draws.
    m_styleDirty = Thread::cLoopScope::IsCancelled() ? 1 : 0;
}

void cQVGraphic::DrawWithOpacity(Painter::cRenderContext& context, const cMatrix3& matrix, int32_t blendMode,
                                 uint8_t opacity)
{
    cMatrix3 m;
    // The layer's own matrix is applied before the caller's matrix.
    m.Multiply(m_matrix, matrix);
    if (m_rasterDirty) {
        Update();
        // A new raster invalidates anything rendered from the old one, so the cache must be
        // rebuilt.
        m_styleDirty = 1;
    }
    if (m_styleDirty)
        RebuildStyledCache();

    const Painter::BlendMode mode = static_cast<Painter::BlendMode>(blendMode);
    const cRect local = GetRasterBox();
    // A style in force draws what it renders, which covers its extent: an empty extent draws
    // nothing. A cache built without the style (mask only) covers the raster itself.
    cRect extent = local;
    if (m_style.enabled && !m_style.items.empty()) {
        m_style.GetExtent(extent, local.left, local.top, local.right, local.bottom);
        // A style in force whose extent is empty draws nothing, not even the raw raster.
        if (extent.IsEmpty())
            return;
    }
    if (!m_styledCache.IsEmpty()) {
        // The cache's origin is moved to the extent's top-left corner; in the mask-only case the
        // extent equals the raster box, so the cache lands exactly over the raster.
        cMatrix3 placed(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, float(extent.left), float(extent.top), 1.0f);
        placed.Multiply(placed, m);
        context.BlendPictureTransformed(placed, &m_styledCache, mode, opacity, m_styledCache.GetRect());
    } else if (!m_raster.IsEmpty()) {
        cMatrix3 placed(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, float(local.left), float(local.top), 1.0f);
        placed.Multiply(placed, m);
        context.BlendPictureTransformed(placed, &m_raster, mode, opacity, m_raster.GetRect());
    }
}

}  // namespace Quorvane
