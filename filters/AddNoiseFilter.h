#pragma once
// Add noise: every pixel whose alpha is not 0 has its colours mixed with random levels in
// 0..254, weighted by amount percent: c' = (100 - amount) * c / 100 + n * amount / 100; alpha is
// kept, and pixels of alpha 0 are copied without drawing a number. The calling thread's
// ThreadRandom is seeded with 0 first, so a picture always receives the same noise. Rows and
// pixels run in order on the calling thread (the draws follow them). The destination may be the
// source.

#include "filters/Filter.h"

namespace Quorvane
{

class cAddNoiseFilter : public cFilter
{
public:
    // Weight of the random level in percent; outside 0..100 acts as the nearer end.
    int32_t amount = 20;
    // 1: one level for the three colours of a pixel; 0: one for each, drawn red, green, blue.
    uint8_t monochrome = 0;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Neither preset changes the parameters.
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
