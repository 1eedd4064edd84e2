#pragma once
// Cloud: a plasma cloud between two colours painted over the whole destination by recursive
// midpoint displacement. Four random corner levels start the recursion; each step draws one
// random displacement for its centre, halves its scale and visits its four quarters; a quarter
// one pixel wide or high is filled with the colour of its mean corner level. The random numbers
// come from the calling thread's ThreadRandom, which the cloud does not seed: two clouds in a row
// differ. The source is not read; the whole picture is painted even when the progress is
// cancelled, which Apply then answers with false.

#include "filters/Filter.h"

namespace Quorvane
{

class cCloudFilter : public cFilter
{
public:
    // 0xAARRGGBB colours at levels 0 and 255; their alpha bytes are not used (the cloud is opaque).
    uint32_t color1 = 0xFF000000u;
    uint32_t color2 = 0xFFFFFFFFu;
    // The destination of the Apply under way, not owned; null outside Apply.
    Painter::cPicture* target = nullptr;

    cCloudFilter();

    bool GetClassFlag() const override;
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: black to white.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
