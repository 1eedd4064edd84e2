// The round and flat looks' mark colours by state and the flat scroll bar thumb's lightness.
#include "skin/LookRules.h"

#include "skin/ColorSet.h"
#include "skin/ScrollBarParts.h"

#include <gtest/gtest.h>

#include <cstdint>

using Skin::cColorSet;

namespace
{

// Every entry distinct, so that a colour names its entry.
cColorSet DistinctPalette()
{
    cColorSet set;
    for (int32_t i = 0; i < cColorSet::Count; ++i)
        set[i] = 0xFF102030u + uint32_t(i) * 0x00010101u;
    return set;
}

// The entry a colour comes from, -1 for none.
int32_t EntryOf(const cColorSet& set, uint32_t colour)
{
    for (int32_t i = 0; i < cColorSet::Count; ++i)
        if (set[i] == colour)
            return i;
    return -1;
}

}  // namespace

TEST(LookRules, StateColorTables)
{
    const cColorSet set = DistinctPalette();
    constexpr int32_t none = -1;
    const struct
    {
        int32_t state, checked, round, flat;
    } cases[] = {
        {0, 0, cColorSet::Face, cColorSet::WindowBack},
        {0, 1, cColorSet::SelectedBack, cColorSet::SelectedBack},
        {0, 2, cColorSet::SelectedBack, cColorSet::SelectedBack},  // a three-state box's third value counts as checked
        {1, 0, cColorSet::SelectedBack, cColorSet::WindowBack},
        {1, 1, cColorSet::HotBack, cColorSet::SelectedBack},
        {2, 0, cColorSet::DarkShadow, cColorSet::DarkShadow},
        {2, 1, cColorSet::DarkShadow, cColorSet::DarkShadow},
        {3, 0, cColorSet::Shadow, cColorSet::Shadow},
        {3, 1, cColorSet::Shadow, cColorSet::Shadow},
        {4, 1, none, none},
        {-1, 1, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " checked " << c.checked);
        const uint32_t round = Skin::RoundStateColor(set, c.state, c.checked);
        const uint32_t flat = Skin::FlatStateColor(set, c.state, c.checked);
        EXPECT_EQ(EntryOf(set, round), c.round);
        EXPECT_EQ(EntryOf(set, flat), c.flat);
        // No colour is fully transparent.
        if (c.round == none) {
            EXPECT_EQ(round, 0u);
        }
        if (c.flat == none) {
            EXPECT_EQ(flat, 0u);
        }
    }
}

TEST(LookRules, FlatThumbLightness)
{
    // The program's default palette: HotBack 0xffbbbbbb.
    cColorSet set;
    set.Derive(Skin::cBaseColors());
    ASSERT_EQ(set[cColorSet::HotBack], 0xFFBBBBBBu);
    const struct
    {
        bool pressed;
        int32_t part;
        uint32_t colour;
    } cases[] = {
        {false, 0, 0xFFD4D4D4},  // no part hot: +25
        {false, -1, 0xFFD4D4D4},
        {false, Skin::ScrollFirstArrow, 0xFFCCCCCC},  // another part hot: +17
        {false, Skin::ScrollPageBefore, 0xFFCCCCCC},
        {false, Skin::ScrollPageAfter, 0xFFCCCCCC},
        {true, Skin::ScrollSecondArrow, 0xFFCCCCCC},
        {false, Skin::ScrollThumb, 0xFFC5C5C5},  // the thumb hot: +10
        {true, Skin::ScrollThumb, 0xFFBBBBBB},   // the thumb dragged: plain HotBack
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pressed " << c.pressed << " part " << c.part);
        EXPECT_EQ(Skin::FlatThumbColor(set, c.pressed, c.part), c.colour);
    }

    // The lightness stops at 255.
    set[cColorSet::HotBack] = 0xFFF0F0F0;
    EXPECT_EQ(Skin::FlatThumbColor(set, false, 0), 0xFFFFFFFFu);
}
