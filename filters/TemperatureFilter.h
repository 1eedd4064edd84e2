#pragma once
// Colour temperature: each channel is scaled by min(r, g, b) / c, where (r, g, b) is the relative
// colour of blackbody light at the temperature (a table of 111 rows, 1000 to 12000 kelvin in
// steps of 100). B, G and R go through per-channel tables; A is copied. Sequential rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cTemperatureFilter : public cFilter
{
public:
    struct sEntry
    {
        uint8_t blue;
        uint8_t green;
        uint8_t red;
        uint8_t unused;  // read by nothing
    };

    int32_t temperature = 6500;  // kelvin, 1000..12000
    // Rebuilt by every Apply.
    sEntry table[256] = {};

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: 6650 kelvin.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;

    // The table row of a temperature: (temperature - 1000) / 100, limited to 0..110.
    static int32_t RowOf(int32_t temperature);
};

}  // namespace Quorvane
