/*
 * Keeps a band of the picture sharp and softens the rest: a gradient's alpha, inverted, becomes a
 * mask that is 0 on the band's centre line, a Gaussian-blurred copy of the source is blended onto
 * the destination through it, and saturation and contrast filters then run in place. Every
 * sub-filter reports through one slave progress; any failed step or allocation returns false.
 */
#include "filters/MiniatureFilter.h"

#include "base/SlaveProgress.h"
#include "filters/BrightnessContrastFilter.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/HSBAdjustFilter.h"
#include "painter/Channel.h"
#include "painter/GradationFill.h"
#include "painter/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

namespace Quorvane
{

namespace
{

// float(angle + offset) × π ÷ 180 in double, rounded to float.
float Radians(int32_t angle, int32_t offset)
{
    // Example: angle 0 with offset 90 gives 90 degrees, about 1.5708 radians; the 64-bit sum
    // cannot overflow.
    const float degrees = static_cast<float>(int64_t(angle) + offset);
    return static_cast<float>(double(degrees) * 3.1415927410125732 / 180.0);
}

// trunc of a float coordinate, held to the int32 range (NaN gives 0).
int32_t Coordinate(float v)
{
    if (!(v == v))
        return 0;
    // 2147483520 is the largest float below 2^31, so the cast of the held value stays in the int32
    // range.
    const float held = std::clamp(v, -2147483520.0f, 2147483520.0f);
    return static_cast<int32_t>(held);
}

}  // namespace

bool cMiniatureFilter::GetClassFlag() const { return true; }

cFilter* cMiniatureFilter::Clone() const { return CloneOf(*this); }

void cMiniatureFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cMiniatureFilter::SetSampleParameters()
{
    size = 35;
    blur = 8;
    contrast = 15;
    centerY = 50;
    centerX = 50;
    saturation = 15;
    angle = 0;
}

void cMiniatureFilter::SetDefaultParameters() { SetSampleParameters(); }

bool cMiniatureFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source,
                             cRect destinationRect, cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    progress.Begin(0, 0);
    // The sub-filters report through this slave of the progress, which is begun here with zero
    // steps.
    Pattern::cSlaveProgress slave(&progress);
    if (height <= 0 || width <= 0)
        return !progress.IsCancelled();
    try {
        Painter::cPicture work(source);
        // A copy that lacks the source's height ends the filter with false.
        if (work.GetHeight() != height)
            return false;
        work.Fill(0);

        // The band's gradient: alpha 0 at both ends of the axis, 255 at its middle.
        Painter::cGradationFill fill;
        // Paired stops keep alpha 0 over positions 0 to 1 and 254 to 255, with the peak of 255 at
        // position 128.
        const uint8_t alphaStops[5][2] = {{0, 0}, {1, 0}, {128, 255}, {254, 0}, {255, 0}};
        for (const auto& stop : alphaStops) {
            Painter::cGradation::cAlphaStop alphaStop;
            alphaStop.position = stop[0];
            alphaStop.alpha = stop[1];
            fill.stops.alphaStops.push_back(alphaStop);
        }
        Painter::cGradation::cColorStop colourStop;
        colourStop.position = 128;
        colourStop.colour = 0xFFFFFFFFu;
        fill.stops.colorStops.push_back(colourStop);

        // The axis: 2L long through (cx, cy), perpendicular to the band. 64-bit products keep
        // hostile percentages from overflowing; the points are computed in float.
        const int64_t L = int64_t(std::max(width, height)) * size / 100;
        // Example: 800 × 600, size 35, centre 50 %: L = 800 × 35 / 100 = 280, cx = 400, cy = 300.
        const int64_t cx = int64_t(width) * centerX / 100;
        const int64_t cy = int64_t(height) * centerY / 100;
        // Angle 0 puts the axis ends at 90 and 270 degrees, near (400, 580) and (400, 20), so the
        // band runs horizontally.
        const float a1 = Radians(angle, 90);
        const float a2 = Radians(angle, 270);
        const float length = static_cast<float>(L);
        fill.startX = Coordinate(length * static_cast<float>(std::cos(double(a1))) + static_cast<float>(cx));
        fill.startY = Coordinate(length * static_cast<float>(std::sin(double(a1))) + static_cast<float>(cy));
        fill.endX = Coordinate(length * static_cast<float>(std::cos(double(a2))) + static_cast<float>(cx));
        fill.endY = Coordinate(length * static_cast<float>(std::sin(double(a2))) + static_cast<float>(cy));
        fill.FillPicture(work);

        // The blur mask: 0 on the band's centre line, 255 from distance L on.
        Painter::cChannel mask(width, height);
        // Without a channel the mask step is skipped.
        if (!mask.IsEmpty()) {
            work.AlphaToChannel(mask);
            for (int32_t y = 0; y < height; ++y) {
                uint8_t* row = mask.GetRow(y);
                for (int32_t x = 0; x < width; ++x)
                    row[x] = static_cast<uint8_t>(255 - row[x]);
            }
        }

        // With the mask built, work takes the source's pixels and is blurred in place; BuildKernel
        // runs after radius is set and before Apply.
        work.CopyRect(0, 0, source, cRect(0, 0, width, height));
        cGaussianBlurFilter blurFilter;
        blurFilter.radius = float(blur);
        blurFilter.BuildKernel();
        if (!blurFilter.Apply(work, work, destinationRect, sourceRect, slave))
            return false;

        Painter::cRenderContext context(&destination);
        // An in-place call skips the copy; the mask set before BlendPicture weights where the
        // blurred work lands.
        if (&destination != &source)
            destination.CopyRect(0, 0, source, cRect(0, 0, width, height));
        context.SetMask(&mask, 0, 0);
        context.BlendPicture(0, 0, &work, cRect(0, 0, work.GetWidth(), work.GetHeight()), Painter::BlendMode::Normal,
                             255);

        // Only range 0's saturation changes; its hue and lightness stay 0.
        cHSBAdjustFilter hueSaturation;
        hueSaturation.ranges[0].hue = 0;
        hueSaturation.ranges[0].saturation = saturation;
        hueSaturation.ranges[0].lightness = 0;
        if (!hueSaturation.Apply(destination, destination, destinationRect, sourceRect, slave))
            return false;

        // Brightness stays 0; this last filter's result is the whole filter's result.
        cBrightnessContrastFilter brightnessContrast;
        brightnessContrast.brightness = 0;
        brightnessContrast.contrast = contrast;
        return brightnessContrast.Apply(destination, destination, destinationRect, sourceRect, slave);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
