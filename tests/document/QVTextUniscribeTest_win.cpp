// The text layer over the system's fonts and script processor. Wine's fonts differ from Windows'
// fonts, so the tests name faces exactly and check structure and ink, not one font's metrics.
#include "document/QVBackground.h"
#include "document/QVScene.h"
#include "document/QVText.h"
#include "document/TextShaper.h"

#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using Quorvane::cQVText;
using Quorvane::cTextParagraph;

namespace
{

const char16_t kLatin[] = u"Watermark 2024";
const char16_t kKorean[] = u"\uC6CC\uD130\uB9C8\uD06C";
const char16_t kArabic[] = u"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645";
const char16_t kMixed[] = u"\uD55C\uAE00 \u0633\u0644\u0627\u0645";

Painter::cFontInfo Font(const char16_t* face, float size, uint32_t colour = 0xFF000000)
{
    Painter::cFontInfo font;
    font.face = Container::cWideString(face);
    font.size = size;
    font.width = size;
    font.colour = colour;
    return font;
}

std::unique_ptr<cQVText> Make(const char16_t* text, const Painter::cFontInfo& font, int32_t alignment = 0)
{
    auto layer = std::make_unique<cQVText>();
    layer->AppendRun(font, 0);
    const Container::cWideString t(text);
    layer->AppendParagraph(alignment, 0, t, std::vector<int32_t>(size_t(t.GetLength()), 0));
    layer->RecountRuns();
    layer->MeasureParagraph(-1);
    layer->Update();
    return layer;
}

// Pixels with alpha inside the rectangle of the raster.
int64_t InkIn(const Painter::cPicture& raster, const cRect& r)
{
    int64_t ink = 0;
    for (int32_t y = std::max(0, r.top); y < std::min(raster.GetHeight(), r.bottom); ++y)
        for (int32_t x = std::max(0, r.left); x < std::min(raster.GetWidth(), r.right); ++x)
            ink += (PainterTest::PixelAt(raster, x, y) >> 24) != 0;
    return ink;
}

// The glyph's box in raster coordinates (one paragraph at origin 0).
cRect GlyphBox(const cQVText& layer, const Quorvane::cPlacedGlyph& g)
{
    const cRect& box = layer.GetTextBox();
    const int32_t x = int32_t(std::floor(g.x)) - box.left, y = int32_t(std::floor(g.y)) - box.top;
    return cRect(x + g.left, y + g.top, x + g.right, y + g.bottom);
}

TEST(QVTextUniscribe, LatinTakesTheSimplePath)
{
    const auto layer = Make(kLatin, Font(u"DejaVu Sans", 24));
    const cTextParagraph& p = *layer->GetParagraph(0);
    EXPECT_TRUE(p.items.empty());
    ASSERT_EQ(p.glyphs.size(), std::u16string(kLatin).size());
    const Painter::cPicture& raster = layer->GetRaster();
    ASSERT_FALSE(raster.IsEmpty());
    EXPECT_EQ(raster.GetWidth(), layer->GetTextBox().GetWidth());
    EXPECT_EQ(raster.GetHeight(), layer->GetTextBox().GetHeight());
    EXPECT_GT(p.extents.right, 100);
    for (const auto& g : p.glyphs) {
        if (g.glyph != u' ') {
            EXPECT_GT(InkIn(raster, GlyphBox(*layer, g)), 0) << char(g.glyph);
        }
    }
}

// Windows calls Hangul simple (or a Hangul-charset item, never shaped); wine calls it complex
// with the default character set, so there it is shaped. Either way every syllable gets ink, and
// an item is shaped exactly when the script processor says complex and the charset is not skipped.
bool ShouldShape(const Quorvane::cShapeItem& item)
{
    static const int skipped[] = {0, 128, 129, 130, 136, 186};
    return item.complex && std::find(std::begin(skipped), std::end(skipped), item.charSet) == std::end(skipped);
}

TEST(QVTextUniscribe, HangulHasInkPerSyllable)
{
    const auto layer = Make(kKorean, Font(u"NanumGothic", 32));
    const cTextParagraph& p = *layer->GetParagraph(0);
    Quorvane::cTextShaper* shaper = Quorvane::GetTextShaper();
    EXPECT_EQ(p.items.empty(), !shaper->IsComplex(kKorean, 4));
    ASSERT_EQ(p.glyphs.size(), 4u);
    for (const auto& g : p.glyphs)
        EXPECT_GT(InkIn(layer->GetRaster(), GlyphBox(*layer, g)), 20);
}

TEST(QVTextUniscribe, ArabicIsShapedRightToLeftInTheRunsFont)
{
    Quorvane::cTextShaper* shaper = Quorvane::GetTextShaper();
    ASSERT_NE(shaper, nullptr);
    std::vector<Quorvane::cShapeItem> items;
    std::vector<int32_t> order;
    const int32_t length = int32_t(std::u16string(kArabic).size());
    ASSERT_TRUE(shaper->IsComplex(kArabic, length));
    ASSERT_TRUE(shaper->Itemize(kArabic, length, items, order));
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].level & 1, 1);

    const auto layer = Make(kArabic, Font(u"DejaVu Sans", 32));
    const cTextParagraph& p = *layer->GetParagraph(0);
    ASSERT_FALSE(p.items.empty());
    const Quorvane::cTextItem& item = p.items[0];
    EXPECT_TRUE(item.shaped);
    EXPECT_TRUE(item.rightToLeft);
    EXPECT_EQ(std::u16string(item.font.face), u"DejaVu Sans");
    // The first logical character's glyph is the rightmost of the paragraph.
    ASSERT_EQ(item.run.clusters.size(), size_t(item.count));
    const size_t first = size_t(item.firstGlyph) + item.run.clusters[0];
    ASSERT_LT(first, p.glyphs.size());
    for (const auto& g : p.glyphs)
        EXPECT_LE(g.x, p.glyphs[first].x);
    EXPECT_GT(InkIn(layer->GetRaster(), layer->GetRaster().GetRect()), 100);
}

TEST(QVTextUniscribe, MixedHangulAndArabicFollowTheItemRules)
{
    const int32_t length = int32_t(std::u16string(kMixed).size());
    std::vector<Quorvane::cShapeItem> items;
    std::vector<int32_t> order;
    ASSERT_TRUE(Quorvane::GetTextShaper()->Itemize(kMixed, length, items, order));
    const auto layer = Make(kMixed, Font(u"NanumGothic", 32));
    const cTextParagraph& p = *layer->GetParagraph(0);
    ASSERT_EQ(p.items.size(), items.size());
    const Quorvane::cTextItem* arabic = nullptr;
    for (const auto& item : p.items) {
        for (const auto& source : items) {
            if (source.first == item.first && !ShouldShape(source)) {
                EXPECT_FALSE(item.shaped) << item.first;
            }
        }
        if (item.first == 3)
            arabic = &item;
    }
    ASSERT_NE(arabic, nullptr);
    EXPECT_TRUE(arabic->rightToLeft);
    // Visual order: the Hangul item (logical first, left to right) is laid out left of the
    // Arabic one.
    EXPECT_EQ(p.items.front().first, 0);
    EXPECT_GT(InkIn(layer->GetRaster(), layer->GetRaster().GetRect()), 100);
}

// An item that the run's font cannot draw is shaped in the first fallback face that can, and its glyphs draw. The
// test prefix has the faces that Windows has under those names: Arabic in Tahoma (the first fallback), Hangul in
// the Korean face (the last; wine shapes Hangul, Windows draws it glyph by glyph, see above).
TEST(QVTextUniscribe, FallbackFacesShapeWhatTheRunsFontLacks)
{
    const struct
    {
        const char16_t* text;
        const char16_t* face;
        int32_t first;  // the item's first character
        const char16_t* fallback;
    } cases[] = {
        {kMixed, u"NanumGothic", 3, u"Tahoma"},
        {kKorean, u"DejaVu Sans", 0, u"\uB3CB\uC6C0"},
    };
    for (const auto& c : cases) {
        const std::u16string text(c.text);
        if (!Quorvane::GetTextShaper()->IsComplex(c.text, int32_t(text.size())))
            continue;
        const auto layer = Make(c.text, Font(c.face, 32));
        const cTextParagraph& p = *layer->GetParagraph(0);
        const auto item = std::find_if(p.items.begin(), p.items.end(),
                                       [&](const Quorvane::cTextItem& i) { return i.first == c.first; });
        ASSERT_NE(item, p.items.end()) << c.first;
        EXPECT_TRUE(item->shaped) << c.first;
        EXPECT_EQ(std::u16string(item->font.face), std::u16string(c.fallback)) << c.first;
        const int32_t index = int32_t(item - p.items.begin());
        int32_t glyphs = 0;
        for (const auto& g : p.glyphs) {
            if (g.item == index) {
                ++glyphs;
                EXPECT_GT(InkIn(layer->GetRaster(), GlyphBox(*layer, g)), 20) << c.first << " glyph " << g.glyph;
            }
        }
        EXPECT_GT(glyphs, 0) << c.first;
    }
}

TEST(QVTextUniscribe, LayoutsLeaveNoFontOrContextAlive)
{
    const auto layer = Make(kArabic, Font(u"DejaVu Sans", 20));
    for (int i = 0; i < 200; ++i)
        layer->MeasureParagraph(-1);
    EXPECT_EQ(Quorvane::GetTextShaperLiveHandles(), 0);
    // Items carry plain data: a clone laid out on another thread's behalf needs nothing of ours.
    std::unique_ptr<cQVText> clone(static_cast<cQVText*>(layer->Clone()));
    clone->SetLayoutDirty();
    clone->Update();
    EXPECT_EQ(clone->GetTextBox(), layer->GetTextBox());
    EXPECT_EQ(Quorvane::GetTextShaperLiveHandles(), 0);
}

// For reviewers: the four texts at 24 and 64 px, right-aligned and centred paragraphs, and
// paragraphs stacked side by side.
TEST(QVTextUniscribe, Card)
{
    Quorvane::cQVScene scene;
    ASSERT_TRUE(scene.SetCanvasSize(1400, 900));
    auto* background = new Quorvane::cQVBackground();
    Painter::cPicture white = PainterTest::MakeFilled(1400, 900, 0xFFFFFFFF);
    background->TakePicture(white);
    scene.GetRoot().InsertChild(0, background);

    const auto add = [&](cQVText* layer, int32_t x, int32_t y) {
        layer->SetPosition(x, y);
        scene.GetRoot().InsertChild(scene.GetRoot().GetChildCount(), layer);
    };
    const struct
    {
        const char16_t* text;
        const char16_t* face;
    } texts[] = {{kLatin, u"DejaVu Sans"}, {kKorean, u"NanumGothic"}, {kArabic, u"DejaVu Sans"}, {kMixed, u"NanumGothic"}};
    int32_t y = 40;
    for (const auto& t : texts) {
        add(Make(t.text, Font(t.face, 24, 0xFF202080)).release(), 20, y);
        add(Make(t.text, Font(t.face, 64, 0xFF802020)).release(), 300, y + 30);
        y += 100;
    }
    // Right-aligned and centred paragraphs about x = 1100 (a marker line shows the origin).
    for (int32_t alignment : {2, 1}) {
        auto* layer = new cQVText();
        layer->AppendRun(Font(u"DejaVu Sans", 28, 0xFF006000), 0);
        for (const char16_t* t : {kLatin, kArabic, u"Ok"}) {
            const Container::cWideString s(t);
            layer->AppendParagraph(alignment, 0, s, std::vector<int32_t>(size_t(s.GetLength()), 0));
        }
        layer->RecountRuns();
        layer->MeasureParagraph(-1);
        add(layer, 1100, alignment == 2 ? 60 : 260);
    }
    // Vertical stacking: paragraphs side by side, each next one to the left.
    auto* stacked = new cQVText();
    stacked->SetVertical(1);
    stacked->AppendRun(Font(u"NanumGothic", 36, 0xFF000000), 0);
    for (const char16_t* t : {u"\uAC00", u"\uB098", u"\uB2E4"})
        stacked->AppendParagraph(0, 0, Container::cWideString(t), {0});
    stacked->RecountRuns();
    stacked->MeasureParagraph(-1);
    add(stacked, 1300, 600);

    scene.Compose();
    Painter::cPicture card;
    ASSERT_TRUE(card.CopyFrom(scene.GetResult()));
    card.FillRect(cRect(1100, 20, 1101, 420), 0xFFFF0000);
    PainterTest::DumpPng("text-layer-card", card);
    EXPECT_EQ(Quorvane::GetTextShaperLiveHandles(), 0);
}

}  // namespace
