/*
 * Scan-converts edges into per-pixel coverage. After Reset, MoveTo and LineTo split each edge with
 * a DDA into row pieces and then cell pieces, and they add signed cover and area to the current
 * cell. SetCell records that cell into a column-sorted per-row list when the cell changes. Render
 * or RenderToChannel then records the pending cell, and Sweep walks each row left to right,
 * turning the running cover and each cell's area into coverage under the non-zero or even-odd
 * rule. The spans are merged when adjacent, batched, and given to the fill between its Begin and
 * End.
 */
#include "painter/Rasterizer.h"

#include "painter/Channel.h"
#include "painter/ChannelFill.h"
#include "painter/Fill.h"
#include "painter/Picture.h"

#include <algorithm>

namespace Painter
{

namespace
{

// q = floor(a / b) and r = a - q * b, 0 <= r < b, for b > 0.
inline void FloorDivMod(int64_t a, int64_t b, int64_t& q, int64_t& r)
{
    q = a / b;
    r = a % b;
    // C++ division truncates toward zero. For a = -7 and b = 4 that gives q = -1 and r = -3, which
    // this step corrects to q = -2 and r = 1.
    if (r < 0) {
        q -= 1;
        r += b;
    }
}

// Adds modulo 2^32: the cell sums stay 32-bit as they always were; absurd input (tens of
// thousands of edges through one cell) wraps instead of overflowing.
inline int32_t WrapAdd(int32_t a, int64_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

bool cRasterizer::Reset(int32_t width, int32_t height)
{
    // An out-of-range size leaves a 0 x 0 box, so later edges record nothing and Sweep emits
    // nothing; the false result is the only sign of it.
    const bool valid = width >= 0 && width <= kMaxSide && height >= 0 && height <= kMaxSide;
    if (!valid)
        width = height = 0;
    m_nonZero = false;
    m_width = width;
    m_height = height;
    m_rowHeads.assign(size_t(height), -1);
    m_cells.clear();
    m_cells.reserve(size_t(8) * size_t(height) + 256);
    m_area = 0;
    m_cover = 0;
    m_cellValid = false;
    return valid;
}

void cRasterizer::MoveTo(int32_t x, int32_t y)
{
    // Multiplying by 4 turns the input units of 1/64 pixel into the 1/256-pixel units the cells
    // use, so >> 8 gives the pixel.
    m_penX = int64_t(x) * 4;
    m_penY = int64_t(y) * 4;
    SetCell(m_penX >> 8, m_penY >> 8);
}

void cRasterizer::SetCell(int64_t column, int64_t row)
{
    // Every column left of the box folds into column -1, whose cover still counts for the row.
    // Every column at or past the width folds into one column at the width, which is never
    // recorded.
    int64_t c = std::min<int64_t>(column, m_width);
    if (c < 0)
        c = -1;
    const int64_t r = row;
    if (c != m_column || r != m_row) {
        if (m_cellValid)
            RecordCell();
        m_area = 0;
        m_cover = 0;
        m_column = static_cast<int32_t>(c);
        m_row = r;
    }
    m_cellValid = r >= 0 && r < m_height && c < m_width;
}

void cRasterizer::Accumulate(int64_t area, int64_t cover)
{
    m_area = WrapAdd(m_area, area);
    m_cover = WrapAdd(m_cover, cover);
}

void cRasterizer::RecordCell()
{
    if (m_area == 0 && m_cover == 0)
        return;
    const int32_t x = std::min(m_column, m_width);
    const size_t row = static_cast<size_t>(m_row);
    int32_t previous = -1;
    int32_t index = m_rowHeads[row];
    // The row's list stays sorted by column, so the walk either merges into an existing cell or
    // stops at the insertion point.
    while (index >= 0) {
        cCell& cell = m_cells[size_t(index)];
        if (cell.column == x) {
            cell.cover = WrapAdd(cell.cover, m_cover);
            cell.area = WrapAdd(cell.area, m_area);
            return;
        }
        if (cell.column > x)
            break;
        previous = index;
        index = cell.next;
    }
    // Indices are 32-bit: a box of at most 32767 x 32767 pixels holds fewer than 2^31 cells.
    const int32_t added = static_cast<int32_t>(m_cells.size());
    m_cells.push_back(cCell{x, index, m_cover, m_area});
    if (previous < 0)
        m_rowHeads[row] = added;
    else
        m_cells[size_t(previous)].next = added;
}

int64_t cRasterizer::CollapsedRun(int64_t c, int64_t c2, int32_t step) const
{
    // Columns left of the box all map to the cell at -1, columns at or right of its right
    // edge to the unrecorded cell at the width: stepping through them changes no cell.
    if (c < 0)
        return step > 0 ? std::min<int64_t>(c2, -1) - c : c - c2;
    // Right of the box, a step to the right runs all the way to c2, while a step to the left stops
    // at the width, where real columns begin again.
    if (c >= m_width)
        return step > 0 ? c2 - c : c - std::max<int64_t>(c2, m_width);
    return 0;
}

void cRasterizer::RenderPiece(int64_t row, int64_t x1, int32_t y1, int64_t x2, int32_t y2)
{
    int64_t c1 = x1 >> 8;
    const int64_t c2 = x2 >> 8;
    const int32_t f1 = static_cast<int32_t>(x1 - c1 * 256);
    const int32_t f2 = static_cast<int32_t>(x2 - c2 * 256);

    if (y1 == y2) {
        SetCell(c2, row);
        return;
    }
    // Within one cell the area is the trapezoid (f1 + f2) * dy, twice its true size in 1/256-pixel
    // units, which matches the 512 = 2 * 256 scale that Sweep applies to cover.
    if (c1 == c2) {
        Accumulate(int64_t(f1 + f2) * (y2 - y1), y2 - y1);
        return;
    }

    // The piece crosses several cells: walk them with a DDA on x, each crossed cell getting
    // its own share of the vertical extent.
    const int64_t dy = y2 - y1;
    // Example: x1 = 64, x2 = 576, y1 = 0, y2 = 256 gives shares of 96, 128 and 32 to columns 0, 1
    // and 2, in proportion to the 192, 256 and 64 units crossed in each.
    int32_t step, first;
    int64_t p, dx;
    if (x1 <= x2) {
        step = 1;
        first = 256;
        p = int64_t(256 - f1) * dy;
        dx = x2 - x1;
    } else {
        step = -1;
        first = 0;
        p = int64_t(f1) * dy;
        dx = x1 - x2;
    }
    int64_t delta, mod;
    FloorDivMod(p, dx, delta, mod);
    // The first cell's share spans from f1 to its far edge, which is 256 when going right and 0
    // when going left.
    Accumulate(int64_t(f1 + first) * delta, delta);
    c1 += step;
    SetCell(c1, row);
    int64_t y = y1 + delta;

    if (c1 != c2) {
        int64_t lift, rem;
        FloorDivMod(256 * dy, dx, lift, rem);
        // From here mod is kept in -dx..-1, so mod >= 0 marks the remainder reaching dx and a
        // carry of one.
        mod -= dx;
        while (c1 != c2) {
            const int64_t run = CollapsedRun(c1, c2, step);
            if (run > 0) {
                // run steps at once: the sum of their shares and the DDA's remainder after them.
                int64_t carries, m;
                FloorDivMod(mod + dx + run * rem, dx, carries, m);
                mod = m - dx;
                delta = run * lift + carries;
                // All those columns are one cell (-1 or the width), so their shares add in a
                // single Accumulate.
                Accumulate(256 * delta, delta);
                y += delta;
                c1 += run * step;
                SetCell(c1, row);
                continue;
            }
            delta = lift;
            mod += rem;
            if (mod >= 0) {
                mod -= dx;
                delta += 1;
            }
            Accumulate(256 * delta, delta);
            y += delta;
            c1 += step;
            SetCell(c1, row);
        }
    }
    // The last cell takes what is left, so the shares always sum to exactly y2 - y1, with no
    // rounding loss.
    delta = y2 - y;
    Accumulate(int64_t(f2 + 256 - first) * delta, delta);
}

void cRasterizer::LineTo(int32_t x, int32_t y)
{
    const int64_t X = int64_t(x) * 4;
    const int64_t Y = int64_t(y) * 4;
    int64_t r1 = m_penY >> 8;
    const int64_t r2 = Y >> 8;
    const int32_t fy1 = static_cast<int32_t>(m_penY - r1 * 256);
    const int32_t fy2 = static_cast<int32_t>(Y - r2 * 256);

    if ((r1 < 0 && r2 < 0) || (r1 > m_height && r2 > m_height)) {
        m_penX = X;
        m_penY = Y;
        return;
    }
    if (r1 == r2) {
        RenderPiece(r1, m_penX, fy1, X, fy2);
        m_penX = X;
        m_penY = Y;
        return;
    }

    // The edge crosses several rows: walk them with a DDA on y.
    const int64_t dx = X - m_penX;
    int32_t step, first;
    int64_t p, dy;
    if (Y > m_penY) {
        p = int64_t(256 - fy1) * dx;
        first = 256;
        step = 1;
        dy = Y - m_penY;
    } else {
        p = int64_t(fy1) * dx;
        first = 0;
        step = -1;
        dy = m_penY - Y;
    }
    int64_t delta, mod;
    FloorDivMod(p, dy, delta, mod);
    // xx is the x where the edge leaves the first row; each further full row then adds 256 * dx /
    // dy, with the remainder carried through mod.
    int64_t xx = m_penX + delta;
    RenderPiece(r1, m_penX, fy1, xx, first);
    r1 += step;
    // The next row's first cell must be current before RenderPiece runs, because its first
    // Accumulate goes into the current cell.
    SetCell(xx >> 8, r1);

    if (r1 != r2) {
        int64_t lift, rem;
        FloorDivMod(256 * dx, dy, lift, rem);
        mod -= dy;
        const int64_t top = 0;
        const int64_t bottom = m_height;  // exclusive
        while (r1 != r2) {
            // Rows beyond the far side of the box are never recorded: the rest of the edge
            // only moves the current cell to the pen's.
            if ((step > 0 && r1 >= bottom) || (step < 0 && r1 < top)) {
                m_penX = X;
                m_penY = Y;
                SetCell(X >> 8, r2);
                return;
            }
            // Rows before the near side are not recorded either: step over them at once.
            const int64_t run = step > 0 ? (r1 < top ? std::min(top, r2) - r1 : 0)
                                         : (r1 >= bottom ? r1 - std::max(bottom - 1, r2) : 0);
            if (run > 0) {
                int64_t carries, m;
                FloorDivMod(mod + dy + run * rem, dy, carries, m);
                mod = m - dy;
                xx += run * lift + carries;
                r1 += run * step;
                SetCell(xx >> 8, r1);
                continue;
            }
            delta = lift;
            mod += rem;
            if (mod >= 0) {
                mod -= dy;
                delta += 1;
            }
            const int64_t x2 = xx + delta;
            // A full row runs from the edge it enters by (256 - first) to the edge it leaves by
            // (first).
            RenderPiece(r1, xx, 256 - first, x2, first);
            xx = x2;
            r1 += step;
            SetCell(xx >> 8, r1);
        }
    }
    RenderPiece(r2, xx, 256 - first, X, fy2);
    m_penX = X;
    m_penY = Y;
}

void cRasterizer::EmitSpan(int32_t x, int32_t y, int64_t area, int32_t length)
{
    // Shifting right by 9 brings cover * 512 - area down to 0..256 per winding; a fully covered
    // pixel with cover 256 gives 256.
    int64_t coverage = area >> 9;
    if (coverage < 0)
        coverage = -coverage;
    // Non-zero: two or more windings, for example 512, saturate to 255.
    if (m_nonZero) {
        if (coverage >= 256)
            coverage = 255;
    } else {
        // Even-odd: coverage folds with period 512, so two windings (512) give 0 and 300 gives
        // 212.
        coverage &= 511;
        if (coverage > 256)
            coverage = 512 - coverage;
        else if (coverage == 256)
            coverage = 255;
    }
    if (coverage == 0)
        return;

    x += m_offsetX;
    y += m_offsetY;
    // A span directly after the last one, on the same row and with the same coverage, only
    // lengthens it.
    if (m_spanCount > 0) {
        cSpan& last = m_spans[m_spanCount - 1];
        if (last.y == int16_t(y) && int32_t(last.x) + last.length == x && last.coverage == coverage) {
            last.length = static_cast<uint16_t>(last.length + length);
            return;
        }
    }
    if (m_spanCount == kSpanBatch)
        FlushSpans();
    cSpan& span = m_spans[m_spanCount++];
    span.x = static_cast<int16_t>(x);
    span.y = static_cast<int16_t>(y);
    span.length = static_cast<uint16_t>(length);
    span.coverage = static_cast<uint8_t>(coverage);
}

void cRasterizer::FlushSpans()
{
    if (m_spanCount > 0 && m_fill != nullptr)
        m_fill->FillSpans(m_spanCount, m_spans);
    m_spanCount = 0;
}

void cRasterizer::Sweep(cFill* fill)
{
    m_fill = fill;
    m_spanCount = 0;
    const int32_t width = m_width;
    for (int32_t row = 0; row < m_height; ++row) {
        // cover is the running winding total from the left: each cell's cover applies to every
        // pixel right of it.
        int64_t cover = 0;
        int32_t x = 0;
        for (int32_t index = m_rowHeads[size_t(row)]; index >= 0;) {
            const cCell& cell = m_cells[size_t(index)];
            if (cell.column > x && cover != 0)
                EmitSpan(x, row, cover * 512, cell.column - x);
            cover += cell.cover;
            // For example, cover 256 and area 65536 give 131072 - 65536 = 65536, and 65536 >> 9 =
            // 128, so the pixel is half covered.
            const int64_t a = cover * 512 - cell.area;
            // Column -1 only carries cover in from edges left of the box; its own area is never
            // drawn.
            if (a != 0 && cell.column >= 0)
                EmitSpan(cell.column, row, a, 1);
            x = cell.column + 1;
            index = cell.next;
        }
        if (x < width && cover != 0)
            EmitSpan(x, row, cover * 512, width - x);
    }
    FlushSpans();
    m_fill = nullptr;
}

void cRasterizer::Render(cPicture* target, cFill* fill, int32_t offsetX, int32_t offsetY)
{
    if (fill == nullptr)
        return;
    m_nonZero = fill->nonZero;
    // The current cell joins the list only when the cell changes, so its pending sums are recorded
    // here.
    if (m_cellValid)
        RecordCell();
    // The sums are zeroed so that a second Render, or further edges in the same cell, do not add
    // the recorded sums again.
    m_area = 0;
    m_cover = 0;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    const int32_t width = m_width;
    const int32_t height = m_height;
    // The rectangle wraps like the span coordinates for offsets near the int32 limits.
    const cRect rectangle(offsetX, offsetY, static_cast<int32_t>(int64_t(offsetX) + width),
                          static_cast<int32_t>(int64_t(offsetY) + height));
    fill->Begin(cFillTarget(target), rectangle);
    Sweep(fill);
    fill->End();
}

void cRasterizer::RenderToChannel(cChannel& channel)
{
    m_nonZero = true;
    if (m_cellValid)
        RecordCell();
    m_area = 0;
    m_cover = 0;
    m_offsetX = 0;
    m_offsetY = 0;
    cChannelFill fill;
    fill.nonZero = true;
    fill.Begin(cFillTarget(&channel), cRect(0, 0, channel.GetWidth(), channel.GetHeight()));
    Sweep(&fill);
    fill.End();
}

}  // namespace Painter
