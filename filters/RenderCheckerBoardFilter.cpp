/*
 * Fills each row of the destination with alternating cell colours through SequentialRowLoop, so
 * progress and cancellation are handled per row; the source and both rectangles are ignored.
 */
#include "filters/RenderCheckerBoardFilter.h"

#include "filters/RowLoops.h"

#include <algorithm>
#include <cstring>

namespace Quorvane
{

cRenderCheckerBoardFilter::cRenderCheckerBoardFilter() { wholePicture = 1; }

cFilter* cRenderCheckerBoardFilter::Clone() const { return CloneOf(*this); }

void cRenderCheckerBoardFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cRenderCheckerBoardFilter::SetSampleParameters()
{
    color1 = 0xFF000000u;
    color2 = 0xFFFFFFFFu;
    cellWidth = 4;
    cellHeight = 4;
}

void cRenderCheckerBoardFilter::SetDefaultParameters()
{
    color1 = 0xFF000000u;
    color2 = 0xFFFFFFFFu;
    cellWidth = 64;
    cellHeight = 64;
}

bool cRenderCheckerBoardFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                                      Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // An empty or non-Bgra32 destination gets width and height 0, so no row runs and the result
    // only says whether the progress was cancelled.
    const bool paintable = !destination.IsEmpty() && destination.GetFormat() == Painter::PixelFormat::Bgra32;
    const int32_t width = paintable ? destination.GetWidth() : 0;
    const int32_t height = paintable ? destination.GetHeight() : 0;
    // Clamped to 1 so the division by cellH and each cell's end always move forward.
    const int32_t cellW = std::max(cellWidth, 1);
    const int32_t cellH = std::max(cellHeight, 1);
    return SequentialRowLoop(progress, height, [&](int32_t y) {
        uint8_t* d = destination.GetRow(y);
        // Cells alternate along the row, starting with color1 on rows of even cell rows.
        bool odd = (y / cellH) % 2 != 0;
        for (int32_t x = 0; x < width; odd = !odd) {
            // Computed in 64 bits so x + cellW cannot overflow; the last cell is clipped to the
            // width, e.g. width 100 with 64-pixel cells gives 0..63 then 64..99.
            const int32_t end = static_cast<int32_t>(std::min<int64_t>(int64_t(x) + cellW, width));
            const uint32_t colour = odd ? color2 : color1;
            for (; x < end; ++x)
                std::memcpy(d + 4 * ptrdiff_t(x), &colour, 4);
        }
    });
}

}  // namespace Quorvane
