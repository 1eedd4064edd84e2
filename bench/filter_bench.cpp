// Benchmark of the filters. Usage: filter_bench [--threads N] [substring [width height]]
// "All threads" are the pool's default count, or N (a run pinned to N cores then uses N threads).
// With the substring "id": one row per filter class at its defaults (id0 ... id87, aliases left
// out) on the random picture, then the old and cool retro analog looks at 3000 x 2000 (old_6mp,
// coolretroanalog_6mp), each with 3 timed runs.
// Every filter whose name contains the substring (all without one, or with "") runs on a picture of
// 4000 x 3000 pixels (or the size given) of random bytes, random alpha included, or on the same
// picture made opaque, with one thread and with all threads of the pool: one
// untimed warm-up, then the median of timed runs. Prints ms per megapixel for both, the speed-up,
// and each time as a multiple of a plain copy of the picture (memcpy of the pixels, the
// memory-speed floor a per-pixel filter is measured against). Compare ratios within one run, not
// absolute times. Heavy rows take fewer timed runs.
//
// When the Gaussian rows run, two more lines follow: gaussian_reference, the time of the σ 5 row
// divided by that of a plain separable float convolution written below (same kernel size, same
// pool), and gaussian_per_tap, the time per tap at σ 245 divided by that at σ 25 (1.0 when the
// cost grows linearly with σ).
#include "base/ParallelFor.h"
#include "base/Progress.h"
#include "filters/BoxBlurFilter.h"
#include "filters/ChannelMixerFilter.h"
#include "filters/FilterFactory.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/HSBAdjustFilter.h"
#include "filters/ZoomBlurFilter.h"
#include "painter/Picture.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace
{

constexpr int kRuns = 7;

struct sFilterCase
{
    const char* name;
    Quorvane::FilterId id;
    bool sample;  // use the sample preset (the defaults of some filters change nothing)
    std::function<void(Quorvane::cFilter&)> setup;
    bool opaque = false;  // run on the opaque picture
    int runs = kRuns;     // timed runs
};

// A box blur of the given radius, or a Gaussian or high-pass of the given σ.
std::function<void(Quorvane::cFilter&)> Radius(int32_t radius)
{
    return [radius](Quorvane::cFilter& filter) { dynamic_cast<Quorvane::cBoxBlurFilter&>(filter).radius = radius; };
}

std::function<void(Quorvane::cFilter&)> Sigma(float sigma)
{
    return [sigma](Quorvane::cFilter& filter) {
        auto& gaussian = dynamic_cast<Quorvane::cGaussianBlurFilter&>(filter);
        gaussian.radius = sigma;
        gaussian.BuildKernel();
    };
}

void ZoomAmount100(Quorvane::cFilter& filter) { dynamic_cast<Quorvane::cZoomBlurFilter&>(filter).amount = 100; }

void ShiftHues(Quorvane::cFilter& filter)
{
    auto& hsb = dynamic_cast<Quorvane::cHSBAdjustFilter&>(filter);
    hsb.ranges[0] = {0, 20, 10, -5};
    hsb.ranges[2].hue = 30;
}

void Colorize(Quorvane::cFilter& filter)
{
    auto& hsb = dynamic_cast<Quorvane::cHSBAdjustFilter&>(filter);
    hsb.colorize = 1;
    hsb.colorizeHue = 40;
    hsb.colorizeSaturation = 25;
}

void MixChannels(Quorvane::cFilter& filter)
{
    auto& mixer = dynamic_cast<Quorvane::cChannelMixerFilter&>(filter);
    mixer.redOutput = {10, 20, 70, 0};
    mixer.greenOutput = {0, 110, -10, 0};
}

const sFilterCase kCases[] = {
    {"invert", 19, false, {}},     {"rgb", 78, false, {}},           {"sepia", 21, false, {}},
    {"grayscale", 20, false, {}},  {"desaturate", 30, false, {}},    {"posterize", 62, false, {}},
    {"solarize", 70, false, {}},   {"quantize", 2, true, {}},        {"histogram", 52, false, {}},
    {"hsb", 3, false, ShiftHues},  {"colorize", 3, false, Colorize}, {"brightness", 26, true, {}},
    {"threshold", 4, false, {}},   {"colorbalance", 5, true, {}},    {"levels", 1, true, {}},
    {"curves", 0, true, {}},       {"gamma", 35, true, {}},          {"temperature", 71, false, {}},
    {"exposure", 34, true, {}},
    {"tritone", 74, false, {}, true},         {"duotone", 75, false, {}, true},
    {"gradientmap", 76, false, {}, true},     {"channelmixer", 77, false, MixChannels, true},
    {"autocolor", 16, false, {}, true},       {"autolevel", 17, false, {}, true},
    {"autocontrast", 18, false, {}, true},    {"spatial", 12, false, {}, true},
    {"sharpen", 22, false, {}, true},         {"edge", 33, false, {}, true},
    {"blur", 24, false, {}, true},            {"boxblur_r1", 25, false, Radius(1), true},
    {"boxblur_r50", 25, false, Radius(50), true},
    {"highpass", 51, false, {}, true},        {"gaussian_s2", 36, false, Sigma(2), true},
    {"gaussian_s5", 36, false, Sigma(5), true},
    {"gaussian_s25", 36, false, Sigma(25), true, 3},
    {"gaussian_s245", 36, false, Sigma(245), true, 3},
    {"gaussian_s5_alpha", 36, false, Sigma(5), false},
    {"zoom", 6, false, {}, false, 3},         {"zoom_a100", 6, false, ZoomAmount100, false, 3},
    {"radial", 7, false, {}, false, 3},       {"motion", 8, false, {}},
    {"portraitglow", 9, false, {}},
    {"minimum", 56, false, {}},               {"maximum", 54, false, {}},
    {"median_3", 55, false, {}},              {"median_9", 55, true, {}, false, 3},
    {"opening", 58, false, {}},               {"outlining", 59, false, {}},
    {"skeleton", 69, false, {}, false, 3},
    {"unsharp", 10, false, {}, true},         {"glow", 37, false, {}, true},
    {"advancedglow", 13, false, {}, true},    {"mosaic", 57, false, {}},
    {"cloud", 11, false, {}},                 {"checkerboard", 65, false, {}},
    {"noise", 23, false, {}},
};

// The plain separable convolution the Gaussian is compared with: normalised float weights, edge
// clamp, a Bgra32 temporary between the passes, the vertical pass row by row so that it
// vectorises across x; rows in parallel on the same pool.
void ReferenceGaussian(Painter::cPicture& destination, const Painter::cPicture& source, Painter::cPicture& temporary,
                       const std::vector<float>& weights)
{
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    const int32_t n = static_cast<int32_t>(weights.size());
    const int32_t r = (n - 1) / 2;
    Thread::ParallelFor(0, height, [&](int32_t y) {
        const uint8_t* s = source.GetRow(y);
        uint8_t* t = temporary.GetRow(y);
        for (int32_t x = 0; x < width; ++x) {
            float sums[4] = {};
            for (int32_t k = 0; k < n; ++k) {
                const uint8_t* p = s + 4 * std::clamp(x - r + k, 0, width - 1);
                for (int32_t c = 0; c < 4; ++c)
                    sums[c] += p[c] * weights[k];
            }
            for (int32_t c = 0; c < 4; ++c)
                t[4 * x + c] = static_cast<uint8_t>(sums[c] + 0.5f);
        }
    });
    Thread::ParallelFor(0, height, [&](int32_t y) {
        std::vector<float> sums(4 * size_t(width));
        for (int32_t k = 0; k < n; ++k) {
            const uint8_t* t = temporary.GetRow(std::clamp(y - r + k, 0, height - 1));
            const float w = weights[k];
            for (int32_t i = 0; i < 4 * width; ++i)
                sums[i] += t[i] * w;
        }
        uint8_t* d = destination.GetRow(y);
        for (int32_t i = 0; i < 4 * width; ++i)
            d[i] = static_cast<uint8_t>(sums[i] + 0.5f);
    });
}

double Milliseconds(const std::function<void()>& run, int runs = kRuns)
{
    run();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[runs / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    int32_t allThreads = 0;  // the pool's default
    if (argc > 2 && std::string(argv[1]) == "--threads") {
        allThreads = std::atoi(argv[2]);
        if (allThreads < 1 || allThreads > 64) {
            std::fprintf(stderr, "--threads takes 1 to 64\n");
            return 1;
        }
        argc -= 2;
        argv += 2;
    }
    const std::string filter = argc > 1 ? argv[1] : "";
    const int32_t width = argc > 3 ? std::atoi(argv[2]) : 4000;
    const int32_t height = argc > 3 ? std::atoi(argv[3]) : 3000;
    if (width < 1 || height < 1 || width > 32767 || height > 32767) {
        std::fprintf(stderr, "sides must be 1 to 32767\n");
        return 1;
    }
    const double megapixels = double(width) * height / 1e6;

    Painter::cPicture source, opaque, destination;
    if (!source.Create32(width, height) || !opaque.Create32(width, height) || !destination.Create32(width, height)) {
        std::fprintf(stderr, "cannot allocate the pictures\n");
        return 1;
    }
    uint32_t state = 12345;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = source.GetRow(y);
        for (int32_t i = 0; i < width * 4; ++i) {
            state = state * 1664525u + 1013904223u;
            row[i] = static_cast<uint8_t>(state >> 24);
        }
    }
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(opaque.GetRow(y), source.GetRow(y), 4 * size_t(width));
        for (int32_t x = 0; x < width; ++x)
            opaque.GetRow(y)[4 * x + 3] = 255;
    }
    const size_t bytes = size_t(source.GetStride()) * height;
    const double copy = Milliseconds([&] { std::memcpy(destination.GetPixels(), source.GetPixels(), bytes); });
    Thread::SetPoolThreadCount(allThreads);
    const int32_t threads = Thread::GetPoolThreadCount();
    std::printf("picture %dx%d (%.1f MP), %d threads; copy %.2f ms (%.2f ms/MP)\n", width, height, megapixels,
                threads, copy, copy / megapixels);
    std::printf("%-19s %9s %9s %8s %8s %8s\n", "filter", "1t ms/MP", "Nt ms/MP", "speedup", "1t/copy", "Nt/copy");

    // The Gaussian rows' times and tap counts, for the lines after the table.
    struct sTimes
    {
        double single, all;
        int32_t taps;
    };
    std::map<std::string, sTimes> gaussianTimes;
    // One row: the filter on the input with one thread and with all, against the copy.
    auto timeRow = [&](const char* name, Quorvane::cFilter& f, const Painter::cPicture& input, int runs,
                       double rowCopy, double rowMegapixels) {
        Painter::cPicture output;
        Painter::cPicture* target = &destination;
        if (input.GetWidth() != width || input.GetHeight() != height) {
            output.Create32(input.GetWidth(), input.GetHeight());
            target = &output;
        }
        auto run = [&] {
            Pattern::cProgress progress;
            f.Apply(*target, input, target->GetRect(), input.GetRect(), progress);
        };
        Thread::SetPoolThreadCount(1);
        const double single = Milliseconds(run, runs);
        Thread::SetPoolThreadCount(allThreads);
        const double all = Milliseconds(run, runs);
        std::printf("%-19s %9.2f %9.2f %7.2fx %7.2fx %7.2fx\n", name, single / rowMegapixels, all / rowMegapixels,
                    single / all, single / rowCopy, all / rowCopy);
    };
    if (filter == "id") {
        const Quorvane::FilterId aliases[] = {28, 66, 73};
        for (Quorvane::FilterId id = 0; id <= 100; ++id) {
            if (std::find(std::begin(aliases), std::end(aliases), id) != std::end(aliases))
                continue;
            std::unique_ptr<Quorvane::cFilter> f(Quorvane::CreateFilter(id));
            if (!f)
                continue;
            const std::string name = "id" + std::to_string(id);
            timeRow(name.c_str(), *f, source, 3, copy, megapixels);
        }
        // The two looks whose blur grows with the picture, at 3000 x 2000.
        Painter::cPicture six;
        if (!six.Create32(3000, 2000)) {
            std::fprintf(stderr, "cannot allocate the 6 MP picture\n");
            return 1;
        }
        six.Fill(0);
        for (int32_t y = 0; y < 2000; ++y)
            std::memcpy(six.GetRow(y), source.GetRow(y % height), 4 * size_t(std::min(width, 3000)));
        const size_t sixBytes = size_t(six.GetStride()) * 2000;
        Painter::cPicture sixCopy;
        sixCopy.Create32(3000, 2000);
        const double copySix = Milliseconds([&] { std::memcpy(sixCopy.GetPixels(), six.GetPixels(), sixBytes); });
        const std::pair<const char*, Quorvane::FilterId> looks[] = {{"old_6mp", 87}, {"coolretroanalog_6mp", 85}};
        for (const auto& [name, id] : looks) {
            std::unique_ptr<Quorvane::cFilter> f(Quorvane::CreateFilter(id));
            if (f)
                timeRow(name, *f, six, 3, copySix, 6.0);
        }
        return 0;
    }
    for (const sFilterCase& c : kCases) {
        if (!filter.empty() && std::string(c.name).find(filter) == std::string::npos)
            continue;
        std::unique_ptr<Quorvane::cFilter> f(Quorvane::CreateFilter(c.id));
        if (!f) {
            std::printf("%-19s no filter for id %u\n", c.name, c.id);
            continue;
        }
        if (c.sample)
            f->SetSampleParameters();
        if (c.setup)
            c.setup(*f);
        const Painter::cPicture& input = c.opaque ? opaque : source;
        auto run = [&] {
            Pattern::cProgress progress;
            f->Apply(destination, input, destination.GetRect(), input.GetRect(), progress);
        };
        Thread::SetPoolThreadCount(1);
        const double single = Milliseconds(run, c.runs);
        Thread::SetPoolThreadCount(allThreads);
        const double all = Milliseconds(run, c.runs);
        std::printf("%-19s %9.2f %9.2f %7.2fx %7.2fx %7.2fx\n", c.name, single / megapixels, all / megapixels,
                    single / all, single / copy, all / copy);
        if (c.id == 36)
            gaussianTimes[c.name] = {single, all, static_cast<Quorvane::cGaussianBlurFilter&>(*f).kernelSize};
    }

    if (gaussianTimes.count("gaussian_s5")) {
        const sTimes& ours = gaussianTimes["gaussian_s5"];
        Quorvane::cGaussianBlurFilter gaussian;
        gaussian.radius = 5.0f;
        gaussian.BuildKernel();
        const double sum = std::accumulate(gaussian.kernel.begin(), gaussian.kernel.end(), 0.0);
        std::vector<float> weights;
        for (int32_t w : gaussian.kernel)
            weights.push_back(static_cast<float>(w / sum));
        Painter::cPicture temporary;
        temporary.Create32(width, height);
        auto run = [&] { ReferenceGaussian(destination, opaque, temporary, weights); };
        Thread::SetPoolThreadCount(1);
        const double single = Milliseconds(run);
        Thread::SetPoolThreadCount(allThreads);
        const double all = Milliseconds(run);
        std::printf("gaussian_reference sigma=5 ratio_1t=%.2f ratio_Nt=%.2f\n", ours.single / single, ours.all / all);
    }
    if (gaussianTimes.count("gaussian_s25") && gaussianTimes.count("gaussian_s245")) {
        const sTimes& small = gaussianTimes["gaussian_s25"];
        const sTimes& large = gaussianTimes["gaussian_s245"];
        std::printf("gaussian_per_tap growth_1t=%.2f growth_Nt=%.2f\n",
                    (large.single / large.taps) / (small.single / small.taps),
                    (large.all / large.taps) / (small.all / small.taps));
    }
    return 0;
}
