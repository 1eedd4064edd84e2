// The style card: every layer-style kind on a text-like layer over a checker, one cell per
// kind, at its defaults except where they would not show (a texture or frame picture, a round
// radius on a layer with an opaque background, a shorter reflection). The test checks that each kind changes the layer; with KW_DUMP_DIR set it
// also writes the card as style-card.png for reviewers.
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
    // The layer gets an opaque background first (for kinds that only change opaque corners).
    bool backed = false;
};

// A 24 x 24 picture for the texture and the frame: a two-colour checker of 4-pixel cells.
Painter::cPicture Pattern24()
{
    Painter::cPicture pattern;
    pattern.Create32(24, 24);
    pattern.FillChecker(0xFFE0B040, 0xFF804010, pattern.GetRect(), 4, 4);
    return pattern;
}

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
        {"outline", [] { return new Style::cStyle::cOutline; }},
        {"glass shadow", [] {
             auto* glass = new Style::cStyle::cGlassShadow;
             glass->height = 30;  // the full reflection would reach into the next row of cells
             return glass;
         }},
        {"frame", [] {
             auto* frame = new Style::cStyle::cFrame;
             frame->framePicture = Pattern24();
             for (int i = 0; i < 4; ++i) {
                 frame->margins[i] = 8;
                 frame->insets[i] = 8;
             }
             return frame;
         }},
        {"colour fill", [] {
             auto* fill = new Style::cStyle::cColorFill;
             fill->colour = 0xFFE04020;
             return fill;
         }},
        {"gradient overlay", [] { return new Style::cStyle::cGradationFillStyle; }},
        {"texture", [] {
             auto* texture = new Style::cStyle::cTexture;
             texture->texture = Pattern24();
             texture->mode = 1;
             return texture;
         }},
        {"round", [] {
             auto* round = new Style::cStyle::cRound;
             round->radius = 30;
             return round;
         },
         true},
        {"border", [] { return new Style::cStyle::cBorder; }},
    };
    return kinds;
}

}  // namespace

TEST(StyleCard, EveryKindDecoratesTheLayer)
{
    const int32_t layerW = 170, layerH = 110, cellW = 220, cellH = 160, columns = 4;
    const Painter::cPicture textLayer = StyleTest::MakeTextLayer(layerW, layerH, 0xFF3070D0);
    Painter::cPicture backedLayer = PainterTest::MakeFilled(layerW, layerH, 0xFFF0E8D8);
    backedLayer.Composite(0, 0, textLayer, textLayer.GetRect());
    const std::vector<cCardKind>& kinds = CardKinds();
    const int32_t rows = static_cast<int32_t>((kinds.size() + columns - 1) / columns);
    Painter::cPicture card;
    ASSERT_TRUE(card.Create32(cellW * columns, cellH * rows));
    card.FillChecker(0xFFFFFFFF, 0xFFC8C8C8, card.GetRect(), 8, 8);

    for (size_t i = 0; i < kinds.size(); ++i) {
        const Painter::cPicture& layer = kinds[i].backed ? backedLayer : textLayer;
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
