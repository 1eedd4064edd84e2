/*
 * Runs the advanced glow by blurring the source into a temporary picture, then, row by row,
 * compositing the blur over the source with Darken and that result over the source with Screen
 * into the destination. A failed check, a failed blur or a std::bad_alloc returns false.
 */
#include "filters/AdvancedGlowFilter.h"

#include "filters/GlowBlur_p.h"
#include "filters/LayerComposite.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <new>

namespace Quorvane
{

bool cAdvancedGlowFilter::GetClassFlag() const { return true; }

cFilter* cAdvancedGlowFilter::Clone() const { return CloneOf(*this); }

void cAdvancedGlowFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cAdvancedGlowFilter::SetSampleParameters()
{
    darkenAmount = 255;
    screenAmount = 255;
    radius = 5.0f;
}

void cAdvancedGlowFilter::SetDefaultParameters() { SetSampleParameters(); }

cRect cAdvancedGlowFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    return WidenByBlurReach(input, radius);
}

bool cAdvancedGlowFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source,
                                cRect destinationRect, cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    // The composite takes opacities in 0..255.
    const uint8_t darkenOpacity = static_cast<uint8_t>(std::clamp(darkenAmount, 0, 255));
    const uint8_t screenOpacity = static_cast<uint8_t>(std::clamp(screenAmount, 0, 255));
    try {
        Painter::cPicture blurred;
        // When BlurBehind returns false, Apply returns false before any destination row is
        // written.
        if (!BlurBehind(blurred, source, radius, destinationRect, sourceRect, progress))
            return false;
        // Rows are independent: they run in parallel, each through a small local buffer for D.
        return ParallelRowPass(progress, height, [&](int32_t y) {
            const uint8_t* t = blurred.GetRow(y);
            const uint8_t* s = source.GetRow(y);
            uint8_t* d = destination.GetRow(y);
            constexpr int32_t kChunk = 256;
            uint8_t darkened[4 * kChunk];
            // A row of 600 pixels runs as chunks of 256, 256 and 88. The value at is the byte
            // offset 4 × x0, so 1024 for the second chunk.
            for (int32_t x0 = 0; x0 < width; x0 += kChunk) {
                const int32_t count = std::min(kChunk, width - x0);
                const ptrdiff_t at = 4 * ptrdiff_t(x0);
                // D = T over S (Darken), then D over S (Screen): both stages lay over the source.
                LayerCompositeRow(darkened, t + at, s + at, count, Painter::BlendMode::Darken, darkenOpacity);
                // A chunk's darkened pixels are taken from s before this call writes the same
                // chunk of d. This order keeps the source values that both stages read.
                LayerCompositeRow(d + at, darkened, s + at, count, Painter::BlendMode::Screen, screenOpacity);
            }
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
