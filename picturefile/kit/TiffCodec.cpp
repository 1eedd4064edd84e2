// TIFF decoding and encoding over libtiff.
//
// Files are read from the caller's bytes and written into a memory block through libtiff's client procedures;
// the block is copied to the stream once the file is complete. libtiff's messages are never shown: the process-wide
// handlers are cleared once (on Windows the library's defaults can open message boxes), and every handle gets a
// handler of its own that swallows the text.
#include "picturefile/kit/TiffCodec.h"

#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace PictureFile
{

namespace
{

void InstallQuietHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

int SwallowMessage(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// What failed while libtiff read one handle: whether an allocation failed. A failed allocation leaves ENOMEM in
// errno on every C library we build with; libtiff reports it at once, so the error handler sees it there. Nothing
// else sets ENOMEM, and the words of a message (which carry the handle's name) are never looked at.
struct cErrors
{
    bool outOfMemory = false;
};

int RecordError(TIFF*, void* user, const char*, const char*, va_list)
{
    if (user != nullptr && errno == ENOMEM)
        static_cast<cErrors*>(user)->outOfMemory = true;
    return 1;
}

// A file in memory: the bytes being read, or the block being written.
struct cMemoryFile
{
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    std::vector<uint8_t>* out = nullptr;
    uint64_t position = 0;
    bool failed = false;
    // Once the layout is known, reads end as at the end of the file when the read is cancelled (the picture is no
    // longer wanted): libtiff reads each strip's or tile's data just before it decodes it, so every route, the RGBA
    // interface's included, stops before the next strip or tile, which then fails as a file cut short does.
    bool stopWhenCancelled = false;

    size_t Size() const { return out != nullptr ? out->size() : length; }
    const uint8_t* Data() const { return out != nullptr ? out->data() : bytes; }
};

tmsize_t MemoryRead(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* file = static_cast<cMemoryFile*>(handle);
    if (size < 0)
        return -1;
    const size_t total = file->Size();
    if (file->position >= total || (file->stopWhenCancelled && IsReadCancelled()))
        return 0;
    const size_t count = size_t(std::min<uint64_t>(uint64_t(size), total - file->position));
    std::memcpy(buffer, file->Data() + file->position, count);
    file->position += count;
    return tmsize_t(count);
}

tmsize_t MemoryWrite(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* file = static_cast<cMemoryFile*>(handle);
    if (file->out == nullptr || size < 0) {
        file->failed = true;
        return -1;
    }
    try {
        const uint64_t end = file->position + uint64_t(size);
        if (end > uint64_t(PTRDIFF_MAX)) {
            file->failed = true;
            return -1;
        }
        if (end > file->out->size())
            file->out->resize(size_t(end));
        std::memcpy(file->out->data() + file->position, buffer, size_t(size));
        file->position = end;
        return size;
    } catch (const std::bad_alloc&) {
        file->failed = true;
        return -1;
    }
}

toff_t MemorySeek(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<cMemoryFile*>(handle);
    uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = file->position;
    else if (whence == SEEK_END)
        base = file->Size();
    else if (whence != SEEK_SET)
        return toff_t(-1);
    if (offset > UINT64_MAX - base)
        return toff_t(-1);
    file->position = base + offset;
    return file->position;
}

int MemoryClose(thandle_t)
{
    return 0;
}

toff_t MemorySize(thandle_t handle)
{
    return static_cast<cMemoryFile*>(handle)->Size();
}

int MemoryMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void MemoryUnmap(thandle_t, void*, toff_t) {}

struct cTiffCloser
{
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using cTiffHandle = std::unique_ptr<TIFF, cTiffCloser>;

struct cOptionsFree
{
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// Opens the memory file; errors go to `errors` when given.
cTiffHandle OpenMemory(cMemoryFile& file, const char* mode, cErrors* errors = nullptr)
{
    InstallQuietHandlers();
    std::unique_ptr<TIFFOpenOptions, cOptionsFree> options(TIFFOpenOptionsAlloc());
    if (options == nullptr)
        throw std::bad_alloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(cTiffCodec::kMaxSingleAlloc));
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), RecordError, errors);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), SwallowMessage, nullptr);
    // An ENOMEM left over from before this file is not this file's.
    errno = 0;
    return cTiffHandle(TIFFClientOpenExt("memory", mode, &file, MemoryRead, MemoryWrite, MemorySeek, MemoryClose,
                                         MemorySize, MemoryMap, MemoryUnmap, options.get()));
}

// How the first directory's pixels are read.
enum class Route
{
    Rgb,      // 8- or 16-bit RGB strips or tiles, optionally with an alpha sample
    Grey,     // 8- or 16-bit grey strips or tiles, optionally with an alpha sample
    Palette,  // 8-bit palette strips or tiles
    Rgba,     // libtiff's RGBA interface
};

enum class Alpha
{
    None,
    Associated,
    Unassociated,
};

struct cPlan
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t samples = 1;
    // 8 or 16 on the routes that read stored samples.
    uint16_t bits = 8;
    bool tiled = false;
    // The compression's data size bounds nothing: the first row must decode before the picture is allocated.
    bool probe = false;
    Route route = Route::Rgba;
    Alpha alpha = Alpha::None;
};

// Decoded bytes one stored byte may give, for the compressions where that is bounded: PackBits repeats a byte
// at most 128 times for 2 bytes, an LZW code of 9 or more bits stands for at most 4096 bytes, Deflate expands at
// most about 1032 times (PixarLog is Deflate over 16-bit values that may widen to 32-bit ones), a ThunderScan
// byte gives at most 63 four-bit pixels, and a LogLuv run of two bytes 129 bytes of one byte plane (more than
// enough for 32-bit output). 0 for the others.
uint64_t MaxExpansion(uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE:
        return 1;
    case COMPRESSION_PACKBITS:
        return 64;
    case COMPRESSION_LZW:
        return 4096;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        return 1032;
    case COMPRESSION_PIXARLOG:
        return 4128;
    case COMPRESSION_THUNDERSCAN:
        return 32;
    case COMPRESSION_SGILOG:
    case COMPRESSION_SGILOG24:
        return 256;
    default:
        return 0;
    }
}

// The fax codes take at least one bit a row; NeXT's at least a byte (and it leaves rows without data white).
uint64_t MinRowBits(uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
        return 1;
    case COMPRESSION_NEXT:
        return 8;
    default:
        return 0;
    }
}

// The bytes the strips or tiles of the directory really have: each one's byte count, cut at the end of the file.
uint64_t StoredBytes(TIFF* tif, uint64_t length)
{
    const uint32_t count = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    uint64_t total = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t offset = TIFFGetStrileOffset(tif, i);
        if (offset < length)
            total += std::min<uint64_t>(TIFFGetStrileByteCount(tif, i), length - offset);
    }
    return total;
}

// WebP and JBIG allocate a whole strip or tile (JBIG as large as its own header declares) before they look at the
// data: the first strip or tile must start with their header, and JBIG's may not declare more than the picture.
bool FirstStrileHasItsHeader(TIFF* tif, const uint8_t* bytes, size_t length, uint16_t compression, uint32_t width,
                             uint32_t height)
{
    if (compression != COMPRESSION_WEBP && compression != COMPRESSION_JBIG)
        return true;
    const uint64_t offset = TIFFGetStrileOffset(tif, 0);
    if (offset >= length)
        return false;
    const uint8_t* start = bytes + offset;
    const uint64_t count = std::min<uint64_t>(TIFFGetStrileByteCount(tif, 0), length - offset);
    if (compression == COMPRESSION_WEBP)
        return count >= 12 && std::memcmp(start, "RIFF", 4) == 0 && std::memcmp(start + 8, "WEBP", 4) == 0;
    auto big32 = [start](size_t at) {
        return uint32_t(start[at]) << 24 | uint32_t(start[at + 1]) << 16 | uint32_t(start[at + 2]) << 8 |
               start[at + 3];
    };
    return count >= 20 && big32(4) >= 1 && big32(4) <= width && big32(8) >= 1 && big32(8) <= height;
}

Alpha AlphaOfExtraSample(uint16_t kind)
{
    if (kind == EXTRASAMPLE_ASSOCALPHA)
        return Alpha::Associated;
    if (kind == EXTRASAMPLE_UNASSALPHA)
        return Alpha::Unassociated;
    return Alpha::None;
}

// Reads the first directory's layout; false when its sides are outside 1..32767, it has more pixels than the budget
// (failure TooLarge), its compression is one libtiff was built without, its stored data cannot come from the bytes
// its strips or tiles have, or libtiff cannot read it at all.
//
// What the bytes must hold, by compression: for those of MaxExpansion, the decoded data over the expansion; for those
// of MinRowBits, their bits a row; for JPEG at least one bit per 8 x 8 block of the first component (no Huffman code
// is shorter; arithmetic coding, which the TIFF form of JPEG does not use, can be). The others (ZSTD, LZMA, WebP,
// JBIG, LERC: none of them in the Windows build's libtiff) may stand for any amount: their first row must decode
// before the picture is allocated, and the codecs that allocate a whole strip before they look at its data must find
// their own header there first.
bool Inspect(TIFF* tif, const uint8_t* bytes, size_t length, cPlan& plan, ReadFailure& failure)
{
    uint32_t width = 0;
    uint32_t height = 0;
    if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) != 1 || TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) != 1)
        return false;
    if (width < 1 || width > uint32_t(cKitImage::kMaxSide) || height < 1 || height > uint32_t(cKitImage::kMaxSide))
        return false;
    if (!FitsPixelBudget(width, height)) {
        failure = ReadFailure::TooLarge;
        return false;
    }
    plan.width = width;
    plan.height = height;

    uint16_t samples = 1, bits = 1, planar = PLANARCONFIG_CONTIG, orientation = ORIENTATION_TOPLEFT;
    uint16_t compression = COMPRESSION_NONE, format = SAMPLEFORMAT_UINT, photometric = 0;
    uint16_t extraCount = 0;
    uint16_t* extras = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extras);
    const bool hasPhotometric = TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) == 1;
    plan.samples = samples;
    if (TIFFIsCODECConfigured(compression) != 1)
        return false;

    const uint64_t stored = StoredBytes(tif, length);
    const uint64_t ratio = MaxExpansion(compression);
    if (ratio != 0) {
        // Subsampled YCbCr stores less than a full sample per pixel for the chroma: only luma counts here.
        const uint16_t counted = hasPhotometric && photometric == PHOTOMETRIC_YCBCR ? 1 : samples;
        const uint64_t decoded = (uint64_t(width) * bits + 7) / 8 * height * counted;
        if (decoded > stored * ratio + 4096)
            return false;
    } else if (MinRowBits(compression) != 0) {
        if (height * MinRowBits(compression) > stored * 8)
            return false;
    } else if (compression == COMPRESSION_JPEG || compression == COMPRESSION_OJPEG) {
        const uint64_t blocks = uint64_t((width + 7) / 8) * ((height + 7) / 8);
        if (blocks > stored * 8)
            return false;
    } else {
        if (!FirstStrileHasItsHeader(tif, bytes, length, compression, width, height))
            return false;
        plan.probe = true;
    }

    // Samples stored as they are read: contiguous 8- or 16-bit unsigned integers (16-bit ones arrive in the host's
    // byte order), top row first. Tiles are read so when their sides are multiples of 16 as the format asks and the
    // stored data with the tiles' padding is reachable from the bytes there are; other tiles go through the RGBA
    // interface.
    plan.bits = bits;
    plan.tiled = TIFFIsTiled(tif) != 0;
    bool plain = hasPhotometric && (bits == 8 || bits == 16) && format == SAMPLEFORMAT_UINT &&
                 planar == PLANARCONFIG_CONTIG && orientation == ORIENTATION_TOPLEFT;
    if (plain && plan.tiled) {
        uint32_t tileWidth = 0;
        uint32_t tileLength = 0;
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileLength);
        if (tileWidth == 0 || tileLength == 0 || tileWidth % 16 != 0 || tileLength % 16 != 0) {
            plain = false;
        } else {
            const uint64_t across = (uint64_t(width) + tileWidth - 1) / tileWidth;
            const uint64_t down = (uint64_t(height) + tileLength - 1) / tileLength;
            const uint64_t tileBytes = uint64_t(tileWidth) * tileLength * samples * (bits / 8);
            plain = tileBytes <= uint64_t(cTiffCodec::kMaxSingleAlloc) &&
                    (ratio == 0 || across * down * tileBytes <= stored * ratio + 4096);
        }
    }
    const Alpha extraAlpha = extraCount == 1 && extras != nullptr ? AlphaOfExtraSample(extras[0]) : Alpha::None;
    if (plain && photometric == PHOTOMETRIC_RGB && samples == 3 && extraCount == 0) {
        plan.route = Route::Rgb;
        return true;
    }
    if (plain && photometric == PHOTOMETRIC_RGB && samples == 4 && extraAlpha != Alpha::None) {
        plan.route = Route::Rgb;
        plan.alpha = extraAlpha;
        return true;
    }
    if (plain && photometric == PHOTOMETRIC_MINISBLACK && samples == 1 && extraCount == 0) {
        plan.route = Route::Grey;
        return true;
    }
    if (plain && photometric == PHOTOMETRIC_MINISBLACK && samples == 2 && extraAlpha != Alpha::None) {
        plan.route = Route::Grey;
        plan.alpha = extraAlpha;
        return true;
    }
    if (plain && bits == 8 && photometric == PHOTOMETRIC_PALETTE && samples == 1 && extraCount == 0) {
        plan.route = Route::Palette;
        return true;
    }

    plan.route = Route::Rgba;
    char message[1024] = {};
    if (TIFFRGBAImageOK(tif, message) != 1)
        return false;
    TIFFRGBAImage rgba{};
    if (TIFFRGBAImageBegin(&rgba, tif, 1, message) != 1)
        return false;
    // The RGBA interface premultiplies unassociated colour samples but passes grey levels through as stored:
    // only unassociated grey arrives unpremultiplied.
    const bool grey = rgba.photometric == PHOTOMETRIC_MINISBLACK || rgba.photometric == PHOTOMETRIC_MINISWHITE;
    if (rgba.alpha == 0)
        plan.alpha = Alpha::None;
    else if (grey && rgba.alpha == EXTRASAMPLE_UNASSALPHA)
        plan.alpha = Alpha::Unassociated;
    else
        plan.alpha = Alpha::Associated;
    TIFFRGBAImageEnd(&rgba);
    return true;
}

// A stored sample as 8 bits: 16-bit samples rounded to the nearest 8-bit level.
inline uint8_t To8(uint8_t value)
{
    return value;
}
inline uint8_t To8(uint16_t value)
{
    return uint8_t((uint32_t(value) * 2 + 257) / 514);
}

// The colour of an associated-alpha sample divided back by its alpha, at the samples' own precision.
inline uint8_t Unpremultiply(uint8_t colour, uint8_t alpha)
{
    if (alpha == 0)
        return 0;
    return uint8_t(std::min<uint32_t>(255, (uint32_t(colour) * 255 + alpha / 2u) / alpha));
}
inline uint8_t Unpremultiply(uint16_t colour, uint16_t alpha)
{
    if (alpha == 0)
        return 0;
    return To8(uint16_t(std::min<uint32_t>(65535, (uint32_t(colour) * 65535 + alpha / 2u) / alpha)));
}

// Sample i of a stored row of samples of type T.
template <typename T>
inline T SampleAt(const uint8_t* row, size_t i)
{
    T value;
    std::memcpy(&value, row + i * sizeof(T), sizeof(T));
    return value;
}

// Converts one stored row (width x samples samples of type T) into row y of the image.
template <typename T>
void ConvertRow(const cPlan& plan, const uint8_t* stored, cKitImage& image, int32_t y)
{
    auto source = [stored](size_t i) { return SampleAt<T>(stored, i); };
    const int32_t width = int32_t(plan.width);
    const bool alpha = plan.alpha != Alpha::None;
    const bool associated = plan.alpha == Alpha::Associated;
    uint8_t* target = image.GetRow(y);
    uint8_t* alphaRow = alpha ? image.GetAlphaRow(y) : nullptr;
    if (plan.route == Route::Palette || (plan.route == Route::Grey && !alpha)) {
        for (int32_t x = 0; x < width; ++x)
            target[x] = To8(source(size_t(x)));
        return;
    }
    if (plan.route == Route::Grey) {
        for (int32_t x = 0; x < width; ++x) {
            const T a = source(size_t(x) * 2 + 1);
            target[x] = associated ? Unpremultiply(source(size_t(x) * 2), a) : To8(source(size_t(x) * 2));
            alphaRow[x] = To8(a);
        }
        return;
    }
    const size_t step = plan.samples;
    for (int32_t x = 0; x < width; ++x) {
        const size_t p = size_t(x) * step;
        const T red = source(p);
        const T green = source(p + 1);
        const T blue = source(p + 2);
        if (!associated) {
            target[x * 3] = To8(blue);
            target[x * 3 + 1] = To8(green);
            target[x * 3 + 2] = To8(red);
        } else {
            const T a = source(p + 3);
            target[x * 3] = Unpremultiply(blue, a);
            target[x * 3 + 1] = Unpremultiply(green, a);
            target[x * 3 + 2] = Unpremultiply(red, a);
        }
        if (alpha)
            alphaRow[x] = To8(source(p + 3));
    }
}

void ConvertStoredRow(const cPlan& plan, const uint8_t* source, cKitImage& image, int32_t y)
{
    if (plan.bits == 16)
        ConvertRow<uint16_t>(plan, source, image, y);
    else
        ConvertRow<uint8_t>(plan, source, image, y);
}

// Reads the strips one by one, or the tiles one row of tiles at a time (rows of width x samples samples, top row
// first), into the image.
bool DecodeStored(TIFF* tif, const cPlan& plan, cKitImage& image)
{
    const int32_t width = int32_t(plan.width);
    const int32_t height = int32_t(plan.height);
    const size_t sampleBytes = plan.bits / 8;
    const size_t rowBytes = size_t(width) * plan.samples * sampleBytes;
    if (TIFFScanlineSize64(tif) != uint64_t(rowBytes))
        return false;

    if (plan.route == Route::Palette) {
        uint16_t* red = nullptr;
        uint16_t* green = nullptr;
        uint16_t* blue = nullptr;
        if (TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue) != 1 || red == nullptr || green == nullptr ||
            blue == nullptr)
            return false;
        // Entries are 16-bit; old writers stored 8-bit values there, recognised (as libtiff does) by no entry
        // exceeding 255.
        bool eightBit = true;
        for (int i = 0; i < 256 && eightBit; ++i)
            eightBit = red[i] < 256 && green[i] < 256 && blue[i] < 256;
        const int shift = eightBit ? 0 : 8;
        if (!image.Create(width, height, 8))
            return false;
        for (int i = 0; i < 256; ++i)
            image.SetPaletteColour(i, cKitColour{uint8_t(blue[i] >> shift), uint8_t(green[i] >> shift),
                                                 uint8_t(red[i] >> shift), 0});
    } else if (plan.route == Route::Grey) {
        if (!image.Create(width, height, 8))
            return false;
        image.SetGreyPalette(256);
    } else if (!image.Create(width, height, 24)) {
        return false;
    }
    if (plan.alpha != Alpha::None)
        image.CreateAlpha();

    if (plan.tiled) {
        uint32_t tileWidth = 0;
        uint32_t tileLength = 0;
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileLength);
        const size_t tileRowBytes = size_t(tileWidth) * plan.samples * sampleBytes;
        const tmsize_t tileBytes = tmsize_t(tileRowBytes * tileLength);
        if (TIFFTileSize64(tif) != uint64_t(tileBytes))
            return false;
        // One row of tiles, each stored row put together from the tiles across it.
        std::vector<uint8_t> band(size_t(tileBytes) * ((plan.width + tileWidth - 1) / tileWidth));
        std::vector<uint8_t> row(rowBytes);
        for (uint32_t top = 0; top < plan.height; top += tileLength) {
            uint8_t* tile = band.data();
            for (uint32_t left = 0; left < plan.width; left += tileWidth, tile += tileBytes)
                if (TIFFReadEncodedTile(tif, TIFFComputeTile(tif, left, top, 0, 0), tile, tileBytes) != tileBytes)
                    return false;
            const uint32_t rows = std::min(tileLength, plan.height - top);
            for (uint32_t r = 0; r < rows; ++r) {
                tile = band.data();
                for (uint32_t left = 0; left < plan.width; left += tileWidth, tile += tileBytes) {
                    const size_t columns = std::min(tileWidth, plan.width - left);
                    std::memcpy(row.data() + size_t(left) * plan.samples * sampleBytes, tile + tileRowBytes * r,
                                columns * plan.samples * sampleBytes);
                }
                ConvertStoredRow(plan, row.data(), image, int32_t(top + r));
            }
        }
        return true;
    }

    uint32_t rowsPerStrip = plan.height;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, plan.height);
    const uint32_t strips = (plan.height + rowsPerStrip - 1) / rowsPerStrip;
    if (TIFFNumberOfStrips(tif) < strips)
        return false;
    std::vector<uint8_t> buffer(rowBytes * rowsPerStrip);
    for (uint32_t strip = 0; strip < strips; ++strip) {
        const uint32_t first = strip * rowsPerStrip;
        const uint32_t rows = std::min(rowsPerStrip, plan.height - first);
        const tmsize_t want = tmsize_t(rowBytes * rows);
        if (TIFFReadEncodedStrip(tif, strip, buffer.data(), want) != want)
            return false;
        for (uint32_t r = 0; r < rows; ++r)
            ConvertStoredRow(plan, buffer.data() + rowBytes * r, image, int32_t(first + r));
    }
    return true;
}

bool DecodeRgba(TIFF* tif, const cPlan& plan, cKitImage& image)
{
    char message[1024] = {};
    TIFFRGBAImage rgba{};
    if (TIFFRGBAImageBegin(&rgba, tif, 1, message) != 1)
        return false;
    struct cEnd
    {
        TIFFRGBAImage* rgba;
        ~cEnd() { TIFFRGBAImageEnd(rgba); }
    } end{&rgba};
    rgba.req_orientation = ORIENTATION_TOPLEFT;
    const int32_t width = int32_t(plan.width);
    const int32_t height = int32_t(plan.height);
    std::vector<uint32_t> raster(size_t(width) * size_t(height));
    if (TIFFRGBAImageGet(&rgba, raster.data(), plan.width, plan.height) != 1)
        return false;
    const bool alpha = plan.alpha != Alpha::None;
    const bool associated = plan.alpha == Alpha::Associated;
    if (!image.Create(width, height, 24))
        return false;
    if (alpha)
        image.CreateAlpha();
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* source = raster.data() + size_t(y) * size_t(width);
        uint8_t* target = image.GetRow(y);
        uint8_t* alphaRow = alpha ? image.GetAlphaRow(y) : nullptr;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = source[x];
            const uint32_t a = TIFFGetA(p);
            if (associated) {
                target[x * 3] = Unpremultiply(uint8_t(TIFFGetB(p)), uint8_t(a));
                target[x * 3 + 1] = Unpremultiply(uint8_t(TIFFGetG(p)), uint8_t(a));
                target[x * 3 + 2] = Unpremultiply(uint8_t(TIFFGetR(p)), uint8_t(a));
                alphaRow[x] = uint8_t(a);
            } else {
                target[x * 3] = uint8_t(TIFFGetB(p));
                target[x * 3 + 1] = uint8_t(TIFFGetG(p));
                target[x * 3 + 2] = uint8_t(TIFFGetR(p));
                if (alpha)
                    alphaRow[x] = uint8_t(a);
            }
        }
    }
    return true;
}

// Decodes one row of the first strip, or the first row of the first tile, into a buffer of that size: data whose size
// bounds nothing must show that it decodes before the picture is allocated.
bool FirstRowDecodes(TIFF* tif)
{
    const bool tiled = TIFFIsTiled(tif) != 0;
    // A row of the first strip; for subsampled YCbCr, one row of sample blocks.
    const uint64_t size = tiled ? TIFFTileRowSize64(tif) : TIFFVStripSize64(tif, 1);
    if (size == 0 || size > uint64_t(cTiffCodec::kMaxSingleAlloc))
        return false;
    std::vector<uint8_t> row(static_cast<size_t>(size));
    const tmsize_t want = tmsize_t(size);
    return (tiled ? TIFFReadEncodedTile(tif, 0, row.data(), want) : TIFFReadEncodedStrip(tif, 0, row.data(), want)) ==
           want;
}

bool HasTiffSignature(const uint8_t* bytes, size_t length)
{
    if (bytes == nullptr || length < 8)
        return false;
    const bool little = bytes[0] == 'I' && bytes[1] == 'I' && (bytes[2] == 42 || bytes[2] == 43) && bytes[3] == 0;
    const bool big = bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && (bytes[3] == 42 || bytes[3] == 43);
    return little || big;
}

}  // namespace

bool cTiffCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    BeginDecode();
    image.Destroy();
    if (!HasTiffSignature(bytes, length))
        return false;
    cErrors errors;
    try {
        cMemoryFile file;
        file.bytes = bytes;
        file.length = length;
        const cTiffHandle tif = OpenMemory(file, "rm", &errors);
        cPlan plan;
        bool decoded = tif != nullptr && Inspect(tif.get(), bytes, length, plan, m_failure) &&
                       (!plan.probe || FirstRowDecodes(tif.get()));
        file.stopWhenCancelled = true;
        if (decoded)
            decoded = plan.route == Route::Rgba ? DecodeRgba(tif.get(), plan, image)
                                                : DecodeStored(tif.get(), plan, image);
        // A cancelled read fails even where a codec took the data it was refused for a short strip and went on.
        if (decoded && IsReadCancelled())
            decoded = false;
        if (!decoded) {
            image.Destroy();
            return errors.outOfMemory ? Fail(ReadFailure::OutOfMemory) : false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        image.Destroy();
        return Fail(ReadFailure::OutOfMemory);
    }
}

bool cTiffCodec::DecodeInfo(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height, bool& alpha)
{
    BeginDecode();
    if (!HasTiffSignature(bytes, length))
        return false;
    cErrors errors;
    try {
        cMemoryFile file;
        file.bytes = bytes;
        file.length = length;
        const cTiffHandle tif = OpenMemory(file, "rm", &errors);
        cPlan plan;
        if (tif == nullptr || !Inspect(tif.get(), bytes, length, plan, m_failure))
            return errors.outOfMemory ? Fail(ReadFailure::OutOfMemory) : false;
        width = int32_t(plan.width);
        height = int32_t(plan.height);
        alpha = plan.alpha != Alpha::None;
        return true;
    } catch (const std::bad_alloc&) {
        return Fail(ReadFailure::OutOfMemory);
    }
}

bool cTiffCodec::Encode(cKitImage& image, std::FILE* stream)
{
    if (stream == nullptr || !image.IsValid())
        return false;
    if (image.GetBitsPerPixel() != 8 && image.GetBitsPerPixel() != 24)
        return false;
    try {
        const int32_t width = image.GetWidth();
        const int32_t height = image.GetHeight();
        const bool alpha = image.HasAlpha();
        const int32_t samples = alpha ? 4 : 3;
        const size_t rowBytes = size_t(width) * size_t(samples);
        const uint32_t rowsPerStrip = uint32_t(std::clamp<size_t>((size_t(64) << 10) / rowBytes, 1, size_t(height)));

        std::vector<uint8_t> out;
        cMemoryFile file;
        file.out = &out;
        {
            const cTiffHandle tif = OpenMemory(file, "w");
            if (tif == nullptr)
                return false;
            TIFF* t = tif.get();
            TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(width));
            TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(height));
            TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
            TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
            TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
            TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
            if (alpha) {
                const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
                TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
            }

            const bool indexed = image.GetBitsPerPixel() == 8;
            const cKitColour* palette = image.GetPalette();
            const uint32_t paletteCount = image.GetPaletteCount();
            std::vector<uint8_t> strip(rowBytes * rowsPerStrip);
            for (uint32_t first = 0, index = 0; first < uint32_t(height); first += rowsPerStrip, ++index) {
                const uint32_t rows = std::min(rowsPerStrip, uint32_t(height) - first);
                for (uint32_t r = 0; r < rows; ++r) {
                    const int32_t y = int32_t(first + r);
                    const uint8_t* source = image.GetRow(y);
                    const uint8_t* alphaRow = alpha ? image.GetAlphaRow(y) : nullptr;
                    uint8_t* target = strip.data() + rowBytes * r;
                    for (int32_t x = 0; x < width; ++x, target += samples) {
                        if (indexed) {
                            const cKitColour entry = source[x] < paletteCount ? palette[source[x]] : cKitColour{};
                            target[0] = entry.red;
                            target[1] = entry.green;
                            target[2] = entry.blue;
                        } else {
                            target[0] = source[x * 3 + 2];
                            target[1] = source[x * 3 + 1];
                            target[2] = source[x * 3];
                        }
                        if (alpha)
                            target[3] = alphaRow[x];
                    }
                }
                if (TIFFWriteEncodedStrip(t, index, strip.data(), tmsize_t(rowBytes * rows)) < 0)
                    return false;
            }
            if (TIFFFlush(t) != 1)
                return false;
        }
        if (file.failed || out.empty())
            return false;
        return std::fwrite(out.data(), 1, out.size(), stream) == out.size();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace PictureFile
