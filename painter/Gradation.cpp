#include "painter/Gradation.h"

#include <algorithm>

namespace Painter
{

namespace
{

// Writes one byte (at shift) of n entries from stops given as (position, byte value) pairs;
// the other bytes are kept.
template <typename Stops, typename ByteOf>
void BuildChannel(uint32_t* table, int64_t n, const Stops& stops, int shift, ByteOf byteOf)
{
    const uint32_t mask = ~(uint32_t(0xFF) << shift);
    auto put = [&](int64_t i, int32_t v) { table[i] = (table[i] & mask) | (uint32_t(v & 0xFF) << shift); };
    auto indexOf = [&](uint8_t position) { return n * position / 255; };

    const int64_t first = std::min(indexOf(stops.front().position), n);
    for (int64_t i = 0; i < first; ++i)
        put(i, byteOf(stops.front()));
    for (size_t s = 0; s + 1 < stops.size(); ++s) {
        const int64_t j0 = indexOf(stops[s].position), j1 = indexOf(stops[s + 1].position);
        const int32_t c0 = byteOf(stops[s]), c1 = byteOf(stops[s + 1]);
        // The division sits inside the loop: stops out of order or at equal positions never
        // enter it, so nothing divides by zero.
        for (int64_t t = 0; t < j1 - j0 && j0 + t < n; ++t)
            put(j0 + t, c0 + static_cast<int32_t>(t * (c1 - c0) / (j1 - j0)));
    }
    for (int64_t i = indexOf(stops.back().position); i < n; ++i)
        put(i, byteOf(stops.back()));
}

}  // namespace

cGradation::cGradation()
{
    colorStops.push_back({0, 0xFFFFFF, 0});
    colorStops.push_back({255, 0x000000, 0});
    alphaStops.push_back({0, 255});
}

void cGradation::Clear()
{
    std::vector<cColorStop>().swap(colorStops);
    std::vector<cAlphaStop>().swap(alphaStops);
}

bool cGradation::BuildTable(uint32_t* table, int32_t n) const
{
    if (n <= 0)
        return true;
    if (colorStops.empty()) {
        std::fill(table, table + n, 0xFF000000u);
    } else {
        for (int shift = 0; shift < 24; shift += 8)
            BuildChannel(table, n, colorStops, shift,
                         [shift](const cColorStop& s) { return int32_t((s.colour >> shift) & 0xFF); });
    }
    if (alphaStops.empty()) {
        for (int32_t i = 0; i < n; ++i)
            table[i] &= 0x00FFFFFFu;
    } else {
        BuildChannel(table, n, alphaStops, 24, [](const cAlphaStop& s) { return int32_t(s.alpha); });
    }
    return true;
}

}  // namespace Painter
