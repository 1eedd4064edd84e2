#pragma once
// Blur: the convolution engine with the 3 × 3 kernel 1 2 1 / 2 2 2 / 1 2 1 over 14. Its 16.16
// weights add up to 65534, so a flat picture loses one level in every non-zero colour. The
// destination must not be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cBlurFilter : public cFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // The input widened by 1 on every side.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
