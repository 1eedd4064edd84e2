// Layered-document reading: the header, the colour-mode data (the indexed palette), the layer count (whose sign
// tells whether the first extra channel is the merged image's transparency) and the merged image, raw or
// PackBits-compressed, at 1 (bitmap mode), 8 or 16 bits per sample. All fields are big-endian.
#include "picturefile/kit/PsdCodec.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace PictureFile
{

namespace
{

enum ColourMode : uint32_t
{
    kModeBitmap = 0,
    kModeGrey = 1,
    kModeIndexed = 2,
    kModeRgb = 3,
    kModeCmyk = 4,
    kModeMultichannel = 7,
    kModeDuotone = 8,
};

constexpr size_t kHeaderBytes = 26;
constexpr uint32_t kMaxChannels = 56;

// A bounded big-endian reader over the file bytes; every read fails instead of passing the end.
class cReader
{
public:
    cReader(const uint8_t* bytes, size_t length) : m_bytes(bytes), m_length(length) {}

    size_t Position() const { return m_position; }
    size_t Left() const { return m_length - m_position; }
    const uint8_t* Here() const { return m_bytes + m_position; }

    bool Skip(uint64_t count)
    {
        if (count > Left())
            return false;
        m_position += size_t(count);
        return true;
    }
    bool Read(uint64_t& value, int32_t bytes)
    {
        if (size_t(bytes) > Left())
            return false;
        value = 0;
        for (int32_t i = 0; i < bytes; ++i)
            value = (value << 8) | m_bytes[m_position++];
        return true;
    }
    bool Read16(uint32_t& value)
    {
        uint64_t wide = 0;
        if (!Read(wide, 2))
            return false;
        value = uint32_t(wide);
        return true;
    }
    bool Read32(uint32_t& value)
    {
        uint64_t wide = 0;
        if (!Read(wide, 4))
            return false;
        value = uint32_t(wide);
        return true;
    }

private:
    const uint8_t* m_bytes;
    size_t m_length;
    size_t m_position = 0;
};

// Unpacks one PackBits row: a header n of 0..127 copies n + 1 bytes, 129..255 repeats the next byte 257 - n
// times, 128 is skipped. Output past the row is dropped; false when the input ends before the row is full.
bool UnpackRow(const uint8_t* in, size_t inLength, uint8_t* out, size_t outLength)
{
    size_t i = 0;
    size_t o = 0;
    while (o < outLength) {
        if (i >= inLength)
            return false;
        const uint32_t header = in[i++];
        if (header < 128) {
            const size_t count = header + 1;
            if (count > inLength - i)
                return false;
            const size_t kept = std::min(count, outLength - o);
            std::memcpy(out + o, in + i, kept);
            i += count;
            o += kept;
        } else if (header > 128) {
            if (i >= inLength)
                return false;
            const size_t count = std::min<size_t>(257 - header, outLength - o);
            std::memset(out + o, in[i++], count);
            o += count;
        }
    }
    return true;
}

// A 16-bit sample to 8 bits, rounded.
inline uint8_t Narrow(uint32_t value)
{
    return uint8_t((value * 255 + 32767) / 65535);
}

// Decodes the file's composite image; tooLarge tells a refusal for the pixel budget.
bool DecodePsd(cKitImage& image, const uint8_t* bytes, size_t length, bool& tooLarge)
{
    if (bytes == nullptr || length < kHeaderBytes)
        return false;
    cReader reader(bytes, length);
    if (std::memcmp(bytes, "8BPS", 4) != 0)
        return false;
    reader.Skip(4);
    uint32_t version = 0;
    uint32_t channels = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    uint32_t depth = 0;
    uint32_t mode = 0;
    reader.Read16(version);
    reader.Skip(6);
    reader.Read16(channels);
    reader.Read32(height);
    reader.Read32(width);
    reader.Read16(depth);
    reader.Read16(mode);
    // Version 2 (large documents) differs only in the width of some length fields.
    if (version != 1 && version != 2)
        return false;
    const int32_t lengthBytes = version == 2 ? 8 : 4;
    if (channels < 1 || channels > kMaxChannels || width < 1 || width > uint32_t(cKitImage::kMaxSide) || height < 1 ||
        height > uint32_t(cKitImage::kMaxSide))
        return false;
    if (!FitsPixelBudget(width, height)) {
        tooLarge = true;
        return false;
    }

    uint32_t colourChannels = 0;
    switch (mode) {
    case kModeBitmap:
        if (depth != 1)
            return false;
        colourChannels = 1;
        break;
    case kModeGrey:
    case kModeDuotone:
    case kModeMultichannel:
        colourChannels = 1;
        break;
    case kModeIndexed:
        if (depth != 8)
            return false;
        colourChannels = 1;
        break;
    case kModeRgb:
        colourChannels = 3;
        break;
    case kModeCmyk:
        colourChannels = 4;
        break;
    default:
        return false;
    }
    if (mode != kModeBitmap && depth != 8 && depth != 16)
        return false;
    if (channels < colourChannels)
        return false;

    // Colour-mode data: the indexed palette (256 reds, then greens, then blues), or data this reader ignores.
    uint32_t sectionLength = 0;
    if (!reader.Read32(sectionLength))
        return false;
    const uint8_t* palette = reader.Here();
    if (mode == kModeIndexed && sectionLength < 768)
        return false;
    if (!reader.Skip(sectionLength))
        return false;

    // Image resources: skipped.
    if (!reader.Read32(sectionLength) || !reader.Skip(sectionLength))
        return false;

    // Layer and mask information: only the layer count is read. A negative count says that the first extra
    // channel of the merged image is its transparency.
    uint64_t layerSection = 0;
    if (!reader.Read(layerSection, lengthBytes) || layerSection > reader.Left())
        return false;
    const size_t layerEnd = reader.Position() + size_t(layerSection);
    bool alpha = false;
    if (layerSection >= uint64_t(lengthBytes)) {
        uint64_t layerInfo = 0;
        reader.Read(layerInfo, lengthBytes);
        if (layerInfo > layerEnd - reader.Position())
            return false;
        if (layerInfo >= 2) {
            uint32_t count = 0;
            reader.Read16(count);
            alpha = (count & 0x8000) != 0 && channels > colourChannels && mode != kModeBitmap;
        }
    }
    reader.Skip(layerEnd - reader.Position());

    // The merged image: every channel in turn, each row by row.
    uint32_t compression = 0;
    if (!reader.Read16(compression) || compression > 1)
        return false;
    const uint64_t rowBytes = (uint64_t(width) * depth + 7) / 8;
    const uint32_t used = colourChannels + (alpha ? 1 : 0);
    const uint64_t rows = uint64_t(channels) * height;
    // Where each row of the channels in use starts and how many bytes it has.
    std::vector<size_t> rowStart;
    std::vector<size_t> rowLength;
    if (compression == 0) {
        if (rows * rowBytes > reader.Left())
            return false;
    } else {
        const int32_t countBytes = version == 2 ? 4 : 2;
        if (rows * uint64_t(countBytes) > reader.Left())
            return false;
        const uint8_t* table = reader.Here();
        reader.Skip(rows * uint64_t(countBytes));
        // PackBits gives at most 128 bytes for 2, so a row shorter than this cannot fill the row.
        const uint64_t minimum = (rowBytes + 127) / 128 * 2;
        rowStart.resize(size_t(used) * height);
        rowLength.resize(size_t(used) * height);
        uint64_t offset = 0;
        for (uint64_t r = 0; r < rows; ++r) {
            uint64_t count = 0;
            for (int32_t b = 0; b < countBytes; ++b)
                count = (count << 8) | table[r * uint64_t(countBytes) + uint64_t(b)];
            if (r < uint64_t(used) * height) {
                if (count < minimum)
                    return false;
                rowStart[size_t(r)] = reader.Position() + size_t(offset);
                rowLength[size_t(r)] = size_t(count);
            }
            offset += count;
            if (offset > reader.Left())
                return false;
        }
    }

    const bool colour = mode == kModeRgb || mode == kModeCmyk;
    if (!image.Create(int32_t(width), int32_t(height), colour ? 24 : 8))
        return false;
    if (mode == kModeIndexed) {
        for (int32_t i = 0; i < 256; ++i)
            image.SetPaletteColour(i, cKitColour{palette[512 + i], palette[256 + i], palette[i], 0});
    } else if (mode == kModeBitmap) {
        // Bit 1 is black.
        image.SetPaletteCount(2);
        image.SetPaletteColour(0, cKitColour{255, 255, 255, 0});
        image.SetPaletteColour(1, cKitColour{0, 0, 0, 0});
    } else if (!colour) {
        image.SetGreyPalette(256);
    }
    if (alpha)
        image.CreateAlpha();

    std::vector<uint8_t> packed(static_cast<size_t>(rowBytes));
    const size_t pixelStart = reader.Position();
    for (uint32_t c = 0; c < used; ++c) {
        for (uint32_t y = 0; y < height; ++y) {
            const size_t r = size_t(c) * height + y;
            // A read whose picture is no longer wanted stops between bands of rows.
            if (IsReadCancelledAtRow(int64_t(r)))
                return false;
            const uint8_t* source = bytes + pixelStart + r * size_t(rowBytes);
            if (compression == 1) {
                if (!UnpackRow(bytes + rowStart[r], rowLength[r], packed.data(), packed.size()))
                    return false;
                source = packed.data();
            }
            uint8_t* target = nullptr;
            size_t step = 1;
            if (c == colourChannels) {
                target = image.GetAlphaRow(int32_t(y));
            } else if (colour && c < 3) {
                // Red, green, blue (or cyan, magenta, yellow) into blue-green-red pixels.
                target = image.GetRow(int32_t(y)) + (2 - c);
                step = 3;
            } else if (colour) {
                // Black: CMYK samples are stored inverted (255 is no ink), so each colour is its ink's value
                // times black's.
                uint8_t* row = image.GetRow(int32_t(y));
                for (uint32_t x = 0; x < width; ++x) {
                    const uint32_t k = depth == 16 ? Narrow((uint32_t(source[x * 2]) << 8) | source[x * 2 + 1])
                                                   : source[x];
                    for (uint32_t i = x * 3; i < x * 3 + 3; ++i)
                        row[i] = uint8_t((row[i] * k + 127) / 255);
                }
                continue;
            } else {
                target = image.GetRow(int32_t(y));
            }
            if (depth == 1) {
                for (uint32_t x = 0; x < width; ++x)
                    target[x] = (source[x >> 3] >> (7 - (x & 7))) & 1;
            } else if (depth == 16) {
                for (uint32_t x = 0; x < width; ++x)
                    target[x * step] = Narrow((uint32_t(source[x * 2]) << 8) | source[x * 2 + 1]);
            } else if (step == 1) {
                std::memcpy(target, source, width);
            } else {
                for (uint32_t x = 0; x < width; ++x)
                    target[x * step] = source[x];
            }
        }
    }
    return true;
}

}  // namespace

bool cPsdCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    BeginDecode();
    image.Destroy();
    bool tooLarge = false;
    if (DecodePsd(image, bytes, length, tooLarge))
        return true;
    image.Destroy();
    return tooLarge ? Fail(ReadFailure::TooLarge) : false;
}

bool cPsdCodec::Encode(cKitImage& image, std::FILE*)
{
    image.SetLastError("PSD writing is not supported");
    return false;
}

}  // namespace PictureFile
