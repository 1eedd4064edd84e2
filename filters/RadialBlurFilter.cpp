/*
 * Radial blur averages each pixel with samples at the same distance from a centre, at angles
 * spread around its own position. Apply builds the list of turn angles once. RadialRow then
 * gathers each row's in-picture samples into cRowSums and finishes the row from those sums and the
 * row's own pixels.
 */
#include "filters/RadialBlurFilter.h"

#include "filters/DirectionalAverage_p.h"
#include "filters/RowLoops.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace Quorvane
{

namespace
{

using namespace DirectionalAverage;

// A full circle; larger amounts act as 360.
constexpr int32_t kMostAmount = 360;
constexpr float kPi = 3.1415927f;

// theta0 points from the pixel towards the centre. Adding 180 degrees plus k points from the
// centre back through the pixel, rotated by k degrees, so sample k = 0 is the pixel itself.
void RadialRow(Painter::cPicture& destination, const Painter::cPicture& source, const std::vector<float>& turns,
               int32_t cx, int32_t cy, int32_t y, cRowSums& sums)
{
    const int32_t width = source.GetWidth();
    const float fWidth = float(width);
    const float fHeight = float(source.GetHeight());
    const float fcx = float(cx);
    const float fcy = float(cy);
    const uint8_t* own = source.GetRow(y);
    sums.Start(own, width);
    const int64_t dy = int64_t(cy) - y;
    for (int32_t x = 0; x < width; ++x) {
        const int64_t dx = int64_t(cx) - x;
        // Distance and direction towards the centre, once per pixel.
        const float dist = std::sqrt(float(dx * dx + dy * dy));
        const float theta0 = std::atan2(float(dy), float(dx));
        for (const float turn : turns) {
            const float theta = theta0 + turn;
            const float sy = std::sin(theta) * dist + fcy;
            // Height is checked first, so sx is computed only for samples inside the picture's
            // rows. Samples outside the picture are skipped, not clamped.
            if (!Inside(sy, fHeight))
                continue;
            const float sx = std::cos(theta) * dist + fcx;
            if (Inside(sx, fWidth))
                sums.AddOne(x, source.GetPixel(int32_t(sx), int32_t(sy)));
        }
    }
    sums.Finish(destination.GetRow(y), own);
}

}  // namespace

bool cRadialBlurFilter::GetClassFlag() const { return true; }

cFilter* cRadialBlurFilter::Clone() const { return CloneOf(*this); }

void cRadialBlurFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cRadialBlurFilter::SetSampleParameters()
{
    amount = 20;
    centerX = 50;
    centerY = 50;
}

void cRadialBlurFilter::SetDefaultParameters()
{
    amount = 10;
    centerX = 50;
    centerY = 50;
}

cRect cRadialBlurFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    // The input is widened by the centre's distance from it plus amount.
    return Widened(input, CentreDistance(input, centerX, centerY) + amount);
}

bool cRadialBlurFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                              cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t height = source.GetHeight();
    try {
        // Below 2, half would be 0 and there would be no samples, so the rows are copied instead.
        if (amount < 2)
            return CopyRows(destination, source, progress);
        progress.Begin(height, 0);
        // Amount 20 gives half 10 and k = -10..9, which is 20 samples one degree apart. Amounts
        // above 360 give 360 samples.
        const int32_t half = std::min(amount, kMostAmount) / 2;
        // The centre is a percentage of sourceRect's size, shifted by the offset between
        // sourceRect and destinationRect.
        const int32_t cx = CentreOf(centerX, sourceRect.GetWidth(), sourceRect.left - destinationRect.left);
        const int32_t cy = CentreOf(centerY, sourceRect.GetHeight(), sourceRect.top - destinationRect.top);
        // Sample k turns the direction towards the centre by k + 180 degrees: k = 0 is the pixel.
        std::vector<float> turns;
        for (int32_t k = -half; k < half; ++k)
            turns.push_back(float(k + 180) * kPi / 180.0f);
        // Rows are handed out in runs of 4.
        constexpr int32_t kRun = 4;
        return ParallelRowRunPass(progress, height, kRun, [&](int32_t first, int32_t end) {
            // Each run of rows gets its own cRowSums, reused across its rows, so no two runs share
            // one.
            cRowSums sums;
            for (int32_t y = first; y < end; ++y)
                RadialRow(destination, source, turns, cx, cy, y, sums);
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
