#pragma once
// Brightness and contrast: v = (brightness + 128) + f * (c - 128) with f = 1 + contrast / 100,
// truncated and clamped, for B, G and R; A is copied. Parallel rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cBrightnessContrastFilter : public cFilter
{
public:
    int32_t brightness = 0;  // added to every channel
    int32_t contrast = 0;    // percent of extra slope around 128

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample 60 / 30, default 0 / 0.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
