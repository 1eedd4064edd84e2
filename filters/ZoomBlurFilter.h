#pragma once
// Zoom blur: each pixel averaged with N samples on the line from it towards a centre point, as
// if the camera zoomed during the exposure (see DirectionalAverage_p.h for the average). With M
// the longer side of the source rectangle, N = ((M ÷ 2) × amount) ÷ 100 and sample j lies at
// the pixel's position drawn towards the centre by the float factor t = (M - j) ÷ M, each
// coordinate truncated. Parallel rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cZoomBlurFilter : public cFilter
{
public:
    int32_t amount = 10;   // percent of half the longer side; 0 or less copies, above 200 acts as 200
    int32_t centerX = 50;  // centre, percent of the width (any value; outside 0..100 lies outside)
    int32_t centerY = 50;  // centre, percent of the height

    bool GetClassFlag() const override;
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample 50, 50, 50; default 20, 50, 50.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened on every side by trunc(d) × ((amount × L) ÷ 100) ÷ 10, L the input's
    // longer side and d the distance from its centre to (centerX, centerY) taken as coordinates.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    // The centre comes from the rectangles: trunc(centerX × sourceRect width ÷ 100 + sourceRect.left -
    // destinationRect.left), likewise vertically. The destination must not be the source.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
