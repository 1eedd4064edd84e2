// The translate-only blending of a picture into a render context's target, one row loop per
// mode, each twice (masked and unmasked), so that neither the mode nor the mask is tested per
// pixel in the unmasked loops. Each pixel depends on its own target, source and mask bytes
// alone, so large areas blend in bands of rows on the pool, unless the source's rows share memory
// with the target's (a row would then read what another wrote).
#include "painter/BlendMode.h"

#include "base/Point.h"
#include "painter/BlendMode_p.h"
#include "painter/Channel.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "painter/RowBands_p.h"
#include "painter/RowSpan.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Painter
{
namespace
{

// One rectangle to blend: top-left pointers into the target, the source and the optional mask,
// each with its own row stride in bytes. Width and height are in pixels, four bytes per target and
// source pixel and one byte per mask pixel.
struct cBlendArea
{
    uint8_t* target;
    ptrdiff_t targetStride;
    const uint8_t* source;
    ptrdiff_t sourceStride;
    const uint8_t* mask;  // null when unmasked
    ptrdiff_t maskStride;
    int32_t width;
    int32_t height;
};

// kMasked is fixed at compile time, so the unmasked instantiation carries no mask test at all. In
// the masked loop a mask byte of 0 skips the pixel entirely, so an operation never sees m = 0;
// unmasked calls pass 255.
template <class Op, bool kMasked>
void BlendRows(const cBlendArea& area, int32_t opacity)
{
    uint8_t* targetRow = area.target;
    const uint8_t* sourceRow = area.source;
    const uint8_t* maskRow = area.mask;
    for (int32_t i = 0; i < area.height; ++i) {
        uint8_t* d = targetRow;
        const uint8_t* s = sourceRow;
        for (int32_t j = 0; j < area.width; ++j, d += 4, s += 4) {
            if constexpr (kMasked) {
                const int32_t m = maskRow[j];
                if (m != 0)
                    Op::template Pixel<true>(d, s, opacity, m);
            } else {
                Op::template Pixel<false>(d, s, opacity, 255);
            }
        }
        // Each pointer advances by its own stride, so the target, source and mask may differ in
        // row length and padding.
        targetRow += area.targetStride;
        sourceRow += area.sourceStride;
        if constexpr (kMasked)
            maskRow += area.maskStride;
    }
}

// Chooses the masked or unmasked loop once per area, from whether the mask pointer is null.
template <class Op>
void Blend(const cBlendArea& area, int32_t opacity)
{
    if (area.mask)
        BlendRows<Op, true>(area, opacity);
    else
        BlendRows<Op, false>(area, opacity);
}

// The row loop of a drawing mode; nothing for the modes that draw nothing.
void BlendAreaRows(const cBlendArea& rows, BlendMode mode, int32_t opacity)
{
    using namespace BlendRules;
    switch (mode) {
    case BlendMode::Normal: Blend<cNormalOp>(rows, opacity); break;
    // Add and Dodge share one formula, as Burn and Subtract do below.
    case BlendMode::Add:
    case BlendMode::Dodge: Blend<cChannelOp<cAdd>>(rows, opacity); break;
    case BlendMode::Average: Blend<cChannelOp<cAverage>>(rows, opacity); break;
    case BlendMode::Burn:
    case BlendMode::Subtract: Blend<cChannelOp<cBurn>>(rows, opacity); break;
    case BlendMode::ColorBurn: Blend<cChannelOp<cColorBurn>>(rows, opacity); break;
    case BlendMode::Color: Blend<cHlsOp<cHlsColor>>(rows, opacity); break;
    case BlendMode::ColorDodge: Blend<cChannelOp<cColorDodge>>(rows, opacity); break;
    case BlendMode::Darken: Blend<cChannelOp<cDarken>>(rows, opacity); break;
    case BlendMode::Difference: Blend<cChannelOp<cDifference>>(rows, opacity); break;
    case BlendMode::Exclusion: Blend<cChannelOp<cExclusion>>(rows, opacity); break;
    case BlendMode::HardLight: Blend<cChannelOp<cHardLight>>(rows, opacity); break;
    case BlendMode::Hue: Blend<cHlsOp<cHlsHue>>(rows, opacity); break;
    case BlendMode::Lighten: Blend<cChannelOp<cLighten>>(rows, opacity); break;
    case BlendMode::Multiply: Blend<cChannelOp<cMultiply>>(rows, opacity); break;
    case BlendMode::Negation: Blend<cChannelOp<cNegation>>(rows, opacity); break;
    case BlendMode::Overlay: Blend<cChannelOp<cOverlay>>(rows, opacity); break;
    case BlendMode::PinLight: Blend<cChannelOp<cPinLight>>(rows, opacity); break;
    case BlendMode::Saturation: Blend<cHlsOp<cHlsSaturation>>(rows, opacity); break;
    case BlendMode::Screen: Blend<cChannelOp<cScreen>>(rows, opacity); break;
    case BlendMode::SoftLight: Blend<cChannelOp<cSoftLight>>(rows, opacity); break;
    case BlendMode::Value: Blend<cHlsOp<cHlsValue>>(rows, opacity); break;
    case BlendMode::Erase: Blend<cEraseOp>(rows, opacity); break;
    case BlendMode::Replace: Blend<cReplaceOp>(rows, opacity); break;
    case BlendMode::PaintThrough: Blend<cPaintThroughOp>(rows, opacity); break;
    case BlendMode::AlphaFromGray: Blend<cAlphaFromGrayOp>(rows, opacity); break;
    // Copy, AlphaMax, RGB, Contour and unlisted values fall here and leave the target untouched.
    default: break;
    }
}

// Areas of at least this many pixels blend in bands on the pool.
constexpr int64_t kParallelPixels = 65536;

void BlendArea(const cBlendArea& rows, BlendMode mode, int32_t opacity)
{
    // The pixel count is formed in 64 bits so huge areas cannot overflow. At least 65536 pixels
    // are needed, e.g. 256 x 256 qualifies while 300 x 200 = 60000 runs serially. The target's and
    // source's row spans must also not share memory, since one band would otherwise read rows
    // another band has already written.
    const bool parallel = int64_t(rows.width) * rows.height >= kParallelPixels &&
                          !cRowSpan(rows.target, rows.targetStride, rows.width, rows.height)
                               .Overlaps(cRowSpan(rows.source, rows.sourceStride, rows.width, rows.height));
    ForEachRowBand(rows.height, parallel, [&](int32_t first, int32_t end) {
        // Each band is a copy of the area shifted down by first rows with height end - first, so
        // it blends exactly rows first to end - 1.
        cBlendArea band = rows;
        band.target += rows.targetStride * first;
        band.source += rows.sourceStride * first;
        // A null mask stays null, so the band stays unmasked.
        if (band.mask)
            band.mask += rows.maskStride * first;
        band.height = end - first;
        BlendAreaRows(band, mode, opacity);
    });
}

// Compared unsigned, so any value above AlphaFromGray (30), such as 31 read from a file, counts as
// drawing nothing, as do the four listed no-op modes.
bool DrawsNothing(BlendMode mode)
{
    const uint32_t value = static_cast<uint32_t>(mode);
    return value > static_cast<uint32_t>(BlendMode::AlphaFromGray) || mode == BlendMode::Copy ||
           mode == BlendMode::AlphaMax || mode == BlendMode::RGB || mode == BlendMode::Contour;
}

}  // namespace

// The mode is tested first, then the presence of pixels, then the clip, so nothing is computed for
// a mode that draws nothing. Blending is translate-only, with no scaling or view mapping.
void cRenderContext::BlendPicture(int32_t x, int32_t y, const cPicture* source, cRect sourceRect, BlendMode mode,
                                  uint8_t opacity)
{
    if (DrawsNothing(mode))
        return;
    if (target == nullptr || target->IsEmpty() || source == nullptr || source->IsEmpty())
        return;

    const bool masked = IsMasking();
    cRect area = OwnClip();
    // An empty clip, or a false MaskArea while masking, draws nothing.
    if (area.IsEmpty() || (masked && !MaskArea(area)))
        return;
    cPoint at(x, y);
    // From here on, at is the target position of sourceRect's top-left pixel, and sourceRect's
    // size is the area blended.
    if (!area.ClipBlit(at, sourceRect))
        return;

    cBlendArea rows;
    rows.target = target->GetPixel(at.x, at.y);
    rows.targetStride = target->GetStride();
    rows.source = source->GetPixel(sourceRect.left, sourceRect.top);
    rows.sourceStride = source->GetStride();
    // The mask is addressed from its origin maskX, maskY: with the mask at (10, 20) and at = (15,
    // 22), blending starts at byte 5 of mask row 2.
    rows.mask = masked ? mask->GetRow(at.y - maskY) + (at.x - maskX) : nullptr;
    rows.maskStride = masked ? mask->GetStride() : 0;
    rows.width = sourceRect.GetWidth();
    rows.height = sourceRect.GetHeight();

    BlendArea(rows, mode, opacity);
}

// One row of count pixels through the same BlendArea, so each pixel follows exactly the unmasked
// BlendPicture rule; the zero strides are never applied because height is 1.
void BlendPixels(uint8_t* target, const uint8_t* source, int32_t count, BlendMode mode, uint8_t opacity)
{
    // Returning here for count <= 0 means the pointers are not touched when there is nothing to
    // blend.
    if (count <= 0 || DrawsNothing(mode))
        return;
    cBlendArea rows;
    rows.target = target;
    rows.targetStride = 0;
    rows.source = source;
    rows.sourceStride = 0;
    rows.mask = nullptr;
    rows.maskStride = 0;
    rows.width = count;
    rows.height = 1;
    BlendArea(rows, mode, opacity);
}

}  // namespace Painter
