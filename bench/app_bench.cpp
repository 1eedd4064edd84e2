// bench_app [--runs 5]
//
// One refresh of the preview, as the user-interface thread runs it after a change of a setting: the job's steps on a
// copy of a 12-megapixel preview source (4000 x 3000, each pixel different), with the longer side resized to 1600
// and two filters (brightness and contrast, unsharp mask), no watermark. Prints key=value lines: the median of `runs`
// refreshes (refresh_ms) and of the parts: copying the source (copy_ms), resizing (resize_ms) and filtering the
// resized picture (filters_ms).
//
// Then one step of a drag on the watermark or crop page: the step runs the job on the preview source twice (the
// preview's refresh and the crop view's), here with a 200 x 100 watermark layer and a crop rectangle. With the job
// above (drag_step_ms) and with a job that keeps the picture's size and has no filters (drag_step_full_ms), the
// composite then being 12 megapixels. The views' painting (Windows only) is not part of these figures.
//
// Then the same drag as the watermark page runs it now, with the first job: a step on the user-interface thread
// moves the picture in the placement view (its new place and the area to repaint), puts the layer at the matching
// place on the canvas and asks the refresher for a refresh, which runs on its worker thread on a snapshot while
// further steps only mark the previews stale. drag_ui_ms is the median time of one such step. Steps come every
// 10 ms, as a pointer's moves do, and the results are taken between them; after the last step the bench waits for
// the last result and checks that it is the refresh of the last state.
//
// Then what the user-interface thread spends now that every refresh runs on the refresher, with the first job and
// the watermark layer, the source written as a JPEG file (medians of `runs`):
//  - ui_source_ms: a new preview source: the running refresh superseded, the views emptied (their pictures freed
//    on the worker) and a refresh asked for that reads the file on the worker;
//  - ui_change_ms: an opacity change: the layer's opacity set and a refresh asked for;
//  - ui_show_ms: an arrived result shown in both views: the result taken and its pictures handed to the before
//    view, the after view and the crop page's view as the views take them (moved, not copied, the pictures they
//    showed before freed on the worker; the views' painting, Windows only and of the views' own size, is not part
//    of it);
//  - cancel_ms: from the supersede of a refresh under way (reading and processing the file, superseded after a
//    third of refresh_ms) to the worker being idle again (its wake).
// The goals are ui_* <= 0.05 x refresh_ms and cancel_ms <= 0.1 x refresh_ms.

#include "app/PreviewProcessing.h"
#include "app/PreviewRefresher.h"
#include "app/WatermarkPlacement.h"
#include "batch/BatchSettings.h"
#include "document/QVImage.h"
#include "document/QVScene.h"
#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));

    Painter::cPicture source;
    source.Create32(4000, 3000);
    for (int32_t y = 0; y < source.GetHeight(); ++y)
        for (int32_t x = 0; x < source.GetWidth(); ++x) {
            uint8_t* p = source.GetPixel(x, y);
            p[0] = uint8_t(x * 7 + y), p[1] = uint8_t(y * 3 + x / 5), p[2] = uint8_t((x ^ y) * 13), p[3] = 255;
        }
    cBatchSettings job;
    job.resizeMode = cBatchSettings::kResizeLongerSide;
    job.width = 1600;
    job.InsertFilterById(-1, 26);  // brightness and contrast
    job.InsertFilterById(-1, 10);  // unsharp mask
    const Quorvane::cQVScene watermark;

    std::vector<double> refresh, copy, resize, filters;
    for (int run = 0; run < runs; ++run) {
        Painter::cPicture result;
        const Clock::time_point start = Clock::now();
        ProcessPreviewPicture(source, job, watermark, result);
        refresh.push_back(Ms(Clock::now() - start));
        if (result.GetWidth() != 1600 || result.GetHeight() != 1200) {
            std::fprintf(stderr, "unexpected result %d x %d\n", result.GetWidth(), result.GetHeight());
            return 1;
        }

        Painter::cPicture work;
        const Clock::time_point a = Clock::now();
        work.CopyFrom(source);
        const Clock::time_point b = Clock::now();
        job.ApplyResizeRotate(work);
        const Clock::time_point c = Clock::now();
        job.ApplyFilters(work);
        const Clock::time_point d = Clock::now();
        copy.push_back(Ms(b - a));
        resize.push_back(Ms(c - b));
        filters.push_back(Ms(d - c));
    }
    std::printf("refresh_ms=%.1f\ncopy_ms=%.1f\nresize_ms=%.1f\nfilters_ms=%.1f\n", Median(refresh), Median(copy),
                Median(resize), Median(filters));

    // A drag step: a half-transparent layer near the bottom-right corner, as the watermark page leaves it.
    Quorvane::cQVScene scene;
    scene.SetCanvasSize(4000, 3000);
    auto* layer = new Quorvane::cQVImage;
    Painter::cPicture mark;
    mark.Create32(200, 100);
    mark.Fill(0xFFFF0000u);
    layer->TakePicture(mark);
    layer->SetPosition(3700, 2850);
    layer->SetOpacity(128);
    scene.GetRoot().InsertChild(0, layer);
    cBatchSettings full;
    full.anchor = 8;
    full.crop = cRect(100, 100, 3100, 2100);
    job.anchor = 8;
    job.crop = cRect(100, 100, 1100, 700);
    std::vector<double> step, stepFull;
    for (int run = 0; run < runs; ++run) {
        for (cBatchSettings* stepJob : {&job, &full}) {
            Painter::cPicture preview, cropView;
            const Clock::time_point start = Clock::now();
            const bool made = ProcessPreviewPicture(source, *stepJob, scene, preview) &&
                              ProcessPreviewPicture(source, *stepJob, scene, cropView);
            (stepJob == &job ? step : stepFull).push_back(Ms(Clock::now() - start));
            if (!made) {
                std::fprintf(stderr, "the drag step made no picture\n");
                return 1;
            }
        }
    }
    std::printf("drag_step_ms=%.1f\ndrag_step_full_ms=%.1f\n", Median(step), Median(stepFull));

    // The drag through the refresher: the placement view of 400 x 300 stands for the 4000 x 3000 canvas.
    const auto shared = std::make_shared<const Painter::cPicture>(source);
    std::mutex lock;
    std::condition_variable woken;
    int wakes = 0;
    cPreviewRefresher refresher(
        [&](cPreviewRefresher::cSnapshot& snapshot) {
            return cPreviewRefresher::TakePreviewSnapshot(job, &scene, shared, snapshot);
        },
        [&] {
            std::lock_guard<std::mutex> held(lock);
            ++wakes;
            woken.notify_one();
            return true;
        });
    int taken = 0;
    cPreviewRefresher::cResult last;
    bool anyShown = false;
    // Takes the results that came, waiting until `until` for one.
    auto takeResults = [&](Clock::time_point until) {
        std::unique_lock<std::mutex> held(lock);
        while (woken.wait_until(held, until, [&] { return wakes > taken; })) {
            ++taken;
            held.unlock();
            cPreviewRefresher::cResult result;
            if (refresher.TakeResult(result)) {
                last = std::move(result);
                anyShown = true;
            }
            held.lock();
        }
    };
    const cRect client(0, 0, 400, 300);
    const cWatermarkPlacement place = PlaceAtAnchor(client, 20, 10, job.anchor);
    int32_t left = place.left, top = place.top;
    const cPoint anchorPoint = AnchorPoint(client, job.anchor);
    const cPoint grab(-5, -5);
    std::vector<double> ui;
    const int stepCount = std::max(20, runs * 8);
    for (int i = 0; i < stepCount; ++i) {
        const int32_t x = left + 5 - 1 - (i % 2), y = top + 5 - 1;
        const Clock::time_point start = Clock::now();
        const cWatermarkDragStep moved = DragWatermark(left, top, 20, 10, x, y, grab);
        left = moved.left;
        top = moved.top;
        const cPoint offset(anchorPoint.x - left, anchorPoint.y - top);
        const cPoint position = LayerPositionOnCanvas(scene.GetWidth(), scene.GetHeight(), job.anchor, offset);
        layer->SetOpacity(128);
        layer->SetPosition(position.x, position.y);
        refresher.Request();
        ui.push_back(Ms(Clock::now() - start));
        takeResults(start + std::chrono::milliseconds(10));
    }
    while (refresher.IsBusy())
        takeResults(Clock::now() + std::chrono::seconds(60));
    Painter::cPicture expected, cut;
    ProcessPreviewPicture(source, job, scene, expected);
    if (CutPreviewCrop(job, expected, cut))
        expected.TakeFrom(cut);
    const bool same = anyShown && last.shown.GetWidth() == expected.GetWidth() &&
                      last.shown.GetHeight() == expected.GetHeight() &&
                      std::memcmp(last.shown.GetPixels(), expected.GetPixels(),
                                  size_t(expected.GetStride()) * expected.GetHeight()) == 0;
    if (!same) {
        std::fprintf(stderr, "the last refresh of the drag is not the refresh of its last state\n");
        return 1;
    }
    std::printf("drag_ui_ms=%.3f\n", Median(ui));
    refresher.Close();

    // The user-interface thread's share of a new source, a change and a result, through a refresher of its own.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kw_bench_app_source.jpg";
    const std::u16string path = file.u16string();
    {
        PictureFile::cPictureFileFactory factory;
        std::unique_ptr<PictureFile::cPictureFile> writer(factory.Create(path.c_str()));
        if (!writer || !writer->Save(source, path.c_str())) {
            std::fprintf(stderr, "the source file could not be written\n");
            return 1;
        }
    }
    bool reading = false;
    std::shared_ptr<const Painter::cPicture> current;
    int ended = 0;
    cPreviewRefresher ownRefresher(
        [&](cPreviewRefresher::cSnapshot& snapshot) {
            if (reading)
                return cPreviewRefresher::TakeReadingSnapshot(job, &scene, path.c_str(), snapshot);
            return cPreviewRefresher::TakePreviewSnapshot(job, &scene, current, snapshot);
        },
        [&] {
            std::lock_guard<std::mutex> held(lock);
            ++ended;
            woken.notify_one();
            return true;
        });
    Painter::cPicture beforeView, afterView, cropView;
    // As a view takes a picture: without a copy, the one it showed freed on the worker.
    auto give = [&](Painter::cPicture& view, Painter::cPicture& picture) {
        Painter::cPicture previous;
        previous.TakeFrom(view);
        view.TakeFrom(picture);
        ownRefresher.Discard(previous);
    };
    // Waits for the next end of a refresh; returns when it came.
    int seen = 0;
    auto waitEnd = [&] {
        std::unique_lock<std::mutex> held(lock);
        woken.wait(held, [&] { return ended > seen; });
        seen = ended;
        return Clock::now();
    };
    std::vector<double> uiSource, uiChange, uiShow, cancel;
    const auto cancelAfter = std::chrono::duration<double, std::milli>(Median(refresh) / 3);
    for (int run = 0; run < runs; ++run) {
        // A new source, shown when it arrives; until then the views are empty.
        Clock::time_point start = Clock::now();
        ownRefresher.Supersede();
        ownRefresher.Discard(std::move(current));
        for (Painter::cPicture* view : {&beforeView, &afterView, &cropView}) {
            Painter::cPicture none;
            give(*view, none);
        }
        reading = true;
        ownRefresher.Request();
        uiSource.push_back(Ms(Clock::now() - start));
        waitEnd();
        cPreviewRefresher::cResult result;
        start = Clock::now();
        if (ownRefresher.TakeResult(result, false)) {
            reading = false;
            ownRefresher.Discard(std::move(current));
            current = result.source;
            give(beforeView, result.before);
            ownRefresher.StartIfStale();
            give(afterView, result.shown);
            give(cropView, result.processed);
        }
        uiShow.push_back(Ms(Clock::now() - start));
        if (!current || afterView.IsEmpty() || cropView.IsEmpty() || beforeView.GetWidth() != 4000) {
            std::fprintf(stderr, "the new source's refresh made no pictures\n");
            return 1;
        }

        // An opacity change, then its result.
        start = Clock::now();
        layer->SetOpacity(run % 2 == 0 ? 96 : 160);
        ownRefresher.Request();
        uiChange.push_back(Ms(Clock::now() - start));
        waitEnd();
        if (ownRefresher.TakeResult(result)) {
            give(afterView, result.shown);
            give(cropView, result.processed);
        }

        // A new source superseded while it is read and processed.
        ownRefresher.Supersede();
        reading = true;
        ownRefresher.Request();
        std::this_thread::sleep_for(cancelAfter);
        start = Clock::now();
        ownRefresher.Supersede();
        const Clock::time_point idle = waitEnd();
        cancel.push_back(Ms(idle - start));
        ownRefresher.TakeResult(result);
        reading = false;
    }
    std::error_code removed;
    std::filesystem::remove(file, removed);
    std::printf("ui_source_ms=%.3f\nui_change_ms=%.3f\nui_show_ms=%.3f\ncancel_ms=%.1f\n", Median(uiSource),
                Median(uiChange), Median(uiShow), Median(cancel));
    return 0;
}
