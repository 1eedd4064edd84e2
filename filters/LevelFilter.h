#pragma once
// Levels: each channel is clamped to its record's input range, passed through the record's gamma
// table and stretched onto its output range; R, G and B use records 0, 1 and 2, then all three go
// through record 3 (the master). A is copied. Parallel rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cLevelFilter : public cFilter
{
public:
    struct sChannel
    {
        int32_t inputBlack;
        float gamma;
        int32_t inputWhite;
        int32_t outputBlack;
        int32_t outputWhite;
    };

    // 0 red, 1 green, 2 blue, 3 the master.
    sChannel channels[4] = {{0, 1.0f, 255, 0, 255}, {0, 1.0f, 255, 0, 255}, {0, 1.0f, 255, 0, 255},
                            {0, 1.0f, 255, 0, 255}};
    // Gamma table of each record, rebuilt by every Apply.
    int32_t table[4][256] = {};

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool GetClassFlag() const override;
    // Both presets: every record {0, 1.0, 255, 0, 255}.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
