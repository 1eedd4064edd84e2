/*
 * Maps a static's style bits and vertical placement to DrawTextW flags.
 */
#include "window/StaticRules.h"

namespace Window
{

uint32_t StaticStyleToDrawTextFlags(uint32_t style, int32_t placement)
{
    const uint32_t type = style & StaticBits::TypeMask;
    uint32_t flags = 0;
    // SS_SIMPLE (0xB & 0xC = 0x8) loses word breaks; SS_CENTER (0x1 & 0xC = 0) keeps them.
    if ((type & 0xCu) == 0)
        flags |= TextFlags::WordBreak;
    if (type == StaticBits::Center)
        flags |= TextFlags::Center;
    else if (type == StaticBits::Right)
        flags |= TextFlags::Right;
    if ((style & StaticBits::EndEllipsis) != 0)
        flags |= TextFlags::EndEllipsis;
    if ((style & StaticBits::PathEllipsis) != 0)
        flags |= TextFlags::PathEllipsis;
    // WordEllipsis holds both other ellipsis bits, so SS_ENDELLIPSIS alone (0x4000) yields 0x8000
    // | 0x40000.
    if ((style & StaticBits::WordEllipsis) != 0)
        flags |= TextFlags::WordEllipsis;
    if ((style & StaticBits::NoPrefix) != 0)
        flags |= TextFlags::NoPrefix;
    // Placements other than 1 and 2 add no vertical flags.
    if (placement == PlaceCentered)
        flags |= TextFlags::VCenter | TextFlags::SingleLine;
    else if (placement == PlaceBottom)
        flags |= TextFlags::Bottom | TextFlags::SingleLine;
    return flags;
}

}  // namespace Window
