#pragma once
// Helpers shared by the layer-style kinds: how their lengths are read and how their extents
// grow, the opaque-copy and alpha-back steps of the overlays and the finishing step of the inner
// effects.
//
// Lengths are stored as the user or the file gave them and clamped only where they are used:
// a negative size, distance, spread or width counts as 0. Extents are computed in 64 bits and
// grow only while the result keeps both sides within the picture limit, so that no effect asks
// for a picture or channel that cannot exist.

#include "base/Narrowing.h"
#include "base/Rect.h"
#include "document/Style.h"
#include "painter/BlendMode.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Style
{
namespace Detail
{

// The largest side of a picture or channel.
constexpr int64_t kMaxSide = Painter::cPicture::kMaxSide;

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

// Fits the growth of a width x height input, grow = {left, top, right, bottom}: each amount
// below 0 counts as 0, and when the grown width or height would pass the largest picture side
// the input does not grow at all (every amount 0), so that no hostile length asks for a
// picture that cannot exist. False in that case.
inline bool FitGrowth(int64_t width, int64_t height, int64_t grow[4])
{
    for (int i = 0; i < 4; ++i)
        grow[i] = std::clamp<int64_t>(grow[i], 0, Painter::cPicture::kMaxSide + 1);
    if (std::max<int64_t>(0, width) + grow[0] + grow[2] <= Painter::cPicture::kMaxSide &&
        std::max<int64_t>(0, height) + grow[1] + grow[3] <= Painter::cPicture::kMaxSide)
        return true;
    grow[0] = grow[1] = grow[2] = grow[3] = 0;
    return false;
}

// The input rectangle grown by the given (already fitted) amounts, held in 32 bits.
inline cRect GrownRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t growLeft, int64_t growTop,
                       int64_t growRight, int64_t growBottom)
{
    return cRect(SaturateToInt32(int64_t(left) - growLeft), SaturateToInt32(int64_t(top) - growTop),
                 SaturateToInt32(int64_t(right) + growRight), SaturateToInt32(int64_t(bottom) + growBottom));
}

// A stored 0-255 value (opacity) as used.
inline uint8_t ClampByte(int64_t value)
{
    return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
}

// Creates out at width x height (Bgra32). On failure out ends empty and false comes back, so
// that no later step reads pixels of an earlier size.
inline bool CreateOut(Painter::cPicture& out, int64_t width, int64_t height)
{
    if (width >= 1 && height >= 1 && width <= Painter::cPicture::kMaxSide && height <= Painter::cPicture::kMaxSide &&
        out.Create32(static_cast<int32_t>(width), static_cast<int32_t>(height)))
        return true;
    out.Free();
    return false;
}

// out becomes a copy of source with every alpha 255; false (out empty) when source has no
// pixels.
inline bool CreateOpaqueCopy(Painter::cPicture& out, const Painter::cPicture& source)
{
    if (source.IsEmpty()) {
        out.Free();
        return false;
    }
    if (!CreateOut(out, source.GetWidth(), source.GetHeight()))
        return false;
    for (int32_t y = 0; y < source.GetHeight(); ++y) {
        const uint8_t* s = source.GetRow(y);
        uint8_t* d = out.GetRow(y);
        for (int32_t x = 0; x < source.GetWidth(); ++x, s += 4, d += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;
        }
    }
    return true;
}

// Every out pixel takes the alpha of the source pixel at the same place (both the same size).
inline void CopyAlpha(Painter::cPicture& out, const Painter::cPicture& source)
{
    for (int32_t y = 0; y < source.GetHeight(); ++y) {
        const uint8_t* s = source.GetRow(y);
        uint8_t* d = out.GetRow(y);
        for (int32_t x = 0; x < source.GetWidth(); ++x)
            d[4 * x + 3] = s[4 * x + 3];
    }
}

// The last steps of the inner shadow and the inner glow: the tint picture is blended onto the
// opaque copy in out with the mode at opacity 255, then every out pixel gets back the source
// pixel's alpha.
inline void FinishInner(Painter::cPicture& out, const Painter::cPicture& tint, const Painter::cPicture& source,
                        Painter::BlendMode mode)
{
    Painter::cRenderContext context(&out);
    context.BlendPicture(0, 0, &tint, tint.GetRect(), mode, 255);
    CopyAlpha(out, source);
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
