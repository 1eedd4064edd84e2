#pragma once
// Quantize: every pixel is masked with `mask` (one byte per channel, A included) and each
// masked byte is stretched back to 0..255 (value * 255 / mask byte; 0 where the mask byte is
// 0). Parallel rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cQuantizeFilter : public cFilter
{
public:
    uint32_t mask = 0xFF808080;  // 0xAARRGGBB layout

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool GetClassFlag() const override;
    // Sample 0xFF808080 (eight colours), default 0xFFFFFFFF (no change).
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
