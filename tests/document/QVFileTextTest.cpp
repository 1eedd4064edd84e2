#include "document/QVFile.h"
#include "document/QVText.h"
#include "painter/FontInfo.h"

#include "QVBytes.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using DocumentTest::cQVBytes;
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

// Runs A, B and A' (equal to A). Paragraph 0: default A', characters B and A'; paragraph 1: no
// default run, one character of A.
std::unique_ptr<cQVText> SharedRunsText()
{
    auto text = std::make_unique<cQVText>();
    text->AppendRun(Font(u"A", 10.0f), 3);
    text->AppendRun(Font(u"B", 20.0f), 1);
    text->AppendRun(Font(u"A", 10.0f), 0);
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

}  // namespace
