#pragma once
// The editor's quick-mask overlay of a scene: where the mask value is low, the colour is laid over
// the composite.

#include "document/QVPicture.h"

#include <cstdint>

namespace Quorvane
{

class cQVQuickMask : public cQVPicture
{
public:
    cQVQuickMask() = default;
    ~cQVQuickMask() override = default;

    cQVObject* Clone() const override;
    // Where the mask value v (red byte) is sampled, the colour is blended over the pixel with alpha
    // (255 - v) * colour alpha / 255. Nothing without pixels.
    void Draw(Painter::cRenderContext& context, const cMatrix3& matrix) override;

    uint32_t GetColour() const { return m_colour; }
    void SetColour(uint32_t colour) { m_colour = colour; }
    uint8_t GetFlag() const { return m_flag; }
    void SetFlag(uint8_t flag) { m_flag = flag; }

protected:
    cQVQuickMask(const cQVQuickMask& other) = default;

    uint32_t m_colour = 0x800000FF;
    uint8_t m_flag = 0;
};

}  // namespace Quorvane
