#pragma once
// Solarize: levels above 128 are inverted (T[i] = 255 - i), the others kept; A is copied.
// Sequential rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cSolarizeFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
