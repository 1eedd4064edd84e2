// When two paths name one file, on file systems whose numbers do not identify: numbers that name nothing give no key,
// and a shared number alone never makes two files one for the rule that nobody would see fail.

#include "batch/PathIdentity.h"
#include "batch/PathIdentitySet.h"

#include "batch/PathIdentity_p.h"

#include "base/FileTestFolder.h"
#include "batch/PathIdentitySeam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using PathIdentityDetail::sFileId;

namespace
{

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PathIdentity, NumbersThatNameNothingGiveNoKey)
{
    struct Case
    {
        const char* name;
        uint64_t high;
        uint64_t low;
        bool usable;
    };
    const uint64_t ones = ~uint64_t(0);
    const Case cases[] = {
        {"zero", 0, 0, false},
        {"64 ones", 0, ones, false},
        {"128 ones", ones, ones, false},
        {"small", 0, 7, true},
        {"high part only", 1, 0, true},
        {"64 ones below a high part", 1, ones, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sFileId id;
        id.valid = true;
        id.fileHigh = c.high;
        id.file = c.low;
        EXPECT_EQ(PathIdentityDetail::IsUsable(id), c.usable);
    }

    // With every number 0, a file and its folder give only the normal form.
    KwTest::cTestFolder folder;
    const std::filesystem::path a = folder.Path() / "2019" / "a.jpg";
    const std::filesystem::path b = folder.Path() / "2020" / "a.jpg";
    WriteText(a, "one");
    WriteText(b, "two");
    BatchTest::cIdSeamScope zero(BatchTest::ZeroNumbers);
    const cPathIdentity first(a.u16string().c_str());
    const cPathIdentity second(b.u16string().c_str());
    ASSERT_EQ(first.GetKeys().size(), 1u);
    EXPECT_EQ(first.GetKeys()[0][0], u'n');
    EXPECT_FALSE(first.IsSame(second));
    EXPECT_TRUE(first.IsSame(cPathIdentity((folder.Path() / "2019" / "." / "a.jpg").u16string().c_str())));
}

TEST(PathIdentity, SharedNumberMakesOneFileOnlyWithSizeAndWriteTime)
{
    KwTest::cTestFolder folder;
    const std::filesystem::path a = folder.Path() / "a.bmp";
    const std::filesystem::path b = folder.Path() / "b.bmp";
    const std::filesystem::path c = folder.Path() / "c.bmp";
    WriteText(a, "red");
    WriteText(b, "green!");
    WriteText(c, "red");
    // b differs in size; c in last-write time only.
    const auto time = std::filesystem::last_write_time(a);
    std::filesystem::last_write_time(b, time);
    std::filesystem::last_write_time(c, time + std::chrono::seconds(5));

    BatchTest::cIdSeamScope shared(BatchTest::SharedNumber);
    const cPathIdentity first(a.u16string().c_str());
    for (const auto& other : {b, c}) {
        SCOPED_TRACE(other.string());
        const cPathIdentity second(other.u16string().c_str());
        // The refusing rules may take them for one file; the skip rule must not.
        EXPECT_TRUE(first.IsSame(second));
        EXPECT_FALSE(first.IsSameFile(second));
    }
    EXPECT_TRUE(first.IsSameFile(cPathIdentity(a.u16string().c_str())));
}

TEST(PathIdentity, SetFindsEverySpellingAndTheLastValue)
{
    KwTest::cTestFolder folder;
    const std::filesystem::path a = folder.Path() / "x" / "a.png";
    WriteText(a, "a");
    cPathIdentitySet set;
    EXPECT_FALSE(set.Add(cPathIdentity(a.u16string().c_str()), 3));
    EXPECT_TRUE(set.Add(cPathIdentity((folder.Path() / "x" / ".." / "x" / "a.png").u16string().c_str()), 5));
    uint32_t last = 0;
    EXPECT_TRUE(set.Find(cPathIdentity((folder.Path() / "x" / "a.png").u16string().c_str()), &last));
    EXPECT_EQ(last, 5u);
    EXPECT_FALSE(set.Find(cPathIdentity((folder.Path() / "x" / "b.png").u16string().c_str())));
    EXPECT_FALSE(set.Find(cPathIdentity()));
}

}  // namespace
