#pragma once
// Spatial filter: a custom square kernel with a divisor and source flags, and the convolution
// engine of the blur, sharpen and sharpen-edge filters.
//
// Every output channel is v = Σ w × window channel ÷ 65536 (truncated toward zero) with the
// 16.16 weights w = trunc(k × scale ÷ divisor × 65536); then v - s with subtractSource, else
// s - v with invertResult; then + s with addSource; clamped. Window positions outside the
// picture take the centre pixel. Alpha is kept. The destination must not be the source.
//
// A kernel that cannot be applied (divisor 0, kernelSize outside 1..15, fewer than kernelSize²
// values) copies the source.

#include "base/WideString.h"
#include "filters/Filter.h"

#include <vector>

namespace Quorvane
{

class cSpatialFilter : public cFilter
{
public:
    // The kernel -1 -1 -1 / -1 8 -1 / -1 -1 -1 over 9, no flags.
    cSpatialFilter();

    // A name of the kernel; stored and copied, not used by Apply.
    Container::cWideString name;
    // kernelSize × kernelSize values, row by row, top row first.
    std::vector<int32_t> kernel;
    int32_t kernelSize = 3;
    int32_t divisor = 1;
    uint8_t spare = 0;  // read by nothing
    uint8_t subtractSource = 0;
    uint8_t invertResult = 0;  // used only without subtractSource
    uint8_t addSource = 0;
    // Derived by RecomputeScale: 1 ÷ Σ trunc(k ÷ divisor), or 1 when that sum is 0.
    double scale = 1.0;
    // Derived by RecomputeScale: kernelSize ÷ 2.
    int32_t half = 1;

    // A 3 × 3 kernel: kernelSize 3, invertResult cleared, the divisor and flags stored, scale
    // and half recomputed.
    void SetKernel(const int32_t values[9], int32_t newDivisor, bool newSubtractSource, bool newAddSource);
    // Recomputes scale and half from kernel, divisor and kernelSize (after setting those fields
    // directly, as a job file does).
    void RecomputeScale();
    // True when Apply can convolve with the kernel (otherwise it copies the source).
    bool IsUsable() const;

    bool GetClassFlag() const override;
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: every flag cleared, then nine 1s over 9 (a plain 3 × 3 mean).
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
