// The output page's format items over a job: choosing one, the refresh's match, when the quality can be edited;
// and the page's layout.
#include "app/OutputRules.h"
#include "batch/BatchSettings.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(OutputRules, ChoosingAFormatSetsTheExtensionAndTheQualitysState)
{
    const char16_t* const fixed[] = {u"png", u"jpg", u"bmp", u"gif", u"tga", u"tif"};
    // Item 0 is left out here because it is Original and is tested below.
    for (int32_t item = 1; item < kOutputFormatItems; ++item) {
        EXPECT_EQ(std::u16string(OutputFormatText(item)), fixed[item - 1]);
        cBatchSettings job;
        const bool quality = ChooseOutputFormat(job, item, OutputFormatText(item));
        EXPECT_TRUE(job.changeExtension);
        EXPECT_EQ(std::u16string(job.newExtension.GetText()), fixed[item - 1]);
        // Of the six formats, only item 2, jpg, makes the quality editable.
        EXPECT_EQ(quality, item == 2) << item;
    }
    // Item 0 and item 7, past the last format, have no fixed extension text and return null.
    EXPECT_EQ(OutputFormatText(0), nullptr);
    EXPECT_EQ(OutputFormatText(7), nullptr);

    cBatchSettings job;
    job.changeExtension = true;
    job.newExtension.Assign(u"png");
    // Choosing Original clears the flag, empties the extension and still returns true, which
    // matches the refresh case where a cleared flag gives item 0 with quality enabled.
    EXPECT_TRUE(ChooseOutputFormat(job, 0, u"Original"));
    EXPECT_FALSE(job.changeExtension);
    EXPECT_TRUE(job.newExtension.IsEmpty());
}

TEST(OutputRules, RefreshMatchesWithoutCase)
{
    struct cCase {
        bool change;
        const char16_t* extension;
        int32_t item;
        bool quality;
    };
    // Matching ignores case but wants the whole text, so "jpeg" finds no item while "JPG" finds
    // item 2.
    const cCase cases[] = {
        {true, u"JPG", 2, true},    {true, u"jpg", 2, true},   {true, u"png", 1, false}, {true, u"TIF", 6, false},
        {true, u"jpeg", -1, false},  // no item: the selection stays, quality disabled
        {true, u"", -1, false},      {true, u"Original", -1, false},
        {false, u"png", 0, true},    // the flag clear: Original, whatever the extension says
    };
    for (const cCase& c : cases) {
        cBatchSettings job;
        job.changeExtension = c.change;
        job.newExtension.Assign(c.extension);
        const cOutputFormatMatch match = MatchOutputFormat(job);
        // The extension is narrowed one code unit at a time only to label a failure, which is
        // enough for these ASCII texts.
        EXPECT_EQ(match.item, c.item) << std::string(c.extension, c.extension + std::char_traits<char16_t>::length(c.extension));
        EXPECT_EQ(match.qualityEnabled, c.quality);
    }
}

TEST(OutputRules, Layout)
{
    // 420 wide, gap 10: c = 92, columns at 10, 112, 214, 316.
    const cOutputPageLayout layout = ComputeOutputPageLayout(420, 10);
    // Rows are 20 high and start 25 apart. Second-column controls span 112 to 204, exactly c wide.
    EXPECT_EQ(layout.sameFolder, cRect(112, 10, 204, 30));
    EXPECT_EQ(layout.subFolder, cRect(112, 35, 204, 55));
    EXPECT_EQ(layout.path, cRect(112, 60, 204, 80));
    EXPECT_EQ(layout.formatOptions, cRect(112, 105, 204, 125));
    EXPECT_EQ(layout.formatLabel, cRect(10, 130, 102, 150));
    EXPECT_EQ(layout.format, cRect(112, 130, 204, 150));
    EXPECT_EQ(layout.qualityLabel, cRect(10, 155, 102, 175));
    EXPECT_EQ(layout.quality, cRect(112, 155, 204, 175));
    EXPECT_EQ(layout.upperCase, cRect(112, 180, 204, 200));
    EXPECT_EQ(layout.removeExif, cRect(112, 205, 204, 225));
    // The edit runs from the third column's start to the fourth column's end, 316 + 92 = 408.
    EXPECT_EQ(layout.subFolderEdit, cRect(214, 35, 408, 55));
    EXPECT_EQ(layout.pathEdit, cRect(214, 60, 353, 80));
    // The choose button is 50 wide, ends at 408 and leaves a gap of 5 after the path edit's end at
    // 353.
    EXPECT_EQ(layout.choose, cRect(358, 60, 408, 80));
}

}  // namespace
