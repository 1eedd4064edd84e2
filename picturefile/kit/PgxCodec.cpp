// PGX decoding and encoding.
#include "picturefile/kit/PgxCodec.h"

#include <cstdio>
#include <new>
#include <vector>

namespace PictureFile
{

namespace
{

// Reads the header fields in order; `position` moves past what was read.
class cHeaderReader
{
public:
    // The bytes are only read, and the reader starts at offset 0.
    cHeaderReader(const uint8_t* bytes, size_t length) : m_bytes(bytes), m_length(length) {}

    size_t Position() const { return m_position; }

    // Spaces and tabs; true when at least one was skipped.
    bool SkipBlanks()
    {
        // The start is kept so that callers can require at least one blank as a separator.
        const size_t start = m_position;
        while (m_position < m_length && (m_bytes[m_position] == ' ' || m_bytes[m_position] == '\t'))
            ++m_position;
        return m_position > start;
    }
    bool Take(char c)
    {
        // A byte is consumed only on a match, so a failed Take leaves the position for the next
        // alternative.
        if (m_position < m_length && m_bytes[m_position] == uint8_t(c)) {
            ++m_position;
            return true;
        }
        return false;
    }
    // Decimal digits up to `max`; false without a digit or above it.
    bool Number(uint32_t max, uint32_t& value)
    {
        value = 0;
        const size_t start = m_position;
        while (m_position < m_length && m_bytes[m_position] >= '0' && m_bytes[m_position] <= '9') {
            value = value * 10 + uint32_t(m_bytes[m_position] - '0');
            // The value is checked after each digit, so it never grows far past max. With max 16,
            // "17" fails and "016" reads as 16.
            if (value > max)
                return false;
            ++m_position;
        }
        return m_position > start;
    }

private:
    const uint8_t* m_bytes;
    size_t m_length;
    size_t m_position = 0;
};

struct cHeader
{
    bool bigEndian = true;
    bool isSigned = false;
    uint32_t depth = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    size_t dataStart = 0;
};

bool ReadHeader(const uint8_t* bytes, size_t length, cHeader& header)
{
    cHeaderReader reader(bytes, length);
    // "PG" must be followed by a blank, then "ML" (big-endian) or "LM" (little-endian).
    if (!reader.Take('P') || !reader.Take('G') || !reader.SkipBlanks())
        return false;
    if (reader.Take('M')) {
        if (!reader.Take('L'))
            return false;
        header.bigEndian = true;
    } else if (reader.Take('L')) {
        if (!reader.Take('M'))
            return false;
        header.bigEndian = false;
    } else {
        return false;
    }
    // The sign may stand alone, touch the depth, or be missing (unsigned).
    reader.SkipBlanks();
    if (reader.Take('-'))
        header.isSigned = true;
    else
        reader.Take('+');
    reader.SkipBlanks();
    const uint32_t kSideLimit = uint32_t(cKitImage::kMaxSide);
    // Depth 0 is refused here, and depths above 16 are refused by Number. Blanks must separate
    // depth, width and height.
    if (!reader.Number(16, header.depth) || header.depth < 1 || !reader.SkipBlanks())
        return false;
    if (!reader.Number(kSideLimit, header.width) || !reader.SkipBlanks())
        return false;
    if (!reader.Number(kSideLimit, header.height))
        return false;
    reader.SkipBlanks();
    // The line may end in LF or CRLF, after optional blanks. Samples start right after it.
    if (!reader.Take('\n') && !(reader.Take('\r') && reader.Take('\n')))
        return false;
    header.dataStart = reader.Position();
    // Number accepts 0, so zero sides are refused here.
    return header.width >= 1 && header.height >= 1;
}

}  // namespace

bool cPgxCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    BeginDecode();
    image.Destroy();
    if (bytes == nullptr)
        return false;
    cHeader header;
    if (!ReadHeader(bytes, length, header) || !AdmitSize(header.width, header.height))
        return false;
    // Depth 8 gives 1 byte per sample; depth 12 gives 2.
    const uint32_t sampleBytes = (header.depth + 7) / 8;
    const uint64_t dataBytes = uint64_t(header.width) * header.height * sampleBytes;
    // dataStart never exceeds length, so the subtraction cannot wrap. Bytes after the samples are
    // ignored.
    if (dataBytes > uint64_t(length - header.dataStart))
        return false;
    try {
        if (!image.Create(int32_t(header.width), int32_t(header.height), 8))
            return false;
        image.SetGreyPalette(256);
        // Signed samples are two's complement in their bytes; both kinds are clamped to the depth's range, then
        // scaled to 0..255 with rounding.
        const int32_t max = (1 << header.depth) - 1;
        // The signed offset maps the lowest value to 0. At signed depth 8, -128 becomes 0 and 127
        // becomes 255.
        const int32_t offset = header.isSigned ? 1 << (header.depth - 1) : 0;
        const uint8_t* sample = bytes + header.dataStart;
        for (uint32_t y = 0; y < header.height; ++y) {
            // A read whose picture is no longer wanted stops between bands of rows.
            if (IsReadCancelledAtRow(y)) {
                image.Destroy();
                return false;
            }
            uint8_t* row = image.GetRow(int32_t(y));
            // The sample pointer runs on across rows because rows have no padding.
            for (uint32_t x = 0; x < header.width; ++x, sample += sampleBytes) {
                int32_t value;
                if (sampleBytes == 1) {
                    // The sign comes from the whole byte or word, not from the depth's top bit.
                    // Values outside 0..max are then clamped: an unsigned 5000 at depth 12 becomes
                    // 4095.
                    value = header.isSigned ? int32_t(int8_t(sample[0])) : int32_t(sample[0]);
                } else {
                    const uint32_t raw = header.bigEndian ? (uint32_t(sample[0]) << 8) | sample[1]
                                                          : (uint32_t(sample[1]) << 8) | sample[0];
                    value = header.isSigned ? int32_t(int16_t(uint16_t(raw))) : int32_t(raw);
                }
                value += offset;
                value = value < 0 ? 0 : (value > max ? max : value);
                // Rounded scaling: at depth 12, value 2048 gives (522240 + 2047) / 4095 = 128, and
                // depth 1 maps 1 to 255.
                row[x] = uint8_t((value * 255 + max / 2) / max);
            }
        }
        return true;
    } catch (const std::bad_alloc&) {
        image.Destroy();
        return Fail(ReadFailure::OutOfMemory);
    }
}

bool cPgxCodec::Encode(cKitImage& image, std::FILE* stream)
{
    if (stream == nullptr || !image.IsValid())
        return false;
    try {
        const int32_t width = image.GetWidth();
        const int32_t height = image.GetHeight();
        // The header always declares unsigned 8-bit samples, for example "PG ML + 8 640 480". With
        // one byte per sample, the byte order does not matter.
        if (std::fprintf(stream, "PG ML + 8 %d %d\n", int(width), int(height)) < 0)
            return false;
        // Grey as the kit's grey conversion weighs it; a grey palette gives its own levels.
        uint8_t levels[256] = {};
        if (image.GetBitsPerPixel() == 8)
            for (uint32_t i = 0; i < image.GetPaletteCount(); ++i) {
                const cKitColour entry = image.GetPaletteColour(int32_t(i));
                // The arguments go in blue, green, red order, the same order as the 24-bit row
                // bytes passed below.
                levels[i] = cKitImage::GreyOf(entry.blue, entry.green, entry.red);
            }
        std::vector<uint8_t> row(static_cast<size_t>(width));
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* source = image.GetRow(y);
            for (int32_t x = 0; x < width; ++x)
                row[size_t(x)] = image.GetBitsPerPixel() == 8
                                     ? levels[source[x]]
                                     : cKitImage::GreyOf(source[x * 3], source[x * 3 + 1], source[x * 3 + 2]);
            // Each row is written as soon as it is built; a short write ends the encode with
            // false.
            if (std::fwrite(row.data(), 1, row.size(), stream) != row.size())
                return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        // An allocation failure returns false; the header may already be in the stream.
        return false;
    }
}

}  // namespace PictureFile
