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

using Container::cWideString;
using KwTest::ReadBytes;
using Painter::cPicture;
using namespace WorkerTest;

namespace
{

// Holds the worker inside the report of the first file until it is released.
class cGateSink : public cBatchRecordingSink
{
public:
    void OnFileDone(uint32_t index, const cWideString& inputPath, bool ok, const cWideString& outputName,
                    BatchFailure failure) override
    {
        cBatchRecordingSink::OnFileDone(index, inputPath, ok, outputName, failure);
        if (index != 0)
            return;
        std::unique_lock<std::mutex> lock(m_gateLock);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }
    void OnFinished() override
    {
        cBatchRecordingSink::OnFinished();
        std::lock_guard<std::mutex> guard(m_gateLock);
        m_changed.notify_all();
    }

    void WaitEntered()
    {
        std::unique_lock<std::mutex> lock(m_gateLock);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> guard(m_gateLock);
        m_released = true;
        m_changed.notify_all();
    }
    bool WaitFinished()
    {
        std::unique_lock<std::mutex> lock(m_gateLock);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return GetFinishedCount() > 0; });
    }

private:
    std::mutex m_gateLock;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
};

// Releases the gate when the owner asks for a pause: the pause request is then certain to be set while the first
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

TEST(BatchThread, PauseResumeAndStopGiveTheSynchronousResults)
{
    KwTest::cTestFolder folder;
    const std::vector<std::u16string> inputs = {
        MakeInput(folder, u"a.bmp", 30, 20), MakeInput(folder, u"b.tga", 20, 30), MakeInput(folder, u"c.jpg", 16, 16),
        folder.Join(u"missing.bmp"), MakeInput(folder, u"e.bmp", 40, 10)};

    cBatchSettings job;
    ThreadJob(job, u"Sync");
    auto scene = MakeWatermarkScene(24, 24, 20, 20, 4, 0xFF00FF00, 200);
    cBatchRecordingSink syncSink;
    cBatchRunner runner;
    ASSERT_TRUE(runner.Run(job, scene.get(), PathList(inputs), &syncSink));

    ThreadJob(job, u"Thread");
    cGateSink sink;
    cPausingWorker worker;
    worker.onPause = [&sink] { sink.Release(); };
    ASSERT_TRUE(worker.Bind(job, scene.get(), PathList(inputs), &sink));
    worker.Start();
    sink.WaitEntered();

    // The owner's job and scene change and go while the worker runs on its copies.
    EXPECT_FALSE(worker.Bind(job, nullptr, PathList(inputs), &sink));
    job.Reset();
    job.InsertFilterById(0, 20);
    scene.reset();

    worker.PauseAndWait();
    EXPECT_EQ(sink.GetResults().size(), 1u);
    EXPECT_EQ(sink.GetProgress(), std::vector<uint32_t>{1});
    EXPECT_EQ(worker.GetIndex(), 1u);

    worker.Resume();
    ASSERT_TRUE(sink.WaitFinished());
    worker.Stop();
    // The end of the list and the quit both report the end.
    EXPECT_EQ(sink.GetFinishedCount(), 2u);
    EXPECT_EQ(sink.GetProgress(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(worker.GetIndex(), 5u);

    const auto expected = syncSink.GetResults();
    const auto results = sink.GetResults();
    ASSERT_EQ(results.size(), expected.size());
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].index, expected[i].index);
        EXPECT_EQ(results[i].ok, expected[i].ok);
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
