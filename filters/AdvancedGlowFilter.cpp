#include "filters/AdvancedGlowFilter.h"

#include "filters/GlowBlur_p.h"
#include "filters/LayerComposite.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <new>
#include <vector>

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
        if (!BlurBehind(blurred, source, radius, destinationRect, sourceRect, progress))
            return false;
        std::vector<uint8_t> darkened(4 * static_cast<size_t>(std::max(width, 0)));
        return RunSequentialRows(progress, height, [&](int32_t y) {
            const uint8_t* s = source.GetRow(y);
            // D = T over S (Darken), then D over S (Screen): both stages lay over the source.
            LayerCompositeRow(darkened.data(), blurred.GetRow(y), s, width, Painter::BlendMode::Darken, darkenOpacity);
            LayerCompositeRow(destination.GetRow(y), darkened.data(), s, width, Painter::BlendMode::Screen,
                              screenOpacity);
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
