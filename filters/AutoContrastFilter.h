#pragma once
// Automatic contrast: stretches R, G and B by one common range, that of the channel with the
// widest range (the smallest scale). Alpha is kept.

#include "filters/Filter.h"

namespace Quorvane
{

class cAutoContrastFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
