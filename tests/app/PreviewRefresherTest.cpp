// The previews' refresh off the user-interface thread: the latest state wins, results come in order, dropped ones
// never show, and what shows is what the refresh on the user-interface thread makes of the same state.
#include "app/PreviewRefresher.h"

#include "app/PreviewProcessing.h"
#include "base/FileTestFolder.h"
#include "base/ParallelFor.h"
#include "batch/BatchSettings.h"
#include "batch/WorkerTestFiles.h"
#include "document/QVImage.h"
#include "document/QVScene.h"
#include "painter/Picture.h"
#include "painter/PixelBlockCache.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Painter::cPicture;

// The user-interface thread's side of the wake: counts the wakes and waits for the next one.
class cWakes
{
public:
    bool Wake()
    {
        std::lock_guard<std::mutex> held(m_lock);
        ++m_count;
        m_changed.notify_all();
        return true;
    }
    // True when a wake came that was not yet waited for (within ten seconds).
    bool Wait()
    {
        std::unique_lock<std::mutex> held(m_lock);
        const bool woken = m_changed.wait_for(held, std::chrono::seconds(10), [this] { return m_count > m_seen; });
        if (woken)
            ++m_seen;
        return woken;
    }
    // A wake that came already, taken without waiting.
    bool Poll()
    {
        std::lock_guard<std::mutex> held(m_lock);
        if (m_count <= m_seen)
            return false;
        ++m_seen;
        return true;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_count = 0;
    int m_seen = 0;
};

// A door the worker waits at: each Open lets one refresh through.
class cGate
{
public:
    void Pass()
    {
        std::unique_lock<std::mutex> held(m_lock);
        ++m_arrived;
        m_changed.notify_all();
        m_changed.wait(held, [this] { return m_opened > 0; });
        --m_opened;
    }
    void Open()
    {
        std::lock_guard<std::mutex> held(m_lock);
        ++m_opened;
        m_changed.notify_all();
    }
    // Waits until n refreshes have reached the door.
    bool WaitArrived(int n)
    {
        std::unique_lock<std::mutex> held(m_lock);
        return m_changed.wait_for(held, std::chrono::seconds(10), [this, n] { return m_arrived >= n; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_arrived = 0;
    int m_opened = 0;
};

// A refresher whose refreshes each report the job's width as the state they saw, and wait at the gate.
struct cGatedRefresher
{
    cWakes wakes;
    cGate gate;
    int32_t state = 0;
    std::shared_ptr<const cPicture> source = std::make_shared<const cPicture>(WorkerTest::MakeGradient(4, 4));
    cPreviewRefresher refresher{
        [this](cPreviewRefresher::cSnapshot& snapshot) {
            snapshot.job.width = state;
            snapshot.source = source;
            return true;
        },
        [this] { return wakes.Wake(); },
        [this](cPreviewRefresher::cSnapshot& snapshot, cPreviewRefresher::cResult& result,
               const Thread::cCancellation&) {
            gate.Pass();
            result.processed.Create32(snapshot.job.width, 1);
        }};

    // Lets the running refresh end and takes its result: the state it saw, or -1 when it was dropped.
    int32_t Finish()
    {
        gate.Open();
        if (!wakes.Wait())
            return -2;
        cPreviewRefresher::cResult result;
        return refresher.TakeResult(result) ? result.processed.GetWidth() : -1;
    }
};

}  // namespace

TEST(PreviewRefresher, WhileOneRunsRequestsOnlyMarkStaleAndOneMoreRunsWithTheLatestState)
{
    cGatedRefresher r;
    r.state = 1;
    r.refresher.Request();
    ASSERT_TRUE(r.gate.WaitArrived(1));
    EXPECT_EQ(r.refresher.GetStartedCount(), 1u);
    for (int32_t state : {2, 3, 4}) {
        r.state = state;
        r.refresher.Request();
    }
    EXPECT_EQ(r.refresher.GetStartedCount(), 1u);
    EXPECT_TRUE(r.refresher.IsStale());

    // The first ends and shows; the next one starts at once with the latest state, and no other after it.
    EXPECT_EQ(r.Finish(), 1);
    EXPECT_EQ(r.refresher.GetStartedCount(), 2u);
    EXPECT_FALSE(r.refresher.IsStale());
    EXPECT_TRUE(r.refresher.IsBusy());
    EXPECT_EQ(r.Finish(), 4);
    EXPECT_EQ(r.refresher.GetStartedCount(), 2u);
    EXPECT_FALSE(r.refresher.IsBusy());

    // Idle again: a request starts at once.
    r.state = 5;
    r.refresher.Request();
    EXPECT_EQ(r.refresher.GetStartedCount(), 3u);
    EXPECT_EQ(r.Finish(), 5);
}

TEST(PreviewRefresher, ARefreshSupersededOrClosedIsNeverShown)
{
    cGatedRefresher r;
    r.state = 1;
    r.refresher.Request();
    ASSERT_TRUE(r.gate.WaitArrived(1));
    // A refresh on the user-interface thread (or a new source) comes after the running one's snapshot: its result is
    // dropped, and so is the stale mark of the requests before it.
    r.state = 2;
    r.refresher.Request();
    r.refresher.Supersede();
    EXPECT_FALSE(r.refresher.IsStale());
    EXPECT_EQ(r.Finish(), -1);
    EXPECT_FALSE(r.refresher.IsBusy());
    EXPECT_EQ(r.refresher.GetStartedCount(), 1u);

    // A request after the supersede, while the dropped one still runs, is served once it ends.
    r.state = 3;
    r.refresher.Request();
    ASSERT_TRUE(r.gate.WaitArrived(2));
    r.refresher.Supersede();
    r.state = 4;
    r.refresher.Request();
    EXPECT_EQ(r.Finish(), -1);
    EXPECT_EQ(r.Finish(), 4);

    // Closing while one runs waits for it, drops it and ends the thread; later requests start nothing.
    r.state = 5;
    r.refresher.Request();
    ASSERT_TRUE(r.gate.WaitArrived(4));
    std::atomic<bool> opened{false};
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        opened = true;
        r.gate.Open();
    });
    r.refresher.Close();
    EXPECT_TRUE(opened);
    opener.join();
    cPreviewRefresher::cResult result;
    EXPECT_FALSE(r.refresher.TakeResult(result));
    r.refresher.Request();
    EXPECT_EQ(r.refresher.GetStartedCount(), 4u);
    EXPECT_FALSE(r.refresher.IsBusy());
}

// A drag over the watermark, opacity changes and a drag over the crop, with a resize and two filters: every result the refresher shows
// holds exactly the pixels that the refresh on the user-interface thread makes of the state of its snapshot, the
// results come in the order of the steps, and the last one is the state after the last step.
TEST(PreviewRefresher, ADragShowsTheBytesOfTheRefreshOnTheUserInterfaceThread)
{
    const auto source = std::make_shared<const cPicture>(WorkerTest::MakeGradient(900, 700));
    cBatchSettings job;
    job.resizeMode = cBatchSettings::kResizeLongerSide;
    job.width = 450;
    job.InsertFilterById(-1, 26);  // brightness and contrast
    job.InsertFilterById(-1, 10);  // unsharp mask
    job.anchor = 8;
    Quorvane::cQVScene scene;
    scene.SetCanvasSize(450, 350);
    auto* layer = new Quorvane::cQVImage;
    cPicture mark = WorkerTest::MakeGradient(60, 30);
    layer->TakePicture(mark);
    layer->SetOpacity(160);
    scene.GetRoot().InsertChild(0, layer);

    // The steps: the layer moves, its opacity changes, then the crop rectangle grows and moves.
    constexpr int kSteps = 24;
    auto applyStep = [&](int step) {
        if (step < kSteps / 3) {
            layer->SetPosition(300 - step * 9, 250 - step * 7);
        } else if (step < kSteps / 2) {
            layer->SetOpacity(uint8_t(200 - step * 9));
        } else {
            const int k = step - kSteps / 2;
            job.crop = cRect(10 + k * 5, 20 + k * 3, 200 + k * 9, 150 + k * 6);
        }
    };
    // The refresh of today's preview for the state after each step: the job's steps, then the crop cut.
    std::vector<cPicture> expectedShown(kSteps), expectedProcessed(kSteps);
    for (int step = 0; step < kSteps; ++step) {
        applyStep(step);
        cPicture processed;
        ASSERT_TRUE(ProcessPreviewPicture(*source, job, scene, processed));
        expectedProcessed[step].CopyFrom(processed);
        cPicture cut;
        if (CutPreviewCrop(job, processed, cut))
            processed.TakeFrom(cut);
        expectedShown[step].TakeFrom(processed);
    }
    layer->SetPosition(0, 0);
    layer->SetOpacity(160);
    job.crop = cRect();

    cWakes wakes;
    int current = -1;
    std::vector<int> snapshotSteps;
    cPreviewRefresher refresher(
        [&](cPreviewRefresher::cSnapshot& snapshot) {
            snapshotSteps.push_back(current);
            return cPreviewRefresher::TakePreviewSnapshot(job, &scene, source, snapshot);
        },
        [&] { return wakes.Wake(); });
    size_t shownCount = 0;
    auto takeShown = [&] {
        cPreviewRefresher::cResult result;
        ASSERT_TRUE(refresher.TakeResult(result));
        ASSERT_LT(shownCount, snapshotSteps.size());
        const int step = snapshotSteps[shownCount++];
        EXPECT_EQ(result.source, source);
        EXPECT_TRUE(PainterTest::SameBgraPixels(result.shown, expectedShown[step])) << "step " << step;
        EXPECT_TRUE(PainterTest::SameBgraPixels(result.processed, expectedProcessed[step])) << "step " << step;
    };
    for (int step = 0; step < kSteps; ++step) {
        current = step;
        applyStep(step);
        refresher.Request();
        while (wakes.Poll())
            takeShown();
    }
    while (refresher.IsBusy()) {
        ASSERT_TRUE(wakes.Wait());
        takeShown();
    }
    // The steps came faster than the refreshes: far fewer refreshes than steps, the last on the last state.
    EXPECT_LT(snapshotSteps.size(), size_t(kSteps));
    EXPECT_EQ(shownCount, snapshotSteps.size());
    ASSERT_FALSE(snapshotSteps.empty());
    EXPECT_EQ(snapshotSteps.back(), kSteps - 1);
    for (size_t i = 1; i < snapshotSteps.size(); ++i)
        EXPECT_LT(snapshotSteps[i - 1], snapshotSteps[i]);
}

// A refresh that ends without a result (no memory for it) still ends the busy state; one whose wake could not be
// sent is taken and dropped by the next request, which starts a refresh at once, so the previews never stop
// following. The dropped result's pictures are freed on the worker: the next refresh finds their buffer kept.
TEST(PreviewRefresher, ARefreshWithoutAResultOrAWakeDoesNotLeaveItBusy)
{
    cWakes wakes;
    std::atomic<bool> fail{true}, post{true};
    std::atomic<int> wakeCalls{0};
    std::atomic<int32_t> state{1};
    std::atomic<uint64_t> keptAtStart{0};
    cPreviewRefresher refresher(
        [&](cPreviewRefresher::cSnapshot& snapshot) {
            snapshot.job.width = state;
            return true;
        },
        [&] {
            const bool sent = post && wakes.Wake();
            ++wakeCalls;
            return sent;
        },
        [&](cPreviewRefresher::cSnapshot& snapshot, cPreviewRefresher::cResult& result, const Thread::cCancellation&) {
            if (fail)
                throw std::bad_alloc();
            const Painter::cPixelBlockCache* cache = Painter::cPixelBlockCache::GetCurrent();
            keptAtStart = cache != nullptr ? cache->GetKeptBytes() : 0;
            result.processed.Create32(snapshot.job.width, 512);
        });
    refresher.Request();
    ASSERT_TRUE(wakes.Wait());
    cPreviewRefresher::cResult result;
    EXPECT_FALSE(refresher.TakeResult(result));
    EXPECT_FALSE(refresher.IsBusy());

    // The next one ends with a large picture, but nothing wakes the user-interface thread: the next request makes up
    // for it.
    fail = false;
    post = false;
    state = 1024;
    refresher.Request();
    for (int i = 0; i < 1000 && wakeCalls < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(wakeCalls, 2);
    state = 7;
    post = true;
    for (int i = 0; i < 1000 && refresher.GetStartedCount() == 2; ++i) {
        refresher.Request();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(refresher.GetStartedCount(), 3u);
    ASSERT_TRUE(wakes.Wait());
    ASSERT_TRUE(refresher.TakeResult(result));
    EXPECT_EQ(result.processed.GetWidth(), 7);
    EXPECT_EQ(keptAtStart, uint64_t(1024) * 512 * 4);
    EXPECT_FALSE(refresher.IsBusy());
}

// The user-interface thread answers a wake by taking the next snapshot: what it discarded while the refresh ran is
// freed by then, so that its allocations do not wait behind the freeing of large buffers.
TEST(PreviewRefresher, PicturesDiscardedWhileARefreshRunsAreFreedBeforeItsWake)
{
    cWakes wakes;
    cGate gate;
    std::atomic<bool> freed{false}, freedBeforeWake{false};
    cPreviewRefresher refresher(
        [](cPreviewRefresher::cSnapshot& snapshot) {
            snapshot.job.width = 1;
            return true;
        },
        [&] {
            freedBeforeWake = freed.load();
            return wakes.Wake();
        },
        [&](cPreviewRefresher::cSnapshot&, cPreviewRefresher::cResult& result, const Thread::cCancellation&) {
            gate.Pass();
            result.processed.Create32(1, 1);
        });
    refresher.Request();
    ASSERT_TRUE(gate.WaitArrived(1));
    refresher.Discard(std::shared_ptr<const cPicture>(new cPicture(WorkerTest::MakeGradient(64, 64)),
                                                      [&](const cPicture* picture) {
                                                          delete picture;
                                                          freed = true;
                                                      }));
    gate.Open();
    ASSERT_TRUE(wakes.Wait());
    EXPECT_TRUE(freedBeforeWake);
    cPreviewRefresher::cResult result;
    EXPECT_TRUE(refresher.TakeResult(result));
}

// The buffers of a shown result that the user-interface thread discards serve the next refresh's pictures of the
// same size: a drag's refreshes do not hand large buffers to the system and ask for them again each time.
TEST(PreviewRefresher, TheNextRefreshReusesTheBuffersOfDiscardedPictures)
{
    cWakes wakes;
    std::vector<uint64_t> kept;
    cPreviewRefresher refresher(
        [](cPreviewRefresher::cSnapshot& snapshot) {
            snapshot.job.width = 1;
            return true;
        },
        [&] { return wakes.Wake(); },
        [&](cPreviewRefresher::cSnapshot&, cPreviewRefresher::cResult& result, const Thread::cCancellation&) {
            const Painter::cPixelBlockCache* cache = Painter::cPixelBlockCache::GetCurrent();
            kept.push_back(cache != nullptr ? cache->GetKeptBytes() : 0);
            // 1024 x 512 x 4 bytes: a large buffer.
            result.processed.Create32(1024, 512);
        });
    cPreviewRefresher::cResult first, second;
    refresher.Request();
    ASSERT_TRUE(wakes.Wait());
    ASSERT_TRUE(refresher.TakeResult(first));
    const uint8_t* pixels = first.processed.GetPixels();
    ASSERT_NE(pixels, nullptr);
    refresher.Discard(first.processed);
    refresher.Request();
    ASSERT_TRUE(wakes.Wait());
    ASSERT_TRUE(refresher.TakeResult(second));
    EXPECT_EQ(second.processed.GetPixels(), pixels);
    EXPECT_EQ(kept, (std::vector<uint64_t>{0, 1024 * 512 * 4}));
}

// The buffers the worker keeps go back once a pause without a refresh has passed on the refresher's clock: a
// refresh one millisecond before the pause's end still finds them, one at its end finds none.
TEST(PreviewRefresher, KeptBuffersGoBackAfterAPauseWithoutARefresh)
{
    using std::chrono::milliseconds;
    cWakes wakes;
    std::atomic<int64_t> nowMs{0};
    std::atomic<int32_t> state{1024};
    std::vector<uint64_t> kept;
    cPreviewRefresher refresher(
        [&](cPreviewRefresher::cSnapshot& snapshot) {
            snapshot.job.width = state;
            return true;
        },
        [&] { return wakes.Wake(); },
        [&](cPreviewRefresher::cSnapshot& snapshot, cPreviewRefresher::cResult& result, const Thread::cCancellation&) {
            const Painter::cPixelBlockCache* cache = Painter::cPixelBlockCache::GetCurrent();
            kept.push_back(cache != nullptr ? cache->GetKeptBytes() : 0);
            // 1024 x 512 x 4 bytes the first time (a large buffer), then a small picture.
            result.processed.Create32(snapshot.job.width, 512);
        },
        [&] { return std::chrono::steady_clock::time_point(milliseconds(nowMs.load())); });
    auto refresh = [&] {
        refresher.Request();
        cPreviewRefresher::cResult result;
        return wakes.Wait() && refresher.TakeResult(result);
    };
    constexpr uint64_t kLarge = uint64_t(1024) * 512 * 4;
    cPreviewRefresher::cResult first;
    refresher.Request();
    ASSERT_TRUE(wakes.Wait());
    ASSERT_TRUE(refresher.TakeResult(first));
    refresher.Discard(first.processed);
    state = 1;
    ASSERT_TRUE(refresh());
    EXPECT_EQ(refresher.GetKeptBytes(), kLarge);
    const int64_t pause = cPreviewRefresher::kKeptBufferPause.count();
    nowMs = pause - 1;
    ASSERT_TRUE(refresh());
    nowMs = 2 * pause - 1;
    ASSERT_TRUE(refresh());
    EXPECT_EQ(kept, (std::vector<uint64_t>{0, kLarge, kLarge, 0}));
    EXPECT_EQ(refresher.GetKeptBytes(), 0u);
}

// With no request after a refresh, the worker gives the buffers it keeps back on its own once the pause has passed on
// the refresher's clock: it does not wait for a next refresh to find the pause over.
TEST(PreviewRefresher, KeptBuffersGoBackWithoutARequestOnceThePauseHasPassed)
{
    using std::chrono::milliseconds;
    constexpr milliseconds kPause(10);
    cWakes wakes;
    std::atomic<int64_t> nowMs{0};
    cPreviewRefresher refresher(
        [](cPreviewRefresher::cSnapshot&) { return true; }, [&] { return wakes.Wake(); },
        [](cPreviewRefresher::cSnapshot&, cPreviewRefresher::cResult& result, const Thread::cCancellation&) {
            // A large picture made and dropped on the worker: its buffer is kept.
            cPicture scratch;
            scratch.Create32(1024, 512);
            result.processed.Create32(1, 1);
        },
        [&] { return std::chrono::steady_clock::time_point(milliseconds(nowMs.load())); }, kPause);
    refresher.Request();
    ASSERT_TRUE(wakes.Wait());
    cPreviewRefresher::cResult result;
    ASSERT_TRUE(refresher.TakeResult(result));
    ASSERT_EQ(refresher.GetKeptBytes(), uint64_t(1024) * 512 * 4);
    // Three pauses pass without a request; the worker only has to notice.
    nowMs = 3 * kPause.count();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (refresher.GetKeptBytes() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_EQ(refresher.GetKeptBytes(), 0u);
}

// A refresh that a new source supersedes, or the refresher's closing, is cancelled: its process sees it, the refresh
// shows nothing, and the worker is free for the next one. Its loops run on one thread fewer than the
// pool has.
TEST(PreviewRefresher, ASupersededRefreshIsCancelledAndItsLoopsLeaveAThreadFree)
{
    Thread::SetPoolThreadCount(4);
    cWakes wakes;
    std::atomic<int32_t> state{1};
    std::atomic<bool> started{false}, stopped{false};
    std::mutex idsLock;
    std::set<std::thread::id> ids;
    cPreviewRefresher refresher(
        [&](cPreviewRefresher::cSnapshot& snapshot) {
            snapshot.job.width = state;
            return true;
        },
        [&] { return wakes.Wake(); },
        [&](cPreviewRefresher::cSnapshot& snapshot, cPreviewRefresher::cResult& result,
            const Thread::cCancellation& cancellation) {
            if (snapshot.job.width == 1) {
                started = true;
                // Runs until it is cancelled (ten seconds at most).
                for (int i = 0; i < 10000 && !cancellation.IsCancelled(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                stopped = cancellation.IsCancelled();
                return;
            }
            Thread::ParallelFor(0, 64, [&](int32_t) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                std::lock_guard<std::mutex> held(idsLock);
                ids.insert(std::this_thread::get_id());
            });
            result.processed.Create32(snapshot.job.width, 1);
        });
    refresher.Request();
    for (int i = 0; i < 1000 && !started; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(started);
    refresher.Supersede();
    state = 2;
    refresher.Request();
    ASSERT_TRUE(wakes.Wait());
    EXPECT_TRUE(stopped);
    cPreviewRefresher::cResult result;
    EXPECT_FALSE(refresher.TakeResult(result));
    ASSERT_TRUE(wakes.Wait());
    ASSERT_TRUE(refresher.TakeResult(result));
    EXPECT_EQ(result.processed.GetWidth(), 2);
    EXPECT_EQ(cPreviewRefresher::GetWorkThreadCount(), 3);
    EXPECT_LE(ids.size(), 3u);
    EXPECT_GE(ids.size(), 1u);

    // Closing stops a refresh that runs: Close returns without waiting for it to end by itself.
    state = 1;
    started = false;
    stopped = false;
    refresher.Request();
    for (int i = 0; i < 1000 && !started; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(started);
    refresher.Close();
    EXPECT_TRUE(stopped);
    Thread::SetPoolThreadCount(0);
}

// Stopping does not wait for the refresh that runs: it returns while the refresh still runs, no wake comes after
// it, and the worker frees what it was given before it ends; a picture discarded later is freed at once. Close then
// waits for the worker. A result that ended but was never taken is freed by the worker too.
TEST(PreviewRefresher, StopReturnsAtOnceAndTheWorkerFreesWhatItWasGiven)
{
    cGatedRefresher r;
    r.state = 1;
    r.refresher.Request();
    ASSERT_TRUE(r.gate.WaitArrived(1));
    const std::thread::id here = std::this_thread::get_id();
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::thread::id> freedOn;
    auto tracked = [&] {
        return std::shared_ptr<const cPicture>(new cPicture(WorkerTest::MakeGradient(8, 8)), [&](const cPicture* p) {
            delete p;
            std::lock_guard<std::mutex> held(lock);
            freedOn.push_back(std::this_thread::get_id());
            changed.notify_all();
        });
    };
    r.refresher.Discard(tracked());
    std::atomic<bool> opened{false};
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        opened = true;
        r.gate.Open();
    });
    r.refresher.Stop();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(r.refresher.IsStopped());
    EXPECT_FALSE(r.refresher.IsBusy());
    {
        std::unique_lock<std::mutex> held(lock);
        ASSERT_TRUE(changed.wait_for(held, std::chrono::seconds(10), [&] { return freedOn.size() == 1; }));
    }
    opener.join();
    EXPECT_NE(freedOn[0], here);
    r.refresher.Discard(tracked());
    ASSERT_EQ(freedOn.size(), 2u);
    EXPECT_EQ(freedOn[1], here);
    r.refresher.Close();
    EXPECT_FALSE(r.wakes.Poll());
    cPreviewRefresher::cResult result;
    EXPECT_FALSE(r.refresher.TakeResult(result));

    cWakes wakes;
    cPreviewRefresher untaken(
        [](cPreviewRefresher::cSnapshot& snapshot) {
            snapshot.job.width = 1;
            return true;
        },
        [&] { return wakes.Wake(); },
        [&](cPreviewRefresher::cSnapshot&, cPreviewRefresher::cResult& made, const Thread::cCancellation&) {
            made.source = tracked();
        });
    untaken.Request();
    ASSERT_TRUE(wakes.Wait());
    untaken.Stop();
    {
        std::unique_lock<std::mutex> held(lock);
        ASSERT_TRUE(changed.wait_for(held, std::chrono::seconds(10), [&] { return freedOn.size() == 3; }));
    }
    EXPECT_NE(freedOn[2], here);
}

// A new source is read on the worker: the result carries the source it read, a copy of its pixels for the before
// view, exactly the pictures the refresh on the user-interface thread makes of the file's picture, and each view's
// picture of its own size for the look the snapshot gave; a file that cannot be read gives a read result without a
// source or pictures.
TEST(PreviewRefresher, ANewSourceIsReadOnTheWorkerWithTheBytesOfTheRefreshOnTheUserInterfaceThread)
{
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"source.png");
    ASSERT_TRUE(WorkerTest::WritePicture(path, WorkerTest::MakeGradient(300, 200)));
    cPicture read, expectedProcessed, expectedShown;
    ASSERT_TRUE(ReadPreviewSource(path.c_str(), read));
    cPicture viewed;
    ASSERT_TRUE(viewed.CopyFrom(read));
    cBatchSettings job;
    job.resizeMode = cBatchSettings::kResizeLongerSide;
    job.width = 150;
    job.InsertFilterById(-1, 10);  // unsharp mask
    job.crop = cRect(10, 10, 110, 60);
    const Quorvane::cQVScene scene;
    ProcessPreviewPair(viewed, job, scene, expectedProcessed, expectedShown);
    ASSERT_FALSE(expectedShown.IsEmpty());

    Window::cPictureViewLook look;
    look.clientWidth = 120;
    look.clientHeight = 90;
    look.colors.windowBack = 0xFF102030u;
    cWakes wakes;
    std::u16string reading = path;
    cPreviewRefresher refresher(
        [&](cPreviewRefresher::cSnapshot& snapshot) {
            snapshot.beforeLook = snapshot.processedLook = snapshot.shownLook = look;
            return cPreviewRefresher::TakeReadingSnapshot(job, nullptr, reading.c_str(), snapshot);
        },
        [&] { return wakes.Wake(); });
    refresher.Request();
    ASSERT_TRUE(wakes.Wait());
    cPreviewRefresher::cResult result;
    ASSERT_TRUE(refresher.TakeResult(result));
    EXPECT_TRUE(result.read);
    ASSERT_TRUE(result.source);
    EXPECT_TRUE(PainterTest::SameBgraPixels(*result.source, viewed));
    EXPECT_TRUE(PainterTest::SameBgraPixels(result.before, viewed));
    EXPECT_TRUE(PainterTest::SameBgraPixels(result.processed, expectedProcessed));
    EXPECT_TRUE(PainterTest::SameBgraPixels(result.shown, expectedShown));
    for (auto [view, picture] : {std::pair{&result.beforeView, &viewed}, std::pair{&result.processedView,
                                                                                   &expectedProcessed},
                                 std::pair{&result.shownView, &expectedShown}}) {
        Window::cViewPicture expected;
        ASSERT_TRUE(Window::RenderViewPicture(look, *picture, expected));
        EXPECT_EQ(view->destination, expected.destination);
        EXPECT_TRUE(PainterTest::SameBgraPixels(view->pixels, expected.pixels));
    }

    reading = folder.Join(u"missing.png");
    refresher.Request();
    ASSERT_TRUE(wakes.Wait());
    cPreviewRefresher::cResult none;
    refresher.TakeResult(none);
    EXPECT_FALSE(none.source);
    EXPECT_TRUE(none.before.IsEmpty());
    EXPECT_TRUE(none.shown.IsEmpty());
    EXPECT_TRUE(none.shownView.IsEmpty());
    EXPECT_FALSE(refresher.IsBusy());
}
