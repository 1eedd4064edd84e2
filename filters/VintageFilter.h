#pragma once
// Vintage look: brightness/contrast and a fixed set of curves, then (each optional) a colorized
// copy laid over at tintOpacity, a colour wash over every pixel, a duotone copy laid over at
// duotoneOpacity and a black radial vignette towards the corners. The wash and the vignette
// leave fully transparent pixels unchanged.
#include "filters/Filter.h"

namespace Quorvane
{

class cVintageFilter : public cFilter
{
public:
    int32_t brightness = 20;
    int32_t contrast = 20;
    int32_t hue = 53;              // degrees of the colorized copy
    int32_t saturation = 25;       // percent of the colorized copy
    int32_t tintOpacity = 64;      // low byte used; 0 or less skips the colorized copy
    uint32_t washColor = 0xFFFF0080;  // 0xAARRGGBB
    int32_t washAmount = 12;       // 0 or less skips the wash
    uint32_t highlightColor = 0xFFFEF23C;
    uint32_t shadowColor = 0xFF3266B1;
    int32_t duotoneOpacity = 76;   // low byte used; 0 or less skips the duotone copy
    int32_t vignette = 150;        // alpha (low byte) at the corners; 0 or less skips it

    bool GetClassFlag() const override;
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets restore the values above.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
