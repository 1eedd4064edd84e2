/*
 * Builds the vintage look as a chain of steps that share one scratch picture P.
 * Brightness/contrast reads the source into P and the fixed curves write P into the destination,
 * so nothing reads the source after the curves step. Each later step is optional. Colorize and
 * duotone render the destination into P and lay P over at their opacities. The wash blends
 * destination pixels in place on parallel rows. The vignette paints a gradient over a copy and
 * composites it back through the destination's alpha. Any failing step, or a bad_alloc, makes
 * Apply return false.
 */
#include "filters/VintageFilter.h"

#include "base/SlaveProgress.h"
#include "filters/BrightnessContrastFilter.h"
#include "filters/DuotoneFilter.h"
#include "filters/HSBAdjustFilter.h"
#include "filters/PhotoLook_p.h"
#include "filters/RowLoops.h"
#include "painter/Blend.h"

#include <algorithm>
#include <new>

namespace Quorvane
{

bool cVintageFilter::GetClassFlag() const { return true; }

cFilter* cVintageFilter::Clone() const { return CloneOf(*this); }

void cVintageFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cVintageFilter::SetSampleParameters() { SetDefaultParameters(); }

void cVintageFilter::SetDefaultParameters()
{
    brightness = 20;
    contrast = 20;
    hue = 53;
    saturation = 25;
    tintOpacity = 64;
    washColor = 0xFFFF0080;
    washAmount = 12;
    highlightColor = 0xFFFEF23C;
    shadowColor = 0xFF3266B1;
    duotoneOpacity = 76;
    vignette = 150;
}

bool cVintageFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                           cRect sourceRect, Pattern::cProgress& progress)
{
    using namespace PhotoLook;
    if (!CanFilter(destination, source))
        return false;
    const int32_t W = source.GetWidth();
    const int32_t H = source.GetHeight();
    const cRect whole(0, 0, W, H);
    try {
        // Only the wash rows are counted here: H of them when washAmount is nonzero. The
        // sub-filters report through the slave.
        progress.Begin(washAmount != 0 ? H : 0, 0);
        Pattern::cSlaveProgress slave(&progress);

        Painter::cPicture P;
        if (!MakeCopy(P, source, W, H))
            return false;

        cBrightnessContrastFilter adjust;
        adjust.brightness = brightness;
        adjust.contrast = contrast;
        if (!adjust.Apply(P, source, destinationRect, sourceRect, slave))
            return false;

        cCurvesFilter curves;
        // Curves for channels 0 to 2. Channel 2's two points lift its black to 23 and lower its
        // white to 232.
        SetCurve(curves, 0, {{0, 0}, {141, 105}, {255, 255}});
        SetCurve(curves, 1, {{0, 0}, {84, 84}, {194, 216}, {255, 255}});
        SetCurve(curves, 2, {{0, 23}, {255, 232}});
        if (!curves.Apply(destination, P, destinationRect, sourceRect, slave))
            return false;

        if (tintOpacity > 0) {
            cHSBAdjustFilter colorize;
            colorize.colorize = 1;
            colorize.colorizeHue = hue;
            colorize.colorizeSaturation = saturation;
            colorize.colorizeLightness = 0;
            if (!colorize.Apply(P, destination, destinationRect, sourceRect, slave))
                return false;
            // Only the low byte is the opacity: a tintOpacity of 300 lays the copy over at 44.
            destination.CompositeOpacity(0, 0, P, whole, uint8_t(tintOpacity & 0xFF));
        }

        if (washAmount > 0) {
            // Source over of the wash colour with alpha washA * dA * amount / 255 / 255, held
            // at 255 for amounts above 255 so that no alpha leaves its byte.
            const int64_t washAlpha = washColor >> 24;
            const uint32_t rgb = washColor & 0x00FFFFFF;
            // Each pixel changes on its own: the rows run on the pool.
            const bool washed = ParallelRowPass(progress, H, [&](int32_t y) {
                uint8_t* pixel = destination.GetRow(y);
                for (int32_t x = 0; x < W; ++x, pixel += 4) {
                    // In 64 bits the product stays in range for any washAmount. Example: wash
                    // alpha 255, pixel alpha 255 and amount 12 give 12, while amount 300 gives 300
                    // and is held at 255.
                    const int64_t a = std::min<int64_t>(washAlpha * pixel[3] * washAmount / 255 / 255, 255);
                    // A fully transparent pixel gives alpha 0 here and is left as it is.
                    if (a != 0)
                        Painter::BlendColorOver(pixel, rgb | uint32_t(a) << 24);
                }
            });
            if (!washed)
                return false;
        }

        if (duotoneOpacity > 0) {
            cDuotoneFilter duotone;
            duotone.highlightColor = highlightColor;
            duotone.shadowColor = shadowColor;
            if (!duotone.Apply(P, destination, destinationRect, sourceRect, slave))
                return false;
            destination.CompositeOpacity(0, 0, P, whole, uint8_t(duotoneOpacity & 0xFF));
        }

        if (vignette > 0) {
            // Black from nothing at the centre to the vignette's alpha at the corners, painted
            // on a copy and composited back through the destination's own alpha.
            P.CopyRect(0, 0, destination, whole);
            // Radial from the picture's centre out to its bottom-right corner, with one black
            // colour stop and alpha rising from 0 to the low byte of vignette.
            Painter::cGradationFill fill;
            fill.type = Painter::GradationType::Radial;
            fill.startX = W / 2;
            fill.startY = H / 2;
            fill.endX = W;
            fill.endY = H;
            fill.stops.colorStops = {ColorStop(255, 0x00000000)};
            fill.stops.alphaStops = {AlphaStop(0, 0), AlphaStop(255, uint8_t(vignette & 0xFF))};
            Painter::cRenderContext onCopy(&P);
            onCopy.FillRectWith(0, 0, W, H, &fill, nullptr);

            Painter::cChannel channel;
            // The destination's alpha becomes the mask, so the darkened copy reaches each pixel
            // only as far as that pixel is opaque.
            if (channel.Create(W, H))
                destination.AlphaToChannel(channel);
            Painter::cRenderContext onDestination;
            onDestination.Attach(&destination);
            onDestination.SetMask(&channel, 0, 0);
            onDestination.CompositePicture(0, 0, &P, whole);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
