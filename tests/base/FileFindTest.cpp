/*
 * Tests Storage's folder creation, wildcard search, name matching and file status against real
 * files in a temporary test folder, using std::filesystem to set up and check what the code under
 * test sees. A search is FindFirst followed by FindNext until it returns false. FindAll gathers
 * each result's name, attributes, size and dots flag into a map, whose sorted keys give a stable
 * list to compare.
 */
#include "base/FileFind.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/File.h"
#include "base/FileFind_p.h"
#include "base/Path.h"
#include "FileTestFolder.h"
#include "StringPrinter.h"

using Container::cWideString;
using KwTest::HasText;

namespace fs = std::filesystem;

namespace {

// One search result: the attribute bits, the size in bytes, and whether the entry was "." or "..".
struct cEntry {
    uint32_t attributes;
    uint64_t size;
    bool dots;
};

// Every entry of a search, by name; entries come in no particular order.
std::map<std::u16string, cEntry> FindAll(Storage::cFileFind& find, const std::u16string& pattern)
{
    std::map<std::u16string, cEntry> entries;
    // A false FindFirst ends the loop at once and gives an empty map; a name seen twice would
    // overwrite its entry.
    for (bool found = find.FindFirst(pattern.c_str()); found; found = find.FindNext())
        entries[find.GetFileName()] = {find.GetAttributes(), find.GetFileSize(), find.IsDots()};
    return entries;
}

std::vector<std::u16string> Names(const std::map<std::u16string, cEntry>& entries)
{
    std::vector<std::u16string> names;
    for (const auto& entry : entries)
        names.push_back(entry.first);
    return names;
}

// The current time as 100-nanosecond ticks, shifted by a fixed offset onto the same scale as
// cFileStatus::lastWriteTime for the one-minute window below.
uint64_t FileTimeNow()
{
    using namespace std::chrono;
    using FileTimeTicks = duration<int64_t, std::ratio<1, 10000000>>;
    const auto ticks = duration_cast<FileTimeTicks>(system_clock::now().time_since_epoch());
    return uint64_t(ticks.count()) + 116444736000000000ull;
}

TEST(FileSystem, CreatesEveryFolderOfAPathWithMixedSeparators)
{
    KwTest::cTestFolder folder;
    // Backslashes and slashes are mixed to show that both separate folders, and every missing
    // level is created.
    Storage::CreateDirectories((folder.Text() + u"\\a/b\\c").c_str());
    EXPECT_TRUE(fs::is_directory(folder.Path() / "a" / "b" / "c"));

    // Existing folders are no error, and a final separator is allowed.
    Storage::CreateDirectories((folder.Text() + u"/a/b/d/").c_str());
    EXPECT_TRUE(fs::is_directory(folder.Path() / "a" / "b" / "d"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "a" / "b" / "c"));
}

TEST(FileSystem, CreatesShortRelativeFolders)
{
    KwTest::cTestFolder folder;
    const fs::path before = fs::current_path();
    // Relative paths resolve against the working directory, so it is changed for these calls and
    // restored before any check can end the test.
    fs::current_path(folder.Path());
    Storage::CreateDirectories(u"a");
    Storage::CreateDirectories(u"b/c");
    fs::current_path(before);
    EXPECT_TRUE(fs::is_directory(folder.Path() / "a"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "b" / "c"));
}

TEST(FileSystem, FindsEveryEntryOfAFolder)
{
    KwTest::cTestFolder folder;
    ASSERT_TRUE(KwTest::WriteBytes(folder.Join(u"a.txt"), {1, 2, 3, 4, 5}));
    ASSERT_TRUE(KwTest::WriteBytes(folder.Join(u".hidden"), {}));
    ASSERT_TRUE(KwTest::WriteBytes(folder.Join(u"README"), {}));
    fs::create_directory(folder.Path() / "sub");

    Storage::cFileFind find;
    const auto all = FindAll(find, folder.Join(u"*.*"));
    // std::map orders by code unit, so "README" (R = 0x52) sorts before "a.txt" (a = 0x61).
    EXPECT_EQ(Names(all), (std::vector<std::u16string>{u".", u"..", u".hidden", u"README", u"a.txt", u"sub"}));
    for (const auto& [name, entry] : all) {
        SCOPED_TRACE(testing::PrintToString(cWideString(name.c_str())));
        EXPECT_EQ(entry.dots, name == u"." || name == u"..");
        const bool directory = entry.dots || name == u"sub";
        EXPECT_EQ((entry.attributes & Storage::kAttributeDirectory) != 0, directory);
    }
    EXPECT_EQ(all.at(u"a.txt").size, 5u);
    EXPECT_THAT(find.GetFolder(), HasText(folder.Text().c_str()));

    // The pattern's case is ignored, and "?" stands for exactly one character.
    EXPECT_EQ(Names(FindAll(find, folder.Join(u"*.TXT"))), std::vector<std::u16string>{u"a.txt"});
    EXPECT_EQ(Names(FindAll(find, folder.Join(u"?.txt"))), std::vector<std::u16string>{u"a.txt"});
    EXPECT_EQ(Names(FindAll(find, folder.Join(u"su*"))), std::vector<std::u16string>{u"sub"});
    EXPECT_FALSE(find.FindFirst(folder.Join(u"*.none").c_str()));
    // After a failed FindFirst, FindNext fails too.
    EXPECT_FALSE(find.FindNext());
    EXPECT_FALSE(find.FindFirst(folder.Join(u"missing\\*.*").c_str()));
    EXPECT_FALSE(find.FindFirst(nullptr));
}

TEST(FileSystem, MatchesNamesLikeTheSystemSearch)
{
    struct {
        const char16_t* pattern;
        const char16_t* name;
        bool matches;
    } const cases[] = {
        {u"*.*", u"a.txt", true},    {u"*.*", u"README", true},   {u"*.*", u".", true},
        {u"*", u".hidden", true},    {u"*.txt", u"A.TXT", true},  {u"*.txt", u"a.txt.bak", false},
        {u"a?c", u"abc", true},      {u"a?c", u"ac", false},      {u"*b*", u"abc", true},
        {u"a*c*e", u"abcde", true},  {u"a*c*e", u"abcdf", false}, {u"x.*", u"x", true},
        {u"x.*", u"xy", false},      {u"\u00C4*", u"\u00E4", false}, {u"", u"a", false},
    };
    // "x.*" matches a name with no dot. Case is ignored for A.TXT but not between Ä and ä, and an
    // empty pattern matches nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(Storage::MatchFileName(c.pattern, c.name), c.matches)
            << testing::PrintToString(cWideString(c.pattern)) << " " << testing::PrintToString(cWideString(c.name));
    }
}

TEST(FileSystem, GivesTheStatusOfFilesAndFolders)
{
    KwTest::cTestFolder folder;
    const std::u16string file = folder.Join(u"status.bin");
    ASSERT_TRUE(KwTest::WriteBytes(file, {1, 2, 3, 4, 5, 6, 7}));

    Storage::cFileStatus status;
    ASSERT_TRUE(Storage::GetFileStatus(file.c_str(), status));
    EXPECT_EQ(status.size, 7u);
    EXPECT_EQ(status.attributes & Storage::kAttributeDirectory, 0);
    const uint64_t now = FileTimeNow();
    // One minute in 100 ns ticks: 60 × 10^7.
    const uint64_t minute = 60ull * 10000000;
    EXPECT_LT(status.lastWriteTime, now + minute);
    EXPECT_GT(status.lastWriteTime, now - minute);

    ASSERT_TRUE(Storage::GetFileStatus(folder.Text().c_str(), status));
    EXPECT_NE(status.attributes & Storage::kAttributeDirectory, 0);

    EXPECT_FALSE(Storage::GetFileStatus(folder.Join(u"missing").c_str(), status));

    // A path of 259 characters is accepted, one of 260 is not, even when the file exists.
    const size_t prefix = folder.Text().size() + 1;
    ASSERT_LT(prefix, 200u);
    for (const size_t length : {259, 260}) {
        const std::u16string path = folder.Join(std::u16string(length - prefix, u'x'));
        ASSERT_EQ(path.size(), length);
        // Creating the 260-character file may fail, so only the 259 case asserts it; the status
        // call must refuse 260 either way.
        const bool created = KwTest::WriteBytes(path, {1});
        if (length == 259) {
            ASSERT_TRUE(created);
        }
        EXPECT_EQ(Storage::GetFileStatus(path.c_str(), status), length == 259) << "created: " << created;
    }
}

// A name outside ASCII reaches the system and comes back from a search unchanged.
TEST(FileSystem, FindsAHangulFileName)
{
    KwTest::cTestFolder folder;
    const std::u16string name = u"\uD55C\uAE00.kwt";
    Storage::cFile file;
    ASSERT_TRUE(file.Open(folder.Join(name).c_str(), "wb"));
    ASSERT_TRUE(file.WriteWideString(cWideString(u"x")));
    file.Close();

    Storage::cFileFind find;
    ASSERT_TRUE(find.FindFirst(folder.Join(u"*.kwt").c_str()));
    EXPECT_THAT(cWideString(find.GetFileName()), HasText(name.c_str()));
    // Six bytes: a 4-byte count plus one 2-byte unit for "x".
    EXPECT_EQ(find.GetFileSize(), 6u);
    EXPECT_FALSE(find.FindNext());
}

} // namespace
