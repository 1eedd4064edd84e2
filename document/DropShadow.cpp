#include "document/DropShadow.h"

#include "base/ParallelFor.h"
#include "document/StyleItems_p.h"
#include "painter/Channel.h"

#include <algorithm>

namespace Style
{

cStyle::cItem* cStyle::cDropShadow::Clone() const
{
    return new cDropShadow(*this);
}

uint32_t cStyle::cDropShadow::GetSize() const
{
    return sizeof(*this);
}

void cStyle::cDropShadow::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    int64_t dx = 0, dy = 0;
    GetOffset(dx, dy);
    const int64_t s = Detail::Length(size);
    Detail::SetExtent(out, std::min<int64_t>(left, left + dx - s), std::min<int64_t>(top, top + dy - s),
                      std::max<int64_t>(right, right + dx + s), std::max<int64_t>(bottom, bottom + dy + s),
                      cRect(left, top, right, bottom));
}

void cStyle::cDropShadow::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    const int32_t w = source.GetWidth(), h = source.GetHeight();
    cRect extent;
    GetExtent(extent, 0, 0, w, h);
    if (!Detail::RenderSourceOnly(out, source, extent) || source.IsEmpty())
        return;
    int64_t dx = 0, dy = 0;
    GetOffset(dx, dy);
    const int64_t s = Detail::Length(size);
    // A shadow that would leave the picture limit is not drawn: the source alone.
    if (!Detail::FitsExtent(std::min<int64_t>(0, dx - s), std::min<int64_t>(0, dy - s),
                            std::max<int64_t>(w, w + dx + s), std::max<int64_t>(h, h + dy + s)))
        return;
    const uint32_t colour = fill.colour;
    if ((colour >> 24) == 0)
        return;

    Painter::cChannel alpha;
    Painter::cChannel blurred;
    if (!alpha.Create(w, h) || !blurred.Create(static_cast<int32_t>(w + 2 * s), static_cast<int32_t>(h + 2 * s)))
        return;
    source.AlphaToChannel(alpha);
    blurred.GaussianBlur(alpha, static_cast<int32_t>(s), static_cast<int32_t>(s), static_cast<int32_t>(s));

    // Channel pixel (x, y) lies under out pixel (x0 + x, y0 + y). Inside a loop scope whose cancellation has
    // been cancelled the rows left out stay without shadow, for work whose result is thrown away.
    const int32_t x0 = static_cast<int32_t>(dx - s - extent.left);
    const int32_t y0 = static_cast<int32_t>(dy - s - extent.top);
    const int32_t cw = blurred.GetWidth();
    const auto shadowRow = [&](int32_t y) {
        const uint8_t* c = blurred.GetRow(y);
        uint8_t* o = out.GetPixel(x0, y0 + y);
        for (int32_t x = 0; x < cw; ++x, o += 4)
            PutBehind(o, colour, c[x]);
    };
    Thread::ParallelFor(0, blurred.GetHeight(), shadowRow, Thread::cLoopScope::CurrentCancellation());
}

}  // namespace Style
