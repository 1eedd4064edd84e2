#pragma once
// Gaussian blur: a separable blur with a 16.16 fixed-point kernel, a horizontal pass from the
// source into a temporary picture and a vertical pass from it into the destination, both with
// their rows in parallel. Colours are averaged weighted by alpha, alpha by the plain weights;
// pixels beyond an edge repeat the edge. The destination may be the source.
//
// Other filters use it as a building block: construct one, set radius, BuildKernel, Apply.

#include "filters/Filter.h"

#include <vector>

namespace Quorvane
{

class cGaussianBlurFilter : public cFilter
{
public:
    // The largest σ used; larger ones (infinity included) act as this.
    static constexpr float kMaxRadius = 10000.0f;

    // σ in pixels. NaN or 0 and below: Apply copies the source.
    float radius = 3.0f;
    // Derived from radius by BuildKernel: kernelSize taps in 16.16 fixed point.
    std::vector<int32_t> kernel;
    int32_t kernelSize = 0;

    cGaussianBlurFilter();

    // Replaces kernel and kernelSize by those of the current radius: r = ceil(3σ) and 2r + 1
    // taps exp(-i² / 2σ²) / sqrt(2πσ) for i² <= 9σ² (else 0), computed in float, normalised by
    // their sum and truncated to 16.16. A radius that is not above 0 gives the single tap 65536.
    void BuildKernel();

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample 3.0, default 2.0; both rebuild the kernel.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened by trunc(3 × radius) on every side.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
