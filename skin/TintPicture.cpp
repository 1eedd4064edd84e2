/*
 * Tints a 32-bit BGRA glyph picture in place toward a text colour, choosing one branch per call
 * from the colour's HLS lightness: dark colours darken every pixel, and light colours invert grey
 * pixels and then rescale every channel.
 */
#include "skin/TintPicture.h"

#include "painter/ColorModels.h"
#include "painter/Picture.h"

#include <algorithm>

namespace Skin
{

void TintPicture(Painter::cPicture& picture, uint32_t colour)
{
    if (picture.IsEmpty() || picture.GetFormat() != Painter::PixelFormat::Bgra32)
        return;
    // Example: lt 50 scales a channel of 200 to 200 * 205 / 255 = 160; in the other branch lt 255
    // turns 200 into 200 * 255 / 220 = 231.
    const int32_t lt = Painter::cHLS(colour).lightness;
    const int32_t width = picture.GetWidth(), height = picture.GetHeight();
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* p = picture.GetRow(y);
        for (int32_t x = 0; x < width; ++x, p += 4) {
            if (lt < 100) {
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>(p[c] * (255 - lt) / 255);
                continue;
            }
            Painter::cHLS hls;
            hls.FromRGB(p[2], p[1], p[0]);
            if (hls.saturation < 10)
                hls.lightness = static_cast<uint8_t>(255 - hls.lightness);
            const uint32_t rgb = hls.ToRGB(p[3]);
            // ToRGB's low byte is blue and goes to p[0]; the min caps channels when lt is above
            // 220.
            p[0] = static_cast<uint8_t>(std::min<int32_t>(int32_t(rgb & 0xFF) * lt / 220, 255));
            p[1] = static_cast<uint8_t>(std::min<int32_t>(int32_t((rgb >> 8) & 0xFF) * lt / 220, 255));
            p[2] = static_cast<uint8_t>(std::min<int32_t>(int32_t((rgb >> 16) & 0xFF) * lt / 220, 255));
        }
    }
}

}  // namespace Skin
