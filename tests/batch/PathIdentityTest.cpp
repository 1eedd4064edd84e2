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
        uint64_t device;
        uint64_t high;
        uint64_t low;
        bool usable;
    };
    const uint64_t ones = ~uint64_t(0);
    const Case cases[] = {
        {"zero", 5, 0, 0, false},
        {"64 ones", 5, 0, ones, false},
        {"128 ones", 5, ones, ones, false},
        {"small", 5, 0, 7, true},
        {"high part only", 5, 1, 0, true},
        {"64 ones below a high part", 5, 1, ones, true},
        {"device 0", 0, 0, 7, false},
        {"device of 32 ones", 0xFFFFFFFFu, 0, 7, false},
        {"device of 64 ones", ones, 0, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sFileId id;
        id.valid = true;
        id.device = c.device;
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

// A shared number makes two files "the same" for the refusing rules only: it is no normal form, and where the numbers
// cannot identify, remembered paths are also found by name, size and write time.
TEST(PathIdentity, SharedOrMissingNumbersLeaveTheNormalFormAndTheLook)
{
    KwTest::cTestFolder folder;
    const std::filesystem::path a = folder.Path() / "x" / "a.bmp";
    const std::filesystem::path alias = folder.Path() / "y" / "a.bmp";
    const std::filesystem::path later = folder.Path() / "y" / "b.bmp";
    WriteText(a, "red");
    WriteText(alias, "red");
    WriteText(later, "red");
    // Set on all three: some systems keep only whole seconds of a time that is set.
    const auto time = std::filesystem::last_write_time(a) - std::chrono::hours(1);
    for (const auto& path : {a, alias, later})
        std::filesystem::last_write_time(path, time);

    {
        BatchTest::cIdSeamScope shared(BatchTest::SharedNumber);
        const cPathIdentity first(a.u16string().c_str());
        const cPathIdentity second(later.u16string().c_str());
        EXPECT_TRUE(first.IsSame(second));
        EXPECT_TRUE(first.HasSameNumber(second));
        EXPECT_FALSE(first.HasSameNormalForm(second));
        EXPECT_FALSE(first.NeedsLook());
    }

    BatchTest::cIdSeamScope zero(BatchTest::ZeroNumbers);
    cPathIdentitySet inputs;
    inputs.Add(cPathIdentity(a.u16string().c_str()), 4);
    const cPathIdentity same(alias.u16string().c_str());
    EXPECT_TRUE(same.NeedsLook());
    EXPECT_FALSE(same.IsSame(cPathIdentity(a.u16string().c_str())));
    uint32_t value = 0;
    EXPECT_TRUE(inputs.Find(same, &value));
    EXPECT_EQ(value, 4u);
    // Another name, another size or another time is another file; so is a path that names nothing.
    EXPECT_FALSE(inputs.Find(cPathIdentity(later.u16string().c_str())));
    WriteText(alias, "green");
    std::filesystem::last_write_time(alias, time);
    EXPECT_FALSE(inputs.Find(cPathIdentity(alias.u16string().c_str())));
    WriteText(alias, "red");
    std::filesystem::last_write_time(alias, time + std::chrono::seconds(3));
    EXPECT_FALSE(inputs.Find(cPathIdentity(alias.u16string().c_str())));
    EXPECT_FALSE(inputs.Find(cPathIdentity((folder.Path() / "y" / "c.bmp").u16string().c_str())));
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
