#pragma once
// Helpers shared by the layer-style kinds: how their lengths are read and how their extents
// grow, and the finishing step of the inner effects.
//
// Lengths are stored as the user or the file gave them and clamped only where they are used:
// a negative size, distance, spread or width counts as 0. Extents are computed in 64 bits and
// grow only while the result keeps both sides within the picture limit, so that no effect asks
// for a picture or channel that cannot exist.

#include "base/Rect.h"
#include "document/Style.h"
#include "painter/BlendMode.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"

#include <algorithm>
#include <cstdint>

namespace Style
{
namespace Detail
{

// The largest side of a picture or channel.
constexpr int64_t kMaxSide = 32767;

// A stored length as used: below 0 counts as 0.
inline int64_t Length(int32_t value)
{
    return std::max<int32_t>(value, 0);
}

// True when a rectangle of these 64-bit coordinates has both sides within 0..kMaxSide and
// every coordinate fits 32 bits.
inline bool FitsExtent(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    const auto fits32 = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    return fits32(left) && fits32(top) && fits32(right) && fits32(bottom) && right - left >= 0 &&
           right - left <= kMaxSide && bottom - top >= 0 && bottom - top <= kMaxSide;
}

// out = the rectangle when it fits (FitsExtent), otherwise the input rectangle unchanged.
inline void SetExtent(cRect& out, int64_t left, int64_t top, int64_t right, int64_t bottom, const cRect& input)
{
    if (FitsExtent(left, top, right, bottom))
        out = cRect(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                    static_cast<int32_t>(bottom));
    else
        out = input;
}

// The input rectangle grown by grow (>= 0) on every side, when that fits.
inline void GrowExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t grow)
{
    const cRect input(left, top, right, bottom);
    SetExtent(out, int64_t(left) - grow, int64_t(top) - grow, int64_t(right) + grow, int64_t(bottom) + grow, input);
}

// A 64-bit value limited to the 32-bit range.
inline int32_t Saturate32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Creates out as an opaque copy of the source (every alpha 255); false (out empty) when the
// source has no pixels.
inline bool MakeOpaqueCopy(Painter::cPicture& out, const Painter::cPicture& source)
{
    if (source.IsEmpty() || !out.CopyFrom(source))
        return false;
    out.SetOpaque(out.GetRect());
    return true;
}

// The last steps of the inner shadow and the inner glow: the tint picture is blended onto the
// opaque copy in out with the mode at opacity 255, then every out pixel gets back the source
// pixel's alpha.
inline void FinishInner(Painter::cPicture& out, const Painter::cPicture& tint, const Painter::cPicture& source,
                        Painter::BlendMode mode)
{
    Painter::cRenderContext context(&out);
    context.BlendPicture(0, 0, &tint, tint.GetRect(), mode, 255);
    for (int32_t y = 0; y < out.GetHeight(); ++y) {
        uint8_t* o = out.GetRow(y);
        const uint8_t* s = source.GetRow(y);
        for (int32_t x = 0; x < out.GetWidth(); ++x)
            o[x * 4 + 3] = s[x * 4 + 3];
    }
}

// Out as a plain copy of the source at the extent's place: what an item renders when the
// working pictures its effect needs could not exist. False when out cannot be created.
inline bool RenderSourceOnly(Painter::cPicture& out, const Painter::cPicture& source, const cRect& extent)
{
    if (!out.Create32(extent.GetWidth(), extent.GetHeight())) {
        out.Free();
        return false;
    }
    out.Fill(0);
    if (!source.IsEmpty())
        out.CopyRect(-extent.left, -extent.top, source, source.GetRect());
    return true;
}

}  // namespace Detail
}  // namespace Style
