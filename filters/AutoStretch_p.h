#pragma once
// The measurement shared by automatic contrast and automatic level: the range of each of R, G and
// B, and the 16.16 scale that stretches it onto 0..255.

#include "filters/RowLoops.h"
#include "filters/RowMeasure_p.h"
#include "painter/Picture.h"

#include <cstdint>

namespace Quorvane
{

struct sChannelRange
{
    int32_t low = 0;
    int32_t high = 255;
    // trunc(255 / (high - low) * 65536); meaningless unless valid.
    int32_t scale = 65536;
    // False when high equals low: no scale can be formed and the channel is left alone.
    bool valid = true;
};

struct sStretchMeasure
{
    int64_t clip = 0;           // pixels / 5000
    sChannelRange ranges[3];    // R, G, B
};

// Counts every pixel's R, G and B (rows in parallel, no cancellation test) and finds each
// channel's range.
inline sStretchMeasure MeasureStretch(const Painter::cPicture& source)
{
    const int32_t width = source.GetWidth(), height = source.GetHeight();
    // A picture has at most 32767 × 32767 pixels: 32-bit counts.
    struct sCounts
    {
        uint32_t of[3][256];
    };
    sCounts total{};
    MeasureRowBlocks<sCounts>(
        height, nullptr,
        [&](int32_t y, sCounts& counts) {
            const uint8_t* s = source.GetRow(y);
            for (int32_t x = 0; x < width; ++x, s += 4) {
                ++counts.of[0][s[2]];
                ++counts.of[1][s[1]];
                ++counts.of[2][s[0]];
            }
        },
        [&](const sCounts& counts) {
            for (int32_t c = 0; c < 3; ++c)
                for (int32_t i = 0; i < 256; ++i)
                    total.of[c][i] += counts.of[c][i];
        });
    const auto& counts = total.of;
    sStretchMeasure measure;
    measure.clip = int64_t(width) * height / 5000;
    for (int32_t c = 0; c < 3; ++c) {
        sChannelRange& range = measure.ranges[c];
        for (int32_t i = 0; i < 256; ++i)
            if (counts[c][i] >= measure.clip) {
                range.low = i;
                break;
            }
        for (int32_t i = 255; i >= 0; --i)
            if (counts[c][i] >= measure.clip) {
                range.high = i;
                break;
            }
        // A level that qualifies lies between low and high, so high - low is 0 to 255.
        range.valid = range.high != range.low;
        if (range.valid)
            range.scale = static_cast<int32_t>(255.0 / double(float(range.high - range.low)) * 65536.0);
    }
    return measure;
}

// Whether the range calls for a stretch: its high is below 255 or its low (a level) is above
// the clip (a pixel count).
inline bool NeedsStretch(const sChannelRange& range, int64_t clip)
{
    return range.valid && (range.high < 255 || range.low > clip);
}

// table[v] = (v - low) * scale / 65536 (64-bit product, truncated toward zero), clamped.
inline void BuildStretchTable(const sChannelRange& range, uint8_t table[256])
{
    for (int32_t v = 0; v < 256; ++v)
        table[v] = ClampByte(int64_t(v - range.low) * range.scale / 65536);
}

// The identity table.
inline void BuildIdentityTable(uint8_t table[256])
{
    for (int32_t v = 0; v < 256; ++v)
        table[v] = static_cast<uint8_t>(v);
}

}  // namespace Quorvane
