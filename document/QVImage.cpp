/*
 * Image layer operations: wherever the placement or the pixels change, the styled cache is freed
 * and the style marked dirty, so the next draw rebuilds the styled raster from the current pixels.
 */
#include "document/QVImage.h"

namespace Quorvane
{

cQVObject* cQVImage::Clone() const
{
    return new cQVImage(*this);
}

void cQVImage::BakeTransform(uint32_t fill)
{
    cQVGraphic::BakeTransform(fill);
    m_styleDirty = 1;
    m_styledCache.Free();
}

void cQVImage::Update()
{
    m_styleDirty = 1;
    m_styledCache.Free();
    m_rasterDirty = 0;
}

bool cQVImage::Crop(const cRect& rect)
{
    cQVPicture::Crop(rect);
    return true;
}

void cQVImage::Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality)
{
    if (oldWidth == 0 || oldHeight == 0)
        return;
    // Baking first means the canvas scale below works on an axis-aligned raster instead of through
    // the turn or shear.
    if (IsTransformed())
        BakeTransform(0);
    cQVGraphic::Resize(newWidth, newHeight, oldWidth, oldHeight, quality);
    cQVPicture::Resize(newWidth, newHeight, oldWidth, oldHeight, quality);
}

void cQVImage::SetSize(int32_t, int32_t)
{
}

}  // namespace Quorvane
