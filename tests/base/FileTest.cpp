/*
 * Tests cFile's string records on disk: each string is a 4-byte little-endian count followed by
 * its units, wide ones as 2-byte little-endian values and narrow ones as single bytes. The tests
 * write with Open "wb", compare the raw bytes through KwTest::ReadBytes, then reopen with "rb" and
 * read back. They cover null strings, sequences of records, truncated or oversized counts, a file
 * that was never opened and a non-ASCII file name.
 */
#include "base/File.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileTestFolder.h"
#include "StringPrinter.h"

using Container::cString;
using Container::cWideString;
using KwTest::HasText;
using Storage::cFile;

namespace {

using Bytes = std::vector<uint8_t>;

TEST(File, WritesStringsAsCountAndLittleEndianUnits)
{
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"strings.bin");
    struct {
        const char16_t* text;
        Bytes expected;
    } const wideCases[] = {
        {u"abc", {0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}},
        {u"\uD55C\uAE00", {0x02, 0x00, 0x00, 0x00, 0x5C, 0xD5, 0x00, 0xAE}},
    };
    for (const auto& c : wideCases) {
        SCOPED_TRACE(testing::PrintToString(cWideString(c.text)));
        cFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "wb"));
        EXPECT_TRUE(file.WriteWideString(cWideString(c.text)));
        EXPECT_EQ(file.Close(), 0);
        // In the Hangul case, U+D55C is stored low byte first as 5C D5.
        ASSERT_EQ(KwTest::ReadBytes(path), c.expected);

        // What was read back writes the same bytes again.
        cWideString back;
        ASSERT_TRUE(file.Open(path.c_str(), "rb"));
        ASSERT_TRUE(file.ReadWideString(back));
        EXPECT_THAT(back, HasText(c.text));
        // Open is called on a file that is already open; the test expects it to succeed and the
        // write to replace the file's bytes.
        ASSERT_TRUE(file.Open(path.c_str(), "wb"));
        EXPECT_TRUE(file.WriteWideString(back));
        file.Close();
        EXPECT_EQ(KwTest::ReadBytes(path), c.expected);
    }

    cFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "wb"));
    EXPECT_TRUE(file.WriteString(cString("abc")));
    file.Close();
    EXPECT_EQ(KwTest::ReadBytes(path), (Bytes{0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63}));
    cString back;
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    ASSERT_TRUE(file.ReadString(back));
    EXPECT_THAT(back, HasText("abc"));
}

TEST(File, NullStringsWriteZeroCountAndReadBackAllocatedEmpty)
{
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"null.bin");
    cFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "wb"));
    EXPECT_TRUE(file.WriteWideString(cWideString()));
    EXPECT_TRUE(file.WriteString(cString()));
    file.Close();
    // Two zero counts of four bytes each, and no units.
    EXPECT_EQ(KwTest::ReadBytes(path), Bytes(8, 0));

    cWideString wide(u"old");
    cString narrow;
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    // A zero count still succeeds and replaces "old" with an empty, allocated string.
    ASSERT_TRUE(file.ReadWideString(wide));
    ASSERT_TRUE(file.ReadString(narrow));
    EXPECT_THAT(wide, HasText(u""));
    EXPECT_THAT(narrow, HasText(""));
    EXPECT_EQ(file.GetBytesLeft(), 0u);
}

TEST(File, ReadsSuccessiveStringsUntilTheEnd)
{
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"sequence.bin");
    cFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "wb"));
    ASSERT_TRUE(file.WriteWideString(cWideString(u"first")));
    ASSERT_TRUE(file.WriteString(cString("second")));
    ASSERT_TRUE(file.WriteWideString(cWideString(u"")));
    ASSERT_TRUE(file.WriteWideString(cWideString(u"\xD83D\xDE00")));
    file.Close();

    cWideString wide;
    cString narrow;
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    // 4+10 for "first", 4+6 for the narrow "second", 4 for the empty string, and 4+4 for the
    // surrogate pair, which counts as two units.
    EXPECT_EQ(file.GetBytesLeft(), 4u + 10 + 4 + 6 + 4 + 4 + 4);
    ASSERT_TRUE(file.ReadWideString(wide));
    EXPECT_THAT(wide, HasText(u"first"));
    ASSERT_TRUE(file.ReadString(narrow));
    EXPECT_THAT(narrow, HasText("second"));
    ASSERT_TRUE(file.ReadWideString(wide));
    EXPECT_THAT(wide, HasText(u""));
    ASSERT_TRUE(file.ReadWideString(wide));
    EXPECT_THAT(wide, HasText(u"\xD83D\xDE00"));
    // No bytes are left, so a further read fails.
    EXPECT_FALSE(file.ReadWideString(wide));
}

// Counts that the file cannot hold are refused before anything is allocated: the out string keeps its block.
TEST(File, RejectsTruncatedAndHostileCounts)
{
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"hostile.bin");
    const Bytes abc = {0x61, 0x00, 0x62, 0x00, 0x63, 0x00};
    // Puts a given count in front of three wide units, so the declared count disagrees with the
    // six bytes that follow.
    auto withCount = [&](Bytes count) {
        count.insert(count.end(), abc.begin(), abc.end());
        return count;
    };
    struct {
        const char* name;
        bool wide;
        Bytes bytes;
    } const cases[] = {
        {"wide, truncated count", true, {0x03, 0x00}},
        {"wide, truncated units", true, {0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00}},
        {"wide, count 0xFFFFFFFF", true, withCount({0xFF, 0xFF, 0xFF, 0xFF})},
        {"wide, count 0x7FFFFFFE", true, withCount({0xFE, 0xFF, 0xFF, 0x7F})},
        {"wide, count 0x80000000", true, withCount({0x00, 0x00, 0x00, 0x80})},
        {"narrow, truncated count", false, {0x03, 0x00, 0x00}},
        {"narrow, truncated bytes", false, {0x04, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63}},
        {"narrow, count 0xFFFFFFFF", false, withCount({0xFF, 0xFF, 0xFF, 0xFF})},
        {"narrow, count 0x7FFFFFFE", false, withCount({0xFE, 0xFF, 0xFF, 0x7F})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(KwTest::WriteBytes(path, c.bytes));
        cFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "rb"));
        if (c.wide) {
            cWideString text(u"x");
            EXPECT_FALSE(file.ReadWideString(text));
            // Capacity 2 is what "x" had; an unchanged capacity shows the read failed before any
            // block was sized from the count.
            EXPECT_EQ(text.GetCapacity(), 2);
        } else {
            cString text("x");
            EXPECT_FALSE(file.ReadString(text));
            EXPECT_EQ(text.GetCapacity(), 2);
        }
    }
}

TEST(File, OpenAndCloseWithoutAFile)
{
    KwTest::cTestFolder folder;
    cFile file;
    // Close on a file that was never opened returns 0, the same as a good close.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_FALSE(file.Open(folder.Join(u"missing.bin").c_str(), "rb"));
    // A null path fails as well, and the file stays closed.
    EXPECT_FALSE(file.Open(nullptr, "rb"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetBytesLeft(), 0u);
    cWideString text;
    EXPECT_FALSE(file.ReadWideString(text));
    EXPECT_FALSE(file.WriteWideString(text));
}

// The name reaches the file system as the same characters on every platform.
TEST(File, HangulFileNameRoundTrip)
{
    KwTest::cTestFolder folder;
    const std::u16string name = u"\uD55C\uAE00 \uC0AC\uC9C4.bin";
    const std::u16string path = folder.Join(name);
    cFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "wb"));
    ASSERT_TRUE(file.WriteWideString(cWideString(name.c_str())));
    ASSERT_EQ(file.Close(), 0);
    // std::filesystem finds the file under the same name, which shows Open passed the characters
    // through unchanged.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / std::filesystem::path(name)));

    cWideString back;
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    ASSERT_TRUE(file.ReadWideString(back));
    EXPECT_THAT(back, HasText(name.c_str()));
}

} // namespace
