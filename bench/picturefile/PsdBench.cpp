// Layered-document reading: a 12-megapixel RGB merged image, raw and PackBits, decoded beside a plain copy of the
// pixel bytes it yields (the floor any reader pays), interleaved run by run; prints the ratio ours / copy.
#include "bench/BenchRegistry.h"
#include "bench/picturefile/CodecBench.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/PsdCodec.h"
#include "tests/support/PackBits.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;
constexpr int kRuns = 7;

void PutBig(std::vector<uint8_t>& b, uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// A photo-like channel row: smooth ramps with flat stretches, so PackBits has both runs and literals.
void MakeRow(std::vector<uint8_t>& row, int32_t y, int32_t c)
{
    for (int32_t x = 0; x < kWidth; ++x)
        row[size_t(x)] = (x / 64 + y / 64) % 3 == 0 ? uint8_t(c * 60) : uint8_t(x / 8 + y / 12 + c * 31 + (x * y) % 5);
}

std::vector<uint8_t> MakePsd(bool packed)
{
    std::vector<uint8_t> b = {'8', 'B', 'P', 'S'};
    PutBig(b, 1, 2);
    PutBig(b, 0, 6);
    PutBig(b, 3, 2);
    PutBig(b, kHeight, 4);
    PutBig(b, kWidth, 4);
    PutBig(b, 8, 2);
    PutBig(b, 3, 2);
    PutBig(b, 0, 4);
    PutBig(b, 0, 4);
    PutBig(b, 0, 4);
    PutBig(b, packed ? 1 : 0, 2);
    std::vector<uint8_t> row(kWidth);
    std::vector<uint8_t> data;
    std::vector<uint8_t> counts;
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t y = 0; y < kHeight; ++y) {
            MakeRow(row, y, c);
            if (packed) {
                const std::vector<uint8_t> p = KwTest::PackBits(row);
                PutBig(counts, p.size(), 2);
                data.insert(data.end(), p.begin(), p.end());
            } else {
                data.insert(data.end(), row.begin(), row.end());
            }
        }
    b.insert(b.end(), counts.begin(), counts.end());
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

void RunPsdCases(const char* filter)
{
    for (const bool packed : {false, true}) {
        const std::string name = packed ? "psd_decode_12mp_packbits" : "psd_decode_12mp_raw";
        if (!Bench::Selected(filter, name))
            continue;
        const std::vector<uint8_t> file = MakePsd(packed);
        const size_t pixelBytes = size_t(kWidth) * kHeight * 3;
        std::vector<uint8_t> source(pixelBytes, 7);
        std::vector<uint8_t> target;
        PictureFile::cKitImage image;
        bool ok = true;
        const auto decode = [&] { ok = PictureFile::cPsdCodec().Decode(image, file.data(), file.size()) && ok; };
        // The copy allocates its target each time too, as the decoder does.
        const auto copy = [&] {
            target = std::vector<uint8_t>(pixelBytes);
            std::memcpy(target.data(), source.data(), pixelBytes);
        };
        const CodecBench::cPairMs ms = CodecBench::TimeInterleaved(decode, copy, kRuns);
        const double oursMs = ms.first;
        const double bareMs = ms.second;
        std::printf("%s %.1f ms (%zu file bytes)%s\n", name.c_str(), oursMs, file.size(), ok ? "" : " FAILED");
        std::printf("%s_copy %.1f ms ratio ours/bare %.2f\n", name.c_str(), bareMs, oursMs / bareMs);
    }
}

static Bench::cRegistration reg(&RunPsdCases);

}  // namespace
