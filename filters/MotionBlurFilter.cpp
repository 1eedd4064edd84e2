/*
 * Motion blur: Apply builds one table of sample offsets for the whole picture, then runs the rows
 * in parallel runs of four, each run with its own cRowSums that MotionRow fills sample by sample
 * and finishes into the destination row. BuildTable keeps only the samples that can reach the
 * picture, so the cost follows the picture's size rather than a huge radius. GetAffectedRect
 * widens the changed rectangle by the line's full reach.
 */
#include "filters/MotionBlurFilter.h"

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

constexpr float kPi = 3.1415927f;

struct cMotionTable
{
    std::vector<float> dx, dy;
};

// The samples that reach the picture for some pixel. A sample reaches column range 0..width-1
// for some x exactly when it does at x = 0 or x = width - 1 (x + dx grows with x), and it can
// only do so while |i - radius| × |cos θ × spacing| < width + 1; the rows likewise.
cMotionTable BuildTable(int32_t radius, int32_t angle, int32_t spacing, int32_t width, int32_t height)
{
    const float theta = float(angle) * kPi / 180.0f;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const float fSpacing = float(spacing);
    double reach = double(radius);
    const double stepX = std::fabs(double(c) * fSpacing);
    const double stepY = std::fabs(double(s) * fSpacing);
    // Beyond (width + 1) / stepX steps from the centre a sample misses every column, and the + 2
    // keeps two more steps; example: width 100, spacing 1, angle 0 gives stepX 1 and reach at most
    // 103, so a radius of 1000 yields only 207 candidates.
    if (stepX > 0)
        reach = std::min(reach, (width + 1.0) / stepX + 2.0);
    if (stepY > 0)
        reach = std::min(reach, (height + 1.0) / stepY + 2.0);
    const int64_t span = static_cast<int64_t>(reach);
    const float fWidth = float(width);
    const float fHeight = float(height);
    const float lastX = float(width - 1);
    const float lastY = float(height - 1);
    cMotionTable table;
    for (int64_t d = -span; d <= span; ++d) {
        const float dx = float(d) * c * fSpacing;
        const float dy = float(d) * s * fSpacing;
        // int32_t truncation turns any value above -1 into column 0 or more, hence the > -1 test;
        // in the example above only offsets -99..99 pass, leaving 199 entries.
        const bool reachesColumns = lastX + dx > -1.0f && 0.0f + dx < fWidth;
        const bool reachesRows = lastY + dy > -1.0f && 0.0f + dy < fHeight;
        if (reachesColumns && reachesRows) {
            table.dx.push_back(dx);
            table.dy.push_back(dy);
        }
    }
    return table;
}

void MotionRow(Painter::cPicture& destination, const Painter::cPicture& source, const cMotionTable& table, int32_t y,
               cRowSums& sums)
{
    const int32_t width = source.GetWidth();
    const float fWidth = float(width);
    const float fHeight = float(source.GetHeight());
    const uint8_t* own = source.GetRow(y);
    sums.Start(own, width);
    const float fy = float(y);
    const size_t count = table.dx.size();
    for (size_t i = 0; i < count; ++i) {
        // One source row per sample across the whole row.
        const float sy = fy + table.dy[i];
        // A sample whose row fails Inside adds nothing to this output row, so the whole sample is
        // skipped at once.
        if (!Inside(sy, fHeight))
            continue;
        const float dx = table.dx[i];
        int32_t first, end;
        InsideRun(1.0f, dx, width, fWidth, first, end);
        // InsideRun gives first..end for this dx; each x in that run reads the source column
        // int32_t(x + dx), truncated like the row.
        sums.AddRun(source.GetRow(int32_t(sy)), first, end, [dx](int32_t x) { return int32_t(float(x) + dx); });
    }
    sums.Finish(destination.GetRow(y), own);
}

}  // namespace

bool cMotionBlurFilter::GetClassFlag() const { return true; }

cFilter* cMotionBlurFilter::Clone() const { return CloneOf(*this); }

void cMotionBlurFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cMotionBlurFilter::SetSampleParameters()
{
    radius = 10;
    angle = 20;
    spacing = 1;
}

void cMotionBlurFilter::SetDefaultParameters()
{
    radius = 10;
    angle = 0;
    spacing = 1;
}

cRect cMotionBlurFilter::GetAffectedRect(const cRect& input, int32_t width, int32_t height) const
{
    // The product is taken in 64 bits so radius × spacing cannot overflow int32; radius 10 and
    // spacing 3 widen each side by 30.
    cRect widened = Widened(input, int64_t(radius) * spacing);
    cRect(0, 0, width, height).MoveInside(widened);
    return widened;
}

bool cMotionBlurFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                              Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    try {
        // Radius 0 and spacing 0 take only the pixel itself, which averages to the pixel.
        if (radius <= 0 || spacing == 0)
            return CopyRows(destination, source, progress);
        progress.Begin(source.GetHeight(), 0);
        const cMotionTable table = BuildTable(radius, angle, spacing, source.GetWidth(), source.GetHeight());
        constexpr int32_t kRun = 4;
        return ParallelRowRunPass(progress, source.GetHeight(), kRun, [&](int32_t first, int32_t end) {
            // Each run keeps its own sums, so the runs share only the read-only table and source
            // and write their own destination rows.
            cRowSums sums;
            for (int32_t y = first; y < end; ++y)
                MotionRow(destination, source, table, y, sums);
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
