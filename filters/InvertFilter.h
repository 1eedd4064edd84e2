#pragma once
// Inverts B, G and R (255 - value); A is copied. Sequential rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cInvertFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
