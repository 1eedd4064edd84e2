#pragma once
// The layer-style item kinds by the code the document files store them under: one table, from
// which the style creates an item for a code and the file finds an item's code and block.

#include "base/TypeList.h"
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
#include "document/Style.h"
#include "document/Texture.h"

#include <cstdint>

namespace Style
{

// One row: the item class stored under Code.
template <uint32_t Code, class Item>
struct sItemKind
{
    using type = Item;
    static constexpr uint32_t code = Code;
};

// In code order: an item is stored as the first kind it is, so that a class derived from a kind
// is stored as that kind.
using ItemKinds = sTypeList<
    sItemKind<1, cStyle::cOutline>, sItemKind<2, cStyle::cDropShadow>, sItemKind<3, cStyle::cInnerShadow>,
    sItemKind<4, cStyle::cOuterGlow>, sItemKind<5, cStyle::cInnerGlow>, sItemKind<6, cStyle::cBevelAndEmboss>,
    sItemKind<7, cStyle::cGlassShadow>, sItemKind<8, cStyle::cFrame>, sItemKind<9, cStyle::cColorFill>,
    sItemKind<10, cStyle::cGradationFillStyle>, sItemKind<11, cStyle::cTexture>, sItemKind<12, cStyle::cRound>,
    sItemKind<13, cStyle::cBorder>>;

}  // namespace Style
