#include "filters/BoxBlurFilter.h"

#include "base/Narrowing.h"
#include "filters/RowLoops.h"

#include "base/ParallelFor.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace Quorvane
{

namespace
{

// Σ alpha and Σ colour × alpha of a column or a box. A box of 65535 × 65535 pixels holds up to
// 255 × 255 × 65535² in each colour sum, so the sums are 64-bit.
struct sSums
{
    int64_t a = 0, b = 0, g = 0, r = 0;

    void AddPixel(const uint8_t* p)
    {
        const int64_t alpha = p[3];
        a += alpha;
        b += alpha * p[0];
        g += alpha * p[1];
        r += alpha * p[2];
    }
    void Add(const sSums& other)
    {
        a += other.a;
        b += other.b;
        g += other.g;
        r += other.r;
    }
    void Subtract(const sSums& other)
    {
        a -= other.a;
        b -= other.b;
        g -= other.g;
        r -= other.r;
    }
    void SubtractPixel(const uint8_t* p)
    {
        const int64_t alpha = p[3];
        a -= alpha;
        b -= alpha * p[0];
        g -= alpha * p[1];
        r -= alpha * p[2];
    }
};

}  // namespace

cFilter* cBoxBlurFilter::Clone() const { return CloneOf(*this); }

void cBoxBlurFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cBoxBlurFilter::SetSampleParameters() { radius = 2; }

void cBoxBlurFilter::SetDefaultParameters() { radius = 1; }

cRect cBoxBlurFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    const int64_t reach = std::max(radius, 0);
    return cRect(SaturateToInt32(input.left - reach), SaturateToInt32(input.top - reach),
                 SaturateToInt32(input.right + reach), SaturateToInt32(input.bottom + reach));
}

bool cBoxBlurFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                           Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    progress.Begin(height, 0);
    const int32_t rx = std::clamp(radius, 0, width);
    const int32_t ry = std::clamp(radius, 0, height);
    const int32_t start = progress.GetPos();
    if ((rx == 0 && ry == 0) || width <= 0 || height <= 0) {
        if (width > 0 && height > 0)
            destination.CopyRect(0, 0, source, source.GetRect());
        if (height > 0)
            progress.SetPos(static_cast<int32_t>(std::min<int64_t>(int64_t(start) + height, INT32_MAX)));
        return !progress.IsCancelled();
    }

    try {
        // Runs of rows on the pool: each run builds the sums of every source column over the
        // window of the row before it, then slides them down its rows. The sums are whole
        // numbers, so every row has the same bytes whichever run computes it.
        const double boxArea = static_cast<double>((2 * int64_t(rx) + 1) * (2 * int64_t(ry) + 1));
        auto run = [&](int32_t first, int32_t end) {
            // The window of row first - 1: rows clamp(first - ry - 1 .. first + ry - 1).
            std::vector<sSums> columns(static_cast<size_t>(width));
            for (int64_t j = int64_t(first) - ry - 1; j <= int64_t(first) + ry - 1; ++j) {
                const uint8_t* s = source.GetRow(static_cast<int32_t>(std::clamp<int64_t>(j, 0, height - 1)));
                for (int32_t x = 0; x < width; ++x)
                    columns[x].AddPixel(s + 4 * ptrdiff_t(x));
            }
            for (int32_t y = first; y < end; ++y) {
                const uint8_t* leaving = source.GetRow(static_cast<int32_t>(std::max<int64_t>(int64_t(y) - ry - 1, 0)));
                const uint8_t* entering =
                    source.GetRow(static_cast<int32_t>(std::min<int64_t>(int64_t(y) + ry, height - 1)));
                for (int32_t x = 0; x < width; ++x) {
                    columns[x].SubtractPixel(leaving + 4 * ptrdiff_t(x));
                    columns[x].AddPixel(entering + 4 * ptrdiff_t(x));
                }

                // The box of column 0 covers columns clamp(-rx .. rx); each step right loses column
                // clamp(x - rx) and gains column clamp(x + rx + 1).
                sSums box;
                for (int64_t i = -int64_t(rx); i <= rx; ++i)
                    box.Add(columns[static_cast<size_t>(std::clamp<int64_t>(i, 0, width - 1))]);
                uint8_t* d = destination.GetRow(y);
                for (int32_t x = 0; x < width; ++x, d += 4) {
                    if (box.a == 0) {
                        std::memset(d, 0, 4);
                    } else {
                        // Quotients below 256 of whole numbers with divisors below 2^45 (a box is at
                        // most 65535² pixels) truncate exactly from a double division: a quotient
                        // n + f with f < 1 lies at least 1 / divisor > 2^-45 below n + 1, more than
                        // half a double step there (2^-45 at 256), and whole quotients divide exactly.
                        const double alphaSum = static_cast<double>(box.a);
                        d[0] = static_cast<uint8_t>(static_cast<double>(box.b) / alphaSum);
                        d[1] = static_cast<uint8_t>(static_cast<double>(box.g) / alphaSum);
                        d[2] = static_cast<uint8_t>(static_cast<double>(box.r) / alphaSum);
                        d[3] = static_cast<uint8_t>(alphaSum / boxArea);
                    }
                    box.Subtract(columns[static_cast<size_t>(std::max<int64_t>(int64_t(x) - rx, 0))]);
                    box.Add(columns[static_cast<size_t>(std::min<int64_t>(int64_t(x) + rx + 1, width - 1))]);
                }
            }
        };
        // Four runs per thread even out the threads; a run is at least four times as long as its
        // window, so building the window (a sum over 2 ry + 1 rows, done again by every run) stays
        // a small part of the run's work.
        const int64_t perThread = int64_t(height) / (4 * int64_t(std::max(Thread::GetPoolThreadCount(), 1)));
        const int32_t runLength = static_cast<int32_t>(
            std::min<int64_t>(height, std::max<int64_t>({perThread, 4 * (2 * int64_t(ry) + 1), 16})));
        return ParallelRowRunPass(progress, height, runLength, run);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
