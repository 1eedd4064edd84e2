#pragma once
// Miniature: the tilt-shift look of a model photograph. A band across the picture stays sharp;
// away from it the picture is blurred more and more (fully at distance L = size % of the larger
// side), then saturation and contrast are raised. The band's strength comes from a linear
// gradient fill along an axis perpendicular to the band, whose alpha rises from 0 at both ends
// to 255 at the middle; 255 minus that alpha masks the blurred copy blended over the source.
// The destination may be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cMiniatureFilter : public cFilter
{
public:
    int32_t size = 35;        // half-length of the gradient axis in percent of the larger side
    int32_t blur = 8;         // σ of the Gaussian blur; 0 or below leaves the picture sharp
    int32_t contrast = 15;    // handed to the brightness/contrast step
    int32_t centerY = 50;     // centre of the band in percent of the height
    int32_t centerX = 50;     // centre of the band in percent of the width
    int32_t saturation = 15;  // master saturation shift of the hue/saturation step
    int32_t angle = 0;        // direction of the band in degrees; 0 is horizontal

    bool GetClassFlag() const override;
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample and default: the values above.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // Progress: Begin(0); the blur, hue/saturation and brightness/contrast passes grow the range
    // through a slave progress. The masked blend runs on the calling thread.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
