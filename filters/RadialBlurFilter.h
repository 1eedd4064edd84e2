#pragma once
// Radial blur: each pixel averaged with samples on the arc of the circle around a centre point
// that passes through it, one sample per degree, as if the picture spun (see
// DirectionalAverage_p.h for the average). With h = amount ÷ 2 the samples are k = -h .. h - 1
// degrees from the pixel, in float with the C library's sin and cos. Parallel rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cRadialBlurFilter : public cFilter
{
public:
    int32_t amount = 10;   // degrees of arc; below 2 copies, above 360 acts as 360
    int32_t centerX = 50;  // centre, percent of the width (any value; outside 0..100 lies outside)
    int32_t centerY = 50;  // centre, percent of the height

    bool GetClassFlag() const override;
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample 20, 50, 50; default 10, 50, 50.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened on every side by trunc(d) + amount, d as for the zoom blur.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    // The centre comes from the rectangles: trunc(centerX × sourceRect width ÷ 100 + sourceRect.left -
    // destinationRect.left), likewise vertically. The destination must not be the source.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
