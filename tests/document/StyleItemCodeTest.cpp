/*
 * Checks that cStyle::CreateItem maps each file code from 1 to 13 to its item class, created
 * enabled. It spot-checks two defaults and expects null for codes outside that range.
 */
#include "document/BevelAndEmboss.h"
#include "document/Border.h"
#include "document/ColorFill.h"
#include "document/DropShadow.h"
#include "document/Frame.h"
#include "document/GlassShadow.h"
#include "document/GradationFillStyle.h"
#include "document/InnerGlow.h"
#include "document/InnerShadow.h"
#include "document/OuterGlow.h"
#include "document/Outline.h"
#include "document/Round.h"
#include "document/Texture.h"
#include "document/Style.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

TEST(StyleItemCode, CreatesTheKindOfEachCodeWithItsDefaults)
{
    struct
    {
        uint32_t code;
        const std::type_info& type;
    } const cases[] = {
        {1, typeid(Style::cStyle::cOutline)},      {2, typeid(Style::cStyle::cDropShadow)},
        {3, typeid(Style::cStyle::cInnerShadow)},  {4, typeid(Style::cStyle::cOuterGlow)},
        {5, typeid(Style::cStyle::cInnerGlow)},    {6, typeid(Style::cStyle::cBevelAndEmboss)},
        {7, typeid(Style::cStyle::cGlassShadow)},  {8, typeid(Style::cStyle::cFrame)},
        {9, typeid(Style::cStyle::cColorFill)},    {10, typeid(Style::cStyle::cGradationFillStyle)},
        {11, typeid(Style::cStyle::cTexture)},     {12, typeid(Style::cStyle::cRound)},
        {13, typeid(Style::cStyle::cBorder)},
    };
    for (const auto& c : cases) {
        // CreateItem returns a raw pointer, which unique_ptr takes so each item is freed.
        std::unique_ptr<Style::cStyle::cItem> item(Style::cStyle::CreateItem(c.code));
        ASSERT_NE(nullptr, item) << c.code;
        EXPECT_EQ(c.type, typeid(*item)) << c.code;
        EXPECT_TRUE(item->enabled);
    }
    std::unique_ptr<Style::cStyle::cItem> glow(Style::cStyle::CreateItem(4));
    // A freshly created outer glow has size 8.
    EXPECT_EQ(8, static_cast<Style::cStyle::cOuterGlow*>(glow.get())->size);
    std::unique_ptr<Style::cStyle::cItem> border(Style::cStyle::CreateItem(13));
    // A freshly created border has bottom edge 30.
    EXPECT_EQ(30, static_cast<Style::cStyle::cBorder*>(border.get())->bottom);
    // 0 and 14 sit on either side of the range, and 0xFFFFFFFF is the largest code; each gives
    // null.
    for (uint32_t code : {0u, 14u, 0xFFFFFFFFu})
        EXPECT_EQ(nullptr, Style::cStyle::CreateItem(code)) << code;
}
