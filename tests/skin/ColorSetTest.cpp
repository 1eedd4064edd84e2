// The palette's defaults and its derivation from base colours.
#include "skin/ColorSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

using Skin::cBaseColors;
using Skin::cColorSet;

namespace
{

cColorSet Derived(const cBaseColors& base)
{
    cColorSet set;
    set.SetDefaults();
    set.Derive(base);
    return set;
}

}  // namespace

TEST(ColorSet, DefaultBaseColoursDeriveTheWholePalette)
{
    const uint32_t expected[cColorSet::Count] = {
        0xFFFFFFFF,  // WindowBack
        0xFFEFEFEF,  // WindowBackAlt
        0xFF000000,  // WindowText
        0xFF505050,  // GrayText: black FaceText of the defaults moved 80 up
        0xFFEAEAEA,  // DialogBack
        0xFFFFFFFF,  // Light
        0xFFF8F8F8,  // Midlight, capped at 248
        0xFFEAEAEA,  // Face
        0xFF8C8C8C,  // Shadow
        0xFF2E2E2E,  // DarkShadow
        0xFF000000,  // FaceText
        0xFF2525E7,  // LinkText
        0xFF000000,  // ShadowText
        0xFF505050,  // DisabledText
        0xFF4682B4,  // Caption
        0xFF23405A,  // CaptionDark
        0xFF7D9AB4,  // CaptionLight
        0xFFE1E1E1,  // CaptionText
        0xFFBDBDBD,  // CaptionTextDim
        0xFF8C8C8C,  // Border
        0xFF000000,  // SelectedText
        0xFFA1BCD6,  // SelectedBack
        0xFF77BBFF,  // Focus
        0xFFBBBBBB,  // HotBack
        0xFF0066CC,  // ControlLine
        0xFFFFFFFF,  // Checker1
        0xFF8C8C8C,  // Checker2
    };
    const cColorSet set = Derived(cBaseColors());
    for (int32_t i = 0; i < cColorSet::Count; ++i)
        EXPECT_EQ(set[i], expected[i]) << i << " " << cColorSet::NameOf(i) << std::hex << " got 0x" << set[i];
}

TEST(ColorSet, DarkAndBluePresets)
{
    const struct
    {
        const char* name;
        cBaseColors base;
        std::vector<std::pair<int32_t, uint32_t>> entries;
    } cases[] = {
        {"dark face: light text greys",
         {0xFF3C3C3C, 0xFF2A2A2A, 0xFF806634, 0xFF0066CC},
         {{cColorSet::WindowText, 0xFFBCBCBC},
          {cColorSet::FaceText, 0xFFA0A0A0},
          {cColorSet::HotBack, 0xFF484848},
          {cColorSet::Focus, 0xFFB47500},
          {cColorSet::DisabledText, 0xFF8C8C8C},
          {cColorSet::GrayText, 0xFF505050}}},
        {"blue face: dialog back through HLS",
         {0xFF385576, 0xFF2B73AF, 0xFF0C8FD6, 0xFF0066CC},
         {{cColorSet::DialogBack, 0xFF395575}, {cColorSet::Face, 0xFF385576}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cColorSet set = Derived(c.base);
        for (const auto& [index, colour] : c.entries)
            EXPECT_EQ(set[index], colour) << cColorSet::NameOf(index) << std::hex << " got 0x" << set[index];
    }
}

TEST(ColorSet, GrayTextFollowsTheFaceTextHeldBefore)
{
    cColorSet set;
    set.SetDefaults();
    set[cColorSet::FaceText] = 0xFFC8C8C8;
    set.Derive(cBaseColors());
    EXPECT_EQ(set[cColorSet::GrayText], 0xFF787878u);
    // Deriving again on the same palette starts from the black FaceText just derived.
    set.Derive(cBaseColors());
    EXPECT_EQ(set[cColorSet::GrayText], 0xFF505050u);
}

TEST(ColorSet, Names)
{
    EXPECT_STREQ(cColorSet::NameOf(0), "WindowBack");
    EXPECT_STREQ(cColorSet::NameOf(26), "Checker2");
    EXPECT_EQ(cColorSet::NameOf(27), nullptr);
    EXPECT_EQ(cColorSet::NameOf(-1), nullptr);
}
