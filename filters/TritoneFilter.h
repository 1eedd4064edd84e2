#pragma once
// Tritone: each pixel takes the colour of its grey level (B + G + R) / 3 from a table that runs
// from the shadow colour (level 0) through the mid-tone colour (127) to the highlight colour
// (255), blended over it with the pixel's alpha as coverage.

#include "filters/Filter.h"

namespace Quorvane
{

class cTritoneFilter : public cFilter
{
public:
    uint32_t highlightColor = 0xFF00A5FF;  // 0xAARRGGBB
    uint32_t midtoneColor = 0xFF405986;
    uint32_t shadowColor = 0xFF150718;
    // Rebuilt by every Apply, as 0xAARRGGBB.
    uint32_t table[256] = {};

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets set the three colours above.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;

    // The table of the current colours: each byte from shadow to mid-tone over levels 0..127
    // (÷ 127), then from mid-tone to highlight over k = 1..128 (÷ 128).
    void BuildTable();
};

}  // namespace Quorvane
