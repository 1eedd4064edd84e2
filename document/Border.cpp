/*
 * Puts a solid band around the layer, one width per side. GetExtent and Render both take their
 * widths from Widths, so the picture that Render makes has exactly the size GetExtent reports.
 * Render fills the whole grown picture with the border colour and composites the source over it,
 * offset by the left and top widths.
 */
#include "document/Border.h"

#include "document/StyleItems_p.h"

namespace Style
{

cStyle::cItem* cStyle::cBorder::Clone() const
{
    return new cBorder(*this);
}

void cStyle::cBorder::Widths(int64_t width, int64_t height, int64_t grow[4]) const
{
    grow[0] = left;
    grow[1] = top;
    grow[2] = right;
    grow[3] = bottom;
    Detail::FitGrowth(width, height, grow);
}

void cStyle::cBorder::GetExtent(cRect& out, int32_t l, int32_t t, int32_t r, int32_t b) const
{
    int64_t grow[4];
    // The width and height are taken as 64-bit differences, so an input spanning most of the int32
    // range does not overflow.
    Widths(int64_t(r) - l, int64_t(b) - t, grow);
    out = Detail::GrownRect(l, t, r, b, grow[0], grow[1], grow[2], grow[3]);
}

void cStyle::cBorder::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    if (source.IsEmpty()) {
        out.Free();
        return;
    }
    int64_t grow[4];
    Widths(source.GetWidth(), source.GetHeight(), grow);
    // With the default widths 10, 10, 10 and 30, a 100x50 source gives a 120x90 picture with the
    // source placed at (10, 10). If the picture cannot be made, nothing is drawn.
    if (!Detail::CreateOut(out, source.GetWidth() + grow[0] + grow[2], source.GetHeight() + grow[1] + grow[3]))
        return;
    out.Fill(fill.colour);
    out.Composite(static_cast<int32_t>(grow[0]), static_cast<int32_t>(grow[1]), source, source.GetRect());
}

uint32_t cStyle::cBorder::GetSize() const
{
    return sizeof(*this);
}

}  // namespace Style
