#pragma once
// The inner glow: inside the layer, the colour tints the pixels along the alpha edge, where the
// layer's alpha shrunk by spread and blurred by size falls off. The alpha of every pixel stays
// the layer's.

#include "document/Glow.h"

class Style::cStyle::cInnerGlow : public Style::cStyle::cGlow
{
public:
    cInnerGlow() = default;

    cItem* Clone() const override;
    // The input rectangle unchanged.
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;
};
