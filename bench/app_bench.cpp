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

#include "app/PreviewProcessing.h"
#include "batch/BatchSettings.h"
#include "document/QVImage.h"
#include "document/QVScene.h"
#include "painter/Picture.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    return 0;
}
