#pragma once
// Edge: the Sobel detector. Each colour channel becomes |gx| + |gy| + offset, clamped, with gx
// and gy the sums of kernelX and kernelY over the 3 × 3 window (positions outside the picture
// take the centre pixel); alpha is kept. Parallel rows; the destination must not be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cEdgeFilter : public cFilter
{
public:
    int32_t kernelX[9] = {-1, 0, 1, -2, 0, 2, -1, 0, 1};
    int32_t kernelY[9] = {1, 2, 1, 0, 0, 0, -1, -2, -1};
    int32_t offset = 0;
    int32_t spare = 0;  // stored and copied, read by nothing

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: offset 5, spare 1.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
