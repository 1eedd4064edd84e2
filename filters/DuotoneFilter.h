#pragma once
// Duotone: each pixel takes the colour of its grey level (B + G + R) / 3 from a table that runs
// from the shadow colour towards the highlight colour in 256 steps (level 255 stops one step
// short of the highlight), blended over it with the pixel's alpha as coverage.

#include "filters/Filter.h"

namespace Quorvane
{

class cDuotoneFilter : public cFilter
{
public:
    uint32_t highlightColor = 0xFFFEF23C;  // 0xAARRGGBB
    uint32_t shadowColor = 0xFF3266B1;
    // Rebuilt by every Apply, as 0xAARRGGBB.
    uint32_t table[256] = {};

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets set the two colours above.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;

    // T[i] = shadow + (highlight - shadow) * i / 256, each byte separately.
    void BuildTable();
};

}  // namespace Quorvane
