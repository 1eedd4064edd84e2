// The batch worker on its own thread: pause after the current file, resume, stop, results equal to the synchronous
// run, and the run's independence from the owner's job and scene.

#include "batch/BatchRunner.h"
#include "batch/BatchThread.h"

#include "batch/WorkerTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace BatchThreadTest {

using Container::cWideString;
using KwTest::ReadBytes;
using Painter::cPicture;
using namespace WorkerTest;

namespace
{

// Keeps every report and lets the test wait for the end of the list.
class cWaitingSink : public cBatchRecordingSink
{
public:
    void OnFinished() override
    {
        cBatchRecordingSink::OnFinished();
        std::lock_guard<std::mutex> guard(m_lock);
        m_changed.notify_all();
    }
    // False when the end did not come within a deadline that only catches a hang.
    bool WaitFinished()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return GetFinishedCount() > 0; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
};

// Releases the gate when the owner asks for a pause: the pause request is then certain to be set while the gated
// file is still in progress.
class cPausingWorker : public cBatchThread
{
public:
    std::function<void()> onPause;
    void OnPause(bool pausing) override
    {
        if (pausing && onPause)
            onPause();
    }
};

std::u16string MakeInput(const KwTest::cTestFolder& folder, const std::u16string& name, int32_t width,
                         int32_t height)
{
    const std::u16string path = folder.Join(name);
    EXPECT_TRUE(WritePicture(path, MakeGradient(width, height)));
    return path;
}

// "<letter><digit><extension>" for i in 0..9.
std::u16string Numbered(char16_t letter, int i, const char16_t* extension)
{
    std::u16string name(1, letter);
    name += char16_t(u'0' + i);
    name += extension;
    return name;
}

// Inverted, watermarked, resized by the longer side, written into the sub-folder.
void ThreadJob(cBatchSettings& job, const char16_t* subFolder)
{
    NameJob(job);
    job.subFolder.Assign(subFolder);
    job.resizeMode = cBatchSettings::kResizeLongerSide;
    job.width = 24;
    job.anchor = 8;
    job.InsertFilterById(0, 19);
}

// Runs with one pool thread (one file after the other) and with several (reads ahead, saves behind).
class BatchThreadRuns : public ::testing::TestWithParam<int32_t>
{
};

TEST_P(BatchThreadRuns, PauseAfterAFileAndResumeGiveTheSynchronousResults)
{
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> inputs = {
        MakeInput(folder, u"a.bmp", 30, 20), MakeInput(folder, u"b.tga", 20, 30), MakeInput(folder, u"c.jpg", 16, 16),
        folder.Join(u"missing.bmp"), MakeInput(folder, u"e.bmp", 40, 10), MakeInput(folder, u"f.png", 12, 9)};

    cBatchSettings job;
    ThreadJob(job, u"Sync");
    AddGate(job, std::make_shared<cFilterGate>(0));
    auto scene = MakeWatermarkScene(24, 24, 20, 20, 4, 0xFFFF00FF, 200);
    cBatchRecordingSink syncSink;
    {
        cPoolThreads one(1);
        cBatchRunner runner;
        ASSERT_TRUE(runner.Run(job, scene.get(), PathList(inputs), &syncSink));
    }

    cPoolThreads threads(GetParam());
    ThreadJob(job, u"Thread");
    // The worker is held inside the third file until the pause is asked for.
    auto gate = std::make_shared<cFilterGate>(3);
    AddGate(job, gate);
    cWaitingSink sink;
    cPausingWorker worker;
    worker.onPause = [gate] { gate->Release(); };
    ASSERT_TRUE(worker.Bind(job, scene.get(), PathList(inputs), &sink));
    worker.Start();
    ASSERT_TRUE(gate->WaitEntered());

    // The owner's job and scene change and go while the worker runs on its copies.
    EXPECT_FALSE(worker.Bind(job, nullptr, PathList(inputs), &sink));
    job.Reset();
    job.InsertFilterById(0, 20);
    scene.reset();

    // Paused after the third file: it and the files before it are reported, their outputs and nothing else are on
    // disk.
    worker.PauseAndWait();
    const auto paused = sink.GetResults();
    ASSERT_EQ(paused.size(), 3u);
    EXPECT_EQ(sink.GetProgress(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(worker.GetIndex(), 3u);
    EXPECT_EQ(FolderNames(folder.Join(u"Thread")),
              (std::vector<std::u16string>{Text(paused[0].outputName), Text(paused[1].outputName),
                                           Text(paused[2].outputName)}));

    worker.Resume();
    ASSERT_TRUE(sink.WaitFinished());
    worker.Stop();
    // The end of the list and the quit both report the end.
    EXPECT_EQ(sink.GetFinishedCount(), 2u);
    EXPECT_EQ(sink.GetProgress(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(worker.GetIndex(), 6u);

    const auto expected = syncSink.GetResults();
    const auto results = sink.GetResults();
    ASSERT_EQ(results.size(), expected.size());
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].index, expected[i].index);
        EXPECT_EQ(results[i].ok, expected[i].ok);
        EXPECT_EQ(results[i].failure, expected[i].failure);
        EXPECT_EQ(Text(results[i].outputName), Text(expected[i].outputName));
        if (!results[i].ok)
            continue;
        const std::u16string name = Text(results[i].outputName);
        const auto written = ReadBytes(folder.Join(u"Thread") + u"/" + name);
        EXPECT_FALSE(written.empty());
        EXPECT_EQ(written, ReadBytes(folder.Join(u"Sync") + u"/" + name));
    }
    EXPECT_FALSE(results[3].ok);

    // A finished worker binds again and runs from the first file.
    sink.Clear();
    ASSERT_TRUE(worker.Bind(job, nullptr, PathList({inputs[0]}), &sink));
    worker.Start();
    ASSERT_TRUE(sink.WaitFinished());
    worker.Stop();
    ASSERT_EQ(sink.GetResults().size(), 1u);
    EXPECT_TRUE(sink.GetResults()[0].ok);
}

TEST_P(BatchThreadRuns, StopAfterAFileWritesNothingAfterItAndLeavesNoTemporaryFile)
{
    cPoolThreads threads(GetParam());
    KwTest::cTestFolder folder;
    std::vector<std::u16string> inputs;
    for (int i = 0; i < 12; ++i) {
        std::u16string name = u"f00.bmp";
        name[2] = char16_t(u'0' + i % 10);
        name[1] = char16_t(u'0' + i / 10);
        inputs.push_back(MakeInput(folder, name, 40 + i, 30));
    }
    cBatchSettings job;
    ThreadJob(job, u"Out");
    auto gate = std::make_shared<cFilterGate>(5);
    AddGate(job, gate);
    cBatchRecordingSink sink;
    cPausingWorker worker;
    worker.onPause = [gate] { gate->Release(); };
    ASSERT_TRUE(worker.Bind(job, nullptr, PathList(inputs), &sink));
    worker.Start();
    ASSERT_TRUE(gate->WaitEntered());
    worker.Stop();

    const auto results = sink.GetResults();
    ASSERT_EQ(results.size(), 5u);
    std::vector<std::u16string> names;
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].index, i);
        EXPECT_TRUE(results[i].ok);
        names.push_back(Text(results[i].outputName));
    }
    EXPECT_EQ(sink.GetProgress(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sink.GetFinishedCount(), 1u);
    EXPECT_EQ(FolderNames(folder.Join(u"Out")), names);
}

TEST_P(BatchThreadRuns, BindWhilePausedDropsWhatWasReadOfTheOldList)
{
    cPoolThreads threads(GetParam());
    KwTest::cTestFolder folder;
    std::vector<std::u16string> inputs;
    for (int i = 0; i < 8; ++i)
        inputs.push_back(MakeInput(folder, Numbered(u'o', i, u".bmp"), 20 + i, 10));
    const std::vector<std::u16string> others = {MakeInput(folder, u"n0.tga", 9, 9), MakeInput(folder, u"n1.tga", 7, 5)};
    cBatchSettings job;
    ThreadJob(job, u"Out");
    auto gate = std::make_shared<cFilterGate>(2);
    AddGate(job, gate);
    cWaitingSink sink;
    cPausingWorker worker;
    worker.onPause = [gate] { gate->Release(); };
    ASSERT_TRUE(worker.Bind(job, nullptr, PathList(inputs), &sink));
    worker.Start();
    ASSERT_TRUE(gate->WaitEntered());
    worker.PauseAndWait();
    ASSERT_EQ(sink.GetResults().size(), 2u);

    // The new list runs from its first file; nothing more of the old one is reported or written.
    ASSERT_TRUE(worker.Bind(job, nullptr, PathList(others), &sink));
    worker.Resume();
    ASSERT_TRUE(sink.WaitFinished());
    worker.Stop();
    const auto results = sink.GetResults();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(Text(results[2].inputPath), others[0]);
    EXPECT_EQ(Text(results[3].inputPath), others[1]);
    EXPECT_EQ(sink.GetProgress(), (std::vector<uint32_t>{1, 2, 1, 2}));
    EXPECT_EQ(FolderNames(folder.Join(u"Out")),
              (std::vector<std::u16string>{u"n0.tga", u"n1.tga", u"o0.bmp", u"o1.bmp"}));
}

TEST(BatchThread, WorkerSteppedPartwayEndsItsReadsAndSavesBeforeItGoes)
{
    // Reads ahead and saves behind still run on the pool when the worker goes: they use the worker's members.
    cPoolThreads threads(8);
    KwTest::cTestFolder folder;
    std::vector<std::u16string> inputs;
    for (int i = 0; i < 10; ++i)
        inputs.push_back(MakeInput(folder, Numbered(u's', i, u".png"), 300, 200));
    cBatchSettings job;
    ThreadJob(job, u"Out");
    cBatchRecordingSink sink;
    {
        cBatchThread worker;
        ASSERT_TRUE(worker.Bind(job, nullptr, PathList(inputs), &sink));
        EXPECT_TRUE(worker.Step());
        EXPECT_TRUE(worker.Step());
    }
    // Whatever was reported was written whole; nothing else and no temporary file is left.
    std::vector<std::u16string> names;
    for (const auto& result : sink.GetResults()) {
        EXPECT_TRUE(result.ok);
        names.push_back(Text(result.outputName));
    }
    const auto written = FolderNames(folder.Join(u"Out"));
    for (const auto& name : written) {
        EXPECT_EQ(name[0], u's');
        EXPECT_EQ(ReadPicture(folder.Join(u"Out") + u"/" + name).GetWidth(), 24);
    }
    EXPECT_LE(names.size(), written.size());
    EXPECT_LE(written.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Threads, BatchThreadRuns, ::testing::Values(1, 8),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return std::to_string(info.param) + "Threads";
                         });

TEST(BatchThread, DestroyingARunningWorkerStopsItAfterTheCurrentFile)
{
    KwTest::cTestFolder folder;
    std::vector<std::u16string> inputs;
    for (int i = 0; i < 40; ++i) {
        std::u16string name = u"f__.bmp";
        name[1] = char16_t(u'A' + i % 26);
        name[2] = char16_t(u'a' + i / 26);
        inputs.push_back(MakeInput(folder, name, 64, 48));
    }
    cBatchSettings job;
    ThreadJob(job, u"Out");
    cBatchRecordingSink sink;
    {
        cBatchThread worker;
        ASSERT_TRUE(worker.Bind(job, nullptr, PathList(inputs), &sink));
        worker.Start();
    }
    // Every reported file is complete on disk, and the end was reported at the quit.
    const auto results = sink.GetResults();
    EXPECT_GE(sink.GetFinishedCount(), 1u);
    EXPECT_EQ(sink.GetProgress().size(), results.size());
    for (const auto& result : results) {
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(ReadPicture(folder.Join(u"Out") + u"/" + Text(result.outputName)).GetWidth(), 24);
    }
}

}  // namespace

}  // namespace BatchThreadTest
