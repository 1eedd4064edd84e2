#pragma once
// Fills covered pixels with one colour: each pixel of a span with coverage c != 0 gets
// BlendOver(pixel, colour, c).

#include "painter/Fill.h"

namespace Painter
{

class cSolidFill : public cFill
{
public:
    void FillSpans(int32_t count, const cSpan* spans) override;

    uint32_t colour = 0;  // 0xAARRGGBB
};

}  // namespace Painter
