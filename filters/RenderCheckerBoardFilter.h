#pragma once
// Checkerboard: cells of cellWidth x cellHeight pixels from the top-left corner, color1 where the
// cell's column and row numbers are both even or both odd, color2 elsewhere; each colour is stored
// as its full 32 bits, alpha included. The source is not read; rows run on the calling thread.

#include "filters/Filter.h"

namespace Quorvane
{

class cRenderCheckerBoardFilter : public cFilter
{
public:
    // 0xAARRGGBB.
    uint32_t color1 = 0xFF000000u;
    uint32_t color2 = 0xFFFFFFFFu;
    // Cell size in pixels; below 1 acts as 1.
    int32_t cellWidth = 64;
    int32_t cellHeight = 64;

    cRenderCheckerBoardFilter();

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample: 4 x 4 cells; default: 64 x 64; both black and white.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
