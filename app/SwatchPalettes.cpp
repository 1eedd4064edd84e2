/*
 * Generates the colour dialog's swatch palettes arithmetically. BuildPalette clears the vector and
 * appends a kind's colours, built from a grey ramp, hue rows through ColorOfHSV and RGB grids. Rgb
 * packs the colours as opaque 0xAARRGGBB values.
 */
#include "app/SwatchPalettes.h"

#include "app/ColorRules.h"

namespace {

constexpr uint32_t kOpaque = 0xff000000u;

uint32_t Rgb(int32_t r, int32_t g, int32_t b)
{
    // For example, Rgb(255, 128, 0) gives 0xffff8000. The components are not clamped, so each must
    // lie in 0..255.
    return kOpaque | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// Sixteen greys k * 255 / 16: 0, 15, 31 ... 239.
void AppendGreys(std::vector<uint32_t>& colours)
{
    for (int32_t k = 0; k < 16; ++k) {
        // This is integer division: k = 15 gives 3825 / 16 = 239, so the ramp never reaches white.
        const int32_t level = k * 255 / 16;
        colours.push_back(Rgb(level, level, level));
    }
}

// Sixteen hues 0, 24 ... 360 (360 is red again) at one saturation and value.
void AppendHueRow(std::vector<uint32_t>& colours, int32_t saturation, int32_t value)
{
    for (int32_t hue = 0; hue <= 360; hue += 24)
        colours.push_back(ColorOfHSV(hue, saturation, value, 255));
}

}  // namespace

void BuildPalette(std::vector<uint32_t>& colours, int32_t kind)
{
    colours.clear();
    switch (kind) {
    case kPaletteQuorvane:
        // Black comes twice: first, and ninth as the bright half's black.
        for (int32_t i = 0; i < 2; ++i) {
            // on is 128 for the dark half and 255 for the bright half; the bit loops give eight
            // colours for each half, black first.
            const int32_t on = 128 + 127 * i;
            for (int32_t r = 0; r < 2; ++r)
                for (int32_t g = 0; g < 2; ++g)
                    for (int32_t b = 0; b < 2; ++b)
                        colours.push_back(Rgb(r * on, g * on, b * on));
        }
        AppendGreys(colours);
        // Three saturations by four values make twelve hue rows, 192 colours.
        for (int32_t saturation : {255, 170, 85})
            for (int32_t value : {255, 191, 127, 63})
                AppendHueRow(colours, saturation, value);
        break;
    case kPaletteRgb:
        // Steps of 85 give 0, 85, 170 and 255 per channel, so 4 × 4 × 4 = 64 colours.
        for (int32_t r = 0; r < 256; r += 85)
            for (int32_t g = 0; g < 256; g += 85)
                for (int32_t b = 0; b < 256; b += 85)
                    colours.push_back(Rgb(r, g, b));
        break;
    case kPaletteHsb:
        AppendGreys(colours);
        // Four saturation rows at full value, then three value rows at full saturation, give 112
        // hues after the 16 greys.
        for (int32_t saturation : {63, 127, 191, 255})
            AppendHueRow(colours, saturation, 255);
        for (int32_t value : {191, 127, 63})
            AppendHueRow(colours, 255, value);
        break;
    case kPaletteWebSafe:
        // Eight swatches per red-green pair, half a row of sixteen.
        for (int32_t i = 0; i < 6; ++i)
            for (int32_t j = 0; j < 6; ++j)
                for (int32_t blue : {0, 51, 102, 153, 204, 255, 255, 255})
                    colours.push_back(Rgb(51 * i, 51 * j, blue));
        break;
    default:
        break;
    }
}
