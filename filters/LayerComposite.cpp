/*
 * Lays top pixels over bottom pixels: bottom is copied into out unless they are the same buffer,
 * then BlendPixels blends top into out in place.
 */
#include "filters/LayerComposite.h"

#include <cstddef>
#include <cstring>

namespace Quorvane
{

void LayerComposite(uint8_t* out, const uint8_t* top, const uint8_t* bottom, Painter::BlendMode mode,
                    uint8_t opacity)
{
    LayerCompositeRow(out, top, bottom, 1, mode, opacity);
}

void LayerCompositeRow(uint8_t* out, const uint8_t* top, const uint8_t* bottom, int32_t count,
                       Painter::BlendMode mode, uint8_t opacity)
{
    // Zero or negative counts write nothing.
    if (count <= 0)
        return;
    if (out != bottom)
        std::memcpy(out, bottom, 4 * static_cast<size_t>(count));
    Painter::BlendPixels(out, top, count, mode, opacity);
}

}  // namespace Quorvane
