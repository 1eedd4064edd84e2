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

#include "app/PreviewProcessing.h"
#include "app/PreviewRefresher.h"
#include "app/WatermarkPlacement.h"
#include "batch/BatchSettings.h"
#include "document/QVImage.h"
#include "document/QVScene.h"
#include "painter/Picture.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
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
    return 0;
}
