#include "filters/SkeletonizationFilter.h"

#include "filters/Morphology_p.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <new>
#include <vector>

namespace Quorvane
{

namespace
{

// The ink of the picture with a frame of background one pixel wide, so that every pixel of the
// picture has eight neighbours in the array. Index order is scan order.
class cThinning
{
public:
    cThinning(int32_t width, int32_t height)
        : m_stride(static_cast<int64_t>(width) + 2),
          m_ink(static_cast<size_t>(m_stride * (int64_t(height) + 2)), 0),
          m_onBorder(m_ink.size(), 0)
    {
        // The eight neighbours counter-clockwise from east: E, NE, N, NW, W, SW, S, SE.
        const int64_t s = m_stride;
        const int64_t around[8] = {1, 1 - s, -s, -1 - s, -1, s - 1, s, s + 1};
        for (int32_t k = 0; k < 8; ++k)
            m_around[k] = around[k];
    }

    int64_t IndexOf(int32_t x, int32_t y) const { return (int64_t(y) + 1) * m_stride + x + 1; }
    void SetInk(int64_t p) { m_ink[static_cast<size_t>(p)] = 1; }
    bool IsInk(int64_t p) const { return m_ink[static_cast<size_t>(p)] != 0; }

    // The ink pixels with a background 4-neighbour: the only ones a sub-pass can remove.
    void CollectBorder()
    {
        for (size_t p = 0; p < m_ink.size(); ++p)
            if (m_ink[p] && HasBackground4(static_cast<int64_t>(p)))
                AddToBorder(static_cast<int64_t>(p));
    }

    // One round of four sub-passes; true when a pixel was removed. False with cancelled set when
    // the progress was found cancelled (polled about once per picture row of work).
    bool RunRound(Pattern::cProgress& progress, int64_t pollEvery, bool& cancelled)
    {
        bool removed = false;
        // North, south, east, west: the neighbour that must be background.
        const int64_t sides[4] = {-m_stride, m_stride, 1, -1};
        for (int64_t side : sides) {
            removed |= RunSubPass(side, progress, pollEvery, cancelled);
            if (cancelled)
                return removed;
        }
        return removed;
    }

private:
    int64_t m_stride;
    std::vector<uint8_t> m_ink;
    std::vector<uint8_t> m_onBorder;
    std::vector<int64_t> m_border;
    std::vector<int64_t> m_layer;
    int64_t m_around[8];

    bool HasBackground4(int64_t p) const
    {
        return !IsInk(p - 1) || !IsInk(p + 1) || !IsInk(p - m_stride) || !IsInk(p + m_stride);
    }

    void AddToBorder(int64_t p)
    {
        if (!m_onBorder[static_cast<size_t>(p)]) {
            m_onBorder[static_cast<size_t>(p)] = 1;
            m_border.push_back(p);
        }
    }

    // Whether p can be removed: at least two ink 8-neighbours, and Yokoi's 8-connectivity number
    // Σ over k = 0, 2, 4, 6 of (c_k - c_k c_k+1 c_k+2) equal to 1, with c the complement of ink
    // (ink 8-connected, background 4-connected).
    bool IsRemovable(int64_t p) const
    {
        int32_t c[9];
        int32_t inkAround = 0;
        for (int32_t k = 0; k < 8; ++k) {
            const int32_t ink = IsInk(p + m_around[k]) ? 1 : 0;
            inkAround += ink;
            c[k] = 1 - ink;
        }
        if (inkAround < 2)
            return false;
        c[8] = c[0];
        int32_t connectivity = 0;
        for (int32_t k = 0; k < 8; k += 2)
            connectivity += c[k] - c[k] * c[k + 1] * c[(k + 2) % 8];
        return connectivity == 1;
    }

    // The border layer of this side is every ink pixel whose neighbour on the side is background
    // when the sub-pass starts; its pixels are visited in scan order and each is removed at once
    // when IsRemovable at the moment of its visit. Taking the layer at the start peels one layer
    // a sub-pass, so the lines end up in the middle of the strokes; a pixel that only becomes a
    // border by a removal waits for the next sub-pass of the side.
    bool RunSubPass(int64_t side, Pattern::cProgress& progress, int64_t pollEvery, bool& cancelled)
    {
        m_layer.clear();
        for (int64_t p : m_border)
            if (!IsInk(p + side))
                m_layer.push_back(p);
        std::sort(m_layer.begin(), m_layer.end());
        bool removed = false;
        int64_t visits = 0;
        for (int64_t p : m_layer) {
            if (++visits % pollEvery == 0 && progress.IsCancelled()) {
                cancelled = true;
                return removed;
            }
            if (!IsRemovable(p))
                continue;
            m_ink[static_cast<size_t>(p)] = 0;
            removed = true;
            for (int32_t k = 0; k < 8; k += 2)
                if (IsInk(p + m_around[k]))
                    AddToBorder(p + m_around[k]);
        }
        // Removed pixels leave the border list.
        size_t kept = 0;
        for (int64_t p : m_border) {
            if (IsInk(p))
                m_border[kept++] = p;
            else
                m_onBorder[static_cast<size_t>(p)] = 0;
        }
        m_border.resize(kept);
        return removed;
    }
};

}  // namespace

cFilter* cSkeletonizationFilter::Clone() const { return CloneOf(*this); }

void cSkeletonizationFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cSkeletonizationFilter::SetSampleParameters() { passes = 1; }

void cSkeletonizationFilter::SetDefaultParameters() { passes = 1; }

bool cSkeletonizationFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                                   Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    progress.Begin(height, 0);
    if (width <= 0 || height <= 0)
        return !progress.IsCancelled();
    try {
        cThinning thinning(width, height);
        const Morphology::sLumaTable luma;
        for (int32_t y = 0; y < height; ++y) {
            if (progress.IsCancelled())
                return false;
            const uint8_t* p = source.GetRow(y);
            for (int32_t x = 0; x < width; ++x, p += 4)
                if (p[3] >= 128 && luma(p) < 109)
                    thinning.SetInk(thinning.IndexOf(x, y));
        }
        thinning.CollectBorder();
        bool cancelled = false;
        while (thinning.RunRound(progress, width, cancelled))
            if (cancelled)
                return false;
        if (cancelled)
            return false;

        // Each pixel's alpha is read before the pixel is written, so the destination may be the
        // source.
        return RunSequentialRows(progress, height, [&](int32_t y) {
            MapRowPixels(destination, source, y, [&, x = int32_t(0)](const uint8_t* s, uint8_t* d) mutable {
                const uint8_t alpha = s[3];
                const uint8_t value = thinning.IsInk(thinning.IndexOf(x++, y)) ? 0 : 255;
                d[0] = d[1] = d[2] = value;
                d[3] = alpha;
            });
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
