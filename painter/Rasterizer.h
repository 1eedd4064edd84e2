#pragma once
// The anti-aliased scanline rasterizer: turns closed outlines made of straight edges into
// runs of equal coverage for a span fill, with the non-zero or the even-odd winding rule.
//
// A rasterizer lives for one pass: construct, Reset to the box size, feed contours (MoveTo,
// LineTo..., and a closing LineTo back to the contour's first point: the rasterizer never
// closes contours itself), then one Render or RenderToChannel.
//
// Coordinates are 26.6 fixed point (1/64 pixel) relative to the box's top-left corner and
// are kept inside as 24.8 (1/256 pixel) in 64 bits, so any int32 input is safe. Per pixel
// cell the edges accumulate a signed cover (vertical extent, 256 = one pixel) and area (twice
// the area left of the edge, in 1/65536 pixel^2); the sweep turns them into coverage row by
// row. Edges are clipped by the cell rules: rows outside the box and cells right of it are
// never recorded, cells left of it collapse into column -1, which adds its cover to the row
// without producing spans of its own.

#include "painter/Span.h"

#include <cstdint>
#include <vector>

namespace Painter
{

class cChannel;
class cFill;
class cPicture;

class cRasterizer
{
public:
    static constexpr int32_t kMaxSide = 32767;
    static constexpr int32_t kSpanBatch = 256;

    cRasterizer() = default;
    cRasterizer(const cRasterizer&) = delete;
    cRasterizer& operator=(const cRasterizer&) = delete;

    // Prepares a pass for a box of width x height pixels with the even-odd rule and no
    // cells. False, leaving an empty box that renders nothing, when a side is outside
    // 0..32767 (span coordinates are 16-bit).
    bool Reset(int32_t width, int32_t height);
    // Starts a contour at (x, y) in 1/64 pixel.
    void MoveTo(int32_t x, int32_t y);
    // Adds the edge from the pen to (x, y) in 1/64 pixel and moves the pen there.
    void LineTo(int32_t x, int32_t y);

    // Sweeps the cells into the fill with the fill's winding rule, between Begin(target,
    // {offsetX, offsetY, offsetX + width, offsetY + height}) and End. Spans are moved by
    // (offsetX, offsetY) into target coordinates and arrive row by row from the top, left to
    // right, in batches of at most 256 (every batch but the last holds exactly 256).
    void Render(cPicture* target, cFill* fill, int32_t offsetX, int32_t offsetY);
    // Sweeps with the non-zero rule into a channel fill on the channel (box coordinates).
    // The box is expected to be the channel's size.
    void RenderToChannel(cChannel& channel);

private:
    // One pixel cell that edges crossed. The cells of a row form a list sorted by column.
    struct cCell
    {
        int32_t column;  // -1 for every cell left of the box
        int32_t next;    // index of the row's next cell in m_cells, -1 for the last
        int32_t cover;
        int32_t area;
    };

    void SetCell(int64_t column, int64_t row);
    void RecordCell();
    void Accumulate(int64_t area, int64_t cover);
    // How many DDA steps from column c towards c2 stay in the same collapsed cell.
    int64_t CollapsedRun(int64_t c, int64_t c2, int32_t step) const;
    void RenderPiece(int64_t row, int64_t x1, int32_t y1, int64_t x2, int32_t y2);
    void Sweep(cFill* fill);
    void EmitSpan(int32_t x, int32_t y, int64_t area, int32_t length);
    void FlushSpans();

    // The box's size in pixels; cells are kept relative to its top-left corner.
    int32_t m_width = 0;
    int32_t m_height = 0;
    // The current cell: its column is -1..width after clipping, its row is unbounded.
    int32_t m_column = -1;
    int64_t m_row = -1;
    int32_t m_area = 0;
    int32_t m_cover = 0;
    bool m_cellValid = false;
    int64_t m_penX = 0;  // 1/256 pixel
    int64_t m_penY = 0;
    std::vector<cCell> m_cells;
    std::vector<int32_t> m_rowHeads;
    cSpan m_spans[kSpanBatch];
    int32_t m_spanCount = 0;
    bool m_nonZero = false;
    cFill* m_fill = nullptr;
    int32_t m_offsetX = 0;
    int32_t m_offsetY = 0;
};

}  // namespace Painter
