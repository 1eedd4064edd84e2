#pragma once
// Gradient map: each pixel takes the colour of its grey level (B + G + R) / 3 from the 256
// colours of a gradient, blended over it with the pixel's alpha as coverage. The presets do
// nothing: the constructor's black-to-white gradient is the only default.

#include "filters/Filter.h"
#include "painter/Gradation.h"

#include <vector>

namespace Quorvane
{

class cGradientMapFilter : public cFilter
{
public:
    // Colour stops black at 0 and white at 255, the one opaque alpha stop of a new gradation.
    cGradientMapFilter();

    Painter::cGradation gradient;
    // Rebuilt by every Apply: 256 colours 0xAARRGGBB.
    std::vector<uint32_t> table;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
