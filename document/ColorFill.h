#pragma once
// The colour fill effect: recolours the layer's pixels with one colour blended over them, the
// layer's own alpha kept.

#include "document/Style.h"

#include <cstdint>

class Style::cStyle::cColorFill : public Style::cStyle::cItem
{
public:
    cColorFill() = default;

    cItem* Clone() const override;
    // The input rectangle.
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    // An opaque copy of the source gets a picture of the colour made opaque blended over it
    // with the blend mode at opacity = the colour's alpha (so the alpha counts once), then
    // every pixel takes back the source's alpha.
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;

    uint32_t colour = 0xFFFFFFFF;  // 0xAARRGGBB; the alpha is the opacity
    int32_t blendMode = 0;         // Painter::BlendMode
};
