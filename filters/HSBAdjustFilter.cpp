/*
 * Apply copies every parameter before its parallel rows and converts each visible pixel to HLS. It
 * then either colourises the pixel or shifts it through the six colour ranges and then the master
 * record, and converts it back with its own alpha.
 */
#include "filters/HSBAdjustFilter.h"

#include "filters/RowLoops.h"
#include "painter/ColorModels.h"

namespace Quorvane
{

cFilter* cHSBAdjustFilter::Clone() const { return CloneOf(*this); }

void cHSBAdjustFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cHSBAdjustFilter::GetClassFlag() const { return true; }

void cHSBAdjustFilter::SetSampleParameters()
{
    ranges[0].hue = 0;
    ranges[0].saturation = 0;
    ranges[0].lightness = 0;
}

void cHSBAdjustFilter::SetDefaultParameters()
{
    for (sRange& range : ranges) {
        range.hue = 0;
        range.saturation = 0;
        range.lightness = 0;
    }
}

int32_t cHSBAdjustFilter::RangeDistance(int32_t hue, int32_t k)
{
    // Worked example: hue 10 against range 6 (centre 375) gives (10 - 375) % 360 = -5, lifted to
    // 355 and folded to 5. Against range 1 (centre 75) it gives 65, outside that range's 60-degree
    // reach.
    int32_t d = (hue - (60 * k + 15)) % 360;
    if (d < 0)
        d += 360;
    return d > 180 ? 360 - d : d;
}

bool cHSBAdjustFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                             Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // The parameters are read once; the rows only read these copies. Sums are taken in 64 bits
    // because the shifts may come from a job file with any value.
    const sRange r[7] = {ranges[0], ranges[1], ranges[2], ranges[3], ranges[4], ranges[5], ranges[6]};
    const bool colourise = colorize != 0;
    // The low 16 bits are read as a signed value, so 0x1FFFF becomes -1.
    const int16_t tintHue = static_cast<int16_t>(static_cast<uint16_t>(colorizeHue & 0xFFFF));
    // Converts percent to the 0..255 scale, truncated and clamped: 50 gives 127.
    const uint8_t tintSaturation = ClampByte(int64_t(colorizeSaturation) * 255 / 100);
    const int64_t tintLightness = colorizeLightness;

    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        MapRowPixels(destination, source, y, [&](const uint8_t* s, uint8_t* d) {
            const uint8_t a = s[3];
            if (a == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                return;
            }
            Painter::cHLS hls;
            hls.FromRGB(s[2], s[1], s[0]);
            if (colourise) {
                hls.hue = tintHue;
                hls.saturation = tintSaturation;
                hls.lightness = ClampByte(hls.lightness + tintLightness);
            } else {
                int64_t h = hls.hue, sat = hls.saturation, light = hls.lightness;
                for (int32_t k = 1; k <= 6; ++k) {
                    // The ranges run in order 1 to 6 on the already shifted hue, so a shift by one
                    // range can move the hue into or out of a later range.
                    const int32_t distance = RangeDistance(static_cast<int32_t>(h), k);
                    if (distance >= 60)
                        continue;
                    // At distance 15, a shift of 40 adds 45 × 40 / 60 = 30 degrees.
                    h = (h + (60 - distance) * int64_t(r[k].hue) / 60 + 360) % 360;
                    // Saturation and lightness shifts are not weighted: each range within reach
                    // adds its full amount.
                    sat = ClampByte(sat + r[k].saturation);
                    light = ClampByte(light + r[k].lightness);
                }
                h = (h + r[0].hue + 360) % 360;
                hls.hue = static_cast<int16_t>(h);
                hls.saturation = ClampByte(sat + r[0].saturation);
                hls.lightness = ClampByte(light + r[0].lightness);
            }
            const uint32_t colour = hls.ToRGB(a);
            d[0] = static_cast<uint8_t>(colour);
            d[1] = static_cast<uint8_t>(colour >> 8);
            d[2] = static_cast<uint8_t>(colour >> 16);
            d[3] = static_cast<uint8_t>(colour >> 24);
        });
    });
}

}  // namespace Quorvane
