#pragma once
// Sharpen edge: the sharpen kernel through the spatial filter's engine with the source
// subtracted and added back, which gives exactly the pixels of sharpen. The destination must not
// be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cSharpenEdgeFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
