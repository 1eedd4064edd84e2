#pragma once
// Minimum filter (erosion): every pixel becomes the darkest or most transparent pixel of its
// 3 × 3 neighbourhood, keyed by alpha × Y, repeated for a number of passes; the first pixel in
// scan order wins ties. Whole source pixels are copied, never mixed. The destination is written
// only at the end, so it may be the source, and a cancelled run leaves it untouched.

#include "filters/Filter.h"

namespace Quorvane
{

class cMinimumFilter : public cFilter
{
public:
    // Number of 3 × 3 passes; each widens the reach by one pixel. 0 or less copies.
    int32_t passes = 1;
    // Stored and copied with the parameters; the neighbourhood is always 3 × 3.
    int32_t size = 3;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample: 1 pass, size 9.
    void SetSampleParameters() override;
    // Default: 1 pass, size 3.
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
