#pragma once
// The grey mask of a graphic layer: its red byte is multiplied into the layer's alpha.

#include "document/QVPicture.h"

namespace Quorvane
{

class cQVLayerMask : public cQVPicture
{
public:
    cQVLayerMask() = default;
    ~cQVLayerMask() override = default;

    cQVObject* Clone() const override;
    // Samples the mask through its matrix followed by `matrix` and writes each sample as an
    // opaque grey pixel (the sample's red byte in B, G and R).
    void Draw(Painter::cRenderContext& context, const cMatrix3& matrix) override;

    // Multiplies the mask into the alpha of target, which lies in the mask's local space: a
    // translation-only matrix multiplies at that translation with the mask's opacity, any other
    // matrix samples the mask through it.
    void MultiplyInto(Painter::cPicture& target) const;

protected:
    cQVLayerMask(const cQVLayerMask& other) = default;
};

}  // namespace Quorvane
