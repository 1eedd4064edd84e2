#pragma once
// Channel mixer: each of R, G and B becomes a sum of percentages of the pixel's B, G and R (each
// term divided by 100 on its own), clamped; in monochrome mode all three take the one mix of
// monoMix. Alpha is copied.

#include "filters/Filter.h"

namespace Quorvane
{

class cChannelMixerFilter : public cFilter
{
public:
    // Percentages of B, G and R; reserved is stored and copied, read by nothing.
    struct sMix
    {
        int32_t blue = 0;
        int32_t green = 0;
        int32_t red = 0;
        int32_t reserved = 0;
    };

    uint8_t monochrome = 0;
    sMix monoMix = {33, 33, 34, 0};
    sMix redOutput = {0, 0, 100, 0};
    sMix greenOutput = {0, 100, 0, 0};
    sMix blueOutput = {100, 0, 0, 0};

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets set the four mixes above and leave monochrome as it is.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
