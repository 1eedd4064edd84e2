// The batch run on several pool threads (reads ahead, saves behind) against the run on one: the same result lines,
// the same progress and the same bytes on disk, over a mixed list that meets every rule of the pipeline, and the
// same results when memory is short.

#include "batch/BatchRunner.h"
#include "batch/BatchThread.h"

#include "batch/WorkerTestFiles.h"
#include "painter/PictureMetadata.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using KwTest::ReadBytes;
using KwTest::WriteBytes;
using Painter::cPicture;
using namespace WorkerTest;

namespace
{

// Every file below a folder with its bytes, by its path relative to the folder.
std::map<std::u16string, std::vector<uint8_t>> Tree(const std::filesystem::path& root)
{
    std::map<std::u16string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root).u16string()] = ReadBytes(entry.path().u16string());
    return files;
}

std::u16string Number(int32_t n)
{
    std::u16string text;
    do {
        text.insert(text.begin(), char16_t(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    return text;
}

// The 40 inputs of one run, written into the folder; position p is named "p<p>" unless it has a part to play. With
// the names "f" + serial (serial = position + 1), position 23 is named after its own output and is skipped by a
// job that changes nothing, and position 8's output is position 30's input. With the source names and one
// extension, position 34 ("p33.bmp") gets the output of position 33, whose save may still be running.
std::vector<std::u16string> WriteInputs(const std::filesystem::path& folder)
{
    const char16_t* extensions[] = {u"jpg", u"png", u"bmp", u"tif"};
    std::vector<std::u16string> paths;
    for (int32_t p = 0; p < 40; ++p) {
        std::u16string name(u"p");
        name += Number(p);
        name += u'.';
        name += extensions[p % 4];
        if (p == 8)
            name = u"p8.png";
        else if (p == 23)
            name = u"f24.bmp";
        else if (p == 30)
            name = u"f9.png";
        else if (p == 11)
            name = u"notes.txt";
        else if (p == 17)
            name = u"gone.bmp";
        else if (p == 34)
            name = u"p33.bmp";
        const std::u16string path = (folder / std::filesystem::path(name)).u16string();
        paths.push_back(path);
        if (p == 17)
            continue;
        if (p == 11) {
            EXPECT_TRUE(WriteBytes(path, {'n', 'o', 't', 'e'}));
            continue;
        }
        EXPECT_TRUE(WritePicture(path, MakeGradient(20 + 7 * p % 53, 16 + 5 * p % 41)));
        if (p == 5) {
            // A JPEG whose data ends early.
            std::vector<uint8_t> bytes = ReadBytes(path);
            bytes.resize(bytes.size() / 2);
            EXPECT_TRUE(WriteBytes(path, bytes));
        }
    }
    return paths;
}

// A job that changes nothing but the names: "f" + serial beside the input.
void NamesOnlyJob(cBatchSettings& job)
{
    job.Reset();
    job.folderMode = cBatchSettings::kFolderSource;
    job.slotKinds[0] = cBatchSettings::kSlotText;
    job.slotTexts[0].Assign(u"f");
    job.slotKinds[1] = cBatchSettings::kSlotSerial;
}

// Resized, inverted, watermarked and cropped into the sub-folder "Out", as JPEG.
void FullJob(cBatchSettings& job)
{
    NameJob(job);
    job.subFolder.Assign(u"Out");
    job.resizeMode = cBatchSettings::kResizeLongerSide;
    job.width = 33;
    job.InsertFilterById(0, 19);
    job.crop = cRect(1, 2, 20, 15);
    job.changeExtension = true;
    job.newExtension.Assign(u"jpg");
    job.jpegQuality = 80;
}

struct cRun
{
    std::vector<cBatchRecordingSink::cResult> results;
    std::vector<uint32_t> progress;
    uint32_t finished = 0;
    // Every file before and after the run.
    std::map<std::u16string, std::vector<uint8_t>> before;
    std::map<std::u16string, std::vector<uint8_t>> tree;
};

// Both jobs over a fresh copy of the inputs in folder/name, with the pool at `threads` and the budget given.
cRun RunBoth(const KwTest::cTestFolder& folder, const std::u16string& name, int32_t threads, int64_t budget)
{
    const std::filesystem::path root = folder.Path() / std::filesystem::path(name);
    std::filesystem::create_directories(root);
    const std::vector<std::u16string> inputs = WriteInputs(root);
    const auto scene = MakeWatermarkScene(33, 33, 25, 25, 5, 0xFF00FFFF, 160);
    cPoolThreads pool(threads);
    cRun run;
    run.before = Tree(root);
    cBatchRecordingSink sink;
    cBatchRunner runner;
    runner.GetWorker().SetMemoryBudget(budget);
    cBatchSettings job;
    for (int32_t pass = 0; pass < 2; ++pass) {
        if (pass == 0)
            NamesOnlyJob(job);
        else
            FullJob(job);
        sink.Clear();
        EXPECT_TRUE(runner.Run(job, pass == 0 ? nullptr : scene.get(), PathList(inputs), &sink));
        const auto results = sink.GetResults();
        run.results.insert(run.results.end(), results.begin(), results.end());
        const auto progress = sink.GetProgress();
        run.progress.insert(run.progress.end(), progress.begin(), progress.end());
        run.finished += sink.GetFinishedCount();
    }
    run.tree = Tree(root);
    return run;
}

TEST(BatchAhead, ManyThreadsGiveTheResultsProgressAndBytesOfOne)
{
    KwTest::cTestFolder folder;
    const cRun one = RunBoth(folder, u"one", 1, 0);

    // What the one-thread run shows, so that the comparison below compares something.
    ASSERT_EQ(one.results.size(), 80u);
    const auto& names = one.results;
    EXPECT_EQ(names[5].failure, BatchFailure::CannotRead);
    EXPECT_EQ(names[11].failure, BatchFailure::CannotRead);
    EXPECT_EQ(names[17].failure, BatchFailure::CannotRead);
    EXPECT_EQ(names[8].failure, BatchFailure::LaterInput);
    EXPECT_TRUE(names[23].ok);
    EXPECT_EQ(Text(names[23].outputName), u"f24.bmp");
    EXPECT_TRUE(names[30].ok);
    EXPECT_TRUE(names[40].ok);
    EXPECT_EQ(names[40 + 34].failure, BatchFailure::EarlierOutput);
    EXPECT_EQ(Text(names[40].outputName), u"p0.jpg");
    EXPECT_EQ(one.finished, 2u);
    // The skipped input is as it was written; position 8's output did not replace position 30's input.
    EXPECT_EQ(one.tree.at(u"f24.bmp"), one.before.at(u"f24.bmp"));
    EXPECT_EQ(one.tree.at(u"f9.png"), one.before.at(u"f9.png"));

    struct Case
    {
        const char16_t* name;
        int32_t threads;
        int64_t budget;
    };
    // The largest input is 72 x 56: a budget of one picture.
    const Case cases[] = {
        {u"two", 2, 0},
        {u"eight", 8, 0},
        {u"tight", 8, 72 * 56 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        const cRun run = RunBoth(folder, c.name, c.threads, c.budget);
        ASSERT_EQ(run.results.size(), one.results.size());
        for (size_t i = 0; i < run.results.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(run.results[i].index, one.results[i].index);
            EXPECT_EQ(run.results[i].ok, one.results[i].ok);
            EXPECT_EQ(run.results[i].failure, one.results[i].failure);
            EXPECT_EQ(Text(run.results[i].outputName), Text(one.results[i].outputName));
        }
        EXPECT_EQ(run.progress, one.progress);
        EXPECT_EQ(run.finished, one.finished);
        // Same names, same bytes, and no temporary file anywhere.
        EXPECT_TRUE(run.tree == one.tree);
        std::vector<std::u16string> extra;
        for (const auto& [path, bytes] : run.tree)
            if (one.tree.count(path) == 0)
                extra.push_back(path);
        EXPECT_TRUE(extra.empty()) << extra.size();
    }
}

// Reads through the ordinary factory in a memory of `capacity` units shared by every reader: a loaded picture holds
// the units its file costs (by name) until the pipeline drops its record, and a load that finds fewer left ends false
// for want of memory. The first load waits until every file has been tried (or a second has passed), so that the
// reads ahead of a run with several threads all meet it.
class cScarceMemoryFactory : public PictureFile::cPictureFileFactory
{
public:
    cScarceMemoryFactory(int32_t capacity, std::map<std::u16string, int32_t> costs)
        : m_left(capacity), m_costs(std::move(costs))
    {
    }

    PictureFile::cPictureFile* Create(const char16_t* path) const override
    {
        std::unique_ptr<PictureFile::cPictureFile> inner(PictureFile::cPictureFileFactory::Create(path));
        if (!inner)
            return nullptr;
        return new cReader(const_cast<cScarceMemoryFactory&>(*this), std::move(inner),
                           std::filesystem::path(path).filename().u16string());
    }

private:
    // The record of a loaded picture: it gives the units back when it goes. Its copies hold none.
    class cHeld : public Painter::cPictureMetadata
    {
    public:
        cHeld(cScarceMemoryFactory* memory, int32_t cost) : m_memory(memory), m_cost(cost) {}
        ~cHeld() override
        {
            if (m_memory != nullptr)
                m_memory->Give(m_cost);
        }
        Painter::cPictureMetadata* Clone() const override { return new cHeld(nullptr, 0); }
        uint32_t GetOrientation() const override { return 0; }

    private:
        cScarceMemoryFactory* m_memory;
        int32_t m_cost;
    };

    class cReader : public PictureFile::cPictureFile
    {
    public:
        cReader(cScarceMemoryFactory& memory, std::unique_ptr<PictureFile::cPictureFile> inner, std::u16string name)
            : m_memory(memory), m_inner(std::move(inner)), m_name(std::move(name))
        {
        }
        bool ReadInfo(PictureFile::cPictureInfo& info, const char16_t* path) override
        {
            return m_inner->ReadInfo(info, path);
        }
        bool Load(Painter::cPicture& picture, const char16_t* path) override
        {
            const int32_t cost = m_memory.Take(m_name);
            if (cost < 0)
                return FailRead(PictureFile::ReadFailure::OutOfMemory);
            if (!m_inner->Load(picture, path)) {
                m_memory.Give(cost);
                return false;
            }
            picture.SetMetadata(new cHeld(&m_memory, cost));
            return true;
        }
        bool Save(const Painter::cPicture& picture, const char16_t* path) override
        {
            m_inner->SetOptions(GetOptions());
            return m_inner->Save(picture, path);
        }

    private:
        cScarceMemoryFactory& m_memory;
        std::unique_ptr<PictureFile::cPictureFile> m_inner;
        std::u16string m_name;
    };

    // The units of a load of the file, or -1 when too few are left.
    int32_t Take(const std::u16string& name)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        const bool first = m_tried.empty();
        m_tried.insert(name);
        m_changed.notify_all();
        if (first)
            m_changed.wait_for(lock, std::chrono::seconds(1), [&] { return m_tried.size() == m_costs.size(); });
        const int32_t cost = m_costs.at(name);
        if (cost > m_left)
            return -1;
        m_left -= cost;
        return cost;
    }
    void Give(int32_t cost)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_left += cost;
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    int32_t m_left;
    std::map<std::u16string, int32_t> m_costs;
    std::set<std::u16string> m_tried;
};

TEST(BatchAhead, AFileThatFitsAloneIsReadAloneWhateverRanBesideIt)
{
    // Each of m1, m2 and s fits in the memory alone, no two of them together; big never fits. However the reads
    // ahead meet, the results are those of one file after the other.
    KwTest::cTestFolder folder;
    const std::map<std::u16string, int32_t> costs = {
        {u"m1.bmp", 60}, {u"m2.bmp", 70}, {u"s.bmp", 40}, {u"big.bmp", 150}, {u"t.bmp", 10}};
    std::vector<std::u16string> inputs;
    for (const char16_t* name : {u"m1.bmp", u"m2.bmp", u"s.bmp", u"big.bmp", u"t.bmp"}) {
        inputs.push_back((folder.Path() / std::filesystem::path(name)).u16string());
        ASSERT_TRUE(WritePicture(inputs.back(), MakeGradient(9, 7)));
    }
    cBatchSettings job;
    NameJob(job);
    job.changeExtension = true;
    job.newExtension.Assign(u"png");
    for (int32_t threads : {1, 8}) {
        SCOPED_TRACE(threads);
        cPoolThreads pool(threads);
        const cScarceMemoryFactory factory(100, costs);
        cBatchRecordingSink sink;
        cBatchRunner runner;
        ASSERT_TRUE(runner.Run(job, nullptr, PathList(inputs), &sink, &factory));
        const auto results = sink.GetResults();
        ASSERT_EQ(results.size(), inputs.size());
        for (size_t i = 0; i < results.size(); ++i) {
            SCOPED_TRACE(i);
            const bool big = i == 3;
            EXPECT_EQ(results[i].ok, !big);
            EXPECT_EQ(results[i].failure, big ? BatchFailure::OutOfMemory : BatchFailure::None);
        }
    }
}

}  // namespace
