/*
 * Renders the round effect in three steps: an anti-aliased white rounded rectangle the size of the
 * source is drawn into the output, its alpha is taken as a mask, and the source is blended through
 * that mask onto the cleared output.
 */
#include "document/Round.h"

#include "document/StyleItems_p.h"
#include "painter/BlendMode.h"
#include "painter/Channel.h"
#include "painter/RenderContext.h"
#include "painter/SolidFill.h"

#include <algorithm>

namespace Style
{

cStyle::cItem* cStyle::cRound::Clone() const
{
    return new cRound(*this);
}

void cStyle::cRound::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    out = cRect(left, top, right, bottom);
}

void cStyle::cRound::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    if (source.IsEmpty() || !Detail::CreateOut(out, source.GetWidth(), source.GetHeight()))
        return;
    const int32_t w = source.GetWidth();
    const int32_t h = source.GetHeight();
    Painter::cChannel coverage(w, h);
    // Without a coverage channel there is nothing to mask with, so out is freed instead of being
    // left as a cleared picture.
    if (coverage.IsEmpty()) {
        out.Free();
        return;
    }
    out.Fill(0);
    Painter::cSolidFill white;
    white.colour = 0xFFFFFFFF;
    Painter::cRenderContext context(&out);
    context.antiAlias = true;
    context.FillRoundRect(0, 0, w, h, static_cast<float>(std::max(0, radius)), &white, nullptr);
    // Out doubles as scratch: only the rectangle's alpha is kept, and clearing again leaves the
    // cut corners transparent under the blended source.
    out.AlphaToChannel(coverage);
    out.Fill(0);
    context.SetMask(&coverage, 0, 0);
    context.BlendPicture(0, 0, &source, source.GetRect(), Painter::BlendMode::Normal, 255);
}

uint32_t cStyle::cRound::GetSize() const
{
    return sizeof(*this);
}

}  // namespace Style
