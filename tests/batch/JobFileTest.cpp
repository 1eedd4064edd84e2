// The job file: its header, the job-settings block byte by byte, older versions, damaged and hostile files, and
// the batch reading and writing documents like pictures.

#include "batch/BatchRunner.h"
#include "batch/BatchSettings.h"
#include "document/QVFile.h"
#include "document/QVImage.h"
#include "document/QVScene.h"
#include "document/TQVFile.h"
#include "filters/PosterizeFilter.h"

#include "base/FileTestFolder.h"
#include "batch/WorkerTestFiles.h"
#include "document/QVBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

using Container::cWideString;
using DocumentTest::cQVBytes;
using Quorvane::cQVFile;
using Quorvane::cQVScene;

namespace
{

std::u16string Text(const cWideString& text)
{
    return std::u16string(text.GetText());
}

// ---- The known job: every stored field away from its default, and four filter entries (a filter without
// parameters, an id without a class, a disabled filter with a parameter, a photo look).

struct cSlot
{
    int32_t kind;
    std::u16string text;
};
const cSlot kSlots[5] = {{1, u"Trip"}, {2, u""}, {3, u""}, {5, u"x"}, {1, u"끝"}};

void FillKnownJob(cBatchSettings& job)
{
    job.Reset();
    job.resizeMode = 3;
    job.anchor = 8;
    job.width = 1024;
    job.height = 768;
    job.rotation = 2;
    job.rotateByExif = true;
    job.flipHorizontal = false;
    job.flipVertical = true;
    for (int i = 0; i < 5; ++i) {
        job.slotKinds[i] = kSlots[i].kind;
        job.slotTexts[i] = cWideString(kSlots[i].text.c_str());
    }
    job.serialStart = 7;
    job.serialDigits = 3;
    job.upperCaseName = true;
    job.dateFormat = cWideString(u"yy-mm-dd");
    job.folderMode = 2;
    job.subFolder = cWideString(u"Out");
    job.fixedFolder = cWideString(u"C:\\Pictures\\최종");
    job.changeExtension = true;
    job.newExtension = cWideString(u"png");
    job.upperCaseExtension = true;
    job.jpegQuality = 80;
    job.reserved = 0x12345678;
    job.removeExif = true;
    job.crop = cRect(1, 2, 30, 40);
    job.InsertFilterById(99, 19);
    job.InsertFilterById(99, 40);
    job.InsertFilterById(99, 62);
    job.filters[2]->enabled = false;
    static_cast<Quorvane::cPosterizeFilter&>(*job.filters[2]->filter).levels = 7;
    job.InsertFilterById(99, 79);
    // Not stored.
    job.previewSource = cWideString(u"preview.jpg");
    job.exampleIndex = 12;
}

// The filter entries of the known job as the tables give them; a filter block starts with its block version only
// in files of version 2.
std::vector<uint8_t> KnownEntries(uint32_t fileVersion)
{
    cQVBytes b;
    auto block = [&](uint32_t id) -> cQVBytes& {
        if (fileVersion > 1)
            b.u16(0);
        return b.u32(id);
    };
    b.u16(1).u32(19).u8(1);
    block(19).u16(0);
    // No class: the block names none, the entry keeps its id.
    b.u16(1).u32(40).u8(1);
    block(88);
    b.u16(1).u32(62).u8(0);
    block(62).u16(0).i32(7);
    // A look has no parameter record.
    b.u16(1).u32(79).u8(1);
    block(88);
    return b.bytes();
}

// The job-settings block of the known job: `slotCount` slots (those after the fifth hold kind 9 and "extra"),
// `filterCount` as the count before `entries`, the remove-Exif flag and the crop only from block version 1.
std::vector<uint8_t> KnownBlock(uint16_t blockVersion, uint32_t slotCount, uint32_t filterCount,
                                const std::vector<uint8_t>& entries)
{
    cQVBytes b;
    b.u16(blockVersion).i32(3).i32(8).i32(1024).i32(768).i32(2).u8(1).u8(0).u8(1);
    b.u32(slotCount);
    for (uint32_t i = 0; i < slotCount; ++i) {
        if (i < 5)
            b.i32(kSlots[i].kind).wide(kSlots[i].text);
        else
            b.i32(9).wide(u"extra");
    }
    b.i32(7).i32(3).u8(1).wide(u"yy-mm-dd").i32(2).wide(u"Out").wide(u"C:\\Pictures\\최종");
    b.u8(1).wide(u"png").u8(1).i32(80).i32(0x12345678);
    b.u32(filterCount).raw(entries);
    if (blockVersion >= 1)
        b.u8(1).i32(1).i32(2).i32(30).i32(40);
    return b.bytes();
}

std::vector<uint8_t> EmptySceneBlock()
{
    cQVScene scene;
    return DocumentTest::SaveSceneBlock(scene);
}

std::vector<uint8_t> JobBytes(uint32_t fileVersion, const std::vector<uint8_t>& block)
{
    return cQVBytes().u32(cQVFile::kJobMagic).u32(fileVersion).raw(EmptySceneBlock()).raw(block).bytes();
}

// The settings block of a record: equal bytes mean equal stored fields (the filters' parameters included).
std::vector<uint8_t> SettingsBytes(const cBatchSettings& job)
{
    return DocumentTest::WriteToBytes(
        [&](cQVFile& file) { return file.WriteBatchSettings(job, cQVFile::kJobMagic, cQVFile::kJobVersion); });
}

bool LoadJobBytes(const std::vector<uint8_t>& bytes, cBatchSettings& job, cQVScene& scene, int32_t* error = nullptr)
{
    cQVFile file;
    file.AttachMemory(bytes.data(), bytes.size());
    const bool ok = file.ReadJob(job, scene);
    if (error != nullptr)
        *error = file.GetError();
    return ok;
}

// Every field the block stores, field by field (so that a failure names it), and the filter list by id, enabled
// flag and class.
void ExpectStoredFieldsEqual(const cBatchSettings& a, const cBatchSettings& b)
{
    EXPECT_EQ(a.resizeMode, b.resizeMode);
    EXPECT_EQ(a.anchor, b.anchor);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.rotateByExif, b.rotateByExif);
    EXPECT_EQ(a.flipHorizontal, b.flipHorizontal);
    EXPECT_EQ(a.flipVertical, b.flipVertical);
    for (int i = 0; i < cBatchSettings::kSlotCount; ++i) {
        EXPECT_EQ(a.slotKinds[i], b.slotKinds[i]) << "slot " << i;
        EXPECT_EQ(Text(a.slotTexts[i]), Text(b.slotTexts[i])) << "slot " << i;
    }
    EXPECT_EQ(a.serialStart, b.serialStart);
    EXPECT_EQ(a.serialDigits, b.serialDigits);
    EXPECT_EQ(a.upperCaseName, b.upperCaseName);
    EXPECT_EQ(Text(a.dateFormat), Text(b.dateFormat));
    EXPECT_EQ(a.folderMode, b.folderMode);
    EXPECT_EQ(Text(a.subFolder), Text(b.subFolder));
    EXPECT_EQ(Text(a.fixedFolder), Text(b.fixedFolder));
    EXPECT_EQ(a.changeExtension, b.changeExtension);
    EXPECT_EQ(Text(a.newExtension), Text(b.newExtension));
    EXPECT_EQ(a.upperCaseExtension, b.upperCaseExtension);
    EXPECT_EQ(a.jpegQuality, b.jpegQuality);
    EXPECT_EQ(a.reserved, b.reserved);
    EXPECT_EQ(a.removeExif, b.removeExif);
    EXPECT_EQ(a.crop, b.crop);
    ASSERT_EQ(a.filters.size(), b.filters.size());
    for (size_t i = 0; i < a.filters.size(); ++i) {
        EXPECT_EQ(a.filters[i]->filterId, b.filters[i]->filterId) << "entry " << i;
        EXPECT_EQ(a.filters[i]->enabled, b.filters[i]->enabled) << "entry " << i;
        ASSERT_EQ(a.filters[i]->filter != nullptr, b.filters[i]->filter != nullptr) << "entry " << i;
        if (a.filters[i]->filter) {
            EXPECT_EQ(typeid(*a.filters[i]->filter), typeid(*b.filters[i]->filter)) << "entry " << i;
        }
    }
    EXPECT_EQ(SettingsBytes(a), SettingsBytes(b));
}

TEST(JobFile, SavedBytesAreTheTablesAndReadBackEveryField)
{
    KwTest::cTestFolder folder;
    const cWideString path(folder.Join(u"job.qvbp").c_str());
    cBatchSettings job;
    FillKnownJob(job);
    cQVScene scene;
    ASSERT_TRUE(cQVFile().SaveJob(job, scene, path));
    const std::vector<uint8_t> golden = JobBytes(2, KnownBlock(1, 5, 4, KnownEntries(2)));
    ASSERT_EQ(KwTest::ReadBytes(path.GetText()), golden);

    // Read into a record with other values everywhere: the preview source and example index stay its own.
    cBatchSettings loaded;
    loaded.previewSource = cWideString(u"mine.png");
    loaded.exampleIndex = 3;
    loaded.InsertFilterById(0, 24);
    cQVScene loadedScene;
    cQVFile reader;
    ASSERT_TRUE(reader.LoadJob(loaded, loadedScene, path));
    EXPECT_EQ(reader.GetError(), 0);
    ExpectStoredFieldsEqual(loaded, job);
    EXPECT_EQ(Text(loaded.previewSource), u"mine.png");
    EXPECT_EQ(loaded.exampleIndex, 3);
    // Three entries around one without a filter keep their order; the parameters came back.
    ASSERT_EQ(loaded.filters.size(), 4u);
    EXPECT_EQ(loaded.filters[1]->filter, nullptr);
    EXPECT_FALSE(loaded.filters[2]->enabled);
    auto* posterize = dynamic_cast<Quorvane::cPosterizeFilter*>(loaded.filters[2]->filter.get());
    ASSERT_NE(posterize, nullptr);
    EXPECT_EQ(posterize->levels, 7);

    // Saved again, the same bytes.
    ASSERT_TRUE(cQVFile().SaveJob(loaded, loadedScene, path));
    EXPECT_EQ(KwTest::ReadBytes(path.GetText()), golden);
}

TEST(JobFile, OlderVersionsUseTheCurrentLayout)
{
    cBatchSettings known;
    FillKnownJob(known);
    // File versions 0 and 1 have no filter block versions; block version 0 ends after the filters, so the
    // remove-Exif flag and the crop keep what the record held.
    struct cCase
    {
        uint32_t fileVersion;
        uint16_t blockVersion;
    };
    for (const cCase c : {cCase{0, 1}, cCase{1, 1}, cCase{1, 0}, cCase{2, 0}}) {
        SCOPED_TRACE(testing::Message() << "file " << c.fileVersion << " block " << c.blockVersion);
        const auto bytes = JobBytes(c.fileVersion, KnownBlock(c.blockVersion, 5, 4, KnownEntries(c.fileVersion)));
        cBatchSettings job;
        job.crop = cRect(5, 6, 7, 8);
        cQVScene scene;
        ASSERT_TRUE(LoadJobBytes(bytes, job, scene));
        if (c.blockVersion == 0) {
            EXPECT_FALSE(job.removeExif);
            EXPECT_EQ(job.crop, cRect(5, 6, 7, 8));
            job.removeExif = known.removeExif;
            job.crop = known.crop;
        }
        ExpectStoredFieldsEqual(job, known);
    }
}

TEST(JobFile, SlotsBeyondFiveAreReadAndDropped)
{
    cBatchSettings known;
    FillKnownJob(known);
    cBatchSettings job;
    cQVScene scene;
    ASSERT_TRUE(LoadJobBytes(JobBytes(2, KnownBlock(1, 7, 4, KnownEntries(2))), job, scene));
    ExpectStoredFieldsEqual(job, known);
}

TEST(JobFile, HugeCountsEndWithTheBytes)
{
    cBatchSettings known;
    FillKnownJob(known);
    // 2^32 - 1 filters declared, four present and the file ends: the four are read, the flag and the crop after
    // the list keep their values, and the block still succeeds.
    {
        cBatchSettings job;
        cQVScene scene;
        ASSERT_TRUE(LoadJobBytes(JobBytes(2, KnownBlock(0, 5, 0xFFFFFFFF, KnownEntries(2))), job, scene));
        ASSERT_EQ(job.filters.size(), 4u);
        EXPECT_FALSE(job.removeExif);
        EXPECT_EQ(job.crop, cRect());
        job.removeExif = known.removeExif;
        job.crop = known.crop;
        ExpectStoredFieldsEqual(job, known);
    }
    // 2^32 - 1 slots in a file that ends after the five: the record's five are read, the rest stays.
    {
        std::vector<uint8_t> block = KnownBlock(1, 5, 4, KnownEntries(2));
        cQVBytes head;
        head.u16(1).i32(3).i32(8).i32(1024).i32(768).i32(2).u8(1).u8(0).u8(1).u32(0xFFFFFFFF);
        for (const cSlot& slot : kSlots)
            head.i32(slot.kind).wide(slot.text);
        cBatchSettings job;
        cQVScene scene;
        ASSERT_TRUE(LoadJobBytes(JobBytes(2, head.bytes()), job, scene));
        EXPECT_EQ(Text(job.slotTexts[4]), u"끝");
        EXPECT_EQ(job.serialStart, 1);
        EXPECT_TRUE(job.filters.empty());
    }
}

TEST(JobFile, HeaderErrorsAndEmptyFiles)
{
    const std::vector<uint8_t> good = JobBytes(2, KnownBlock(1, 5, 4, KnownEntries(2)));
    auto withHeader = [&](uint32_t magic, uint32_t version) {
        std::vector<uint8_t> bytes = good;
        const auto head = cQVBytes().u32(magic).u32(version).bytes();
        std::copy(head.begin(), head.end(), bytes.begin());
        return bytes;
    };
    struct cCase
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t error;
    };
    const cCase cases[] = {
        {"seven bytes", std::vector<uint8_t>(good.begin(), good.begin() + 7), 2},
        {"document magic", withHeader(cQVFile::kDocumentMagic, 2), 2},
        {"version 3", withHeader(cQVFile::kJobMagic, 3), 3},
        {"version 2^32 - 1", withHeader(cQVFile::kJobMagic, 0xFFFFFFFF), 3},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cBatchSettings job;
        cQVScene scene;
        int32_t error = 0;
        EXPECT_FALSE(LoadJobBytes(c.bytes, job, scene, &error));
        EXPECT_EQ(error, c.error);
    }

    // A zero-byte job file loads as success and changes nothing, the scene included.
    KwTest::cTestFolder folder;
    const cWideString empty(folder.Join(u"empty.qvbp").c_str());
    ASSERT_TRUE(KwTest::WriteBytes(empty.GetText(), {}));
    cBatchSettings job;
    FillKnownJob(job);
    const std::vector<uint8_t> before = SettingsBytes(job);
    cQVScene scene;
    scene.GetRoot().InsertChild(0, new Quorvane::cQVImage());
    cQVFile file;
    EXPECT_TRUE(file.LoadJob(job, scene, empty));
    EXPECT_EQ(SettingsBytes(job), before);
    EXPECT_EQ(scene.GetRoot().GetChildren().size(), 1u);
    // A missing file: error 1.
    cQVFile missing;
    EXPECT_FALSE(missing.LoadJob(job, scene, cWideString(folder.Join(u"none.qvbp").c_str())));
    EXPECT_EQ(missing.GetError(), 1);
}

TEST(JobFile, EveryCutFailsWithTheRecordUnchangedOrKeepsTheFieldsAfterIt)
{
    const std::vector<uint8_t> block = KnownBlock(1, 5, 4, KnownEntries(2));
    const std::vector<uint8_t> full = JobBytes(2, block);
    const size_t blockStart = full.size() - block.size();
    cBatchSettings known;
    FillKnownJob(known);
    cBatchSettings start;
    start.previewSource = cWideString(u"start.png");
    start.InsertFilterById(0, 36);
    const std::vector<uint8_t> startBytes = SettingsBytes(start);

    auto load = [&](size_t length, cBatchSettings& job, cQVScene& scene) {
        EXPECT_TRUE(job.CopyFrom(start));
        scene.GetRoot().InsertChild(0, new Quorvane::cQVImage());
        return LoadJobBytes(std::vector<uint8_t>(full.begin(), full.begin() + length), job, scene);
    };
    for (size_t length = 1; length <= full.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "length " << length);
        cBatchSettings job;
        cQVScene scene;
        const bool ok = load(length, job, scene);
        // The load fails until the settings block's version is in; then it succeeds with what the bytes hold.
        ASSERT_EQ(ok, length >= blockStart + 2);
        if (!ok) {
            EXPECT_EQ(SettingsBytes(job), startBytes);
            EXPECT_TRUE(scene.GetRoot().GetChildren().empty());
        }
        EXPECT_EQ(Text(job.previewSource), u"start.png");
    }

    // Cut inside the date format (its count and one unit in): the fields before it are read, the date format and
    // every field after it keep the record's values; the filter list was not reached.
    {
        // Version 2, five int32 and three flags, the slot count, the five slots (16 + 8 + 8 + 10 + 10 bytes), the
        // serial start and digits, the upper-case flag.
        const size_t dateFormat = blockStart + 2 + 20 + 3 + 4 + 52 + 8 + 1;
        cBatchSettings job;
        cQVScene scene;
        ASSERT_TRUE(load(dateFormat + 6, job, scene));
        EXPECT_EQ(job.serialDigits, 3);
        EXPECT_TRUE(job.upperCaseName);
        EXPECT_EQ(Text(job.slotTexts[4]), u"끝");
        EXPECT_EQ(Text(job.dateFormat), u"yyyymmdd");
        EXPECT_EQ(job.folderMode, 1);
        EXPECT_EQ(job.jpegQuality, 95);
        EXPECT_TRUE(job.filters.empty());
    }
    // Cut after the filter list: everything but the remove-Exif flag and the crop.
    {
        cBatchSettings job;
        cQVScene scene;
        ASSERT_TRUE(load(full.size() - 17, job, scene));
        EXPECT_FALSE(job.removeExif);
        EXPECT_EQ(job.crop, cRect());
        job.removeExif = known.removeExif;
        job.crop = known.crop;
        ExpectStoredFieldsEqual(job, known);
    }
}

TEST(JobFile, SaveReplacesTheFileOnlyAfterACompleteWrite)
{
    KwTest::cTestFolder folder;
    cBatchSettings job;
    FillKnownJob(job);
    cQVScene scene;
    // A missing folder: nothing written, false.
    EXPECT_FALSE(cQVFile().SaveJob(job, scene, cWideString(folder.Join(u"none/job.qvbp").c_str())));
    // An existing file is replaced, and no temporary is left beside it.
    const cWideString path(folder.Join(u"job.qvbp").c_str());
    ASSERT_TRUE(KwTest::WriteBytes(path.GetText(), {1, 2, 3}));
    ASSERT_TRUE(cQVFile().SaveJob(job, scene, path));
    EXPECT_EQ(KwTest::ReadBytes(path.GetText()), JobBytes(2, KnownBlock(1, 5, 4, KnownEntries(2))));
    EXPECT_EQ(folder.Count(), 1u);
}

// The worker's own factory reads documents and writes them, like any picture format.
TEST(TQVFile, ABatchReadsAndWritesDocuments)
{
    KwTest::cTestFolder folder;
    const Painter::cPicture picture = WorkerTest::MakeGradient(7, 5);
    const std::u16string document = folder.Join(u"a.tqv");
    const std::u16string bitmap = folder.Join(u"b.bmp");
    ASSERT_TRUE(Quorvane::cTQVFile().Save(picture, document.c_str()));
    ASSERT_TRUE(WorkerTest::WritePicture(bitmap, picture));

    cBatchSettings job;
    WorkerTest::NameJob(job);
    job.changeExtension = true;
    job.newExtension = cWideString(u"tqv");
    job.slotKinds[1] = cBatchSettings::kSlotText;
    job.slotTexts[1] = cWideString(u"-out");
    cBatchRecordingSink sink;
    cBatchRunner runner;
    ASSERT_TRUE(runner.Run(job, nullptr, WorkerTest::PathList({document, bitmap}), &sink));
    const auto results = sink.GetResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_TRUE(results[1].ok);
    for (const char16_t* name : {u"a-out.tqv", u"b-out.tqv"}) {
        SCOPED_TRACE(name[0] == u'a' ? "a-out.tqv" : "b-out.tqv");
        const std::u16string out = folder.Join(u"New") + char16_t(std::filesystem::path::preferred_separator) + name;
        Painter::cPicture back;
        ASSERT_TRUE(Quorvane::cTQVFile().Load(back, out.c_str()));
        EXPECT_TRUE(PainterTest::SamePixels(picture, back));
    }
}

}  // namespace
