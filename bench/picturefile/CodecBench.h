#pragma once
// Helpers shared by the codec benchmarks: a photograph-like test picture, our codec timed against bare library
// calls (or a plain copy) run by run, and a codec's output read back as bytes.
#include "bench/BenchRegistry.h"
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/KitCodec.h"
#include "picturefile/kit/KitImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace CodecBench
{

// Fills a 24-bit image with smooth waves, ramps and a little noise (blue, green, red), the same pixels on every
// run. With `flatBlocks`, every third 500-pixel block is one flat colour, as skies and walls are.
inline void FillPhoto(PictureFile::cKitImage& image, bool flatBlocks = false)
{
    uint32_t state = 2024;
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        uint8_t* p = image.GetRow(y);
        for (int32_t x = 0; x < image.GetWidth(); ++x, p += 3) {
            state = state * 1664525u + 1013904223u;
            const int noise = int(state >> 29) - 4;
            const double wave = std::sin(x * 0.004) * std::cos(y * 0.006);
            const bool flat = flatBlocks && ((x / 500) + (y / 500)) % 3 == 0;
            for (int c = 0; c < 3; ++c) {
                const int v = flat ? 40 + 60 * c : int(128 + 90 * wave + (x + y * (c + 1)) % 64 - 32 + noise);
                p[c] = uint8_t(std::clamp(v, 0, 255));
            }
        }
    }
}

// The median times, in milliseconds, of two runs timed alternately.
struct cPairMs
{
    double first = 0;
    double second = 0;
};

// Runs each once untimed, then times `first` and `second` by turns, `runs` times each, so that a busy machine
// slows both alike.
inline cPairMs TimeInterleaved(const std::function<void()>& first, const std::function<void()>& second, int runs)
{
    first();
    second();
    std::vector<double> firstTimes, secondTimes;
    for (int i = 0; i < runs; ++i) {
        firstTimes.push_back(Bench::MedianMs(first, 1));
        secondTimes.push_back(Bench::MedianMs(second, 1));
    }
    std::sort(firstTimes.begin(), firstTimes.end());
    std::sort(secondTimes.begin(), secondTimes.end());
    return {firstTimes[size_t(runs) / 2], secondTimes[size_t(runs) / 2]};
}

// A case selected by the filter: bare library calls and ours timed by turns, printed as
// "<name> bare <ms> ms" and "<name> ours <ms> ms ratio ours/bare <x>".
inline void CompareWithBare(const char* filter, const std::string& name, const std::function<void()>& ours,
                            const std::function<void()>& bare, int runs)
{
    if (!Bench::Selected(filter, name))
        return;
    const cPairMs ms = TimeInterleaved(bare, ours, runs);
    std::printf("%s bare %.1f ms\n", name.c_str(), ms.first);
    std::printf("%s ours %.1f ms ratio ours/bare %.2f\n", name.c_str(), ms.second, ms.second / ms.first);
    std::fflush(stdout);
}

// A case selected by the filter: the codec's encoding of the image against `bare`, which writes the same picture
// into the stream it is given; each run writes over one temporary file from its start. False when no temporary
// file could be made.
inline bool CompareEncoding(const char* filter, const std::string& name, PictureFile::cKitCodec& codec,
                            PictureFile::cKitImage& image, const std::function<void(std::FILE*)>& bare, int runs)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        return false;
    CompareWithBare(
        filter, name,
        [&] {
            std::rewind(file);
            codec.Encode(image, file);
        },
        [&] {
            std::rewind(file);
            bare(file);
        },
        runs);
    std::fclose(file);
    return true;
}

// The file the codec writes for the image; empty when it cannot be written.
inline std::vector<uint8_t> EncodedBytes(PictureFile::cKitCodec& codec, PictureFile::cKitImage& image)
{
    std::vector<uint8_t> bytes;
    KitFuzz::EncodeToBytes(codec, image, bytes);
    return bytes;
}

}  // namespace CodecBench
