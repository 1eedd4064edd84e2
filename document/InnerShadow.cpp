#include "document/InnerShadow.h"

#include "base/ParallelFor.h"
#include "document/StyleItems_p.h"
#include "painter/Channel.h"

namespace Style
{

cStyle::cItem* cStyle::cInnerShadow::Clone() const
{
    return new cInnerShadow(*this);
}

uint32_t cStyle::cInnerShadow::GetSize() const
{
    return sizeof(*this);
}

void cStyle::cInnerShadow::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    out = cRect(left, top, right, bottom);
}

void cStyle::cInnerShadow::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    if (!Detail::CreateOpaqueCopy(out, source)) {
        out.Free();
        return;
    }
    const int32_t w = source.GetWidth(), h = source.GetHeight();
    int64_t dx = 0, dy = 0;
    GetOffset(dx, dy);
    const int64_t s = Detail::Length(size);

    // The blurred alpha lies at (size, size) of a channel grown by 3 * size; a channel beyond
    // the picture limit is not built and the source comes back unchanged.
    Painter::cChannel alpha;
    Painter::cChannel blurred;
    if (w + 3 * s > Detail::kMaxSide || h + 3 * s > Detail::kMaxSide || !alpha.Create(w, h) ||
        !blurred.Create(static_cast<int32_t>(w + 3 * s), static_cast<int32_t>(h + 3 * s))) {
        out.CopyFrom(source);
        return;
    }
    source.AlphaToChannel(alpha);
    blurred.GaussianBlur(alpha, static_cast<int32_t>(s), static_cast<int32_t>(s), static_cast<int32_t>(s));

    // Out pixel (x, y) reads the channel at (x - (dx - size), y - (dy - size)); outside the
    // channel the strength is the opaque pixel's alpha, 255.
    Painter::cPicture tint;
    if (!tint.Create32(w, h))
        return;
    const uint32_t colour = fill.colour;
    const int64_t cw = blurred.GetWidth(), ch = blurred.GetHeight();
    const auto tintRow = [&](int32_t y) {
        const int64_t cy = y - (dy - s);
        const bool rowInside = cy >= 0 && cy < ch;
        const uint8_t* c = rowInside ? blurred.GetRow(static_cast<int32_t>(cy)) : nullptr;
        const uint8_t* q = out.GetRow(y);
        uint8_t* t = tint.GetRow(y);
        for (int32_t x = 0; x < w; ++x) {
            const int64_t cx = x - (dx - s);
            const uint32_t strength = rowInside && cx >= 0 && cx < cw ? 255u - c[cx] : q[x * 4 + 3];
            InnerTint(t + x * 4, q + x * 4, colour, strength);
        }
    };
    const bool tinted = Thread::ParallelFor(0, h, tintRow, Thread::cLoopScope::CurrentCancellation());
    // A loop stopped by the loop scope's cancellation left rows of the tint unwritten: they are not blended, and
    // out stays the opaque copy, for work whose result is thrown away.
    if (tinted)
        Detail::FinishInner(out, tint, source, blendMode);
}

}  // namespace Style
