/*
 * Recolours a picture by grey level with three colours. Apply rebuilds the 256-entry table from
 * the current shadow, mid-tone and highlight colours with BuildTable, then hands it to
 * ApplyToneMap, which blends table[(B + G + R) / 3] over each pixel.
 */
#include "filters/TritoneFilter.h"

#include "filters/ToneMap_p.h"

namespace Quorvane
{

namespace
{

int32_t ByteOf(uint32_t colour, int32_t shift) { return static_cast<int32_t>((colour >> shift) & 0xFF); }

}  // namespace

cFilter* cTritoneFilter::Clone() const { return CloneOf(*this); }

void cTritoneFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cTritoneFilter::SetSampleParameters() { SetDefaultParameters(); }

void cTritoneFilter::SetDefaultParameters()
{
    highlightColor = 0xFF00A5FF;
    midtoneColor = 0xFF405986;
    shadowColor = 0xFF150718;
}

void cTritoneFilter::BuildTable()
{
    for (int32_t i = 0; i < 256; ++i) {
        uint32_t entry = 0;
        for (int32_t shift = 0; shift < 32; shift += 8) {
            const int32_t shadow = ByteOf(shadowColor, shift), mid = ByteOf(midtoneColor, shift);
            const int32_t high = ByteOf(highlightColor, shift);
            // Each byte, alpha included, is interpolated with truncating integer division. For the
            // default red at i = 64 this gives 21 + (64 − 21) × 64 / 127 = 21 + 21 = 42. i = 127
            // gives the mid-tone exactly and i = 255 the highlight.
            const int32_t value = i <= 127 ? shadow + (mid - shadow) * i / 127 : mid + (high - mid) * (i - 127) / 128;
            entry |= uint32_t(value) << shift;
        }
        table[i] = entry;
    }
}

bool cTritoneFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                           Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // Rebuilt on every call so colour changes made since the last Apply take effect.
    BuildTable();
    return ApplyToneMap(destination, source, table, progress);
}

}  // namespace Quorvane
