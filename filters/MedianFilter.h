#pragma once
// Median filter: every pixel becomes the whole source pixel of median Y in the size × size window
// around it. The window shrinks at the picture's edges instead of repeating them; an even size
// reaches size ÷ 2 pixels up and left and one fewer down and right. The window's pixels, taken
// row by row and left to right, are ordered by Y with equal Y kept in scan order, and the pixel
// at position n ÷ 2 of the n is taken. Sizes below 1 copy; sizes above 101 act as 101.
//
// Two passes of parallel rows: the Y of every pixel, then the output rows. An output row reads
// only the source and the Y values, so the bytes do not depend on the number of threads. The
// destination may be the source (the pixels are then read from a copy).

#include "filters/Filter.h"

namespace Quorvane
{

class cMedianFilter : public cFilter
{
public:
    // Side of the square window in pixels.
    int32_t size = 3;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample 9, default 3.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
