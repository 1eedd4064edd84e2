/*
 * Places one raster in the document: the object's transform positions it, and Draw blends it
 * through that matrix. Bake, Crop and Resize each build a fresh picture, give it the old raster's
 * metadata and move it in with TakeFrom, so a failed allocation leaves the old pixels in place.
 * Resize bakes first, so scaling works on an unturned raster.
 */
#include "document/QVPicture.h"

#include "document/DocumentMath_p.h"
#include "painter/BlendMode.h"
#include "painter/RenderContext.h"
#include "painter/Scale.h"

#include <algorithm>

namespace Quorvane
{

cQVPicture::cQVPicture(const cQVPicture& other) : cQVObject(other), m_raster(other.m_raster), m_opacity(other.m_opacity)
{
}

cQVObject* cQVPicture::Clone() const
{
    return new cQVPicture(*this);
}

int64_t cQVPicture::GetMemorySize() const
{
    return 112;
}

void cQVPicture::GetLocalBounds(cRect& out) const
{
    out = cRect(0, 0, m_raster.GetWidth(), m_raster.GetHeight());
}

void cQVPicture::BakeTransform(uint32_t fill)
{
    // GetBounds ignores the effects flag here: the bounds are the raster's corners through the
    // object's own matrix, so the baked raster covers the whole turned picture.
    cRect bounds;
    GetBounds(bounds, true);
    BakeThrough(m_matrix, bounds, fill);
}

bool cQVPicture::BakeThrough(const cMatrix3& matrix, const cRect& bounds, uint32_t fill)
{
    if (!m_raster.IsEmpty()) {
        Painter::cPicture baked;
        if (!baked.Create32(bounds.GetWidth(), bounds.GetHeight()))
            return false;
        baked.Fill(fill);
        Painter::cRenderContext context(&baked);
        cMatrix3 m = matrix;
        // Shifts the translation so the bounds' top-left lands on pixel (0, 0) of the new raster:
        // with bounds.left = 40, a point mapped to x = 40 is drawn in column 0.
        m.m[6] -= static_cast<float>(bounds.left);
        m.m[7] -= static_cast<float>(bounds.top);
        context.BlendPictureTransformed(m, &m_raster, Painter::BlendMode::Normal, 255, m_raster.GetRect());

        // The offsets record how far the trimmed box sits inside the bounds, so the position moves
        // by the same amount. If the cut raster cannot be made, the untrimmed one is kept with
        // zero offsets.
        const cRect content = baked.GetContentBounds(0, baked.GetRect());
        int32_t offsetX = 0;
        int32_t offsetY = 0;
        if (!content.IsEmpty() && content != baked.GetRect()) {
            Painter::cPicture cut;
            if (cut.Create32(content.GetWidth(), content.GetHeight())) {
                cut.CopyRect(0, 0, baked, content);
                baked.TakeFrom(cut);
                offsetX = content.left;
                offsetY = content.top;
            }
        }
        // Copied before the swap, since TakeFrom carries over the source's metadata and would drop
        // the raster's own.
        baked.CopyMetadata(m_raster);
        m_raster.TakeFrom(baked);
        // The sum is done in 64 bits and saturated, so a far-off bound cannot wrap the position.
        m_transform.x = SaturateToInt32(int64_t(bounds.left) + offsetX);
        m_transform.y = SaturateToInt32(int64_t(bounds.top) + offsetY);
    }
    m_transform.angle = 0.0f;
    m_transform.scaleX = 1.0f;
    m_transform.scaleY = 1.0f;
    m_transform.shearX = 0.0f;
    m_transform.shearY = 0.0f;
    UpdateMatrix();
    return true;
}

void cQVPicture::GetBounds(cRect& out, bool) const
{
    TransformBounds(out, 0, 0, m_raster.GetWidth(), m_raster.GetHeight());
}

void cQVPicture::Draw(Painter::cRenderContext& context, const cMatrix3& matrix)
{
    DrawWithOpacity(context, matrix, 0, m_opacity);
}

bool cQVPicture::Crop(const cRect& rect)
{
    if (m_raster.IsEmpty()) {
        m_transform.x = rect.left;
        m_transform.y = rect.top;
        UpdateMatrix();
        return true;
    }
    // The raster's box in document space: position (10, 20) and 100 x 200 pixels give (10, 20,
    // 110, 220).
    const cRect placed(m_transform.x, m_transform.y, SaturateToInt32(int64_t(m_transform.x) + m_raster.GetWidth()),
                       SaturateToInt32(int64_t(m_transform.y) + m_raster.GetHeight()));
    cRect inside;
    rect.Intersect(inside, placed);
    if (inside.IsEmpty()) {
        // Nothing of the raster is left: an explicit empty raster rather than stale pixels.
        m_raster.Free();
    } else {
        // The overlap relative to the raster: cropping to (0, 0, 50, 50) gives inside (10, 20, 50,
        // 50) and local (0, 0, 40, 30).
        const cRect local(int32_t(int64_t(inside.left) - placed.left), int32_t(int64_t(inside.top) - placed.top),
                          int32_t(int64_t(inside.right) - placed.left), int32_t(int64_t(inside.bottom) - placed.top));
        Painter::cPicture cut;
        if (cut.Create32(local.GetWidth(), local.GetHeight())) {
            if (m_raster.GetFormat() == Painter::PixelFormat::Bgra32) {
                cut.CopyRect(0, 0, m_raster, local);
            } else {
                Painter::cPicture converted;
                converted.CopyFrom(m_raster);
                cut.CopyRect(0, 0, converted, local);
            }
            cut.CopyMetadata(m_raster);
            m_raster.TakeFrom(cut);
        }
    }
    m_transform.x = inside.left;
    m_transform.y = inside.top;
    UpdateMatrix();
    return true;
}

void cQVPicture::Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality)
{
    // An old size of 0 gives no scale factor: nothing changes.
    if (oldWidth == 0 || oldHeight == 0)
        return;
    // A turned, scaled or sheared raster is baked with a zero fill first, so the scaling below
    // works on pixels already in document orientation.
    if (IsTransformed())
        BakeTransform(0);
    if (m_raster.IsEmpty())
        return;
    // Each side scales by the canvas ratio: a raster 200 wide on a canvas going from 400 to 100
    // becomes 50 wide. The floor of 1 stops a tiny ratio from giving an empty raster.
    const int32_t width = std::max(1, ScaleInt32(newWidth, m_raster.GetWidth(), oldWidth));
    const int32_t height = std::max(1, ScaleInt32(newHeight, m_raster.GetHeight(), oldHeight));
    Painter::cPicture scaled;
    if (!scaled.Create32(width, height))
        return;
    const Painter::cPicture* source = &m_raster;
    Painter::cPicture converted;
    if (m_raster.GetFormat() != Painter::PixelFormat::Bgra32) {
        converted.CopyFrom(m_raster);
        source = &converted;
    }
    scaled.Scale(*source, static_cast<Painter::ScaleMode>(quality), scaled.GetRect(), source->GetRect());
    scaled.CopyMetadata(m_raster);
    m_raster.TakeFrom(scaled);
}

void cQVPicture::GetSize(int32_t& width, int32_t& height) const
{
    width = m_raster.GetWidth();
    height = m_raster.GetHeight();
}

Painter::cPicture* cQVPicture::GetPicture()
{
    return &m_raster;
}

void cQVPicture::DrawWithOpacity(Painter::cRenderContext& context, const cMatrix3& matrix, int32_t blendMode,
                                 uint8_t opacity)
{
    if (m_raster.IsEmpty())
        return;
    cMatrix3 m;
    // The object's own matrix comes first, then the caller's, which Compose passes as identity.
    m.Multiply(m_matrix, matrix);
    context.BlendPictureTransformed(m, &m_raster, static_cast<Painter::BlendMode>(blendMode), opacity,
                                    m_raster.GetRect());
}

bool cQVPicture::TakePicture(Painter::cPicture& source)
{
    // TakeFrom frees the old raster before it takes the source's.
    m_raster.TakeFrom(source);
    return true;
}

}  // namespace Quorvane
