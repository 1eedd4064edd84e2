#pragma once
// The base of the two shadow kinds: a soft copy of the layer's alpha in one colour, moved by
// an offset of a distance in a direction.

#include "document/Style.h"
#include "painter/BlendMode.h"
#include "painter/SolidFill.h"

#include <cstdint>

class Style::cStyle::cShadow : public Style::cStyle::cItem
{
public:
    // size = new height * size / old height; the offset is rescaled per axis (x by the widths,
    // y by the heights) and becomes the new distance and angle. Nothing changes when an old
    // side is 0 or less.
    void Scale(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight) override;

    // The offset of the shadow: with a = angle * pi / 180 in single precision,
    // dx = floor(cos a * distance + 0.5) and dy = floor(sin a * distance + 0.5), a negative
    // distance counting as 0.
    void GetOffset(int64_t& dx, int64_t& dy) const;

    // Only the colour is used (0xAARRGGBB).
    Painter::cSolidFill fill;
    // Blur radius in pixels.
    int32_t size = 2;
    // Offset length in pixels.
    int32_t distance = 5;
    // Offset direction in degrees: 0 to the right, positive turning down.
    int32_t angle = 45;
    // Used by the inner shadow only.
    Painter::BlendMode blendMode = Painter::BlendMode::Normal;

protected:
    cShadow();
    cShadow(const cShadow&) = default;
    cShadow& operator=(const cShadow&) = default;
};
