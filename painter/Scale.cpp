// Nearest, bilinear and area resampling between Bgra32 pictures. Every product that can pass
// 2^31 is formed in 64 bits; divisions truncate toward zero on non-negative values.
//
// Each kernel computes an output row from the source and from tables that depend on the sizes
// alone, so the destination rows are split into bands that run on the pool and the bytes are the
// same for any number of threads.
#include "painter/Scale.h"

#include "painter/MulDiv.h"
#include "painter/Picture.h"
#include "painter/RowBands_p.h"
#include "painter/ScaleAvx2_p.h"
#include "painter/ScaleDivide_p.h"

#include <algorithm>
#include <cstring>
#include <vector>

// SSE2 is there on every x86-64 build and on the 32-bit one built with -msse2; other processors
// take the plain loops, with the same sums.
#if defined(__SSE2__)
#define KW_SCALE_SSE2 1
#include <emmintrin.h>
#else
#define KW_SCALE_SSE2 0
#endif

namespace Painter
{

namespace
{

// The rectangles of one call: destination D, source S, the clipped destination C = D ∩ clip
// and the matching source rectangle cs.
struct cSetup
{
    int64_t dl = 0, dt = 0, DW = 0, DH = 0;
    int64_t sl = 0, st = 0, SW = 0, SH = 0;
    int32_t cl = 0, ct = 0, cr = 0, cb = 0;
    int32_t csl = 0, cst = 0, csr = 0, csb = 0;
};

bool MakeSetup(const cPicture& target, const cPicture& source, const cRect& d, const cRect& s, cSetup& out)
{
    if (target.IsEmpty() || source.IsEmpty() || BitsPerPixel(target.GetFormat()) != 32 ||
        BitsPerPixel(source.GetFormat()) != 32)
        return false;
    out.dl = d.left;
    out.dt = d.top;
    out.DW = int64_t(d.right) - d.left;
    out.DH = int64_t(d.bottom) - d.top;
    out.sl = s.left;
    out.st = s.top;
    out.SW = int64_t(s.right) - s.left;
    out.SH = int64_t(s.bottom) - s.top;
    // Empty rectangles draw nothing; reversed ones would walk outside both pictures.
    if (out.DW <= 0 || out.DH <= 0 || out.SW <= 0 || out.SH <= 0)
        return false;
    if (s.left < 0 || s.top < 0 || s.right > source.GetWidth() || s.bottom > source.GetHeight())
        return false;
    const cRect& clip = target.GetClip();
    out.cl = std::max(d.left, clip.left);
    out.ct = std::max(d.top, clip.top);
    out.cr = std::min(d.right, clip.right);
    out.cb = std::min(d.bottom, clip.bottom);
    if (out.cl >= out.cr || out.ct >= out.cb)
        return false;
    out.csl = static_cast<int32_t>(out.sl + (out.cl - out.dl) * out.SW / out.DW);
    out.cst = static_cast<int32_t>(out.st + (out.ct - out.dt) * out.SH / out.DH);
    out.csr = static_cast<int32_t>(out.sl + (out.cr - out.dl) * out.SW / out.DW);
    out.csb = static_cast<int32_t>(out.st + (out.cb - out.dt) * out.SH / out.DH);
    return true;
}

inline uint32_t* Row32(cPicture& picture, int32_t y)
{
    return reinterpret_cast<uint32_t*>(picture.GetRow(y));
}

inline const uint32_t* Row32(const cPicture& picture, int32_t y)
{
    return reinterpret_cast<const uint32_t*>(picture.GetRow(y));
}

// n / d, with a 32-bit division whenever both fit (far cheaper on every target).
inline uint64_t Quot(uint64_t n, uint64_t d)
{
    if (((n | d) >> 32) == 0)
        return uint32_t(n) / uint32_t(d);
    return n / d;
}

// n / d through a divider made for d when n is small enough for it.
inline uint64_t Quot(uint64_t n, uint64_t d, const cScaleDivider& divider)
{
    return n < cScaleDivider::kLimit ? divider(n) : Quot(n, d);
}

inline uint32_t Pack(uint64_t b, uint64_t g, uint64_t r, uint64_t a)
{
    return uint32_t(b) | (uint32_t(g) << 8) | (uint32_t(r) << 16) | (uint32_t(a) << 24);
}

// Outputs smaller than this many pixels are scaled on the calling thread: handing them to the
// pool would cost more than it saves.
constexpr int64_t kParallelPixels = 65536;

// Calls band(first, end) over output rows 0..height-1, in bands on the pool when the output is large.
template <typename Band>
void ForEachBand(int32_t width, int32_t height, Band&& band)
{
    ForEachRowBand(height, int64_t(width) * height >= kParallelPixels, band);
}

// ---- Nearest

void ScaleNearest(cPicture& target, const cPicture& source, const cSetup& s)
{
    const int32_t width = s.cr - s.cl;
    std::vector<int32_t> columns(static_cast<size_t>(width));
    for (int32_t j = 0; j < width; ++j)
        columns[j] = static_cast<int32_t>(s.sl + (s.cl - s.dl + j) * s.SW / s.DW);
    ForEachBand(width, s.cb - s.ct, [&](int32_t first, int32_t end) {
        for (int32_t y = s.ct + first; y < s.ct + end; ++y) {
            const uint32_t* src = Row32(source, static_cast<int32_t>(s.st + (y - s.dt) * s.SH / s.DH));
            uint32_t* dst = Row32(target, y) + s.cl;
            for (int32_t j = 0; j < width; ++j)
                dst[j] = src[columns[j]];
        }
    });
}

// ---- Bilinear

struct cBilinearColumn
{
    int32_t left;   // source column k
    int32_t right;  // k + 1, or k itself at the last column of the matching source rectangle
    uint32_t fx;    // horizontal fraction 0..255
};

inline uint32_t Channel(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFF;
}

void ScaleBilinear(cPicture& target, const cPicture& source, const cSetup& s)
{
    const int32_t width = s.cr - s.cl;
    std::vector<cBilinearColumn> columns(static_cast<size_t>(width));
    for (int32_t j = 0; j < width; ++j) {
        const int64_t steps = (s.cl - s.dl + j) * s.SW;
        cBilinearColumn& c = columns[j];
        c.left = static_cast<int32_t>(s.sl + steps / s.DW);
        c.right = c.left < s.csr - 1 ? c.left + 1 : c.left;
        c.fx = static_cast<uint32_t>((steps * 256 / s.DW) % 256);
    }
    ForEachBand(width, s.cb - s.ct, [&](int32_t first, int32_t end) {
        for (int32_t y = s.ct + first; y < s.ct + end; ++y) {
            const int64_t steps = (y - s.dt) * s.SH;
            const int32_t e = static_cast<int32_t>(s.st + steps / s.DH);
            const uint32_t fy = static_cast<uint32_t>((steps * 256 / s.DH) % 256);
            const bool lastRow = !(e < s.csb - 1);
            const uint32_t* top = Row32(source, e);
            const uint32_t* below = lastRow ? top : Row32(source, e + 1);
            uint32_t* dst = Row32(target, y) + s.cl;
            for (int32_t j = 0; j < width; ++j) {
                const cBilinearColumn& c = columns[j];
                const bool hasRight = c.right != c.left;
                // The neighbours as the rule names them: at the last row the lower pair repeats
                // TL, at the last column TR and BR repeat TL.
                const uint32_t tl = top[c.left];
                const uint32_t tr = hasRight ? top[c.right] : tl;
                const uint32_t bl = lastRow ? tl : below[c.left];
                const uint32_t br = hasRight && !lastRow ? below[c.right] : tl;
                const uint32_t wTL = (256 - fy) * (256 - c.fx);
                const uint32_t wTR = (256 - fy) * c.fx;
                const uint32_t wBL = fy * (256 - c.fx);
                const uint32_t wBR = fy * c.fx;
                uint32_t out = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const uint32_t v = (Channel(tl, shift) * wTL + Channel(tr, shift) * wTR + Channel(bl, shift) * wBL +
                                        Channel(br, shift) * wBR) >> 16;
                    out |= v << shift;
                }
                dst[j] = out;
            }
        }
    });
}

// ---- Area

enum class Axis
{
    Equal,
    Enlarge,
    Shrink,
};

Axis Classify(int32_t outputCount, int32_t sourceCount)
{
    if (outputCount == sourceCount)
        return Axis::Equal;
    return outputCount < sourceCount ? Axis::Shrink : Axis::Enlarge;
}

// Box n of a shrinking axis, in 1/256 of a source pixel: b0 = MulDiv(n * S', 256, D'),
// b1 = MulDiv((n + 1) * S', 256, D') - 1. Source pixels first..last (relative to the start of
// the axis) are covered; the first and last pixels have their own coverage, the ones between
// 256; the coverages add up to total = b1 - b0. A box with total <= 0 is empty.
struct cBox
{
    int32_t first = 0;
    int32_t last = 0;
    uint32_t firstCoverage = 0;
    uint32_t lastCoverage = 0;
    int64_t total = 0;
    cScaleDivider byTotal;  // divides by total

    bool IsEmpty() const { return total <= 0; }
    uint32_t Coverage(int32_t s) const { return s == first ? firstCoverage : s == last ? lastCoverage : 256; }
};

cBox MakeBox(int64_t n, int64_t sourceCount, int64_t outputCount)
{
    const int64_t b0 = MulDiv(n * sourceCount, 256, outputCount);
    const int64_t b1 = MulDiv((n + 1) * sourceCount, 256, outputCount) - 1;
    cBox box;
    box.total = b1 - b0;
    if (box.IsEmpty())
        return box;
    box.first = static_cast<int32_t>(b0 / 256);
    box.last = static_cast<int32_t>(b1 / 256);
    if (box.first == box.last) {
        box.firstCoverage = static_cast<uint32_t>(box.total);
        box.lastCoverage = box.firstCoverage;
    } else {
        box.firstCoverage = static_cast<uint32_t>(256 - b0 % 256);
        box.lastCoverage = static_cast<uint32_t>(b1 % 256);
    }
    // A box covers less than 256 * 32767 units.
    box.byTotal = cScaleDivider(static_cast<uint32_t>(box.total));
    return box;
}

// One output position of an enlarging axis: the near pixel weighs D' - g, the far pixel g.
struct cStep
{
    int32_t nearIndex;
    int32_t farIndex;
    int64_t g;
};

// The walk of an enlarging axis from S' source pixels starting at start to D' outputs:
// g starts at D' / 2 and grows by S' per output; the pair moves on when g exceeds D'
// (columns) or reaches it (rows). The far pixel never passes the last source pixel.
std::vector<cStep> MakeWalk(int32_t outputCount, int32_t sourceCount, int32_t start, bool moveOnReach)
{
    std::vector<cStep> steps(static_cast<size_t>(outputCount));
    const int32_t last = start + sourceCount - 1;
    int64_t g = outputCount / 2;
    int32_t nearIndex = start, farIndex = start;
    for (int32_t n = 0; n < outputCount; ++n) {
        steps[n] = cStep{nearIndex, farIndex, g};
        g += sourceCount;
        if (moveOnReach ? g >= outputCount : g > outputCount) {
            g -= outputCount;
            nearIndex = farIndex;
            if (farIndex < last)
                ++farIndex;
        }
    }
    return steps;
}

// The row pass of one output column: a colour weighted by alpha, an alpha with the plain
// weights, and the sum of the alpha weights (hw).
struct cPass
{
    uint32_t c[3];  // B, G, R
    uint32_t a;
    uint64_t hw;
};

class cAreaScaler
{
public:
    cAreaScaler(cPicture& target, const cPicture& source, const cSetup& s)
        : m_target(target), m_source(source), m_s(s), m_width(s.cr - s.cl), m_height(s.cb - s.ct),
          m_sourceWidth(s.csr - s.csl), m_sourceHeight(s.csb - s.cst)
    {
    }

    void Run()
    {
        m_columns = Classify(m_width, m_sourceWidth);
        m_rows = Classify(m_height, m_sourceHeight);
        if (m_columns == Axis::Equal && m_rows == Axis::Equal) {
            ForEachBand(m_width, m_height, [this](int32_t first, int32_t end) { CopyRows(first, end); });
            return;
        }
        m_skip.assign(static_cast<size_t>(m_width), 0);
        m_avx2 = UseScaleAvx2();
        if (m_columns == Axis::Enlarge)
            m_columnWalk = MakeWalk(m_width, m_sourceWidth, m_s.csl, false);
        if (m_columns == Axis::Shrink) {
            m_columnBoxes.resize(static_cast<size_t>(m_width));
            m_packedColumns = true;
            for (int32_t j = 0; j < m_width; ++j) {
                m_columnBoxes[j] = MakeBox(j, m_sourceWidth, m_width);
                m_skip[j] = m_columnBoxes[j].IsEmpty() ? 1 : 0;
                m_anySkip = m_anySkip || m_skip[j];
                if (m_columnBoxes[j].total * 255 >= (int64_t(1) << 21))
                    m_packedColumns = false;
            }
            if (!MakeQuadWeights())
                MakePairWeights();
        }
        if (m_rows == Axis::Enlarge)
            m_rowWalk = MakeWalk(m_height, m_sourceHeight, m_s.cst, true);
        ForEachBand(m_width, m_height, [this](int32_t first, int32_t end) {
            switch (m_rows) {
            case Axis::Equal:
                RowsEqual(first, end);
                break;
            case Axis::Shrink:
                RowsShrink(first, end);
                break;
            case Axis::Enlarge:
                RowsEnlarge(first, end);
                break;
            }
        });
    }

private:
    // Output rows first..end-1 of each kind. Every call keeps its own row passes and sums.

    void CopyRows(int32_t first, int32_t end)
    {
        const size_t bytes = static_cast<size_t>(m_width) * 4;
        for (int32_t i = first; i < end; ++i)
            std::memcpy(Row32(m_target, m_s.ct + i) + m_s.cl, Row32(m_source, m_s.cst + i) + m_s.csl, bytes);
    }

    // The row pass of source row y for every output column (columns with an empty box are
    // left as they were).
    void RowPass(int32_t y, cPass* out) const
    {
        const uint8_t* row = m_source.GetRow(y);
        switch (m_columns) {
        case Axis::Equal:
            for (int32_t j = 0; j < m_width; ++j) {
                const uint8_t* p = row + static_cast<size_t>(m_s.csl + j) * 4;
                out[j] = cPass{{p[0], p[1], p[2]}, p[3], 1};
            }
            break;
        case Axis::Enlarge: {
            const uint64_t count = static_cast<uint64_t>(m_width);
            // Two opaque pixels weigh count in all: their sums divide by count.
            const cScaleDivider byCount(static_cast<uint32_t>(count));
            for (int32_t j = 0; j < m_width; ++j) {
                const cStep& step = m_columnWalk[j];
                const uint8_t* l = row + static_cast<size_t>(step.nearIndex) * 4;
                const uint8_t* r = row + static_cast<size_t>(step.farIndex) * 4;
                const uint64_t g = static_cast<uint64_t>(step.g);
                const uint64_t wl = (count - g) * l[3] / 255;
                const uint64_t wr = g * r[3] / 255;
                const uint64_t hw = wl + wr;
                cPass& pass = out[j];
                for (int k = 0; k < 3; ++k) {
                    const uint64_t sum = wr * r[k] + wl * l[k];
                    pass.c[k] = hw == 0 ? 0 : static_cast<uint32_t>(hw == count ? Quot(sum, hw, byCount) : Quot(sum, hw));
                }
                pass.a = static_cast<uint32_t>(Quot((count - g) * l[3] + g * r[3], count, byCount));
                pass.hw = hw;
            }
            break;
        }
        case Axis::Shrink:
            if (IsOpaque(row)) {
                RowPassOpaque(row, out);
                break;
            }
            for (int32_t j = 0; j < m_width; ++j) {
                const cBox& box = m_columnBoxes[j];
                if (box.IsEmpty())
                    continue;
                uint64_t hw = 0, sumB = 0, sumG = 0, sumR = 0, sumA = 0;
                auto add = [&](const uint8_t* p, uint32_t coverage) {
                    const uint32_t alphaWeight = coverage * p[3];
                    const uint32_t w = alphaWeight / 255;
                    hw += w;
                    sumB += w * p[0];
                    sumG += w * p[1];
                    sumR += w * p[2];
                    sumA += alphaWeight;
                };
                const uint8_t* p = row + static_cast<size_t>(m_s.csl + box.first) * 4;
                add(p, box.firstCoverage);
                if (box.last != box.first) {
                    const uint8_t* last = p + static_cast<size_t>(box.last - box.first) * 4;
                    for (p += 4; p < last; p += 4)
                        add(p, 256);
                    add(last, box.lastCoverage);
                }
                cPass& pass = out[j];
                const uint64_t total = static_cast<uint64_t>(box.total);
                if (hw == 0) {
                    pass.c[0] = pass.c[1] = pass.c[2] = 0;
                } else if (hw == total) {
                    // Opaque pixels weigh their plain coverage: the sum is the box's total.
                    pass.c[0] = static_cast<uint32_t>(Quot(sumB, total, box.byTotal));
                    pass.c[1] = static_cast<uint32_t>(Quot(sumG, total, box.byTotal));
                    pass.c[2] = static_cast<uint32_t>(Quot(sumR, total, box.byTotal));
                } else {
                    pass.c[0] = static_cast<uint32_t>(Quot(sumB, hw));
                    pass.c[1] = static_cast<uint32_t>(Quot(sumG, hw));
                    pass.c[2] = static_cast<uint32_t>(Quot(sumR, hw));
                }
                pass.a = static_cast<uint32_t>(Quot(sumA, total, box.byTotal));
                pass.hw = hw;
            }
            break;
        }
    }

    // Every pixel of the matching source columns of the row has alpha 255.
    bool IsOpaque(const uint8_t* row) const
    {
        const uint32_t* p = reinterpret_cast<const uint32_t*>(row) + m_s.csl;
#if KW_SCALE_AVX2
        if (m_avx2)
            return ScaleAvx2::IsOpaque(p, m_sourceWidth);
#endif
        uint32_t all = 0xFF000000u;
        for (int32_t x = 0; x < m_sourceWidth; ++x)
            all &= p[x];
        return all == 0xFF000000u;
    }

    // The shrinking row pass of an opaque row: every weight is its plain coverage, so hw is the
    // box's total and the alpha 255.
    void RowPassOpaque(const uint8_t* row, cPass* out) const
    {
        for (int32_t j = 0; j < m_width; ++j) {
            const cBox& box = m_columnBoxes[j];
            if (box.IsEmpty())
                continue;
            const uint8_t* p = row + static_cast<size_t>(m_s.csl + box.first) * 4;
            uint32_t sumB = box.firstCoverage * p[0], sumG = box.firstCoverage * p[1], sumR = box.firstCoverage * p[2];
            if (box.last != box.first) {
                const uint8_t* last = p + static_cast<size_t>(box.last - box.first) * 4;
                for (p += 4; p < last; p += 4) {
                    sumB += 256u * p[0];
                    sumG += 256u * p[1];
                    sumR += 256u * p[2];
                }
                sumB += box.lastCoverage * last[0];
                sumG += box.lastCoverage * last[1];
                sumR += box.lastCoverage * last[2];
            }
            // The sums stay below 255 * total < 2^31.
            cPass& pass = out[j];
            pass.c[0] = box.byTotal(sumB);
            pass.c[1] = box.byTotal(sumG);
            pass.c[2] = box.byTotal(sumR);
            pass.a = 255;
            pass.hw = static_cast<uint64_t>(box.total);
        }
    }

    void RowsEqual(int32_t first, int32_t end)
    {
        std::vector<cPass> pass(static_cast<size_t>(m_width));
        for (int32_t i = first; i < end; ++i) {
            RowPass(m_s.cst + i, pass.data());
            uint32_t* dst = Row32(m_target, m_s.ct + i) + m_s.cl;
            for (int32_t j = 0; j < m_width; ++j)
                if (!m_skip[j])
                    dst[j] = Pack(pass[j].c[0], pass[j].c[1], pass[j].c[2], pass[j].a);
        }
    }

    // The row passes and sums of opaque rows, one plane per colour, in 32 bits: a row pass is at
    // most 255 and the sums stay below 255 * total < 2^31. The planes are `stride` apart: the
    // output columns rounded up to eight, which the AVX2 row pass writes whole.
    struct cOpaqueRows
    {
        std::vector<uint32_t> pass;  // B, G, R planes of the row pass of source row `row`
        std::vector<uint32_t> sums;  // B, G, R planes
        size_t stride = 0;
        int32_t row = -1;

        void Allocate(size_t width)
        {
            stride = (width + 7) / 8 * 8;
            pass.assign(3 * stride, 0);
            sums.assign(3 * stride, 0);
        }
    };

    // The row pass of an opaque source row into planes, with columns equal or shrinking. The
    // shrinking sums of the three colours are formed in one 64-bit word, 21 bits each, when
    // every column box is small enough (255 * total < 2^21); each colour then equals the sum
    // formed alone, so the quotients are the same.
    void RowPassOpaquePlanar(const uint8_t* row, uint32_t* b, uint32_t* g, uint32_t* r) const
    {
        const uint32_t* pixels = reinterpret_cast<const uint32_t*>(row) + m_s.csl;
        if (m_columns == Axis::Equal) {
            for (int32_t j = 0; j < m_width; ++j) {
                const uint32_t p = pixels[j];
                b[j] = p & 0xFF;
                g[j] = (p >> 8) & 0xFF;
                r[j] = (p >> 16) & 0xFF;
            }
            return;
        }
#if KW_SCALE_AVX2
        if (!m_quadWeights.empty()) {
            const ScaleAvx2::cQuadColumns layout{m_quadWeights.data(), m_quadFirst.data(), m_quadMultipliers.data(),
                                                 m_quadShifts.data(), m_quadsPerColumn};
            ScaleAvx2::RowPassQuads(pixels, m_width, layout, b, g, r);
            return;
        }
#endif
#if KW_SCALE_SSE2
        if (!m_pairWeights.empty()) {
            RowPassOpaquePairs(pixels, b, g, r);
            return;
        }
#endif
        if (!m_packedColumns) {
            std::vector<cPass> pass(static_cast<size_t>(m_width));
            RowPassOpaque(row, pass.data());
            for (int32_t j = 0; j < m_width; ++j) {
                const bool empty = m_columnBoxes[j].IsEmpty();
                b[j] = empty ? 0 : pass[j].c[0];
                g[j] = empty ? 0 : pass[j].c[1];
                r[j] = empty ? 0 : pass[j].c[2];
            }
            return;
        }
        auto spread = [](uint32_t p) {
            return uint64_t(p & 0xFF) | (uint64_t((p >> 8) & 0xFF) << 21) | (uint64_t((p >> 16) & 0xFF) << 42);
        };
        constexpr uint64_t kField = (uint64_t(1) << 21) - 1;
        for (int32_t j = 0; j < m_width; ++j) {
            const cBox& box = m_columnBoxes[j];
            if (box.IsEmpty()) {
                b[j] = g[j] = r[j] = 0;
                continue;
            }
            const uint32_t* p = pixels + box.first;
            uint64_t sum = box.firstCoverage * spread(p[0]);
            const int32_t count = box.last - box.first;
            if (count > 0) {
                uint64_t inner = 0;
                for (int32_t k = 1; k < count; ++k)
                    inner += spread(p[k]);
                sum += 256 * inner + box.lastCoverage * spread(p[count]);
            }
            b[j] = box.byTotal(sum & kField);
            g[j] = box.byTotal((sum >> 21) & kField);
            r[j] = box.byTotal(sum >> 42);
        }
    }

#if KW_SCALE_SSE2
    // The shrinking row pass of an opaque row through the column weights laid out in pairs: each
    // pair of neighbouring pixels is multiplied by its two coverages and added per channel in
    // 32 bits (pmaddwd), which forms the same integer sums as the plain loop.
    void RowPassOpaquePairs(const uint32_t* pixels, uint32_t* b, uint32_t* g, uint32_t* r) const
    {
        const __m128i zero = _mm_setzero_si128();
        const size_t pairs = m_pairsPerColumn;
        const int16_t* weights = m_pairWeights.data();
        for (int32_t j = 0; j < m_width; ++j, weights += 8 * pairs) {
            const cBox& box = m_columnBoxes[j];
            if (box.IsEmpty()) {
                b[j] = g[j] = r[j] = 0;
                continue;
            }
            const uint32_t* p = pixels + m_pairFirst[j];
            __m128i sum = zero;
            for (size_t k = 0; k < pairs; ++k, p += 2) {
                // B0 B1 G0 G1 R0 R1 A0 A1 as 16-bit lanes, times w0 w1 w0 w1 ...
                const __m128i two = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(p[0])), _mm_cvtsi32_si128(int32_t(p[1])));
                const __m128i lanes = _mm_unpacklo_epi8(two, zero);
                sum = _mm_add_epi32(sum, _mm_madd_epi16(lanes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * k))));
            }
            alignas(16) uint32_t channels[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(channels), sum);
            b[j] = box.byTotal(channels[0]);
            g[j] = box.byTotal(channels[1]);
            r[j] = box.byTotal(channels[2]);
        }
    }
#endif

    // Lays the column coverages out in quads of 16-bit weights for the AVX2 row pass (the layout of
    // ScaleAvx2::cQuadColumns), with the same bounds as the pairs below. False, with nothing laid
    // out, where the AVX2 loops are off or a box is too wide for them.
    bool MakeQuadWeights()
    {
#if KW_SCALE_AVX2
        if (!m_avx2)
            return false;
        using ScaleAvx2::kQuad;
        const int32_t taps = (WidestColumnBox() + kQuad - 1) / kQuad * kQuad;
        if (taps == 0 || taps > 16 || taps > m_sourceWidth)
            return false;
        m_quadsPerColumn = static_cast<size_t>(taps / kQuad);
        const size_t columns = (static_cast<size_t>(m_width) + 7) / 8 * 8;
        m_quadWeights.assign(columns / 2 * 32 * m_quadsPerColumn, 0);
        m_quadFirst.assign(columns, 0);
        // The columns past the last divide by one: the multiplier 2^31 and the shift 31.
        m_quadMultipliers.assign(columns, cScaleDivider(1).Multiplier());
        m_quadShifts.assign(columns, cScaleDivider(1).Shift());
        for (int32_t j = 0; j < m_width; ++j) {
            m_quadMultipliers[j] = m_columnBoxes[j].byTotal.Multiplier();
            m_quadShifts[j] = m_columnBoxes[j].byTotal.Shift();
        }
        // Quad k / 4 of column pair j / 2; its first or last pixel pair, then column j's half of it.
        LayColumnWeights(taps, m_quadFirst, [&](int32_t j, int32_t k) {
            return m_quadWeights.data() + static_cast<size_t>(j / 2) * 32 * m_quadsPerColumn + (k / kQuad) * 32 +
                   (k % kQuad / 2) * 16 + (j % 2) * 8;
        });
        return true;
#else
        return false;
#endif
    }

    // Source pixels in the widest column box of a shrinking axis (0 when every box is empty).
    int32_t WidestColumnBox() const
    {
        int32_t widest = 0;
        for (const cBox& box : m_columnBoxes)
            if (!box.IsEmpty())
                widest = std::max(widest, box.last - box.first + 1);
        return widest;
    }

    // Lays the column coverages out in pairs of 16-bit weights for the SSE2 row pass: column j reads
    // pairs * 2 pixels from m_pairFirst[j], padded with zero weights and moved left where the padding
    // would pass the right edge of the source rectangle. Left empty when a box is too wide for it.
    void MakePairWeights()
    {
#if KW_SCALE_SSE2
        const int32_t widest = WidestColumnBox();
        const int32_t taps = (widest + 1) / 2 * 2;
        // Sums of 16-bit products stay far below 2^31 for these widths; wider boxes and sources
        // narrower than the padding keep the plain loops.
        if (widest == 0 || taps > 16 || taps > m_sourceWidth)
            return;
        m_pairsPerColumn = static_cast<size_t>(taps / 2);
        m_pairWeights.assign(static_cast<size_t>(m_width) * 8 * m_pairsPerColumn, 0);
        m_pairFirst.assign(static_cast<size_t>(m_width), 0);
        // Pair k / 2 of column j.
        LayColumnWeights(taps, m_pairFirst, [&](int32_t j, int32_t k) {
            return m_pairWeights.data() + static_cast<size_t>(j) * 8 * m_pairsPerColumn + (k / 2) * 8;
        });
#endif
    }

    // Writes the coverage of every source pixel of every non-empty column box j into lane k % 2 of
    // each of the four channels of the eight weights at pairAt(j, k), k counted from first[j]: the
    // box's first pixel, moved left where `taps` pixels from it would pass the right edge of the
    // source rectangle.
    template <typename PairAt> void LayColumnWeights(int32_t taps, std::vector<int32_t>& first, PairAt&& pairAt) const
    {
        for (int32_t j = 0; j < m_width; ++j) {
            const cBox& box = m_columnBoxes[j];
            if (box.IsEmpty())
                continue;
            const int32_t start = std::min(box.first, m_sourceWidth - taps);
            first[j] = start;
            for (int32_t x = box.first; x <= box.last; ++x) {
                const int32_t k = x - start;
                const int16_t weight = static_cast<int16_t>(box.Coverage(x));
                int16_t* pair = pairAt(j, k);
                for (int c = 0; c < 4; ++c)
                    pair[c * 2 + k % 2] = weight;
            }
        }
    }

    // Output row i of shrinking rows when every source row of its box is opaque (columns equal or
    // shrinking): the weights are the plain coverages, their sum the box's total, the alpha 255,
    // so each colour is the coverage-weighted sum of the row passes divided by the total. False,
    // with nothing written, when a row of the box has a transparent pixel.
    bool ShrinkOpaqueRow(int32_t i, const cBox& box, cOpaqueRows& opaque) const
    {
        for (int32_t r = box.first; r <= box.last; ++r)
            if (r != opaque.row && !IsOpaque(m_source.GetRow(m_s.cst + r)))
                return false;
        const size_t width = static_cast<size_t>(m_width);
        const size_t stride = opaque.stride;
        uint32_t* sums = opaque.sums.data();
        std::fill(opaque.sums.begin(), opaque.sums.end(), 0u);
        const uint32_t* pass = opaque.pass.data();
        for (int32_t r = box.first; r <= box.last; ++r) {
            // Neighbouring boxes share their boundary row: its pass is kept.
            if (r != opaque.row) {
                uint32_t* planes = opaque.pass.data();
                RowPassOpaquePlanar(m_source.GetRow(m_s.cst + r), planes, planes + stride, planes + 2 * stride);
                opaque.row = r;
            }
            const uint32_t m = box.Coverage(r);
#if KW_SCALE_AVX2
            if (m_avx2) {
                ScaleAvx2::AddWeighted(sums, pass, 3 * stride, m);
                continue;
            }
#endif
            for (size_t k = 0; k < 3 * stride; ++k)
                sums[k] += m * pass[k];
        }
        uint32_t* dst = Row32(m_target, m_s.ct + i) + m_s.cl;
        const cScaleDivider& byTotal = box.byTotal;
#if KW_SCALE_AVX2
        if (m_avx2 && !m_anySkip) {
            ScaleAvx2::DividePack(sums, sums + stride, sums + 2 * stride, width, byTotal, dst);
            return true;
        }
#endif
        for (size_t j = 0; j < width; ++j)
            if (!m_skip[j])
                dst[j] = byTotal(sums[j]) | (byTotal(sums[stride + j]) << 8) | (byTotal(sums[2 * stride + j]) << 16) |
                         0xFF000000u;
        return true;
    }

    // Each output row accumulates the row passes of the source rows in its box, weighted by
    // their coverage m: t = m * a / 255 weighs the colours, m * a the alpha. With enlarging
    // columns a row pass without alpha weight (hw = 0) adds to the alpha only.
    void RowsShrink(int32_t first, int32_t end)
    {
        const size_t width = static_cast<size_t>(m_width);
        std::vector<cPass> pass(width);
        std::vector<uint64_t> sumT(width), sumB(width), sumG(width), sumR(width), sumA(width);
        int32_t passRow = -1;
        cOpaqueRows opaque;
        if (m_columns != Axis::Enlarge)
            opaque.Allocate(width);
        for (int32_t i = first; i < end; ++i) {
            const cBox box = MakeBox(i, m_sourceHeight, m_height);
            if (box.IsEmpty())
                continue;
            if (m_columns != Axis::Enlarge && ShrinkOpaqueRow(i, box, opaque))
                continue;
            std::fill(sumT.begin(), sumT.end(), 0);
            std::fill(sumB.begin(), sumB.end(), 0);
            std::fill(sumG.begin(), sumG.end(), 0);
            std::fill(sumR.begin(), sumR.end(), 0);
            std::fill(sumA.begin(), sumA.end(), 0);
            for (int32_t r = box.first; r <= box.last; ++r) {
                // Neighbouring boxes share their boundary row: its pass is kept.
                if (r != passRow) {
                    RowPass(m_s.cst + r, pass.data());
                    passRow = r;
                }
                const uint64_t m = box.Coverage(r);
                for (size_t j = 0; j < width; ++j) {
                    if (m_skip[j])
                        continue;
                    const cPass& p = pass[j];
                    sumA[j] += m * p.a;
                    if (m_columns == Axis::Enlarge && p.hw == 0)
                        continue;
                    const uint64_t t = m * p.a / 255;
                    sumT[j] += t;
                    sumB[j] += t * p.c[0];
                    sumG[j] += t * p.c[1];
                    sumR[j] += t * p.c[2];
                }
            }
            uint32_t* dst = Row32(m_target, m_s.ct + i) + m_s.cl;
            const uint64_t total = static_cast<uint64_t>(box.total);
            for (size_t j = 0; j < width; ++j) {
                if (m_skip[j])
                    continue;
                const uint64_t t = sumT[j];
                const uint64_t a = Quot(sumA[j], total, box.byTotal);
                if (t == 0)
                    dst[j] = Pack(0, 0, 0, a);
                else if (t == total)  // opaque rows: the weights add up to the box's total
                    dst[j] = Pack(Quot(sumB[j], t, box.byTotal), Quot(sumG[j], t, box.byTotal),
                                  Quot(sumR[j], t, box.byTotal), a);
                else
                    dst[j] = Pack(Quot(sumB[j], t), Quot(sumG[j], t), Quot(sumR[j], t), a);
            }
        }
    }

    // Each output row mixes the row passes of its near row U (weight DH - g) and far row D
    // (weight g), each weighted by its alpha and, with enlarging columns, by its hw.
    void RowsEnlarge(int32_t first, int32_t end)
    {
        const size_t width = static_cast<size_t>(m_width);
        const std::vector<cStep>& walk = m_rowWalk;
        std::vector<cPass> buffers[2] = {std::vector<cPass>(width), std::vector<cPass>(width)};
        int32_t rowOf[2] = {-1, -1};
        // The pass of row y in one of the two buffers, never evicting the row to keep.
        auto passOf = [&](int32_t y, int32_t keep) -> const cPass* {
            for (int b = 0; b < 2; ++b)
                if (rowOf[b] == y)
                    return buffers[b].data();
            const int b = rowOf[0] == keep ? 1 : 0;
            RowPass(y, buffers[b].data());
            rowOf[b] = y;
            return buffers[b].data();
        };
        const uint64_t count = static_cast<uint64_t>(m_height);
        const bool byHw = m_columns == Axis::Enlarge;
        const cScaleDivider byCount(static_cast<uint32_t>(count));
        // The hw of an opaque row pass: the column count when enlarging.
        const uint64_t opaqueHw = byHw ? static_cast<uint64_t>(m_width) : 1;
        for (int32_t i = first; i < end; ++i) {
            const cStep& step = walk[i];
            const cPass* up = passOf(step.nearIndex, step.farIndex);
            const cPass* down = passOf(step.farIndex, step.nearIndex);
            const uint64_t g = static_cast<uint64_t>(step.g);
            // The weight sum of two opaque rows is the same for the whole output row.
            const cWideScaleDivider opaqueSum((count - g) * 255 * opaqueHw / 255 + g * 255 * opaqueHw / 255);
            uint32_t* dst = Row32(m_target, m_s.ct + i) + m_s.cl;
            for (size_t j = 0; j < width; ++j) {
                if (m_skip[j])
                    continue;
                const cPass& u = up[j];
                const cPass& d = down[j];
                const uint64_t wu = (count - g) * u.a * (byHw ? u.hw : 1) / 255;
                const uint64_t wd = g * d.a * (byHw ? d.hw : 1) / 255;
                const uint64_t sum = wu + wd;
                const uint64_t a = Quot((count - g) * u.a + g * d.a, count, byCount);
                const uint64_t sums[3] = {u.c[0] * wu + d.c[0] * wd, u.c[1] * wu + d.c[1] * wd, u.c[2] * wu + d.c[2] * wd};
                if (sum == 0)
                    dst[j] = Pack(0, 0, 0, a);
                else if (sum == opaqueSum.Divisor() && sum < cWideScaleDivider::kLimit / 256)
                    dst[j] = Pack(opaqueSum(sums[0]), opaqueSum(sums[1]), opaqueSum(sums[2]), a);
                else
                    dst[j] = Pack(Quot(sums[0], sum), Quot(sums[1], sum), Quot(sums[2], sum), a);
            }
        }
    }

    cPicture& m_target;
    const cPicture& m_source;
    const cSetup& m_s;
    const int32_t m_width;         // output columns of the clipped destination
    const int32_t m_height;        // output rows
    const int32_t m_sourceWidth;   // columns of the matching source rectangle
    const int32_t m_sourceHeight;  // rows
    Axis m_columns = Axis::Equal;
    Axis m_rows = Axis::Equal;
    std::vector<cStep> m_columnWalk;
    std::vector<cStep> m_rowWalk;
    std::vector<cBox> m_columnBoxes;
    std::vector<uint8_t> m_skip;  // output columns whose box is empty: never written
    bool m_anySkip = false;        // some column's box is empty
    bool m_packedColumns = false;  // every column box small enough for the three sums in one word
    bool m_avx2 = false;           // the AVX2 loops run this scale
    std::vector<int16_t> m_pairWeights;  // per output column: pairs of B G R A weights (SSE2 row pass)
    std::vector<int32_t> m_pairFirst;    // per output column: the first source pixel the pairs read
    size_t m_pairsPerColumn = 0;
    std::vector<int16_t> m_quadWeights;       // the AVX2 row pass's layout (ScaleAvx2::cQuadColumns)
    std::vector<int32_t> m_quadFirst;         // per output column, rounded up to eight
    std::vector<uint32_t> m_quadMultipliers;  // per output column: the box's divider
    std::vector<uint32_t> m_quadShifts;
    size_t m_quadsPerColumn = 0;
};

}  // namespace

void cPicture::Scale(const cPicture& source, ScaleMode mode, const cRect& destination, const cRect& sourceRect)
{
    cPicture& target = *this;
    cSetup s;
    if (!MakeSetup(target, source, destination, sourceRect, s))
        return;
    switch (mode) {
    case ScaleMode::Nearest:
        ScaleNearest(target, source, s);
        break;
    case ScaleMode::Bilinear:
        ScaleBilinear(target, source, s);
        break;
    default:
        cAreaScaler(target, source, s).Run();
        break;
    }
}

}  // namespace Painter
