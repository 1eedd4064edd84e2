// Windows bitmap reader and writer.
#include "picturefile/BitmapFile.h"

#include "base/File.h"
#include "painter/Picture.h"

#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

using Painter::PixelFormat;

namespace
{

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitFields = 3;

inline uint16_t Get16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline void Put16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void Put32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// One colour channel of a bit-field pixel: the bits of its mask, brought to 0..255.
struct cMaskChannel
{
    uint32_t mask = 0;
    uint32_t shift = 0;
    uint32_t max = 0;   // the mask's value shifted down; 0 for an empty mask
    int32_t bits = 0;   // the mask's width

    // False for a mask whose bits are not contiguous.
    bool Set(uint32_t m)
    {
        mask = m;
        shift = 0;
        max = 0;
        bits = 0;
        if (m == 0)
            return true;
        while (((m >> shift) & 1) == 0)
            ++shift;
        max = m >> shift;
        bits = std::popcount(max);
        return (uint64_t(max) & (uint64_t(max) + 1)) == 0;
    }

    // Channels of up to 8 bits (5-5-5, 5-6-5 and the like) repeat their bits below themselves, as the
    // 16-bit pixel formats do, so the largest value is 255; wider ones are scaled down, rounded.
    uint8_t Get(uint32_t pixel) const
    {
        const uint32_t v = (pixel & mask) >> shift;
        if (bits <= 8)
            return static_cast<uint8_t>(Painter::ExpandChannel(v, bits));
        return static_cast<uint8_t>((uint64_t(v) * 255 + max / 2) / max);
    }
};

// The header fields the decoder works with, checked against each other.
struct cBmpHeader
{
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;  // rows, positive
    bool topDown = false;
    uint32_t bits = 0;
    uint32_t dataOffset = 0;
    uint32_t paletteCount = 0;  // entries read for 8 bits or fewer
    uint64_t paletteOffset = 0;
    bool useMasks = false;      // pixels are decoded through the masks into Bgra32
    uint32_t masks[4] = {};     // red, green, blue, alpha
    PixelFormat format = PixelFormat::Bgra32;
};

// Checks the file and info headers held in the first `length` bytes. Sizes that the rest of the
// file must hold (palette, rows) are checked by the decoder.
bool ParseHeader(const uint8_t* p, size_t length, cBmpHeader& h)
{
    if (p == nullptr || length < kFileHeaderSize + 4 || p[0] != 'B' || p[1] != 'M')
        return false;
    h.headerSize = Get32(p + 14);
    // The 12-byte core header is not read; V4 and V5 headers are longer than 40 bytes and keep
    // the 40-byte layout in front.
    if (h.headerSize < kInfoHeaderSize || uint64_t(kFileHeaderSize) + h.headerSize > length)
        return false;
    h.dataOffset = Get32(p + 10);
    h.width = static_cast<int32_t>(Get32(p + 18));
    const int32_t height = static_cast<int32_t>(Get32(p + 22));
    h.bits = Get16(p + 28);
    const uint32_t compression = Get32(p + 30);
    const uint32_t coloursUsed = Get32(p + 46);

    if (h.width < 1 || h.width > Painter::cPicture::kMaxSide || height == 0 || height == INT_MIN)
        return false;
    h.topDown = height < 0;
    h.height = height < 0 ? -height : height;
    if (h.height > Painter::cPicture::kMaxSide)
        return false;

    switch (h.bits) {
    case 4: h.format = PixelFormat::Indexed4; break;
    case 8: h.format = PixelFormat::Indexed8; break;
    case 16: h.format = PixelFormat::Rgb16; break;
    case 24: h.format = PixelFormat::Bgr24; break;
    case 32: h.format = PixelFormat::Bgra32; break;
    default: return false;
    }

    if (compression == kCompressionBitFields) {
        if (h.bits != 16 && h.bits != 32)
            return false;
        // A 40-byte header is followed by three masks; longer headers hold them (and from 56
        // bytes on an alpha mask) at the same place.
        const uint64_t maskBytes = h.headerSize == kInfoHeaderSize ? 12 : h.headerSize >= 56 ? 16 : 12;
        if (h.headerSize != kInfoHeaderSize && h.headerSize < 52)
            return false;
        if (uint64_t(kFileHeaderSize) + kInfoHeaderSize + maskBytes > length)
            return false;
        for (uint64_t i = 0; i < maskBytes / 4; ++i)
            h.masks[i] = Get32(p + kFileHeaderSize + kInfoHeaderSize + 4 * i);
        const uint64_t limit = h.bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        for (uint32_t m : h.masks)
            if (m > limit)
                return false;
        const bool standard16 = h.bits == 16 && h.masks[0] == 0x7C00 && h.masks[1] == 0x03E0 &&
                                h.masks[2] == 0x001F && h.masks[3] == 0;
        const bool standard32 = h.bits == 32 && h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 &&
                                h.masks[2] == 0xFF && (h.masks[3] == 0 || h.masks[3] == 0xFF000000u);
        if (!standard16 && !standard32) {
            cMaskChannel channel;
            for (uint32_t m : h.masks)
                if (!channel.Set(m))
                    return false;
            h.useMasks = true;
            h.format = PixelFormat::Bgra32;
        }
    } else if (compression != kCompressionNone) {
        return false;
    }

    if (h.bits <= 8) {
        const uint32_t entries = 1u << h.bits;
        if (coloursUsed > entries)
            return false;
        h.paletteCount = coloursUsed != 0 ? coloursUsed : entries;
        h.paletteOffset = uint64_t(kFileHeaderSize) + h.headerSize;
    }
    return true;
}

// Every pixel's alpha 0: the file carries no alpha, and the picture becomes opaque.
void FixAllZeroAlpha(Painter::cPicture& picture)
{
    const int32_t width = picture.GetWidth();
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        const uint8_t* row = picture.GetRow(y);
        for (int32_t x = 0; x < width; ++x)
            if (row[4 * x + 3] != 0)
                return;
    }
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        uint8_t* row = picture.GetRow(y);
        for (int32_t x = 0; x < width; ++x)
            row[4 * x + 3] = 255;
    }
}

bool Decode(Painter::cPicture& picture, const uint8_t* p, size_t length)
{
    cBmpHeader h;
    if (!ParseHeader(p, length, h))
        return false;

    // Every row must lie inside the bytes given; the last one needs no padding.
    const uint64_t rowBytes = (uint64_t(h.width) * h.bits + 7) / 8;
    const uint64_t stride = (rowBytes + 3) & ~uint64_t(3);
    if (uint64_t(h.dataOffset) + uint64_t(h.height - 1) * stride + rowBytes > length)
        return false;
    if (h.paletteCount != 0 && h.paletteOffset + uint64_t(h.paletteCount) * 4 > length)
        return false;

    if (!picture.Create(h.format, h.width, h.height))
        return false;

    if (h.paletteCount != 0) {
        uint32_t* palette = picture.SetPaletteSize(h.paletteCount);
        const uint8_t* entry = p + h.paletteOffset;
        for (uint32_t i = 0; i < h.paletteCount; ++i, entry += 4)
            palette[i] = Get32(entry);  // B, G, R and the reserved byte
    }

    cMaskChannel red, green, blue, alpha;
    red.Set(h.masks[0]);
    green.Set(h.masks[1]);
    blue.Set(h.masks[2]);
    alpha.Set(h.masks[3]);
    for (int32_t i = 0; i < h.height; ++i) {
        // A read whose picture is no longer wanted stops between bands of rows and hands out none of them.
        if (PictureFile::IsReadCancelledAtRow(i)) {
            picture.Free();
            return false;
        }
        const uint8_t* source = p + h.dataOffset + uint64_t(i) * stride;
        uint8_t* target = picture.GetRow(h.topDown ? i : h.height - 1 - i);
        if (!h.useMasks) {
            std::memcpy(target, source, static_cast<size_t>(rowBytes));
            continue;
        }
        for (int32_t x = 0; x < h.width; ++x) {
            const uint32_t value = h.bits == 16 ? Get16(source + 2 * x) : Get32(source + 4 * x);
            uint8_t* d = target + 4 * x;
            d[0] = blue.max != 0 ? blue.Get(value) : 0;
            d[1] = green.max != 0 ? green.Get(value) : 0;
            d[2] = red.max != 0 ? red.Get(value) : 0;
            d[3] = alpha.max != 0 ? alpha.Get(value) : 255;
        }
    }

    if (h.format == PixelFormat::Bgra32)
        FixAllZeroAlpha(picture);
    return true;
}

}  // namespace

cBitmapFile::~cBitmapFile() = default;

bool cBitmapFile::ParseInfo(PictureFile::cPictureInfo& info, const uint8_t* bytes, size_t length)
{
    cBmpHeader h;
    if (!ParseHeader(bytes, length, h))
        return false;
    info.width = h.width;
    info.height = h.height;
    info.format = h.format;
    return true;
}

bool cBitmapFile::ReadInfo(PictureFile::cPictureInfo& info, const char16_t* path)
{
    BeginRead();
    try {
        Storage::cFile file;
        if (path == nullptr || !file.Open(path, "rb"))
            return false;
        uint8_t start[kFileHeaderSize + 4];
        if (std::fread(start, 1, sizeof(start), file.GetStream()) != sizeof(start))
            return false;
        // The headers and the masks after a 40-byte header, bounded by the file.
        uint64_t want = uint64_t(kFileHeaderSize) + Get32(start + 14) + 16;
        const uint64_t available = file.GetBytesLeft() + sizeof(start);
        if (want > available)
            want = available;
        std::vector<uint8_t> bytes(static_cast<size_t>(want));
        std::memcpy(bytes.data(), start, sizeof(start));
        const size_t rest = bytes.size() - sizeof(start);
        if (std::fread(bytes.data() + sizeof(start), 1, rest, file.GetStream()) != rest)
            return false;
        return ParseInfo(info, bytes.data(), bytes.size()) && AdmitSize(info.width, info.height);
    } catch (const std::bad_alloc&) {
        return FailRead(PictureFile::ReadFailure::OutOfMemory);
    }
}

bool cBitmapFile::Load(Painter::cPicture& picture, const char16_t* path)
{
    BeginRead();
    std::vector<uint8_t> bytes;
    return ReadFileBytes(path, bytes) && LoadFromMemory(picture, bytes.data(), bytes.size());
}

bool cBitmapFile::LoadFromMemory(Painter::cPicture& picture, const uint8_t* bytes, size_t length)
{
    BeginRead();
    PictureFile::cPictureInfo info;
    if (ParseInfo(info, bytes, length) && !AdmitSize(info.width, info.height))
        return false;
    try {
        return Decode(picture, bytes, length);
    } catch (const std::bad_alloc&) {
        return FailRead(PictureFile::ReadFailure::OutOfMemory);
    }
}

bool cBitmapFile::Save(const Painter::cPicture& picture, const char16_t* path)
{
    const uint32_t bits = static_cast<uint32_t>(Painter::BitsPerPixel(picture.GetFormat()));
    if (picture.IsEmpty() || path == nullptr || (bits != 16 && bits != 24 && bits != 32))
        return false;
    const uint32_t width = static_cast<uint32_t>(picture.GetWidth());
    const uint32_t height = static_cast<uint32_t>(picture.GetHeight());
    const uint64_t pixelBytes = uint64_t(width) * (bits / 8);
    const uint64_t rowBytes = (pixelBytes + 3) & ~uint64_t(3);
    const uint64_t imageSize = rowBytes * height;
    const uint64_t headersSize = kFileHeaderSize + kInfoHeaderSize;
    if (headersSize + imageSize > 0xFFFFFFFFu)
        return false;

    uint8_t header[kFileHeaderSize + kInfoHeaderSize] = {};
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2, static_cast<uint32_t>(headersSize + imageSize));
    Put32(header + 10, static_cast<uint32_t>(headersSize));
    Put32(header + 14, kInfoHeaderSize);
    Put32(header + 18, width);
    Put32(header + 22, height);
    Put16(header + 26, 1);
    Put16(header + 28, bits);
    Put32(header + 30, kCompressionNone);
    Put32(header + 34, static_cast<uint32_t>(imageSize));

    try {
        std::vector<uint8_t> row(static_cast<size_t>(rowBytes), 0);
        Storage::cFile file;
        if (!file.Open(path, "wb"))
            return false;
        bool ok = std::fwrite(header, 1, sizeof(header), file.GetStream()) == sizeof(header);
        for (int32_t y = static_cast<int32_t>(height) - 1; ok && y >= 0; --y) {
            std::memcpy(row.data(), picture.GetRow(y), static_cast<size_t>(pixelBytes));
            ok = std::fwrite(row.data(), 1, row.size(), file.GetStream()) == row.size();
        }
        const bool closed = file.Close() == 0;
        return ok && closed;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
