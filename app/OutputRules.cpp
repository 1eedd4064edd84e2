/*
 * Holds the output page's rules as plain functions over values, with no windows involved.
 * kFormatTexts numbers the format box's items. ChooseOutputFormat writes a chosen item into a job
 * and MatchOutputFormat reads it back to an item, both comparing extensions without ASCII case.
 * ComputeOutputPageLayout places the controls on the page grid.
 */
#include "app/OutputRules.h"

#include "app/WizardLayout.h"
#include "batch/BatchSettings.h"

namespace {

// Index 0 is null because item 0's text is a language text, not an extension.
const char16_t* const kFormatTexts[kOutputFormatItems] = {nullptr, u"png", u"jpg", u"bmp", u"gif", u"tga", u"tif"};

char16_t Lower(char16_t c)
{
    // Only ASCII letters change: 'J' becomes 'j', and other characters stay.
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// Equal without ASCII case; null reads as empty.
bool SameText(const char16_t* a, const char16_t* b)
{
    a = a != nullptr ? a : u"";
    b = b != nullptr ? b : u"";
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (Lower(*a) != Lower(*b))
            return false;
    // The texts are equal only when both end together: "jp" against "jpg" stops with 'g' left and
    // gives false.
    return *a == *b;
}

}  // namespace

const char16_t* OutputFormatText(int32_t item)
{
    return item > 0 && item < kOutputFormatItems ? kFormatTexts[item] : nullptr;
}

bool ChooseOutputFormat(cBatchSettings& job, int32_t item, const char16_t* itemText)
{
    if (item == 0) {
        job.changeExtension = false;
        job.newExtension.Assign(u"");
        return true;
    }
    job.changeExtension = true;
    job.newExtension.Assign(itemText != nullptr ? itemText : u"");
    // E.g. "JPG" gives true, and "png" gives false.
    return SameText(itemText, u"jpg");
}

cOutputFormatMatch MatchOutputFormat(const cBatchSettings& job)
{
    if (!job.changeExtension)
        return {0, true};
    for (int32_t item = 1; item < kOutputFormatItems; ++item)
        if (SameText(kFormatTexts[item], job.newExtension.GetText()))
            return {item, SameText(kFormatTexts[item], u"jpg")};
    return {-1, false};
}

cOutputPageLayout ComputeOutputPageLayout(int32_t width, int32_t gap)
{
    const cPageGrid grid = ComputePageGrid(width, gap);
    // The sums are made in 64 bits and narrowed to 32 only when a rect is built.
    const int64_t g = gap, c = grid.columnWidth;
    const auto rect = [](int64_t l, int64_t t, int64_t r, int64_t b) {
        return cRect(int32_t(l), int32_t(t), int32_t(r), int32_t(b));
    };
    const auto row = [&](int32_t column, int64_t y) {
        const int64_t left = grid.columnLeft[column];
        return rect(left, g + y, left + c, g + y + 20);
    };
    cOutputPageLayout layout;
    layout.sameFolder = row(1, 0);
    layout.subFolder = row(1, 25);
    layout.path = row(1, 50);
    layout.formatOptions = row(1, 95);
    layout.formatLabel = row(0, 120);
    layout.format = row(1, 120);
    layout.qualityLabel = row(0, 145);
    layout.quality = row(1, 145);
    layout.upperCase = row(1, 170);
    layout.removeExif = row(1, 195);
    // E.g. with c = 100 and g = 10, wide is 210, the path edit ends at left + 155, and Choose
    // spans left + 160 to left + 210.
    const int64_t left = grid.columnLeft[2], wide = 2 * c + g;
    layout.subFolderEdit = rect(left, g + 25, left + wide, g + 45);
    layout.pathEdit = rect(left, g + 50, left + wide - 55, g + 70);
    layout.choose = rect(left + wide - 55 + 5, g + 50, left + wide, g + 70);
    return layout;
}
