#pragma once
// The texture effect: a picture stretched or tiled over the layer's pixels, the layer's own
// alpha kept.

#include "base/WideString.h"
#include "document/Style.h"
#include "painter/Picture.h"

#include <cstdint>

class Style::cStyle::cTexture : public Style::cStyle::cItem
{
public:
    cTexture() = default;

    // A deep copy, the texture's pixels included.
    cItem* Clone() const override;
    // The input rectangle.
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    // Mode 0 stretches the texture over the whole layer, mode 1 tiles it (tiles of the texture
    // size times the tile scale); the prepared texture picture is blended over an opaque copy
    // of the source with the blend mode and opacity, then every pixel takes back the source's
    // alpha. Without texture pixels out is the source with its own alpha.
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;

    // The tile size of mode 1 for a width x height layer: the texture's side times the tile
    // scale (rounded down), at most the layer's side, the texture's own side when below 1. A
    // scale that is not finite or beyond any picture side counts as 1.
    void GetTileSize(int32_t width, int32_t height, int32_t& tileWidth, int32_t& tileHeight) const;

    int32_t mode = 0;   // 0 stretch, 1 tile
    int32_t flags = 0;  // bit 0 invert colours, bit 1 mirror top to bottom, bit 2 mirror left to right
    Painter::cPicture texture;
    Container::cWideString name;  // copied with the item, not stored in files
    Container::cWideString path;  // copied with the item, not stored in files
    float tileScaleX = 1.0f;
    float tileScaleY = 1.0f;
    int32_t blendMode = 0;  // Painter::BlendMode
    int32_t opacity = 255;  // 0-255
};
