/*
 * Wraps the shared pixel helpers; BlendOver scales alpha by coverage first, e.g. alpha 128 at
 * coverage 128 gives 64.
 */
#include "painter/Blend.h"

#include "painter/Blend_p.h"

namespace Painter
{

void BlendColorOver(uint8_t* pixel, uint32_t colour)
{
    SourceOver(pixel, colour, colour >> 24);
}

void BlendOver(uint8_t* pixel, uint32_t colour, uint8_t coverage)
{
    SourceOver(pixel, colour, (colour >> 24) * coverage / 255);
}

void BlendBehind(uint8_t* pixel, uint32_t colour)
{
    DestinationOver(pixel, colour);
}

}  // namespace Painter
