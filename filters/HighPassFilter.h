#pragma once
// High-pass: each colour channel becomes (source - blurred + 255) / 2, where blurred is the
// source through a Gaussian blur of σ = radius; alpha is kept. A flat picture gives mid-grey
// 127. The destination may be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cHighPassFilter : public cFilter
{
public:
    // σ of the Gaussian blur that is subtracted.
    float radius = 1.0f;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample 2.0, default 1.0.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // Progress: the blur's two passes and the difference pass, 3 × height rows in all.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
