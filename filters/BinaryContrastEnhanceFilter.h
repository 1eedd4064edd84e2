#pragma once
// Threshold: with rgbControl each of R, G and B becomes 255 when above its own threshold and 0
// otherwise; without it the grey level (19595 R + 38470 G + 7471 B) >> 16 is compared with
// `threshold` and B, G and R all become 255 or 0. A is copied. Parallel rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cBinaryContrastEnhanceFilter : public cFilter
{
public:
    int32_t threshold = 128;       // grey level above which a pixel becomes white
    int32_t redThreshold = 128;
    int32_t greenThreshold = 128;
    int32_t blueThreshold = 128;
    uint8_t rgbControl = 0;        // threshold each channel by its own value

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool GetClassFlag() const override;
    // Both set the four thresholds to 125; the sample sets rgbControl, the default clears it.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
