// Benchmarks of the picture-file codecs. Usage: picturefile_bench [substring]
// Runs every case whose name contains the substring (all without one): one untimed warm-up, then timed runs on the
// same buffers; prints the median as "<case> <ms> ms <rate> MP/s" (MB/s for byte codecs). JPEG cases run through
// cJpegFile and through a bare libjpeg-turbo call on the same data in the same run, and add ms per megapixel and the
// ratio ours / bare. Compare ratios within one run, not absolute times.
#include "painter/Picture.h"
#include "picturefile/JpegFile.h"
#include "picturefile/TGAFile.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/PictureInfo.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/OctreeQuantizer.h"
#include "bench/BenchRegistry.h"

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

using Painter::cPicture;
using Painter::PixelFormat;

namespace {

// With 7 runs, the median is the sorted entry at index 3.
constexpr int kRuns = 7;
constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;
// 12.0 megapixels, the divisor for MP/s and ms/MP in ComparePair.
constexpr double kMegapixels = double(kWidth) * kHeight / 1e6;

// Null when the program gets no argument. It is set first thing in main, before any case asks
// Selected.
const char* g_filter = nullptr;

using Bench::MedianMs;

bool Selected(const std::string& name)
{
    return Bench::Selected(g_filter, name);
}

// Ours against bare libjpeg on the same data, the runs of both interleaved so that a busy machine slows both alike:
// one line each, the ratio on ours.
void ComparePair(const std::string& name, const std::function<void()>& ours, const std::function<void()>& bare)
{
    // Unselected cases build nothing further and print nothing.
    if (!Selected(name))
        return;
    // One untimed call of each warms caches and lets libraries allocate before timing starts.
    bare();
    ours();
    std::vector<double> bareTimes, oursTimes;
    // Each run times bare once, then ours once. A slowdown on the machine therefore lands on
    // neighbouring samples of both sides rather than on one side's whole series.
    for (int i = 0; i < kRuns; ++i) {
        bareTimes.push_back(MedianMs(bare, 1));
        oursTimes.push_back(MedianMs(ours, 1));
    }
    std::sort(bareTimes.begin(), bareTimes.end());
    std::sort(oursTimes.begin(), oursTimes.end());
    // The middle of the 7 sorted single-run times. A run of 120 ms prints 100.0 MP/s and 10.00
    // ms/MP.
    const double bareMs = bareTimes[kRuns / 2];
    const double oursMs = oursTimes[kRuns / 2];
    std::printf("%s bare %.1f ms %.1f MP/s %.2f ms/MP\n", name.c_str(), bareMs, kMegapixels / bareMs * 1000.0,
                bareMs / kMegapixels);
    // A ratio above 1 means ours took longer than the bare library on the same data.
    std::printf("%s ours %.1f ms %.1f MP/s %.2f ms/MP ratio %.3f\n", name.c_str(), oursMs,
                kMegapixels / oursMs * 1000.0, oursMs / kMegapixels, oursMs / bareMs);
    std::fflush(stdout);
}

// Rates are in megabytes. A 48 MB picture handled in 40 ms prints 1200.0 MB/s.
void ByteCase(const std::string& name, double megabytes, const std::function<void()>& run)
{
    if (!Selected(name))
        return;
    // An untimed warm-up before the median of kRuns.
    run();
    const double ms = MedianMs(run, kRuns);
    std::printf("%s %.1f ms %.1f MB/s\n", name.c_str(), ms, megabytes / ms * 1000.0);
    std::fflush(stdout);
}

// A photograph-like picture: smooth gradients and shapes with a little noise.
cPicture Photo(PixelFormat format)
{
    cPicture picture;
    picture.Create(format, kWidth, kHeight);
    // 3 bytes per pixel for Bgr24 and 4 for Bgra32. The first three bytes get colour either way.
    const int step = Painter::BitsPerPixel(format) / 8;
    uint32_t state = 2024;
    for (int32_t y = 0; y < kHeight; ++y) {
        uint8_t* p = picture.GetRow(y);
        for (int32_t x = 0; x < kWidth; ++x, p += step) {
            // A fixed-seed linear congruential step, so every call gives the same picture. The top
            // 3 bits minus 4 give noise from -4 to 3.
            state = state * 1664525u + 1013904223u;
            const int noise = int(state >> 29) - 4;
            const double wave = std::sin(x * 0.004) * std::cos(y * 0.006);
            // 500-pixel squares where (x / 500 + y / 500) % 3 is 0 are flat; the square at x, y <
            // 500 is one of them.
            const bool flat = ((x / 500) + (y / 500)) % 3 == 0;
            for (int c = 0; c < 3; ++c) {
                // Flat pixels hold 40, 100 and 160 in channels 0, 1 and 2. Other pixels combine a
                // wave of ±90 around 128, a ramp from -32 to 31 and the noise, clamped to 0–255.
                int v = flat ? 40 + 60 * c : int(128 + 90 * wave + (x + y * (c + 1)) % 64 - 32 + noise);
                p[c] = uint8_t(std::clamp(v, 0, 255));
            }
            // An opaque alpha byte for 32-bit formats.
            if (step == 4)
                p[3] = 255;
        }
    }
    return picture;
}

// Defaults describe a baseline quality-90 encode with standard Huffman tables.
struct cBareSettings {
    int quality = 90;
    bool progressive = false;
    bool optimize = false;
};

// Bare libjpeg-turbo encoding of a Bgr24 picture with 2 x 2 luma sampling into a caller's buffer.
size_t BareEncode(const cPicture& picture, const cBareSettings& s, std::vector<uint8_t>& buffer)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // jpeg_mem_dest writes into the caller's buffer. If that fills up, the library allocates a
    // larger one and updates `out` and `size`.
    unsigned char* out = buffer.data();
    unsigned long size = static_cast<unsigned long>(buffer.size());
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(picture.GetWidth());
    cinfo.image_height = JDIMENSION(picture.GetHeight());
    cinfo.input_components = 3;
    // A libjpeg-turbo extension naming Bgr24's byte order, so rows go in without conversion.
    cinfo.in_color_space = JCS_EXT_BGR;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before it. The
    // defaults give the 2 × 2 luma sampling.
    jpeg_set_defaults(&cinfo);
    // Baseline-only tables are forced just for the plain baseline encode.
    jpeg_set_quality(&cinfo, s.quality, s.progressive || s.optimize ? FALSE : TRUE);
    if (s.progressive)
        jpeg_simple_progression(&cinfo);
    // Set after jpeg_set_defaults, which would otherwise reset it.
    cinfo.optimize_coding = s.optimize ? TRUE : FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    // Up to 16 row pointers go to each jpeg_write_scanlines call, taken straight from the
    // picture's rows.
    JSAMPROW rows[16];
    while (cinfo.next_scanline < cinfo.image_height) {
        const JDIMENSION n = std::min<JDIMENSION>(16, cinfo.image_height - cinfo.next_scanline);
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = const_cast<JSAMPROW>(picture.GetRow(int32_t(cinfo.next_scanline + i)));
        jpeg_write_scanlines(&cinfo, rows, n);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // A different pointer means the library replaced the buffer. Its bytes are copied into
    // `buffer` and its block freed.
    if (out != buffer.data()) {
        // The library outgrew the buffer and allocated its own.
        buffer.assign(out, out + size);
        std::free(out);
    }
    // The encoded length, which main uses to trim its file vector.
    return size;
}

// Bare libjpeg-turbo decoding into Bgr24 rows of a created picture.
void BareDecode(const std::vector<uint8_t>& jpeg, cPicture& picture)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Set between reading the header and starting decompression, where libjpeg takes the output
    // colour space.
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    JSAMPROW rows[16];
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION n = std::min<JDIMENSION>(16, cinfo.output_height - cinfo.output_scanline);
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = picture.GetRow(int32_t(cinfo.output_scanline + i));
        jpeg_read_scanlines(&cinfo, rows, n);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

} // namespace

int main(int argc, char** argv)
{
    g_filter = argc > 1 ? argv[1] : nullptr;
    // One Bgr24 photo is shared by every JPEG case.
    const cPicture photo = Photo(PixelFormat::Bgr24);

    // Decoding: the same files for both.
    for (bool progressive : {false, true}) {
        // 36 MB is the raw picture size; the encoded file is trimmed to its real length on the
        // next lines.
        std::vector<uint8_t> file(size_t(kWidth) * kHeight * 3);
        cBareSettings s;
        s.progressive = progressive;
        // Progressive files also get optimised tables.
        s.optimize = progressive;
        file.resize(BareEncode(photo, s, file));
        cPicture ours, bare;
        // Only the bare side needs a created picture; LoadFromMemory fills `ours` itself.
        bare.Create(PixelFormat::Bgr24, kWidth, kHeight);
        cJpegFile jpeg;
        ComparePair(std::string("jpeg decode ") + (progressive ? "progressive" : "baseline") + " q90 12MP",
                    [&] {
                        // Aborting keeps a failed decode from being reported as a time.
                        if (!jpeg.LoadFromMemory(ours, file.data(), file.size()))
                            std::abort();
                    },
                    [&] { BareDecode(file, bare); });
    }

    // Encoding: batch settings (quality 90, progressive with optimised tables, 4:2:0) and baseline.
    for (int mode : {2, 0}) {
        cJpegFile jpeg;
        jpeg.GetOptions().quality = 90;
        jpeg.GetOptions().jpegMode = mode;
        std::vector<uint8_t> ours;
        // The bare encoder reuses one 36 MB buffer, while SaveToMemory fills `ours`.
        std::vector<uint8_t> bare(size_t(kWidth) * kHeight * 3);
        cBareSettings s;
        // Mode 2 is encoded bare as progressive with optimised tables, and mode 0 as baseline with
        // standard tables.
        s.progressive = mode == 2;
        s.optimize = mode != 0;
        ComparePair(std::string("jpeg encode q90 mode ") + std::to_string(mode) + " 12MP",
                    [&] {
                        if (!jpeg.SaveToMemory(photo, ours))
                            std::abort();
                    },
                    [&] { BareEncode(photo, s, bare); });
    }

    // TGA run-length packets of a 32-bit picture: the row encoder, and the whole-file decoder.
    {
        const cPicture photo32 = Photo(PixelFormat::Bgra32);
        const double megabytes = double(kWidth) * kHeight * 4 / 1e6;
        // Room for the worst-case packets of every row. Each row's packets follow the previous
        // row's at offset `used`.
        std::vector<uint8_t> packets(cTGAFile::TgaRleBound(32, kWidth) * size_t(kHeight));
        size_t used = 0;
        const auto encode = [&] {
            // Resetting `used` makes each run overwrite the same packets from the start.
            used = 0;
            for (int32_t y = 0; y < kHeight; ++y)
                used += cTGAFile::TgaRleEncode(photo32.GetRow(y), 32, kWidth, packets.data() + used);
        };
        // Runs once so `used` holds the full packet length before the file is built.
        encode();
        ByteCase("tga rle encode 32-bit 12MP", megabytes, encode);
        // A whole file: the 18-byte header (type 10, 32 bits, top-left origin) and the packets.
        std::vector<uint8_t> file(18 + used);
        // Byte 2 is type 10, run-length true colour. Width and height are little-endian at bytes
        // 12–15, so 4000 is 0xA0, 0x0F. Byte 16 is 32 bits, and 0x28 sets the top-left-origin bit
        // 0x20 plus 8 alpha bits.
        const uint8_t header[18] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(kWidth), uint8_t(kWidth >> 8),
                                    uint8_t(kHeight), uint8_t(kHeight >> 8), 32, 0x28};
        std::memcpy(file.data(), header, 18);
        std::memcpy(file.data() + 18, packets.data(), used);
        cPicture decoded;
        ByteCase("tga rle decode 32-bit 12MP", megabytes, [&] {
            if (!cTGAFile::LoadFromBytes(decoded, file.data(), file.size()))
                std::abort();
        });
    }
    // PNG through the codec adapter (file in, file out) beside libpng's simplified API on the same picture and
    // file; then ReadInfo + Load (as the batch calls them) against Load alone; then the octree quantizer.
    {
        const cPicture photo32 = Photo(PixelFormat::Bgra32);
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        // Both sides write to files in the temporary folder, so disk writing is timed on both.
        const std::u16string oursPath = (folder / "kw-bench-kit-ours.png").u16string();
        const std::string barePath = (folder / "kw-bench-kit-bare.png").string();
        PictureFile::cCxImageFile png;
        ComparePair("png encode rgba 12MP via adapter",
                    [&] {
                        if (!png.Save(photo32, oursPath.c_str()))
                            std::abort();
                    },
                    [&] {
                        // png_image must start zeroed with `version` set before libpng's
                        // simplified API uses it.
                        png_image image{};
                        image.version = PNG_IMAGE_VERSION;
                        image.width = kWidth;
                        image.height = kHeight;
                        image.format = PNG_FORMAT_BGRA;
                        if (!png_image_write_to_file(&image, barePath.c_str(), 0, photo32.GetPixels(),
                                                     photo32.GetStride(), nullptr))
                            std::abort();
                        png_image_free(&image);
                    });
        // If the encode case was filtered out, no file exists yet, so it is written once untimed
        // for the decode cases that need it.
        if (!std::filesystem::exists(folder / "kw-bench-kit-ours.png") &&
            (Selected("png decode rgba 12MP via adapter") || Selected("png ReadInfo+Load vs Load 12MP")) &&
            !png.Save(photo32, oursPath.c_str()))
            std::abort();
        cPicture decoded;
        // A 48 MB target reused by every bare decode.
        std::vector<uint8_t> bareBuffer(size_t(kWidth) * kHeight * 4);
        ComparePair("png decode rgba 12MP via adapter",
                    [&] {
                        if (!png.Load(decoded, oursPath.c_str()))
                            std::abort();
                    },
                    [&] {
                        // The bare side also reads the whole file, as the adapter has to when
                        // loading from a path.
                        std::vector<uint8_t> bytes;
                        if (!PictureFile::cPictureFile::ReadWholeFile(oursPath.c_str(), bytes))
                            std::abort();
                        png_image image{};
                        image.version = PNG_IMAGE_VERSION;
                        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
                            std::abort();
                        image.format = PNG_FORMAT_BGRA;
                        if (!png_image_finish_read(&image, nullptr, bareBuffer.data(), kWidth * 4, nullptr))
                            std::abort();
                    });
        // An opaque picture: 24-bit rows on both sides.
        const std::u16string rgbPath = (folder / "kw-bench-kit-rgb.png").u16string();
        // The 24-bit file is written and removed only when this case is selected.
        if (Selected("png decode rgb 12MP via adapter")) {
            if (!png.Save(Photo(PixelFormat::Bgr24), rgbPath.c_str()))
                std::abort();
            ComparePair("png decode rgb 12MP via adapter",
                        [&] {
                            if (!png.Load(decoded, rgbPath.c_str()))
                                std::abort();
                        },
                        [&] {
                            std::vector<uint8_t> bytes;
                            if (!PictureFile::cPictureFile::ReadWholeFile(rgbPath.c_str(), bytes))
                                std::abort();
                            png_image image{};
                            image.version = PNG_IMAGE_VERSION;
                            if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
                                std::abort();
                            image.format = PNG_FORMAT_BGR;
                            if (!png_image_finish_read(&image, nullptr, bareBuffer.data(), kWidth * 3, nullptr))
                                std::abort();
                        });
            std::filesystem::remove(folder / "kw-bench-kit-rgb.png");
        }
        // "bare" here is Load alone, "ours" ReadInfo followed by Load.
        ComparePair("png ReadInfo+Load vs Load 12MP",
                    [&] {
                        // ReadInfo opens the file before Load opens it again, so the ratio shows
                        // what the extra header read costs.
                        PictureFile::cPictureInfo info;
                        if (!png.ReadInfo(info, oursPath.c_str()) || !png.Load(decoded, oursPath.c_str()))
                            std::abort();
                    },
                    [&] {
                        if (!png.Load(decoded, oursPath.c_str()))
                            std::abort();
                    });
        // Removing a file that was never written does not throw: remove reports false.
        std::filesystem::remove(folder / "kw-bench-kit-ours.png");
        std::filesystem::remove(folder / "kw-bench-kit-bare.png");

        PictureFile::cKitImage kit;
        // A kit image built from the 32-bit photo's pixels and stride.
        if (!kit.CreateFromArray(photo32.GetPixels(), kWidth, kHeight, 32, photo32.GetStride()))
            std::abort();
        const std::string name = "octree quantizer 256 colours 7 bits 12MP";
        if (Selected(name)) {
            const double ms = MedianMs([&] {
                // A new quantizer per run, so no tree carries over between timed runs.
                PictureFile::cOctreeQuantizer quantizer(256, 7);
                quantizer.ProcessImage(kit);
            }, kRuns);
            std::printf("%s %.1f ms %.1f MP/s\n", name.c_str(), ms, kMegapixels / ms * 1000.0);
            std::fflush(stdout);
        }
    }
    // Cases registered by other files run last, under the same filter.
    Bench::RunRegistered(g_filter);
    return 0;
}
