/*
 * Draws an outline band. BandWidth fits the stored width to the input's size, and GetExtent grows
 * the rectangle by that amount. Render dilates the source's alpha into a white shape of the grown
 * size and lets the chosen embedded fill paint that shape. Last, it composites the source on top
 * at the band offset.
 */
#include "document/Outline.h"

#include "base/Narrowing.h"
#include "document/StyleItems_p.h"
#include "painter/Channel.h"

#include <algorithm>

namespace Style
{

cStyle::cItem* cStyle::cOutline::Clone() const
{
    return new cOutline(*this);
}

namespace
{

// The band width as used for a width x height input.
int64_t BandWidth(int32_t stored, int64_t width, int64_t height)
{
    // The same width is asked for on all four sides. FitGrowth may cut it down, and the first
    // side's result serves for every side.
    int64_t grow[4] = {stored, stored, stored, stored};
    Detail::FitGrowth(width, height, grow);
    return grow[0];
}

}  // namespace

void cStyle::cOutline::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    const int64_t k = BandWidth(width, int64_t(right) - left, int64_t(bottom) - top);
    out = Detail::GrownRect(left, top, right, bottom, k, k, k, k);
}

void cStyle::cOutline::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    if (source.IsEmpty()) {
        out.Free();
        return;
    }
    const int32_t w = source.GetWidth();
    const int32_t h = source.GetHeight();
    // Example: a 100 x 50 source with width 2 gives k = 2, a 104 x 54 output and the source placed
    // at (2, 2).
    const int32_t k = static_cast<int32_t>(BandWidth(width, w, h));
    const int32_t outWidth = w + 2 * k;
    const int32_t outHeight = h + 2 * k;

    Painter::cChannel alpha(w, h);
    Painter::cChannel band(outWidth, outHeight);
    Painter::cPicture shape;
    if (alpha.IsEmpty() || band.IsEmpty() || !Detail::CreateOut(shape, outWidth, outHeight)) {
        out.Free();
        return;
    }
    source.AlphaToChannel(alpha);
    band.Clear();
    // Dilating by k into a channel k larger on each side keeps the grown edge inside the band.
    band.Dilate(alpha, k, k, k);
    shape.Fill(0);
    shape.DrawChannel(0, 0, 0xFFFFFFFF, band, band.GetRect());

    // The fill renders the shape at its own size, which is out's size.
    if (fillKind == 1)
        gradient.Render(out, shape);
    else
        colourFill.Render(out, shape);
    // If the fill produced no picture, out stays empty and the source is not composited.
    if (!out.IsEmpty())
        out.Composite(k, k, source, source.GetRect());
}

uint32_t cStyle::cOutline::GetSize() const
{
    return sizeof(*this);
}

void cStyle::cOutline::Scale(int32_t, int32_t newHeight, int32_t, int32_t oldHeight)
{
    // Only a zero old height is guarded; the product is formed in 64 bits and saturated to int32.
    if (oldHeight == 0)
        return;
    width = SaturateToInt32(int64_t(newHeight) * width / oldHeight);
}

}  // namespace Style
