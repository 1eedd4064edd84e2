#pragma once
// Advanced glow: darkens the picture with its Gaussian blur, then screens the result over the
// picture. Per pixel, with S the source and T the blurred pixel: D = the layer composite of T over
// S with blend mode Darken and opacity darkenAmount; the result is the layer composite of D over
// S (the source itself, not D) with blend mode Screen and opacity screenAmount. Each composite
// scales its opacity by the top pixel's alpha. The blur (σ = radius) and then the composites run
// their rows in parallel. The destination may be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cAdvancedGlowFilter : public cFilter
{
public:
    // Opacities of the two stages, 0..255; values outside act as the nearer end.
    int32_t darkenAmount = 255;
    int32_t screenAmount = 255;
    // σ of the Gaussian blur.
    float radius = 2.0f;

    bool GetClassFlag() const override;
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: both amounts 255, radius 5.0.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened by 3 × trunc(radius) on every side.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    // Progress: the blur's two passes and the composite rows, 3 × height rows in all.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
