#include "document/OuterGlow.h"

#include "base/ParallelFor.h"
#include "document/StyleItems_p.h"
#include "painter/Channel.h"

namespace Style
{

cStyle::cItem* cStyle::cOuterGlow::Clone() const
{
    return new cOuterGlow(*this);
}

uint32_t cStyle::cOuterGlow::GetSize() const
{
    return sizeof(*this);
}

void cStyle::cOuterGlow::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    Detail::GrowExtent(out, left, top, right, bottom, Detail::Length(size) + Detail::Length(spread));
}

void cStyle::cOuterGlow::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    const int32_t w = source.GetWidth(), h = source.GetHeight();
    cRect extent;
    GetExtent(extent, 0, 0, w, h);
    if (!Detail::RenderSourceOnly(out, source, extent) || source.IsEmpty())
        return;
    const int64_t s = Detail::Length(size), sp = Detail::Length(spread);
    // A glow that would leave the picture limit is not drawn: the source alone.
    if (!Detail::FitsExtent(-(s + sp), -(s + sp), w + s + sp, h + s + sp))
        return;
    const uint32_t colour = fill.colour;
    if ((colour >> 24) == 0)
        return;

    Painter::cChannel alpha;
    Painter::cChannel grown;
    Painter::cChannel blurred;
    if (!alpha.Create(w, h) || !grown.Create(static_cast<int32_t>(w + 2 * sp), static_cast<int32_t>(h + 2 * sp)) ||
        !blurred.Create(out.GetWidth(), out.GetHeight()))
        return;
    source.AlphaToChannel(alpha);
    grown.Dilate(alpha, static_cast<int32_t>(sp), static_cast<int32_t>(sp), static_cast<int32_t>(sp));
    blurred.GaussianBlur(grown, static_cast<int32_t>(s), static_cast<int32_t>(s), static_cast<int32_t>(s));

    // Inside a loop scope whose cancellation has been cancelled the rows left out stay without glow, for work
    // whose result is thrown away.
    const int32_t ow = out.GetWidth();
    const auto glowRow = [&](int32_t y) {
        const uint8_t* c = blurred.GetRow(y);
        uint8_t* o = out.GetRow(y);
        for (int32_t x = 0; x < ow; ++x, o += 4)
            PutBehind(o, colour, c[x]);
    };
    Thread::ParallelFor(0, out.GetHeight(), glowRow, Thread::cLoopScope::CurrentCancellation());
}

}  // namespace Style
