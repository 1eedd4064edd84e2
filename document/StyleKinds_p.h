#pragma once
// Helpers shared by the overlay, outline, frame, glass, round and border effects: how far an
// effect may grow its input, and the opaque-copy / alpha-back steps of the overlays.
//
// Effect fields are stored as they come (job files carry whatever was saved); these helpers
// clamp them where they are used. GetExtent and Render of a kind fit the same growth for the
// same input size, so the extent and the picture Render creates always agree.

#include "base/Rect.h"
#include "painter/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Style::Kinds
{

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
    const auto hold = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return cRect(hold(int64_t(left) - growLeft), hold(int64_t(top) - growTop), hold(int64_t(right) + growRight),
                 hold(int64_t(bottom) + growBottom));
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

}  // namespace Style::Kinds
