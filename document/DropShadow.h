#pragma once
// The drop shadow: the layer's alpha blurred by size, moved by the offset and put behind the
// layer in the shadow colour. The blend mode is not used.

#include "document/Shadow.h"

class Style::cStyle::cDropShadow : public Style::cStyle::cShadow
{
public:
    cDropShadow() = default;

    cItem* Clone() const override;
    // The input rectangle joined with that rectangle moved by the offset and grown by size.
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;
};
