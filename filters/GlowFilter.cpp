/*
 * Apply blurs the source into a temporary picture through BlurBehind, which begins the progress
 * and runs the blur under a slave progress. It then maps each blurred pixel through a gain table
 * and composites the result over the source row by row. An allocation failure anywhere inside the
 * try ends Apply with false.
 */
#include "filters/GlowFilter.h"

#include "filters/GlowBlur_p.h"
#include "filters/LayerComposite.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <new>

namespace Quorvane
{

cFilter* cGlowFilter::Clone() const { return CloneOf(*this); }

void cGlowFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cGlowFilter::SetSampleParameters()
{
    strength = 50;
    radius = 5.0f;
}

void cGlowFilter::SetDefaultParameters() { SetSampleParameters(); }

cRect cGlowFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    return WidenByBlurReach(input, radius);
}

bool cGlowFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                        cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    try {
        Painter::cPicture blurred;
        // False when the blur was cancelled or the picture could not be created.
        if (!BlurBehind(blurred, source, radius, destinationRect, sourceRect, progress))
            return false;
        // The glow's colour for each blurred value: t × strength / 25, limited to 0..255.
        uint8_t gain[256];
        // The product is taken in 64 bits so a large strength cannot overflow. With strength 50, t
        // = 100 gives 200, and t = 200 gives 400, which is clamped to 255.
        for (int32_t t = 0; t < 256; ++t)
            gain[t] = ClampByte(int64_t(t) * strength / 25);
        // Rows are independent: they run in parallel, each laying its glow pixels over the source in
        // chunks of a small local buffer.
        return ParallelRowPass(progress, height, [&](int32_t y) {
            const uint8_t* t = blurred.GetRow(y);
            const uint8_t* s = source.GetRow(y);
            uint8_t* d = destination.GetRow(y);
            constexpr int32_t kChunk = 256;
            uint8_t glow[4 * kChunk];
            for (int32_t x0 = 0; x0 < width; x0 += kChunk) {
                // The last chunk is shorter: a width of 600 gives chunks of 256, 256 and 88.
                const int32_t count = std::min(kChunk, width - x0);
                const uint8_t* tc = t + 4 * ptrdiff_t(x0);
                for (int32_t i = 0; i < count; ++i) {
                    glow[4 * i] = gain[tc[4 * i]];
                    glow[4 * i + 1] = gain[tc[4 * i + 1]];
                    glow[4 * i + 2] = gain[tc[4 * i + 2]];
                    // Alpha bypasses the gain, so it stays the blurred coverage that the composite
                    // uses as its opacity.
                    glow[4 * i + 3] = tc[4 * i + 3];
                }
                // The glow pixel's alpha (the blurred alpha) is the composite's opacity.
                LayerCompositeRow(d + 4 * ptrdiff_t(x0), glow, s + 4 * ptrdiff_t(x0), count, Painter::BlendMode::Add,
                                  255);
            }
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
