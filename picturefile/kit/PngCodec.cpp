// PNG decoding and encoding over libpng.
//
// libpng reports errors through a callback that must not return; it jumps back with longjmp into the function
// that set the jump point. Those functions (DecodeCore with the ReadImage it calls, EncodeCore) keep their state in a
// heap block owned by the caller, hold no object with a destructor while the library runs, and change no local after
// setjmp that they read after the jump.
#include "picturefile/kit/PngCodec.h"

#include "picturefile/kit/CodecBytes_p.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace PictureFile
{

namespace
{

// Deflate expands at most about 1032 times; pixel data needing more than that from the bytes left is refused
// before anything is allocated.
constexpr uint64_t kMaxInflateRatio = 1032;

void SilentError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void SilentWarning(png_structp, png_const_charp) {}

struct cReadState
{
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    size_t position = 0;
    // Why the decode failed, when it was for the picture's size or for want of memory.
    bool tooLarge = false;
    bool outOfMemory = false;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> buffer;
    std::vector<png_bytep> rows;

    ~cReadState()
    {
        if (png != nullptr)
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    }
};

// libpng's memory, through operator new so that a failed allocation is seen as such (libpng then reports only
// "Out of memory" through the error callback).
png_voidp AllocateForRead(png_structp png, png_alloc_size_t size)
{
    void* block = ::operator new(size, std::nothrow);
    if (block == nullptr)
        static_cast<cReadState*>(png_get_mem_ptr(png))->outOfMemory = true;
    return block;
}

void FreeForRead(png_structp, png_voidp block)
{
    ::operator delete(block);
}

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length)
{
    auto* state = static_cast<cReadState*>(png_get_io_ptr(png));
    if (length > state->length - state->position)
        png_error(png, "read past the end");
    std::memcpy(data, state->bytes + state->position, length);
    state->position += length;
}

struct cInfo
{
    int32_t width = 0;
    int32_t height = 0;
    bool alpha = false;
};

void SplitAlpha(const uint8_t* source, cKitImage& image, int32_t y)
{
    uint8_t* colour = image.GetRow(y);
    uint8_t* alpha = image.GetAlphaRow(y);
    for (int32_t x = 0; x < image.GetWidth(); ++x) {
        colour[x * 3] = source[x * 4];
        colour[x * 3 + 1] = source[x * 4 + 1];
        colour[x * 3 + 2] = source[x * 4 + 2];
        alpha[x] = source[x * 4 + 3];
    }
}

// Reads every pass of the picture's rows a band of kCancelCheckRows rows at a time, the band's row pointers taken from
// rowAt(y) just before it is read, as png_read_image would read them. False, with the rest left unread, when the read
// is cancelled between bands.
template <typename RowAt>
bool ReadImage(cReadState* state, png_uint_32 height, int passes, RowAt rowAt)
{
    state->rows.resize(size_t(kCancelCheckRows));
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; y += png_uint_32(kCancelCheckRows)) {
            if (IsReadCancelled())
                return false;
            const png_uint_32 count = std::min(png_uint_32(kCancelCheckRows), height - y);
            for (png_uint_32 i = 0; i < count; ++i)
                state->rows[i] = rowAt(y + i);
            png_read_rows(state->png, state->rows.data(), nullptr, count);
        }
    return true;
}

// Reads the header (and, unless infoOnly, the pixels) of state's bytes, into the kit image or, when rows is given,
// straight into those rows.
bool DecodeCore(cReadState* state, cKitImage* image, cKitRows* target, cInfo* out, bool infoOnly)
{
    png_structp png = state->png;
    png_infop info = state->info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, cKitImage::kMaxSide, cKitImage::kMaxSide);
    png_set_chunk_malloc_max(png, cPngCodec::kMaxChunkBytes);
    png_set_read_fn(png, state, ReadFromMemory);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (width < 1 || width > uint32_t(cKitImage::kMaxSide) || height < 1 || height > uint32_t(cKitImage::kMaxSide))
        return false;
    if (!FitsPixelBudget(width, height)) {
        state->tooLarge = true;
        return false;
    }
    out->width = int32_t(width);
    out->height = int32_t(height);
    out->alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (infoOnly)
        return true;

    // The stored data of the whole picture must be reachable from the bytes that are left.
    const uint64_t storedRow = (uint64_t(width) * uint64_t(depth) * png_get_channels(png, info) + 7) / 8 + 1;
    if (storedRow * height > uint64_t(state->length - state->position) * kMaxInflateRatio + 4096)
        return false;

    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_byte channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if ((channels != 3 && channels != 4) || rowBytes != size_t(width) * channels)
        return false;

    if (target != nullptr) {
        // libpng writes blue, green, red (and alpha) in the picture's own order.
        if (!target->Create(int32_t(width), int32_t(height), channels == 4))
            return false;
        return ReadImage(state, height, passes, [target](png_uint_32 y) { return target->GetRow(int32_t(y)); });
    }
    if (!image->Create(int32_t(width), int32_t(height), 24))
        return false;
    if (channels == 3)
        return ReadImage(state, height, passes, [image](png_uint_32 y) { return image->GetRow(int32_t(y)); });
    image->CreateAlpha();
    if (passes == 1) {
        state->buffer.resize(rowBytes);
        for (png_uint_32 y = 0; y < height; ++y) {
            if (IsReadCancelledAtRow(y))
                return false;
            png_read_row(png, state->buffer.data(), nullptr);
            SplitAlpha(state->buffer.data(), *image, int32_t(y));
        }
        return true;
    }
    if (uint64_t(rowBytes) * height > uint64_t(PTRDIFF_MAX))
        return false;
    state->buffer.resize(rowBytes * height);
    uint8_t* const buffer = state->buffer.data();
    if (!ReadImage(state, height, passes, [buffer, rowBytes](png_uint_32 y) { return buffer + size_t(y) * rowBytes; }))
        return false;
    for (png_uint_32 y = 0; y < height; ++y)
        SplitAlpha(buffer + size_t(y) * rowBytes, *image, int32_t(y));
    return true;
}

// Walks the chunk headers after the signature up to IEND. False when a chunk claims more data than the bytes
// left, or an ancillary chunk more than libpng may hold: libpng reserves a chunk's memory from its length field
// before it reads the data, so such a header alone would make it allocate up to 2 GB.
bool ChunksFit(const uint8_t* bytes, size_t length)
{
    size_t position = 8;
    while (length - position >= 8) {
        const uint32_t chunkLength = KitBytes::GetBig32(bytes + position);
        const uint8_t* type = bytes + position + 4;
        position += 8;
        if (chunkLength > length - position)
            return false;
        // Bit 5 of the first type letter (lower case) marks an ancillary chunk.
        if ((type[0] & 0x20) != 0 && chunkLength > cPngCodec::kMaxChunkBytes)
            return false;
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        // The CRC may be cut off at the very end; libpng decides about that.
        position += std::min<size_t>(size_t(chunkLength) + 4, length - position);
    }
    return true;
}

// Decodes as DecodeCore does; `failure` tells a picture above the pixel budget and a want of memory.
bool Decode(const uint8_t* bytes, size_t length, cKitImage* image, cKitRows* target, cInfo& info, bool infoOnly,
            ReadFailure& failure)
{
    failure = ReadFailure::CannotRead;
    if (bytes == nullptr || length < 8 || png_sig_cmp(bytes, 0, 8) != 0 || !ChunksFit(bytes, length))
        return false;
    auto state = std::make_unique<cReadState>();
    state->bytes = bytes;
    state->length = length;
    state->png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning, state.get(),
                                          AllocateForRead, FreeForRead);
    if (state->png != nullptr)
        state->info = png_create_info_struct(state->png);
    if (state->info != nullptr && DecodeCore(state.get(), image, target, &info, infoOnly))
        return true;
    if (state->tooLarge)
        failure = ReadFailure::TooLarge;
    else if (state->outOfMemory)
        failure = ReadFailure::OutOfMemory;
    return false;
}

struct cWriteState
{
    std::FILE* stream = nullptr;
    bool failed = false;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> row;

    ~cWriteState()
    {
        if (png != nullptr)
            png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    }
};

void WriteToFile(png_structp png, png_bytep data, png_size_t length)
{
    auto* state = static_cast<cWriteState*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, state->stream) != length) {
        state->failed = true;
        png_error(png, "write failed");
    }
}

void FlushFile(png_structp png)
{
    auto* state = static_cast<cWriteState*>(png_get_io_ptr(png));
    std::fflush(state->stream);
}

bool EncodeCore(cWriteState* state, const cKitImage* image)
{
    png_structp png = state->png;
    png_infop info = state->info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, state, WriteToFile, FlushFile);
    const bool alpha = image->HasAlpha();
    const bool indexed = image->GetBitsPerPixel() == 8;
    const int32_t width = image->GetWidth();
    const int32_t height = image->GetHeight();
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 image->GetPngInterlace() == 1 ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    const cKitColour* palette = image->GetPalette();
    const uint32_t paletteCount = image->GetPaletteCount();
    uint8_t* row = state->row.data();
    for (int pass = 0; pass < passes; ++pass) {
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* source = image->GetRow(y);
            if (!alpha && !indexed) {
                png_write_row(png, source);
                continue;
            }
            const uint8_t* alphaRow = alpha ? image->GetAlphaRow(y) : nullptr;
            const int32_t step = alpha ? 4 : 3;
            for (int32_t x = 0; x < width; ++x) {
                uint8_t* target = row + x * step;
                if (indexed) {
                    const cKitColour entry = source[x] < paletteCount ? palette[source[x]] : cKitColour{};
                    target[0] = entry.blue;
                    target[1] = entry.green;
                    target[2] = entry.red;
                } else {
                    target[0] = source[x * 3];
                    target[1] = source[x * 3 + 1];
                    target[2] = source[x * 3 + 2];
                }
                if (alpha)
                    target[3] = alphaRow[x];
            }
            png_write_row(png, row);
        }
    }
    png_write_end(png, info);
    return !state->failed;
}

}  // namespace

bool cPngCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    image.Destroy();
    cInfo info;
    if (!PictureFile::Decode(bytes, length, &image, nullptr, info, false, m_failure)) {
        image.Destroy();
        return false;
    }
    return true;
}

cKitCodec::eDirect cPngCodec::DecodeRows(cKitRows& rows, const uint8_t* bytes, size_t length)
{
    cInfo info;
    return PictureFile::Decode(bytes, length, nullptr, &rows, info, false, m_failure) ? eDirect::kDecoded
                                                                                         : eDirect::kFailed;
}

bool cPngCodec::DecodeInfo(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height, bool& alpha)
{
    cInfo info;
    if (!PictureFile::Decode(bytes, length, nullptr, nullptr, info, true, m_failure))
        return false;
    width = info.width;
    height = info.height;
    alpha = info.alpha;
    return true;
}

bool cPngCodec::Encode(cKitImage& image, std::FILE* stream)
{
    if (stream == nullptr || !image.IsValid())
        return false;
    auto state = std::make_unique<cWriteState>();
    state->stream = stream;
    state->row.resize(size_t(image.GetWidth()) * 4);
    state->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
    if (state->png == nullptr)
        return false;
    state->info = png_create_info_struct(state->png);
    if (state->info == nullptr)
        return false;
    return EncodeCore(state.get(), &image);
}

}  // namespace PictureFile
