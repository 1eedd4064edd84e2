#pragma once
// Automatic level: stretches each of R, G and B by its own range, the lowest and highest levels
// that at least one pixel in 5000 holds. Alpha is kept.

#include "filters/Filter.h"

namespace Quorvane
{

class cAutoLevelFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
