/*
 * Sets the glow's default colour and rescales spread and size in proportion to a change of the
 * layer's height.
 */
#include "document/Glow.h"

#include "document/StyleItems_p.h"

namespace Style
{

cStyle::cGlow::cGlow()
{
    fill.colour = 0xFFFFFF77;
}

void cStyle::cGlow::Scale(int32_t, int32_t newHeight, int32_t, int32_t oldHeight)
{
    // A zero or negative old height would divide by zero or flip the signs, so both values are
    // then left as they are.
    if (oldHeight <= 0)
        return;
    spread = SaturateToInt32(int64_t(spread) * newHeight / oldHeight);
    size = SaturateToInt32(int64_t(size) * newHeight / oldHeight);
}

}  // namespace Style
