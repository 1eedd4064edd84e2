/*
 * Checks Storage::ReadTextFile and Storage::DecodeText. A leading byte order mark selects UTF-16
 * little endian, UTF-16 big endian or UTF-8, and bytes without a complete mark are read as ANSI
 * text. Some inputs that decode to nothing succeed but keep the caller's text, while a missing
 * file or a null path fails and also keeps it.
 */
#include "base/TextFile.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Utf.h"
#include "FileTestFolder.h"
#include "StringPrinter.h"

using Container::cWideString;
using KwTest::HasText;

namespace {

using Bytes = std::vector<uint8_t>;

TEST(TextFile, DecodesByByteOrderMark)
{
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"text.txt");
    // An odd final byte after UTF-16 units is dropped. A UTF-16 mark alone yields an empty text,
    // while a UTF-8 mark alone or an empty file succeeds and leaves the preset text.
    struct {
        const char* name;
        Bytes bytes;
        const char16_t* expected; // null: the preset text stays
    } const cases[] = {
        {"UTF-16LE mark only", {0xFF, 0xFE}, u""},
        {"UTF-16LE", {0xFF, 0xFE, 0x41, 0x00}, u"A"},
        {"UTF-16LE, odd final byte", {0xFF, 0xFE, 0x41, 0x00, 0x42}, u"A"},
        {"UTF-16BE", {0xFE, 0xFF, 0x00, 0x41}, u"A"},
        {"UTF-16BE, swapped units, odd final byte",
         {0xFE, 0xFF, 0xD5, 0x5C, 0x00, 0x0D, 0x00, 0x0A, 0x21},
         u"\uD55C\r\n"},
        {"UTF-8", {0xEF, 0xBB, 0xBF, 0x41}, u"A"},
        {"UTF-8, Hangul and a 4-byte character",
         {0xEF, 0xBB, 0xBF, 0xED, 0x95, 0x9C, 0xF0, 0x9F, 0x98, 0x80, 0x0D, 0x0A},
         u"\uD55C\xD83D\xDE00\r\n"},
        {"UTF-8 mark only", {0xEF, 0xBB, 0xBF}, nullptr},
        {"ANSI, two bytes", {0x41, 0x42}, u"AB"},
        {"ANSI, three bytes without a mark", {0x61, 0x0D, 0x0A}, u"a\r\n"},
        {"ANSI, one byte", {0x41}, u"A"},
        {"empty file", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(KwTest::WriteBytes(path, c.bytes));
        // Each case starts from "preset", so a case that leaves the text alone is visible.
        cWideString text(u"preset");
        EXPECT_TRUE(Storage::ReadTextFile(text, path.c_str()));
        EXPECT_THAT(text, HasText(c.expected ? c.expected : u"preset"));
    }
}

// Bytes that only begin a mark, or a lone byte of one, are ANSI text with every byte included.
TEST(TextFile, PartialMarksAreAnsiText)
{
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"partial.txt");
    for (const Bytes& bytes : {Bytes{0xFF}, Bytes{0xFE}, Bytes{0xEF, 0xBB}, Bytes{0xEF, 0xBB, 0x41}}) {
        ASSERT_TRUE(KwTest::WriteBytes(path, bytes));
        cWideString expected;
        ASSERT_TRUE(Container::AnsiToWide(reinterpret_cast<const char*>(bytes.data()), bytes.size(), expected));
        // One character per byte confirms that the expected text treats every byte, mark bytes
        // included, as text.
        ASSERT_EQ(expected.GetLength(), int32_t(bytes.size()));
        cWideString text;
        EXPECT_TRUE(Storage::ReadTextFile(text, path.c_str()));
        EXPECT_THAT(text, HasText(expected.GetBuffer()));
    }
}

TEST(TextFile, MissingFileFails)
{
    KwTest::cTestFolder folder;
    cWideString text(u"preset");
    EXPECT_FALSE(Storage::ReadTextFile(text, folder.Join(u"missing.txt").c_str()));
    // A null path fails just as a missing file does, and neither touches the text.
    EXPECT_FALSE(Storage::ReadTextFile(text, nullptr));
    EXPECT_THAT(text, HasText(u"preset"));
}

TEST(TextFile, DecodesBytesInMemory)
{
    const unsigned char bytes[] = {0xFF, 0xFE, 0x6B, 0x00, 0x77, 0x00};
    cWideString text(u"preset");
    // A length of zero succeeds and leaves the text; the six bytes are a UTF-16LE mark followed by
    // two code units.
    EXPECT_TRUE(Storage::DecodeText(bytes, 0, text));
    EXPECT_THAT(text, HasText(u"preset"));
    EXPECT_TRUE(Storage::DecodeText(bytes, sizeof(bytes), text));
    EXPECT_THAT(text, HasText(u"kw"));
}

} // namespace
