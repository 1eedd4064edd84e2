#include "document/QVFile.h"
#include "document/QVGroup.h"
#include "document/QVImage.h"
#include "document/QVLayerMask.h"
#include "document/QVPath.h"
#include "document/QVScene.h"
#include "document/QVStockShape.h"
#include "document/QVText.h"
#include "painter/FontInfo.h"

#include "QVBytes.h"
#include "QVTextFakes.h"
#include "painter/TestPictures.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using DocumentTest::cQVBytes;
using DocumentTest::cScriptedShaper;
using DocumentTest::cSquareGlyphs;
using DocumentTest::LoadSceneBlock;
using DocumentTest::SaveSceneBlock;
using PainterTest::SamePixels;
using Quorvane::cQVGroup;
using Quorvane::cQVImage;
using Quorvane::cQVObject;
using Quorvane::cQVPath;
using Quorvane::cQVScene;
using Quorvane::cQVStockShape;
using DocumentTest::ReadFromBytes;
using DocumentTest::WriteToBytes;
using Quorvane::cQVFile;
using Quorvane::cQVText;
using Quorvane::cTextParagraph;
using Quorvane::cTextRun;
using Bytes = std::vector<uint8_t>;

Painter::cFontInfo Font(const char16_t* face, float size, uint32_t colour = 0xFF102030)
{
    Painter::cFontInfo font;
    font.face.Assign(face);
    font.size = size;
    font.width = size / 2;
    font.colour = colour;
    font.style = Painter::cFontInfo::Bold;
    font.spacingBefore = 5;
    font.spacingAfter = -6;
    font.leading = 7;
    return font;
}

// The font block as the writer writes it (version 4).
cQVBytes& FontBlock(cQVBytes& b, const Painter::cFontInfo& font, int32_t count)
{
    b.u16(4).wide(std::u16string(font.face.GetText())).f32(font.size).f32(font.width).colour(font.colour);
    return b.u32(uint32_t(font.style)).i32(font.spacingBefore).i32(font.spacingAfter).i32(font.leading).i32(count);
}

// Every font block version fills the run as its fields say: integer sizes, the width as a
// percentage, a ratio or a float, spacing and rise from version 2, and the stored count.
TEST(QVFileBlocks, FontBlockVersions)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        bool legacy;
        float size, width;
        int32_t spacingBefore, spacingAfter, leading;
    };
    const auto head = [](uint32_t version, bool legacy = false) {
        cQVBytes b;
        if (legacy)
            b.legacyVersion(version);
        else
            b.u16(version);
        b.wide(u"Batang");
        return b;
    };
    const auto tail = [](cQVBytes b, bool spacing) {
        b.colour(0x80112233).u32(6);
        if (spacing)
            b.i32(3).i32(-4).i32(9);
        return b.i32(2).bytes();
    };
    const Case cases[] = {
        {"0: width, then size", tail(head(0).i32(10).i32(12), false), false, 12.0f, 10.0f, 0, 0, 0},
        {"1: size, width percent", tail(head(1).i32(12).i32(50), false), false, 12.0f, 6.0f, 0, 0, 0},
        {"1 in the legacy layout", tail(head(1, true).i32(12).i32(50), false), true, 12.0f, 6.0f, 0, 0, 0},
        {"2: spacing and rise", tail(head(2).i32(12).i32(150), true), false, 12.0f, 18.0f, 3, -4, 9},
        {"3: width ratio", tail(head(3).i32(12).f32(0.25f), true), false, 12.0f, 3.0f, 3, -4, 9},
        {"4: floats", tail(head(4).f32(12.5f).f32(7.25f), true), false, 12.5f, 7.25f, 3, -4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cTextRun run;
        uint64_t left = 1;
        ASSERT_TRUE(ReadFromBytes(c.bytes, [&](cQVFile& f) { return f.ReadFontInfo(run); }, c.legacy, &left));
        EXPECT_EQ(left, 0u);
        EXPECT_TRUE(run.font.face.IsEqual(u"Batang"));
        EXPECT_EQ(run.font.size, c.size);
        EXPECT_EQ(run.font.width, c.width);
        EXPECT_EQ(run.font.colour, 0x80112233u);
        EXPECT_EQ(run.font.style, 6);
        EXPECT_EQ(run.font.spacingBefore, c.spacingBefore);
        EXPECT_EQ(run.font.spacingAfter, c.spacingAfter);
        EXPECT_EQ(run.font.leading, c.leading);
        EXPECT_EQ(run.font.angle, 0.0f);
        EXPECT_EQ(run.count, 2);
    }

    cTextRun run;
    EXPECT_FALSE(ReadFromBytes(tail(head(5).f32(1).f32(1), true), [&](cQVFile& f) { return f.ReadFontInfo(run); }));
}

// Runs A, B and A' (equal to A), with counts that no longer match. Paragraph 0: default A',
// characters B and A'; paragraph 1: no default run, one character of A.
std::unique_ptr<cQVText> SharedRunsText()
{
    auto text = std::make_unique<cQVText>();
    text->AppendRun(Font(u"A", 10.0f), 1);
    text->AppendRun(Font(u"B", 20.0f), 5);
    text->AppendRun(Font(u"A", 10.0f), 2);
    text->AppendParagraph(1, 2, Container::cWideString(u"xy"), {1, 2});
    text->AppendParagraph(2, 3, Container::cWideString(u"z"), {0});
    return text;
}

// Every reference is written as the first equal run's index (a missing run as the list's size),
// and each run's count is the number of references written to it.
TEST(QVFileBlocks, ParagraphIndexesAndWrittenCounts)
{
    const auto text = SharedRunsText();
    const Painter::cFontInfo a = text->GetRun(0)->font;
    const Painter::cFontInfo b = text->GetRun(1)->font;

    cQVBytes fonts;
    fonts.u16(0).u32(3);
    FontBlock(fonts, a, 3);
    FontBlock(fonts, b, 1);
    FontBlock(fonts, a, 0);
    EXPECT_EQ(WriteToBytes([&](cQVFile& f) { return f.WriteFontTable(*text); }), fonts.bytes());

    cQVBytes first;
    first.u16(0).u16(0).u8(1).u32(2).u16(u'x').u16(1).u16(u'y').u16(0);
    EXPECT_EQ(WriteToBytes([&](cQVFile& f) { return f.WriteParagraph(*text, *text->GetParagraph(0)); }),
              first.bytes());
    cQVBytes second;
    second.u16(0).u16(3).u8(2).u32(1).u16(u'z').u16(0);
    EXPECT_EQ(WriteToBytes([&](cQVFile& f) { return f.WriteParagraph(*text, *text->GetParagraph(1)); }),
              second.bytes());

    // The whole text block reads back with counts that need no recount (the equal run stays, with
    // count 0) and writes again to the same bytes.
    bool ok = false;
    const Bytes block = WriteToBytes([&](cQVFile& f) { return f.WriteText(*text); }, &ok);
    ASSERT_TRUE(ok);
    cQVText back;
    ASSERT_TRUE(ReadFromBytes(block, [&](cQVFile& f) { return f.ReadText(back); }));
    ASSERT_EQ(back.GetRunCount(), 3);
    EXPECT_EQ(back.GetRun(0)->count, 3);
    EXPECT_EQ(back.GetRun(1)->count, 1);
    EXPECT_EQ(back.GetRun(2)->count, 0);
    EXPECT_EQ(WriteToBytes([&](cQVFile& f) { return f.WriteText(back); }), block);

    // Read back, the indices resolve to the runs at those positions; the list's size to none.
    cTextParagraph paragraph;
    ASSERT_TRUE(ReadFromBytes(second.bytes(), [&](cQVFile& f) { return f.ReadParagraph(*text, paragraph); }));
    EXPECT_EQ(paragraph.alignment, 2);
    EXPECT_EQ(paragraph.defaultRun, nullptr);
    EXPECT_TRUE(paragraph.text.IsEqual(u"z"));
    ASSERT_EQ(paragraph.runs.size(), 1u);
    EXPECT_EQ(paragraph.runs[0], text->GetRun(0));
}

// A 16-bit index cannot name a run past 65535: such a text is not written rather than written
// with references to other runs.
TEST(QVFileBlocks, RunIndexBeyondSixteenBitsFailsTheWrite)
{
    cQVText text;
    for (int32_t i = 0; i < 65536; ++i)
        text.AppendRun(Font(u"F", float(i + 1)), 0);
    text.AppendParagraph(0, 65535, Container::cWideString(u"a"), {65535});
    text.AppendParagraph(0, 65536, Container::cWideString(u"b"), {0});
    bool ok = false;
    WriteToBytes([&](cQVFile& f) { return f.WriteParagraph(text, *text.GetParagraph(0)); }, &ok);
    EXPECT_TRUE(ok);
    // The second paragraph has no default run: its index would be the list's size, 65536.
    WriteToBytes([&](cQVFile& f) { return f.WriteParagraph(text, *text.GetParagraph(1)); }, &ok);
    EXPECT_FALSE(ok);
}

// Counts of fonts and characters that the bytes left cannot hold fail before anything is made.
TEST(QVFileBlocks, HostileFontAndCharacterCounts)
{
    cQVBytes fonts;
    fonts.u16(0).u32(0xFFFFFFFF).fill(256, 0);
    cQVText text;
    EXPECT_FALSE(ReadFromBytes(fonts.bytes(), [&](cQVFile& f) { return f.ReadFontTable(text); }));
    EXPECT_EQ(text.GetRunCount(), 0);

    cQVBytes characters;
    characters.u16(0).u16(0).u8(0).u32(0x7FFFFFFF).fill(64, 0);
    cTextParagraph paragraph;
    EXPECT_FALSE(ReadFromBytes(characters.bytes(), [&](cQVFile& f) { return f.ReadParagraph(text, paragraph); }));
    EXPECT_TRUE(paragraph.text.IsEmpty());

    // An index past the list is no run; the layout falls back as for any missing run.
    cQVBytes past;
    past.u16(0).u16(40000).u8(0).u32(1).u16(u'q').u16(50000);
    ASSERT_TRUE(ReadFromBytes(past.bytes(), [&](cQVFile& f) { return f.ReadParagraph(text, paragraph); }));
    EXPECT_EQ(paragraph.defaultRun, nullptr);
    EXPECT_EQ(paragraph.runs[0], nullptr);
}

// A text block of version 1 in the legacy layout: the older layer fields, then a position that
// wins over theirs, the vertical flag, the fonts and the paragraphs. Stored counts that disagree
// with the paragraphs are recounted; a paragraph count the bytes cannot hold fails the block.
TEST(QVFileBlocks, LegacyTextBlockAndParagraphCount)
{
    const auto block = [](uint32_t paragraphs) {
        cQVBytes b;
        b.legacyVersion(1);
        b.legacyVersion(1).wide(u"old text").i32(1).i32(2).u8(1).u8(0).u8(0).u8(200);
        b.i32(30).i32(40).u8(1);
        b.legacyVersion(0).u32(1).legacyVersion(1).wide(u"Gulim").i32(10).i32(100).colour(0xFF000000).u32(0).i32(9);
        b.u32(paragraphs);
        b.legacyVersion(0).u16(0).u8(2).u32(2).u16(u'가').u16(0).u16(u'b').u16(0);
        return b.bytes();
    };
    cQVText text;
    uint64_t left = 1;
    ASSERT_TRUE(ReadFromBytes(block(1), [&](cQVFile& f) { return f.ReadText(text); }, true, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_TRUE(text.GetName().IsEqual(u"old text"));
    EXPECT_EQ(text.GetTransform().x, 30);
    EXPECT_EQ(text.GetTransform().y, 40);
    EXPECT_EQ(text.GetVertical(), 1);
    ASSERT_EQ(text.GetRunCount(), 1);
    EXPECT_EQ(text.GetRun(0)->font.width, 10.0f);
    EXPECT_EQ(text.GetRun(0)->count, 3);
    ASSERT_EQ(text.GetParagraphCount(), 1);
    EXPECT_TRUE(text.GetParagraph(0)->text.IsEqual(u"가b"));
    EXPECT_EQ(text.GetParagraph(0)->alignment, 2);

    cQVText hostile;
    EXPECT_FALSE(ReadFromBytes(block(0xFFFFFFFF), [&](cQVFile& f) { return f.ReadText(hostile); }, true));
    EXPECT_EQ(hostile.GetParagraphCount(), 0);
}

// A picture whose every pixel differs from its neighbours.
void Pattern(Painter::cPicture& picture, int32_t width, int32_t height, uint32_t seed)
{
    ASSERT_TRUE(picture.Create(Painter::PixelFormat::Bgra32, width, height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t v = seed * 2654435761u + uint32_t(y * width + x) * 40503u;
            std::memcpy(picture.GetPixel(x, y), &v, 4);
        }
}

void Place(cQVObject& object, const char16_t* name, int32_t x, int32_t y, int32_t kept)
{
    object.SetName(name);
    object.SetPosition(x, y);
    object.SetScale(1.5f, -0.5f);
    object.SetAngle(0.25f);
    object.SetKeptValue(kept);
    object.SetKeptShort(int16_t(-kept));
    object.SetKeptFlag2(1);
}

// Installs the glyph and shaper fakes, so that text layers draw the same everywhere, and puts
// the previous ones back.
class cTextFakes
{
public:
    cTextFakes() : m_glyphs(Painter::GetGlyphSource()), m_shaper(Quorvane::GetTextShaper())
    {
        Painter::SetGlyphSource(&glyphs);
        Quorvane::SetTextShaper(&shaper);
    }
    ~cTextFakes()
    {
        Painter::SetGlyphSource(m_glyphs);
        Quorvane::SetTextShaper(m_shaper);
    }

    cSquareGlyphs glyphs;
    cScriptedShaper shaper;

private:
    Painter::cGlyphSource* m_glyphs;
    Quorvane::cTextShaper* m_shaper;
};

// A group holding a text layer (Korean, a surrogate pair, two runs, a paragraph without a default
// run), a stock shape, an image with a mask, a path and a nested group comes back in the same
// order with the same names, placements, kept values, fields and pixels, and writes again to the
// same bytes.
TEST(QVFileBlocks, GroupOfEveryKindRoundTrips)
{
    const cTextFakes fakes;
    cQVScene scene;
    ASSERT_TRUE(scene.SetCanvasSize(64, 48));
    auto* group = new cQVGroup;
    Place(*group, u"outer", 0, 0, 1);
    scene.GetRoot().InsertChild(-1, group);

    auto* text = new cQVText;
    Place(*text, u"글자 layer", 3, 4, 2);
    text->AppendRun(Font(u"돋움", 12.0f, 0xFF0000FF), 0);
    text->AppendRun(Font(u"Tahoma", 16.0f, 0x80FF0000), 0);
    const std::u16string korean = u"한국어 \U0001F600!";
    std::vector<int32_t> runs(korean.size(), 0);
    runs[1] = runs[5] = 1;
    text->AppendParagraph(1, 0, Container::cWideString(korean.c_str()), runs);
    text->AppendParagraph(2, 2, Container::cWideString(u"ab"), {1, 0});
    text->SetVertical(1);
    text->RecountRuns();
    text->MeasureParagraph(-1);
    text->SetLayoutDirty();
    text->Update();
    group->InsertChild(-1, text);

    auto* stock = new cQVStockShape;
    Place(*stock, u"star", 10, 12, 3);
    stock->SetKind(cQVStockShape::kStar);
    stock->SetCount(5);
    stock->SetInnerRatio(0.4f);
    stock->SetSizeF(30.0f, 20.0f);
    stock->SetStrokeEnabled(1);
    stock->GetPen().width = 2.0f;
    stock->Update();
    group->InsertChild(-1, stock);

    auto* image = new cQVImage;
    Place(*image, u"image", -5, 7, 4);
    Pattern(image->GetRaster(), 5, 3, 1);
    image->SetBlendMode(3);
    ASSERT_TRUE(image->CreateLayerMask());
    Pattern(image->GetLayerMask()->GetRaster(), 5, 3, 2);
    image->SetMaskEnabled(0);
    image->Update();
    group->InsertChild(-1, image);

    auto* path = new cQVPath;
    Place(*path, u"path", 1, 2, 5);
    cQVPath::cSubPath open;
    open.nodes = {{0, 0, 0, 0, 4, 4, 3}, {20, 10, -2, -2, 0, 0, 1}};
    cQVPath::cSubPath closed;
    closed.closed = true;
    closed.nodes = {{5, 5, 0, 0, 0, 0, 1}, {15, 5, 0, 0, 0, 0, 1}, {10, 15, 0, 0, 0, 0, 1}};
    path->GetSubPaths() = {open, closed};
    path->Update();
    group->InsertChild(-1, path);

    auto* inner = new cQVGroup;
    Place(*inner, u"inner", 2, 2, 6);
    auto* small = new cQVStockShape;
    Place(*small, u"small", 0, 0, 7);
    small->SetSizeF(4.0f, 3.0f);
    small->Update();
    inner->InsertChild(-1, small);
    group->InsertChild(-1, inner);
    // A group's placement follows its children's bounds.
    inner->RefreshBounds();
    group->RefreshBounds();
    scene.GetRoot().RefreshBounds();

    // Every layer drew something.
    for (const cQVObject* layer : std::initializer_list<const cQVObject*>{text, stock, path, small})
        ASSERT_GT(static_cast<const Quorvane::cQVGraphic*>(layer)->GetRaster().GetWidth(), 0);
    const Bytes written = SaveSceneBlock(scene);
    ASSERT_FALSE(written.empty());
    cQVScene back;
    ASSERT_TRUE(LoadSceneBlock(written, back));
    EXPECT_EQ(SaveSceneBlock(back), written);

    ASSERT_EQ(back.GetRoot().GetChildCount(), 1);
    const cQVObject* outer = back.GetRoot().GetChildren()[0];
    ASSERT_NE(dynamic_cast<const cQVGroup*>(outer), nullptr);
    ASSERT_EQ(outer->GetChildCount(), 5);
    const auto& children = outer->GetChildren();
    const auto* textBack = dynamic_cast<const cQVText*>(children[0]);
    const auto* stockBack = dynamic_cast<const cQVStockShape*>(children[1]);
    const auto* imageBack = dynamic_cast<const cQVImage*>(children[2]);
    const auto* pathBack = dynamic_cast<const cQVPath*>(children[3]);
    const auto* innerBack = dynamic_cast<const cQVGroup*>(children[4]);
    ASSERT_TRUE(textBack && stockBack && imageBack && pathBack && innerBack);

    const cQVObject* originals[] = {group, text, stock, image, path, inner, small};
    const cQVObject* copies[] = {outer, textBack, stockBack, imageBack, pathBack, innerBack, innerBack->GetChildren()[0]};
    for (size_t i = 0; i < std::size(originals); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(copies[i]->GetName().IsEqual(originals[i]->GetName().GetText()));
        EXPECT_EQ(copies[i]->GetTransform(), originals[i]->GetTransform());
        EXPECT_EQ(copies[i]->GetKeptValue(), originals[i]->GetKeptValue());
        EXPECT_EQ(copies[i]->GetKeptShort(), originals[i]->GetKeptShort());
    }

    // The text: runs, paragraphs with their characters, runs and alignment, and its raster.
    ASSERT_EQ(textBack->GetRunCount(), 2);
    EXPECT_TRUE(textBack->GetRun(0)->font == text->GetRun(0)->font);
    EXPECT_TRUE(textBack->GetRun(1)->font == text->GetRun(1)->font);
    ASSERT_EQ(textBack->GetParagraphCount(), 2);
    const cTextParagraph* first = textBack->GetParagraph(0);
    EXPECT_TRUE(first->text.IsEqual(korean.c_str()));
    EXPECT_EQ(first->alignment, 1);
    EXPECT_EQ(first->defaultRun, textBack->GetRun(0));
    ASSERT_EQ(first->runs.size(), korean.size());
    for (size_t i = 0; i < korean.size(); ++i)
        EXPECT_EQ(textBack->GetRunIndex(first->runs[i]), runs[i]) << i;
    EXPECT_EQ(textBack->GetParagraph(1)->defaultRun, nullptr);
    EXPECT_EQ(textBack->GetVertical(), 1);
    EXPECT_TRUE(SamePixels(text->GetRaster(), textBack->GetRaster()));

    EXPECT_EQ(stockBack->GetKind(), cQVStockShape::kStar);
    EXPECT_EQ(stockBack->GetCount(), 5);
    EXPECT_EQ(stockBack->GetInnerRatio(), 0.4f);
    EXPECT_TRUE(stockBack->IsStrokeEnabled());
    EXPECT_EQ(stockBack->GetPen().width, 2.0f);
    EXPECT_TRUE(SamePixels(stock->GetRaster(), stockBack->GetRaster()));

    EXPECT_EQ(imageBack->GetBlendMode(), 3);
    EXPECT_TRUE(SamePixels(image->GetRaster(), imageBack->GetRaster()));
    ASSERT_NE(imageBack->GetLayerMask(), nullptr);
    EXPECT_TRUE(SamePixels(image->GetLayerMask()->GetRaster(), imageBack->GetLayerMask()->GetRaster()));

    ASSERT_EQ(pathBack->GetSubPaths().size(), 2u);
    EXPECT_FALSE(pathBack->GetSubPaths()[0].closed);
    EXPECT_TRUE(pathBack->GetSubPaths()[1].closed);
    EXPECT_EQ(pathBack->GetSubPaths()[0].nodes[0].word, 3);
    EXPECT_EQ(pathBack->GetSubPaths()[0].nodes[1].inX, -2.0f);
    EXPECT_EQ(pathBack->GetStoredBounds(), path->GetStoredBounds());
    EXPECT_TRUE(SamePixels(path->GetRaster(), pathBack->GetRaster()));
}

}  // namespace
