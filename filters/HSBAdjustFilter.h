#pragma once
// Hue, saturation and lightness through HLS. Either every pixel is colourised (hue and
// saturation set, lightness shifted), or six colour ranges and then a master adjustment shift
// hue, saturation and lightness. Fully transparent pixels become 0x00000000. Parallel rows.
//
// Colour range k (1..6) centres on the hue 60k + 15 degrees (75, 135, 195, 255, 315 and 15) and
// acts on hues less than 60 degrees away from its centre, measured around the colour circle; its
// hue shift is weighted by (60 - distance) / 60, so two neighbouring ranges share a hue between
// their centres with weights that add up to one.

#include "filters/Filter.h"

namespace Quorvane
{

class cHSBAdjustFilter : public cFilter
{
public:
    struct sRange
    {
        int32_t index;       // the record's own number
        int32_t hue;         // shift in degrees
        int32_t saturation;  // added on the 0..255 scale
        int32_t lightness;   // added on the 0..255 scale
    };

    // Record 0 is the master adjustment, records 1 to 6 the colour ranges.
    sRange ranges[7] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0},
                        {4, 0, 0, 0}, {5, 0, 0, 0}, {6, 0, 0, 0}};
    uint8_t colorize = 0;
    int32_t colorizeHue = 0;         // degrees; only the low 16 bits are used
    int32_t colorizeSaturation = 0;  // percent
    int32_t colorizeLightness = 0;   // added to the lightness

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool GetClassFlag() const override;
    // The master's shifts to 0.
    void SetSampleParameters() override;
    // The shifts of all seven records to 0; index and the colorize fields stay.
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;

    // The distance in degrees (0..180) of a hue from the centre of colour range k (1..6).
    static int32_t RangeDistance(int32_t hue, int32_t k);
};

}  // namespace Quorvane
