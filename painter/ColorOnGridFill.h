#pragma once
// A colour laid over a two-colour checkerboard, so that a translucent colour shows its
// transparency: the cell of pixel (x, y) is odd when (x / cellWidth) XOR (y / cellHeight) is
// odd (target coordinates); the colour is composited onto that cell's colour with
// BlendColorOver, and the result gets BlendOver(pixel, result, coverage) for coverage != 0.

#include "painter/Fill.h"

namespace Painter
{

class cColorOnGridFill : public cFill
{
public:
    void FillSpans(int32_t count, const cSpan* spans) override;

    uint32_t colour = 0;     // 0xAARRGGBB, drawn over the grid
    int32_t cellWidth = 0;   // a side <= 0 counts as 1
    int32_t cellHeight = 0;
    uint32_t evenColour = 0; // grid colour of even cells
    uint32_t oddColour = 0;  // grid colour of odd cells
};

}  // namespace Painter
