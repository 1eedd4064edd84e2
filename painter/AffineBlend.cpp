// The affine kernels: a shared box and inverse set-up, one explicit pixel walk per family,
// and one instantiation of the walk per mode so that nothing is dispatched per pixel. Each target
// pixel depends on its own target bytes and the source alone, so large boxes are walked in bands
// of rows on the pool, unless the source shares memory with the target's rows; so is the copy of
// the translation shortcut. Inside a loop scope whose cancellation has been cancelled no further
// band starts (see RowBands_p.h).
#include "painter/AffineBlend.h"

#include "base/Point.h"
#include "base/PointF.h"
#include "base/RectF.h"
#include "painter/BlendMode_p.h"
#include "painter/Curves.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "painter/RowBands_p.h"
#include "painter/RowSpan.h"

#include <cmath>
#include <cstddef>

namespace Painter
{
namespace
{

// Boxes and copies of at least this many pixels go in bands on the pool.
constexpr int64_t kAffineParallelPixels = 65536;

// The clipped box and the backward mapping of one call.
struct cAffineJob
{
    cPicture* target = nullptr;
    const cPicture* source = nullptr;
    cRect box;
    float inverse[9] = {};
    // Added to the source position (blending family: sourceRect's corner and mirror offsets).
    float originX = 0.0f;
    float originY = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

// A point mapped forward, each coordinate in double and rounded once to float.
cPointF MapCorner(const cMatrix3& matrix, double x, double y)
{
    const float* m = matrix.m;
    return cPointF(static_cast<float>(double(m[0]) * x + double(m[3]) * y + double(m[6])),
                   static_cast<float>(double(m[1]) * x + double(m[4]) * y + double(m[7])));
}

// A box edge brought inside [low, high] before the conversion to int32.
int32_t ClampEdge(float v, int32_t low, int32_t high)
{
    if (v <= static_cast<float>(low))
        return low;
    if (v >= static_cast<float>(high))
        return high;
    return static_cast<int32_t>(v);
}

// Steps common to all four operations: the box of the four corners cut to the context's clip
// (held inside the target), and the inverse. False when nothing is to be drawn.
bool Prepare(cRenderContext& context, const cMatrix3& matrix, const cPicture* source, const cPointF* corners,
             cAffineJob& job)
{
    cPicture* target = context.target;
    if (target == nullptr || target->IsEmpty() || source == nullptr || source->IsEmpty())
        return false;
    cRect clip;
    if (!context.clip.GetIntersection(target->GetRect(), clip))
        return false;
    const cRectF bounds = BoundingBox4(corners[0], corners[1], corners[2], corners[3]);
    if (!std::isfinite(bounds.left) || !std::isfinite(bounds.top) || !std::isfinite(bounds.right) ||
        !std::isfinite(bounds.bottom))
        return false;
    // Clamping to the clip first keeps the conversion defined for any size of box; for boxes
    // inside int32 it gives exactly what ClipRect of the unclamped box gives.
    cRect box(ClampEdge(std::floor(bounds.left), clip.left, clip.right),
              ClampEdge(std::floor(bounds.top), clip.top, clip.bottom),
              ClampEdge(std::ceil(bounds.right), clip.left, clip.right),
              ClampEdge(std::ceil(bounds.bottom), clip.top, clip.bottom));
    if (!clip.ClipRect(box))
        return false;
    cMatrix3 inverse;
    if (!inverse.Invert(matrix))
        return false;
    // A determinant or adjugate that overflowed float leaves no usable backward mapping.
    for (float v : inverse.m)
        if (!std::isfinite(v))
            return false;
    job.target = target;
    job.source = source;
    job.box = box;
    for (int i = 0; i < 9; ++i)
        job.inverse[i] = inverse.m[i];
    return true;
}

bool PrepareBlending(cRenderContext& context, const cMatrix3& matrix, const cPicture* source,
                     const cRect& sourceRect, cAffineJob& job)
{
    const double w = double(sourceRect.right) - sourceRect.left;
    const double h = double(sourceRect.bottom) - sourceRect.top;
    const cPointF corners[4] = {MapCorner(matrix, 0, 0), MapCorner(matrix, w, 0), MapCorner(matrix, w, h),
                                MapCorner(matrix, 0, h)};
    if (!Prepare(context, matrix, source, corners, job))
        return false;
    const float* m = matrix.m;
    job.originX = static_cast<float>(sourceRect.left);
    job.originY = static_cast<float>(sourceRect.top);
    job.offsetX = (m[0] < -0.00001f || m[1] < -0.00001f) ? -1.0f : 0.0f;
    job.offsetY = (m[3] < -0.00001f || m[4] < -0.00001f) ? -1.0f : 0.0f;
    return true;
}

bool PrepareCopying(cRenderContext& context, const cMatrix3& matrix, const cPicture* source,
                    const cRect& sourceRect, cAffineJob& job)
{
    const double l = sourceRect.left;
    const double t = sourceRect.top;
    const double r = sourceRect.right;
    const double b = sourceRect.bottom;
    const cPointF corners[4] = {MapCorner(matrix, l, t), MapCorner(matrix, r, t), MapCorner(matrix, r, b),
                                MapCorner(matrix, l, b)};
    return Prepare(context, matrix, source, corners, job);
}

// The four neighbours of a position, null outside the picture, with their weights.
struct cNeighbours
{
    const uint8_t* pixel[4];  // top-left, top-right, bottom-left, bottom-right
    int32_t weight[4];
    bool inside;  // all four lie inside the picture
};

// floor for the sampled positions (finite, above -2 and inside int32); the same as std::floor
// without a library call.
inline int32_t FloorOf(float v)
{
    const int32_t i = static_cast<int32_t>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}

inline void FindNeighbours(const cPicture& source, float sx, float sy, cNeighbours& n)
{
    const int32_t ix = FloorOf(sx);
    const int32_t iy = FloorOf(sy);
    const int32_t wx = static_cast<int32_t>(16.0 * (double(ix) + 1.0 - double(sx)));
    const int32_t wy = static_cast<int32_t>(16.0 * (double(iy) + 1.0 - double(sy)));
    n.weight[0] = wx * wy;
    n.weight[1] = (16 - wx) * wy;
    n.weight[2] = wx * (16 - wy);
    n.weight[3] = 256 - n.weight[0] - n.weight[1] - n.weight[2];
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    const bool left = ix >= 0;
    const bool right = ix + 1 < width;
    const bool top = iy >= 0;
    const bool bottom = iy + 1 < height;
    n.inside = left && right && top && bottom;
    if (n.inside) {
        const ptrdiff_t stride = source.GetStride();
        n.pixel[0] = source.GetPixel(ix, iy);
        n.pixel[1] = n.pixel[0] + 4;
        n.pixel[2] = n.pixel[0] + stride;
        n.pixel[3] = n.pixel[2] + 4;
        return;
    }
    n.pixel[0] = left && top ? source.GetPixel(ix, iy) : nullptr;
    n.pixel[1] = right && top ? source.GetPixel(ix + 1, iy) : nullptr;
    n.pixel[2] = left && bottom ? source.GetPixel(ix, iy + 1) : nullptr;
    n.pixel[3] = right && bottom ? source.GetPixel(ix + 1, iy + 1) : nullptr;
}

// The sample weighted by alpha in general: q = weight * alpha / 255 per neighbour, the colour
// sum of q * channel divided by their total Q (0 when Q is 0).
void AlphaWeightedSampleOf(const cNeighbours& n, uint8_t* out)
{
    int32_t alpha = 0;
    int32_t q[4];
    int32_t total = 0;
    for (int i = 0; i < 4; ++i) {
        const int32_t a = n.pixel[i] ? n.pixel[i][3] : 0;
        alpha += n.weight[i] * a;
        q[i] = n.weight[i] * a / 255;
        total += q[i];
    }
    out[3] = static_cast<uint8_t>(alpha >> 8);
    for (int c = 0; c < 3; ++c) {
        if (total == 0) {
            out[c] = 0;
            continue;
        }
        int32_t sum = 0;
        for (int i = 0; i < 4; ++i)
            if (n.pixel[i])
                sum += q[i] * n.pixel[i][c];
        out[c] = static_cast<uint8_t>(sum / total);
    }
}

// The sample weighted by alpha: transparent neighbours lend no colour.
inline void AlphaWeightedSample(const cNeighbours& n, uint8_t* out)
{
    // Four opaque neighbours: every q equals its weight and Q is 256, so the colour is the
    // plain weighted sum shifted by 8 and the alpha is 255.
    if (n.inside && (n.pixel[0][3] & n.pixel[1][3] & n.pixel[2][3] & n.pixel[3][3]) == 255) {
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<uint8_t>((n.weight[0] * n.pixel[0][c] + n.weight[1] * n.pixel[1][c] +
                                           n.weight[2] * n.pixel[2][c] + n.weight[3] * n.pixel[3][c]) >>
                                          8);
        out[3] = 255;
        return;
    }
    AlphaWeightedSampleOf(n, out);
}

// The plain sample: an outside neighbour has alpha 0 and the colour of the first inside one.
uint32_t PlainSample(const cNeighbours& n)
{
    const uint8_t* first = nullptr;
    for (int i = 0; i < 4 && first == nullptr; ++i)
        first = n.pixel[i];
    int32_t sum[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const uint8_t* p = n.pixel[i] ? n.pixel[i] : first;
        for (int c = 0; c < 3; ++c)
            sum[c] += n.weight[i] * p[c];
        if (n.pixel[i])
            sum[3] += n.weight[i] * p[3];
    }
    return uint32_t(sum[0] >> 8) | uint32_t(sum[1] >> 8) << 8 | uint32_t(sum[2] >> 8) << 16 |
           uint32_t(sum[3] >> 8) << 24;
}

// Calls rows(top, bottom) over the rows of the job's box: in bands on the pool when `parallel`
// allows it, the box is large and the source picture shares no memory with the box's target rows
// (a band would then read what another wrote); otherwise once for the whole box.
template <class Rows>
void ForEachBoxBand(const cAffineJob& job, bool parallel, Rows rows)
{
    const cRect& box = job.box;
    const cPicture& source = *job.source;
    const int32_t height = box.GetHeight();
    parallel =
        parallel && int64_t(box.GetWidth()) * height >= kAffineParallelPixels &&
        !cRowSpan(job.target->GetPixel(box.left, box.top), job.target->GetStride(), box.GetWidth(), height)
             .Overlaps(cRowSpan(source.GetPixel(0, 0), source.GetStride(), source.GetWidth(), source.GetHeight()));
    ForEachRowBand(height, parallel, [&](int32_t first, int32_t end) { rows(box.top + first, box.top + end); });
}

// The blending family's walk over the box's rows top..bottom - 1: positions relative to
// sourceRect with the mirror offsets, sampled where -1 < s < size. visit(targetPixel, neighbours).
template <class Visit>
void WalkBlendingRows(const cAffineJob& job, int32_t top, int32_t bottom, Visit visit)
{
    const float* i = job.inverse;
    const float width = static_cast<float>(job.source->GetWidth());
    const float height = static_cast<float>(job.source->GetHeight());
    cNeighbours n;
    for (int32_t y = top; y < bottom; ++y) {
        const double fy = static_cast<float>(y);
        const double yx = fy * i[3];
        const double yy = fy * i[4];
        uint8_t* d = job.target->GetPixel(job.box.left, y);
        for (int32_t x = job.box.left; x < job.box.right; ++x, d += 4) {
            const double fx = static_cast<float>(x);
            const float sx = static_cast<float>(fx * i[0] + yx + i[6] + job.originX + job.offsetX);
            const float sy = static_cast<float>(fx * i[1] + yy + i[7] + job.originY + job.offsetY);
            if (!(sx > -1.0f && sx < width && sy > -1.0f && sy < height))
                continue;
            FindNeighbours(*job.source, sx, sy, n);
            visit(d, n);
        }
    }
}

// The blending family's walk over the whole box, in bands of rows on the pool.
template <class Visit>
void WalkBlending(const cAffineJob& job, Visit visit)
{
    ForEachBoxBand(job, true, [&](int32_t top, int32_t bottom) { WalkBlendingRows(job, top, bottom, visit); });
}

// The copying family's walk over the box's rows top..bottom - 1: positions in source picture
// coordinates, sampled where -1 <= s < size. visit(targetPixel, neighbours).
template <class Visit>
void WalkCopyingRows(const cAffineJob& job, int32_t top, int32_t bottom, Visit visit)
{
    const float* i = job.inverse;
    const float width = static_cast<float>(job.source->GetWidth());
    const float height = static_cast<float>(job.source->GetHeight());
    cNeighbours n;
    for (int32_t y = top; y < bottom; ++y) {
        const double fy = static_cast<float>(y);
        const double yx = fy * i[3];
        const double yy = fy * i[4];
        uint8_t* d = job.target->GetPixel(job.box.left, y);
        for (int32_t x = job.box.left; x < job.box.right; ++x, d += 4) {
            const double fx = static_cast<float>(x);
            const float sx = static_cast<float>(fx * i[0] + yx + i[6]);
            const float sy = static_cast<float>(fx * i[1] + yy + i[7]);
            if (!(sx >= -1.0f && sx < width && sy >= -1.0f && sy < height))
                continue;
            FindNeighbours(*job.source, sx, sy, n);
            visit(d, n);
        }
    }
}

// The copying family's walk over the whole box: in bands of rows on the pool when `parallel`,
// otherwise in row order.
template <class Visit>
void WalkCopying(const cAffineJob& job, bool parallel, Visit visit)
{
    ForEachBoxBand(job, parallel, [&](int32_t top, int32_t bottom) { WalkCopyingRows(job, top, bottom, visit); });
}

template <class Op>
void BlendWalk(const cAffineJob& job, int32_t opacity)
{
    WalkBlending(job, [opacity](uint8_t* d, const cNeighbours& n) {
        uint8_t s[4];
        AlphaWeightedSample(n, s);
        Op::template Pixel<false>(d, s, opacity, 255);
    });
}

// A translation by float amounts as int32 target positions (toward zero); false when an amount
// is not a number or lies so far off that nothing of the source can land on a picture.
bool TranslationOf(const cMatrix3& matrix, int32_t& x, int32_t& y)
{
    const float tx = matrix.m[6];
    const float ty = matrix.m[7];
    if (!(std::fabs(tx) < 2147483520.0f) || !(std::fabs(ty) < 2147483520.0f))
        return false;
    x = static_cast<int32_t>(tx);
    y = static_cast<int32_t>(ty);
    return true;
}

bool LiesInside(const cPicture* source, const cRect& sourceRect)
{
    return source != nullptr && !source->IsEmpty() && sourceRect.right > sourceRect.left &&
           sourceRect.bottom > sourceRect.top && source->GetRect().Contains(sourceRect);
}

// The target's CopyRect, in bands of rows on the pool when the clipped area is large and the
// two pictures' rows share no memory.
void CopyInBands(cPicture& target, int32_t x, int32_t y, const cPicture& source, const cRect& sourceRect)
{
    cPoint at(x, y);
    cRect from = sourceRect;
    const bool parallel = !target.IsEmpty() && target.GetClip().ClipBlit(at, from) &&
                          int64_t(from.GetWidth()) * from.GetHeight() >= kAffineParallelPixels &&
                          !cRowSpan(target.GetPixel(at.x, at.y), target.GetStride(), from.GetWidth(), from.GetHeight())
                               .Overlaps(cRowSpan(source.GetPixel(from.left, from.top), source.GetStride(),
                                                  from.GetWidth(), from.GetHeight()));
    if (!parallel) {
        target.CopyRect(x, y, source, sourceRect);
        return;
    }
    // Each band is already inside the clip: CopyRect copies it as it stands.
    ForEachRowBand(from.GetHeight(), true, [&](int32_t first, int32_t end) {
        target.CopyRect(at.x, at.y + first, source, cRect(from.left, from.top + first, from.right, from.top + end));
    });
}

}  // namespace

bool IsTranslationOnly(const cMatrix3& m)
{
    return m.m[0] == 1.0f && m.m[1] == 0.0f && m.m[2] == 0.0f && m.m[3] == 0.0f && m.m[4] == 1.0f &&
           m.m[5] == 0.0f;
}

void cRenderContext::BlendPictureTransformed(const cMatrix3& matrix, const cPicture* source, BlendMode mode,
                                             uint8_t opacity, cRect sourceRect)
{
    cRenderContext& context = *this;
    using namespace BlendRules;
    if (IsTranslationOnly(matrix)) {
        int32_t x = 0;
        int32_t y = 0;
        if (LiesInside(source, sourceRect) && TranslationOf(matrix, x, y))
            context.BlendPicture(x, y, source, sourceRect, mode, opacity);
        return;
    }
    const uint32_t value = static_cast<uint32_t>(mode);
    if (value > static_cast<uint32_t>(BlendMode::AlphaFromGray) || mode == BlendMode::Copy ||
        mode == BlendMode::AlphaMax || mode == BlendMode::RGB || mode == BlendMode::Contour)
        return;
    if (mode == BlendMode::AlphaFromGray) {
        MultiplyAlphaTransformed(matrix, source, opacity, sourceRect);
        return;
    }
    cAffineJob job;
    if (!PrepareBlending(context, matrix, source, sourceRect, job))
        return;

    switch (mode) {
    case BlendMode::Normal: BlendWalk<cNormalOp>(job, opacity); break;
    case BlendMode::Add:
    case BlendMode::Dodge: BlendWalk<cChannelOp<cAdd>>(job, opacity); break;
    case BlendMode::Average: BlendWalk<cChannelOp<cAverage>>(job, opacity); break;
    case BlendMode::Burn:
    case BlendMode::Subtract: BlendWalk<cChannelOp<cBurn>>(job, opacity); break;
    case BlendMode::ColorBurn: BlendWalk<cChannelOp<cColorBurn>>(job, opacity); break;
    case BlendMode::Color: BlendWalk<cHlsOp<cHlsColor>>(job, opacity); break;
    case BlendMode::ColorDodge: BlendWalk<cChannelOp<cColorDodge>>(job, opacity); break;
    case BlendMode::Darken: BlendWalk<cChannelOp<cDarken>>(job, opacity); break;
    case BlendMode::Difference: BlendWalk<cChannelOp<cDifference>>(job, opacity); break;
    case BlendMode::Exclusion: BlendWalk<cChannelOp<cExclusion>>(job, opacity); break;
    case BlendMode::HardLight: BlendWalk<cChannelOp<cHardLight>>(job, opacity); break;
    case BlendMode::Hue: BlendWalk<cHlsOp<cHlsHue>>(job, opacity); break;
    case BlendMode::Lighten: BlendWalk<cChannelOp<cLighten>>(job, opacity); break;
    case BlendMode::Multiply: BlendWalk<cChannelOp<cMultiply>>(job, opacity); break;
    case BlendMode::Negation: BlendWalk<cChannelOp<cNegation>>(job, opacity); break;
    case BlendMode::Overlay: BlendWalk<cChannelOp<cOverlay>>(job, opacity); break;
    case BlendMode::PinLight: BlendWalk<cChannelOp<cPinLight>>(job, opacity); break;
    case BlendMode::Saturation: BlendWalk<cHlsOp<cHlsSaturation>>(job, opacity); break;
    case BlendMode::Screen: BlendWalk<cChannelOp<cScreen>>(job, opacity); break;
    case BlendMode::SoftLight: BlendWalk<cChannelOp<cSoftLight>>(job, opacity); break;
    case BlendMode::Value: BlendWalk<cHlsOp<cHlsValue>>(job, opacity); break;
    case BlendMode::Erase: BlendWalk<cEraseOp>(job, opacity); break;
    case BlendMode::Replace: BlendWalk<cReplaceOp>(job, opacity); break;
    case BlendMode::PaintThrough: BlendWalk<cPaintThroughOp>(job, opacity); break;
    default: break;
    }
}

void cRenderContext::MultiplyAlphaTransformed(const cMatrix3& matrix, const cPicture* source, uint8_t opacity,
                                              cRect sourceRect)
{
    cRenderContext& context = *this;
    cAffineJob job;
    if (PrepareBlending(context, matrix, source, sourceRect, job))
        BlendWalk<BlendRules::cAlphaFromGrayOp>(job, opacity);
}

void cRenderContext::TransformPicture(const cMatrix3& matrix, const cPicture* source, cRect sourceRect)
{
    cRenderContext& context = *this;
    if (IsTranslationOnly(matrix)) {
        int32_t x = 0;
        int32_t y = 0;
        if (context.target != nullptr && LiesInside(source, sourceRect) && TranslationOf(matrix, x, y))
            CopyInBands(*context.target, x, y, *source, sourceRect);
        return;
    }
    cAffineJob job;
    if (!PrepareCopying(context, matrix, source, sourceRect, job))
        return;
    WalkCopying(job, true, [](uint8_t* d, const cNeighbours& n) { AlphaWeightedSample(n, d); });
}

void cRenderContext::TransformChannel(const cMatrix3& matrix, const cPicture* source, TransformPixelFunction function,
                                      void* user, cRect sourceRect)
{
    cRenderContext& context = *this;
    cAffineJob job;
    if (function == nullptr || !PrepareCopying(context, matrix, source, sourceRect, job))
        return;
    // The function is called in row order: the walk stays on this thread.
    WalkCopying(job, false, [function, user](uint8_t* d, const cNeighbours& n) { function(d, PlainSample(n), user); });
}

}  // namespace Painter
