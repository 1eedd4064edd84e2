#pragma once
// Exact-colour replacement: a pixel whose four bytes equal sourceColor gets R, G and B of
// destinationColor and keeps its own alpha; every other pixel is copied. Sequential rows.

#include "filters/Filter.h"

namespace Quorvane
{

class cRGBFilter : public cFilter
{
public:
    uint32_t sourceColor = 0xFFFFFFFF;       // 0xAARRGGBB, all four bytes compared
    uint32_t destinationColor = 0xFF000000;  // its alpha byte is not used

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: opaque white becomes black.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;
};

}  // namespace Quorvane
