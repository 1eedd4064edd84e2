#include "document/InnerGlow.h"

#include "base/ParallelFor.h"
#include "document/StyleItems_p.h"
#include "painter/Channel.h"

namespace Style
{

cStyle::cItem* cStyle::cInnerGlow::Clone() const
{
    return new cInnerGlow(*this);
}

uint32_t cStyle::cInnerGlow::GetSize() const
{
    return sizeof(*this);
}

void cStyle::cInnerGlow::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    out = cRect(left, top, right, bottom);
}

void cStyle::cInnerGlow::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    if (!Detail::CreateOpaqueCopy(out, source)) {
        out.Free();
        return;
    }
    const int32_t w = source.GetWidth(), h = source.GetHeight();
    Painter::cChannel alpha;
    Painter::cChannel shrunk;
    Painter::cChannel blurred;
    Painter::cPicture tint;
    if (!alpha.Create(w, h) || !shrunk.Create(w, h) || !blurred.Create(w, h) || !tint.Create32(w, h)) {
        out.CopyFrom(source);
        return;
    }
    source.AlphaToChannel(alpha);
    // The erosion takes the square minimum; the channel operations clip every radius.
    shrunk.Erode(alpha, static_cast<int32_t>(Detail::Length(spread)), 0, 0);
    blurred.GaussianBlur(shrunk, 0, 0, static_cast<int32_t>(Detail::Length(size)));

    const uint32_t colour = fill.colour;
    const auto tintRow = [&](int32_t y) {
        const uint8_t* c = blurred.GetRow(y);
        const uint8_t* q = out.GetRow(y);
        uint8_t* t = tint.GetRow(y);
        for (int32_t x = 0; x < w; ++x)
            InnerTint(t + x * 4, q + x * 4, colour, 255u - c[x]);
    };
    const bool tinted = Thread::ParallelFor(0, h, tintRow, Thread::cLoopScope::CurrentCancellation());
    // A loop stopped by the loop scope's cancellation left rows of the tint unwritten: they are not blended, and
    // out stays the opaque copy, for work whose result is thrown away.
    if (tinted)
        Detail::FinishInner(out, tint, source, blendMode);
}

}  // namespace Style
