// PNM decoding and encoding.
#include "picturefile/kit/PnmCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace PictureFile
{

namespace
{

bool IsSpace(uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the text parts of a PNM file: numbers between white space and comments ("#" to the line's end).
class cTextReader
{
public:
    cTextReader(const uint8_t* bytes, size_t length, size_t position)
        : m_bytes(bytes), m_length(length), m_position(position)
    {
    }

    size_t Position() const { return m_position; }
    size_t Left() const { return m_length - m_position; }

    void SkipSpaceAndComments()
    {
        while (m_position < m_length) {
            const uint8_t c = m_bytes[m_position];
            if (c == '#') {
                while (m_position < m_length && m_bytes[m_position] != '\n' && m_bytes[m_position] != '\r')
                    ++m_position;
            } else if (IsSpace(c)) {
                ++m_position;
            } else {
                return;
            }
        }
    }
    // A decimal number up to `max` after white space and comments; false without one or above it.
    bool Number(uint32_t max, uint32_t& value)
    {
        SkipSpaceAndComments();
        value = 0;
        const size_t start = m_position;
        while (m_position < m_length && m_bytes[m_position] >= '0' && m_bytes[m_position] <= '9') {
            value = value * 10 + uint32_t(m_bytes[m_position] - '0');
            if (value > max)
                return false;
            ++m_position;
        }
        return m_position > start;
    }
    // A plain bitmap digit, "0" or "1", after white space and comments (digits need no space between them).
    bool Bit(uint32_t& value)
    {
        SkipSpaceAndComments();
        if (m_position >= m_length || (m_bytes[m_position] != '0' && m_bytes[m_position] != '1'))
            return false;
        value = uint32_t(m_bytes[m_position++] - '0');
        return true;
    }
    // The single white-space byte that ends the header of a raw file.
    bool OneSpace()
    {
        if (m_position >= m_length || !IsSpace(m_bytes[m_position]))
            return false;
        ++m_position;
        return true;
    }

private:
    const uint8_t* m_bytes;
    size_t m_length;
    size_t m_position;
};

uint8_t Scale(uint32_t value, uint32_t maxval)
{
    return uint8_t((value * 255 + maxval / 2) / maxval);
}

// The 8-bit level of a sample value; a raw value above maxval is taken as maxval. Files with more samples than
// values look the levels up in a table of every value.
class cLevels
{
public:
    cLevels(uint32_t maxval, uint64_t samples) : m_maxval(maxval)
    {
        if (samples > maxval) {
            m_levels.resize(size_t(maxval) + 1);
            for (uint32_t value = 0; value <= maxval; ++value)
                m_levels[value] = Scale(value, maxval);
        }
    }

    uint8_t operator()(uint32_t value) const
    {
        const uint32_t v = value < m_maxval ? value : m_maxval;
        return m_levels.empty() ? Scale(v, m_maxval) : m_levels[v];
    }

private:
    uint32_t m_maxval;
    std::vector<uint8_t> m_levels;
};

// One row of raw samples (channels a pixel) into a row of the kit image, colour as blue, green, red.
void RawRow(const uint8_t* raw, uint8_t* row, uint32_t width, uint32_t channels, uint32_t maxval, const cLevels& levels)
{
    const size_t samples = size_t(width) * channels;
    if (maxval > 255) {
        // Two big-endian bytes a sample.
        if (channels == 1) {
            for (size_t i = 0; i < samples; ++i)
                row[i] = levels((uint32_t(raw[2 * i]) << 8) | raw[2 * i + 1]);
        } else {
            for (size_t x = 0; x < width; ++x, raw += 6, row += 3) {
                row[2] = levels((uint32_t(raw[0]) << 8) | raw[1]);
                row[1] = levels((uint32_t(raw[2]) << 8) | raw[3]);
                row[0] = levels((uint32_t(raw[4]) << 8) | raw[5]);
            }
        }
        return;
    }
    if (maxval == 255) {
        // Levels equal the samples: a copy, with red and blue exchanged for a pixmap.
        if (channels == 1) {
            std::memcpy(row, raw, samples);
        } else {
            for (size_t x = 0; x < width; ++x) {
                row[3 * x] = raw[3 * x + 2];
                row[3 * x + 1] = raw[3 * x + 1];
                row[3 * x + 2] = raw[3 * x];
            }
        }
        return;
    }
    if (channels == 1) {
        for (size_t i = 0; i < samples; ++i)
            row[i] = levels(raw[i]);
    } else {
        for (size_t x = 0; x < width; ++x) {
            row[3 * x] = levels(raw[3 * x + 2]);
            row[3 * x + 1] = levels(raw[3 * x + 1]);
            row[3 * x + 2] = levels(raw[3 * x]);
        }
    }
}

// One row of a raw bitmap: the first pixel in the high bit of the first byte, a set bit black (index 1).
void RawBitmapRow(const uint8_t* raw, uint8_t* row, uint32_t width)
{
    const uint32_t whole = width / 8;
    for (uint32_t k = 0; k < whole; ++k, row += 8) {
        const uint32_t bits = raw[k];
        for (uint32_t b = 0; b < 8; ++b)
            row[b] = uint8_t((bits >> (7 - b)) & 1);
    }
    for (uint32_t b = 0; b < width % 8; ++b)
        row[b] = uint8_t((raw[whole] >> (7 - b)) & 1);
}

// The header of a PNM file and where its samples start.
struct cHeader
{
    bool plain = false;
    bool bitmap = false;
    uint32_t channels = 1;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t maxval = 1;
    uint64_t samples = 0;
    size_t position = 0;  // of the first sample
};

// Reads the header. False for a bad one, and for a file too short for the samples it announces: every sample needs
// at least one byte (a raw bitmap one bit) of what is left, a raw file's exactly ceil(bits / 8) bytes.
bool ReadHeader(const uint8_t* bytes, size_t length, cHeader& h)
{
    if (length < 3 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6' || (!IsSpace(bytes[2]) && bytes[2] != '#'))
        return false;
    const int32_t kind = bytes[1] - '0';
    h.plain = kind <= 3;
    h.bitmap = kind == 1 || kind == 4;
    h.channels = kind == 3 || kind == 6 ? 3 : 1;
    cTextReader reader(bytes, length, 2);
    const uint32_t kSideLimit = uint32_t(cKitImage::kMaxSide);
    if (!reader.Number(kSideLimit, h.width) || !reader.Number(kSideLimit, h.height) || h.width == 0 || h.height == 0)
        return false;
    if (!h.bitmap && (!reader.Number(65535, h.maxval) || h.maxval == 0))
        return false;
    h.samples = uint64_t(h.width) * h.height * h.channels;
    uint64_t needed = h.samples;
    if (!h.plain) {
        if (!reader.OneSpace())
            return false;
        needed = h.bitmap ? (uint64_t(h.width) + 7) / 8 * h.height : h.samples * (h.maxval > 255 ? 2 : 1);
    }
    if (needed > reader.Left())
        return false;
    h.position = reader.Position();
    return true;
}

// The raw rows of a P4, P5 or P6 file whose header said they fit. Row y decodes as the kit image holds it: palette
// indexes for a bitmap, grey levels, or blue, green, red.
class cRawRows
{
public:
    cRawRows(const cHeader& h, const uint8_t* bytes)
        : m_h(h), m_first(bytes + h.position),
          // Raw rows follow one another without padding beyond the last byte of a bitmap row.
          m_rowBytes(h.bitmap ? (size_t(h.width) + 7) / 8 : size_t(h.width) * h.channels * (h.maxval > 255 ? 2 : 1)),
          m_levels(h.maxval, h.bitmap ? 0 : h.samples)
    {
    }

    void Row(uint32_t y, uint8_t* out) const
    {
        const uint8_t* raw = m_first + size_t(y) * m_rowBytes;
        if (m_h.bitmap)
            RawBitmapRow(raw, out, m_h.width);
        else
            RawRow(raw, out, m_h.width, m_h.channels, m_h.maxval, m_levels);
    }

private:
    const cHeader& m_h;
    const uint8_t* m_first;
    size_t m_rowBytes;
    cLevels m_levels;
};

bool DecodeCore(cKitImage& image, const uint8_t* bytes, size_t length)
{
    cHeader h;
    if (!ReadHeader(bytes, length, h))
        return false;
    if (!image.Create(int32_t(h.width), int32_t(h.height), h.channels == 3 ? 24 : 8))
        return false;
    if (h.bitmap) {
        image.SetPaletteCount(2);
        image.SetPaletteColour(0, cKitColour{255, 255, 255, 0});
        image.SetPaletteColour(1, cKitColour{0, 0, 0, 0});
    } else if (h.channels == 1) {
        image.SetGreyPalette(256);
    }

    // A read whose picture is no longer wanted stops between bands of rows.
    if (!h.plain) {
        const cRawRows raw(h, bytes);
        for (uint32_t y = 0; y < h.height; ++y) {
            if (IsReadCancelledAtRow(y))
                return false;
            raw.Row(y, image.GetRow(int32_t(y)));
        }
        return true;
    }

    // Plain files: one number (or bitmap digit) a sample.
    cTextReader reader(bytes, length, h.position);
    const cLevels levels(h.maxval, h.bitmap ? 0 : h.samples);
    for (uint32_t y = 0; y < h.height; ++y) {
        if (IsReadCancelledAtRow(y))
            return false;
        uint8_t* row = image.GetRow(int32_t(y));
        for (uint32_t x = 0; x < h.width; ++x) {
            if (h.bitmap) {
                uint32_t bit = 0;
                if (!reader.Bit(bit))
                    return false;
                row[x] = uint8_t(bit);
                continue;
            }
            for (uint32_t c = 0; c < h.channels; ++c) {
                uint32_t value = 0;
                if (!reader.Number(h.maxval, value))
                    return false;
                // The kit image stores colour as blue, green, red.
                if (h.channels == 3)
                    row[x * 3 + (2 - c)] = levels(value);
                else
                    row[x] = levels(value);
            }
        }
    }
    return true;
}

// A raw file straight into 24-bit blue, green, red rows, the colours Decode's image has: grey levels and bitmap
// indexes go through their palette. Plain files, whose samples can still turn out bad after the rows are made,
// are left to Decode.
cKitCodec::eDirect DecodeRowsCore(cKitRows& rows, const uint8_t* bytes, size_t length)
{
    cHeader h;
    if (!ReadHeader(bytes, length, h))
        return cKitCodec::eDirect::kFailed;
    if (h.plain)
        return cKitCodec::eDirect::kNotSupported;
    if (!rows.Create(int32_t(h.width), int32_t(h.height), false))
        return cKitCodec::eDirect::kFailed;
    const cRawRows raw(h, bytes);
    if (h.channels == 3) {
        for (uint32_t y = 0; y < h.height; ++y) {
            if (IsReadCancelledAtRow(y))
                return cKitCodec::eDirect::kFailed;
            raw.Row(y, rows.GetRow(int32_t(y)));
        }
        return cKitCodec::eDirect::kDecoded;
    }
    // Each row of indexes or levels is spread into the picture's row through its palette.
    uint8_t level[256];
    for (uint32_t i = 0; i < 256; ++i)
        level[i] = h.bitmap ? (i == 0 ? 255 : 0) : uint8_t(i);
    std::vector<uint8_t> scratch(h.width);
    for (uint32_t y = 0; y < h.height; ++y) {
        if (IsReadCancelledAtRow(y))
            return cKitCodec::eDirect::kFailed;
        raw.Row(y, scratch.data());
        uint8_t* row = rows.GetRow(int32_t(y));
        for (uint32_t x = 0; x < h.width; ++x)
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = level[scratch[x]];
    }
    return cKitCodec::eDirect::kDecoded;
}

}  // namespace

bool cPnmCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    BeginDecode();
    image.Destroy();
    if (bytes == nullptr || !AdmitHeader(bytes, length))
        return false;
    try {
        if (DecodeCore(image, bytes, length))
            return true;
    } catch (const std::bad_alloc&) {
        Fail(ReadFailure::OutOfMemory);
    }
    image.Destroy();
    return false;
}

cKitCodec::eDirect cPnmCodec::DecodeRows(cKitRows& rows, const uint8_t* bytes, size_t length)
{
    BeginDecode();
    if (bytes == nullptr || !AdmitHeader(bytes, length))
        return eDirect::kFailed;
    try {
        return DecodeRowsCore(rows, bytes, length);
    } catch (const std::bad_alloc&) {
        Fail(ReadFailure::OutOfMemory);
        return eDirect::kFailed;
    }
}

bool cPnmCodec::AdmitHeader(const uint8_t* bytes, size_t length)
{
    cHeader h;
    return !ReadHeader(bytes, length, h) || AdmitSize(h.width, h.height);
}

bool cPnmCodec::Encode(cKitImage& image, std::FILE* stream)
{
    if (stream == nullptr || !image.IsValid())
        return false;
    try {
        const int32_t width = image.GetWidth();
        const int32_t height = image.GetHeight();
        if (std::fprintf(stream, "P6\n%d %d\n255\n", int(width), int(height)) < 0)
            return false;
        const bool indexed = image.GetBitsPerPixel() == 8;
        // Red, green and blue of every palette index.
        uint8_t colours[256][3] = {};
        if (indexed)
            for (int32_t i = 0; i < 256; ++i) {
                const cKitColour entry = image.GetPaletteColour(i);
                colours[i][0] = entry.red;
                colours[i][1] = entry.green;
                colours[i][2] = entry.blue;
            }
        // Rows are gathered into blocks of about 1 MB, each written with one call.
        const size_t rowBytes = size_t(width) * 3;
        const size_t blockRows = std::max<size_t>(1, (size_t(1) << 20) / rowBytes);
        std::vector<uint8_t> block(rowBytes * std::min<size_t>(blockRows, size_t(height)));
        size_t used = 0;
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* source = image.GetRow(y);
            uint8_t* target = block.data() + used;
            if (indexed) {
                for (int32_t x = 0; x < width; ++x)
                    std::memcpy(target + size_t(x) * 3, colours[source[x]], 3);
            } else {
                for (size_t x = 0; x < size_t(width); ++x) {
                    target[3 * x] = source[3 * x + 2];
                    target[3 * x + 1] = source[3 * x + 1];
                    target[3 * x + 2] = source[3 * x];
                }
            }
            used += rowBytes;
            if (used == block.size() || y == height - 1) {
                if (std::fwrite(block.data(), 1, used, stream) != used)
                    return false;
                used = 0;
            }
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace PictureFile
