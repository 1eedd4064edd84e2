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

namespace Detail
{

// A plane of 16-bit samples of a plasma fractal, filled by midpoint displacement.
class cPlasma
{
public:
    cPlasma(int32_t width, int32_t height, uint32_t seed)
        : m_width(width), m_samples(size_t(width) * size_t(height)), m_seed(seed)
    {
        const int32_t right = width - 1, bottom = height - 1;
        for (int32_t y : {0, bottom})
            for (int32_t x : {0, right})
                At(x, y) = int16_t(Noise(x, y) >> 24);
        Fill(0, 0, right, bottom, 0);
    }
    int16_t Sample(int32_t x, int32_t y) const { return m_samples[size_t(y) * size_t(m_width) + size_t(x)]; }

private:
    int16_t& At(int32_t x, int32_t y) { return m_samples[size_t(y) * size_t(m_width) + size_t(x)]; }
    // 32 random bits for a point: a point shared by two areas gets the same value from either.
    uint32_t Noise(int32_t x, int32_t y) const
    {
        uint32_t h = m_seed ^ (uint32_t(x) * 0x9E3779B1u) ^ (uint32_t(y) * 0x85EBCA77u);
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        h *= 0x297A2D39u;
        return h ^ (h >> 15);
    }
    // A mean displaced by up to half the level's amplitude, which shrinks level by level as 255 / (2 (level + 1)):
    // every scale down to single pixels keeps some detail, as in a photograph.
    int16_t Displaced(int32_t mean, int32_t x, int32_t y, int32_t level) const
    {
        const int32_t amplitude = 255 / (2 * (level + 1));
        const int32_t offset = int32_t((int64_t(Noise(x, y) >> 16) * (amplitude + 1)) >> 16) - amplitude / 2;
        return int16_t(std::clamp(mean + offset, -1024, 1024));
    }
    // Sets the midpoints of the area [x0, x1] x [y0, y1], whose corners are set, and then those of its parts.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t level)
    {
        const bool splitX = x1 - x0 >= 2, splitY = y1 - y0 >= 2;
        if (!splitX && !splitY)
            return;
        const int32_t xm = splitX ? (x0 + x1) / 2 : x0, ym = splitY ? (y0 + y1) / 2 : y0;
        if (splitX) {
            At(xm, y0) = Displaced((At(x0, y0) + At(x1, y0)) / 2, xm, y0, level);
            At(xm, y1) = Displaced((At(x0, y1) + At(x1, y1)) / 2, xm, y1, level);
        }
        if (splitY) {
            At(x0, ym) = Displaced((At(x0, y0) + At(x0, y1)) / 2, x0, ym, level);
            At(x1, ym) = Displaced((At(x1, y0) + At(x1, y1)) / 2, x1, ym, level);
        }
        if (splitX && splitY) {
            At(xm, ym) = Displaced((At(x0, y0) + At(x1, y0) + At(x0, y1) + At(x1, y1)) / 4, xm, ym, level);
            Fill(x0, y0, xm, ym, level + 1);
            Fill(xm, y0, x1, ym, level + 1);
            Fill(x0, ym, xm, y1, level + 1);
            Fill(xm, ym, x1, y1, level + 1);
        } else if (splitX) {
            Fill(x0, y0, xm, y1, level + 1);
            Fill(xm, y0, x1, y1, level + 1);
        } else {
            Fill(x0, y0, x1, ym, level + 1);
            Fill(x0, ym, x1, y1, level + 1);
        }
    }

    int32_t m_width;
    std::vector<int16_t> m_samples;
    uint32_t m_seed;
};

}  // namespace Detail

// Fills a 24-bit image with a plasma fractal of its own in each channel: clouds with detail at every scale and some
// noise in every pixel, which a lossless coder codes at about the bits per pixel of a photograph. The same pixels on
// every run.
inline void FillPlasma(PictureFile::cKitImage& image)
{
    for (int c = 0; c < 3; ++c) {
        const Detail::cPlasma plasma(image.GetWidth(), image.GetHeight(), 0x5EED0000u + uint32_t(c));
        for (int32_t y = 0; y < image.GetHeight(); ++y) {
            uint8_t* p = image.GetRow(y) + c;
            for (int32_t x = 0; x < image.GetWidth(); ++x, p += 3)
                *p = uint8_t(std::clamp<int32_t>(plasma.Sample(x, y), 0, 255));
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
