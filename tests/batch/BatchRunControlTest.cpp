// The run control over a real worker thread and a recording run page: the Start button's texts and the Stop
// button through a run, pause, resume and stop, and a Stop clicked while a pause waits; the end of a run, a second
// end, a stale end of a stopped run, an empty list and a job that cannot be copied.

#include "batch/BatchRunControl.h"
#include "batch/BatchThread.h"

#include "batch/WorkerTestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

using namespace WorkerTest;

namespace
{

// What the run page shows.
class cRecordingPage : public cBatchRunPage
{
public:
    struct cRow
    {
        std::u16string path;
        std::u16string result;
        std::u16string newName;
    };

    void SetStartText(int32_t textId) override { startText = textId; }
    void ShowStop(bool show) override { stopShown = show; }
    void SetProgressRange(int32_t maximum) override { progressMaximum = maximum; }
    void SetProgress(int32_t position) override { progress = position; }
    void ClearResults() override { rows.clear(); }
    void AddResultRows(const Container::cStringList& paths) override
    {
        for (int32_t i = 0; i < paths.GetCount(); ++i)
            rows.push_back({paths[i].GetText(), u"", u""});
    }
    void SetResult(const Container::cWideString& path, const char16_t* result,
                   const Container::cWideString& outputName) override
    {
        for (cRow& row : rows)
            if (row.path == path.GetText()) {
                row.result = result;
                row.newName = outputName.GetText();
                return;
            }
    }
    void GetInputPaths(Container::cStringList& paths) override
    {
        for (const std::u16string& path : inputs)
            paths.Append(path.c_str());
    }

    std::vector<std::u16string> Results() const
    {
        std::vector<std::u16string> results;
        for (const cRow& row : rows)
            results.push_back(row.result);
        return results;
    }

    std::vector<std::u16string> inputs;
    std::vector<cRow> rows;
    int32_t startText = 0;
    bool stopShown = false;
    int32_t progressMaximum = -1;
    int32_t progress = -1;
};

// Releases the gate in force when the owner asks for a pause, so that the pause is asked for inside the gated file.
// Before that it runs the clicks that the wait for the pause would dispatch, when a test gives them.
class cPausingWorker : public cBatchThread
{
public:
    std::shared_ptr<cFilterGate> gate;
    std::function<void()> clicksWhileWaiting;
    void OnPause(bool pausing) override
    {
        if (pausing && clicksWhileWaiting) {
            auto clicks = std::move(clicksWhileWaiting);
            clicksWhileWaiting = nullptr;
            clicks();
        }
        if (pausing && gate)
            gate->Release();
    }
};

// A filter whose copy runs out of memory: a job that holds it cannot be bound.
class cUncopyableFilter : public Quorvane::cFilter
{
public:
    Quorvane::cFilter* Clone() const override { throw std::bad_alloc(); }
    void Assign(const Quorvane::cFilter&) override {}
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
               Pattern::cProgress&) override
    {
        destination.CopyRect(0, 0, source, source.GetRect());
        return true;
    }
};

// Drains as the user-interface thread would until the condition holds; false when it did not within a deadline
// that only catches a hang.
bool DrainUntil(cBatchRunControl& control, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        control.Drain();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class BatchRunControl : public ::testing::TestWithParam<int32_t>
{
protected:
    BatchRunControl() : m_threads(GetParam())
    {
        control.SetPage(&page);
        control.SetWake([this] { ++wakes; });
        NameJob(job);
        job.subFolder.Assign(u"New");
    }

    // Pictures a0.bmp, a1.bmp, ... in the folder, listed as the input list.
    void MakeInputs(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            std::u16string name = u"a";
            name += char16_t(u'0' + i);
            name += u".bmp";
            const std::u16string path = folder.Join(name);
            ASSERT_TRUE(WritePicture(path, MakeGradient(12 + i, 9)));
            page.inputs.push_back(path);
        }
    }
    // A gate that holds the worker inside the n-th file of the next run.
    std::shared_ptr<cFilterGate> Gate(int32_t holdAt)
    {
        job.filters.clear();
        auto gate = std::make_shared<cFilterGate>(holdAt);
        AddGate(job, gate);
        worker.gate = gate;
        return gate;
    }
    void Press() { control.StartOrPauseBatch(job, nullptr); }
    bool Finished()
    {
        return DrainUntil(control, [this] { return page.startText == cBatchRunControl::kStartText; });
    }
    std::vector<std::u16string> Outputs() { return FolderNames(folder.Path() / "New"); }

    cPoolThreads m_threads;
    KwTest::cTestFolder folder;
    cBatchSettings job;
    cRecordingPage page;
    cPausingWorker worker;
    cBatchRunControl control{worker};
    std::atomic<int32_t> wakes{0};
};

INSTANTIATE_TEST_SUITE_P(Threads, BatchRunControl, ::testing::Values(1, 8));

TEST_P(BatchRunControl, StartPauseResumeAndTheEndOfTheRun)
{
    MakeInputs(4);
    page.inputs.push_back(folder.Join(u"gone.bmp"));
    auto gate = Gate(2);
    page.rows.push_back({u"old row", u"True", u"x"});

    Press();
    EXPECT_EQ(page.startText, cBatchRunControl::kPauseText);
    EXPECT_TRUE(page.stopShown);
    EXPECT_EQ(page.progressMaximum, 5);
    // The result list holds the input paths in order, the file that is gone included.
    ASSERT_EQ(page.rows.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(page.rows[i].path, page.inputs[i]);
    ASSERT_TRUE(gate->WaitEntered());

    // Pause: "Resume" at once; the gated file ends and nothing after it.
    Press();
    EXPECT_EQ(page.startText, cBatchRunControl::kResumeText);
    EXPECT_TRUE(worker.IsIdle());
    control.Drain();
    EXPECT_EQ(page.Results(), (std::vector<std::u16string>{u"True", u"True", u"", u"", u""}));
    EXPECT_EQ(page.progress, 2);
    EXPECT_EQ(Outputs(), (std::vector<std::u16string>{u"a0.bmp", u"a1.bmp"}));

    // Resume: "Pause"; the run ends by itself and returns to no run.
    Press();
    EXPECT_EQ(page.startText, cBatchRunControl::kPauseText);
    ASSERT_TRUE(Finished());
    EXPECT_FALSE(worker.HasThread());
    EXPECT_FALSE(page.stopShown);
    EXPECT_EQ(page.progress, 0);
    EXPECT_EQ(page.Results(), (std::vector<std::u16string>{u"True", u"True", u"True", u"True", u"False"}));
    EXPECT_EQ(page.rows[3].newName, u"a3.bmp");
    EXPECT_EQ(page.rows[4].newName, u"");
    EXPECT_EQ(Outputs(), (std::vector<std::u16string>{u"a0.bmp", u"a1.bmp", u"a2.bmp", u"a3.bmp"}));
    EXPECT_GT(wakes.load(), 0);

    // The quit of the joined thread reported the end once more; a further end command only resets the texts and
    // the progress.
    page.progress = 7;
    page.startText = 0;
    control.OnBatchFinished();
    EXPECT_EQ(page.startText, cBatchRunControl::kStartText);
    EXPECT_EQ(page.progress, 0);
    EXPECT_FALSE(page.stopShown);
    EXPECT_FALSE(worker.HasThread());

    // A retranslation gave the button its template text: the control sets the state's text again.
    page.startText = 0;
    control.RefreshStartText();
    EXPECT_EQ(page.startText, cBatchRunControl::kStartText);
}

TEST_P(BatchRunControl, StopWhilePausedWritesNothingMore)
{
    MakeInputs(4);
    auto gate = Gate(1);
    Press();
    ASSERT_TRUE(gate->WaitEntered());
    Press();
    EXPECT_EQ(page.startText, cBatchRunControl::kResumeText);

    control.StopBatch();
    EXPECT_EQ(page.startText, cBatchRunControl::kStartText);
    EXPECT_FALSE(page.stopShown);
    EXPECT_FALSE(worker.HasThread());
    control.Drain();
    EXPECT_EQ(page.progress, 0);
    EXPECT_EQ(page.Results(), (std::vector<std::u16string>{u"True", u"", u"", u""}));
    EXPECT_EQ(Outputs(), (std::vector<std::u16string>{u"a0.bmp"}));
    // Without a thread Stop does nothing.
    page.startText = 0;
    control.StopBatch();
    EXPECT_EQ(page.startText, 0);
}

TEST_P(BatchRunControl, StopWhileAPauseWaitsEndsTheRunAfterTheFile)
{
    MakeInputs(4);
    auto gate = Gate(2);
    Press();
    ASSERT_TRUE(gate->WaitEntered());

    // Pause inside the second file; while the pause waits, Stop and then Start are clicked.
    int32_t textAfterStop = 0;
    bool stopShownAfterStop = true;
    worker.clicksWhileWaiting = [&] {
        EXPECT_TRUE(control.IsWaiting());
        control.StopBatch();
        textAfterStop = page.startText;
        stopShownAfterStop = page.stopShown;
        Press();  // ignored: the wait goes on
    };
    Press();
    EXPECT_EQ(textAfterStop, cBatchRunControl::kStartText);
    EXPECT_FALSE(stopShownAfterStop);
    // The wait is over: the run has ended, not paused.
    EXPECT_FALSE(control.IsWaiting());
    EXPECT_FALSE(worker.HasThread());
    EXPECT_EQ(page.startText, cBatchRunControl::kStartText);
    EXPECT_FALSE(page.stopShown);
    control.Drain();
    EXPECT_EQ(page.startText, cBatchRunControl::kStartText);
    EXPECT_EQ(page.Results(), (std::vector<std::u16string>{u"True", u"True", u"", u""}));
    EXPECT_EQ(Outputs(), (std::vector<std::u16string>{u"a0.bmp", u"a1.bmp"}));

    // A new run starts normally afterwards.
    job.filters.clear();
    worker.gate.reset();
    Press();
    EXPECT_EQ(page.startText, cBatchRunControl::kPauseText);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(page.Results(), (std::vector<std::u16string>{u"True", u"True", u"True", u"True"}));
}

TEST_P(BatchRunControl, TheEndOfAStoppedRunDoesNotEndTheNextOne)
{
    MakeInputs(3);
    auto first = Gate(1);
    Press();
    ASSERT_TRUE(first->WaitEntered());
    // Stop straight from running: the stopped run's results and its last end stay queued.
    control.StopBatch();
    EXPECT_FALSE(worker.HasThread());

    auto second = Gate(2);
    Press();
    const uint32_t run = control.GetRunNumber();
    ASSERT_TRUE(second->WaitEntered());
    control.Drain();
    EXPECT_EQ(page.startText, cBatchRunControl::kPauseText);
    EXPECT_TRUE(worker.HasThread());
    EXPECT_TRUE(page.stopShown);

    second->Release();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(control.GetRunNumber(), run);
    EXPECT_EQ(page.Results(), (std::vector<std::u16string>{u"True", u"True", u"True"}));
}

TEST_P(BatchRunControl, AnEmptyListEndsAtOnce)
{
    Press();
    EXPECT_EQ(page.progressMaximum, 0);
    ASSERT_TRUE(Finished());
    EXPECT_FALSE(worker.HasThread());
    EXPECT_FALSE(page.stopShown);
    EXPECT_TRUE(page.rows.empty());
}

TEST_P(BatchRunControl, AJobThatCannotBeCopiedReturnsToNoRun)
{
    MakeInputs(2);
    job.filters.push_back(std::make_unique<cBatchFilterEntry>(Quorvane::FilterId(0xFFFF), new cUncopyableFilter));
    page.progress = 3;
    Press();
    EXPECT_EQ(page.startText, cBatchRunControl::kStartText);
    EXPECT_FALSE(page.stopShown);
    EXPECT_EQ(page.progress, 0);
    EXPECT_FALSE(worker.HasThread());
}

}  // namespace
