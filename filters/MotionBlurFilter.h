#pragma once
// Motion blur: each pixel averaged with 2 × radius + 1 samples on a straight line through it at
// the given angle, spacing pixels apart, as if the camera moved (see DirectionalAverage_p.h for
// the average). Sample i lies at (trunc(x + dx_i), trunc(y + dy_i)) with
// dx_i = (i - radius) × cos θ × spacing and dy_i likewise with sin θ, in float. Samples that lie
// outside the picture for every pixel are left out of the table (the average skips them
// anyway), so a huge radius costs at most about the picture's diagonal. Parallel rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cMotionBlurFilter : public cFilter
{
public:
    int32_t radius = 10;  // samples on each side of the pixel; 0 or less copies
    int32_t angle = 0;    // degrees: 0 along the rows, 90 down the columns
    int32_t spacing = 1;  // pixels between neighbouring samples; 0 copies

    bool GetClassFlag() const override;
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample 10, 20, 1; default 10, 0, 1.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened by radius × spacing on every side, then moved inside the picture.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    // Ignores the rectangles. The destination must not be the source.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
