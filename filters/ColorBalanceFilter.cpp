/*
 * The constructor fills the three band-weight tables once. Apply folds the nine amounts and those
 * weights into one 256-entry table per channel, then maps every row in parallel through them,
 * copying alpha.
 */
#include "filters/ColorBalanceFilter.h"

#include "filters/RowLoops.h"

#include <cmath>

namespace Quorvane
{

cColorBalanceFilter::cColorBalanceFilter()
{
    // x = (i / 255)^0.2 in single precision, times the single-precision 255.99 in double.
    for (int32_t i = 0; i < 256; ++i) {
        const float power = std::pow(static_cast<float>(i) / 255.0f, 0.2f);
        const double x = double(power) * double(255.99f);
        // The shadow weight falls as the highlight weight rises. At i = 0, x = 0, giving shadow
        // 255 and highlight 0. At i = 255, x = 255.99, so the shadow weight truncates from -0.99
        // to 0 and the highlight weight to 255.
        shadowTable[i] = static_cast<int32_t>(255.0 - x);
        midtoneTable[i] = i;
        highlightTable[i] = static_cast<int32_t>(x);
    }
}

cFilter* cColorBalanceFilter::Clone() const { return CloneOf(*this); }

void cColorBalanceFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cColorBalanceFilter::GetClassFlag() const { return true; }

void cColorBalanceFilter::SetSampleParameters()
{
    shadows = midtones = highlights = sTone{-50, 20, 100, 1};
}

void cColorBalanceFilter::SetDefaultParameters()
{
    shadows = midtones = highlights = sTone{0, 0, 0, 1};
}

bool cColorBalanceFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                                Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // Each channel's result depends only on its own value: one table per channel, in 64 bits so
    // that any amount from a job file is safe.
    uint8_t tables[3][256];  // B, G, R
    const int64_t amounts[3][3] = {{shadows.blue, midtones.blue, highlights.blue},
                                   {shadows.green, midtones.green, highlights.green},
                                   {shadows.red, midtones.red, highlights.red}};
    // Each band term is divided by 255 and truncated on its own before the sum is clamped. For
    // example, v = 128 with a mid-tone amount of 100 adds 12800 / 255 = 50, giving 178.
    for (int32_t channel = 0; channel < 3; ++channel)
        for (int32_t v = 0; v < 256; ++v)
            tables[channel][v] = ClampByte(v + shadowTable[v] * amounts[channel][0] / 255 +
                                           midtoneTable[v] * amounts[channel][1] / 255 +
                                           highlightTable[v] * amounts[channel][2] / 255);
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        MapRowPixels(destination, source, y, [&tables](const uint8_t* s, uint8_t* d) {
            // All four source bytes are read before any destination byte is written, so the result
            // is the same when the destination pixel is the source pixel.
            const uint8_t b = tables[0][s[0]], g = tables[1][s[1]], r = tables[2][s[2]], a = s[3];
            d[0] = b;
            d[1] = g;
            d[2] = r;
            d[3] = a;
        });
    });
}

}  // namespace Quorvane
