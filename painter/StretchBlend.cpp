// The stretched blending walk: one row loop per mode, the source position advanced by
// additions only, the weights taken from the exact remainders. A band of rows starts its vertical
// walk at its own first row, at the same position and remainder the additions reach, so large
// areas blend in bands on the pool unless the source shares memory with the target's rows. Inside
// a loop scope whose cancellation has been cancelled no further band starts (see RowBands_p.h).

#include "painter/BlendMode_p.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "painter/RowBands_p.h"
#include "painter/RowSpan.h"

#include <algorithm>
#include <cstddef>

namespace Painter
{
namespace
{

// Areas of at least this many pixels blend in bands on the pool.
constexpr int64_t kStretchParallelPixels = 65536;

// One axis of the walk: integer position and remainder in units of 1 / destination size.
struct cAxisWalk
{
    // Denominator of the remainder: after each Advance the remainder stays in 0..destSize - 1.
    int64_t destSize;
    int64_t stepWhole;  // source size / destination size
    int64_t stepRest;   // source size % destination size
    // Source position and remainder for the destination offset given to the constructor, so a walk
    // can start at any row or column.
    int32_t startPos;
    int64_t startRest;

    // Finds the start as sourceStart + offset * sourceSize / destination, split exactly into whole
    // part and remainder. Example: destination 4, source 10, sourceStart 0, offset 3 give product
    // 30, startPos 7 and startRest 2, which is source position 7.5; the step is 2 whole and 2
    // rest.
    cAxisWalk(int64_t destination, int64_t sourceSize, int32_t sourceStart, int64_t offset)
        : destSize(destination), stepWhole(sourceSize / destination), stepRest(sourceSize % destination)
    {
        // Offset and size are int32 range, so their product fits in 64 bits without overflow.
        const int64_t product = offset * sourceSize;
        startPos = static_cast<int32_t>(sourceStart + product / destination);
        startRest = product % destination;
    }

    // Adds one destination pixel's step and carries the remainder. The position therefore always
    // equals sourceStart + offset * sourceSize / destSize exactly, which lets a band recompute its
    // start instead of walking from the top. Example: pos 7, rest 2 plus 2 and 2 gives rest 4,
    // which is at least 4, so pos becomes 10 and rest 0; direct: 4 * 10 / 4 = 10.
    void Advance(int32_t& pos, int64_t& rest) const
    {
        pos += static_cast<int32_t>(stepWhole);
        rest += stepRest;
        if (rest >= destSize) {
            rest -= destSize;
            ++pos;
        }
    }

    // The fraction rest / destSize in 256ths, 0..255; rest 2 of 4 gives 128.
    int32_t Weight(int64_t rest) const { return static_cast<int32_t>((rest * 256) / destSize); }
};

// Everything one band of rows needs. Bands copy it and replace only area and yWalk.
struct cStretchJob
{
    const cPicture* source;
    cPicture* target;
    cRect area;
    cAxisWalk xWalk;
    cAxisWalk yWalk;
    int32_t opacity;
};

// Bilinear mix of the four neighbours, channels first to last - 1 (all four, or alpha only).
template <int kFirst>
inline void Sample(uint8_t* out, const uint8_t* p, const uint8_t* right, const uint8_t* below,
                   const uint8_t* diagonal, int32_t fx, int32_t fy)
{
    // The four weights always sum to 256 * 256, so the shift by 16 brings the mix back to 0..255.
    // With fx = fy = 128 each weight is 16384.
    const int32_t wP = (256 - fx) * (256 - fy);
    const int32_t wR = fx * (256 - fy);
    const int32_t wB = (256 - fx) * fy;
    const int32_t wD = fx * fy;
    // With kFirst 3 only the alpha channel is mixed, and the colour channels of the output keep
    // what the caller put there.
    for (int c = kFirst; c < 4; ++c)
        out[c] = static_cast<uint8_t>((wP * p[c] + wR * right[c] + wB * below[c] + wD * diagonal[c]) >> 16);
}

// Walks the job's area row by row. The vertical walk runs across rows, and the horizontal walk
// restarts at xWalk's start on every row, so each row samples the same source columns.
template <class Op, int kFirst>
void StretchRows(const cStretchJob& job)
{
    const cPicture& source = *job.source;
    // Edges are those of the whole source picture, not of the source rectangle, so samples at the
    // rectangle's right or bottom edge mix in neighbours beyond it where the picture continues.
    const int32_t lastColumn = source.GetWidth() - 1;
    const int32_t lastRow = source.GetHeight() - 1;
    const ptrdiff_t stride = source.GetStride();
    int32_t sy = job.yWalk.startPos;
    int64_t ey = job.yWalk.startRest;
    for (int32_t y = job.area.top; y < job.area.bottom; ++y) {
        const int32_t fy = job.yWalk.Weight(ey);
        uint8_t* d = job.target->GetPixel(job.area.left, y);
        int32_t sx = job.xWalk.startPos;
        int64_t ex = job.xWalk.startRest;
        for (int32_t x = job.area.left; x < job.area.right; ++x, d += 4) {
            const int32_t fx = job.xWalk.Weight(ex);
            const uint8_t* p = source.GetPixel(sx, sy);
            const uint8_t* right = p + 4;
            const uint8_t* below = p + stride;
            const uint8_t* diagonal = below + 4;
            // On the last row the pixel below becomes this pixel, and on the last column the right
            // neighbour does; in either case the diagonal falls back to this pixel. This keeps
            // every read inside the picture.
            if (sy == lastRow) {
                below = p;
                diagonal = p;
                if (sx == lastColumn)
                    right = p;
            } else if (sx == lastColumn) {
                right = p;
                diagonal = p;
            }
            // Zeroed, so the alpha-only sampling for Erase hands the rule zero colour channels.
            uint8_t s[4] = {0, 0, 0, 0};
            Sample<kFirst>(s, p, right, below, diagonal, fx, fy);
            // The mode's per-pixel rule combines the sample into the target pixel with the job's
            // opacity.
            Op::template Pixel<false>(d, s, job.opacity, 255);
            job.xWalk.Advance(sx, ex);
        }
        job.yWalk.Advance(sy, ey);
    }
}

// The row loop of a stretching mode over the job's area; nothing for the modes without a stretched rule.
void StretchArea(const cStretchJob& job, BlendMode mode)
{
    using namespace BlendRules;
    // Some modes share one rule: Add and Dodge use cAdd, and Burn and Subtract use cBurn. Erase
    // samples alpha only.
    switch (mode) {
    case BlendMode::Normal: StretchRows<cNormalOp, 0>(job); break;
    case BlendMode::Add:
    case BlendMode::Dodge: StretchRows<cChannelOp<cAdd>, 0>(job); break;
    case BlendMode::Average: StretchRows<cChannelOp<cAverage>, 0>(job); break;
    case BlendMode::Burn:
    case BlendMode::Subtract: StretchRows<cChannelOp<cBurn>, 0>(job); break;
    case BlendMode::ColorBurn: StretchRows<cChannelOp<cColorBurn>, 0>(job); break;
    case BlendMode::Color: StretchRows<cHlsOp<cHlsColor>, 0>(job); break;
    case BlendMode::ColorDodge: StretchRows<cChannelOp<cColorDodge>, 0>(job); break;
    case BlendMode::Darken: StretchRows<cChannelOp<cDarken>, 0>(job); break;
    case BlendMode::Difference: StretchRows<cChannelOp<cDifference>, 0>(job); break;
    case BlendMode::Exclusion: StretchRows<cChannelOp<cExclusion>, 0>(job); break;
    case BlendMode::HardLight: StretchRows<cChannelOp<cHardLight>, 0>(job); break;
    case BlendMode::Hue: StretchRows<cHlsOp<cHlsHue>, 0>(job); break;
    case BlendMode::Lighten: StretchRows<cChannelOp<cLighten>, 0>(job); break;
    case BlendMode::Multiply: StretchRows<cChannelOp<cMultiply>, 0>(job); break;
    case BlendMode::Negation: StretchRows<cChannelOp<cNegation>, 0>(job); break;
    case BlendMode::Overlay: StretchRows<cChannelOp<cOverlay>, 0>(job); break;
    case BlendMode::PinLight: StretchRows<cChannelOp<cPinLight>, 0>(job); break;
    case BlendMode::Saturation: StretchRows<cHlsOp<cHlsSaturation>, 0>(job); break;
    case BlendMode::Screen: StretchRows<cChannelOp<cScreen>, 0>(job); break;
    case BlendMode::SoftLight: StretchRows<cChannelOp<cSoftLight>, 0>(job); break;
    case BlendMode::Value: StretchRows<cHlsOp<cHlsValue>, 0>(job); break;
    case BlendMode::Erase: StretchRows<cEraseOp, 3>(job); break;
    case BlendMode::PaintThrough: StretchRows<cPaintThroughOp, 0>(job); break;
    default: break;  // no stretched rule
    }
}

}  // namespace

// Returns early for an empty destination, a bad source or unequal sizes handled elsewhere.
// Otherwise it clips the destination to the context's clip and the target, builds walks that start
// at the clipped corner, and runs StretchArea over row bands, serially or on the pool.
void cRenderContext::BlendPictureStretched(const cPicture* source, BlendMode mode, uint8_t opacity, cRect destRect,
                                           cRect sourceRect)
{
    cRenderContext& context = *this;
    if (destRect.right <= destRect.left || destRect.bottom <= destRect.top)
        return;
    if (source == nullptr || source->IsEmpty() || sourceRect.right <= sourceRect.left ||
        sourceRect.bottom <= sourceRect.top || !source->GetRect().Contains(sourceRect))
        return;
    const int64_t destWidth = int64_t(destRect.right) - destRect.left;
    const int64_t destHeight = int64_t(destRect.bottom) - destRect.top;
    const int64_t sourceWidth = int64_t(sourceRect.right) - sourceRect.left;
    const int64_t sourceHeight = int64_t(sourceRect.bottom) - sourceRect.top;
    // Equal sizes need no resampling and go to BlendPicture, which also applies the mask; the
    // target and clip checks below belong to the stretched path only.
    if (destWidth == sourceWidth && destHeight == sourceHeight) {
        context.BlendPicture(destRect.left, destRect.top, source, sourceRect, mode, opacity);
        return;
    }

    cPicture* target = context.target;
    if (target == nullptr || target->IsEmpty())
        return;
    cRect clip;
    // Intersecting the clip with the target's rectangle keeps the area inside the target's pixels.
    if (!context.clip.GetIntersection(target->GetRect(), clip))
        return;
    // Right and bottom edges are exclusive, so rectangles that only touch draw nothing.
    if (destRect.left >= clip.right || destRect.top >= clip.bottom || clip.left >= destRect.right ||
        clip.top >= destRect.bottom)
        return;
    // Example: destRect (0,0,100,100) and clip (20,10,50,200) give area (20,10,50,100).
    const cRect area(std::max(destRect.left, clip.left), std::max(destRect.top, clip.top),
                     std::min(destRect.right, clip.right), std::min(destRect.bottom, clip.bottom));

    // The walks start at the area's offset inside destRect, so clipping does not shift the sampled
    // source. Example: destination width 100, source width 50 and offset 20 give startPos
    // sourceRect.left + 10 with remainder 0.
    const cStretchJob job{source,
                          target,
                          area,
                          cAxisWalk(destWidth, sourceWidth, sourceRect.left, int64_t(area.left) - destRect.left),
                          cAxisWalk(destHeight, sourceHeight, sourceRect.top, int64_t(area.top) - destRect.top),
                          opacity};
    const int32_t width = area.GetWidth(), height = area.GetHeight();
    // Small areas, and targets whose rows share memory with the source, stay serial. When they
    // share memory, bands running in any order would change the pixels that other bands sample.
    const bool parallel =
        int64_t(width) * height >= kStretchParallelPixels &&
        !cRowSpan(target->GetPixel(area.left, area.top), target->GetStride(), width, height)
             .Overlaps(cRowSpan(source->GetPixel(0, 0), source->GetStride(), source->GetWidth(), source->GetHeight()));
    // first and end are rows relative to area.top, end exclusive.
    ForEachRowBand(height, parallel, [&](int32_t first, int32_t end) {
        cStretchJob band = job;
        band.area.top = area.top + first;
        band.area.bottom = area.top + end;
        // Rebuilding the vertical walk from the band's own top gives the same position and
        // remainder that advancing from area.top would reach. The horizontal walk is kept, since
        // the columns do not change.
        band.yWalk = cAxisWalk(destHeight, sourceHeight, sourceRect.top, int64_t(band.area.top) - destRect.top);
        StretchArea(band, mode);
    });
}

}  // namespace Painter
