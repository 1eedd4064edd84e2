/*
 * Applies a layer mask two ways: Draw shows it as grey through the combined matrix, while
 * MultiplyInto scales a target's alpha by it. Both return at once when the mask has no pixels.
 */
#include "document/QVLayerMask.h"

#include "document/DocumentMath_p.h"
#include "painter/AffineBlend.h"
#include "painter/BlendMode.h"
#include "painter/RenderContext.h"

namespace Quorvane
{

cQVObject* cQVLayerMask::Clone() const
{
    return new cQVLayerMask(*this);
}

void cQVLayerMask::Draw(Painter::cRenderContext& context, const cMatrix3& matrix)
{
    if (m_raster.IsEmpty())
        return;
    cMatrix3 m;
    // The mask's own matrix is applied first, then the caller's.
    m.Multiply(m_matrix, matrix);
    context.TransformChannel(m, &m_raster, Painter::MaskToGray, nullptr, m_raster.GetRect());
}

void cQVLayerMask::MultiplyInto(Painter::cPicture& target) const
{
    if (m_raster.IsEmpty() || target.IsEmpty())
        return;
    Painter::cRenderContext context(&target);
    // Translation-only placements take the direct blend path; the offsets are truncated, so a
    // translation of 3.7 blends at 3.
    if (Painter::IsTranslationOnly(m_matrix)) {
        context.BlendPicture(TruncToInt32(m_matrix.m[6]), TruncToInt32(m_matrix.m[7]), &m_raster, m_raster.GetRect(),
                             Painter::BlendMode::AlphaFromGray, m_opacity);
    } else {
        context.MultiplyAlphaTransformed(m_matrix, &m_raster, m_opacity, m_raster.GetRect());
    }
}

}  // namespace Quorvane
