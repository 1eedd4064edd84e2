#pragma once
// One run of covered pixels on one row, as the rasterizer hands it to a span fill.

#include <cstdint>

namespace Painter
{

class cSpan
{
public:
    int16_t x = 0;         // first pixel of the run, a column of the target
    int16_t y = 0;         // the run's row of the target
    uint16_t length = 0;   // pixels in the run (at least 1)
    uint8_t coverage = 0;  // 0..255, the same for every pixel of the run
};

}  // namespace Painter
