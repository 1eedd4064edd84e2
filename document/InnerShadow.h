#pragma once
// The inner shadow: inside the layer, the colour tints the pixels that the layer's blurred and
// moved alpha does not cover, as if the layer were a hole casting a shadow onto itself. The
// alpha of every pixel stays the layer's.

#include "document/Shadow.h"

class Style::cStyle::cInnerShadow : public Style::cStyle::cShadow
{
public:
    cInnerShadow() = default;

    cItem* Clone() const override;
    // The input rectangle unchanged.
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;
};
