#include "window/StaticRules.h"

#include <gtest/gtest.h>

namespace
{

namespace SS = Window::StaticBits;
namespace DT = Window::TextFlags;
using Window::StaticStyleToDrawTextFlags;

TEST(StaticStyle, DrawTextFlags)
{
    struct Case
    {
        uint32_t style;
        int32_t placement;
        uint32_t flags;
    } cases[] = {
        {SS::Left, 0, DT::WordBreak},
        {SS::Center, 0, DT::WordBreak | DT::Center},
        {SS::Right, 0, DT::WordBreak | DT::Right},
        // Types with bit 0x4 or 0x8 never wrap.
        {SS::Simple, 0, 0},
        {SS::LeftNoWordWrap, 0, 0},
        {0x4u /*SS_BLACKRECT*/, 0, 0},
        {0xEu /*SS_BITMAP*/, 0, 0},
        {0x10u /*SS_ETCHEDHORZ*/, 0, DT::WordBreak},
        // Alignment comes from the type as a whole: SS_SIMPLE (0xB) has bits 1 and 2 but is left.
        {SS::Simple | SS::NoPrefix, 0, DT::NoPrefix},
        // Every ellipsis bit adds word ellipses as well.
        {SS::EndEllipsis, 0, DT::WordBreak | DT::EndEllipsis | DT::WordEllipsis},
        {SS::PathEllipsis, 0, DT::WordBreak | DT::PathEllipsis | DT::WordEllipsis},
        {SS::WordEllipsis, 0, DT::WordBreak | DT::EndEllipsis | DT::PathEllipsis | DT::WordEllipsis},
        {SS::Center | SS::NoPrefix, 0, DT::WordBreak | DT::Center | DT::NoPrefix},
        // Placements: one line, centred or at the bottom; others follow the style.
        {SS::Left, 1, DT::WordBreak | DT::VCenter | DT::SingleLine},
        {SS::Right, 2, DT::WordBreak | DT::Right | DT::Bottom | DT::SingleLine},
        {SS::LeftNoWordWrap, 1, DT::VCenter | DT::SingleLine},
        {SS::Left, 3, DT::WordBreak},
        {SS::Left, -1, DT::WordBreak},
        // Bits outside the type, prefix and ellipsis ones change nothing.
        {SS::Notify | SS::Sunken | 0x50000000u, 0, DT::WordBreak},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.flags, StaticStyleToDrawTextFlags(c.style, c.placement))
            << std::hex << "style 0x" << c.style << " placement " << std::dec << c.placement;
}

}  // namespace
