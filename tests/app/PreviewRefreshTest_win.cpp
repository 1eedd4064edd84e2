// The previews in the running program: a drag step, an opacity change or a new source does not wait for the
// previews, whose refresh (the new source's reading included) runs off the user-interface thread; once it has
// arrived every view holds exactly what the refresh on the user-interface thread shows for the same state; a new
// source or the window's closing drops a refresh that still runs.
#include "app/AddWatermarkPage_win.h"
#include "app/CropPage_win.h"
#include "app/MainFrame_win.h"
#include "base/FileTestFolder.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "batch/WorkerTestFiles.h"
#include "painter/TestPictures.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

namespace PreviewRefreshTest_win {

namespace {

void Start(cMainFrame& frame)
{
    ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                   reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
}

// A press, moves and a release with the left button, as the view receives them while it holds the capture; with
// pump, the messages that wait (a refresh's result) are handled after each move, as between real moves.
void Drag(HWND view, POINT from, POINT to, int32_t steps, bool pump)
{
    ::SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (int32_t i = 1; i <= steps; ++i) {
        const int32_t x = from.x + (to.x - from.x) * i / steps, y = from.y + (to.y - from.y) * i / steps;
        ::SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        if (pump)
            UiTest::PumpPending();
    }
    ::SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

// What the two previews show: the preview's processed picture, its after view's and the crop page's view's.
struct cShown
{
    Painter::cPicture processed, after, crop;

    void Take(cMainFrame& frame)
    {
        processed.CopyFrom(frame.GetPreview().GetProcessed());
        after.CopyFrom(frame.GetPreview().GetAfterView().GetPicture());
        crop.CopyFrom(frame.GetCropPage()->GetCropPicture());
    }
    bool Same(const cShown& other) const
    {
        return PainterTest::SameBgraPixels(processed, other.processed) && PainterTest::SameBgraPixels(after, other.after) && PainterTest::SameBgraPixels(crop, other.crop);
    }
};

// A 1600 x 1200 source, the job resizing it to 800 x 600 with two filters, a 40 x 24 mark at anchor 8 on a canvas
// of that size, and a crop that holds the mark.
void PrepareJob(cMainFrame& frame, const KwTest::cTestFolder& folder)
{
    Start(frame);
    cBatchSettings& job = frame.GetJob();
    job.resizeMode = cBatchSettings::kResizeLongerSide;
    job.width = 800;
    job.InsertFilterById(-1, 26);  // brightness and contrast
    job.InsertFilterById(-1, 10);  // unsharp mask
    job.crop = cRect(100, 80, 800, 600);
    frame.GetWatermark().SetCanvasSize(800, 600);
    cAddWatermarkPage& page = *frame.GetWatermarkPage();
    page.SetWatermarkPicture(folder.Join(u"mark.png").c_str());
    ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(cAddWatermarkPage::kFirstRadioId + 8, 0), 0);
    page.RefreshFromSettings(false);
    frame.SetPreviewSource(folder.Join(u"source.png").c_str());
    SettlePreviews(frame);
}

}  // namespace

TEST(AppPreviewRefresh, DragsDoNotWaitAndTheirPreviewsEndAsTheRefreshOnTheUserInterfaceThreadShowsThem)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"mark.png"), WorkerTest::MakeGradient(40, 24)));
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"source.png"), WorkerTest::MakeGradient(1600, 1200)));
    bool markWaited = true, cropWaited = true, markSettled = false, cropSettled = false;
    bool markSame = false, cropSame = false, markMoved = false, cropMoved = false;
    bool opacityWaited = true, opacitySettled = false, opacityChanged = false, opacitySame = false;
    uint64_t markRefreshesAfter = 99;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        PrepareJob(frame, folder);
        cShown before;
        before.Take(frame);

        // Over the watermark page's view: the mark from the bottom-right corner 60 pixels up and left.
        cAddWatermarkPage& page = *frame.GetWatermarkPage();
        const cPoint topLeft = page.GetView().GetPictureTopLeft();
        Drag(page.GetView().GetHandle(), POINT{topLeft.x + 5, topLeft.y + 5},
             POINT{topLeft.x - 55, topLeft.y - 55}, 20, false);
        // The steps came back before any refresh ended; once the last one has ended, one more at most runs.
        markWaited = !frame.IsRefreshingPreviews();
        const uint64_t startedByTheStop = frame.GetPreviewRefresher().GetStartedCount();
        markSettled = SettlePreviews(frame);
        markRefreshesAfter = frame.GetPreviewRefresher().GetStartedCount() - startedByTheStop;
        cShown dragged;
        dragged.Take(frame);
        markMoved = !PainterTest::SameBgraPixels(dragged.processed, before.processed) && !PainterTest::SameBgraPixels(dragged.crop, before.crop);
        frame.RefreshPreviews();
        cShown now;
        now.Take(frame);
        markSame = dragged.Same(now);

        // Over the crop view, the waiting results handled between the moves: the rectangle moves up and left.
        cCropPage& crop = *frame.GetCropPage();
        const cRect r = crop.GetView().GetCropInView();
        const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        Drag(crop.GetView().GetHandle(), middle, POINT{middle.x - 15, middle.y - 12}, 20, true);
        // After a change: it came back before its refresh ended, the refresh ends, the after view changed, and it
        // shows what the refresh on this thread shows.
        auto follow = [&](bool& waited, bool& settled, bool& changed, bool& same) {
            waited = !frame.IsRefreshingPreviews();
            settled = SettlePreviews(frame);
            dragged.Take(frame);
            changed = !PainterTest::SameBgraPixels(dragged.after, now.after);
            frame.RefreshPreviews();
            now.Take(frame);
            same = dragged.Same(now);
        };
        follow(cropWaited, cropSettled, cropMoved, cropSame);

        // Typing an opacity: the box returns before the refresh has ended.
        Type(page.GetOpacityBox().GetHandle(), u"60");
        follow(opacityWaited, opacitySettled, opacityChanged, opacitySame);
    }});
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(markWaited);
    EXPECT_TRUE(markSettled);
    EXPECT_LE(markRefreshesAfter, 1u);
    EXPECT_TRUE(markMoved);
    EXPECT_TRUE(markSame);
    EXPECT_FALSE(cropWaited);
    EXPECT_TRUE(cropSettled);
    EXPECT_TRUE(cropMoved);
    EXPECT_TRUE(cropSame);
    EXPECT_FALSE(opacityWaited);
    EXPECT_TRUE(opacitySettled);
    EXPECT_TRUE(opacityChanged);
    EXPECT_TRUE(opacitySame);
}

TEST(AppPreviewRefresh, ANewSourceOrTheWindowsClosingDropsARunningRefresh)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"mark.png"), WorkerTest::MakeGradient(40, 24)));
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"source.png"), WorkerTest::MakeGradient(1600, 1200)));
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"other.png"), WorkerTest::MakeGradient(900, 700)));
    bool running = false, reading = false, settled = false, oldShown = false, same = false, runningAtClose = false;
    bool startedAgain = true;
    int32_t shownWidth = 0, shownHeight = 0;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        PrepareJob(frame, folder);
        cAddWatermarkPage& page = *frame.GetWatermarkPage();
        const cPoint topLeft = page.GetView().GetPictureTopLeft();
        Drag(page.GetView().GetHandle(), POINT{topLeft.x + 5, topLeft.y + 5},
             POINT{topLeft.x - 30, topLeft.y - 20}, 10, false);
        running = frame.IsRefreshingPreviews();
        // The refresh of the 1600 x 1200 source (800 x 600 after the job) still runs: it never shows. The new
        // source's name shows at once over empty views, read off this thread, and its previews (800 x 622) follow.
        frame.SetPreviewSource(folder.Join(u"other.png").c_str());
        // A click tells the page of the row more than once: the file on its way is not asked for again.
        const uint64_t started = frame.GetPreviewRefresher().GetStartedCount();
        frame.SetPreviewSource(folder.Join(u"other.png").c_str());
        startedAgain = frame.GetPreviewRefresher().GetStartedCount() != started;
        reading = frame.IsRefreshingPreviews() && frame.GetPreview().GetBeforeView().GetPicture().IsEmpty() &&
                  frame.GetPreview().GetAfterView().GetPicture().IsEmpty() &&
                  WindowText(frame.GetPreview().GetBeforeCaption().GetHandle()) == folder.Join(u"other.png");
        // Looked at before every message and after the last: no view ever shows the old source's pictures.
        auto look = [&] {
            if (frame.GetCropPage()->GetCropPicture().GetHeight() == 600 ||
                frame.GetPreview().GetBeforeView().GetPicture().GetHeight() == 1200)
                oldShown = true;
        };
        settled = UiTest::PumpUntil(
            [&] {
                look();
                return !frame.IsRefreshingPreviews();
            },
            30000,
            [&](MSG&) {
                look();
                return false;
            });
        cShown shown;
        shown.Take(frame);
        shownWidth = shown.crop.GetWidth();
        shownHeight = shown.crop.GetHeight();
        frame.RefreshPreviews();
        cShown now;
        now.Take(frame);
        same = shown.Same(now);
        // The window closes after this step, while a drag's refresh runs.
        Drag(page.GetView().GetHandle(), POINT{topLeft.x - 25, topLeft.y - 15},
             POINT{topLeft.x - 5, topLeft.y - 5}, 10, false);
        runningAtClose = frame.IsRefreshingPreviews();
    }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(running);
    EXPECT_TRUE(reading);
    EXPECT_FALSE(startedAgain);
    EXPECT_TRUE(settled);
    EXPECT_FALSE(oldShown);
    EXPECT_EQ(shownWidth, 800);
    EXPECT_EQ(shownHeight, 622);
    EXPECT_TRUE(same);
    EXPECT_TRUE(runningAtClose);
}

// A result that arrives after the source changed without a refresh here never shows, and its pictures (the old
// source, its processed picture and the after view's copy) are freed on the refresher's worker, which keeps their
// buffers for later refreshes.
TEST(AppPreviewRefresh, AResultOfASourceNoLongerShownIsFreedOnTheWorker)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    constexpr uint64_t kPictureBytes = uint64_t(1600) * 1200 * 4;
    bool settled = false, oldShown = true;
    uint64_t kept = 0;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        Start(frame);
        frame.GetPreview().SetSource(WorkerTest::MakeGradient(1600, 1200));
        frame.RequestPreviews();
        // The other source is shown on this thread before the refresh's result is taken.
        frame.GetPreview().SetSource(WorkerTest::MakeGradient(1200, 1600));
        settled = SettlePreviews(frame);
        oldShown = frame.GetPreview().GetProcessed().GetWidth() != 1200;
        const ULONGLONG start = ::GetTickCount64();
        while (frame.GetPreviewRefresher().GetKeptBytes() < 3 * kPictureBytes && ::GetTickCount64() - start < 5000)
            ::Sleep(5);
        kept = frame.GetPreviewRefresher().GetKeptBytes();
    }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(settled);
    EXPECT_FALSE(oldShown);
    EXPECT_GE(kept, 3 * kPictureBytes);
}

// Closing the window while a refresh runs: the refresher is stopped, not waited for, and the views have handed their
// pictures to its worker to free.
TEST(AppPreviewRefresh, ClosingTheWindowStopsTheRefreshAndHandsOverThePictures)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"mark.png"), WorkerTest::MakeGradient(40, 24)));
    ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(u"source.png"), WorkerTest::MakeGradient(1600, 1200)));
    bool shown = false, runningAtClose = false, stopped = false, emptied = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        PrepareJob(frame, folder);
        cPreview& preview = frame.GetPreview();
        shown = !preview.GetBeforeView().GetPicture().IsEmpty() && !preview.GetAfterView().GetPicture().IsEmpty();
        cAddWatermarkPage& page = *frame.GetWatermarkPage();
        const cPoint topLeft = page.GetView().GetPictureTopLeft();
        Drag(page.GetView().GetHandle(), POINT{topLeft.x + 5, topLeft.y + 5},
             POINT{topLeft.x - 25, topLeft.y - 15}, 5, false);
        runningAtClose = frame.IsRefreshingPreviews();
        ::SendMessageW(frame.GetHandle(), WM_CLOSE, 0, 0);
        stopped = frame.GetPreviewRefresher().IsStopped() && !frame.IsRefreshingPreviews();
        emptied = preview.GetBeforeView().GetPicture().IsEmpty() && preview.GetAfterView().GetPicture().IsEmpty() &&
                  !preview.GetSharedSource();
    }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(runningAtClose);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(emptied);
}

}  // namespace PreviewRefreshTest_win
