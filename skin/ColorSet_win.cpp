/*
 * Builds the palette from system colours: each becomes an opaque 0xAARRGGBB base colour, and
 * Derive fills every entry.
 */
#include "skin/ColorSet.h"

#include "painter/Windows_win.h"

namespace Skin
{

namespace
{

uint32_t SystemColour(int index)
{
    const COLORREF c = ::GetSysColor(index);
    // COLORREF holds red in its lowest byte; this reorders the channels to ARGB with full alpha.
    return 0xFF000000u | uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

}  // namespace

void cColorSet::FromSystemColors()
{
    cBaseColors base;
    base.face = SystemColour(COLOR_BTNFACE);
    base.caption = SystemColour(COLOR_ACTIVECAPTION);
    base.selectedBack = SystemColour(COLOR_HIGHLIGHT);
    base.controlLine = 0xFF0066CC;
    Derive(base);
}

}  // namespace Skin
