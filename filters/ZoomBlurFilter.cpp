/*
 * Zoom blur, which first builds one scale factor and offset per sample and then averages each
 * destination row over the source rows those samples reach. Apply works out the sample count and
 * the centre, fills the shared cZoomTable and hands runs of four rows to the pool. ZoomRow does
 * one row. GetAffectedRect gives how far the blur can reach beyond a rectangle.
 */
#include "filters/ZoomBlurFilter.h"

#include "filters/DirectionalAverage_p.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <new>
#include <vector>

namespace Quorvane
{

namespace
{

using namespace DirectionalAverage;

// Above 200 percent the samples would pass through the centre; such amounts act as 200.
constexpr int32_t kMostAmount = 200;
// The longest side a picture can have; a larger rectangle is held to it.
constexpr int64_t kLongestSide = 32767;

// The per-sample factors and offsets, shared by all rows.
struct cZoomTable
{
    // Entry j maps a pixel (x, y) to the sample (t[j]·x + offX[j], t[j]·y + offY[j]).
    std::vector<float> t, offX, offY;
};

// Starts the sums with the row's own pixels, adds each sample's run of source pixels, then writes
// the average into the destination's row y. It reads source rows other than y, which is why the
// destination cannot be the source.
void ZoomRow(Painter::cPicture& destination, const Painter::cPicture& source, const cZoomTable& table, int32_t y,
             cRowSums& sums)
{
    const int32_t width = source.GetWidth();
    const float fWidth = float(width);
    const float fHeight = float(source.GetHeight());
    const uint8_t* own = source.GetRow(y);
    sums.Start(own, width);
    const float fy = float(y);
    const size_t count = table.t.size();
    for (size_t j = 0; j < count; ++j) {
        const float t = table.t[j];
        // One source row per sample across the whole row.
        const float sy = t * fy + table.offY[j];
        // Every pixel of the row shares sy, so a sample whose row fails Inside is dropped for the
        // whole row.
        if (!Inside(sy, fHeight))
            continue;
        const float offX = table.offX[j];
        int32_t first, end;
        InsideRun(t, offX, width, fWidth, first, end);
        sums.AddRun(source.GetRow(int32_t(sy)), first, end, [t, offX](int32_t x) { return int32_t(t * float(x) + offX); });
    }
    sums.Finish(destination.GetRow(y), own);
}

}  // namespace

bool cZoomBlurFilter::GetClassFlag() const { return true; }

cFilter* cZoomBlurFilter::Clone() const { return CloneOf(*this); }

void cZoomBlurFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cZoomBlurFilter::SetSampleParameters()
{
    amount = 50;
    centerX = 50;
    centerY = 50;
}

void cZoomBlurFilter::SetDefaultParameters()
{
    amount = 20;
    centerX = 50;
    centerY = 50;
}

cRect cZoomBlurFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    const int64_t longer = std::max<int64_t>(int64_t(input.right) - input.left, int64_t(input.bottom) - input.top);
    const int64_t distance = CentreDistance(input, centerX, centerY);
    // Example: amount 20 and a longer side of 1000 give part 200. A distance of 50 then gives
    // product 10000 and a widening of 1000.
    const int64_t part = (amount * longer) / 100;
    // A product past 64 bits widens past any picture either way.
    int64_t product;
    if (__builtin_mul_overflow(distance, part, &product))
        product = part < 0 ? INT64_MIN / 2 : INT64_MAX / 2;
    return Widened(input, product / 10);
}

bool cZoomBlurFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                            cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t height = source.GetHeight();
    const int64_t w = std::clamp<int64_t>(int64_t(sourceRect.right) - sourceRect.left, 0, kLongestSide);
    const int64_t h = std::clamp<int64_t>(int64_t(sourceRect.bottom) - sourceRect.top, 0, kLongestSide);
    const int64_t longer = std::max(w, h);
    // Example: a longer side of 1000 with amount 20 gives 500 × 20 ÷ 100 = 100 samples. Amount 300
    // acts as 200 and gives 1000 samples, so t runs from 1 down to 0.001 and never reaches 0.
    const int64_t samples = amount <= 0 ? 0 : (longer / 2) * std::min(amount, kMostAmount) / 100;
    try {
        if (samples == 0)
            return CopyRows(destination, source, progress);
        progress.Begin(height, 0);
        const int32_t cx = CentreOf(centerX, int32_t(w), sourceRect.left - destinationRect.left);
        const int32_t cy = CentreOf(centerY, int32_t(h), sourceRect.top - destinationRect.top);
        cZoomTable table;
        table.t.resize(size_t(samples));
        table.offX.resize(size_t(samples));
        table.offY.resize(size_t(samples));
        const float m = float(longer);
        for (int64_t j = 0; j < samples; ++j) {
            const float t = float(longer - j) / m;
            table.t[j] = t;
            // Sample x = cx + t·(x − cx): with cx 100 and t 0.5, pixel 300 samples 200. For j = 0,
            // t is 1 and the sample is the pixel itself.
            table.offX[j] = float(cx) - float(cx) * t;
            table.offY[j] = float(cy) - float(cy) * t;
        }
        constexpr int32_t kRun = 4;
        // Each task keeps its own cRowSums across its rows, so no accumulator is shared between
        // threads.
        return ParallelRowRunPass(progress, height, kRun, [&](int32_t first, int32_t end) {
            cRowSums sums;
            for (int32_t y = first; y < end; ++y)
                ZoomRow(destination, source, table, y, sums);
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
