#pragma once
// Skeletonization filter: thins the dark ink of the picture to lines one pixel wide that keep
// its shape's topology. Ink is every pixel with alpha >= 128 and Y < 109 (half the 0..218 range
// of the rank filters' luma); outside the picture is background. Ink pixels are peeled off in
// rounds of four sub-passes (north, south, east, west borders). A sub-pass takes the ink pixels
// whose 4-neighbour on its side is background, visits them in scan order and removes at once each
// that still has at least two ink 8-neighbours (line ends stay) and 8-connectivity number 1 (a
// simple point: removing it neither splits nor joins ink and keeps every hole); the rounds stop
// after one that removes nothing. Every component and hole survives, and the result does not depend on threads.
// Output: skeleton pixels black (B = G = R = 0), every other pixel white, alpha copied; every
// destination pixel is written. `passes` is stored and copied but the thinning always runs to
// the end. The destination may be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cSkeletonizationFilter : public cFilter
{
public:
    // Stored and copied; the thinning runs until it removes nothing.
    int32_t passes = 1;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample and default: 1 pass.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
