/*
 * Recolours the layer. An opaque copy of the source gets an opaque picture of the colour blended
 * over it, with the colour's alpha as the blend opacity. Afterwards the source's alpha is written
 * back, so the layer's shape stays unchanged.
 */
#include "document/ColorFill.h"

#include "document/StyleItems_p.h"
#include "painter/BlendMode.h"
#include "painter/RenderContext.h"

namespace Style
{

cStyle::cItem* cStyle::cColorFill::Clone() const
{
    return new cColorFill(*this);
}

void cStyle::cColorFill::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    out = cRect(left, top, right, bottom);
}

void cStyle::cColorFill::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    if (!Detail::CreateOpaqueCopy(out, source))
        return;
    const uint8_t opacity = static_cast<uint8_t>(colour >> 24);
    // At alpha 0 the blend is skipped, and the opaque copy's colours stay as they are.
    if (opacity != 0) {
        Painter::cPicture layer;
        layer.Create32(source.GetWidth(), source.GetHeight());
        layer.Fill(colour | 0xFF000000u);
        Painter::cRenderContext context(&out);
        context.BlendPicture(0, 0, &layer, layer.GetRect(), static_cast<Painter::BlendMode>(blendMode), opacity);
    }
    // The blend worked on opaque pixels, so the shape comes back only here.
    Detail::CopyAlpha(out, source);
}

uint32_t cStyle::cColorFill::GetSize() const
{
    return sizeof(*this);
}

}  // namespace Style
