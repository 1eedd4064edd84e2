// PNM decoding and encoding.
#include "picturefile/kit/PnmCodec.h"

#include <cstdio>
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

bool DecodeCore(cKitImage& image, const uint8_t* bytes, size_t length)
{
    if (length < 3 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6' || (!IsSpace(bytes[2]) && bytes[2] != '#'))
        return false;
    const int32_t kind = bytes[1] - '0';
    const bool plain = kind <= 3;
    const bool bitmap = kind == 1 || kind == 4;
    const uint32_t channels = kind == 3 || kind == 6 ? 3 : 1;
    cTextReader reader(bytes, length, 2);
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t maxval = 1;
    const uint32_t kSideLimit = uint32_t(cKitImage::kMaxSide);
    if (!reader.Number(kSideLimit, width) || !reader.Number(kSideLimit, height) || width == 0 || height == 0)
        return false;
    if (!bitmap && (!reader.Number(65535, maxval) || maxval == 0))
        return false;

    // Every sample needs at least one byte (a raw bitmap one bit) of what is left; a raw file's exactly
    // ceil(bits / 8) bytes.
    const uint64_t samples = uint64_t(width) * height * channels;
    uint64_t needed = samples;
    if (!plain) {
        if (!reader.OneSpace())
            return false;
        needed = bitmap ? (uint64_t(width) + 7) / 8 * height : samples * (maxval > 255 ? 2 : 1);
    }
    if (needed > reader.Left())
        return false;
    if (!image.Create(int32_t(width), int32_t(height), channels == 3 ? 24 : 8))
        return false;
    if (bitmap) {
        image.SetPaletteCount(2);
        image.SetPaletteColour(0, cKitColour{255, 255, 255, 0});
        image.SetPaletteColour(1, cKitColour{0, 0, 0, 0});
    } else if (channels == 1) {
        image.SetGreyPalette(256);
    }

    const uint8_t* raw = bytes + reader.Position();
    const size_t rawRowBytes = (size_t(width) + 7) / 8;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = image.GetRow(int32_t(y));
        if (bitmap) {
            for (uint32_t x = 0; x < width; ++x) {
                uint32_t bit = 0;
                if (plain) {
                    if (!reader.Bit(bit))
                        return false;
                } else {
                    bit = (raw[size_t(y) * rawRowBytes + x / 8] >> (7 - x % 8)) & 1;
                }
                row[x] = uint8_t(bit);
            }
            continue;
        }
        for (uint32_t x = 0; x < width; ++x) {
            for (uint32_t c = 0; c < channels; ++c) {
                uint32_t value = 0;
                if (plain) {
                    if (!reader.Number(maxval, value))
                        return false;
                } else if (maxval > 255) {
                    value = (uint32_t(raw[0]) << 8) | raw[1];
                    raw += 2;
                } else {
                    value = *raw++;
                }
                // Raw samples above maxval are taken as maxval.
                const uint8_t level = Scale(value < maxval ? value : maxval, maxval);
                // The kit image stores colour as blue, green, red.
                if (channels == 3)
                    row[x * 3 + (2 - c)] = level;
                else
                    row[x] = level;
            }
        }
    }
    return true;
}

}  // namespace

bool cPnmCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    image.Destroy();
    if (bytes == nullptr)
        return false;
    try {
        if (DecodeCore(image, bytes, length))
            return true;
    } catch (const std::bad_alloc&) {
    }
    image.Destroy();
    return false;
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
        std::vector<uint8_t> row(size_t(width) * 3);
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* source = image.GetRow(y);
            for (int32_t x = 0; x < width; ++x) {
                uint8_t* target = row.data() + size_t(x) * 3;
                if (indexed) {
                    const cKitColour entry = image.GetPaletteColour(source[x]);
                    target[0] = entry.red;
                    target[1] = entry.green;
                    target[2] = entry.blue;
                } else {
                    target[0] = source[x * 3 + 2];
                    target[1] = source[x * 3 + 1];
                    target[2] = source[x * 3];
                }
            }
            if (std::fwrite(row.data(), 1, row.size(), stream) != row.size())
                return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace PictureFile
