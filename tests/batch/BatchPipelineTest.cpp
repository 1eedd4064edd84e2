// The per-file pipeline of the batch worker, run synchronously: results and names, the skip rule, writer options,
// crop and Exif, and the failures that must leave files alone.

#include "batch/BatchRunner.h"
#include "batch/BatchThread.h"

#include "base/File.h"
#include "batch/OutputFolder.h"
#include "batch/PathIdentity.h"
#include "document/QVBackground.h"

#include "batch/CaseTwin.h"
#include "batch/FolderSpellings.h"
#include "batch/PathIdentitySeam.h"
#include "batch/WorkerTestFiles.h"
#include "support/HeldTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using Container::cWideString;
using KwTest::ReadBytes;
using KwTest::WriteBytes;
using Painter::cPicture;
using namespace WorkerTest;

namespace
{

// Renames in place to the text: a job that changes nothing but the name.
void RenameJob(cBatchSettings& job, const char16_t* text)
{
    job.Reset();
    job.folderMode = cBatchSettings::kFolderSource;
    job.slotKinds[0] = cBatchSettings::kSlotText;
    job.slotTexts[0].Assign(text);
}

// Renames in place to "photo_" and the file's number from 1, one digit.
void RenumberJob(cBatchSettings& job)
{
    RenameJob(job, u"photo_");
    job.slotKinds[1] = cBatchSettings::kSlotSerial;
    job.serialStart = 1;
    job.serialDigits = 1;
}

// Converts every file into the folder as a BMP of the same name.
void BmpIntoFolderJob(cBatchSettings& job, const std::u16string& folder)
{
    NameJob(job);
    job.folderMode = cBatchSettings::kFolderFixed;
    job.fixedFolder.Assign(folder.c_str());
    job.changeExtension = true;
    job.newExtension.Assign(u"bmp");
}

class BatchPipeline : public ::testing::Test
{
protected:
    // Writes a gradient picture of the size to the folder under the name; returns its path.
    std::u16string MakeInput(const std::u16string& name, int32_t width, int32_t height,
                             PictureFile::cExifInfo* exif = nullptr)
    {
        cPicture picture = MakeGradient(width, height);
        picture.SetMetadata(exif);
        const std::u16string path = folder.Join(name);
        EXPECT_TRUE(WritePicture(path, picture));
        return path;
    }

    std::vector<cBatchRecordingSink::cResult> Run(const cBatchSettings& job, const std::vector<std::u16string>& paths,
                                                  const Quorvane::cQVScene* scene = nullptr,
                                                  const PictureFile::cPictureFileFactory* factory = nullptr)
    {
        sink.Clear();
        EXPECT_TRUE(runner.Run(job, scene, PathList(paths), &sink, factory));
        return sink.GetResults();
    }

    std::u16string OutputFolder() const { return folder.Join(u"New"); }

    KwTest::cTestFolder folder;
    cBatchRunner runner;
    cBatchRecordingSink sink;
    cBatchSettings job;
};

TEST_F(BatchPipeline, EveryFileEndsTrueOrFalseWithItsOutputName)
{
    const std::u16string jpg = MakeInput(u"a.jpg", 40, 30);
    const std::u16string bmp = MakeInput(u"b.bmp", 20, 10);
    const std::u16string tga = MakeInput(u"c.tga", 16, 12);
    // An accepted extension without a reader, and a JPEG whose data ends early.
    const std::u16string tiff = folder.Join(u"d.tiff");
    ASSERT_TRUE(WriteBytes(tiff, ReadBytes(bmp)));
    const std::u16string truncated = folder.Join(u"e.jpg");
    std::vector<uint8_t> bytes = ReadBytes(jpg);
    bytes.resize(bytes.size() * 2 / 3);
    ASSERT_TRUE(WriteBytes(truncated, bytes));

    // Source name and serial: the serial counts the failed files too.
    NameJob(job);
    job.slotKinds[1] = cBatchSettings::kSlotSerial;
    const std::vector<std::u16string> inputs = {tiff, jpg, bmp, truncated, tga};
    const auto results = Run(job, inputs);

    struct Expected
    {
        bool ok;
        std::u16string name;
        int32_t width, height;
        BatchFailure failure;
    };
    const std::vector<Expected> expected = {{false, u"", 0, 0, BatchFailure::CannotRead},
                                            {true, u"a2.jpg", 40, 30, BatchFailure::None},
                                            {true, u"b3.bmp", 20, 10, BatchFailure::None},
                                            {false, u"", 0, 0, BatchFailure::CannotRead},
                                            {true, u"c5.tga", 16, 12, BatchFailure::None}};
    ASSERT_EQ(results.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].index, i);
        EXPECT_EQ(Text(results[i].inputPath), inputs[i]);
        EXPECT_EQ(results[i].ok, expected[i].ok);
        EXPECT_EQ(Text(results[i].outputName), expected[i].name);
        EXPECT_EQ(results[i].failure, expected[i].failure);
        if (!expected[i].ok)
            continue;
        const cPicture output = ReadPicture(OutputFolder() + u"/" + expected[i].name);
        EXPECT_EQ(output.GetWidth(), expected[i].width);
        EXPECT_EQ(output.GetHeight(), expected[i].height);
    }
    // The lossless formats carry the input's pixels.
    EXPECT_TRUE(PainterTest::SamePixels(ReadPicture(bmp), ReadPicture(OutputFolder() + u"/b3.bmp")));
    EXPECT_TRUE(PainterTest::SamePixels(ReadPicture(tga), ReadPicture(OutputFolder() + u"/c5.tga")));

    EXPECT_EQ(sink.GetProgress(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sink.GetFinishedCount(), 1u);
    EXPECT_EQ(runner.GetWorker().GetIndex(), 5u);
    // Only the outputs: no temporary file is left behind.
    EXPECT_EQ(FolderNames(OutputFolder()), (std::vector<std::u16string>{u"a2.jpg", u"b3.bmp", u"c5.tga"}));
}

TEST_F(BatchPipeline, SameFileJobIsSkippedOnlyWhenItChangesNothing)
{
    struct Case
    {
        const char* name;
        void (*change)(cBatchSettings&);
        // 0 none, 1 a watermark image, 2 a scene holding only a background.
        int scene;
        bool rewritten;
        int32_t width;
    };
    const Case cases[] = {
        {"unchanged", [](cBatchSettings&) {}, 0, false, 12},
        {"background only", [](cBatchSettings&) {}, 2, false, 12},
        {"filter", [](cBatchSettings& j) { j.InsertFilterById(0, 19); }, 0, true, 12},
        {"crop", [](cBatchSettings& j) { j.crop = cRect(0, 0, 4, 4); }, 0, true, 4},
        {"remove Exif", [](cBatchSettings& j) { j.removeExif = true; }, 0, true, 12},
        {"rotate by Exif", [](cBatchSettings& j) { j.rotateByExif = true; }, 0, true, 12},
        {"watermark", [](cBatchSettings&) {}, 1, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bytes after the picture, which a rewrite does not keep.
        const std::u16string input = MakeInput(u"p.bmp", 12, 8);
        std::vector<uint8_t> original = ReadBytes(input);
        original.insert(original.end(), 16, 0xAB);
        ASSERT_TRUE(WriteBytes(input, original));

        NameJob(job);
        job.folderMode = cBatchSettings::kFolderSource;
        c.change(job);
        std::unique_ptr<Quorvane::cQVScene> scene;
        if (c.scene == 1) {
            scene = MakeWatermarkScene(12, 8, 1, 1, 2, 0xFFFF0000);
        } else if (c.scene == 2) {
            scene = std::make_unique<Quorvane::cQVScene>();
            scene->GetRoot().InsertChild(0, new Quorvane::cQVBackground);
        }
        const auto results = Run(job, {input}, scene.get());
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].ok);
        EXPECT_EQ(Text(results[0].outputName), u"p.bmp");
        EXPECT_EQ(ReadBytes(input) != original, c.rewritten);
        EXPECT_EQ(ReadPicture(input).GetWidth(), c.width);
        EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::u16string>{u"p.bmp"});
    }
}

TEST_F(BatchPipeline, JobQualityReachesOnlyJpegWriters)
{
    const std::u16string input = MakeInput(u"o.bmp", 8, 8);
    const char16_t* extensions[] = {u"jpg", u"JPG", u"jpe", u"jpeg", u"bmp", u"tga", u"png"};
    for (const char16_t* extension : extensions) {
        const std::u16string ext(extension);
        SCOPED_TRACE(std::string(ext.begin(), ext.end()));
        cRecordingFactory factory(cRecordingFactory::Mode::Record);
        NameJob(job);
        job.changeExtension = true;
        job.newExtension.Assign(extension);
        job.jpegQuality = 42;
        const auto results = Run(job, {input}, nullptr, &factory);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].ok);
        EXPECT_EQ(Text(results[0].outputName), u"o." + ext);

        const auto records = factory.GetRecords();
        ASSERT_EQ(records.size(), 1u);
        // The temporary file keeps the target's extension.
        EXPECT_EQ(records[0].extension, ext);
        PictureFile::cSaveOptions expected;
        const bool jpeg = ext == u"jpg" || ext == u"JPG" || ext == u"jpe" || ext == u"jpeg";
        if (jpeg)
            expected.quality = 42;
        EXPECT_EQ(std::memcmp(&records[0].options, &expected, sizeof(expected)), 0);
    }
}

TEST_F(BatchPipeline, CropAppliesInsideThePictureAndDecidesTheExifRecord)
{
    const std::u16string input = MakeInput(u"x.jpg", 40, 30, MakeExif(1));
    struct Case
    {
        cRect crop;
        bool watermark;
        int32_t width, height;
        bool exif;
    };
    const Case cases[] = {
        {cRect(0, 0, 0, 0), false, 40, 30, true},
        {cRect(-1, 0, 10, 10), false, 40, 30, true},   // sticks out on the left
        {cRect(0, 0, 41, 30), false, 40, 30, true},    // sticks out on the right
        {cRect(5, 5, 5, 20), false, 40, 30, true},     // width 0
        {cRect(12, 5, 2, 20), false, 40, 30, true},    // reversed
        {cRect(0, 0, 40, 30), false, 40, 30, false},   // the whole picture, edges included: a crop
        {cRect(2, 3, 12, 10), false, 10, 7, false},
        {cRect(2, 3, 12, 10), true, 10, 7, true},
        {cRect(0, 0, 0, 0), true, 40, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.crop.left << "," << c.crop.top << "," << c.crop.right << ","
                                        << c.crop.bottom << " watermark " << c.watermark);
        NameJob(job);
        job.crop = c.crop;
        const auto scene = MakeWatermarkScene(40, 30, 0, 0, 4, 0xFFFF0000);
        const auto results = Run(job, {input}, c.watermark ? scene.get() : nullptr);
        ASSERT_EQ(results.size(), 1u);
        ASSERT_TRUE(results[0].ok);
        const cPicture output = ReadPicture(OutputFolder() + u"/x.jpg");
        EXPECT_EQ(output.GetWidth(), c.width);
        EXPECT_EQ(output.GetHeight(), c.height);
        const auto* exif = dynamic_cast<const PictureFile::cExifInfo*>(output.GetMetadata());
        EXPECT_EQ(exif != nullptr, c.exif);
    }
}

TEST_F(BatchPipeline, ExifTurnComesBeforeTheExifRemoval)
{
    // A 40 x 30 picture stored for orientation 6: upright it is 30 x 40, the stored bottom-left corner on top.
    const std::u16string input = MakeInput(u"six.jpg", 40, 30, MakeExif(6));
    cPicture stored;
    ASSERT_TRUE(stored.CopyFrom(ReadPicture(input)));
    // Colours survive two JPEG rounds within this distance on the smooth gradient.
    const auto near = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 24)
                return false;
        return true;
    };
    struct Case
    {
        bool rotateByExif, removeExif;
        bool turned;
        // The Orientation the output's Exif record holds; 0: the output has no record.
        uint32_t orientation;
    };
    const Case cases[] = {
        {false, false, false, 6},
        {true, false, true, 1},
        {false, true, false, 0},
        // Turned upright by the record first, then the record goes.
        {true, true, true, 0},
    };
    for (bool watermark : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "rotate by Exif " << c.rotateByExif << " remove Exif " << c.removeExif
                                            << " watermark " << watermark);
            NameJob(job);
            job.rotateByExif = c.rotateByExif;
            job.removeExif = c.removeExif;
            // A small mark in the middle, away from the corner that is looked at.
            const auto scene = MakeWatermarkScene(40, 30, 18, 13, 4, 0xFFFF0000);
            const auto results = Run(job, {input}, watermark ? scene.get() : nullptr);
            ASSERT_EQ(results.size(), 1u);
            ASSERT_TRUE(results[0].ok);
            cPicture output;
            ASSERT_TRUE(output.CopyFrom(ReadPicture(OutputFolder() + u"/six.jpg")));
            EXPECT_EQ(output.GetWidth(), c.turned ? 30 : 40);
            EXPECT_EQ(output.GetHeight(), c.turned ? 40 : 30);
            const uint32_t corner = PainterTest::PixelAt(stored, 0, c.turned ? 29 : 0);
            EXPECT_TRUE(near(PainterTest::PixelAt(output, 0, 0), corner))
                << std::hex << PainterTest::PixelAt(output, 0, 0) << " against " << corner;
            const auto* exif = dynamic_cast<const PictureFile::cExifInfo*>(output.GetMetadata());
            EXPECT_EQ(exif != nullptr ? exif->GetOrientation() : 0u, c.orientation);
        }
    }
}

TEST_F(BatchPipeline, FailedWriteLeavesTheTargetAndNoTemporaryFile)
{
    for (auto mode : {cRecordingFactory::Mode::Fail, cRecordingFactory::Mode::Throw}) {
        SCOPED_TRACE(int(mode));
        const std::u16string first = MakeInput(u"f.bmp", 6, 6);
        const std::u16string second = MakeInput(u"g.bmp", 6, 6);
        std::filesystem::create_directories(std::filesystem::path(OutputFolder()));
        const std::vector<uint8_t> old = {'o', 'l', 'd'};
        ASSERT_TRUE(WriteBytes(OutputFolder() + u"/f.bmp", old));
        std::filesystem::remove(std::filesystem::path(OutputFolder() + u"/g.bmp"));

        // The failing factory fails every write; a second run with the ordinary factory shows the worker goes on.
        cRecordingFactory failing(mode);
        NameJob(job);
        auto results = Run(job, {first, second}, nullptr, &failing);
        ASSERT_EQ(results.size(), 2u);
        EXPECT_FALSE(results[0].ok);
        EXPECT_FALSE(results[1].ok);
        EXPECT_TRUE(Text(results[0].outputName).empty());
        EXPECT_EQ(ReadBytes(OutputFolder() + u"/f.bmp"), old);
        EXPECT_EQ(FolderNames(OutputFolder()), std::vector<std::u16string>{u"f.bmp"});
        EXPECT_EQ(failing.GetRecords().size(), 2u);

        results = Run(job, {first, second});
        ASSERT_EQ(results.size(), 2u);
        EXPECT_TRUE(results[0].ok);
        EXPECT_TRUE(results[1].ok);
        EXPECT_TRUE(PainterTest::SamePixels(ReadPicture(first), ReadPicture(OutputFolder() + u"/f.bmp")));
    }
}

TEST_F(BatchPipeline, ReadOnlyOutputIsLeftAloneAndEndsCannotWrite)
{
    namespace fs = std::filesystem;
    const std::u16string first = MakeInput(u"r.bmp", 6, 6);
    const std::u16string second = MakeInput(u"w.bmp", 6, 6);
    fs::create_directories(fs::path(OutputFolder()));
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    const std::u16string locked = OutputFolder() + u"/r.bmp";
    ASSERT_TRUE(WriteBytes(locked, old));
    ASSERT_TRUE(WriteBytes(OutputFolder() + u"/w.bmp", old));
    // No write permission for anyone (the read-only attribute on Windows). Tests may run as the super-user, who could
    // still open the file for writing: the mode alone must decide. Writable again at the end, so the folder goes.
    fs::permissions(fs::path(locked), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    struct cWritableAgain
    {
        fs::path path;
        ~cWritableAgain()
        {
            std::error_code error;
            fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
        }
    } writableAgain{fs::path(locked)};

    NameJob(job);
    const auto results = Run(job, {first, second});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].ok);
    EXPECT_EQ(results[0].failure, BatchFailure::CannotWrite);
    EXPECT_EQ(ReadBytes(locked), old);
    // A writable output beside it is still replaced, and no temporary file stays.
    EXPECT_TRUE(results[1].ok);
    EXPECT_TRUE(PainterTest::SamePixels(ReadPicture(second), ReadPicture(OutputFolder() + u"/w.bmp")));
    EXPECT_EQ(FolderNames(OutputFolder()), (std::vector<std::u16string>{u"r.bmp", u"w.bmp"}));
}

TEST_F(BatchPipeline, PictureEmptiedByTheStepsWritesNothing)
{
    const std::u16string input = MakeInput(u"e.bmp", 6, 6);
    for (bool watermark : {false, true}) {
        SCOPED_TRACE(watermark);
        NameJob(job);
        job.resizeMode = cBatchSettings::kResizeWidth;
        job.width = -5;
        const auto scene = MakeWatermarkScene(6, 6, 0, 0, 2, 0xFFFF0000);
        // A first file of a sound size leaves its composite in the scene.
        const std::u16string good = MakeInput(u"good.bmp", 6, 6);
        cBatchSettings goodJob;
        NameJob(goodJob);
        Run(goodJob, {good}, watermark ? scene.get() : nullptr);
        std::filesystem::remove(std::filesystem::path(OutputFolder() + u"/good.bmp"));

        const auto results = Run(job, {input}, watermark ? scene.get() : nullptr);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].ok);
        EXPECT_TRUE(FolderNames(OutputFolder()).empty());
    }
}

TEST_F(BatchPipeline, NameThatLeavesTheFolderWritesNothing)
{
    // The input sits two folders deep in the test folder, so that every escape the names try stays inside
    // the test folder, where nothing else writes.
    std::filesystem::create_directories(folder.Path() / "in" / "deep");
    const std::u16string input = MakeInput(u"in/deep/n.bmp", 6, 6);
    const std::filesystem::path inputFolder = std::filesystem::path(input).parent_path();
    // Every path below the test folder, relative to it.
    const auto tree = [this] {
        std::vector<std::u16string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
            names.push_back(std::filesystem::relative(entry.path(), folder.Path()).u16string());
        std::sort(names.begin(), names.end());
        return names;
    };
    struct Case
    {
        const char* name;
        void (*change)(cBatchSettings&);
    };
    const Case cases[] = {
        {"slot text", [](cBatchSettings& j) {
             j.slotKinds[1] = cBatchSettings::kSlotText;
             j.slotTexts[1].Assign(u"/../../escaped");
         }},
        {"sub-folder", [](cBatchSettings& j) { j.subFolder.Assign(u".."); }},
        {"extension", [](cBatchSettings& j) {
             j.changeExtension = true;
             j.newExtension.Assign(u"bmp/../../x");
         }},
    };
    const auto before = tree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NameJob(job);
        c.change(job);
        const auto results = Run(job, {input});
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].ok);
        EXPECT_TRUE(Text(results[0].outputName).empty());
        // No folder was made, nothing was written beside the input or above it.
        EXPECT_EQ(FolderNames(inputFolder), std::vector<std::u16string>{u"n.bmp"});
        EXPECT_EQ(tree(), before);
    }
}

// Two inputs x.png and x.bmp in one folder, inverted into "bmp" files in a fixed folder that names that folder in
// every spelling a user or a tool may give it. The first file's output would replace the second input: it ends False
// for that reason and writes nothing, and the second input is converted as its own output from its own picture.
// With the files the other way round the first writes x.bmp as the job asks, and the second's output is then an
// earlier output. One pool thread and eight (reads ahead, saves behind) give the same.
TEST_F(BatchPipeline, OutputOverALaterInputFailsAndThatInputIsReadIntact)
{
    const std::u16string sep(1, char16_t(std::filesystem::path::preferred_separator));
    // The current folder of the relative spelling; restored at the end.
    const std::filesystem::path current = std::filesystem::current_path();
    struct cRestore
    {
        std::filesystem::path path;
        ~cRestore() { std::filesystem::current_path(path); }
    } restore{current};
    std::filesystem::current_path(folder.Path());

    int32_t number = 0;
    // Also where the file system numbers nothing: the portable spellings are told by their normal form alone.
    for (const int32_t threads : {1, 8, -1}) {
        KwTest::cPoolThreads pool(std::abs(threads));
        std::optional<BatchTest::cIdSeamScope> seam;
        if (threads < 0)
            seam.emplace(BatchTest::ZeroNumbers);
        // Each case in a fresh folder "c<n>" with a parent "p<n>" below the test folder.
        const auto fresh = [&](std::filesystem::path& dir) {
            const std::string name = std::to_string(number++);
            dir = folder.Path() / ("p" + name) / ("c" + name);
            std::filesystem::create_directories(dir);
        };
        struct cSpelled
        {
            std::string name;
            std::u16string path;
        };
        // The portable spellings of a folder dir.
        const auto spellings = [&](const std::filesystem::path& dir) {
            const std::u16string plain = dir.u16string();
            const std::u16string parent = dir.parent_path().u16string();
            const std::u16string leaf = dir.filename().u16string();
            return std::vector<cSpelled>{
                {"plain", plain},
                {"trailing separator", plain + sep},
                {"repeated separators", parent + sep + sep + leaf + sep + sep},
                {"dot", parent + sep + u"." + sep + leaf + sep + u"."},
                {"dot-dot", plain + sep + u".." + sep + leaf},
                {"relative", std::filesystem::relative(dir, folder.Path()).u16string()},
            };
        };
        // Every spelling once: the portable ones, then those of this system.
        for (size_t index = 0;; ++index) {
            std::filesystem::path dir;
            fresh(dir);
            std::vector<cSpelled> all = spellings(dir);
            WorkerTest::cFolderSpellings system(dir, dir.parent_path());
            if (!seam)
                for (const auto& spelling : system.Get())
                    all.push_back({spelling.name, spelling.path});
            if (index >= all.size())
                break;
            const cSpelled& spelled = all[index];
            SCOPED_TRACE(::testing::Message() << spelled.name << " (" << testing::PrintToString(spelled.path)
                                              << "), " << threads << " thread(s)");
            const std::u16string png = dir.u16string() + sep + u"x.png";
            const std::u16string bmp = dir.u16string() + sep + u"x.bmp";
            ASSERT_TRUE(WritePicture(png, MakeGradient(6, 4)));
            ASSERT_TRUE(WritePicture(bmp, MakeGradient(5, 3)));
            const cPicture original = ReadPicture(bmp);

            cBatchSettings j;
            BmpIntoFolderJob(j, spelled.path);
            j.InsertFilterById(0, 19);
            const auto results = Run(j, {png, bmp});
            ASSERT_EQ(results.size(), 2u);
            EXPECT_FALSE(results[0].ok);
            EXPECT_EQ(results[0].failure, BatchFailure::LaterInput);
            EXPECT_TRUE(results[1].ok);
            EXPECT_EQ(Text(results[1].outputName), u"x.bmp");
            // x.bmp is its own picture inverted, not x.png's.
            const cPicture output = ReadPicture(bmp);
            EXPECT_EQ(output.GetWidth(), 5);
            EXPECT_EQ(output.GetHeight(), 3);
            for (int32_t y = 0; y < std::min(3, output.GetHeight()); ++y)
                for (int32_t x = 0; x < std::min(5, output.GetWidth()); ++x)
                    EXPECT_EQ(PainterTest::PixelAt(output, x, y),
                              (PainterTest::PixelAt(original, x, y) ^ 0x00FFFFFFu)) << x << "," << y;
            EXPECT_EQ(FolderNames(dir), (std::vector<std::u16string>{u"x.bmp", u"x.png"}));

            // The other way round: an earlier input may be replaced as the job asks, but not once the earlier file
            // wrote its own output there.
            const auto again = Run(j, {bmp, png});
            ASSERT_EQ(again.size(), 2u);
            EXPECT_TRUE(again[0].ok);
            EXPECT_FALSE(again[1].ok);
            EXPECT_EQ(again[1].failure, BatchFailure::EarlierOutput);
            EXPECT_EQ(ReadPicture(bmp).GetWidth(), 5);
        }
    }
}

// A hard link is a spelling that only the file's number tells: an output that is a hard link of a later input is
// that input.
TEST_F(BatchPipeline, HardLinkOfALaterInputIsThatInput)
{
    const std::u16string png = MakeInput(u"x.png", 6, 4);
    const std::u16string bmp = MakeInput(u"y.bmp", 5, 3);
    const std::vector<uint8_t> before = ReadBytes(bmp);
    std::filesystem::create_directories(folder.Path() / "out");
    std::error_code error;
    std::filesystem::create_hard_link(std::filesystem::path(bmp), folder.Path() / "out" / "x.bmp", error);
    if (error)
        GTEST_SKIP() << "no hard links here: " << error.message();
    for (const int32_t threads : {1, 8}) {
        SCOPED_TRACE(threads);
        KwTest::cPoolThreads pool(threads);
        BmpIntoFolderJob(job, (folder.Path() / "out").u16string());
        job.InsertFilterById(0, 19);
        const auto results = Run(job, {png, bmp});
        ASSERT_EQ(results.size(), 2u);
        EXPECT_FALSE(results[0].ok);
        EXPECT_EQ(results[0].failure, BatchFailure::LaterInput);
        EXPECT_TRUE(results[1].ok);
        EXPECT_EQ(ReadBytes(bmp), before);
        EXPECT_EQ(ReadPicture((folder.Path() / "out" / "y.bmp").u16string()).GetWidth(), 5);
        std::filesystem::remove(folder.Path() / "out" / "y.bmp");
    }
}

// Binding a run asks the file system nothing (it runs on the window's thread); the worker measures the inputs.
TEST_F(BatchPipeline, InputsAreMeasuredByTheWorkerNotByBind)
{
    static std::atomic<int32_t> looked{0};
    BatchTest::cIdSeamScope seam([](const std::u16string&, PathIdentityDetail::sFileId&) { ++looked; });
    const std::u16string a = MakeInput(u"a.bmp", 2, 2);
    const std::u16string b = MakeInput(u"b.bmp", 2, 2);
    NameJob(job);
    KwTest::cPoolThreads pool(1);
    cBatchThread thread;
    looked = 0;
    ASSERT_TRUE(thread.Bind(job, nullptr, PathList({a, b}), &sink));
    EXPECT_EQ(looked.load(), 0);
    EXPECT_TRUE(thread.Step());
    EXPECT_GE(looked.load(), 2);
}

// On file systems whose numbers do not identify (every number 0, or one number for all), a file is never reported
// written when it was not, and same-named files in other folders never stand in each other's way.
TEST_F(BatchPipeline, NumbersThatDoNotIdentifyNeitherSkipAWriteNorRefuseAStranger)
{
    struct Seam
    {
        const char* name;
        PathIdentityDetail::IdSeam seam;
        // Every file is written; else a refusal may show as "False", never as an unwritten "True".
        bool allWritten;
    };
    const Seam seams[] = {{"zero", BatchTest::ZeroNumbers, true}, {"shared", BatchTest::SharedNumber, false}};
    int32_t round = 0;
    for (const Seam& s : seams)
        for (const int32_t threads : {1, 8}) {
            SCOPED_TRACE(::testing::Message() << s.name << ", " << threads << " thread(s)");
            KwTest::cPoolThreads pool(threads);
            BatchTest::cIdSeamScope seam(s.seam);
            const std::filesystem::path dir = folder.Path() / ("r" + std::to_string(round++));
            std::filesystem::create_directories(dir);
            const auto at = [&](const char* name) { return (dir / name).u16string(); };
            // The file holds a picture of that width in that colour.
            const auto holds = [](const std::u16string& path, int32_t width, uint32_t colour) {
                const cPicture picture = ReadPicture(path);
                return picture.GetWidth() == width && (PainterTest::PixelAt(picture, 0, 0) & 0xFFFFFF) == colour;
            };

            // Renamed in place over an older output set of other pictures (other sizes too).
            const cPicture red = PainterTest::MakeFilled(8, 6, 0xFFFF0000);
            const cPicture green = PainterTest::MakeFilled(7, 5, 0xFF00FF00);
            const int32_t widths[] = {8, 7};
            const uint32_t colours[] = {0xFF0000, 0x00FF00};
            ASSERT_TRUE(WritePicture(at("p1.bmp"), red));
            ASSERT_TRUE(WritePicture(at("p2.bmp"), green));
            ASSERT_TRUE(WritePicture(at("photo_1.bmp"), PainterTest::MakeFilled(4, 4, 0xFF0000FF)));
            ASSERT_TRUE(WritePicture(at("photo_2.bmp"), PainterTest::MakeFilled(3, 3, 0xFF0000FF)));
            cBatchSettings rename;
            RenumberJob(rename);
            const auto renamed = Run(rename, {at("p1.bmp"), at("p2.bmp")});
            ASSERT_EQ(renamed.size(), 2u);
            for (size_t i = 0; i < 2; ++i) {
                SCOPED_TRACE(i);
                EXPECT_TRUE(renamed[i].ok || !s.allWritten);
                if (renamed[i].ok) {
                    EXPECT_TRUE(holds(at(i == 0 ? "photo_1.bmp" : "photo_2.bmp"), widths[i], colours[i]));
                }
            }

            // Same-named files in two folders, converted in place, twice (the second time over the outputs).
            if (!s.allWritten)
                continue;
            const std::filesystem::path y2019 = dir / "2019";
            const std::filesystem::path y2020 = dir / "2020";
            std::filesystem::create_directories(y2019);
            std::filesystem::create_directories(y2020);
            ASSERT_TRUE(WritePicture((y2019 / "a.bmp").u16string(), red));
            ASSERT_TRUE(WritePicture((y2020 / "a.bmp").u16string(), green));
            ASSERT_TRUE(WritePicture((y2020 / "b.bmp").u16string(), red));
            cBatchSettings convert;
            NameJob(convert);
            convert.folderMode = cBatchSettings::kFolderSource;
            convert.changeExtension = true;
            convert.newExtension.Assign(u"png");
            for (int32_t run = 0; run < 2; ++run) {
                SCOPED_TRACE(run);
                const auto converted = Run(convert, {(y2019 / "a.bmp").u16string(), (y2020 / "a.bmp").u16string(),
                                                     (y2020 / "b.bmp").u16string()});
                ASSERT_EQ(converted.size(), 3u);
                for (const auto& result : converted)
                    EXPECT_TRUE(result.ok) << static_cast<int>(result.failure);
                EXPECT_TRUE(holds((y2019 / "a.png").u16string(), 8, 0xFF0000));
                EXPECT_TRUE(holds((y2020 / "a.png").u16string(), 7, 0x00FF00));
            }
        }
}

// An input that did not end "True" is still the user's only copy of its picture: no later output of the run replaces
// it, whether the input was refused, could not be read or could not be written. Renumbering files in place in the
// order that renames each over the next must convert none of them, with one pool thread and with eight.
TEST_F(BatchPipeline, AnInputThatDidNotEndTrueKeepsItsFile)
{
    namespace fs = std::filesystem;
    struct Case
    {
        const char* name;
        // The inputs in list order; an empty picture writes broken JPEG bytes instead.
        std::vector<std::pair<std::string, uint32_t>> inputs;
        // A read-only stranger that the first output would replace; empty: none.
        std::string locked;
        std::vector<BatchFailure> failures;
    };
    const uint32_t red = 0xFFFF0000, blue = 0xFF0000FF, green = 0xFF00FF00;
    const Case cases[] = {
        {"descending", {{"photo_2.bmp", red}, {"photo_1.bmp", blue}}, "",
         {BatchFailure::LaterInput, BatchFailure::EarlierInput}},
        {"ascending", {{"photo_1.bmp", blue}, {"photo_2.bmp", red}}, "", {BatchFailure::None, BatchFailure::None}},
        {"failed write", {{"photo_2.bmp", red}, {"z.bmp", green}}, "photo_1.bmp",
         {BatchFailure::CannotWrite, BatchFailure::EarlierInput}},
        {"failed read", {{"photo_2.bmp", 0}, {"z.bmp", green}}, "", {BatchFailure::CannotRead, BatchFailure::EarlierInput}},
    };
    int32_t round = 0;
    for (const Case& c : cases)
        for (const int32_t threads : {1, 8}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << threads << " thread(s)");
            KwTest::cPoolThreads pool(threads);
            const fs::path dir = folder.Path() / ("k" + std::to_string(round++));
            fs::create_directories(dir);
            std::vector<std::u16string> paths;
            std::vector<std::vector<uint8_t>> before;
            for (const auto& [name, colour] : c.inputs) {
                paths.push_back((dir / name).u16string());
                if (colour != 0)
                    ASSERT_TRUE(WritePicture(paths.back(), PainterTest::MakeFilled(5, 4, colour)));
                else
                    ASSERT_TRUE(WriteBytes(paths.back(), {0xFF, 0xD8, 0xFF}));
                before.push_back(ReadBytes(paths.back()));
            }
            std::optional<fs::path> locked;
            if (!c.locked.empty()) {
                locked = dir / c.locked;
                ASSERT_TRUE(WriteBytes(locked->u16string(), {'o', 'l', 'd'}));
                fs::permissions(*locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
            }

            cBatchSettings renumber;
            RenumberJob(renumber);
            const auto results = Run(renumber, paths);
            if (locked)
                fs::permissions(*locked, fs::perms::owner_write, fs::perm_options::add);
            ASSERT_EQ(results.size(), c.failures.size());
            for (size_t i = 0; i < results.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(results[i].ok, c.failures[i] == BatchFailure::None);
                EXPECT_EQ(results[i].failure, c.failures[i]);
            }
            // Every input that did not end "True" holds what it held.
            for (size_t i = 0; i < paths.size(); ++i)
                if (!results[i].ok) {
                    EXPECT_EQ(ReadBytes(paths[i]), before[i]) << i;
                }
        }
}

// Where the file system numbers nothing (every number 0), an output folder that is the input folder under a second
// path shares no key with it. An existing output with a later input's name, size and write time is taken for that
// input; one that differs in its write time is a stranger and is replaced.
TEST_F(BatchPipeline, AnOutputThatLooksLikeALaterInputIsThatInput)
{
    namespace fs = std::filesystem;
    BatchTest::cIdSeamScope zero(BatchTest::ZeroNumbers);
    int32_t round = 0;
    for (const bool alias : {true, false})
        for (const int32_t threads : {1, 8}) {
            SCOPED_TRACE(::testing::Message() << (alias ? "alias" : "stranger") << ", " << threads << " thread(s)");
            KwTest::cPoolThreads pool(threads);
            const fs::path dir = folder.Path() / ("a" + std::to_string(round++));
            const fs::path in = dir / "in";
            const fs::path second = dir / "second";
            fs::create_directories(in);
            fs::create_directories(second);
            const std::u16string png = (in / "x.png").u16string();
            const std::u16string bmp = (in / "x.bmp").u16string();
            ASSERT_TRUE(WritePicture(png, MakeGradient(6, 4)));
            ASSERT_TRUE(WritePicture(bmp, MakeGradient(5, 3)));
            // The second path's view of the input folder: the same bytes, name and write time (set on both, since
            // some systems keep only whole seconds of a time that is set).
            fs::copy_file(in / "x.bmp", second / "x.bmp");
            const auto time = fs::last_write_time(in / "x.bmp") - std::chrono::hours(1);
            fs::last_write_time(in / "x.bmp", time);
            fs::last_write_time(second / "x.bmp", alias ? time : time - std::chrono::seconds(60));

            cBatchSettings j;
            BmpIntoFolderJob(j, second.u16string());
            const auto results = Run(j, {png, bmp});
            ASSERT_EQ(results.size(), 2u);
            if (alias) {
                EXPECT_FALSE(results[0].ok);
                EXPECT_EQ(results[0].failure, BatchFailure::LaterInput);
                EXPECT_TRUE(results[1].ok);
                EXPECT_EQ(ReadPicture((second / "x.bmp").u16string()).GetWidth(), 5);
            } else {
                EXPECT_TRUE(results[0].ok);
                EXPECT_EQ(results[1].failure, BatchFailure::EarlierOutput);
                EXPECT_EQ(ReadPicture((second / "x.bmp").u16string()).GetWidth(), 6);
            }
        }
}

// A job that changes nothing writes nothing only for a file that is its own output beyond doubt. A stranger that
// shares the input's number, size and write time is written over; a second name of the file with its very bytes is
// left as it is. A volume serial of 0 tells no folder apart: it refuses no stranger either.
TEST_F(BatchPipeline, OnlyTheSameFileIsSkipped)
{
    namespace fs = std::filesystem;
    int32_t round = 0;
    for (const bool sameBytes : {false, true})
        for (const int32_t threads : {1, 8}) {
            SCOPED_TRACE(::testing::Message() << (sameBytes ? "same bytes" : "stranger") << ", " << threads
                                              << " thread(s)");
            KwTest::cPoolThreads pool(threads);
            BatchTest::cIdSeamScope shared(BatchTest::SharedNumber);
            const fs::path dir = folder.Path() / ("s" + std::to_string(round++));
            fs::create_directories(dir);
            const std::u16string input = (dir / "p1.bmp").u16string();
            const std::u16string output = (dir / "photo_1.bmp").u16string();
            ASSERT_TRUE(WritePicture(input, PainterTest::MakeFilled(8, 6, 0xFFFF0000)));
            if (sameBytes)
                fs::copy_file(fs::path(input), fs::path(output));
            else
                ASSERT_TRUE(WritePicture(output, PainterTest::MakeFilled(8, 6, 0xFF0000FF)));
            const auto old = fs::last_write_time(fs::path(input)) - std::chrono::hours(24);
            fs::last_write_time(fs::path(input), old);
            fs::last_write_time(fs::path(output), old);

            cBatchSettings rename;
            RenameJob(rename, u"photo_1");
            const auto results = Run(rename, {input});
            ASSERT_EQ(results.size(), 1u);
            EXPECT_TRUE(results[0].ok);
            EXPECT_EQ(PainterTest::PixelAt(ReadPicture(output), 0, 0) & 0xFFFFFF, 0xFF0000u);
            // The same bytes need no write.
            if (sameBytes) {
                EXPECT_EQ(fs::last_write_time(fs::path(output)), old);
            }
        }

    // Two folders on a volume of serial 0 that number their roots alike: M\x.png into N as "bmp" is no later input
    // M\x.bmp.
    BatchTest::cIdSeamScope serialZero([](const std::u16string& path, PathIdentityDetail::sFileId& id) {
        id.device = 0;
        if (path.size() >= 2 && (path.substr(path.size() - 2) == u"/M" || path.substr(path.size() - 2) == u"\\M" ||
                                 path.substr(path.size() - 2) == u"/N" || path.substr(path.size() - 2) == u"\\N"))
            id.file = 1;
    });
    const fs::path m = folder.Path() / "M";
    const fs::path n = folder.Path() / "N";
    fs::create_directories(m);
    fs::create_directories(n);
    ASSERT_TRUE(WritePicture((m / "x.png").u16string(), MakeGradient(6, 4)));
    ASSERT_TRUE(WritePicture((m / "x.bmp").u16string(), MakeGradient(5, 3)));
    cBatchSettings convert;
    BmpIntoFolderJob(convert, n.u16string());
    const auto converted = Run(convert, {(m / "x.png").u16string(), (m / "x.bmp").u16string()});
    ASSERT_EQ(converted.size(), 2u);
    EXPECT_TRUE(converted[0].ok) << static_cast<int>(converted[0].failure);
    EXPECT_EQ(converted[1].failure, BatchFailure::EarlierOutput);
}

// A rename that changes only the case of a name leaves that spelling on disk: where names ignore case the file is
// renamed (its bytes as they were), elsewhere the new name is a file of its own beside the input.
TEST_F(BatchPipeline, ACaseOnlyRenameLeavesTheNewSpellingOnDisk)
{
    namespace fs = std::filesystem;
    const bool windows = kNativeSeparator == u'\\';
    int32_t round = 0;
    for (const int32_t threads : {1, 8}) {
        SCOPED_TRACE(threads);
        KwTest::cPoolThreads pool(threads);
        const fs::path dir = folder.Path() / ("c" + std::to_string(round++));
        fs::create_directories(dir);
        const std::u16string input = (dir / "a.bmp").u16string();
        ASSERT_TRUE(WritePicture(input, MakeGradient(6, 4)));
        const std::vector<uint8_t> before = ReadBytes(input);
        cBatchSettings rename;
        RenameJob(rename, u"A");
        const auto results = Run(rename, {input});
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].ok);
        EXPECT_EQ(Text(results[0].outputName), u"A.bmp");
        if (windows) {
            EXPECT_EQ(FolderNames(dir), std::vector<std::u16string>{u"A.bmp"});
            EXPECT_EQ(ReadBytes((dir / "A.bmp").u16string()), before);
        } else {
            EXPECT_EQ(FolderNames(dir), (std::vector<std::u16string>{u"A.bmp", u"a.bmp"}));
            EXPECT_EQ(ReadBytes(input), before);
        }
        // Run again: the name is already the one on disk, and nothing changes.
        const auto again = Run(rename, {(dir / "A.bmp").u16string()});
        ASSERT_EQ(again.size(), 1u);
        EXPECT_TRUE(again[0].ok);
        EXPECT_EQ(Text(again[0].outputName), u"A.bmp");
    }
}

// An upper-case name written over a file of the lower-case name, the input itself or an older output, is the name on
// disk and in the result, with the new picture in it: where names ignore case a move over a file may keep the
// replaced file's spelling; elsewhere the upper-case name is a file of its own beside the lower-case one.
TEST_F(BatchPipeline, AnUpperCaseNameWrittenOverALowerCaseFileIsTheNameOnDisk)
{
    namespace fs = std::filesystem;
    const bool windows = kNativeSeparator == u'\\';
    int32_t round = 0;
    for (const bool inPlace : {true, false})
        for (const int32_t threads : {1, 8}) {
            SCOPED_TRACE(::testing::Message() << (inPlace ? "in place" : "over an older output") << ", " << threads
                                              << " thread(s)");
            KwTest::cPoolThreads pool(threads);
            const fs::path dir = folder.Path() / ("u" + std::to_string(round++));
            const fs::path out = inPlace ? dir : dir / "out";
            fs::create_directories(out);
            const std::u16string a = (dir / "a.bmp").u16string();
            const std::u16string b = (dir / "b.bmp").u16string();
            ASSERT_TRUE(WritePicture(a, PainterTest::MakeFilled(8, 6, 0xFFFF0000)));
            ASSERT_TRUE(WritePicture(b, PainterTest::MakeFilled(7, 5, 0xFF00FF00)));
            if (!inPlace) {
                ASSERT_TRUE(WritePicture((out / "a.bmp").u16string(), PainterTest::MakeFilled(3, 3, 0xFF0000FF)));
            }

            cBatchSettings upper;
            NameJob(upper);
            upper.folderMode = inPlace ? cBatchSettings::kFolderSource : cBatchSettings::kFolderFixed;
            upper.fixedFolder.Assign(out.u16string().c_str());
            upper.upperCaseName = true;
            // A size that no file there before has: the new pictures show.
            upper.resizeMode = cBatchSettings::kResizeBoth;
            upper.width = 4;
            upper.height = 2;
            const auto results = Run(upper, {a, b});
            ASSERT_EQ(results.size(), 2u);
            EXPECT_TRUE(results[0].ok);
            EXPECT_TRUE(results[1].ok);
            EXPECT_EQ(Text(results[0].outputName), u"A.bmp");
            EXPECT_EQ(Text(results[1].outputName), u"B.bmp");

            std::vector<std::u16string> names = {u"A.bmp", u"B.bmp"};
            if (!windows)
                names.push_back(u"a.bmp");
            if (!windows && inPlace)
                names.push_back(u"b.bmp");
            EXPECT_EQ(FolderNames(out), names);
            const uint32_t colours[] = {0xFF0000, 0x00FF00};
            for (size_t i = 0; i < 2; ++i) {
                const cPicture written = ReadPicture((out / (i == 0 ? "A.bmp" : "B.bmp")).u16string());
                EXPECT_EQ(written.GetWidth(), 4) << i;
                EXPECT_EQ(PainterTest::PixelAt(written, 0, 0) & 0xFFFFFF, colours[i]) << i;
            }
        }
}

// A folder that holds a.bmp and A.bmp, and a name asked as A.BMP. Where the asked name finds one of the two, the
// save replaces that one and the other keeps its name and picture: a rename to the asked spelling would leave the
// other file in the asked name's place. The result names the file that holds the new picture, as the disk spells
// it, and no temporary file is left.
TEST_F(BatchPipeline, AnAskedSpellingThatFindsTwoFilesMovesNeither)
{
    namespace fs = std::filesystem;
    struct Case
    {
        const char* name;
        bool inPlace;
        // Written first, then the name that differs only in case; input is one of them or neither.
        const char* first;
        const char* twin;
        const char* input;
    };
    const Case cases[] = {
        {"into another folder", false, "a.bmp", "A.bmp", nullptr},
        {"in place, input A.bmp", true, "a.bmp", "A.bmp", "A.bmp"},
        {"in place, input a.bmp, the other made first", true, "A.bmp", "a.bmp", "a.bmp"},
    };
    const auto text = [](const char* name) { return fs::path(name).u16string(); };
    const bool windows = kNativeSeparator == u'\\';
    int32_t round = 0;
    for (const Case& c : cases)
        for (const int32_t threads : {1, 8}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << threads << " thread(s)");
            KwTest::cPoolThreads pool(threads);
            const fs::path dir = folder.Path() / ("t" + std::to_string(round++));
            const fs::path out = c.inPlace ? dir : dir / "out";
            fs::create_directories(out);
            // Every file its own size: the file that holds the new picture (4 x 2, red) shows.
            const auto picture = [&c](const char* name) {
                if (c.input != nullptr && std::strcmp(name, c.input) == 0)
                    return PainterTest::MakeFilled(8, 6, 0xFFFF0000);
                return PainterTest::MakeFilled(std::strcmp(name, c.first) == 0 ? 3 : 5, 3, 0xFF0000FF);
            };
            ASSERT_TRUE(WritePicture((out / c.first).u16string(), picture(c.first)));
            ASSERT_TRUE(WritePicture((out / "staged.bmp").u16string(), picture(c.twin)));
            if (!MoveToCaseTwin(out / "staged.bmp", out / c.twin))
                GTEST_SKIP() << "this folder cannot hold names that differ only in case";
            const std::u16string input = c.input != nullptr ? (out / c.input).u16string() : (dir / "a.bmp").u16string();
            if (c.input == nullptr) {
                ASSERT_TRUE(WritePicture(input, PainterTest::MakeFilled(8, 6, 0xFFFF0000)));
            }
            const std::vector<uint8_t> firstBefore = ReadBytes((out / c.first).u16string());
            const std::vector<uint8_t> twinBefore = ReadBytes((out / c.twin).u16string());

            cBatchSettings upper;
            NameJob(upper);
            upper.folderMode = c.inPlace ? cBatchSettings::kFolderSource : cBatchSettings::kFolderFixed;
            upper.fixedFolder.Assign(out.u16string().c_str());
            upper.upperCaseName = true;
            upper.upperCaseExtension = true;
            upper.resizeMode = cBatchSettings::kResizeBoth;
            upper.width = 4;
            upper.height = 2;
            const auto results = Run(upper, {input});
            ASSERT_EQ(results.size(), 1u);
            ASSERT_TRUE(results[0].ok);
            const std::u16string name = Text(results[0].outputName);
            // Where lookups are exact the asked name is a file of its own; elsewhere it is one of the two.
            if (windows) {
                EXPECT_TRUE(name == u"A.BMP" || name == text(c.first) || name == text(c.twin))
                    << fs::path(name).string();
            } else {
                EXPECT_EQ(name, u"A.BMP");
            }

            std::vector<std::u16string> names = {text(c.first), text(c.twin)};
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
            std::sort(names.begin(), names.end());
            EXPECT_EQ(FolderNames(out), names);
            const cPicture written = ReadPicture((out / name).u16string());
            EXPECT_EQ(written.GetWidth(), 4);
            EXPECT_EQ(written.GetHeight(), 2);
            EXPECT_EQ(PainterTest::PixelAt(written, 0, 0) & 0xFFFFFF, 0xFF0000u);
            if (name != text(c.first)) {
                EXPECT_EQ(ReadBytes((out / c.first).u16string()), firstBefore) << c.first;
            }
            if (name != text(c.twin)) {
                EXPECT_EQ(ReadBytes((out / c.twin).u16string()), twinBefore) << c.twin;
            }
        }
}

// A rename that changes only the case, in a folder that also holds a stranger whose name differs only in case: the
// input leaves its name only for the asked one. It ends renamed, written anew or "False", and every name in the
// folder holds the picture it should.
TEST_F(BatchPipeline, ACaseOnlyRenameBesideAStrangerOfTheNameMovesNothingElse)
{
    namespace fs = std::filesystem;
    int32_t round = 0;
    for (const int32_t threads : {1, 8}) {
        SCOPED_TRACE(threads);
        KwTest::cPoolThreads pool(threads);
        const fs::path dir = folder.Path() / ("r" + std::to_string(round++));
        fs::create_directories(dir);
        const cPicture picture = MakeGradient(6, 4);
        ASSERT_TRUE(WritePicture((dir / "Ab.bmp").u16string(), picture));
        ASSERT_TRUE(WritePicture((dir / "staged.bmp").u16string(), PainterTest::MakeFilled(3, 3, 0xFF0000FF)));
        if (!MoveToCaseTwin(dir / "staged.bmp", dir / "ab.bmp"))
            GTEST_SKIP() << "this folder cannot hold names that differ only in case";
        const std::vector<uint8_t> inputBefore = ReadBytes((dir / "Ab.bmp").u16string());
        const std::vector<uint8_t> strangerBefore = ReadBytes((dir / "ab.bmp").u16string());

        cBatchSettings rename;
        RenameJob(rename, u"AB");
        const auto results = Run(rename, {(dir / "Ab.bmp").u16string()});
        ASSERT_EQ(results.size(), 1u);
        std::vector<std::u16string> names = {u"Ab.bmp", u"ab.bmp"};
        const std::u16string name = Text(results[0].outputName);
        if (results[0].ok) {
            EXPECT_TRUE(PainterTest::SamePixels(ReadPicture((dir / name).u16string()), picture));
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
            std::sort(names.begin(), names.end());
        } else {
            EXPECT_EQ(results[0].failure, BatchFailure::CannotWrite);
        }
        EXPECT_EQ(FolderNames(dir), names);
        if (name != u"Ab.bmp") {
            EXPECT_EQ(ReadBytes((dir / "Ab.bmp").u16string()), inputBefore);
        }
        if (name != u"ab.bmp") {
            EXPECT_EQ(ReadBytes((dir / "ab.bmp").u16string()), strangerBefore);
        }
    }
}

TEST_F(BatchPipeline, OutputOfAnEarlierFileIsNotWrittenAgain)
{
    // Three inputs that all become "same.bmp"; the unreadable one in front claims nothing.
    const std::u16string broken = folder.Join(u"same.jpg");
    ASSERT_TRUE(WriteBytes(broken, {0xFF, 0xD8, 0xFF}));
    const std::u16string first = MakeInput(u"same.png", 6, 4);
    const std::u16string second = MakeInput(u"same.tga", 5, 3);
    const std::u16string third = MakeInput(u"other.bmp", 4, 2);
    NameJob(job);
    job.slotKinds[0] = cBatchSettings::kSlotText;
    job.slotTexts[0].Assign(u"same");
    job.changeExtension = true;
    job.newExtension.Assign(u"bmp");
    const auto results = Run(job, {broken, first, second, third});
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].failure, BatchFailure::CannotRead);
    EXPECT_TRUE(results[1].ok);
    EXPECT_EQ(Text(results[1].outputName), u"same.bmp");
    for (size_t i : {size_t(2), size_t(3)}) {
        EXPECT_FALSE(results[i].ok) << i;
        EXPECT_EQ(results[i].failure, BatchFailure::EarlierOutput) << i;
        EXPECT_TRUE(Text(results[i].outputName).empty()) << i;
    }
    // The first output stays, and nothing else was written.
    EXPECT_TRUE(PainterTest::SamePixels(ReadPicture(first), ReadPicture(OutputFolder() + u"/same.bmp")));
    EXPECT_EQ(FolderNames(OutputFolder()), std::vector<std::u16string>{u"same.bmp"});

}

// A file that the run leaves as it is, or (where names ignore case) only renames to another case, ends "True" with
// that name: a later file of the run may not write over it, just as over an output that the run wrote.
TEST_F(BatchPipeline, AFileLeftAsItIsClaimsItsName)
{
    namespace fs = std::filesystem;
    struct Case
    {
        const char* name;
        const char* first;
        const char16_t* renamedTo;
        const char16_t* output;
    };
    const Case cases[] = {{"skipped", "photo.bmp", u"photo", u"photo.bmp"}, {"case renamed", "a.bmp", u"A", u"A.bmp"}};
    int32_t round = 0;
    for (const Case& c : cases)
        for (const int32_t threads : {1, 8}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << threads << " thread(s)");
            KwTest::cPoolThreads pool(threads);
            const fs::path dir = folder.Path() / ("l" + std::to_string(round++));
            fs::create_directories(dir);
            const std::u16string first = (dir / c.first).u16string();
            const std::u16string second = (dir / "b.bmp").u16string();
            ASSERT_TRUE(WritePicture(first, PainterTest::MakeFilled(5, 4, 0xFFFF0000)));
            ASSERT_TRUE(WritePicture(second, PainterTest::MakeFilled(6, 3, 0xFF00FF00)));
            const std::vector<uint8_t> secondBefore = ReadBytes(second);

            cBatchSettings rename;
            RenameJob(rename, c.renamedTo);
            const auto results = Run(rename, {first, second});
            ASSERT_EQ(results.size(), 2u);
            EXPECT_TRUE(results[0].ok);
            EXPECT_EQ(Text(results[0].outputName), c.output);
            EXPECT_FALSE(results[1].ok);
            EXPECT_EQ(results[1].failure, BatchFailure::EarlierOutput);
            const cPicture kept = ReadPicture((dir / c.output).u16string());
            EXPECT_EQ(kept.GetWidth(), 5);
            EXPECT_EQ(PainterTest::PixelAt(kept, 0, 0) & 0xFFFFFF, 0xFF0000u);
            EXPECT_EQ(ReadBytes(second), secondBefore);
        }
}

// Where numbers do not identify (every number 0), an output that only its name, size and write time show to be an
// earlier input may be that input under a second path. When that input's save is still in flight, the save ends
// before the output is decided on, and a failed one leaves the input its file. The pool's one worker is held
// throughout, so every read and save waits in its queue until the batch's own thread runs it: what is in flight when
// the second file is decided on does not depend on timing.
TEST_F(BatchPipeline, AnOutputThatLooksLikeAnEarlierInputWaitsForThatInputsSave)
{
    namespace fs = std::filesystem;
    BatchTest::cIdSeamScope zero(BatchTest::ZeroNumbers);
    KwTest::cPoolThreads pool(2);
    struct cHeldWorker
    {
        cHeldWorker() { Thread::SubmitTask(task); }
        ~cHeldWorker()
        {
            task.Release();
            Thread::WaitTask(task);
        }
        KwTest::cHeldTask task{true};
    } held;
    ASSERT_TRUE(held.task.WaitStarted());

    const fs::path in = folder.Path() / "in";
    const fs::path second = folder.Path() / "second";
    fs::create_directories(in);
    fs::create_directories(second);
    // The first input under the second path: the same name, bytes and write time (set on both, since some systems
    // keep only whole seconds of a time that is set).
    const std::u16string input = (in / "photo_2.bmp").u16string();
    ASSERT_TRUE(WritePicture(input, PainterTest::MakeFilled(5, 4, 0xFFFF0000)));
    ASSERT_TRUE(WritePicture((in / "z.bmp").u16string(), PainterTest::MakeFilled(6, 3, 0xFF00FF00)));
    fs::copy_file(in / "photo_2.bmp", second / "photo_2.bmp");
    const auto time = fs::last_write_time(in / "photo_2.bmp") - std::chrono::hours(1);
    fs::last_write_time(in / "photo_2.bmp", time);
    fs::last_write_time(second / "photo_2.bmp", time);
    const std::vector<uint8_t> before = ReadBytes(input);
    // The first output: a read-only stranger, so that the first file's save fails.
    const fs::path locked = second / "photo_1.bmp";
    ASSERT_TRUE(WriteBytes(locked.u16string(), {'o', 'l', 'd'}));
    fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    cBatchSettings renumber;
    RenumberJob(renumber);
    renumber.folderMode = cBatchSettings::kFolderFixed;
    renumber.fixedFolder.Assign(second.u16string().c_str());
    const auto results = Run(renumber, {input, (in / "z.bmp").u16string()});
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].failure, BatchFailure::CannotWrite);
    EXPECT_FALSE(results[1].ok);
    EXPECT_EQ(results[1].failure, BatchFailure::EarlierInput);
    EXPECT_TRUE(ReadBytes((second / "photo_2.bmp").u16string()) == before) << "the first input was written over";
}

TEST_F(BatchPipeline, SkipRuleAndInputRulesShareOneIdeaOfTheSamePath)
{
    // The input named with '/' before its name: the output path that the worker builds uses the system's
    // separator, which must still count as the input itself.
    const std::u16string input = MakeInput(u"s.bmp", 6, 4);
    const std::u16string slashed = folder.Path().u16string() + u"/s.bmp";
    const std::vector<uint8_t> before = ReadBytes(input);
    NameJob(job);
    job.folderMode = cBatchSettings::kFolderSource;
    const auto results = Run(job, {slashed});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(ReadBytes(input), before);

    // Paths that name no file are compared by their absolute, normal form: "." and ".." parts and repeated
    // separators collapsed, relative paths taken from the current folder. On Windows, case and both separators name
    // one file too; elsewhere '\\' and case are part of a name.
    const bool windows = kNativeSeparator == u'\\';
    const std::u16string absolute = std::filesystem::current_path().u16string() + (windows ? u"\\" : u"/");
    struct Case
    {
        std::u16string a;
        std::u16string b;
        bool sameOnWindows;
        bool sameElsewhere;
    };
    const Case cases[] = {
        {u"C:\\Pics\\A.jpg", u"c:/pics/a.JPG", true, false},
        {u"C:\\Pics\\A.jpg", u"C:\\Pics\\A.jpg", true, true},
        {u"C:\\Pics\\\u00C4.jpg", u"C:\\Pics\\\u00E4.jpg", true, false},
        {u"C:\\Pics\\A.jpg", u"C:\\Pics\\A.jpeg", false, false},
        {u"C:\\Pics\\.\\x\\..\\A.jpg", u"C:\\Pics\\A.jpg", true, false},
        {u"no-such/./x/../a.jpg", u"no-such/a.jpg", true, true},
        {u"no-such//a.jpg", u"no-such/a.jpg", true, true},
        {u"no-such/a.jpg", absolute + u"no-such" + (windows ? u"\\" : u"/") + u"a.jpg", true, true},
        {u"no-such/a.jpg", u"no-such/b.jpg", false, false},
        {u"no-such/x/../../a.jpg", u"no-such/a.jpg", false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IsSamePath(cases[i].a.c_str(), cases[i].b.c_str()),
                  windows ? cases[i].sameOnWindows : cases[i].sameElsewhere);
    }
}

}  // namespace
