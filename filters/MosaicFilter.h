#pragma once
// Mosaic: the picture is cut into a grid of cellWidth x cellHeight cells from its top-left corner
// and every cell takes the truncated mean of its pixels, alpha averaged like the colours without
// weighting. A cell reaching past the right or bottom edge counts the last column or row again
// for every missing position and still divides by the full cell area. Cells run in rows on the
// calling thread, one progress step per row of cells. The destination may be the source.

#include "filters/Filter.h"

namespace Quorvane
{

class cMosaicFilter : public cFilter
{
public:
    // Cell size in pixels; below 1 acts as 1.
    int32_t cellWidth = 4;
    int32_t cellHeight = 4;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: 8 x 8.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened by cellWidth on the left and right and cellHeight at the top and bottom.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
