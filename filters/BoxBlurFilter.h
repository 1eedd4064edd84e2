#pragma once
// Box blur: every pixel becomes the alpha-weighted average of the (2 rx + 1) × (2 ry + 1) box
// around it, where rx and ry are radius limited to the picture's width and height and pixels
// beyond an edge repeat the edge. Alpha is the plain average; a box whose alphas are all 0 gives
// 0 in all four bytes. Rows run in order on the calling thread, with running column sums, so
// the cost per row does not grow with the box height. The destination must not be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cBoxBlurFilter : public cFilter
{
public:
    // Half-width of the box in pixels; below 0 acts as 0.
    int32_t radius = 1;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample 2, default 1.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened by radius on every side.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
