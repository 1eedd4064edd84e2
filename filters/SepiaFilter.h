#pragma once
// Sepia tone: each of R, G and B becomes a fixed weighted sum of the source's R, G and B,
// computed in double precision, truncated and clamped; A is copied. Sequential rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cSepiaFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
