/*
 * Draws the quick mask as a coloured overlay: its raster goes through the object's matrix and then
 * the caller's into TransformChannel in mask-overlay mode, with the stored colour.
 */
#include "document/QVQuickMask.h"

#include "painter/RenderContext.h"

namespace Quorvane
{

cQVObject* cQVQuickMask::Clone() const
{
    return new cQVQuickMask(*this);
}

void cQVQuickMask::Draw(Painter::cRenderContext& context, const cMatrix3& matrix)
{
    if (m_raster.IsEmpty())
        return;
    cMatrix3 m;
    m.Multiply(m_matrix, matrix);
    uint32_t colour = m_colour;
    context.TransformChannel(m, &m_raster, Painter::MaskOverlay, &colour, m_raster.GetRect());
}

}  // namespace Quorvane
