#pragma once
// The glass shadow effect: a mirror image of the layer below it, squeezed to a share of the
// layer's height, tinted and fading out towards its bottom.

#include "document/Style.h"

#include <cstdint>

class Style::cStyle::cGlassShadow : public Style::cStyle::cItem
{
public:
    cGlassShadow() = default;

    cItem* Clone() const override;
    // The bottom grows by gap * h / 100 + height * h / 100 (h the input's height; each term
    // below 0 counts as 0; no growth and no reflection when the side would pass the largest
    // picture side).
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    // The source mirrored top to bottom and squeezed to g = h * height / 100 rows, placed
    // l = h * gap / 100 rows below the layer; row i of it is tinted and faded to start
    // opacity * 255 / 100 - i * 256 / g; then the source itself is blended on top.
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;

    int32_t height = 100;              // percent of the layer's height
    int32_t startOpacity = 100;        // percent, at the reflection's top
    int32_t gap = 0;                   // percent of the layer's height
    uint32_t tintColour = 0xFFFFFFFF;  // 0xAARRGGBB, multiplies the reflection's channels
};
