#pragma once
// Histogram equalisation of the studio-range luma: a first pass counts the luma of every pixel,
// the cumulative counts give a table T[Y] = S * 255 / N, and a second pass replaces each
// pixel's Y by T[Y] through YCbCr, keeping Cb, Cr and A. Two parallel passes, Begin(2 * height).

#include "filters/Filter.h"

namespace Quorvane
{

class cHistogramEqualFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
