#pragma once
// The round effect: cuts the layer's corners round.

#include "document/Style.h"

#include <cstdint>

class Style::cStyle::cRound : public Style::cStyle::cItem
{
public:
    cRound() = default;

    cItem* Clone() const override;
    // The input rectangle.
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    // The source blended onto a cleared picture through the anti-aliased coverage of a rounded
    // rectangle over the whole source (a radius below 0 counts as 0).
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;

    int32_t radius = 10;
};
