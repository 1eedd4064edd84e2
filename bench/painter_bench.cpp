// Benchmarks of the painting engine. Usage: painter_bench [substring]
// Runs every case whose name contains the substring (all without one): one untimed warm-up,
// then timed runs on the same buffers; prints the median as "<case> <ms> ms <rate> MP/s".
// Compare ratios of cases within one run, not absolute times.
#include "painter/Picture.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Painter::cPicture;
using Painter::PixelFormat;

namespace
{

constexpr int kRuns = 7;
constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

struct Case
{
    const char* name;
    double megapixels;
    // Allocates and fills the buffers; returns the operation to time.
    std::function<std::function<void()>()> prepare;
};

std::shared_ptr<cPicture> Patterned(PixelFormat format, int32_t width, int32_t height)
{
    auto picture = std::make_shared<cPicture>();
    if (!picture->Create(format, width, height))
        return nullptr;
    uint32_t state = 12345;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture->GetRow(y);
        for (int32_t i = 0; i < picture->GetStride(); ++i) {
            state = state * 1664525u + 1013904223u;
            row[i] = static_cast<uint8_t>(state >> 24);
        }
    }
    return picture;
}

std::shared_ptr<cPicture> Blank(PixelFormat format, int32_t width, int32_t height)
{
    auto picture = std::make_shared<cPicture>();
    if (!picture->Create(format, width, height))
        return nullptr;
    std::memset(picture->GetPixels(), 0, size_t(picture->GetStride()) * size_t(height));
    return picture;
}

// target.CopyPixels(source): a conversion when the formats differ, row copies when equal.
std::function<void()> CopyCase(PixelFormat from, PixelFormat to)
{
    auto source = Patterned(from, kWidth, kHeight);
    auto target = Blank(to, kWidth, kHeight);
    return [source, target] { target->CopyPixels(*source); };
}

const Case kCases[] = {
    {"convert_bgr24_24mp", 24.0, [] { return CopyCase(PixelFormat::Bgr24, PixelFormat::Bgra32); }},
    {"convert_copy_24mp", 24.0, [] { return CopyCase(PixelFormat::Bgr24, PixelFormat::Bgr24); }},
    {"turn_copy_6000x4000", 24.0, [] { return CopyCase(PixelFormat::Bgra32, PixelFormat::Bgra32); }},
    {"turn_rotate90_6000x4000", 24.0,
     [] {
         auto source = Patterned(PixelFormat::Bgra32, kWidth, kHeight);
         auto target = Blank(PixelFormat::Bgra32, kHeight, kWidth);
         return std::function<void()>([source, target] { target->Rotate90(*source, true); });
     }},
    {"turn_flip_both_6000x4000", 24.0,
     [] {
         auto picture = Patterned(PixelFormat::Bgra32, kWidth, kHeight);
         return std::function<void()>([picture] { picture->Flip(true, true); });
     }},
};

double Milliseconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string filter = argc > 1 ? argv[1] : "";
    int ran = 0;
    for (const Case& c : kCases) {
        if (std::string(c.name).find(filter) == std::string::npos)
            continue;
        std::function<void()> run = c.prepare();
        run();  // warm-up
        std::vector<double> times;
        for (int i = 0; i < kRuns; ++i)
            times.push_back(Milliseconds(run));
        std::sort(times.begin(), times.end());
        const double ms = times[times.size() / 2];
        std::printf("%s %.2f ms %.1f MP/s\n", c.name, ms, c.megapixels / (ms / 1000.0));
        std::fflush(stdout);
        ++ran;
    }
    if (ran == 0) {
        std::fprintf(stderr, "no case matches \"%s\"\n", filter.c_str());
        return 1;
    }
    return 0;
}
