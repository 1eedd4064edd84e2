#pragma once
// Sharpen: the kernel 0 -2 0 / -2 18 -2 / 0 -2 0 over 10 through the spatial filter's engine. The
// destination must not be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cSharpenFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
