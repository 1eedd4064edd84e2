#pragma once
// Posterize: B, G and R are reduced to `levels` evenly spaced values through a table
// T[i] = ((levels * i) / 256) * 255 / (levels - 1); A is copied. Fewer than 2 levels copy the
// source. Sequential rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cPosterizeFilter : public cFilter
{
public:
    int32_t levels = 2;  // output levels per channel

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: 4 levels.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
