#pragma once
// Grey scale: B, G and R all become Y = (19595 R + 38470 G + 7471 B) >> 16; A is copied.
// Parallel rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cGrayScaleFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
