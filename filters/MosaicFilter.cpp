#include "filters/MosaicFilter.h"

#include "base/Narrowing.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace Quorvane
{

namespace
{

// A sum of channel values weighted by repetition counts. Up to 255 × 2^56 it is kept in one
// 64-bit word; cells larger than 2^56 pixels (both sides beyond 2^25, so one cell holds the whole
// picture) need the two-word form below.
struct sNarrowSum
{
    uint64_t value = 0;

    void Add(uint64_t rowSum, uint64_t weight) { value += rowSum * weight; }
    uint8_t Quotient(uint64_t area) const { return static_cast<uint8_t>(value / area); }
};

struct sWideSum
{
    uint64_t high = 0;
    uint64_t low = 0;

    // The 128-bit product of two 64-bit numbers, as (high, low).
    static void Multiply(uint64_t a, uint64_t b, uint64_t& high, uint64_t& low)
    {
        const uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
        const uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
        const uint64_t ll = aLow * bLow, lh = aLow * bHigh, hl = aHigh * bLow, hh = aHigh * bHigh;
        const uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
        low = (middle << 32) | (ll & 0xFFFFFFFFu);
        high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
    }

    void Add(uint64_t rowSum, uint64_t weight)
    {
        uint64_t h, l;
        Multiply(rowSum, weight, h, l);
        low += l;
        high += h + (low < l ? 1 : 0);
    }

    // The largest q with q × area <= the sum; the sum is a mean times area, so q lies in 0..255.
    uint8_t Quotient(uint64_t area) const
    {
        uint32_t q = 0;
        for (uint32_t bit = 128; bit != 0; bit >>= 1) {
            uint64_t h, l;
            Multiply(area, q | bit, h, l);
            if (h < high || (h == high && l <= low))
                q |= bit;
        }
        return static_cast<uint8_t>(q);
    }
};

// One row of cells: rows [y0, y0 + cellHeight) of the source, clamped to the picture, and every
// cell of them; then the cells' colours into the destination. All rows of the cell row are read
// before any is written, so the destination may be the source.
template <class Sum>
void MosaicCellRow(Painter::cPicture& destination, const Painter::cPicture& source, int64_t y0, int64_t cellWidth,
                   int64_t cellHeight, std::vector<Sum>& sums, std::vector<uint32_t>& colours)
{
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    const int64_t cells = static_cast<int64_t>(colours.size());
    std::fill(sums.begin(), sums.end(), Sum());
    const int32_t yEnd = static_cast<int32_t>(std::min<int64_t>(y0 + cellHeight, height));
    // Positions past the bottom edge repeat the last row: it counts that many times more.
    const uint64_t extraRows = static_cast<uint64_t>(std::max<int64_t>(y0 + cellHeight - height, 0));
    for (int32_t y = static_cast<int32_t>(y0); y < yEnd; ++y) {
        const uint64_t rowWeight = 1 + (y == height - 1 ? extraRows : 0);
        const uint8_t* s = source.GetRow(y);
        for (int64_t j = 0; j < cells; ++j) {
            const int64_t x0 = j * cellWidth;
            const int32_t xEnd = static_cast<int32_t>(std::min<int64_t>(x0 + cellWidth, width));
            uint32_t b = 0, g = 0, r = 0, a = 0;  // at most 255 × 32767 each
            for (int32_t x = static_cast<int32_t>(x0); x < xEnd; ++x) {
                const uint8_t* p = s + 4 * ptrdiff_t(x);
                b += p[0];
                g += p[1];
                r += p[2];
                a += p[3];
            }
            uint64_t rowSums[4] = {b, g, r, a};
            // Positions past the right edge repeat the last column.
            const int64_t extraColumns = x0 + cellWidth - width;
            if (extraColumns > 0) {
                const uint8_t* last = s + 4 * ptrdiff_t(width - 1);
                for (int c = 0; c < 4; ++c)
                    rowSums[c] += uint64_t(last[c]) * uint64_t(extraColumns);
            }
            for (int c = 0; c < 4; ++c)
                sums[4 * j + c].Add(rowSums[c], rowWeight);
        }
    }
    const uint64_t area = static_cast<uint64_t>(cellWidth) * static_cast<uint64_t>(cellHeight);
    for (int64_t j = 0; j < cells; ++j) {
        const Sum* sum = &sums[4 * j];
        colours[j] = uint32_t(sum[0].Quotient(area)) | uint32_t(sum[1].Quotient(area)) << 8 |
                     uint32_t(sum[2].Quotient(area)) << 16 | uint32_t(sum[3].Quotient(area)) << 24;
    }
    for (int32_t y = static_cast<int32_t>(y0); y < yEnd; ++y) {
        uint8_t* d = destination.GetRow(y);
        for (int64_t j = 0; j < cells; ++j) {
            const int32_t xEnd = static_cast<int32_t>(std::min<int64_t>((j + 1) * cellWidth, width));
            for (int32_t x = static_cast<int32_t>(j * cellWidth); x < xEnd; ++x)
                std::memcpy(d + 4 * ptrdiff_t(x), &colours[j], 4);
        }
    }
}

}  // namespace

cFilter* cMosaicFilter::Clone() const { return CloneOf(*this); }

void cMosaicFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cMosaicFilter::SetSampleParameters()
{
    cellWidth = 8;
    cellHeight = 8;
}

void cMosaicFilter::SetDefaultParameters() { SetSampleParameters(); }

cRect cMosaicFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    const int64_t dx = cellWidth, dy = cellHeight;
    return cRect(SaturateToInt32(input.left - dx), SaturateToInt32(input.top - dy), SaturateToInt32(input.right + dx),
                 SaturateToInt32(input.bottom + dy));
}

bool cMosaicFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                          Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // The source's size: the cells read the source up to its last column and row.
    const int64_t width = source.GetWidth();
    const int64_t height = source.GetHeight();
    const int64_t cellW = std::max(cellWidth, 1);
    const int64_t cellH = std::max(cellHeight, 1);
    const int64_t columns = width > 0 ? (width + cellW - 1) / cellW : 0;
    const int64_t rows = height > 0 && width > 0 ? (height + cellH - 1) / cellH : 0;
    progress.Begin(static_cast<int32_t>(rows), 0);
    const int32_t base = progress.GetPos();
    try {
        std::vector<uint32_t> colours(static_cast<size_t>(columns));
        const bool wide = static_cast<uint64_t>(cellW) * static_cast<uint64_t>(cellH) >= (uint64_t(1) << 56);
        std::vector<sNarrowSum> narrow(wide ? 0 : 4 * static_cast<size_t>(columns));
        std::vector<sWideSum> wideSums(wide ? 4 * static_cast<size_t>(columns) : 0);
        for (int64_t i = 0; i < rows; ++i) {
            if (progress.IsCancelled())
                break;
            progress.SetPos(base + static_cast<int32_t>(i) + 1);
            if (wide)
                MosaicCellRow(destination, source, i * cellH, cellW, cellH, wideSums, colours);
            else
                MosaicCellRow(destination, source, i * cellH, cellW, cellH, narrow, colours);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return !progress.IsCancelled();
}

}  // namespace Quorvane
