#include "document/QVGroup.h"
#include "document/QVScene.h"
#include "document/QVText.h"

#include "QVTextFakes.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using DocumentTest::cScriptedShaper;
using DocumentTest::cSquareGlyphs;
using PainterTest::PixelAt;
using Quorvane::cPlacedGlyph;
using Quorvane::cQVText;
using Quorvane::cTextParagraph;

namespace
{

Painter::cFontInfo Font(float size = 10.0f, float width = 10.0f, uint32_t colour = 0xFF000000)
{
    Painter::cFontInfo font;
    font.face = Container::cWideString(u"Test Face");
    font.size = size;
    font.width = width;
    font.colour = colour;
    return font;
}

// Installs the fakes for one test and puts the previous seams back afterwards.
class QVText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_glyphs = Painter::GetGlyphSource();
        m_shaper = Quorvane::GetTextShaper();
        Painter::SetGlyphSource(&glyphs);
        Quorvane::SetTextShaper(&shaper);
    }
    void TearDown() override
    {
        Painter::SetGlyphSource(m_glyphs);
        Quorvane::SetTextShaper(m_shaper);
    }

    // A layer with one run and one paragraph per text, measured and updated.
    static std::unique_ptr<cQVText> Make(const std::vector<std::u16string>& texts,
                                         const Painter::cFontInfo& font = Font(), int32_t alignment = 0)
    {
        auto text = std::make_unique<cQVText>();
        text->AppendRun(font, 0);
        for (const std::u16string& t : texts)
            text->AppendParagraph(alignment, 0, Container::cWideString(t.c_str()),
                                  std::vector<int32_t>(t.size(), 0));
        text->RecountRuns();
        text->MeasureParagraph(-1);
        text->Update();
        return text;
    }

    static std::vector<float> Xs(const cTextParagraph& paragraph)
    {
        std::vector<float> xs;
        for (const cPlacedGlyph& glyph : paragraph.glyphs)
            xs.push_back(glyph.x);
        return xs;
    }

    cSquareGlyphs glyphs;
    cScriptedShaper shaper;

private:
    Painter::cGlyphSource* m_glyphs = nullptr;
    Quorvane::cTextShaper* m_shaper = nullptr;
};

TEST_F(QVText, LatinTakesTheSimplePathOneGlyphPerCharacter)
{
    const auto text = Make({u"Abc d"});
    const cTextParagraph& p = *text->GetParagraph(0);
    EXPECT_TRUE(p.items.empty());
    EXPECT_TRUE(shaper.tried.empty());
    ASSERT_EQ(p.glyphs.size(), 5u);
    EXPECT_EQ(Xs(p), (std::vector<float>{0, 10, 20, 30, 40}));
    EXPECT_EQ(p.glyphs[1].glyph, uint32_t(u'b'));
    EXPECT_EQ(p.extents, cRect(0, -8, 50, 2));
    // Glyph boxes {1, -8, 9, 0} from x = 1 to 49, grown by 1.
    EXPECT_EQ(p.box, cRect(0, -9, 50, 1));
    EXPECT_EQ(text->GetTextBox(), cRect(0, -9, 50, 1));

    // The raster holds the glyph squares in the run's colour, at the raster offset.
    const Painter::cPicture& raster = text->GetRaster();
    ASSERT_EQ(raster.GetWidth(), 50);
    ASSERT_EQ(raster.GetHeight(), 10);
    EXPECT_EQ(text->GetRasterOffsetX(), 0);
    EXPECT_EQ(text->GetRasterOffsetY(), -9);
    EXPECT_EQ(PixelAt(raster, 5, 5), 0xFF000000u);   // inside 'A'
    EXPECT_EQ(PixelAt(raster, 10, 5), 0u);           // between glyphs
    EXPECT_EQ(PixelAt(raster, 35, 5), 0u);           // the space
    EXPECT_EQ(PixelAt(raster, 45, 5), 0xFF000000u);  // 'd'
    EXPECT_EQ(PixelAt(raster, 5, 9), 0u);            // below the baseline
    EXPECT_FALSE(text->IsLayoutDirty());
}

TEST_F(QVText, SpacingIsPercentOfTheWidth)
{
    // Spacing before 50 at width 20: 10 px before every glyph; the advance is stretched by 2.
    Painter::cFontInfo font = Font(10.0f, 20.0f);
    font.spacingBefore = 50;
    const auto text = Make({u"AB"}, font);
    EXPECT_EQ(Xs(*text->GetParagraph(0)), (std::vector<float>{10, 40}));
    EXPECT_EQ(text->GetParagraph(0)->extents.right, 60);
}

TEST_F(QVText, AlignmentAboutTheOrigin)
{
    // "ABC" spans 30 px: left starts at the origin, centre straddles it, right ends at it.
    struct
    {
        int32_t alignment;
        int32_t x;
    } const cases[] = {{0, 0}, {1, -15}, {2, -30}};
    for (const auto& c : cases) {
        const auto text = Make({u"ABC"}, Font(), c.alignment);
        EXPECT_EQ(text->GetParagraphOrigins()[0].x, c.x) << c.alignment;
        EXPECT_EQ(text->GetTextBox().left, c.x) << c.alignment;
        EXPECT_EQ(text->GetTextBox().right, c.x + 30) << c.alignment;
    }
}

TEST_F(QVText, ParagraphsStack)
{
    // Boxes: "AB" {0, -9, 20, 1}, "ABC" {0, -9, 30, 1}.
    struct
    {
        uint8_t vertical, reversed;
        cPoint second;
        cRect box;
    } const cases[] = {
        {0, 0, {0, 10}, {0, -9, 30, 11}},    // downward: the next top meets this bottom
        {0, 1, {0, -10}, {0, -19, 30, 1}},   // upward
        {1, 0, {-20, 0}, {-20, -9, 20, 1}},  // to the left by the box width
        {1, 1, {20, 0}, {0, -9, 50, 1}},     // to the right
    };
    for (const auto& c : cases) {
        auto text = std::make_unique<cQVText>();
        text->SetVertical(c.vertical);
        text->SetReversed(c.reversed);
        text->AppendRun(Font(), 5);
        text->AppendParagraph(0, 0, Container::cWideString(u"AB"), {0, 0});
        text->AppendParagraph(0, 0, Container::cWideString(u"ABC"), {0, 0, 0});
        text->MeasureParagraph(-1);
        text->Update();
        const std::vector<cPoint> origins = text->GetParagraphOrigins();
        EXPECT_EQ(origins[1], c.second) << int(c.vertical) << int(c.reversed);
        EXPECT_EQ(text->GetTextBox(), c.box) << int(c.vertical) << int(c.reversed);
    }
}

TEST_F(QVText, SetSizeScalesTheRunsAndMirrorsNegativeSides)
{
    auto text = Make({u"ABCD"}, Font(10.0f, 10.0f));
    ASSERT_EQ(text->GetTextBox(), cRect(0, -9, 40, 1));
    // The same size changes nothing.
    text->SetSize(40, 10);
    EXPECT_EQ(text->GetRun(0)->font.size, 10.0f);
    EXPECT_FALSE(text->IsLayoutDirty());

    // Width 20 at size 10 stretches the square glyphs by 2: boxes {2, 18} at 0, 20, 40, 60.
    text->SetSize(-80, 10);
    EXPECT_EQ(text->GetTransform().scaleX, -1.0f);
    EXPECT_EQ(text->GetTransform().scaleY, 1.0f);
    EXPECT_EQ(text->GetRun(0)->font.width, 20.0f);
    EXPECT_EQ(text->GetRun(0)->font.size, 10.0f);
    EXPECT_EQ(text->GetParagraph(0)->extents.right, 80);  // measured again
    EXPECT_EQ(text->GetRaster().GetWidth(), 78);          // rendered again
    // Mirrored: the layer's bounds lie left of the origin.
    cRect bounds;
    text->GetBounds(bounds, false);
    EXPECT_EQ(bounds, cRect(-79, -9, -1, 1));
}

TEST_F(QVText, BakeTransformAndResizeGoIntoTheFonts)
{
    auto text = Make({u"ABCD"});
    text->SetScale(2.0f, -0.5f);
    text->UpdateMatrix();
    text->BakeTransform(0);
    // 40 x 10 scaled: 80 x 5; scales keep their signs only.
    EXPECT_EQ(text->GetTransform().scaleX, 1.0f);
    EXPECT_EQ(text->GetTransform().scaleY, -1.0f);
    EXPECT_EQ(text->GetRun(0)->font.width, 20.0f);
    EXPECT_EQ(text->GetRun(0)->font.size, 5.0f);

    auto resized = Make({u"AB"});
    resized->SetPosition(10, 20);
    resized->Resize(200, 150, 100, 100, 1);
    EXPECT_EQ(resized->GetRun(0)->font.width, 20.0f);
    EXPECT_EQ(resized->GetRun(0)->font.size, 15.0f);
    EXPECT_EQ(resized->GetTransform().x, 20);
    EXPECT_EQ(resized->GetTransform().y, 30);
    // Stretch 20 / 15: advances of 13.33 px, measured and rendered again.
    EXPECT_EQ(resized->GetParagraph(0)->extents.right, 26);
    EXPECT_EQ(resized->GetRaster().GetWidth(), 26);
}

TEST_F(QVText, RecountFixesWrongStoredCountsOnly)
{
    auto text = std::make_unique<cQVText>();
    text->AppendRun(Font(10), 1);    // default run + 1 character: 2
    text->AppendRun(Font(12), 7);    // 1 character
    text->AppendRun(Font(14), 3);    // nothing refers to it
    text->AppendParagraph(0, 0, Container::cWideString(u"AB"), {0, 1});
    const Quorvane::cTextRun* second = text->GetRun(1);
    text->RecountRuns();
    ASSERT_EQ(text->GetRunCount(), 2);
    EXPECT_EQ(text->GetRun(0)->count, 2);
    EXPECT_EQ(text->GetRun(1), second);
    EXPECT_EQ(text->GetRun(1)->count, 1);

    // Right counts are kept as they are, with an unreferenced run among them.
    auto kept = std::make_unique<cQVText>();
    kept->AppendRun(Font(10), 3);
    kept->AppendRun(Font(14), 0);
    kept->AppendParagraph(0, 0, Container::cWideString(u"AB"), {0, 0});
    kept->RecountRuns();
    EXPECT_EQ(kept->GetRunCount(), 2);
}

TEST_F(QVText, RunIndicesPastTheListFallBack)
{
    // Character runs past the list take the default run; a missing default run the first run; no
    // runs at all a default font. The writer sees the list's size for such references.
    auto text = std::make_unique<cQVText>();
    text->AppendRun(Font(10, 10, 0xFF0000FF), 0);
    text->AppendRun(Font(10, 20, 0xFF00FF00), 0);
    text->AppendParagraph(0, 1, Container::cWideString(u"AB"), {0, 99});
    text->AppendParagraph(0, -4, Container::cWideString(u"AB"), {1, 1000});
    text->RecountRuns();
    text->MeasureParagraph(-1);
    const cTextParagraph& p0 = *text->GetParagraph(0);
    const cTextParagraph& p1 = *text->GetParagraph(1);
    EXPECT_EQ(text->GetRunIndex(p0.runs[1]), text->GetRunCount());
    EXPECT_EQ(text->ResolveRun(p0, p0.runs[1]).width, 20.0f);  // the default run
    EXPECT_EQ(text->ResolveRun(p1, p1.runs[1]).width, 10.0f);  // the first run
    EXPECT_EQ(Xs(p0), (std::vector<float>{0, 10}));
    EXPECT_EQ(Xs(p1), (std::vector<float>{0, 20}));

    cQVText none;
    none.AppendParagraph(0, 0, Container::cWideString(u"AB"), {3, 4});
    none.MeasureParagraph(-1);
    none.Update();
    EXPECT_EQ(none.ResolveRun(*none.GetParagraph(0), nullptr), Painter::cFontInfo());
    EXPECT_FALSE(none.GetRaster().IsEmpty());
}

TEST_F(QVText, CloneRefersToEqualCopiedRuns)
{
    auto text = std::make_unique<cQVText>();
    text->AppendRun(Font(10), 0);
    Painter::cFontInfo same = Font(10);
    same.text = Container::cWideString(u"other text");
    text->AppendRun(same, 0);  // equal fields: collapses into the first
    text->AppendRun(Font(12), 0);
    text->AppendParagraph(2, 0, Container::cWideString(u"ABC"), {0, 1, 2});
    text->RecountRuns();
    text->MeasureParagraph(-1);
    text->Update();

    std::unique_ptr<cQVText> clone(static_cast<cQVText*>(text->Clone()));
    ASSERT_EQ(clone->GetRunCount(), 3);
    const cTextParagraph& p = *clone->GetParagraph(0);
    EXPECT_EQ(p.alignment, 2);
    EXPECT_EQ(p.defaultRun, clone->GetRun(0));
    EXPECT_EQ(p.runs[0], clone->GetRun(0));
    EXPECT_EQ(p.runs[1], clone->GetRun(0));
    EXPECT_EQ(p.runs[2], clone->GetRun(2));
    EXPECT_EQ(p.glyphs[2].run, clone->GetRun(2));
    EXPECT_EQ(clone->GetTextBox(), text->GetTextBox());
    // Nothing refers to the original's runs.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(clone->GetRunIndex(text->GetRun(i)), 3);
}

TEST_F(QVText, FontFallbackOrder)
{
    const std::u16string tahoma = u"Tahoma", arial = u"Arial", dotum = u"\uB3CB\uC6C0", own = u"Test Face";
    struct
    {
        std::set<std::u16string> missing;
        std::vector<std::u16string> tried;
        bool shaped;
    } const cases[] = {
        {{}, {own}, true},
        {{own}, {own, tahoma}, true},
        {{own, tahoma, arial}, {own, tahoma, arial, dotum}, true},
        {{own, tahoma, arial, dotum}, {own, tahoma, arial, dotum}, false},
    };
    for (const auto& c : cases) {
        shaper.missing = c.missing;
        shaper.tried.clear();
        const auto text = Make({u"\u0633\u0644\u0627"});
        const cTextParagraph& p = *text->GetParagraph(0);
        EXPECT_EQ(shaper.tried, c.tried);
        ASSERT_EQ(p.items.size(), 1u);
        EXPECT_EQ(bool(p.items[0].shaped), c.shaped);
        ASSERT_EQ(p.glyphs.size(), 3u);
        if (c.shaped) {
            EXPECT_EQ(std::u16string(p.items[0].font.face), c.tried.back());
            EXPECT_EQ(p.glyphs[0].glyph, 0x27u);  // visual order: the last character first
            EXPECT_EQ(p.glyphs[0].item, 0);
            EXPECT_EQ(Xs(p), (std::vector<float>{2, 14, 26}));
        } else {
            // Unshaped: per character, logical order, from the glyph source.
            EXPECT_EQ(p.glyphs[0].glyph, 0x0633u);
            EXPECT_EQ(p.glyphs[0].item, -1);
            EXPECT_EQ(Xs(p), (std::vector<float>{0, 10, 20}));
        }
    }
}

TEST_F(QVText, CharsetSkipListAndGlyphRanges)
{
    // Latin (charset 0, not complex), Hangul (complex, charset 129) and Arabic (charset 178):
    // only the Arabic item is shaped; its glyphs start after the 2 + 2 unshaped characters.
    const auto text = Make({u"ab\uD55C\uAE00\u0633\u0644"});
    const cTextParagraph& p = *text->GetParagraph(0);
    ASSERT_EQ(p.items.size(), 3u);
    EXPECT_EQ(shaper.tried.size(), 1u);
    EXPECT_FALSE(p.items[0].shaped);
    EXPECT_FALSE(p.items[1].shaped);
    EXPECT_TRUE(p.items[2].shaped);
    EXPECT_EQ(p.items[2].firstGlyph, 4);
    ASSERT_EQ(p.glyphs.size(), 6u);
    EXPECT_EQ(p.glyphs[2].glyph, 0xD55Cu);
    EXPECT_EQ(Xs(p), (std::vector<float>{0, 10, 20, 30, 42, 54}));
}

TEST_F(QVText, ShapedGlyphRunsAndSpacing)
{
    // Three runs over a right-to-left item: the first glyph shows the last character, so it takes
    // that character's run. Spacing 33 at width 20 is 6.6: truncated to 6 for shaped glyphs.
    Painter::cFontInfo a = Font(20, 20, 0xFF0000FF), b = Font(20, 20, 0xFF00FF00), c = Font(20, 20, 0xFFFF0000);
    for (Painter::cFontInfo* f : {&a, &b, &c})
        f->spacingBefore = 33;
    auto text = std::make_unique<cQVText>();
    text->AppendRun(a, 0);
    text->AppendRun(b, 0);
    text->AppendRun(c, 0);
    text->AppendParagraph(0, 0, Container::cWideString(u"\u0633\u0644\u0627"), {0, 1, 2});
    text->AppendParagraph(0, 0, Container::cWideString(u"AB"), {0, 0});
    text->RecountRuns();
    text->MeasureParagraph(-1);
    const cTextParagraph& p = *text->GetParagraph(0);
    ASSERT_EQ(p.glyphs.size(), 3u);
    EXPECT_EQ(p.glyphs[0].run, text->GetRun(2));
    EXPECT_EQ(p.glyphs[2].run, text->GetRun(0));
    EXPECT_EQ(Xs(p), (std::vector<float>{8, 26, 44}));  // 6 + du 2, then + 12 + 6 each
    // Unshaped and simple glyphs keep the fraction.
    EXPECT_FLOAT_EQ(text->GetParagraph(1)->glyphs[1].x, 6.6f + 10.0f + 6.6f);

    // A ligature (glyph count differs): every glyph takes the item's first character's run.
    shaper.ligature = true;
    text->MeasureParagraph(0);
    ASSERT_EQ(p.glyphs.size(), 1u);
    EXPECT_EQ(p.glyphs[0].run, text->GetRun(0));
}

TEST_F(QVText, ShapedAdvanceAndOffsetAreStretched)
{
    // Width 40 at size 20: the font's natural advance 12 and du 2 become 24 and 4.
    const auto text = Make({u"\u0633\u0644"}, Font(20, 40));
    EXPECT_EQ(Xs(*text->GetParagraph(0)), (std::vector<float>{4, 28}));
    EXPECT_EQ(text->GetParagraph(0)->glyphs[0].advanceX, 24.0f);
    EXPECT_EQ(text->GetParagraph(0)->extents.right, 52);
}

TEST_F(QVText, HostileRunValuesEndWithoutHugeRasters)
{
    // Values a damaged file can hold: the layout saturates, glyph boxes beyond a raster's side are
    // dropped and a text box beyond it leaves the raster empty.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct
    {
        float size, width;
        int32_t spacing, leading;
    } const cases[] = {
        {nan, nan, 0, 0},         {0.0f, 1e30f, 0, 0},         {1e-30f, 1e30f, 0, 0}, {10.0f, inf, 0, 0},
        {10.0f, 10.0f, INT32_MAX, INT32_MIN}, {-10.0f, -1e9f, INT32_MIN, INT32_MAX}, {10.0f, 5e6f, 100, 0},
    };
    for (const auto& c : cases) {
        Painter::cFontInfo font = Font(c.size, c.width);
        font.spacingBefore = c.spacing;
        font.spacingAfter = c.spacing;
        font.leading = c.leading;
        for (const char16_t* t : {u"ABCDEFGH", u"\u0633\u0644\u0627"}) {
            auto text = Make({t, u"", t}, font, 1);
            EXPECT_LE(text->GetRaster().GetWidth(), 32767);
            EXPECT_LE(text->GetRaster().GetHeight(), 32767);
            text->SetSize(-300, 200);
            text->Resize(1000, 1000, 1, 1, 1);
            text->BakeTransform(0);
            EXPECT_LE(int64_t(text->GetRaster().GetWidth()) * text->GetRaster().GetHeight(), int64_t(32767) * 32767);
        }
    }
}

TEST(QVTextWithoutSeams, SceneWithTextLayersComposesAndDrawsNothing)
{
    Painter::cGlyphSource* glyphs = Painter::GetGlyphSource();
    Quorvane::cTextShaper* shaper = Quorvane::GetTextShaper();
    Painter::SetGlyphSource(nullptr);
    Quorvane::SetTextShaper(nullptr);

    Quorvane::cQVScene scene;
    ASSERT_TRUE(scene.SetCanvasSize(64, 32));
    for (const char16_t* t : {u"Watermark", u"\u0633\u0644\u0627", u""}) {
        auto* text = new cQVText();
        text->AppendRun(Font(), 0);
        text->AppendParagraph(1, 0, Container::cWideString(t), {});
        text->RecountRuns();
        text->MeasureParagraph(-1);
        text->SetPosition(10, 10);
        scene.GetRoot().InsertChild(scene.GetRoot().GetChildCount(), text);
    }
    scene.Compose();
    std::unique_ptr<Quorvane::cQVScene> clone = scene.Clone();
    clone->Compose();
    for (Quorvane::cQVObject* object : clone->GetRoot().GetChildren()) {
        auto* text = static_cast<cQVText*>(object);
        text->SetPosition(5, 5);
        text->Resize(128, 64, 64, 32, 1);
        text->SetSize(-30, 20);
        text->BakeTransform(0);
    }
    ASSERT_TRUE(clone->ResizeCanvas(0, 0, 0, 128, 64));
    for (const Quorvane::cQVScene* s : {&scene, clone.get()}) {
        const Painter::cPicture& result = s->GetResult();
        for (int32_t y = 0; y < result.GetHeight(); ++y)
            for (int32_t x = 0; x < result.GetWidth(); ++x)
                ASSERT_EQ(PixelAt(result, x, y) >> 24, 0u) << x << "," << y;
    }
    Painter::SetGlyphSource(glyphs);
    Quorvane::SetTextShaper(shaper);
}

}  // namespace
