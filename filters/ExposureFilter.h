#pragma once
// Exposure: with x = exposure * i / 255, a positive exposure adds 255 (1 - e^-x) to level i, a
// negative one subtracts 255 (1 - e^x); B, G and R go through the table, A is copied.
// Sequential rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cExposureFilter : public cFilter
{
public:
    float exposure = 0.0f;  // positive brightens, negative darkens
    // Rebuilt by every Apply.
    int32_t table[256] = {};

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample 1.5, default 0.0.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
