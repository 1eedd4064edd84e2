// PCX decoding and encoding.
//
// A 128-byte header, then run-length scanlines: each scanline holds every plane in turn, bytesPerLine bytes per
// plane; a byte of 0xC0 or more repeats the next byte (its low 6 bits) times. The decoder reads 1 bit x 1 plane
// (black and white), 1 bit x 4 planes and 4 bits x 1 plane (the header's 16 colours), 8 bits x 1 plane (the
// 256 colours after 0x0C in the last 769 bytes, grey without them), 8 bits x 3 planes (red, green, blue) and
// 8 bits x 4 planes (the fourth is alpha). The encoder writes 8 bits x 3 planes.
#include "picturefile/kit/PcxCodec.h"

#include "picturefile/kit/CodecBytes_p.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace PictureFile
{

namespace
{

using namespace KitBytes;

constexpr size_t kHeaderBytes = 128;
constexpr size_t kPaletteBytes = 769;
constexpr uint8_t kPaletteMark = 0x0C;
// The most bytes two encoded bytes can stand for.
constexpr uint64_t kMaxRun = 63;

// The run-length stream. A run may continue into the next plane or scanline; what is left of a run when the
// last scanline is full is dropped.
class cRunReader
{
public:
    cRunReader(const uint8_t* begin, const uint8_t* end) : m_next(begin), m_end(end) {}

    // Fills count bytes; false when the data ends first.
    bool Fill(uint8_t* target, size_t count)
    {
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
            if (code < 0xC0) {
                *target++ = code;
                --count;
                continue;
            }
            if (m_next == m_end)
                return false;
            m_pending = code & 0x3Fu;
            m_value = *m_next++;
        }
        return true;
    }

private:
    const uint8_t* m_next;
    const uint8_t* m_end;
    uint32_t m_pending = 0;
    uint8_t m_value = 0;
};

// Appends one plane's bytes run-length encoded; runs stay inside the plane.
void EncodePlane(const uint8_t* plane, size_t count, std::vector<uint8_t>& out)
{
    size_t i = 0;
    while (i < count) {
        const uint8_t value = plane[i];
        size_t run = 1;
        while (i + run < count && run < kMaxRun && plane[i + run] == value)
            ++run;
        if (run > 1 || value >= 0xC0)
            out.push_back(uint8_t(0xC0 | run));
        out.push_back(value);
        i += run;
    }
}

}  // namespace

bool cPcxCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    BeginDecode();
    image.Destroy();
    if (bytes == nullptr || length < kHeaderBytes)
        return false;
    if (bytes[0] != 0x0A || bytes[2] != 1)
        return false;
    const uint32_t bits = bytes[3];
    const uint32_t xMin = GetLittle16(bytes + 4);
    const uint32_t yMin = GetLittle16(bytes + 6);
    const uint32_t xMax = GetLittle16(bytes + 8);
    const uint32_t yMax = GetLittle16(bytes + 10);
    const uint32_t planes = bytes[65];
    const uint32_t bytesPerLine = GetLittle16(bytes + 66);
    if (xMax < xMin || yMax < yMin)
        return false;
    const int64_t width = int64_t(xMax) - xMin + 1;
    const int64_t height = int64_t(yMax) - yMin + 1;
    if (width > cKitImage::kMaxSide || height > cKitImage::kMaxSide || !AdmitSize(width, height))
        return false;
    const bool known = (bits == 1 && (planes == 1 || planes == 4)) || (bits == 4 && planes == 1) ||
                       (bits == 8 && planes >= 1 && planes <= 4 && planes != 2);
    if (!known || uint64_t(bytesPerLine) * 8 < uint64_t(width) * bits)
        return false;
    // Every scanline must be reachable from the bytes that are left.
    const size_t scanlineBytes = size_t(bytesPerLine) * planes;
    const uint64_t encodedLeft = length - kHeaderBytes;
    if (uint64_t(scanlineBytes) * uint64_t(height) > encodedLeft / 2 * kMaxRun + 1)
        return false;

    const bool rgb = bits == 8 && planes >= 3;
    if (!image.Create(int32_t(width), int32_t(height), rgb ? 24 : 8))
        return false;
    if (bits == 1 && planes == 1) {
        image.SetPaletteColour(1, cKitColour{255, 255, 255, 0});
    } else if (!rgb && bits * planes == 4) {
        for (int32_t i = 0; i < 16; ++i) {
            const uint8_t* entry = bytes + 16 + i * 3;
            image.SetPaletteColour(i, cKitColour{entry[2], entry[1], entry[0], 0});
        }
    } else if (!rgb) {
        const uint8_t* palette = bytes + length - kPaletteBytes;
        if (length >= kHeaderBytes + kPaletteBytes && palette[0] == kPaletteMark) {
            for (int32_t i = 0; i < 256; ++i) {
                const uint8_t* entry = palette + 1 + i * 3;
                image.SetPaletteColour(i, cKitColour{entry[2], entry[1], entry[0], 0});
            }
        } else {
            image.SetGreyPalette(256);
        }
    }
    if (planes == 4 && bits == 8)
        image.CreateAlpha();

    std::vector<uint8_t> scanline(scanlineBytes);
    cRunReader reader(bytes + kHeaderBytes, bytes + length);
    const int32_t w = int32_t(width);
    for (int32_t y = 0; y < int32_t(height); ++y) {
        // A read whose picture is no longer wanted stops between bands of rows.
        if (IsReadCancelledAtRow(y) || !reader.Fill(scanline.data(), scanline.size())) {
            image.Destroy();
            return false;
        }
        uint8_t* target = image.GetRow(y);
        const uint8_t* line = scanline.data();
        if (rgb) {
            for (int32_t x = 0; x < w; ++x) {
                target[x * 3] = line[bytesPerLine * 2 + size_t(x)];
                target[x * 3 + 1] = line[bytesPerLine + size_t(x)];
                target[x * 3 + 2] = line[x];
            }
            if (planes == 4)
                std::memcpy(image.GetAlphaRow(y), line + bytesPerLine * 3, size_t(w));
        } else if (bits == 8) {
            std::memcpy(target, line, size_t(w));
        } else if (bits == 4) {
            for (int32_t x = 0; x < w; ++x)
                target[x] = (x & 1) ? (line[x >> 1] & 0x0F) : (line[x >> 1] >> 4);
        } else {
            for (int32_t x = 0; x < w; ++x) {
                uint8_t index = 0;
                for (uint32_t p = 0; p < planes; ++p)
                    index |= uint8_t(((line[p * bytesPerLine + size_t(x >> 3)] >> (7 - (x & 7))) & 1) << p);
                target[x] = index;
            }
        }
    }
    return true;
}

bool cPcxCodec::Encode(cKitImage& image, std::FILE* stream)
{
    if (!CanEncode8Or24(image, stream))
        return false;
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    // Planes are padded to an even number of bytes.
    const size_t bytesPerLine = (size_t(width) + 1) & ~size_t(1);
    uint8_t header[kHeaderBytes] = {};
    header[0] = 0x0A;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    SetLittle16(header + 8, uint32_t(width - 1));
    SetLittle16(header + 10, uint32_t(height - 1));
    SetLittle16(header + 12, 72);
    SetLittle16(header + 14, 72);
    header[65] = 3;
    SetLittle16(header + 66, uint32_t(bytesPerLine));
    SetLittle16(header + 68, 1);
    if (std::fwrite(header, 1, sizeof(header), stream) != sizeof(header))
        return false;
    std::vector<uint8_t> planes(bytesPerLine * 3, 0);
    std::vector<uint8_t> out;
    out.reserve(planes.size() * 2);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = image.GetRow(y);
        for (int32_t x = 0; x < width; ++x) {
            const cKitColour colour = RowColour(image, row, x);
            planes[size_t(x)] = colour.red;
            planes[bytesPerLine + size_t(x)] = colour.green;
            planes[bytesPerLine * 2 + size_t(x)] = colour.blue;
        }
        out.clear();
        for (size_t p = 0; p < 3; ++p)
            EncodePlane(planes.data() + p * bytesPerLine, bytesPerLine, out);
        if (!WriteAll(stream, out))
            return false;
    }
    return true;
}

}  // namespace PictureFile
