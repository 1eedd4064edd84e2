#pragma once
// The gradient overlay effect: a gradient laid over the layer's pixels, or used as a
// transparency mask for them (luminance mode). The layer's own alpha is kept.

#include "document/Style.h"
#include "painter/GradationFill.h"

#include <cstdint>

class Style::cStyle::cGradationFillStyle : public Style::cStyle::cItem
{
public:
    cGradationFillStyle() = default;

    cItem* Clone() const override;
    // The input rectangle.
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    // Paints the laid-out gradient over a picture of the source's size, then either blends it
    // over an opaque copy of the source (mode, opacity) and gives back the source's alpha, or
    // in luminance mode keeps the source's colours and scales its alpha by the gradient's
    // brightness times opacity.
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;

    // Sets the gradient's two points for a width x height picture: centre at centreX, centreY
    // percent; reach e = (reference side / 2) * scale / 100 along angle degrees. Linear: from
    // the point at the angle to the opposite one; the other types from the centre outwards.
    void LayOut(int32_t width, int32_t height);

    Painter::cGradationFill gradientFill;  // type and stops; the points are set by LayOut
    int32_t blendMode = 0;                 // Painter::BlendMode
    int32_t opacity = 255;                 // 0-255
    int32_t scale = 100;                   // percent of half the reference side
    int32_t angle = 0;                     // degrees
    bool luminanceMode = false;
    int32_t centreX = 50;  // percent of the width
    int32_t centreY = 50;  // percent of the height
    int32_t fitShorterSide = 0;  // reference side: the shorter when set, else the longer
};
