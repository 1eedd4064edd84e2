// GIF writing of a 12-megapixel photograph-like picture: our codec's colour reduction (octree palette and
// nearest-colour mapping) and encoding, against giflib's own median-cut quantizer and encoder on the same pixels;
// and reading the file our encoder wrote, by our reader and by giflib; and reading the first frame of a large
// animation without delays, against giflib's reading of its first image.
// The runs of both are interleaved so that a busy machine slows both alike.
#include "bench/BenchRegistry.h"
#include "picturefile/kit/GifCodec.h"
#include "picturefile/kit/KitImage.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;
constexpr int kRuns = 5;

// Smooth gradients and flat blocks with a little noise, blue-green-red.
void FillPhoto(PictureFile::cKitImage& image)
{
    uint32_t state = 2024;
    for (int32_t y = 0; y < kHeight; ++y) {
        uint8_t* p = image.GetRow(y);
        for (int32_t x = 0; x < kWidth; ++x, p += 3) {
            state = state * 1664525u + 1013904223u;
            const int noise = int(state >> 29) - 4;
            const double wave = std::sin(x * 0.004) * std::cos(y * 0.006);
            const bool flat = ((x / 500) + (y / 500)) % 3 == 0;
            for (int c = 0; c < 3; ++c) {
                const int v = flat ? 40 + 60 * c : int(128 + 90 * wave + (x + y * (c + 1)) % 64 - 32 + noise);
                p[c] = uint8_t(std::clamp(v, 0, 255));
            }
        }
    }
}

int WriteToFile(GifFileType* gif, const GifByteType* data, int count)
{
    return int(std::fwrite(data, 1, size_t(count), static_cast<std::FILE*>(gif->UserData)));
}

// giflib alone: GifQuantizeBuffer over the three planes (it takes them unconst), then one image with a 256-entry
// table.
bool BareQuantiseAndEncode(std::vector<GifByteType>& red, std::vector<GifByteType>& green,
                           std::vector<GifByteType>& blue, std::vector<GifByteType>& indices, std::FILE* stream)
{
    int colours = 256;
    std::vector<GifColorType> table(256);
    if (GifQuantizeBuffer(kWidth, kHeight, &colours, red.data(), green.data(), blue.data(), indices.data(),
                          table.data()) == GIF_ERROR)
        return false;
    ColorMapObject* map = GifMakeMapObject(256, table.data());
    int error = 0;
    GifFileType* gif = EGifOpen(stream, WriteToFile, &error);
    bool ok = gif != nullptr && map != nullptr && EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr) == GIF_OK;
    for (int32_t y = 0; ok && y < kHeight; ++y)
        ok = EGifPutLine(gif, indices.data() + size_t(y) * kWidth, kWidth) == GIF_OK;
    if (gif != nullptr)
        EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return ok;
}

// The median of interleaved runs of both, printed as "<name> bare" and "<name> ours" lines with the ratio.
void Compare(const std::string& name, const std::function<void()>& ours, const std::function<void()>& bare)
{
    std::vector<double> oursTimes, bareTimes;
    for (int i = 0; i < kRuns; ++i) {
        bareTimes.push_back(Bench::MedianMs(bare, 1));
        oursTimes.push_back(Bench::MedianMs(ours, 1));
    }
    std::sort(oursTimes.begin(), oursTimes.end());
    std::sort(bareTimes.begin(), bareTimes.end());
    const double oursMs = oursTimes[kRuns / 2];
    const double bareMs = bareTimes[kRuns / 2];
    std::printf("%s bare %.1f ms\n", name.c_str(), bareMs);
    std::printf("%s ours %.1f ms ratio ours/bare %.2f\n", name.c_str(), oursMs, oursMs / bareMs);
    std::fflush(stdout);
}

int ReadFromBytes(GifFileType* gif, GifByteType* out, int count)
{
    auto* at = static_cast<std::pair<const std::vector<uint8_t>*, size_t>*>(gif->UserData);
    const size_t copied = std::min(size_t(count), at->first->size() - at->second);
    std::memcpy(out, at->first->data() + at->second, copied);
    at->second += copied;
    return int(copied);
}

// Reading a file's first picture (width x height) by our reader, against giflib's line reader over its first image
// into rows of indices.
void CompareDecodes(const std::string& name, const std::vector<uint8_t>& bytes, int32_t width, int32_t height)
{
    std::vector<GifPixelType> indices(size_t(width) * size_t(height));
    auto ours = [&]() {
        PictureFile::cKitImage decoded;
        if (!PictureFile::cGifCodec().Decode(decoded, bytes.data(), bytes.size()))
            std::printf("%s: our decode failed\n", name.c_str());
    };
    auto bare = [&]() {
        std::pair<const std::vector<uint8_t>*, size_t> at(&bytes, 0);
        int error = 0;
        GifFileType* gif = DGifOpen(&at, ReadFromBytes, &error);
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        bool ok = gif != nullptr;
        while (ok && DGifGetRecordType(gif, &type) == GIF_OK && type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            ok = DGifGetExtension(gif, &code, &block) == GIF_OK;
            while (ok && block != nullptr)
                ok = DGifGetExtensionNext(gif, &block) == GIF_OK;
        }
        ok = ok && type == IMAGE_DESC_RECORD_TYPE && DGifGetImageDesc(gif) == GIF_OK;
        for (int32_t y = 0; ok && y < height; ++y)
            ok = DGifGetLine(gif, indices.data() + size_t(y) * size_t(width), width) == GIF_OK;
        if (!ok)
            std::printf("%s: giflib decode failed\n", name.c_str());
        if (gif != nullptr)
            DGifCloseFile(gif, &error);
    };
    Compare(name, ours, bare);
}

// Decoding the 256-colour picture that our encoder wrote.
void RunGifDecode(const char* filter)
{
    const std::string name = "gif decode 12MP";
    if (!Bench::Selected(filter, name))
        return;
    PictureFile::cKitImage image;
    if (!image.Create(kWidth, kHeight, 24))
        return;
    FillPhoto(image);
    std::vector<uint8_t> bytes;
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr || !PictureFile::cGifCodec().Encode(image, stream))
        return;
    bytes.resize(size_t(std::ftell(stream)));
    std::rewind(stream);
    const bool read = std::fread(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    std::fclose(stream);
    if (!read)
        return;
    CompareDecodes(name, bytes, kWidth, kHeight);
}

// LZW data (8-bit codes) of `count` pixels of index 0, as a giflib-style encoder writes it, with a clear code
// when the table fills: a constant run goes out as runs of 1, 2, 3 ... pixels, each defining the run one longer.
std::vector<uint8_t> ConstantLzw(uint64_t count)
{
    constexpr uint32_t kClear = 256;
    constexpr uint32_t kEnd = 257;
    std::vector<uint8_t> out;
    uint64_t buffer = 0;
    int bits = 0;
    auto put = [&](uint32_t code, int codeWidth) {
        buffer |= uint64_t(code) << bits;
        for (bits += codeWidth; bits >= 8; bits -= 8, buffer >>= 8)
            out.push_back(uint8_t(buffer));
    };
    int width = 9;
    uint32_t next = kEnd + 1;
    uint64_t longest = 1;
    put(kClear, width);
    for (uint64_t left = count; left > 0;) {
        const uint64_t run = std::min(longest, left);
        put(run == 1 ? 0 : uint32_t(kEnd + run - 1), width);
        left -= run;
        if (next >= (1u << width) && width < 12)
            ++width;
        if (left == 0)
            break;
        if (next >= 4095) {
            put(kClear, width);
            width = 9;
            next = kEnd + 1;
            longest = 1;
        } else {
            ++next;
            longest += run == longest ? 1 : 0;
        }
    }
    put(kEnd, width);
    if (bits > 0)
        out.push_back(uint8_t(buffer));
    return out;
}

// A looping animation of `images` flat side x side images, each with a graphic control block of delay 0 and a
// two-entry table of its own colour.
std::vector<uint8_t> FlatAnimation(int32_t images, int32_t side)
{
    const std::vector<uint8_t> lzw = ConstantLzw(uint64_t(side) * uint64_t(side));
    std::vector<uint8_t> data;
    for (size_t i = 0; i < lzw.size(); i += 255) {
        const size_t n = std::min<size_t>(255, lzw.size() - i);
        data.push_back(uint8_t(n));
        data.insert(data.end(), lzw.begin() + long(i), lzw.begin() + long(i + n));
    }
    data.push_back(0);
    const uint8_t lo = uint8_t(side), hi = uint8_t(side >> 8);
    // The screen, and an application block asking for endless repetition.
    std::vector<uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a', lo, hi, lo, hi, 0, 0, 0, 0x21, 0xFF, 11, 'N', 'E',
                                  'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    for (int32_t i = 0; i < images; ++i) {
        const uint8_t image[] = {0x21, 0xF9, 4, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, lo, hi, lo, hi, 0x80,
                                 uint8_t(i * 40), uint8_t(255 - i), uint8_t(i * 7), 0, 0, 0, 8};
        bytes.insert(bytes.end(), image, image + sizeof(image));
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    bytes.push_back(0x3B);
    return bytes;
}

// An animation without delays, 200 images of 4096 x 4096 (2.7 MB): its first frame is its first image, so our
// reader should cost what giflib's reading of that one image costs.
void RunGifAnimationDecode(const char* filter)
{
    const std::string name = "gif decode 200-image animation 4096x4096";
    if (!Bench::Selected(filter, name))
        return;
    constexpr int32_t kSide = 4096;
    CompareDecodes(name, FlatAnimation(200, kSide), kSide, kSide);
}

void RunGifCases(const char* filter)
{
    RunGifDecode(filter);
    RunGifAnimationDecode(filter);
    const std::string name = "gif quantise + encode 12MP";
    if (!Bench::Selected(filter, name))
        return;
    PictureFile::cKitImage image;
    if (!image.Create(kWidth, kHeight, 24))
        return;
    FillPhoto(image);
    const size_t count = size_t(kWidth) * kHeight;
    std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = image.GetRow(0) + i * 3;
        blue[i] = p[0];
        green[i] = p[1];
        red[i] = p[2];
    }
    auto ours = [&image]() {
        std::FILE* stream = std::tmpfile();
        if (stream == nullptr || !PictureFile::cGifCodec().Encode(image, stream))
            std::printf("%s: our encode failed\n", "gif");
        if (stream != nullptr)
            std::fclose(stream);
    };
    auto bare = [&]() {
        std::FILE* stream = std::tmpfile();
        if (stream == nullptr || !BareQuantiseAndEncode(red, green, blue, indices, stream))
            std::printf("%s: bare encode failed\n", "gif");
        if (stream != nullptr)
            std::fclose(stream);
    };
    Compare(name, ours, bare);
}

static Bench::cRegistration reg(&RunGifCases);

}  // namespace
