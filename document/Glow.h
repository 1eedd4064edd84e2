#pragma once
// The base of the two glow kinds: a soft band in one colour along the layer's alpha edge,
// grown (outer) or shrunk (inner) by spread and blurred by size.

#include "document/Style.h"
#include "painter/BlendMode.h"
#include "painter/SolidFill.h"

#include <cstdint>

class Style::cStyle::cGlow : public Style::cStyle::cItem
{
public:
    // Spread and size are multiplied by the new height and divided by the old one; nothing
    // changes when the old height is 0 or less.
    void Scale(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight) override;

    // Only the colour is used (0xAARRGGBB).
    Painter::cSolidFill fill;
    // Pixels by which the alpha is grown (outer) or shrunk (inner) before blurring.
    int32_t spread = 1;
    // Blur radius in pixels.
    int32_t size = 8;
    // Used by the inner glow only.
    Painter::BlendMode blendMode = Painter::BlendMode::Normal;

protected:
    cGlow();
    cGlow(const cGlow&) = default;
    cGlow& operator=(const cGlow&) = default;
};
