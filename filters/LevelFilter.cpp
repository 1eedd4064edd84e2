/*
 * Builds a gamma table for each of the four level records, bundles each with its held input limits
 * and output range, merges the four into one table per colour channel through BuildChannelTables,
 * then maps every row through those three tables in parallel.
 */
#include "filters/LevelFilter.h"

#include "filters/RowLoops.h"
#include "filters/ToneMapping_p.h"

#include <cmath>

namespace Quorvane
{

cFilter* cLevelFilter::Clone() const { return CloneOf(*this); }

void cLevelFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cLevelFilter::GetClassFlag() const { return true; }

void cLevelFilter::SetSampleParameters()
{
    for (sChannel& channel : channels)
        channel = sChannel{0, 1.0f, 255, 0, 255};
}

void cLevelFilter::SetDefaultParameters() { SetSampleParameters(); }

bool cLevelFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                         Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    sToneRecord records[4];
    for (int32_t j = 0; j < 4; ++j) {
        // T[i] = (i / 255)^(1 / gamma) in single precision, times 255.99, truncated. A gamma that
        // is not a positive finite number gives the identity table.
        const float gamma = channels[j].gamma;
        // gamma > 0 is false for NaN, zero and negative values, and isfinite excludes infinity;
        // example: gamma 2 gives exponent 0.5, so i = 64 maps to sqrt(64 / 255) × 255.99, about
        // 128.25, stored as 128.
        const bool usable = gamma > 0.0f && std::isfinite(gamma);
        const float exponent = usable ? 1.0f / gamma : 1.0f;
        for (int32_t i = 0; i < 256; ++i) {
            if (!usable) {
                table[j][i] = i;
                continue;
            }
            const float power = std::pow(static_cast<float>(i) / 255.0f, exponent);
            table[j][i] = TruncateClamped(double(power) * 255.99, 0, 255);
        }
        // Each record is given the member table of its channel, which stays alive while
        // BuildChannelTables reads it.
        records[j] = sToneRecord{HoldInputLimit(channels[j].inputBlack), HoldInputLimit(channels[j].inputWhite),
                                 channels[j].outputBlack, channels[j].outputWhite, table[j]};
    }
    uint8_t tables[3][256];
    BuildChannelTables(records, tables);
    return ParallelRowLoop(progress, source.GetHeight(),
                           [&](int32_t y) { MapRowThroughChannelTables(destination, source, y, tables); });
}

}  // namespace Quorvane
