#pragma once
// Helpers of the skin's Windows tests: the program's default palette, a scroll state, and a probe
// palette whose 27 entries are distinct mid-light colours far apart, so that a pixel names the
// entry it was drawn with; counts of the pixels
// drawn with an entry, and of the ink outside a rectangle.

#include "base/Rect.h"
#include "painter/Picture.h"
#include "painter/Windows_win.h"
#include "skin/ColorSet.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace SkinTest
{

// The program's default palette, derived from the default base colours (Face 0xffeaeaea, Shadow
// 0xff8c8c8c, HotBack 0xffbbbbbb).
inline Skin::cColorSet DefaultPalette()
{
    Skin::cColorSet set;
    set.Derive(Skin::cBaseColors());
    return set;
}

// A scroll state from 0 to max with the page, at pos (and tracking there).
inline SCROLLINFO Scroll(int32_t max, uint32_t page, int32_t pos)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMax = max;
    info.nPage = page;
    info.nPos = pos;
    info.nTrackPos = pos;
    return info;
}

// Entry i takes channels from {0x60, 0x90, 0xC0} by the base-3 digits of i.
inline Skin::cColorSet ProbePalette()
{
    Skin::cColorSet set;
    static const uint32_t levels[3] = {0x60, 0x90, 0xC0};
    for (int32_t i = 0; i < Skin::cColorSet::Count; ++i)
        set[i] = 0xFF000000u | levels[i % 3] << 16 | levels[i / 3 % 3] << 8 | levels[i / 9];
    return set;
}

// The entry whose colour is within tolerance of the pixel's RGB in every channel, or -1.
inline int32_t EntryOf(const Skin::cColorSet& set, uint32_t pixel, int32_t tolerance = 12)
{
    for (int32_t i = 0; i < Skin::cColorSet::Count; ++i) {
        bool within = true;
        for (int shift = 0; shift < 24; shift += 8)
            within = within && std::abs(int32_t((set[i] >> shift) & 0xFF) - int32_t((pixel >> shift) & 0xFF)) <= tolerance;
        if (within)
            return i;
    }
    return -1;
}

// The RGB of a pixel, opaque: GDI leaves alpha 0 where it draws.
inline uint32_t Rgb(const Painter::cPicture& picture, int32_t x, int32_t y)
{
    const uint8_t* p = picture.GetPixel(x, y);
    return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Pixels of the rectangle whose colour is within tolerance of the entry's.
inline int32_t CountEntry(const Skin::cColorSet& set, const Painter::cPicture& picture, const cRect& r, int32_t entry,
                          int32_t tolerance)
{
    int32_t n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            n += EntryOf(set, Rgb(picture, x, y), tolerance) == entry;
    return n;
}

// Pixels outside the rectangle that are not white.
inline int32_t InkOutside(const Painter::cPicture& picture, const cRect& r)
{
    int32_t n = 0;
    for (int32_t y = 0; y < picture.GetHeight(); ++y)
        for (int32_t x = 0; x < picture.GetWidth(); ++x)
            n += !r.ContainsXY(x, y) && Rgb(picture, x, y) != 0xFFFFFFFFu;
    return n;
}

inline std::string EntryName(int32_t index)
{
    const char* name = Skin::cColorSet::NameOf(index);
    return name != nullptr ? name : "none";
}

}  // namespace SkinTest
