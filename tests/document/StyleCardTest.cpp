// The style card: every layer-style kind at its defaults on a text-like layer over a checker,
// one cell per kind. The test checks that each kind changes the layer; with KW_DUMP_DIR set it
// also writes the card as style-card.png for reviewers.
#include "document/BevelAndEmboss.h"
#include "document/DropShadow.h"
#include "document/InnerGlow.h"
#include "document/InnerShadow.h"
#include "document/OuterGlow.h"
#include "document/Style.h"

#include "StyleTestLayers.h"
#include "painter/TestPictures.h"
#include "picturefile/PictureFileFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct cCardKind
{
    const char* name;
    std::function<Style::cStyle::cItem*()> create;
};

const std::vector<cCardKind>& CardKinds()
{
    static const std::vector<cCardKind> kinds = {
        {"drop shadow", [] { return new Style::cStyle::cDropShadow; }},
        {"inner shadow", [] { return new Style::cStyle::cInnerShadow; }},
        {"outer glow", [] { return new Style::cStyle::cOuterGlow; }},
        {"inner glow", [] { return new Style::cStyle::cInnerGlow; }},
        {"bevel", [] { return new Style::cStyle::cBevelAndEmboss; }},
        {"outer bevel", [] {
             auto* bevel = new Style::cStyle::cBevelAndEmboss;
             bevel->kind = 1;
             return bevel;
         }},
        {"emboss", [] {
             auto* bevel = new Style::cStyle::cBevelAndEmboss;
             bevel->kind = 2;
             return bevel;
         }},
        {"pillow emboss", [] {
             auto* bevel = new Style::cStyle::cBevelAndEmboss;
             bevel->kind = 3;
             return bevel;
         }},
    };
    return kinds;
}

}  // namespace

TEST(StyleCard, EveryKindDecoratesTheLayer)
{
    const int32_t layerW = 170, layerH = 110, cellW = 220, cellH = 160, columns = 4;
    const Painter::cPicture layer = StyleTest::MakeTextLayer(layerW, layerH, 0xFF3070D0);
    const std::vector<cCardKind>& kinds = CardKinds();
    const int32_t rows = static_cast<int32_t>((kinds.size() + columns - 1) / columns);
    Painter::cPicture card;
    ASSERT_TRUE(card.Create32(cellW * columns, cellH * rows));
    card.FillChecker(0xFFFFFFFF, 0xFFC8C8C8, card.GetRect(), 8, 8);

    for (size_t i = 0; i < kinds.size(); ++i) {
        Style::cStyle style;
        style.items.push_back(kinds[i].create());
        cRect extent;
        style.GetExtent(extent, 0, 0, layerW, layerH);
        Painter::cPicture styled;
        style.Render(styled, layer);
        ASSERT_EQ(extent.GetWidth(), styled.GetWidth()) << kinds[i].name;
        ASSERT_EQ(extent.GetHeight(), styled.GetHeight()) << kinds[i].name;

        // The layer placed where the styled picture holds it, to see that the kind drew something.
        Painter::cPicture plain;
        plain.Create32(styled.GetWidth(), styled.GetHeight());
        plain.Fill(0);
        plain.CopyRect(-extent.left, -extent.top, layer, layer.GetRect());
        EXPECT_FALSE(PainterTest::SamePixels(plain, styled)) << kinds[i].name << " changes nothing";

        const int32_t x = static_cast<int32_t>(i % columns) * cellW + (cellW - layerW) / 2;
        const int32_t y = static_cast<int32_t>(i / columns) * cellH + (cellH - layerH) / 2;
        card.Composite(x + extent.left, y + extent.top, styled, styled.GetRect());
    }

    const char* dir = std::getenv("KW_DUMP_DIR");
    if (dir == nullptr || *dir == 0)
        return;
    std::filesystem::create_directories(dir);
    const std::u16string path = (std::filesystem::path(dir) / "style-card.png").u16string();
    PictureFile::cPictureFileFactory factory;
    std::unique_ptr<PictureFile::cPictureFile> writer(factory.Create(path.c_str()));
    ASSERT_NE(nullptr, writer);
    EXPECT_TRUE(writer->Save(card, path.c_str()));
}
