#pragma once
// The border effect: a solid band of per-side widths around the layer.

#include "document/Style.h"
#include "painter/SolidFill.h"

#include <cstdint>

class Style::cStyle::cBorder : public Style::cStyle::cItem
{
public:
    cBorder() { fill.colour = 0xFFFFFF00; }

    cItem* Clone() const override;
    // Each side grown by its width (widths below 0 count as 0; all widths count as 0 when a
    // side would pass the largest picture side).
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    // Every pixel of out is set to the border colour (stored, not blended), then the source is
    // composited over it at (left width, top width).
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;

    Painter::cSolidFill fill;  // holds the border colour
    int32_t left = 10;
    int32_t top = 10;
    int32_t right = 10;
    int32_t bottom = 30;

private:
    // The four widths as used for a width x height input.
    void Widths(int64_t width, int64_t height, int64_t grow[4]) const;
};
