#pragma once
// Outlining filter: the picture minus its erosion. Each colour channel becomes
// max(source - eroded, 0), where the eroded pixel is the whole neighbour that cMinimumFilter
// chose over `passes` passes; alpha is the source's. The destination may be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cOutliningFilter : public cFilter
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
