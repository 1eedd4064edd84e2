// The file lists' rules without windows: the Add dialog's result, the drop filter, a result row's output folder
// and the test before it is opened, and the places of the choose-files and convert pages' controls.
#include "app/FileListRules.h"
#include "app/FilePageLayouts.h"
#include "base/FileTestFolder.h"
#include "batch/BatchSettings.h"
#include "batch/OutputFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hands ParseChosenFiles the whole buffer with its length, so the NULs inside it act as
// separators, and copies the resulting list into a vector that EXPECT_EQ can compare and print.
std::vector<std::u16string> Parse(const std::u16string& buffer)
{
    Container::cStringList paths;
    ParseChosenFiles(buffer.data(), int32_t(buffer.size()), paths);
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < paths.GetCount(); ++i)
        out.emplace_back(paths[i].GetText());
    return out;
}

// Expected paths are written with backslashes, and each one is swapped for kNativeSeparator so the
// same cases hold wherever the separator differs.
std::u16string Native(const std::u16string& text)
{
    std::u16string out = text;
    for (char16_t& ch : out)
        if (ch == u'\\')
            ch = kNativeSeparator;
    return out;
}

}  // namespace

TEST(FileListRules, ChosenFilesFromTheDialogsBuffer)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::u16string buffer;
        std::vector<std::u16string> paths;
    };
    // Each buffer is either a folder followed by NUL-separated names or one full path. The
    // expectations show that a double NUL ends the list (x.jpg after it is dropped), that the
    // buffer's end also ends it, that an unterminated trailing name is dropped, and that a root
    // folder gains no second separator.
    const Case cases[] = {
        {"one file", u"C:\\pics\\a.jpg\0\0rest"s, {u"C:\\pics\\a.jpg"}},
        {"one file without extension", u"C:\\pics\\README\0\0"s, {u"C:\\pics\\README"}},
        {"one file filling the buffer", u"C:\\a.png\0"s, {u"C:\\a.png"}},
        {"several names", u"C:\\pics\0b.png\0a.jpg\0noext\0\0x.jpg\0"s,
         {u"C:\\pics\\b.png", u"C:\\pics\\a.jpg", u"C:\\pics\\noext"}},
        {"a root folder", u"C:\\\0a.jpg\0b.jpg\0\0"s, {u"C:\\a.jpg", u"C:\\b.jpg"}},
        {"no double NUL before the end", u"D:\\x\0a.jpg\0b.jpg\0"s, {u"D:\\x\\a.jpg", u"D:\\x\\b.jpg"}},
        {"a name the buffer cuts off", u"D:\\x\0a.jpg\0b.jp"s, {u"D:\\x\\a.jpg"}},
        {"a path the buffer cuts off", u"D:\\x\\a.jp"s, {}},
        {"empty", u"\0\0"s, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.buffer), c.paths) << c.what;

    // Long names are joined whole (no formatting limit).
    const std::u16string longName(2000, u'n');
    // Built by concatenation because the name is too long for a literal; the first joined path is
    // "E:\f", one separator and 2000 characters, which is 2005 in all.
    const std::u16string buffer = u"E:\\f"s + u'\0' + longName + u'\0' + u"b.jpg"s + u'\0' + u'\0';
    EXPECT_EQ(Parse(buffer), (std::vector<std::u16string>{u"E:\\f\\" + longName, u"E:\\f\\b.jpg"}));
}

TEST(FileListRules, DropFilter)
{
    const struct {
        const char16_t* name;
        bool accepted;
    } cases[] = {
        {u"C:\\p\\a.JPG", true}, {u"C:\\p\\b.txt", false}, {u"C:\\p\\c.TQV", true}, {u"C:\\p\\folder", false},
        {u"C:\\p\\shots.jpeg", true}, {u"C:\\p\\d.Png", true}, {u"C:\\p\\noext", false}, {u"", false},
    };
    // The index goes into the message so a failing case can be found in the table.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(IsAcceptedDropName(cases[i].name), cases[i].accepted) << "case " << i;
    // A null name is rejected rather than read.
    EXPECT_FALSE(IsAcceptedDropName(nullptr));
}

TEST(FileListRules, OutputFolderFollowsTheCurrentSettings)
{
    cBatchSettings job;
    job.Reset();
    job.subFolder.Assign(u"New");
    job.fixedFolder.Assign(u"F:\\out");
    const std::u16string input = Native(u"C:\\pics\\a.jpg");
    const struct {
        int32_t mode;
        bool fixedEmpty;
        std::u16string folder;
    } cases[] = {
        {cBatchSettings::kFolderSource, false, Native(u"C:\\pics")},
        {cBatchSettings::kFolderSubFolder, false, Native(u"C:\\pics\\New")},
        {cBatchSettings::kFolderFixed, false, u"F:\\out"},
        {cBatchSettings::kFolderFixed, true, u""},
        {7, false, u""},
    };
    // Mode 7 matches no folder mode and gives an empty folder, as does the fixed mode with an
    // empty fixed folder. The fixed folder comes back exactly as assigned, without separator
    // conversion.
    for (const auto& c : cases) {
        job.folderMode = c.mode;
        // Reassigned on every pass so that the empty fixed folder of one case does not carry into
        // the next.
        job.fixedFolder.Assign(c.fixedEmpty ? u"" : u"F:\\out");
        EXPECT_EQ(std::u16string(RowOutputFolder(input.c_str(), job).GetText()), c.folder) << c.mode;
    }
}

TEST(FileListRules, OnlyAnExistingFolderMayBeOpened)
{
    KwTest::cTestFolder folder;
    const std::u16string directory = folder.Join(u"out");
    const std::u16string file = folder.Join(u"a.jpg");
    std::filesystem::create_directory(folder.Path() / "out");
    ASSERT_TRUE(KwTest::WriteBytes(file, {1, 2, 3}));
    const std::u16string sep(1, kNativeSeparator);
    const struct {
        std::u16string folder;
        std::u16string openable;
    } cases[] = {
        {directory, directory},
        {directory + sep + sep, directory},
        {file, u""},
        {folder.Join(u"missing"), u""},
        {folder.Join(u"ou*"), u""},
        {folder.Join(u"ou?"), u""},
        {u"", u""},
    };
    // Trailing separators are trimmed, so the doubled one still yields the directory. A file, a
    // missing name, names with wildcards and an empty string all give an empty result.
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(OpenableFolder(c.folder.c_str()).GetText()), c.openable);
    EXPECT_TRUE(OpenableFolder(nullptr).IsEmpty());
}

TEST(FilePageLayouts, ChooseFilesAndConvert)
{
    // W 600, g 5: c = (600 - 25) / 4 = 143.
    const cChooseFilesLayout choose = ComputeChooseFilesLayout(600, 400, 5, 24);
    // Add spans 5 to 5 + 143 = 148, and Remove starts one gap later at 153 and ends at 296. Both
    // are 24 high, from 5 to 29.
    EXPECT_EQ(choose.add, cRect(5, 5, 148, 29));
    EXPECT_EQ(choose.remove, cRect(153, 5, 296, 29));
    // The list starts one gap below the buttons at 29 + 5 = 34 and keeps a gap of 5 to the right
    // and bottom edges, giving 595 and 395.
    EXPECT_EQ(choose.list, cRect(5, 34, 595, 395));

    const cConvertLayout convert = ComputeConvertLayout(600, 400, 5, 24);
    EXPECT_EQ(convert.start, cRect(5, 5, 148, 29));
    EXPECT_EQ(convert.progress, cRect(153, 5, 296, 29));
    EXPECT_EQ(convert.stop, cRect(301, 5, 444, 29));
    // The last of the four buttons stretches to the right margin: 449 to 595 is 146 wide, which
    // takes the 3 pixels that the division dropped from 575.
    EXPECT_EQ(convert.openFolder, cRect(449, 5, 595, 29));
    EXPECT_EQ(convert.list, cRect(5, 34, 595, 395));
}
