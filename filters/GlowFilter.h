#pragma once
// Glow: adds a brightened Gaussian blur onto the picture. The glow pixel takes each blurred colour
// t as min(255, t × strength / 25) (so 25 keeps the blur, 50 doubles it) and the blurred alpha; it
// is laid over the source with the layer composite, blend mode Add and the blurred alpha as its
// opacity. The blur (σ = radius) and then the composite run their rows in parallel. The destination
// may be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cGlowFilter : public cFilter
{
public:
    // Gain of the glow's colours in 25ths; 0 and below give black, which Add leaves unchanged.
    int32_t strength = 20;
    // σ of the Gaussian blur.
    float radius = 2.0f;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: strength 50, radius 5.0.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened by 3 × trunc(radius) on every side.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    // Progress: the blur's two passes and the composite rows, 3 × height rows in all.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
