// Windows icon decoding and encoding.
//
// An icon file is a directory of entries, each a PNG file or a device-independent bitmap whose height counts
// the colour rows and the AND-mask rows together. The decoder picks one entry: the largest area (directory
// sides of 0 mean 256), then the most bits per pixel (taken from the entry's own header). Bitmap entries get
// an alpha plane: from the fourth byte of 32-bit pixels, or from the AND mask (a set bit is transparent) for
// 1- to 24-bit entries and for 32-bit entries whose alpha bytes are all 0.
#include "picturefile/kit/IcoCodec.h"

#include "picturefile/kit/CodecBytes_p.h"
#include "picturefile/kit/PngCodec.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace PictureFile
{

namespace
{

using namespace KitBytes;

constexpr size_t kDirectoryBytes = 6;
constexpr size_t kEntryBytes = 16;
constexpr size_t kInfoHeaderBytes = 40;
// Entries this wide or high are written as a PNG entry; a bitmap entry's directory cannot state them.
constexpr int32_t kMaxBitmapSide = 256;

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct cEntry
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    uint64_t area = 0;
    uint32_t bits = 0;
    bool png = false;
};

bool IsPng(const uint8_t* data, size_t size)
{
    return size >= sizeof(kPngSignature) && std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0;
}

// The bits per pixel an entry stores, from its PNG header or its bitmap header; 0 when the header is missing.
uint32_t EntryBits(const uint8_t* data, size_t size, bool png)
{
    if (png) {
        // Signature, chunk length and type, width, height, bit depth, colour type.
        if (size < 26)
            return 0;
        const uint32_t depth = data[24];
        const uint32_t colourType = data[25];
        const uint32_t channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
        return depth * channels;
    }
    if (size < kInfoHeaderBytes)
        return 0;
    return GetLittle16(data + 14);
}

// Decodes one bitmap entry; data and size bound everything it reads. tooLarge tells a refusal for the pixel budget.
bool DecodeBitmap(cKitImage& image, const uint8_t* data, size_t size, bool& tooLarge)
{
    if (size < kInfoHeaderBytes)
        return false;
    const uint32_t headerBytes = GetLittle32(data);
    const int32_t width = int32_t(GetLittle32(data + 4));
    const int32_t doubledHeight = int32_t(GetLittle32(data + 8));
    const uint32_t bits = GetLittle16(data + 14);
    const uint32_t compression = GetLittle32(data + 16);
    const uint32_t coloursUsed = GetLittle32(data + 32);
    if (headerBytes < kInfoHeaderBytes || headerBytes > size || compression != 0)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    const int32_t height = doubledHeight / 2;
    if (width < 1 || width > cKitImage::kMaxSide || height < 1 || height > cKitImage::kMaxSide)
        return false;
    if (!FitsPixelBudget(width, height)) {
        tooLarge = true;
        return false;
    }

    uint64_t paletteCount = coloursUsed;
    if (bits <= 8) {
        if (paletteCount == 0)
            paletteCount = 1u << bits;
        if (paletteCount > 256)
            return false;
    }
    const uint64_t colourStride = (uint64_t(width) * bits + 31) / 32 * 4;
    const uint64_t maskStride = (uint64_t(width) + 31) / 32 * 4;
    const uint64_t paletteStart = headerBytes;
    const uint64_t colourStart = paletteStart + paletteCount * 4;
    const uint64_t maskStart = colourStart + colourStride * uint64_t(height);
    if (maskStart + maskStride * uint64_t(height) > size)
        return false;

    const bool indexed = bits <= 8;
    if (!image.Create(width, height, indexed ? 8 : 24))
        return false;
    if (indexed) {
        for (uint32_t i = 0; i < paletteCount; ++i) {
            const uint8_t* entry = data + paletteStart + size_t(i) * 4;
            image.SetPaletteColour(int32_t(i), cKitColour{entry[0], entry[1], entry[2], 0});
        }
    }
    image.CreateAlpha();
    bool anyAlpha = false;
    // Rows are stored bottom row first. A read whose picture is no longer wanted stops between bands of rows.
    for (int32_t y = 0; y < height; ++y) {
        if (IsReadCancelledAtRow(y))
            return false;
        const uint8_t* source = data + colourStart + size_t(height - 1 - y) * size_t(colourStride);
        uint8_t* target = image.GetRow(y);
        uint8_t* alpha = image.GetAlphaRow(y);
        switch (bits) {
        case 1:
            for (int32_t x = 0; x < width; ++x)
                target[x] = (source[x >> 3] >> (7 - (x & 7))) & 1;
            break;
        case 4:
            for (int32_t x = 0; x < width; ++x)
                target[x] = (x & 1) ? (source[x >> 1] & 0x0F) : (source[x >> 1] >> 4);
            break;
        case 8:
            std::memcpy(target, source, size_t(width));
            break;
        case 24:
            std::memcpy(target, source, size_t(width) * 3);
            break;
        default:
            for (int32_t x = 0; x < width; ++x) {
                target[x * 3] = source[x * 4];
                target[x * 3 + 1] = source[x * 4 + 1];
                target[x * 3 + 2] = source[x * 4 + 2];
                alpha[x] = source[x * 4 + 3];
                anyAlpha = anyAlpha || alpha[x] != 0;
            }
            break;
        }
    }
    if (bits == 32 && anyAlpha)
        return true;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* mask = data + maskStart + size_t(height - 1 - y) * size_t(maskStride);
        uint8_t* alpha = image.GetAlphaRow(y);
        for (int32_t x = 0; x < width; ++x)
            alpha[x] = ((mask[x >> 3] >> (7 - (x & 7))) & 1) != 0 ? 0 : 255;
    }
    return true;
}

uint8_t PixelAlpha(const cKitImage& image, int32_t x, int32_t y)
{
    return image.HasAlpha() ? image.GetAlphaRow(y)[x] : 255;
}

// The directory of one entry at byte 22, the first byte after it.
std::vector<uint8_t> Directory(int32_t width, int32_t height, uint32_t bytes)
{
    std::vector<uint8_t> head;
    PutLittle16(head, 0);
    PutLittle16(head, 1);
    PutLittle16(head, 1);
    head.push_back(uint8_t(width >= 256 ? 0 : width));
    head.push_back(uint8_t(height >= 256 ? 0 : height));
    head.push_back(0);
    head.push_back(0);
    PutLittle16(head, 1);
    PutLittle16(head, 32);
    PutLittle32(head, bytes);
    PutLittle32(head, uint32_t(kDirectoryBytes + kEntryBytes));
    return head;
}

// A bitmap entry of 32 bits per pixel with its AND mask, set where alpha is 0.
bool EncodeBitmap(cKitImage& image, std::FILE* stream)
{
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    const size_t colourStride = size_t(width) * 4;
    const size_t maskStride = (size_t(width) + 31) / 32 * 4;
    const size_t pixelBytes = (colourStride + maskStride) * size_t(height);
    std::vector<uint8_t> head = Directory(width, height, uint32_t(kInfoHeaderBytes + pixelBytes));
    PutLittle32(head, uint32_t(kInfoHeaderBytes));
    PutLittle32(head, uint32_t(width));
    PutLittle32(head, uint32_t(height) * 2);
    PutLittle16(head, 1);
    PutLittle16(head, 32);
    PutLittle32(head, 0);
    PutLittle32(head, uint32_t(pixelBytes));
    for (int i = 0; i < 4; ++i)
        PutLittle32(head, 0);
    if (!WriteAll(stream, head))
        return false;
    std::vector<uint8_t> row(colourStride);
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            const cKitColour colour = RowColour(image, image.GetRow(y), x);
            row[size_t(x) * 4] = colour.blue;
            row[size_t(x) * 4 + 1] = colour.green;
            row[size_t(x) * 4 + 2] = colour.red;
            row[size_t(x) * 4 + 3] = PixelAlpha(image, x, y);
        }
        if (!WriteAll(stream, row))
            return false;
    }
    std::vector<uint8_t> mask(maskStride);
    for (int32_t y = height - 1; y >= 0; --y) {
        std::fill(mask.begin(), mask.end(), uint8_t(0));
        for (int32_t x = 0; x < width; ++x)
            if (PixelAlpha(image, x, y) == 0)
                mask[size_t(x) >> 3] |= uint8_t(0x80u >> (x & 7));
        if (!WriteAll(stream, mask))
            return false;
    }
    return true;
}

// A PNG entry: the directory is written with a size of 0 and patched once the PNG data is written.
bool EncodePng(cKitImage& image, std::FILE* stream)
{
    const long start = std::ftell(stream);
    if (start < 0)
        return false;
    std::vector<uint8_t> head = Directory(image.GetWidth(), image.GetHeight(), 0);
    if (!WriteAll(stream, head))
        return false;
    if (image.GetBitsPerPixel() == 8 && !image.IncreaseBpp(24))
        return false;
    if (!cPngCodec().Encode(image, stream))
        return false;
    const long end = std::ftell(stream);
    if (end < start + long(head.size()) || std::fseek(stream, start + 14, SEEK_SET) != 0)
        return false;
    std::vector<uint8_t> size;
    PutLittle32(size, uint32_t(end - start - long(head.size())));
    if (!WriteAll(stream, size))
        return false;
    return std::fseek(stream, end, SEEK_SET) == 0;
}

}  // namespace

bool cIcoCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    BeginDecode();
    image.Destroy();
    if (bytes == nullptr || length < kDirectoryBytes)
        return false;
    const uint32_t count = GetLittle16(bytes + 4);
    if (GetLittle16(bytes) != 0 || GetLittle16(bytes + 2) != 1 || count == 0)
        return false;
    if (uint64_t(count) * kEntryBytes > length - kDirectoryBytes)
        return false;

    cEntry best;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = bytes + kDirectoryBytes + size_t(i) * kEntryBytes;
        const uint32_t size = GetLittle32(entry + 8);
        const uint32_t offset = GetLittle32(entry + 12);
        if (size == 0 || offset > length || size > length - offset)
            return false;
        cEntry candidate;
        candidate.data = bytes + offset;
        candidate.size = size;
        candidate.area = uint64_t(entry[0] == 0 ? 256 : entry[0]) * uint64_t(entry[1] == 0 ? 256 : entry[1]);
        candidate.png = IsPng(candidate.data, candidate.size);
        candidate.bits = EntryBits(candidate.data, candidate.size, candidate.png);
        if (best.data == nullptr || candidate.area > best.area ||
            (candidate.area == best.area && candidate.bits > best.bits))
            best = candidate;
    }

    bool decoded = false;
    if (best.png) {
        cPngCodec png;
        decoded = png.Decode(image, best.data, best.size) || Fail(png.GetFailure());
    } else {
        bool tooLarge = false;
        decoded = DecodeBitmap(image, best.data, best.size, tooLarge) || (tooLarge && Fail(ReadFailure::TooLarge));
    }
    if (!decoded) {
        image.Destroy();
        return false;
    }
    return true;
}

bool cIcoCodec::Encode(cKitImage& image, std::FILE* stream)
{
    if (!CanEncode8Or24(image, stream))
        return false;
    if (image.GetWidth() > kMaxBitmapSide || image.GetHeight() > kMaxBitmapSide)
        return EncodePng(image, stream);
    return EncodeBitmap(image, stream);
}

}  // namespace PictureFile
