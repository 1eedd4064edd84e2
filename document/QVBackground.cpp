/*
 * The background layer turns its raster in place on a quarter turn. It draws by transforming that
 * raster straight into the context, with no opacity or blending.
 */
#include "document/QVBackground.h"

#include "painter/RenderContext.h"

namespace Quorvane
{

cQVBackground::cQVBackground()
{
    m_name.Assign(u"Background");
}

cQVObject* cQVBackground::Clone() const
{
    return new cQVBackground(*this);
}

bool cQVBackground::Rotate90(bool clockwise, int32_t, int32_t, int32_t, int32_t)
{
    Painter::cPicture turned;
    // Only a non-empty Bgra32 raster is turned, so any other format leaves the call returning
    // false.
    const bool created = !m_raster.IsEmpty() && m_raster.GetFormat() == Painter::PixelFormat::Bgra32 &&
                         turned.Create32(m_raster.GetHeight(), m_raster.GetWidth());
    if (created) {
        turned.Rotate90(m_raster, clockwise);
        turned.CopyMetadata(m_raster);
        m_raster.TakeFrom(turned);
    }
    // Set and freed on every call, whether or not the raster was turned.
    m_styleDirty = 1;
    m_styledCache.Free();
    return created;
}

void cQVBackground::DrawWithOpacity(Painter::cRenderContext& context, const cMatrix3& matrix, int32_t, uint8_t)
{
    if (m_raster.IsEmpty())
        return;
    cMatrix3 m;
    m.Multiply(m_matrix, matrix);
    context.TransformPicture(m, &m_raster, m_raster.GetRect());
}

}  // namespace Quorvane
