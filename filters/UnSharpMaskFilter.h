#pragma once
// Unsharp mask: sharpens by pushing each colour away from its Gaussian-blurred value. Per colour
// channel, with s the source and t the blurred value and d = s - t: where |d| >= threshold the
// result is trunc(amount / 100 × d + s) computed in double and clamped to 0..255, elsewhere s.
// Alpha is the source's. The blur (σ = radius) and then the sharpening run their rows in parallel.
// The destination may be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cUnSharpMaskFilter : public cFilter
{
public:
    // Strength of the sharpening in percent.
    int32_t amount = 50;
    // σ of the Gaussian blur.
    float radius = 2.0f;
    // Smallest difference from the blurred value that is sharpened; above 255 nothing is.
    int32_t threshold = 1;

    bool GetClassFlag() const override;
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: amount 50, radius 5.0, threshold 1.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // Progress: the blur's two passes and the sharpening rows, 3 × height rows in all.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
