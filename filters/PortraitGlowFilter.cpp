/*
 * Apply blurs the source into a separate picture, screens it row by row over a copy of the source,
 * and then runs brightness and contrast from that copy into the destination. The blur and the
 * adjustment report to one slave progress, while the row pass reports to the caller's progress
 * directly. A picture that cannot be made, a failed step or std::bad_alloc returns false.
 */
#include "filters/PortraitGlowFilter.h"

#include "base/SlaveProgress.h"
#include "filters/BrightnessContrastFilter.h"
#include "filters/DirectionalAverage_p.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/LayerComposite.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <new>

namespace Quorvane
{

bool cPortraitGlowFilter::GetClassFlag() const { return true; }

cFilter* cPortraitGlowFilter::Clone() const { return CloneOf(*this); }

void cPortraitGlowFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cPortraitGlowFilter::SetSampleParameters()
{
    radius = 5;
    brightness = 5;
    contrast = 5;
    strength = 80;
}

void cPortraitGlowFilter::SetDefaultParameters() { SetSampleParameters(); }

cRect cPortraitGlowFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    return DirectionalAverage::Widened(input, int64_t(radius) * 3);
}

bool cPortraitGlowFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source,
                                cRect destinationRect, cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    try {
        Painter::cPicture blurred;
        // With zero height, Create32 is skipped, because it cannot make a picture without rows.
        if (height > 0 && !blurred.Create32(width, height))
            return false;
        Painter::cPicture work(source);
        // A copy that came out with the wrong height is treated as a failed allocation.
        if (height > 0 && work.GetHeight() != height)
            return false;
        progress.Begin(height, 0);
        Pattern::cSlaveProgress slave(&progress);
        cGaussianBlurFilter blur;
        blur.radius = float(radius);
        blur.BuildKernel();
        if (!blur.Apply(blurred, source, destinationRect, sourceRect, slave))
            return false;

        // The blurred picture screened over the working copy; each pixel's opacity is the
        // blurred alpha times the glow's opacity (LayerComposite takes the product).
        const uint8_t opacity = static_cast<uint8_t>(std::clamp<int64_t>(int64_t(strength) * 255 / 100, 0, 255));
        const bool done = ParallelRowPass(progress, height, [&](int32_t y) {
            uint8_t* row = work.GetRow(y);
            LayerCompositeRow(row, blurred.GetRow(y), row, width, Painter::BlendMode::Screen, opacity);
        });
        if (!done)
            return false;

        cBrightnessContrastFilter adjust;
        adjust.brightness = brightness;
        adjust.contrast = contrast;
        // The adjustment reads the composited copy, not the source, which is why the destination
        // may be the source.
        return adjust.Apply(destination, work, destinationRect, sourceRect, slave);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
