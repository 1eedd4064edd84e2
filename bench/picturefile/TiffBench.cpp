// TIFF at 12 megapixels: our codec's encoding (LZW with horizontal differencing) and decoding against bare libtiff
// calls with the same settings on the same pixels. The runs of both are interleaved so that a busy machine slows
// both alike; the line of ours carries the ratio ours / bare.
#include "bench/BenchRegistry.h"
#include "bench/picturefile/CodecBench.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/TiffCodec.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

// 4000 × 3000 gives the 12 megapixels in the case names; each RGB row is 12,000 bytes and the
// picture is 36,000,000 bytes.
constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;
// The count of timed runs handed to both CodecBench comparisons below.
constexpr int kRuns = 5;

// An in-memory file for libtiff's client callbacks. Reads use `in` when it is set and otherwise
// `out`. `position` is shared by Read, Write and Seek.
struct cMemory
{
    const uint8_t* in = nullptr;
    size_t inLength = 0;
    std::vector<uint8_t> out;
    uint64_t position = 0;

    // The caller's byte count when reading borrowed bytes, otherwise the length written so far.
    size_t Size() const { return in != nullptr ? inLength : out.size(); }
};

// Copies at most `size` bytes from `position`, clamped to what is left. With Size 100, position 90
// and size 16, it copies 10; at or past the end it returns 0.
tmsize_t Read(thandle_t h, void* buffer, tmsize_t size)
{
    auto* m = static_cast<cMemory*>(h);
    const uint8_t* data = m->in != nullptr ? m->in : m->out.data();
    const uint64_t n = std::min<uint64_t>(uint64_t(size), m->position < m->Size() ? m->Size() - m->position : 0);
    std::memcpy(buffer, data + m->position, size_t(n));
    m->position += n;
    return tmsize_t(n);
}
// Grows `out` so the write fits at `position`; resize zero-fills any gap left by a seek past the
// end. With `out` at 100 bytes, position 200 and size 10, it becomes 210 bytes.
tmsize_t Write(thandle_t h, void* buffer, tmsize_t size)
{
    auto* m = static_cast<cMemory*>(h);
    if (m->position + uint64_t(size) > m->out.size())
        m->out.resize(size_t(m->position + uint64_t(size)));
    std::memcpy(m->out.data() + m->position, buffer, size_t(size));
    m->position += uint64_t(size);
    return size;
}
// SEEK_SET counts from 0, SEEK_CUR from `position` and SEEK_END from Size(). A position past the
// end makes the next Read return 0 and the next Write grow `out`.
toff_t Seek(thandle_t h, toff_t offset, int whence)
{
    auto* m = static_cast<cMemory*>(h);
    m->position = (whence == SEEK_CUR ? m->position : whence == SEEK_END ? m->Size() : 0) + offset;
    return m->position;
}
// Nothing to release: the cMemory belongs to the caller's stack frame.
int Close(thandle_t)
{
    return 0;
}
toff_t Size(thandle_t h)
{
    return static_cast<cMemory*>(h)->Size();
}
// Returning 0 reports that no mapping was made.
int Map(thandle_t, void**, toff_t*)
{
    return 0;
}
void Unmap(thandle_t, void*, toff_t) {}

// libtiff alone: the RGB rows (already in file order) as LZW strips with the predictor, then the file.
void BareEncode(const std::vector<uint8_t>& rgb, std::FILE* file)
{
    cMemory memory;
    TIFF* tif = TIFFClientOpen("bench", "w", &memory, Read, Write, Seek, Close, Size, Map, Unmap);
    const size_t rowBytes = size_t(kWidth) * 3;
    // 65,536 / 12,000 rounds down to 5 rows per strip, so 3000 rows make 600 strips of about 60 KB
    // each.
    const uint32_t rowsPerStrip = uint32_t((size_t(64) << 10) / rowBytes);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(kWidth));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(kHeight));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    for (uint32_t first = 0, strip = 0; first < uint32_t(kHeight); first += rowsPerStrip, ++strip) {
        // The last strip may be short when the height is not a multiple of rowsPerStrip. Here 3000
        // / 5 leaves none.
        const uint32_t rows = std::min(rowsPerStrip, uint32_t(kHeight) - first);
        TIFFWriteEncodedStrip(tif, strip, const_cast<uint8_t*>(rgb.data()) + rowBytes * first, tmsize_t(rowBytes * rows));
    }
    TIFFClose(tif);
    // The bytes are only complete after TIFFClose, so the copy to `file` comes after it and is
    // part of the timed work.
    std::fwrite(memory.out.data(), 1, memory.out.size(), file);
}

// libtiff alone: every strip into a new RGB buffer (a decoded picture is a new block, as ours is).
void BareDecode(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgb)
{
    // Dropping the old block first makes every run allocate and zero a new 36 MB buffer in the
    // resize below.
    rgb = std::vector<uint8_t>();
    cMemory memory;
    memory.in = bytes.data();
    memory.inLength = bytes.size();
    // The "m" in the mode turns off libtiff's memory-mapping of the file.
    TIFF* tif = TIFFClientOpen("bench", "rm", &memory, Read, Write, Seek, Close, Size, Map, Unmap);
    const size_t rowBytes = size_t(kWidth) * 3;
    uint32_t rowsPerStrip = 0;
    // The strip height is taken from the file under test, which here is the one cTiffCodec wrote.
    TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rgb.resize(rowBytes * kHeight);
    for (uint32_t first = 0, strip = 0; first < uint32_t(kHeight); first += rowsPerStrip, ++strip) {
        const uint32_t rows = std::min(rowsPerStrip, uint32_t(kHeight) - first);
        TIFFReadEncodedStrip(tif, strip, rgb.data() + rowBytes * first, tmsize_t(rowBytes * rows));
    }
    TIFFClose(tif);
}

void RunTiffCases(const char* filter)
{
    // Building the 12 MP picture is skipped unless one of the two cases matches the filter.
    if (!Bench::Selected(filter, "tiff encode 12MP") && !Bench::Selected(filter, "tiff decode 12MP"))
        return;
    PictureFile::cKitImage image;
    image.Create(kWidth, kHeight, 24);
    CodecBench::FillPhoto(image);
    std::vector<uint8_t> rgb(size_t(kWidth) * kHeight * 3);
    // Each rgb pixel takes the kit pixel's three bytes in reverse, so kit bytes (10, 20, 30)
    // become (30, 20, 10) in the RGB order declared to libtiff.
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(size_t(y) * kWidth + x) * 3 + c] = image.GetRow(y)[x * 3 + 2 - c];

    PictureFile::cTiffCodec codec;
    // The decoding case runs only when the encoding comparison returns true.
    if (!CodecBench::CompareEncoding(
            filter, "tiff encode 12MP", codec, image, [&](std::FILE* file) { BareEncode(rgb, file); }, kRuns))
        return;
    // Both decoders read these same bytes, written by cTiffCodec.
    const std::vector<uint8_t> bytes = CodecBench::EncodedBytes(codec, image);
    PictureFile::cKitImage decoded;
    std::vector<uint8_t> bareRgb;
    CodecBench::CompareWithBare(
        filter, "tiff decode 12MP", [&] { codec.Decode(decoded, bytes.data(), bytes.size()); },
        [&] { BareDecode(bytes, bareRgb); }, kRuns);
}

// Hands RunTiffCases to Bench::cRegistration during static initialisation, before main starts.
Bench::cRegistration reg(&RunTiffCases);

}  // namespace
