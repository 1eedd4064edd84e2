#pragma once
// Recolours a glyph picture (its shape in alpha) toward a text colour.

#include <cstdint>

namespace Painter
{
class cPicture;
}

namespace Skin
{

// With Lt the HLS lightness of colour: below 100, blue, green and red of every pixel are scaled
// by (255 - Lt) / 255 (black changes nothing); from 100 on, every nearly grey pixel (HLS
// saturation below 10) has its lightness inverted and then every channel becomes
// min(c * Lt / 220, 255). Alpha is kept. Only 32-bit pictures are changed.
void TintPicture(Painter::cPicture& picture, uint32_t colour);

}  // namespace Skin
