// Pixel and shape operations on Bgra32 pictures. Every operation that takes coordinates touches
// only pixels inside the clip rectangle, and none of them allocates.
#include "painter/Picture.h"

#include "painter/Blend_p.h"
#include "painter/WideMul_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Painter
{

namespace
{

// Ellipses whose rectangle has a longer side are not drawn: their squared sub-sample
// distances would leave the exact 128-bit comparisons (and such a rectangle is hundreds of
// times the largest picture).
constexpr int64_t kMaxEllipseSide = int64_t(1) << 24;

// Row y of a 32-bit buffer as 32-bit words; the offset is taken in ptrdiff_t, not int32.
inline uint32_t* Row32(uint8_t* pixels, int32_t stride, int64_t y)
{
    return reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
}

// Keeps the RGB bits and puts alpha, 0..255, in the top byte.
inline uint32_t WithAlpha(uint32_t colour, uint32_t alpha)
{
    return (colour & 0x00FFFFFFu) | (alpha << 24);
}

inline uint32_t Channel(uint32_t colour, int shift)
{
    return (colour >> shift) & 0xFF;
}

}  // namespace

// Alpha is scaled by coverage / 255 and truncated: alpha 200 and coverage 128 give 100. Points
// outside the clip are dropped.
void cPicture::BlendPixel(int32_t x, int32_t y, uint32_t colour, uint8_t coverage)
{
    if (m_pixels == nullptr || !m_clip.ContainsXY(x, y))
        return;
    SourceOver(GetPixel(x, y), colour, (colour >> 24) * coverage / 255);
}

void cPicture::PutPixel(int32_t x, int32_t y, uint32_t colour)
{
    if (m_pixels == nullptr || !m_clip.ContainsXY(x, y))
        return;
    SourceOver(GetPixel(x, y), colour, colour >> 24);
}

// Only width pixels per row are written, so the stride padding stays as it is. Other depths take
// width * bits / 8 bytes, truncated: 4 bits and width 6 give 3 bytes.
void cPicture::Fill(uint32_t value)
{
    if (m_pixels == nullptr)
        return;
    const int32_t bits = BitsPerPixel(m_format);
    for (int32_t y = 0; y < m_height; ++y) {
        uint8_t* row = GetRow(y);
        if (bits == 32) {
            std::fill_n(reinterpret_cast<uint32_t*>(row), m_width, value);
        } else if (bits == 16) {
            std::fill_n(reinterpret_cast<uint16_t*>(row), m_width, static_cast<uint16_t>(value));
        } else {
            std::memset(row, static_cast<uint8_t>(value), static_cast<size_t>(int64_t(m_width) * bits / 8));
        }
    }
}

// Works on a copy because ClipRect narrows r; the colour is stored raw, alpha included, with no
// blending.
void cPicture::FillRect(const cRect& rect, uint32_t colour)
{
    cRect r = rect;
    if (m_pixels == nullptr || !m_clip.ClipRect(r) || r.left >= r.right)
        return;
    for (int32_t y = r.top; y < r.bottom; ++y)
        std::fill(Row32(m_pixels, m_stride, y) + r.left, Row32(m_pixels, m_stride, y) + r.right, colour);
}

// Rows outside the clip and spans wholly left or right of it are dropped, and the clamps trim the
// rest. x2 is exclusive, and a reversed span draws nothing.
void cPicture::HLine(int32_t x1, int32_t y, int32_t x2, uint32_t colour)
{
    if (m_pixels == nullptr || y < m_clip.top || y >= m_clip.bottom || x2 <= m_clip.left || x1 >= m_clip.right)
        return;
    x1 = std::max(x1, m_clip.left);
    x2 = std::min(x2, m_clip.right);
    if (x1 < x2)
        std::fill(Row32(m_pixels, m_stride, y) + x1, Row32(m_pixels, m_stride, y) + x2, colour);
}

void cPicture::VLine(int32_t x, int32_t y1, int32_t y2, uint32_t colour)
{
    if (m_pixels == nullptr || x < m_clip.left || x >= m_clip.right || y2 <= m_clip.top || y1 >= m_clip.bottom)
        return;
    y1 = std::max(y1, m_clip.top);
    y2 = std::min(y2, m_clip.bottom);
    for (int32_t y = y1; y < y2; ++y)
        Row32(m_pixels, m_stride, y)[x] = colour;
}

void cPicture::BlendHLine(int32_t x1, int32_t y, int32_t x2, uint32_t colour)
{
    if (m_pixels == nullptr || y < m_clip.top || y >= m_clip.bottom || x2 <= m_clip.left || x1 >= m_clip.right)
        return;
    x1 = std::max(x1, m_clip.left);
    x2 = std::min(x2, m_clip.right);
    const uint32_t a = colour >> 24;
    // Checked after clipping: an alpha-0 colour returns before any pixel is touched.
    if (a == 0)
        return;
    uint8_t* p = GetPixel(x1, y);
    for (int32_t x = x1; x < x2; ++x, p += 4)
        SourceOver(p, colour, a);
}

void cPicture::SetOpaque(const cRect& rect)
{
    cRect r = rect;
    if (m_pixels == nullptr || !m_clip.ClipRect(r))
        return;
    // Only byte 3 changes, which is the alpha in B, G, R, A order.
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* p = GetPixel(r.left, y);
        for (int32_t x = r.left; x < r.right; ++x, p += 4)
            p[3] = 255;
    }
}

cRect cPicture::GetContentBounds(uint32_t key, const cRect& rect) const
{
    cRect r = rect;
    // Shrinks the box from four sides: rows from the top, then rows from the bottom, then columns
    // within [top, bottom) only. A 10 x 10 rect whose only non-key pixel is (4, 6) gives {4, 6, 5,
    // 7}.
    if (m_pixels == nullptr || !m_clip.ClipRect(r) || r.left >= r.right || r.top >= r.bottom)
        return cRect();

    auto rowHolds = [&](int32_t y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(GetRow(y));
        for (int32_t x = r.left; x < r.right; ++x)
            if (row[x] != key)
                return true;
        return false;
    };
    int32_t top = r.top;
    while (top < r.bottom && !rowHolds(top))
        ++top;
    if (top == r.bottom)
        return cRect();
    int32_t bottom = r.bottom;
    // Needs no bound test: row top holds a non-key pixel, so this loop stops at top + 1 at the
    // latest.
    while (!rowHolds(bottom - 1))
        --bottom;

    auto columnHolds = [&](int32_t x) {
        for (int32_t y = top; y < bottom; ++y)
            if (reinterpret_cast<const uint32_t*>(GetRow(y))[x] != key)
                return true;
        return false;
    };
    int32_t left = r.left;
    // That pixel lies in some column of the rect, so left and right both stop inside it.
    while (!columnHolds(left))
        ++left;
    int32_t right = r.right;
    while (!columnHolds(right - 1))
        --right;
    return cRect(left, top, right, bottom);
}

void cPicture::CopyRect(int32_t x, int32_t y, const cPicture& source, const cRect& sourceRect)
{
    cPoint at(x, y);
    cRect s = sourceRect;
    if (m_pixels == nullptr || source.m_pixels == nullptr || !m_clip.ClipBlit(at, s))
        return;
    const size_t bytes = static_cast<size_t>(s.right - s.left) * 4;
    const int32_t rows = s.bottom - s.top;
    // Within one picture the rows may overlap: copy bottom-up when moving down.
    const bool upward = &source == this && at.y > s.top;
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t row = upward ? rows - 1 - i : i;
        // memmove covers overlap within a row; the row order chosen above covers overlap between
        // rows.
        std::memmove(GetPixel(at.x, at.y + row), source.GetPixel(s.left, s.top + row), bytes);
    }
}

void cPicture::Composite(int32_t x, int32_t y, const cPicture& source, const cRect& sourceRect)
{
    CompositeOpacity(x, y, source, sourceRect, 255);
}

void cPicture::CompositeOpacity(int32_t x, int32_t y, const cPicture& source, const cRect& sourceRect,
                                uint8_t opacity)
{
    cPoint at(x, y);
    cRect s = sourceRect;
    if (m_pixels == nullptr || source.m_pixels == nullptr || opacity == 0 || !m_clip.ClipBlit(at, s))
        return;
    const int32_t width = s.right - s.left;
    for (int32_t row = 0; row < s.bottom - s.top; ++row) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(source.GetPixel(s.left, s.top + row));
        uint8_t* dst = GetPixel(at.x, at.y + row);
        for (int32_t i = 0; i < width; ++i, dst += 4) {
            const uint32_t c = src[i];
            // At opacity 255 the source alpha is used as it is. Otherwise it is scaled and
            // truncated: alpha 100 and opacity 128 give 50.
            SourceOver(dst, c, opacity == 255 ? c >> 24 : (c >> 24) * opacity / 255);
        }
    }
}

namespace
{

// Calls cell(x1, y, x2, odd) for each run of one checker cell within r; x and y are >= 0.
template <typename Cell>
void ForEachCheckerRun(const cRect& r, int32_t cellWidth, int32_t cellHeight, Cell cell)
{
    // Cell sizes are widened to 64 bits so (column + 1) * cw cannot overflow. Each run ends at a
    // cell boundary or at r.right: cw 8, r.left 5 and r.right 20 give 5..8, 8..16 and 16..20.
    const int64_t cw = cellWidth > 0 ? cellWidth : 1;
    const int64_t ch = cellHeight > 0 ? cellHeight : 1;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const int64_t rowParity = (y / ch) & 1;
        int32_t x = r.left;
        while (x < r.right) {
            const int64_t column = x / cw;
            const int32_t end = static_cast<int32_t>(std::min<int64_t>(r.right, (column + 1) * cw));
            // A run is odd when its column and row parities differ: column 3 in a row of parity 1
            // gives 0, so colour1.
            cell(x, y, end, ((column ^ rowParity) & 1) != 0);
            x = end;
        }
    }
}

}  // namespace

void cPicture::FillChecker(uint32_t colour1, uint32_t colour2, const cRect& rect, int32_t cellWidth,
                           int32_t cellHeight)
{
    cRect r;
    rect.Intersect(r, m_clip);
    if (m_pixels == nullptr || r.IsNull())
        return;
    ForEachCheckerRun(r, cellWidth, cellHeight, [&](int32_t x1, int32_t y, int32_t x2, bool odd) {
        uint32_t* row = Row32(m_pixels, m_stride, y);
        std::fill(row + x1, row + x2, odd ? colour2 : colour1);
    });
}

void cPicture::FillCheckerBehind(uint32_t colour1, uint32_t colour2, const cRect& rect, int32_t cellWidth,
                                 int32_t cellHeight)
{
    cRect r;
    rect.Intersect(r, m_clip);
    if (m_pixels == nullptr || r.IsNull())
        return;
    ForEachCheckerRun(r, cellWidth, cellHeight, [&](int32_t x1, int32_t y, int32_t x2, bool odd) {
        uint8_t* p = GetPixel(x1, y);
        for (int32_t x = x1; x < x2; ++x, p += 4)
            DestinationOver(p, odd ? colour2 : colour1);
    });
}

void cPicture::GradientRect(bool vertical, uint32_t colour1, uint32_t colour2, const cRect& rect)
{
    if (m_pixels == nullptr)
        return;
    const int64_t start = vertical ? rect.top : rect.left;
    const int64_t n = vertical ? int64_t(rect.bottom) - rect.top : int64_t(rect.right) - rect.left;
    if (n <= 0)
        return;
    // Lines outside the clip draw nothing: only the visible range is walked.
    const int64_t first = std::max<int64_t>(0, (vertical ? m_clip.top : m_clip.left) - start);
    const int64_t last = std::min<int64_t>(n, (vertical ? m_clip.bottom : m_clip.right) - start);
    // first and last limit i to the clip, while the colour still follows the whole rect: rect.top
    // -10 and clip.top 0 start the walk at i = 10.
    for (int64_t i = first; i < last; ++i) {
        uint32_t colour = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // Each channel, alpha included, is (c1 * (n - i) + c2 * i) / n, truncated. With n 4,
            // going from 0 to 255 gives 0, 63, 127 and 191, so colour2 itself is never reached.
            const uint64_t c = (uint64_t(Channel(colour1, shift)) * uint64_t(n - i) + uint64_t(Channel(colour2, shift)) * uint64_t(i)) / uint64_t(n);
            colour |= static_cast<uint32_t>(c) << shift;
        }
        const int32_t line = static_cast<int32_t>(start + i);
        if (vertical)
            FillRect(cRect(rect.left, line, rect.right, line + 1), colour);
        else
            FillRect(cRect(line, rect.top, line + 1, rect.bottom), colour);
    }
}

// ---- Ellipses.

void cPicture::FillEllipse(uint32_t colour, bool antiAlias, const cRect& rect)
{
    if (m_pixels == nullptr)
        return;
    // The corners are put in order, so a reversed rect draws the same ellipse. A zero side, or a
    // rect outside the clip, draws nothing.
    int64_t left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
    int64_t top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
    if (left == right || top == bottom || left >= m_clip.right || right <= m_clip.left || top >= m_clip.bottom ||
        bottom <= m_clip.top)
        return;
    const int64_t w = right - left;
    const int64_t h = bottom - top;

    if (w == 1 && h == 1) {
        if (antiAlias)
            BlendPixel(static_cast<int32_t>(left), static_cast<int32_t>(top), colour, 200);
        else
            PutPixel(static_cast<int32_t>(left), static_cast<int32_t>(top), colour);
        return;
    }
    // A single row or column gets a cosine profile when smoothed: coverage is cos((i - n / 2) * pi
    // / n) * 255, clamped to 0..255. For n 4 the angles -pi/2, -pi/4, 0 and pi/4 give 0, 180, 255
    // and 180.
    if (w == 1 || h == 1) {
        // One row or one column: only its pixels inside the clip are walked.
        const bool row = h == 1;
        const int64_t n = row ? w : h;
        const int64_t origin = row ? left : top;
        // The test above already places the other coordinate inside the clip, so only i is
        // limited.
        const int64_t first = std::max<int64_t>(0, (row ? m_clip.left : m_clip.top) - origin);
        const int64_t last = std::min<int64_t>(n, (row ? m_clip.right : m_clip.bottom) - origin);
        const float fn = static_cast<float>(n);
        const float pi = 3.14159265358979323846f;
        for (int64_t i = first; i < last; ++i) {
            const int32_t x = static_cast<int32_t>(row ? left + i : left);
            const int32_t y = static_cast<int32_t>(row ? top : top + i);
            if (!antiAlias) {
                PutPixel(x, y, colour);
                continue;
            }
            // Single-precision argument; the cosine is taken in double precision and rounded
            // to float so that every C library gives the same coverage.
            const float angle = ((static_cast<float>(i) - fn * 0.5f) * pi) / fn;
            const float cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
            const int32_t coverage = static_cast<int32_t>(cosine * 255.0f);
            BlendPixel(x, y, colour, static_cast<uint8_t>(std::clamp(coverage, 0, 255)));
        }
        return;
    }
    // The size cap applies only here; the thin shapes above were walked within the clip.
    if (w > kMaxEllipseSide || h > kMaxEllipseSide)
        return;
    if (antiAlias)
        FillEllipseSmooth(colour, left, top, right, bottom);
    else
        FillEllipsePlain(colour, left, top, right, bottom);
}

// Uses half-axes a = w / 2 and b = h / 2, and tests a point (k, dy) as k²b² + dy²a² against a²b²
// in wide products. An odd height gets its middle row first; the other rows are drawn as mirrored
// pairs, outermost first.
void cPicture::FillEllipsePlain(uint32_t colour, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    const int64_t w = right - left, h = bottom - top;
    const int64_t a = w / 2, b = h / 2;
    const uint64_t a2 = uint64_t(a * a), b2 = uint64_t(b * b);
    const cWide limit = MulWide(a2, b2);
    auto span = [&](int64_t x1, int64_t y, int64_t x2) {
        BlendHLine(static_cast<int32_t>(x1), static_cast<int32_t>(y), static_cast<int32_t>(x2), colour);
    };

    if (h % 2 != 0)
        span(left, top + b, right);
    // Each row pair is drawn once, as wide as the first k whose inner point (k + 1, dy - 1)
    // lies outside the ellipse.
    int64_t k = 0;
    // Take a 4 x 4 rect: a = b = 2 and the limit is 16. At dy 2, k 0 gives 8 and k 1 gives 20 >
    // 16, so rows 0 and 3 span 2 pixels. At dy 1, k 2 gives 36, so rows 1 and 2 span all 4.
    int64_t dy = b;
    while (dy > 0) {
        while (dy > 0 && GreaterWide(AddWide(MulWide(uint64_t((k + 1) * (k + 1)), b2),
                                             MulWide(uint64_t((dy - 1) * (dy - 1)), a2)),
                                     limit)) {
            span(left + a - k, top + b - dy, right - a + k);
            span(left + a - k, bottom - b + dy - 1, right - a + k);
            --dy;
        }
        ++k;
    }
}

void cPicture::FillEllipseSmooth(uint32_t colour, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    // The quarter boundary is traced at 16 x 16 sub-samples per pixel; coverage gathers the
    // sub-samples of one pixel, which is then drawn at its four mirrored positions.
    const int64_t w = right - left, h = bottom - top;
    const int64_t a = w / 2, b = h / 2;
    // These are the half-axes in 1/16 pixel units: a 10 x 6 rect gives a 5, b 3, A 80 and B 48.
    const int64_t A = 16 * a, B = 16 * b;
    const uint64_t A2 = uint64_t(A * A), B2 = uint64_t(B * B);
    const cWide limit = MulWide(A2, B2);
    // True when the sub-sample point (x, y - 1) lies outside, that is when x²B² + (y - 1)²A²
    // exceeds A²B².
    auto outside = [&](int64_t x, int64_t y) {
        return GreaterWide(AddWide(MulWide(uint64_t(x * x), B2), MulWide(uint64_t((y - 1) * (y - 1)), A2)), limit);
    };
    auto emit = [&](int64_t px, int64_t py, uint32_t acc) {
        // Over the pixel's 16 sub-columns, acc sums the sub-rows on the centre side of the
        // boundary, at most 256, and acc - 1 maps that to 0..255. xs and ys mirror the quarter
        // pixel (px, py) into all four quadrants.
        if (acc == 0)
            return;
        const uint8_t coverage = static_cast<uint8_t>(std::min<uint32_t>(acc - 1, 255));
        const int32_t xs[2] = {static_cast<int32_t>(left + a - 1 - px), static_cast<int32_t>(right - a + px)};
        const int32_t ys[2] = {static_cast<int32_t>(top + b - 1 - py), static_cast<int32_t>(bottom - b + py)};
        for (int32_t y : ys)
            for (int32_t x : xs)
                BlendPixel(x, y, colour, coverage);
    };
    auto span = [&](int64_t x1, int64_t y, int64_t x2) {
        BlendHLine(static_cast<int32_t>(x1), static_cast<int32_t>(y), static_cast<int32_t>(x2), colour);
    };

    if (h % 2 != 0)
        span(left, top + b, right);
    // With an odd width, emit's mirrored positions skip the centre column, so its top and bottom
    // end pixels are put here.
    if (w % 2 != 0) {
        PutPixel(static_cast<int32_t>(left + a), static_cast<int32_t>(top), colour);
        PutPixel(static_cast<int32_t>(left + a), static_cast<int32_t>(bottom - 1), colour);
    }

    uint32_t acc = 0;
    int64_t x = 0;
    // The trace starts at the top of the quarter, sub-column 0 and sub-row B - 1, and walks
    // outward.
    int64_t y = B - 1;
    while (y > 0) {
        acc += static_cast<uint32_t>(y % 16) + 1;
        if (x % 16 == 15) {
            emit(x / 16, y / 16, acc);
            acc = 0;
        }
        ++x;
        while (outside(x, y)) {
            // Entering the next pixel row emits the partial pixel and restarts acc with the x % 16
            // sub-columns already passed, each a full 16. The spans then fill that row's pixels
            // before column px, which lie wholly inside, at both mirrored rows.
            if (y % 16 == 0) {
                emit(x / 16, y / 16, acc);
                acc = static_cast<uint32_t>(x % 16) * 16;
                const int64_t px = x / 16, py = y / 16;
                span(left + a - px, top + b - py, right - a + px);
                span(left + a - px, bottom - b + py - 1, right - a + px);
            }
            if (--y < 1)
                return;
        }
    }
}

// ---- Lines.

void cPicture::DrawLine(uint32_t colour, bool antiAlias, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // PutPixel still tests the clip for every pixel drawn from the clipped end points.
    if (m_pixels == nullptr || !m_clip.ClipLine(x1, y1, x2, y2))
        return;
    if (antiAlias) {
        DrawLineSmooth(colour, x1, y1, x2, y2);
        return;
    }
    // Bresenham.
    const int64_t ax = 2 * std::abs(int64_t(x2) - x1), ay = 2 * std::abs(int64_t(y2) - y1);
    const int32_t sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    int32_t x = x1, y = y1;
    if (ax > ay) {
        // Going from (0, 0) to (4, 2): ax is 8 and ay is 4, d runs 0, -4, 0, -4, 0, and the points
        // are (0,0), (1,1), (2,1), (3,2) and (4,2), so both ends are drawn.
        int64_t d = ay - ax / 2;
        for (;;) {
            PutPixel(x, y, colour);
            if (x == x2)
                break;
            if (d >= 0) {
                y += sy;
                d -= ax;
            }
            x += sx;
            d += ay;
        }
    } else {
        int64_t d = ax - ay / 2;
        for (;;) {
            PutPixel(x, y, colour);
            if (y == y2)
                break;
            if (d >= 0) {
                x += sx;
                d -= ay;
            }
            y += sy;
            d += ax;
        }
    }
}

void cPicture::DrawLineSmooth(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Wu's line with a 16-bit error accumulator: a wrap of the accumulator carries one step
    // along the minor axis, and its top byte weights the pair of pixels.
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // After the swap y never decreases, so only x needs a direction. The start point is drawn at
    // full colour.
    PutPixel(x1, y1, colour);
    int64_t dx = int64_t(x2) - x1;
    const int64_t dy = int64_t(y2) - y1;
    const int32_t xdir = dx >= 0 ? 1 : -1;
    if (dx < 0)
        dx = -dx;
    int32_t x = x1, y = y1;

    if (dy == 0) {
        for (int64_t i = 0; i < dx; ++i)
            PutPixel(x += xdir, y, colour);
        return;
    }
    if (dx == 0) {
        for (int64_t i = 0; i < dy; ++i)
            PutPixel(x, ++y, colour);
        return;
    }
    if (dx == dy) {
        for (int64_t i = 0; i < dy; ++i) {
            x += xdir;
            PutPixel(x, ++y, colour);
        }
        return;
    }

    const uint32_t alpha = colour >> 24;
    uint16_t acc = 0;
    if (dy > dx) {
        // adj is dx / dy as a 16-bit fraction, below 65536 since dx < dy. With dx 1 and dy 4 it is
        // 16384: acc wraps every fourth step, moving x, and its top byte 64, 128, 192, 0 splits
        // the alpha between x and x + xdir.
        const uint16_t adj = static_cast<uint16_t>((dx << 16) / dy);
        for (int64_t i = 0; i < dy; ++i) {
            const uint16_t old = acc;
            acc = static_cast<uint16_t>(acc + adj);
            if (acc <= old)
                x += xdir;
            ++y;
            const uint32_t weight = acc >> 8;
            // The two alphas add up to about the colour's own: weight 64 with alpha 255 gives 191
            // and 64.
            PutPixel(x, y, WithAlpha(colour, alpha * (255 - weight) / 255));
            PutPixel(x + xdir, y, WithAlpha(colour, alpha * weight / 255));
        }
    } else {
        // The same scheme with the axes exchanged: a wrap steps y, and the pair is (x, y) and (x,
        // y + 1).
        const uint16_t adj = static_cast<uint16_t>((dy << 16) / dx);
        for (int64_t i = 0; i < dx; ++i) {
            const uint16_t old = acc;
            acc = static_cast<uint16_t>(acc + adj);
            if (acc <= old)
                ++y;
            x += xdir;
            const uint32_t weight = acc >> 8;
            PutPixel(x, y, WithAlpha(colour, alpha * (255 - weight) / 255));
            PutPixel(x, y + 1, WithAlpha(colour, alpha * weight / 255));
        }
    }
}

}  // namespace Painter
