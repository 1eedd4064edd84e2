#pragma once
// Layers for the layer-style tests: rendering one item alone, and a text-like layer (strokes,
// bowls and dots with anti-aliased edges on transparency) that exercises every edge shape.

#include "document/Style.h"
#include "painter/Picture.h"

#include <cstdint>

namespace StyleTest
{

// The item's Render of source into a fresh picture.
inline Painter::cPicture RenderItem(Style::cStyle::cItem& item, const Painter::cPicture& source)
{
    Painter::cPicture out;
    item.Render(out, source);
    return out;
}

// The item's extent of (left, top, right, bottom).
inline cRect ExtentOf(const Style::cStyle::cItem& item, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    cRect out;
    item.GetExtent(out, left, top, right, bottom);
    return out;
}

// Takes an anti-aliased ellipse out of the picture's alpha.
inline void CutEllipse(Painter::cPicture& picture, const cRect& rect)
{
    Painter::cPicture hole;
    hole.Create32(picture.GetWidth(), picture.GetHeight());
    hole.Fill(0);
    hole.FillEllipse(0xFFFFFFFF, true, rect);
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        for (int32_t x = rect.left; x < rect.right; ++x) {
            uint8_t* p = picture.GetPixel(x, y);
            p[3] = static_cast<uint8_t>(p[3] * (255 - hole.GetPixel(x, y)[3]) / 255);
        }
    }
}

// A transparent picture with glyph-like shapes in colour: each cell of 40 x 50 pixels holds a
// bowl (ring), a stem, a slanted stroke or a dot, all anti-aliased.
inline Painter::cPicture MakeTextLayer(int32_t width, int32_t height, uint32_t colour)
{
    Painter::cPicture layer;
    layer.Create32(width, height);
    layer.Fill(0);
    const int32_t cellW = 40, cellH = 50;
    int32_t n = 0;
    for (int32_t top = 5; top + cellH - 10 <= height; top += cellH) {
        for (int32_t left = 5; left + cellW - 10 <= width; left += cellW, ++n) {
            switch (n % 4) {
            case 0:  // a bowl: an ellipse with a transparent hole
                layer.FillEllipse(colour, true, cRect(left, top + 10, left + 28, top + 38));
                CutEllipse(layer, cRect(left + 7, top + 17, left + 21, top + 31));
                break;
            case 1:  // a stem with a dot above it
                layer.FillRect(cRect(left + 10, top + 14, left + 17, top + 38), colour);
                layer.FillEllipse(colour, true, cRect(left + 9, top + 2, left + 18, top + 11));
                break;
            case 2:  // slanted strokes
                for (int32_t k = 0; k < 5; ++k)
                    layer.DrawLine(colour, true, left + k, top + 38, left + 14 + k, top + 2);
                for (int32_t k = 0; k < 5; ++k)
                    layer.DrawLine(colour, true, left + 14 + k, top + 2, left + 26 + k, top + 38);
                break;
            default:  // a wide bar with a notch
                layer.FillRect(cRect(left, top + 20, left + 30, top + 30), colour);
                layer.FillRect(cRect(left + 12, top + 20, left + 18, top + 24), colour & 0xFFFFFF);
                break;
            }
        }
    }
    return layer;
}

}  // namespace StyleTest
