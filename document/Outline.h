#pragma once
// The outline effect: a band of the given width around the layer's shape, filled with an
// embedded colour fill or gradient overlay, the layer drawn over it.

#include "document/ColorFill.h"
#include "document/GradationFillStyle.h"
#include "document/Style.h"

#include <cstdint>

class Style::cStyle::cOutline : public Style::cStyle::cItem
{
public:
    cOutline() = default;

    cItem* Clone() const override;
    // The input grown by the width on every side (a width below 0 counts as 0, and so does a
    // width that would take a side past the largest picture side).
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    // The source's alpha dilated by the width gives a white shape; the embedded fill (kind 0
    // colour fill, kind 1 gradient overlay) renders that shape into out, and the source is
    // composited over it at (width, width).
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;
    // width = new height * width / old height.
    void Scale(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight) override;

    int32_t fillKind = 0;  // 0 colour fill, 1 gradient overlay
    int32_t width = 2;     // band width in pixels
    // The embedded fills; their enabled flags are kept but not consulted.
    Style::cStyle::cColorFill colourFill;
    Style::cStyle::cGradationFillStyle gradient;
};
