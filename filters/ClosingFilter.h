#pragma once
// Closing filter: dilation (cMaximumFilter), then erosion (cMinimumFilter), each for `passes`
// 3 × 3 passes. The destination may be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cClosingFilter : public cFilter
{
public:
    // Passes of the minimum and maximum filters.
    int32_t passes = 1;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample and default: 1 pass.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
