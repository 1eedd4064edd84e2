// Decoding 12-megapixel files of the icon, PCX, wireless bitmap, Sun raster and PNM codecs, each beside a plain
// copy of the same bytes in the same run: "<case> ours <ms> ms bare copy <ms> ms ratio ours/bare <x>". The PNM
// codec also encodes beside a plain write of its file, and a PPM file goes through the codec adapter and back
// (Load, then Save) beside a plain read and write of the same file.
#include "bench/BenchRegistry.h"
#include "bench/picturefile/CodecBench.h"
#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/PictureFile.h"
#include "picturefile/kit/CodecBytes_p.h"
#include "picturefile/kit/IcoCodec.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/PcxCodec.h"
#include "picturefile/kit/PnmCodec.h"
#include "picturefile/kit/RasCodec.h"
#include "picturefile/kit/WbmpCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#define KW_BENCH_PID _getpid
#else
#include <unistd.h>
#define KW_BENCH_PID getpid
#endif

namespace
{

using PictureFile::cKitCodec;
using PictureFile::cKitImage;
using PictureFile::KitBytes::PutLittle16;
using PictureFile::KitBytes::PutLittle32;

constexpr int kRuns = 5;
constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;

// A photograph-like picture: smooth gradients with a little noise, so run-length codecs find short runs.
bool MakePicture(cKitImage& image)
{
    if (!image.Create(kWidth, kHeight, 24))
        return false;
    uint32_t seed = 12345;
    for (int32_t y = 0; y < kHeight; ++y) {
        uint8_t* row = image.GetRow(y);
        for (int32_t x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const uint32_t noise = (seed >> 29) & 3;
            row[x * 3] = uint8_t(x / 16 + noise);
            row[x * 3 + 1] = uint8_t(y / 12 + noise);
            row[x * 3 + 2] = uint8_t((x + y) / 28);
        }
    }
    return true;
}

// An icon of one 32-bit bitmap entry of the picture's size (the writer puts pictures this large into a PNG
// entry, which would time the PNG codec).
std::vector<uint8_t> LargeBitmapIcon(const cKitImage& image)
{
    const size_t colourBytes = size_t(kWidth) * 4 * kHeight;
    const size_t maskBytes = (size_t(kWidth) + 31) / 32 * 4 * kHeight;
    const uint32_t entryBytes = uint32_t(40 + colourBytes + maskBytes);
    std::vector<uint8_t> b;
    b.reserve(22 + entryBytes);
    PutLittle16(b, 0);
    PutLittle16(b, 1);
    PutLittle16(b, 1);
    PutLittle32(b, 0);
    PutLittle16(b, 1);
    PutLittle16(b, 32);
    PutLittle32(b, entryBytes);
    PutLittle32(b, 22);
    PutLittle32(b, 40);
    PutLittle32(b, uint32_t(kWidth));
    PutLittle32(b, uint32_t(kHeight) * 2);
    PutLittle16(b, 1);
    PutLittle16(b, 32);
    for (int i = 0; i < 6; ++i)
        PutLittle32(b, 0);
    for (int32_t y = kHeight - 1; y >= 0; --y) {
        const uint8_t* row = image.GetRow(y);
        for (int32_t x = 0; x < kWidth; ++x) {
            b.insert(b.end(), row + x * 3, row + x * 3 + 3);
            b.push_back(uint8_t(x & 0xFF));
        }
    }
    b.resize(b.size() + maskBytes, 0);
    return b;
}

void Compare(const std::string& name, cKitCodec& codec, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty()) {
        std::printf("%s: no file\n", name.c_str());
        return;
    }
    cKitImage image;
    std::vector<uint8_t> copy(bytes.size());
    bool decoded = true;
    const auto ours = [&] { decoded = codec.Decode(image, bytes.data(), bytes.size()) && decoded; };
    const auto bare = [&] { std::memcpy(copy.data(), bytes.data(), bytes.size()); };
    ours();
    bare();
    const double oursMs = Bench::MedianMs(ours, kRuns);
    const double bareMs = Bench::MedianMs(bare, kRuns);
    std::printf("%s %.1f MB ours %.1f ms bare copy %.2f ms ratio ours/bare %.2f%s\n", name.c_str(),
                double(bytes.size()) / 1e6, oursMs, bareMs, oursMs / bareMs, decoded ? "" : " (DECODE FAILED)");
    std::fflush(stdout);
}

// A 12 MP PPM file read through the codec adapter into a picture and written back to another PPM file, beside a
// plain read of the first file and a plain write of its bytes to the second.
void RoundTripPnm(const char* filter, const std::string& name, const std::vector<uint8_t>& bytes)
{
    namespace fs = std::filesystem;
    const std::string stem = "kw-bench-pnm-" + std::to_string(KW_BENCH_PID());
    const fs::path input = fs::temp_directory_path() / (stem + "-in.ppm");
    const fs::path output = fs::temp_directory_path() / (stem + "-out.ppm");
    std::FILE* file = std::fopen(input.string().c_str(), "wb");
    const bool written = file != nullptr && PictureFile::KitBytes::WriteAll(file, bytes);
    if (file != nullptr)
        std::fclose(file);
    if (written) {
        PictureFile::cCxImageFile adapter;
        Painter::cPicture picture;
        bool ok = true;
        CodecBench::CompareWithBare(
            filter, name,
            [&] {
                ok = adapter.Load(picture, input.u16string().c_str()) &&
                     adapter.Save(picture, output.u16string().c_str()) && ok;
            },
            [&] {
                std::vector<uint8_t> read;
                ok = PictureFile::cPictureFile::ReadWholeFile(input.u16string().c_str(), read) && ok;
                std::FILE* out = std::fopen(output.string().c_str(), "wb");
                ok = out != nullptr && PictureFile::KitBytes::WriteAll(out, read) && ok;
                if (out != nullptr)
                    std::fclose(out);
            },
            kRuns);
        if (!ok)
            std::printf("%s: FAILED\n", name.c_str());
    }
    std::error_code ignored;
    fs::remove(input, ignored);
    fs::remove(output, ignored);
}

void RunOwnCodecCases(const char* filter)
{
    const char* names[] = {"ico_decode_12mp", "pcx_decode_12mp", "wbmp_decode_12mp", "ras_decode_12mp",
                           "pnm_decode_12mp", "pnm_encode_12mp", "pnm_roundtrip_12mp"};
    bool any = false;
    for (const char* name : names)
        any = any || Bench::Selected(filter, name);
    if (!any)
        return;
    cKitImage picture;
    if (!MakePicture(picture))
        return;
    if (Bench::Selected(filter, names[0])) {
        PictureFile::cIcoCodec codec;
        Compare(names[0], codec, LargeBitmapIcon(picture));
    }
    if (Bench::Selected(filter, names[1])) {
        PictureFile::cPcxCodec codec;
        Compare(names[1], codec, CodecBench::EncodedBytes(codec, picture));
    }
    if (Bench::Selected(filter, names[2])) {
        PictureFile::cWbmpCodec codec;
        Compare(names[2], codec, CodecBench::EncodedBytes(codec, picture));
    }
    if (Bench::Selected(filter, names[3])) {
        PictureFile::cRasCodec codec;
        Compare(names[3], codec, CodecBench::EncodedBytes(codec, picture));
    }
    if (Bench::Selected(filter, names[4]) || Bench::Selected(filter, names[5]) || Bench::Selected(filter, names[6])) {
        PictureFile::cPnmCodec codec;
        const std::vector<uint8_t> bytes = CodecBench::EncodedBytes(codec, picture);
        if (Bench::Selected(filter, names[4]))
            Compare(names[4], codec, bytes);
        CodecBench::CompareEncoding(filter, names[5], codec, picture,
                                    [&](std::FILE* file) { PictureFile::KitBytes::WriteAll(file, bytes); }, kRuns);
        RoundTripPnm(filter, names[6], bytes);
    }
}

Bench::cRegistration reg(&RunOwnCodecCases);

}  // namespace
