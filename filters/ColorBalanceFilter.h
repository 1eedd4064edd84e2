#pragma once
// Colour balance: amounts added to R, G and B in three tone bands (shadows, mid-tones,
// highlights), each weighted by its band's table at the channel's value:
// v' = v + shadowTable[v] * shadows.c / 255 + midtoneTable[v] * midtones.c / 255
//        + highlightTable[v] * highlights.c / 255, clamped. A is copied. Parallel rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cColorBalanceFilter : public cFilter
{
public:
    struct sTone
    {
        int32_t blue;
        int32_t green;
        int32_t red;
        int32_t flag;  // 1; stored and copied, read by nothing
    };

    sTone shadows = {0, 0, 0, 1};
    sTone midtones = {0, 0, 0, 1};
    sTone highlights = {0, 0, 0, 1};
    // The band weights, built once by the constructor.
    int32_t shadowTable[256];
    int32_t midtoneTable[256];
    int32_t highlightTable[256];

    cColorBalanceFilter();

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool GetClassFlag() const override;
    // Blue -50, green 20, red 100 in all three bands.
    void SetSampleParameters() override;
    // All amounts 0.
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
