#include "filters/AutoColorBalanceFilter.h"

#include "filters/RowLoops.h"
#include "filters/RowMeasure_p.h"

namespace Quorvane
{

namespace
{

// The luma trunc(0.587 G + 0.299 R + 0.114 B) in double precision, summed in that order; the
// three products come from tables (the same doubles as computing them each time).
struct sLuma
{
    double green[256], red[256], blue[256];

    sLuma()
    {
        for (int32_t v = 0; v < 256; ++v) {
            green[v] = 0.587 * v;
            red[v] = 0.299 * v;
            blue[v] = 0.114 * v;
        }
    }

    int32_t operator()(const uint8_t* s) const { return static_cast<int32_t>(green[s[1]] + red[s[2]] + blue[s[0]]); }
};

}  // namespace

cFilter* cAutoColorBalanceFilter::Clone() const { return CloneOf(*this); }

void cAutoColorBalanceFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cAutoColorBalanceFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                                    Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth(), height = source.GetHeight();
    progress.Begin(height, 0);
    const sLuma luma;

    // The luma histogram (rows in parallel, no cancellation test).
    struct sHistogram
    {
        uint32_t counts[256];
    };
    uint32_t histogram[256] = {};
    MeasureRowBlocks<sHistogram>(
        height, nullptr,
        [&](int32_t y, sHistogram& partial) {
            const uint8_t* s = source.GetRow(y);
            for (int32_t x = 0; x < width; ++x, s += 4)
                ++partial.counts[luma(s)];
        },
        [&](const sHistogram& partial) {
            for (int32_t i = 0; i < 256; ++i)
                histogram[i] += partial.counts[i];
        });

    // The levels that hold at least half the pixels: top searches all 256, bottom leaves out 255.
    int64_t half = static_cast<int64_t>(0.5 * double(width) * double(height));
    if (half == 0)
        half = 5;
    int32_t top = 255, bottom = 0;
    for (int32_t i = 255; i >= 0; --i)
        if (histogram[i] >= half) {
            top = i;
            break;
        }
    for (int32_t i = 0; i < 255; ++i)
        if (histogram[i] >= half) {
            bottom = i;
            break;
        }
    const int32_t brightLimit = top * 80 / 100;
    if (bottom == 0)
        bottom = 1;
    const int32_t darkLimit = bottom + bottom * 80 / 100;

    // The sums of the bright and the dark pixels (rows in parallel); this pass tests for
    // cancellation before each row and stops.
    struct sSums
    {
        int64_t bright[4];  // L, R, G, B
        int64_t dark[3];    // R, G, B
        int64_t brightCount;
        int64_t darkCount;
    };
    sSums sums{};
    const bool measured = MeasureRowBlocks<sSums>(
        height, &progress,
        [&](int32_t y, sSums& partial) {
            const uint8_t* s = source.GetRow(y);
            for (int32_t x = 0; x < width; ++x, s += 4) {
                const int32_t l = luma(s);
                if (l > brightLimit) {
                    partial.bright[0] += l;
                    partial.bright[1] += s[2];
                    partial.bright[2] += s[1];
                    partial.bright[3] += s[0];
                    ++partial.brightCount;
                }
                if (l <= darkLimit) {
                    partial.dark[0] += s[2];
                    partial.dark[1] += s[1];
                    partial.dark[2] += s[0];
                    ++partial.darkCount;
                }
            }
        },
        [&](const sSums& partial) {
            for (int32_t i = 0; i < 4; ++i)
                sums.bright[i] += partial.bright[i];
            for (int32_t i = 0; i < 3; ++i)
                sums.dark[i] += partial.dark[i];
            sums.brightCount += partial.brightCount;
            sums.darkCount += partial.darkCount;
        });
    if (!measured)
        return false;
    const int64_t* brightSums = sums.bright;
    const int64_t* darkSums = sums.dark;
    int64_t brightCount = sums.brightCount, darkCount = sums.darkCount;

    if (brightCount < 1)
        brightCount = 1;
    if (darkCount < 1)
        darkCount = 1;
    const int64_t brightLuma = brightSums[0] / brightCount;
    // Tables in pixel order B, G, R; channel c of R, G, B fills table 2 - c.
    uint8_t tables[3][256];
    for (int32_t c = 0; c < 3; ++c) {
        int64_t brightAverage = brightSums[1 + c] / brightCount;
        if (brightAverage < 1)
            brightAverage = 1;
        const int64_t darkAverage = darkSums[c] / darkCount;
        const float factor = float(brightLuma) / float(brightAverage);
        const bool corrected = brightAverage < brightLuma || darkAverage > darkLimit;
        uint8_t* table = tables[2 - c];
        for (int32_t v = 0; v < 256; ++v)
            table[v] = corrected ? ClampByte(static_cast<int64_t>(double(float(v)) * double(factor)))
                                 : static_cast<uint8_t>(v);
    }
    return ParallelRowPass(progress, height, [&](int32_t y) {
        MapRowToWords(destination, source, y,
                      [&tables](const uint8_t* s) { return LookUpChannels(tables[0], tables[1], tables[2], s); });
    });
}

}  // namespace Quorvane
