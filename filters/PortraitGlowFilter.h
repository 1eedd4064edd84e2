#pragma once
// Portrait glow: a Gaussian blur of the picture laid over the picture in the Screen mode, with
// opacity strength × 255 ÷ 100 times each blurred pixel's alpha ÷ 255 (LayerComposite), then
// brightness and contrast adjusted by cBrightnessContrastFilter. The destination may be the
// source: the filter works on a copy.

#include "filters/Filter.h"

namespace Quorvane
{

class cPortraitGlowFilter : public cFilter
{
public:
    int32_t radius = 5;      // σ of the Gaussian blur, whole pixels
    int32_t brightness = 5;  // handed to the brightness/contrast step
    int32_t contrast = 5;    // handed to the brightness/contrast step
    int32_t strength = 80;   // opacity of the glow in percent; held in 0..100

    bool GetClassFlag() const override;
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample and default 5, 5, 5, 80.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened by 3 × radius on every side.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    // Progress: the blur's two passes, the composite's rows and the brightness/contrast rows,
    // 4 × height rows in all. The composite's rows run in order on the calling thread.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
