#pragma once
// Automatic colour balance: measures the luma of the picture, then scales each channel of the
// bright pixels so that its average matches their average luma (a channel already above it only
// when the darkest pixels also carry too much of it). Alpha is kept.

#include "filters/Filter.h"

namespace Quorvane
{

class cAutoColorBalanceFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
