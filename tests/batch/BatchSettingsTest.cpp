// The job record: defaults, Reset, the filter list and the deep copy a run takes.

#include "batch/BatchSettings.h"

#include "filters/BrightnessContrastFilter.h"
#include "filters/FilterFactory.h"

#include "base/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

using Container::cWideString;
using KwTest::HasText;

namespace
{

// Collects each entry's filterId in list order, so a whole filter list can be compared with one
// vector equality and positions after inserts can be checked.
std::vector<Quorvane::FilterId> IdsOf(const cBatchSettings& settings)
{
    std::vector<Quorvane::FilterId> ids;
    for (const auto& entry : settings.filters)
        ids.push_back(entry->filterId);
    return ids;
}

// Shared by construction, Reset and the copy of a fresh record, so all three must leave the same
// values, the empty filter list included.
void ExpectDefaults(const cBatchSettings& s)
{
    EXPECT_TRUE(s.previewSource.IsEmpty());
    EXPECT_EQ(s.exampleIndex, 0);
    EXPECT_EQ(s.resizeMode, 0);
    EXPECT_EQ(s.anchor, 4);
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    EXPECT_EQ(s.rotation, 0);
    EXPECT_FALSE(s.rotateByExif);
    EXPECT_FALSE(s.flipHorizontal);
    EXPECT_FALSE(s.flipVertical);
    // The slot index is streamed into each failure message so a mismatch names the slot.
    for (int32_t i = 0; i < cBatchSettings::kSlotCount; ++i) {
        EXPECT_EQ(s.slotKinds[i], 0) << "slot " << i;
        EXPECT_TRUE(s.slotTexts[i].IsEmpty()) << "slot " << i;
    }
    EXPECT_EQ(s.serialStart, 1);
    EXPECT_EQ(s.serialDigits, 1);
    EXPECT_FALSE(s.upperCaseName);
    EXPECT_THAT(s.dateFormat, HasText(u"yyyymmdd"));
    EXPECT_EQ(s.folderMode, 1);
    EXPECT_THAT(s.subFolder, HasText(u"New"));
    EXPECT_TRUE(s.fixedFolder.IsEmpty());
    EXPECT_FALSE(s.changeExtension);
    EXPECT_TRUE(s.newExtension.IsEmpty());
    EXPECT_FALSE(s.upperCaseExtension);
    EXPECT_EQ(s.jpegQuality, 95);
    EXPECT_FALSE(s.removeExif);
    EXPECT_EQ(s.crop, cRect());
    EXPECT_EQ(s.reserved, 0);
    EXPECT_TRUE(s.filters.empty());
}

// Every field away from its default, with a filter list of a parameterised filter, a filter without parameters
// and an id without a class.
void FillEveryField(cBatchSettings& s)
{
    s.previewSource.Assign(u"C:\\pics\\cat.jpg");
    s.exampleIndex = 7;
    s.resizeMode = 5;
    s.anchor = 8;
    s.width = 1024;
    s.height = 768;
    s.rotation = 3;
    s.rotateByExif = true;
    s.flipHorizontal = true;
    s.flipVertical = true;
    // Five texts for the slots, so the loop reads past this array if kSlotCount grows beyond five.
    const char16_t* texts[] = {u"one", u"two", u"three", u"four", u"five"};
    for (int32_t i = 0; i < cBatchSettings::kSlotCount; ++i) {
        s.slotKinds[i] = i + 1;
        s.slotTexts[i].Assign(texts[i]);
    }
    // A negative start checks that a signed serial survives the copy unchanged.
    s.serialStart = -3;
    s.serialDigits = 4;
    s.upperCaseName = true;
    s.dateFormat.Assign(u"dd.mm.yy");
    s.folderMode = 2;
    s.subFolder.Assign(u"Out");
    s.fixedFolder.Assign(u"D:\\fixed");
    s.changeExtension = true;
    s.newExtension.Assign(u"png");
    s.upperCaseExtension = true;
    s.jpegQuality = 40;
    s.removeExif = true;
    s.crop = cRect(1, 2, 30, 40);
    s.reserved = 99;
    // The list becomes 26, 19, 40; the cast below relies on id 26 making the brightness/contrast
    // filter at index 0. An ASSERT in this helper returns only from the helper, not from the
    // calling test.
    s.InsertFilterById(0, 26);
    s.InsertFilterById(1, 19);
    // 40 is the id that keeps its place with no filter, as InsertFilterByIdPlacesEntries checks,
    // so the copy must carry an entry whose filter is null.
    s.InsertFilterById(2, 40);
    auto* brightness = dynamic_cast<Quorvane::cBrightnessContrastFilter*>(s.filters[0]->filter.get());
    ASSERT_NE(brightness, nullptr);
    brightness->brightness = 25;
    brightness->contrast = -10;
    brightness->optionFlags[0] = 0;
    brightness->optionFlags[1] = 1;
    // The second entry is disabled so the enabled flag must travel through the copy too.
    s.filters[1]->enabled = false;
}

// The id lists are asserted equal first, so the loop below never indexes b.filters past its size;
// per entry only the enabled flag and whether a filter exists are compared, while class and
// parameters are checked in CopyIsDeep.
void ExpectSameFields(const cBatchSettings& a, const cBatchSettings& b)
{
    EXPECT_EQ(a.previewSource.Compare(b.previewSource.GetText(), true), 0);
    EXPECT_EQ(a.exampleIndex, b.exampleIndex);
    EXPECT_EQ(a.resizeMode, b.resizeMode);
    EXPECT_EQ(a.anchor, b.anchor);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.rotateByExif, b.rotateByExif);
    EXPECT_EQ(a.flipHorizontal, b.flipHorizontal);
    EXPECT_EQ(a.flipVertical, b.flipVertical);
    for (int32_t i = 0; i < cBatchSettings::kSlotCount; ++i) {
        EXPECT_EQ(a.slotKinds[i], b.slotKinds[i]);
        EXPECT_EQ(a.slotTexts[i].Compare(b.slotTexts[i].GetText(), true), 0);
    }
    EXPECT_EQ(a.serialStart, b.serialStart);
    EXPECT_EQ(a.serialDigits, b.serialDigits);
    EXPECT_EQ(a.upperCaseName, b.upperCaseName);
    EXPECT_EQ(a.dateFormat.Compare(b.dateFormat.GetText(), true), 0);
    EXPECT_EQ(a.folderMode, b.folderMode);
    EXPECT_EQ(a.subFolder.Compare(b.subFolder.GetText(), true), 0);
    EXPECT_EQ(a.fixedFolder.Compare(b.fixedFolder.GetText(), true), 0);
    EXPECT_EQ(a.changeExtension, b.changeExtension);
    EXPECT_EQ(a.newExtension.Compare(b.newExtension.GetText(), true), 0);
    EXPECT_EQ(a.upperCaseExtension, b.upperCaseExtension);
    EXPECT_EQ(a.jpegQuality, b.jpegQuality);
    EXPECT_EQ(a.removeExif, b.removeExif);
    EXPECT_EQ(a.crop, b.crop);
    EXPECT_EQ(a.reserved, b.reserved);
    ASSERT_EQ(IdsOf(a), IdsOf(b));
    for (size_t i = 0; i < a.filters.size(); ++i) {
        EXPECT_EQ(a.filters[i]->enabled, b.filters[i]->enabled);
        EXPECT_EQ(a.filters[i]->filter == nullptr, b.filters[i]->filter == nullptr);
    }
}

// The filled record has three filters, asserted before Reset, so Reset is shown to empty a
// non-empty list; SCOPED_TRACE labels which of the two checks failed.
TEST(BatchSettings, DefaultsAfterConstructionAndReset)
{
    cBatchSettings settings;
    {
        SCOPED_TRACE("constructed");
        ExpectDefaults(settings);
    }
    FillEveryField(settings);
    ASSERT_EQ(settings.filters.size(), 3u);
    settings.Reset();
    {
        SCOPED_TRACE("after Reset");
        ExpectDefaults(settings);
    }
}

// Traced: (0,19) gives [19] and 0; (5,26) past the end gives [19,26] and 1; (1,40) gives
// [19,40,26] and 1; (0,28) gives [28,19,40,26] and 0; (-1,73) appends too, giving the list below
// and 4.
TEST(BatchSettings, InsertFilterByIdPlacesEntries)
{
    cBatchSettings settings;
    EXPECT_EQ(settings.InsertFilterById(0, 19), 0);
    // Past the end appends and answers the count before the call.
    EXPECT_EQ(settings.InsertFilterById(5, 26), 1);
    // In the middle, the later entries move down.
    EXPECT_EQ(settings.InsertFilterById(1, 40), 1);
    EXPECT_EQ(settings.InsertFilterById(0, 28), 0);
    EXPECT_EQ(settings.InsertFilterById(-1, 73), 4);
    EXPECT_EQ(IdsOf(settings), (std::vector<Quorvane::FilterId>{28, 19, 40, 26, 73}));

    for (const auto& entry : settings.filters)
        EXPECT_TRUE(entry->enabled) << entry->filterId;
    // An id without a class keeps its place with no filter.
    EXPECT_EQ(settings.filters[2]->filter, nullptr);
    // 28 makes the class of 3 and keeps its own id.
    std::unique_ptr<Quorvane::cFilter> three(Quorvane::CreateFilter(3));
    ASSERT_NE(three, nullptr);
    ASSERT_NE(settings.filters[0]->filter, nullptr);
    EXPECT_EQ(typeid(*settings.filters[0]->filter), typeid(*three));

    settings.ClearFilters();
    EXPECT_TRUE(settings.filters.empty());
}

// Starting empty and always inserting at 1000, each id is appended, so its index equals the count
// before the call, which equals the id for 0 to 90.
TEST(BatchSettings, EveryIdKeepsItsIdAndGetsTheFactorysFilter)
{
    cBatchSettings settings;
    for (Quorvane::FilterId id = 0; id <= 90; ++id) {
        SCOPED_TRACE(::testing::Message() << "id " << id);
        const int32_t index = settings.InsertFilterById(1000, id);
        ASSERT_EQ(index, int32_t(id));
        const cBatchFilterEntry& entry = *settings.filters[size_t(index)];
        EXPECT_EQ(entry.filterId, id);
        EXPECT_TRUE(entry.enabled);
        std::unique_ptr<Quorvane::cFilter> expected(Quorvane::CreateFilter(id));
        // An entry holds no filter exactly when the factory makes none for that id; otherwise both
        // are of the same class.
        ASSERT_EQ(entry.filter == nullptr, expected == nullptr);
        if (expected) {
            EXPECT_EQ(typeid(*entry.filter), typeid(*expected));
        }
    }
}

// The copy starts with an entry of its own, so the id list comparison only passes if CopyFrom
// replaces the list rather than appending to it.
TEST(BatchSettings, CopyIsDeep)
{
    cBatchSettings original;
    FillEveryField(original);
    cBatchSettings copy;
    copy.InsertFilterById(0, 20);  // replaced by the copy
    ASSERT_TRUE(copy.CopyFrom(original));
    ExpectSameFields(original, copy);

    // Filters are new objects of the same class with the same parameters and option flags.
    for (size_t i = 0; i < original.filters.size(); ++i) {
        // Each entry and each existing filter must be a new object; the null filter of id 40 is
        // skipped by the check below.
        EXPECT_NE(original.filters[i].get(), copy.filters[i].get());
        if (original.filters[i]->filter) {
            EXPECT_NE(original.filters[i]->filter.get(), copy.filters[i]->filter.get());
            EXPECT_EQ(typeid(*original.filters[i]->filter), typeid(*copy.filters[i]->filter));
        }
    }
    // The original's pointer is kept to show afterwards that changing the copy's brightness left
    // it at 25.
    auto* source = dynamic_cast<Quorvane::cBrightnessContrastFilter*>(original.filters[0]->filter.get());
    auto* copied = dynamic_cast<Quorvane::cBrightnessContrastFilter*>(copy.filters[0]->filter.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->brightness, 25);
    EXPECT_EQ(copied->contrast, -10);
    EXPECT_EQ(copied->optionFlags[0], 0);
    EXPECT_EQ(copied->optionFlags[1], 1);

    // Editing the copy leaves the original.
    copy.previewSource.GetBuffer()[0] = u'X';
    copy.slotTexts[2].GetBuffer()[0] = u'X';
    copy.slotTexts[4].Append(u"!");
    copy.slotKinds[0] = 9;
    copy.dateFormat.GetBuffer()[0] = u'X';
    copy.subFolder.GetBuffer()[0] = u'X';
    copy.fixedFolder.GetBuffer()[0] = u'X';
    copy.newExtension.GetBuffer()[0] = u'X';
    copied->brightness = -60;
    copy.filters[1]->enabled = true;
    // After this insert the copy's list is 21, 26, 19, 40, while the original must still read 26,
    // 19, 40.
    copy.InsertFilterById(0, 21);

    EXPECT_THAT(original.previewSource, HasText(u"C:\\pics\\cat.jpg"));
    EXPECT_THAT(original.slotTexts[2], HasText(u"three"));
    EXPECT_THAT(original.slotTexts[4], HasText(u"five"));
    EXPECT_EQ(original.slotKinds[0], 1);
    EXPECT_THAT(original.dateFormat, HasText(u"dd.mm.yy"));
    EXPECT_THAT(original.subFolder, HasText(u"Out"));
    EXPECT_THAT(original.fixedFolder, HasText(u"D:\\fixed"));
    EXPECT_THAT(original.newExtension, HasText(u"png"));
    EXPECT_EQ(source->brightness, 25);
    EXPECT_FALSE(original.filters[1]->enabled);
    EXPECT_EQ(IdsOf(original), (std::vector<Quorvane::FilterId>{26, 19, 40}));

    // A copy of the defaults is the defaults again, filter list included.
    cBatchSettings fresh;
    // Copying the defaults must also shrink the copy's four filters to none, since ExpectDefaults
    // requires an empty list.
    ASSERT_TRUE(copy.CopyFrom(fresh));
    ExpectDefaults(copy);
}

}  // namespace
