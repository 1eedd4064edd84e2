#pragma once
// Desaturation through HSV: the saturation is set to 0, which leaves a grey at the level of the
// largest of R, G and B (the value V); A is copied. Sequential rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cDesaturateFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
