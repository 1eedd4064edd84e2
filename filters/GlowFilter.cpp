#include "filters/GlowFilter.h"

#include "filters/GlowBlur_p.h"
#include "filters/LayerComposite.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <new>
#include <vector>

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
        if (!BlurBehind(blurred, source, radius, destinationRect, sourceRect, progress))
            return false;
        // The glow's colour for each blurred value: t × strength / 25, limited to 0..255.
        uint8_t gain[256];
        for (int32_t t = 0; t < 256; ++t)
            gain[t] = ClampByte(int64_t(t) * strength / 25);
        std::vector<uint8_t> glow(4 * static_cast<size_t>(std::max(width, 0)));
        return RunSequentialRows(progress, height, [&](int32_t y) {
            const uint8_t* t = blurred.GetRow(y);
            uint8_t* g = glow.data();
            for (int32_t x = 0; x < width; ++x, t += 4, g += 4) {
                g[0] = gain[t[0]];
                g[1] = gain[t[1]];
                g[2] = gain[t[2]];
                g[3] = t[3];
            }
            // The glow pixel's alpha (the blurred alpha) is the composite's opacity.
            LayerCompositeRow(destination.GetRow(y), glow.data(), source.GetRow(y), width, Painter::BlendMode::Add, 255);
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
