#include "filters/SpatialFilter.h"

#include "filters/Convolution_p.h"
#include "filters/RowLoops.h"

#include <cstring>
#include <new>

namespace Quorvane
{

namespace
{

constexpr int32_t kLargestKernel = 15;

// The rows of the convolution with weights of type Acc.
template <class Acc>
bool Convolve(const cSpatialFilter& filter, const std::vector<int64_t>& weights64, Painter::cPicture& destination,
              const Painter::cPicture& source, Pattern::cProgress& progress)
{
    const int32_t width = source.GetWidth();
    std::vector<Acc> weights(weights64.begin(), weights64.end());
    const bool subtract = filter.subtractSource != 0, invert = filter.invertResult != 0, add = filter.addSource != 0;
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        std::vector<Acc> sums(4 * size_t(width));
        WindowSums(source, y, filter.kernelSize, weights.data(), sums.data());
        const uint8_t* s = source.GetRow(y);
        uint8_t* d = destination.GetRow(y);
        for (int32_t x = 0; x < width; ++x, s += 4, d += 4) {
            const Acc* sum = sums.data() + 4 * ptrdiff_t(x);
            uint8_t out[4];
            for (int32_t c = 0; c < 3; ++c) {
                int64_t v = int64_t(sum[c] / 65536);
                if (subtract)
                    v -= s[c];
                else if (invert)
                    v = s[c] - v;
                if (add)
                    v += s[c];
                out[c] = ClampByte(v);
            }
            out[3] = s[3];
            std::memcpy(d, out, 4);
        }
    });
}

}  // namespace

cSpatialFilter::cSpatialFilter()
{
    static const int32_t kEdges[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
    SetKernel(kEdges, 9, false, false);
}

void cSpatialFilter::SetKernel(const int32_t values[9], int32_t newDivisor, bool newSubtractSource,
                               bool newAddSource)
{
    kernelSize = 3;
    invertResult = 0;
    subtractSource = newSubtractSource ? 1 : 0;
    addSource = newAddSource ? 1 : 0;
    divisor = newDivisor;
    kernel.assign(values, values + 9);
    RecomputeScale();
}

void cSpatialFilter::RecomputeScale()
{
    half = kernelSize / 2;
    int64_t sum = 0;
    if (divisor != 0)
        for (int32_t k : kernel)
            sum += int64_t(k) / divisor;
    scale = sum == 0 ? 1.0 : 1.0 / double(sum);
}

bool cSpatialFilter::IsUsable() const
{
    return divisor != 0 && kernelSize >= 1 && kernelSize <= kLargestKernel &&
           kernel.size() >= size_t(kernelSize) * size_t(kernelSize);
}

bool cSpatialFilter::GetClassFlag() const { return true; }

cFilter* cSpatialFilter::Clone() const { return CloneOf(*this); }

void cSpatialFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cSpatialFilter::SetSampleParameters() { SetDefaultParameters(); }

void cSpatialFilter::SetDefaultParameters()
{
    static const int32_t kMean[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    spare = subtractSource = invertResult = addSource = 0;
    SetKernel(kMean, 9, false, false);
}

bool cSpatialFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                           Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth(), height = source.GetHeight();
    try {
        if (!IsUsable())
            return ParallelRowLoop(progress, height, [&](int32_t y) {
                std::memcpy(destination.GetRow(y), source.GetRow(y), 4 * size_t(width));
            });
        // The 16.16 weights: |k| < 2^31, |scale| <= 1 and |divisor| >= 1 keep them within 2^47,
        // and n² <= 225 of them times 255 within int64.
        const int32_t count = kernelSize * kernelSize;
        std::vector<int64_t> weights(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            weights[size_t(i)] = static_cast<int64_t>(double(float(kernel[size_t(i)])) * scale / divisor * 65536.0);
        if (SumsFitInt32(weights.data(), count))
            return Convolve<int32_t>(*this, weights, destination, source, progress);
        return Convolve<int64_t>(*this, weights, destination, source, progress);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
