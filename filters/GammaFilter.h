#pragma once
// Gamma: B, G and R are replaced through T[i] = (i / 255)^(1 / gamma) * 255 + 0.5, truncated
// and clamped; A is copied. Sequential rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cGammaFilter : public cFilter
{
public:
    float gamma = 1.0f;
    // Rebuilt by every Apply.
    int32_t table[256] = {};

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample 0.9, default 1.0.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
