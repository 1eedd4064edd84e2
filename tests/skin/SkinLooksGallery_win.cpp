// The round and flat looks on the base look's four sheets (buttons, boxes, bars, items), written
// into KW_DUMP_DIR when it is set: the round look as skin-round-*.png, the flat look with the
// program's default colours as skin-flat-*.png and with the dark black and goldenrod colours as
// skin-flat-dark-*.png. Each sheet has the size and layout of its skin-base-*.png.
#include "skin/FlatSkin_win.h"
#include "skin/RoundSkin_win.h"

#include "base/WinApp.h"
#include "painter/Picture.h"
#include "painter/TestPictures.h"
#include "skin/ResourceBitmaps.h"
#include "skin/SkinSheets_win.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// The round look's corner radius on its sheets.
constexpr int32_t kRoundRadius = 6;

// The program's default base colours, and the dark preset (black face, dark goldenrod selection).
const Skin::cBaseColors kDefaultColours;
const Skin::cBaseColors kDarkColours{0xFF3C3C3C, 0xFF2A2A2A, 0xFF806634, 0xFF0066CC};

void MakeSkin(Application::cWinApp& app, Skin::cSkin& skin, const Skin::cBaseColors& colours)
{
    skin.ApplyBaseColors(app, &colours, Skin::kGlyphBitmapId);
    ASSERT_FALSE(skin.GetGlyphPicture().IsEmpty());
}

// The four sheets of a look, named prefix-buttons, -boxes, -bars and -items.
void DrawSheets(Skin::cSkin& skin, const std::string& prefix)
{
    SkinTest::DrawBaseButtonsSheet(skin, prefix + "-buttons");
    SkinTest::DrawBaseBoxesSheet(skin, prefix + "-boxes");
    SkinTest::DrawBaseBarsSheet(skin, prefix + "-bars");
    SkinTest::DrawBaseItemsSheet(skin, prefix + "-items");
}

}  // namespace

TEST(SkinLooksGallery, RoundSheets)
{
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    Application::cWinApp app;
    Skin::cRoundSkin skin;
    skin.cornerRadius = kRoundRadius;
    MakeSkin(app, skin, kDefaultColours);
    DrawSheets(skin, "skin-round");
}

TEST(SkinLooksGallery, FlatSheets)
{
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    Application::cWinApp app;
    Skin::cFlatSkin skin;
    MakeSkin(app, skin, kDefaultColours);
    DrawSheets(skin, "skin-flat");
}

TEST(SkinLooksGallery, FlatDarkSheets)
{
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    Application::cWinApp app;
    Skin::cFlatSkin skin;
    MakeSkin(app, skin, kDarkColours);
    DrawSheets(skin, "skin-flat-dark");
}

TEST(SkinLooksGallery, FlatCloneDrawsLikeItsSource)
{
    // The clone keeps the look and radius, and its fonts, brushes and glyph picture are its own:
    // every sheet drawn by the clone after the source is deleted equals the source's.
    using SheetFunction = void (*)(Skin::cSkin&, const std::string&, Painter::cPicture*);
    const SheetFunction sheets[] = {SkinTest::DrawBaseButtonsSheet, SkinTest::DrawBaseBoxesSheet,
                                    SkinTest::DrawBaseBarsSheet, SkinTest::DrawBaseItemsSheet};
    Application::cWinApp app;
    auto source = std::make_unique<Skin::cFlatSkin>();
    source->cornerRadius = 3;
    MakeSkin(app, *source, kDarkColours);
    std::unique_ptr<Skin::cSkin> clone(source->Clone());
    ASSERT_NE(clone, nullptr);
    const auto* flat = dynamic_cast<const Skin::cFlatSkin*>(clone.get());
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->cornerRadius, 3);
    Painter::cPicture drawn[4];
    for (int32_t i = 0; i < 4; ++i)
        sheets[i](*source, std::string(), &drawn[i]);
    source.reset();
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Painter::cPicture again;
        sheets[i](*clone, std::string(), &again);
        ASSERT_FALSE(drawn[i].IsEmpty());
        EXPECT_TRUE(PainterTest::SamePixels(drawn[i], again));
    }
}
