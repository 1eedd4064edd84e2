#pragma once
// The colours of the colour dialog's swatch list, computed rather than stored: four kinds, in the order of the
// dialog's palette-kind combo. Every colour is opaque (0xAARRGGBB).
#include <cstdint>
#include <vector>

enum SwatchPaletteKind : int32_t {
    kPaletteQuorvane = 0,  // 224: sixteen basic colours, sixteen greys, 192 hues
    kPaletteRgb = 1,       // 64: red, green and blue each in 0, 85, 170, 255
    kPaletteHsb = 2,       // 128: sixteen greys, 64 of full value, 48 of full saturation
    kPaletteWebSafe = 3,   // 288: six reds by six greens, eight blues each (the last two repeat 255)
    kPaletteKindCount = 4
};

// Clears the vector and appends the colours of the kind; any other kind leaves it empty.
void BuildPalette(std::vector<uint32_t>& colours, int32_t kind);
