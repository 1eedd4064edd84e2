#pragma once
// Helpers of the skin's control tests: where the pixels of one palette entry lie, and a text
// font whose pixels show the text colour itself.

#include "SkinProbes_win.h"
#include "painter/GdiObject_win.h"
#include "painter/Picture.h"
#include "skin/Skin_win.h"

#include <algorithm>
#include <climits>

namespace SkinTest
{

// The pixels of one palette entry inside an area: how many, and their bounds (right and bottom
// exclusive).
struct cInk
{
    int32_t count = 0;
    cRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};

inline cInk InkOf(const Painter::cPicture& picture, const Skin::cColorSet& set, int32_t entry, const cRect& area)
{
    cInk ink;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (EntryOf(set, Rgb(picture, x, y), 2) != entry)
                continue;
            ++ink.count;
            ink.bounds.left = std::min(ink.bounds.left, x);
            ink.bounds.top = std::min(ink.bounds.top, y);
            ink.bounds.right = std::max(ink.bounds.right, x + 1);
            ink.bounds.bottom = std::max(ink.bounds.bottom, y + 1);
        }
    }
    return ink;
}

// The skin's message font, bold, 13 pixels, without anti-aliasing: its strokes are drawn in
// the text colour itself.
inline HFONT MakeSolidTextFont(const Skin::cSkin& skin)
{
    LOGFONTW lf = skin.GetLogFont();
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    return ::CreateFontIndirectW(&lf);
}

}  // namespace SkinTest
