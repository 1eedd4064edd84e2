// Sun raster decoding and encoding.
//
// A 32-byte big-endian header (magic, width, height, depth, data length, type, colour-map type, colour-map
// length), the colour map, then rows padded to 16 bits. Depths 1, 8, 24 and 32; types 0 and 1 store blue,
// green, red, type 3 red, green, blue, type 2 is type 1 run-length encoded (0x80 0x00 is one 0x80, 0x80 n v is
// n + 1 copies of v). A 32-bit pixel starts with a padding byte, which is ignored. A colour map of type 1 holds
// the reds, then the greens, then the blues; a map of type 2 is skipped. Without a map, 8 bits are grey levels
// and 1 bit has 1 as black. The data length field is not used: old files leave it 0.
//
// The encoder writes 24-bit type 1 without colour map.
#include "picturefile/kit/RasCodec.h"

#include "picturefile/kit/CodecBytes_p.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace PictureFile
{

namespace
{

using namespace KitBytes;

constexpr size_t kRasHeaderBytes = 32;
constexpr uint32_t kMagic = 0x59A66A95;
constexpr uint32_t kTypeOld = 0;
constexpr uint32_t kTypeStandard = 1;
constexpr uint32_t kTypeRunLength = 2;
constexpr uint32_t kTypeRgb = 3;
constexpr uint32_t kMapNone = 0;
constexpr uint32_t kMapRgb = 1;
constexpr uint32_t kMapRaw = 2;
constexpr uint8_t kEscape = 0x80;

// The pixel data, stored or run-length encoded. A run may continue into the next row; what is left of a run
// when the last row is full is dropped.
class cDataReader
{
public:
    cDataReader(const uint8_t* begin, const uint8_t* end, bool runLength)
        : m_next(begin), m_end(end), m_runLength(runLength)
    {
    }

    // Fills count bytes; false when the data ends first.
    bool Fill(uint8_t* target, size_t count)
    {
        if (!m_runLength) {
            if (count > size_t(m_end - m_next))
                return false;
            std::memcpy(target, m_next, count);
            m_next += count;
            return true;
        }
        while (count > 0) {
            if (m_pending > 0) {
                const size_t take = std::min<size_t>(m_pending, count);
                std::memset(target, m_value, take);
                target += take;
                count -= take;
                m_pending -= uint32_t(take);
                continue;
            }
            if (m_next == m_end)
                return false;
            const uint8_t code = *m_next++;
            if (code != kEscape) {
                *target++ = code;
                --count;
                continue;
            }
            if (m_next == m_end)
                return false;
            const uint8_t repeat = *m_next++;
            if (repeat == 0) {
                *target++ = kEscape;
                --count;
                continue;
            }
            if (m_next == m_end)
                return false;
            m_pending = uint32_t(repeat) + 1;
            m_value = *m_next++;
        }
        return true;
    }

private:
    const uint8_t* m_next;
    const uint8_t* m_end;
    bool m_runLength;
    uint32_t m_pending = 0;
    uint8_t m_value = 0;
};

}  // namespace

bool cRasCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    BeginDecode();
    image.Destroy();
    if (bytes == nullptr || length < kRasHeaderBytes || GetBig32(bytes) != kMagic)
        return false;
    const uint32_t width = GetBig32(bytes + 4);
    const uint32_t height = GetBig32(bytes + 8);
    const uint32_t depth = GetBig32(bytes + 12);
    const uint32_t type = GetBig32(bytes + 20);
    const uint32_t mapType = GetBig32(bytes + 24);
    const uint32_t mapLength = GetBig32(bytes + 28);
    if (width < 1 || width > uint32_t(cKitImage::kMaxSide) || height < 1 || height > uint32_t(cKitImage::kMaxSide) ||
        !AdmitSize(width, height))
        return false;
    if (depth != 1 && depth != 8 && depth != 24 && depth != 32)
        return false;
    if (type != kTypeOld && type != kTypeStandard && type != kTypeRunLength && type != kTypeRgb)
        return false;
    if ((mapType != kMapNone && mapType != kMapRgb && mapType != kMapRaw) || mapLength > length - kRasHeaderBytes)
        return false;
    const size_t dataStart = kRasHeaderBytes + mapLength;
    const uint64_t dataLeft = length - dataStart;
    const uint64_t stride = (uint64_t(width) * depth + 15) / 16 * 2;
    const bool runLength = type == kTypeRunLength;
    // Three encoded bytes stand for at most 256.
    const uint64_t reachable = runLength ? dataLeft * 86 + 256 : dataLeft;
    if (stride * height > reachable)
        return false;

    const bool indexed = depth <= 8;
    if (!image.Create(int32_t(width), int32_t(height), indexed ? 8 : 24))
        return false;
    const uint32_t mapEntries = mapType == kMapRgb ? mapLength / 3 : 0;
    if (indexed && mapEntries > 0) {
        const uint8_t* map = bytes + kRasHeaderBytes;
        for (uint32_t i = 0; i < std::min<uint32_t>(mapEntries, 256); ++i)
            image.SetPaletteColour(int32_t(i), cKitColour{map[mapEntries * 2 + i], map[mapEntries + i], map[i], 0});
    } else if (depth == 8) {
        image.SetGreyPalette(256);
    } else if (depth == 1) {
        image.SetPaletteColour(0, cKitColour{255, 255, 255, 0});
    }

    const bool rgbOrder = type == kTypeRgb;
    std::vector<uint8_t> row(static_cast<size_t>(stride));
    cDataReader reader(bytes + dataStart, bytes + length, runLength);
    const int32_t w = int32_t(width);
    for (int32_t y = 0; y < int32_t(height); ++y) {
        // A read whose picture is no longer wanted stops between bands of rows.
        if (IsReadCancelledAtRow(y) || !reader.Fill(row.data(), row.size())) {
            image.Destroy();
            return false;
        }
        uint8_t* target = image.GetRow(y);
        const uint8_t* source = row.data();
        switch (depth) {
        case 1:
            for (int32_t x = 0; x < w; ++x)
                target[x] = (source[x >> 3] >> (7 - (x & 7))) & 1;
            break;
        case 8:
            std::memcpy(target, source, size_t(w));
            break;
        default: {
            const int32_t step = depth == 32 ? 4 : 3;
            const int32_t skip = depth == 32 ? 1 : 0;
            for (int32_t x = 0; x < w; ++x) {
                const uint8_t* pixel = source + x * step + skip;
                target[x * 3] = rgbOrder ? pixel[2] : pixel[0];
                target[x * 3 + 1] = pixel[1];
                target[x * 3 + 2] = rgbOrder ? pixel[0] : pixel[2];
            }
            break;
        }
        }
    }
    return true;
}

bool cRasCodec::Encode(cKitImage& image, std::FILE* stream)
{
    if (!CanEncode8Or24(image, stream))
        return false;
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    const size_t stride = (size_t(width) * 3 + 1) & ~size_t(1);
    std::vector<uint8_t> head;
    PutBig32(head, kMagic);
    PutBig32(head, uint32_t(width));
    PutBig32(head, uint32_t(height));
    PutBig32(head, 24);
    PutBig32(head, uint32_t(uint64_t(stride) * uint64_t(height)));
    PutBig32(head, kTypeStandard);
    PutBig32(head, kMapNone);
    PutBig32(head, 0);
    if (!WriteAll(stream, head))
        return false;
    std::vector<uint8_t> row(stride, 0);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* source = image.GetRow(y);
        for (int32_t x = 0; x < width; ++x) {
            const cKitColour colour = RowColour(image, source, x);
            row[size_t(x) * 3] = colour.blue;
            row[size_t(x) * 3 + 1] = colour.green;
            row[size_t(x) * 3 + 2] = colour.red;
        }
        if (!WriteAll(stream, row))
            return false;
    }
    return true;
}

}  // namespace PictureFile
