/*
 * Builds three sketch looks by chaining other filters over working copies and compositing them row
 * by row. The pencil and dots sketches share GreySketch, which greys the source into one copy and
 * inverts that into a second copy. A caller-supplied lambda then blurs or scatters the second
 * copy, and GreySketch adds it over the grey copy into the destination. The colour sketch runs the
 * edge filter and an optional blur on one copy, then inverts each edge row and blends it over the
 * source. Every inner filter reports through a slave of the caller's progress, and any failure,
 * std::bad_alloc included, returns false.
 */
#include "filters/SketchFilters.h"

#include "base/SlaveProgress.h"
#include "filters/DirectionalAverage_p.h"
#include "filters/DiffuseFilter.h"
#include "filters/EdgeFilter.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/GrayScaleFilter.h"
#include "filters/InvertFilter.h"
#include "filters/LayerComposite.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace Quorvane
{

namespace
{

// A Bgra32 working copy of the source; false when it cannot be made for a picture with rows.
bool MakeWorkingCopy(Painter::cPicture& picture, const Painter::cPicture& source)
{
    // With no rows there is nothing to copy, so this counts as success.
    if (source.GetHeight() <= 0)
        return true;
    return picture.Create(Painter::PixelFormat::Bgra32, source.GetWidth(), source.GetHeight()) &&
           picture.CopyPixels(source);
}

// The reach ceil(v) of a float widening, held to what a rectangle can express.
int64_t Reach(double v)
{
    // The negated test also sends NaN to 0, since every comparison with NaN is false.
    if (!(v > 0.0))
        return 0;
    // Capped at 2^32 before the cast; for example 6.3 gives 7 and 1e12 gives 4294967296.
    return static_cast<int64_t>(std::ceil(std::min(v, 4294967296.0)));
}

// The pencil and dots sketches: a grey copy A of the source and its inverse B; spread(B) works
// on B in place; then B is added over A into the destination row by row.
template <class Spread>
bool GreySketch(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                cRect sourceRect, Pattern::cProgress& progress, Spread spread)
{
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    progress.Begin(height, 0);
    Pattern::cSlaveProgress slave(&progress);
    try {
        Painter::cPicture grey;
        Painter::cPicture negative;
        // Both copies exist before any inner filter runs, and they are separate from the
        // destination, so the destination may be the source.
        if (!MakeWorkingCopy(grey, source) || !MakeWorkingCopy(negative, source))
            return false;
        cGrayScaleFilter greyScale;
        if (!greyScale.Apply(grey, source, destinationRect, sourceRect, slave))
            return false;
        cInvertFilter invert;
        // The inverse is taken of the grey copy rather than the source, so B is the inverse of A
        // and not of the coloured picture.
        if (!invert.Apply(negative, grey, destinationRect, sourceRect, slave))
            return false;
        if (!spread(negative, slave))
            return false;
        // The composite reads only the two working copies, so writing destination rows never
        // disturbs its input. In a flat area with grey 80, the inverse is 175, and adding gives
        // 255, which is white.
        return ParallelRowPass(progress, height, [&](int32_t y) {
            LayerCompositeRow(destination.GetRow(y), negative.GetRow(y), grey.GetRow(y), width,
                              Painter::BlendMode::Add, 255);
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

// ---- Pencil sketch

cFilter* cPencilSketchFilter::Clone() const { return CloneOf(*this); }

void cPencilSketchFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cPencilSketchFilter::SetSampleParameters() { radius = 5.0f; }

void cPencilSketchFilter::SetDefaultParameters() { SetSampleParameters(); }

cRect cPencilSketchFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    // The product is rounded to float before ceil; radius 5 gives 15, and radius 2.1 gives 6.3,
    // which is a reach of 7.
    return DirectionalAverage::Widened(input, Reach(double(float(double(radius) * 3.0))));
}

bool cPencilSketchFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source,
                                cRect destinationRect, cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    return GreySketch(destination, source, destinationRect, sourceRect, progress,
                      [&](Painter::cPicture& negative, Pattern::cProgress& slave) {
                          // A fresh blur is made on each call; its kernel is built after the
                          // radius is copied and before the blur runs in place on the inverse.
                          cGaussianBlurFilter blurFilter;
                          blurFilter.radius = radius;
                          blurFilter.BuildKernel();
                          return blurFilter.Apply(negative, negative, destinationRect, sourceRect, slave);
                      });
}

// ---- Dots sketch

cFilter* cDotsSketchFilter::Clone() const { return CloneOf(*this); }

void cDotsSketchFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cDotsSketchFilter::SetSampleParameters() { amount = 100.0f; }

void cDotsSketchFilter::SetDefaultParameters() { SetSampleParameters(); }

cRect cDotsSketchFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    // fabs makes a negative amount widen as much as a positive one; -2.5 gives 3, and NaN gives 0
    // through Reach.
    return DirectionalAverage::Widened(input, Reach(std::fabs(double(amount))));
}

bool cDotsSketchFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source,
                              cRect destinationRect, cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // Truncated toward zero once it is known to fit an int32.
    const double held = amount == amount ? std::clamp(double(amount), -2147483648.0, 2147483647.0) : 0.0;
    // The cast truncates toward zero, so 2.9 becomes 2 and -2.9 becomes -2, within the int32 range
    // that the clamp guarantees.
    const int32_t displacement = static_cast<int32_t>(held);
    return GreySketch(destination, source, destinationRect, sourceRect, progress,
                      [&](Painter::cPicture& negative, Pattern::cProgress& slave) {
                          // In place on purpose: the scattering reads back pixels it has moved.
                          cDiffuseFilter diffuse;
                          diffuse.edgeMode = 1;
                          diffuse.amount = displacement;
                          return diffuse.Apply(negative, negative, destinationRect, sourceRect, slave);
                      });
}

// ---- Colour sketch

cFilter* cColorSketchFilter::Clone() const { return CloneOf(*this); }

void cColorSketchFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cColorSketchFilter::SetSampleParameters()
{
    blur = 1;
    opacity = 255;
}

void cColorSketchFilter::SetDefaultParameters() { SetSampleParameters(); }

cRect cColorSketchFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    // A negative blur copies the edges unblurred, so it widens nothing (rather than shrinking
    // the rectangle below the input that the layer changes).
    return DirectionalAverage::Widened(input, std::max(blur, 0));
}

bool cColorSketchFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source,
                               cRect destinationRect, cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    progress.Begin(height, 0);
    Pattern::cSlaveProgress slave(&progress);
    try {
        Painter::cPicture edges;
        if (!MakeWorkingCopy(edges, source))
            return false;
        cEdgeFilter edge;
        if (!edge.Apply(edges, source, destinationRect, sourceRect, slave))
            return false;
        // Any nonzero blur, negative included, runs the blur pass, and the value is passed to
        // radius with its sign unchanged.
        if (blur != 0) {
            cGaussianBlurFilter blurFilter;
            blurFilter.radius = float(blur);
            blurFilter.BuildKernel();
            if (!blurFilter.Apply(edges, edges, destinationRect, sourceRect, slave))
                return false;
        }
        // Opacity outside the range is clamped before the narrowing cast; 300 becomes 255 and -5
        // becomes 0.
        const uint8_t layerOpacity = static_cast<uint8_t>(std::clamp<int32_t>(opacity, 0, 255));
        Painter::BlendMode blendMode = Painter::BlendMode::Normal;
        const bool blends = mode >= 0 && mode <= 2;
        if (mode == 0)
            blendMode = Painter::BlendMode::Overlay;
        else if (mode == 1)
            blendMode = Painter::BlendMode::ColorBurn;
        else if (mode == 2)
            blendMode = Painter::BlendMode::SoftLight;
        return ParallelRowPass(progress, height, [&](int32_t y) {
            uint8_t* out = destination.GetRow(y);
            const uint8_t* below = source.GetRow(y);
            if (!blends) {
                // The pointer test skips copying a row onto itself when the destination and the
                // source are the same picture.
                if (out != below)
                    std::memcpy(out, below, 4 * size_t(width));
                return;
            }
            // The edge row inverted in place (colours only, alpha kept), then laid over the source.
            uint8_t* layer = edges.GetRow(y);
            // Each parallel row inverts only its own edge row, so no two rows touch the same
            // bytes; alpha at offset 3 is left as it was.
            for (int32_t x = 0; x < width; ++x)
                for (int32_t c = 0; c < 3; ++c)
                    layer[4 * size_t(x) + c] = static_cast<uint8_t>(255 - layer[4 * size_t(x) + c]);
            // The inverted edges are the top layer and the source row is the one below, blended at
            // layerOpacity into out.
            LayerCompositeRow(out, layer, below, width, blendMode, layerOpacity);
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
