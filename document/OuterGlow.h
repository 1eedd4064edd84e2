#pragma once
// The outer glow: the layer's alpha grown by spread, blurred by size and put behind the layer
// all round in the glow colour. The blend mode is not used.

#include "document/Glow.h"

class Style::cStyle::cOuterGlow : public Style::cStyle::cGlow
{
public:
    cOuterGlow() = default;

    cItem* Clone() const override;
    // The input rectangle grown by size + spread on every side.
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;
};
