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
        : m_stride(static_cast<int64_t>(width) + 2), m_ink(static_cast<size_t>(m_stride * (int64_t(height) + 2)), 0)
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

    // One round of four sub-passes; true when a pixel was removed. False with cancelled set when
    // the progress was found cancelled (polled about once per picture row of work).
    bool RunRound(Pattern::cProgress& progress, int64_t pollEvery, bool& cancelled)
    {
        bool removed = false;
        for (int32_t side = 0; side < 4; ++side) {
            removed |= RunSubPass(side, progress, pollEvery, cancelled);
            if (cancelled)
                return removed;
        }
        ++m_round;
        return removed;
    }

private:
    int64_t m_stride;
    std::vector<uint8_t> m_ink;
    int64_t m_around[8];
    int32_t m_round = 0;
    // The ink 8-neighbours of every removed pixel, in order of removal; m_changes[0] is entry
    // m_changesBase of the whole log. m_sideStart[s] is the log position when the last sub-pass of
    // side s started.
    std::vector<int64_t> m_changes;
    int64_t m_changesBase = 0;
    int64_t m_sideStart[4] = {};
    std::vector<int64_t> m_layer;

    // Whether p can be removed: at least two ink 8-neighbours, and Yokoi's 8-connectivity number
    // Σ over k = 0, 2, 4, 6 of (c_k - c_k c_k+1 c_k+2) equal to 1, with c the complement of ink
    // (ink 8-connected, background 4-connected).
    bool IsRemovable(int64_t p) const
    {
        int32_t c[8];
        int32_t inkAround = 0;
        for (int32_t k = 0; k < 8; ++k) {
            const int32_t ink = IsInk(p + m_around[k]) ? 1 : 0;
            inkAround += ink;
            c[k] = 1 - ink;
        }
        if (inkAround < 2)
            return false;
        int32_t connectivity = 0;
        for (int32_t k = 0; k < 8; k += 2)
            connectivity += c[k] - c[k] * c[k + 1] * c[(k + 2) % 8];
        return connectivity == 1;
    }

    // The border layer of a side is every ink pixel whose 4-neighbour on that side is background
    // when the sub-pass starts; its pixels are visited in scan order and each is removed at once
    // when IsRemovable at the moment of its visit. Taking the layer at the start peels one layer
    // a sub-pass, so the lines end up in the middle of the strokes; a pixel that only becomes a
    // border by a removal waits for the next sub-pass of the side.
    //
    // Whether a pixel is removable depends only on its 3 × 3 neighbourhood, so after the first
    // round a sub-pass visits only the layer pixels whose neighbourhood lost a pixel since the
    // previous sub-pass of its side began: the others were visited then and would be kept again.
    bool RunSubPass(int32_t side, Pattern::cProgress& progress, int64_t pollEvery, bool& cancelled)
    {
        // North, south, east, west: the neighbour that must be background.
        const int64_t offset = side == 0 ? -m_stride : side == 1 ? m_stride : side == 2 ? 1 : -1;
        m_layer.clear();
        if (m_round == 0) {
            for (size_t p = 0; p < m_ink.size(); ++p)
                if (m_ink[p] && !IsInk(static_cast<int64_t>(p) + offset))
                    m_layer.push_back(static_cast<int64_t>(p));
        } else {
            for (size_t i = static_cast<size_t>(m_sideStart[side] - m_changesBase); i < m_changes.size(); ++i) {
                const int64_t p = m_changes[i];
                if (IsInk(p) && !IsInk(p + offset))
                    m_layer.push_back(p);
            }
            std::sort(m_layer.begin(), m_layer.end());
            m_layer.erase(std::unique(m_layer.begin(), m_layer.end()), m_layer.end());
        }
        m_sideStart[side] = m_changesBase + static_cast<int64_t>(m_changes.size());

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
            for (int32_t k = 0; k < 8; ++k)
                if (IsInk(p + m_around[k]))
                    m_changes.push_back(p + m_around[k]);
        }

        // Entries older than every side's start are not read again.
        const int64_t oldest = *std::min_element(m_sideStart, m_sideStart + 4);
        if (m_round > 0 && oldest > m_changesBase) {
            m_changes.erase(m_changes.begin(), m_changes.begin() + static_cast<ptrdiff_t>(oldest - m_changesBase));
            m_changesBase = oldest;
        }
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
        bool cancelled = false;
        while (thinning.RunRound(progress, width, cancelled))
            if (cancelled)
                return false;
        if (cancelled)
            return false;

        // Each pixel's alpha is read before the pixel is written, so the destination may be the
        // source.
        return ParallelRowPass(progress, height, [&](int32_t y) {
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
