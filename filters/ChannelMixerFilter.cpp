/*
 * Builds one sTerms table per output channel and maps every row in parallel, packing each pixel's
 * clamped sums into a BGRA word with the source alpha kept. Monochrome mode builds only the
 * monoMix table and writes its single value into B, G and R.
 */
#include "filters/ChannelMixerFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

namespace
{

// The terms of one output channel: terms[c][v] = v * percentage / 100 for the pixel's B (c 0),
// G (1) and R (2), each truncated on its own. 64 bits: a percentage may be any 32-bit number.
struct sTerms
{
    int64_t terms[3][256];

    explicit sTerms(const cChannelMixerFilter::sMix& mix)
    {
        const int64_t percentages[3] = {mix.blue, mix.green, mix.red};
        for (int32_t c = 0; c < 3; ++c)
            for (int64_t v = 0; v < 256; ++v)
                terms[c][v] = v * percentages[c] / 100;
    }

    uint32_t operator()(const uint8_t* s) const
    {
        // The sum stays in 64 bits until ClampByte, so overshoot saturates instead of wrapping.
        // For example, 150% of R = 200 gives 300, which is stored as 255.
        return ClampByte(terms[2][s[2]] + terms[1][s[1]] + terms[0][s[0]]);
    }
};

}  // namespace

cFilter* cChannelMixerFilter::Clone() const { return CloneOf(*this); }

void cChannelMixerFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cChannelMixerFilter::SetSampleParameters() { SetDefaultParameters(); }

void cChannelMixerFilter::SetDefaultParameters()
{
    monoMix = {33, 33, 34, 0};
    redOutput = {0, 0, 100, 0};
    greenOutput = {0, 100, 0, 0};
    blueOutput = {100, 0, 0, 0};
}

bool cChannelMixerFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                                Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t height = source.GetHeight();
    if (monochrome) {
        const sTerms mix(monoMix);
        return ParallelRowLoop(progress, height, [&](int32_t y) {
            MapRowToWords(destination, source, y, [&mix](const uint8_t* s) {
                const uint32_t v = mix(s);
                // v is at most 255 after ClampByte, so each shift fills exactly one byte.
                return v | v << 8 | v << 16 | uint32_t(s[3]) << 24;
            });
        });
    }
    const sTerms red(redOutput), green(greenOutput), blue(blueOutput);
    return ParallelRowLoop(progress, height, [&](int32_t y) {
        MapRowToWords(destination, source, y, [&](const uint8_t* s) {
            return blue(s) | green(s) << 8 | red(s) << 16 | uint32_t(s[3]) << 24;
        });
    });
}

}  // namespace Quorvane
