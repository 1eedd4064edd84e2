/*
 * Checks how the Storage path helpers split a path into folder, file name, title and extension,
 * both in the forms that copy into a caller's buffer and in the forms that return a cWideString.
 * The cases cover either separator, trailing separators, dots and empty input. They also cover the
 * length at which a part no longer fits the buffer, and what a null path gives.
 */
#include "base/Path.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "StringPrinter.h"

using Container::cWideString;
using KwTest::HasText;

namespace {

constexpr char16_t kUntouched = u'#';

// Filled with a marker character so a test can tell whether a copy function wrote anything at all,
// terminator included.
struct cBuffer {
    cBuffer() { std::fill(std::begin(text), std::end(text), kUntouched); }
    bool IsUntouched() const
    {
        return std::all_of(std::begin(text), std::end(text), [](char16_t ch) { return ch == kUntouched; });
    }
    char16_t text[Storage::kMaxPath];
};

// The string forms give the null string for an empty part.
void ExpectPart(const cWideString& part, const std::u16string& expected)
{
    // An empty expected part is checked through IsEmpty rather than by comparing text.
    if (expected.empty())
        EXPECT_TRUE(part.IsEmpty()) << testing::PrintToString(part);
    else
        EXPECT_THAT(part, HasText(expected.c_str()));
}

TEST(Path, SplitsPathsIntoParts)
{
    // Each row lists the expected parts of one path. A path ending in a separator, such as
    // C:\folder\, gives the whole path as its name and an empty title. The extension is whatever
    // follows the last dot, even past a separator.
    struct {
        const char16_t* path;
        std::u16string directory;
        std::u16string name;
        std::u16string title;
        std::u16string extension;
    } const cases[] = {
        {u"C:\\a\\b.txt", u"C:\\a", u"b.txt", u"b", u"txt"},
        {u"C:/a/b.txt", u"C:/a", u"b.txt", u"b", u"txt"},
        {u"C:\\a/b\\c.Txt", u"C:\\a/b", u"c.Txt", u"c", u"Txt"},
        {u"C:\\", u"C:", u"C:\\", u"", u""},
        {u"C:\\folder\\", u"C:\\folder", u"C:\\folder\\", u"", u""},
        {u"file.txt", u"", u"file.txt", u"file", u"txt"},
        {u"C:\\my.dir\\file", u"C:\\my.dir", u"file", u"file", u"dir\\file"},
        {u"archive.tar.gz", u"", u"archive.tar.gz", u"archive.tar", u"gz"},
        {u".hidden", u"", u".hidden", u".hidden", u"hidden"},
        {u"C:\\x\\.hidden", u"C:\\x", u".hidden", u"", u"hidden"},
        {u"/usr/lib", u"/usr", u"lib", u"lib", u""},
        {u"/file.c", u"", u"file.c", u"file", u"c"},
        {u"name.", u"", u"name.", u"name", u""},
        {u"", u"", u"", u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(cWideString(c.path)));
        cBuffer directory;
        // The directory copy returns the length it wrote, while the name copy below returns only
        // whether it succeeded.
        EXPECT_EQ(Storage::CopyDirectoryPart(directory.text, c.path), int32_t(c.directory.size()));
        // Comparing the array with a u16string reads the array up to its terminator, so this also
        // checks that the copy ended the text.
        EXPECT_EQ(directory.text, c.directory);
        ExpectPart(Storage::GetDirectoryPart(c.path), c.directory);

        cBuffer name;
        EXPECT_TRUE(Storage::CopyFileNamePart(name.text, c.path));
        EXPECT_EQ(name.text, c.name);
        ExpectPart(Storage::GetFileNamePart(c.path), c.name);

        cBuffer title;
        EXPECT_EQ(Storage::CopyFileTitlePart(title.text, c.path), int32_t(c.title.size()));
        EXPECT_EQ(title.text, c.title);
        ExpectPart(Storage::GetFileTitlePart(c.path), c.title);

        ExpectPart(Storage::GetFileExtension(c.path), c.extension);
    }
}

// A folder part, name or extension fits in 259 characters, a title in 258; a longer part leaves the buffer
// untouched.
TEST(Path, PartsThatDoNotFitGiveNothing)
{
    for (const char16_t separator : {u'\\', u'/'}) {
        SCOPED_TRACE(separator == u'/' ? "/" : "\\");
        const std::u16string drive = std::u16string(u"C:") + separator;
        // 259 and 260 straddle the fitting limit, and each is tried with both separators.
        for (const int32_t n : {259, 260}) {
            SCOPED_TRACE(n);
            const bool fits = n < 260;

            const std::u16string folder(size_t(n), u'd');
            const std::u16string inFolder = folder + separator + u"f.x";
            cBuffer directory;
            EXPECT_EQ(Storage::CopyDirectoryPart(directory.text, inFolder.c_str()), fits ? n : 0);
            EXPECT_EQ(directory.IsUntouched(), !fits);
            ExpectPart(Storage::GetDirectoryPart(inFolder.c_str()), fits ? folder : u"");

            const std::u16string name(size_t(n), u'n');
            for (const std::u16string& path : {drive + name, name, folder + separator}) {
                cBuffer buffer;
                // Only the drive form yields a shorter name; the other two paths are their own
                // name, so the trailing-separator form is n + 1 long and misses the limit even at
                // n = 259.
                const std::u16string expected = path == drive + name ? name : path;
                EXPECT_EQ(Storage::CopyFileNamePart(buffer.text, path.c_str()), expected.size() < 260);
                EXPECT_EQ(buffer.IsUntouched(), expected.size() >= 260);
                ExpectPart(Storage::GetFileNamePart(path.c_str()), expected.size() < 260 ? expected : u"");
            }

            // The title is one shorter than n, so at n = 259 the 258-character title fits and at n
            // = 260 the 259-character title does not.
            const std::u16string title(size_t(n - 1), u't');
            const std::u16string titled = drive + title + u".ext";
            cBuffer buffer;
            EXPECT_EQ(Storage::CopyFileTitlePart(buffer.text, titled.c_str()), fits ? n - 1 : 0);
            EXPECT_EQ(buffer.IsUntouched(), !fits);
            ExpectPart(Storage::GetFileTitlePart(titled.c_str()), fits ? title : u"");

            const std::u16string extension(size_t(n), u'e');
            ExpectPart(Storage::GetFileExtension((drive + u"a." + extension).c_str()), fits ? extension : u"");
        }
    }
}

TEST(Path, NullPathGivesNothing)
{
    cBuffer buffer;
    EXPECT_EQ(Storage::CopyDirectoryPart(buffer.text, nullptr), 0);
    EXPECT_FALSE(Storage::CopyFileNamePart(buffer.text, nullptr));
    EXPECT_EQ(Storage::CopyFileTitlePart(buffer.text, nullptr), 0);
    EXPECT_TRUE(buffer.IsUntouched());
    EXPECT_TRUE(Storage::GetDirectoryPart(nullptr).IsEmpty());
    EXPECT_TRUE(Storage::GetFileNamePart(nullptr).IsEmpty());
    EXPECT_TRUE(Storage::GetFileTitlePart(nullptr).IsEmpty());
    EXPECT_TRUE(Storage::GetFileExtension(nullptr).IsEmpty());
    Storage::cFileStatus status;
    // A null path also makes the status query fail.
    EXPECT_FALSE(Storage::GetFileStatus(nullptr, status));
}

} // namespace
