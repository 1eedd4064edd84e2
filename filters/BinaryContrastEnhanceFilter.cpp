/*
 * Turns every pixel black or white, either per channel or by grey level, copying alpha, with the
 * rows in parallel.
 */
#include "filters/BinaryContrastEnhanceFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

cFilter* cBinaryContrastEnhanceFilter::Clone() const { return CloneOf(*this); }

void cBinaryContrastEnhanceFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cBinaryContrastEnhanceFilter::GetClassFlag() const { return true; }

void cBinaryContrastEnhanceFilter::SetSampleParameters()
{
    threshold = redThreshold = greenThreshold = blueThreshold = 125;
    rgbControl = 1;
}

void cBinaryContrastEnhanceFilter::SetDefaultParameters()
{
    threshold = redThreshold = greenThreshold = blueThreshold = 125;
    rgbControl = 0;
}

bool cBinaryContrastEnhanceFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect,
                                         cRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // The members are copied to locals so that the per-pixel lambdas capture plain ints by value.
    const int32_t grey = threshold, red = redThreshold, green = greenThreshold, blue = blueThreshold;
    if (rgbControl) {
        return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
            MapRowPixels(destination, source, y, [=](const uint8_t* s, uint8_t* d) {
                const int32_t b = s[0], g = s[1], r = s[2];
                const uint8_t a = s[3];
                // The test is strict: a channel equal to its threshold becomes 0.
                d[0] = b > blue ? 255 : 0;
                d[1] = g > green ? 255 : 0;
                d[2] = r > red ? 255 : 0;
                d[3] = a;
            });
        });
    }
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        MapRowPixels(destination, source, y, [=](const uint8_t* s, uint8_t* d) {
            // The weights sum to 65536, so the level stays in 0..255 and a white pixel gives 255.
            // For R 200, G 100, B 50 the sum 8139550 shifts down to 124, which the preset
            // threshold 125 turns black.
            const int32_t level = (19595 * s[2] + 38470 * s[1] + 7471 * s[0]) >> 16;
            // A threshold of 255 or more leaves every pixel black, and one below 0 leaves every
            // pixel white.
            const uint8_t value = level > grey ? 255 : 0;
            const uint8_t a = s[3];
            d[0] = d[1] = d[2] = value;
            d[3] = a;
        });
    });
}

}  // namespace Quorvane
