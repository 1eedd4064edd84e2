// Truevision TGA reader and writer, with the run-length packet codec.
#include "picturefile/TGAFile.h"

#include "base/File.h"
#include "painter/Picture.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

using Painter::PixelFormat;

namespace
{

constexpr size_t kHeaderSize = 18;
constexpr char kImageId[] = "Quorvane-TGA";
constexpr size_t kImageIdSize = sizeof(kImageId) - 1;
constexpr uint32_t kMapEntries = 256;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

inline uint16_t TgaGet16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline void TgaPut16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline bool IsRunLength(uint8_t imageType)
{
    return imageType == 9 || imageType == 10 || imageType == 11;
}

inline bool IsColourMapped(uint8_t imageType)
{
    return imageType == 1 || imageType == 9;
}

inline bool IsGrey(uint8_t imageType)
{
    return imageType == 3 || imageType == 11;
}

// The header fields the reader uses.
struct cHeader
{
    uint8_t idLength;
    uint8_t mapType;
    uint8_t imageType;
    uint32_t mapFirst;
    uint32_t mapLength;
    uint8_t mapEntryBits;
    int32_t width;
    int32_t height;
    uint8_t depth;
    uint8_t descriptor;
    PixelFormat format;
};

// Reads and checks the 18 header bytes. TGA files carry no signature, so a header that no TGA
// writer makes is refused: this keeps files of other kinds from loading as noise. Refused: a
// colour-map type other than 0 or 1, an image type outside 1, 2, 3, 9, 10 and 11, a
// colour-mapped type without a map, a map whose entries are not 15, 16, 24 or 32 bits, a pixel
// depth other than 8, 15, 16, 24 or 32, and a zero side.
//
// The pixel format follows the depth: 8 Indexed8, 15 Rgb15, 16 Rgb16, 24 Bgr24, 32 Bgra32 with
// 8 attribute bits and Bgrx32 without. Grey pictures of 16 bits hold a grey byte and an alpha
// byte per pixel and are delivered as Bgra32.
bool ParseHeader(const uint8_t* p, cHeader& h)
{
    h.idLength = p[0];
    h.mapType = p[1];
    h.imageType = p[2];
    h.mapFirst = TgaGet16(p + 3);
    h.mapLength = TgaGet16(p + 5);
    h.mapEntryBits = p[7];
    h.width = TgaGet16(p + 12);
    h.height = TgaGet16(p + 14);
    h.depth = p[16];
    h.descriptor = p[17];

    if (h.mapType > 1)
        return false;
    if (!IsColourMapped(h.imageType) && !IsGrey(h.imageType) && h.imageType != 2 && h.imageType != 10)
        return false;
    if (IsColourMapped(h.imageType) && (h.mapType != 1 || h.mapLength == 0))
        return false;
    if (h.mapType == 1 && h.mapEntryBits != 15 && h.mapEntryBits != 16 && h.mapEntryBits != 24 && h.mapEntryBits != 32)
        return false;
    if (h.width == 0 || h.height == 0)
        return false;
    switch (h.depth) {
    case 8: h.format = PixelFormat::Indexed8; break;
    case 15: h.format = PixelFormat::Rgb15; break;
    case 16: h.format = IsGrey(h.imageType) ? PixelFormat::Bgra32 : PixelFormat::Rgb16; break;
    case 24: h.format = PixelFormat::Bgr24; break;
    case 32: h.format = (h.descriptor & 0x0F) == 8 ? PixelFormat::Bgra32 : PixelFormat::Bgrx32; break;
    default: return false;
    }
    return true;
}

// Grey and alpha byte pairs to Bgra32 pixels.
void ExpandGreyAlpha(const uint8_t* in, uint8_t* out, int32_t width)
{
    for (int32_t x = 0; x < width; ++x, in += 2, out += 4) {
        out[0] = out[1] = out[2] = in[0];
        out[3] = in[1];
    }
}

// Reverses the order of a row's pixels of n bytes each.
void MirrorRow(uint8_t* row, int32_t width, size_t n)
{
    uint8_t* left = row;
    uint8_t* right = row + size_t(width - 1) * n;
    uint8_t swap[4];
    for (; left < right; left += n, right -= n) {
        std::memcpy(swap, left, n);
        std::memcpy(left, right, n);
        std::memcpy(right, swap, n);
    }
}

// Reads run-length packets as one pixel stream: a packet may carry on into the next call.
class cRleReader
{
public:
    cRleReader(const uint8_t* data, size_t length, uint32_t pixelBytes)
        : m_data(data), m_length(length), m_pixelBytes(pixelBytes)
    {
    }

    // The next count pixels into out, or only counted when out is null. False when the packets
    // end first.
    bool Read(uint8_t* out, uint64_t count)
    {
        while (count > 0) {
            if (m_left == 0 && !NextPacket())
                return false;
            const uint64_t take = count < m_left ? count : m_left;
            if (!m_run && take * m_pixelBytes > m_length - m_position)
                return false;
            if (out != nullptr) {
                if (m_run) {
                    for (uint64_t i = 0; i < take; ++i, out += m_pixelBytes)
                        std::memcpy(out, m_data + m_runPixel, m_pixelBytes);
                } else {
                    const size_t bytes = static_cast<size_t>(take * m_pixelBytes);
                    std::memcpy(out, m_data + m_position, bytes);
                    out += bytes;
                }
            }
            if (!m_run)
                m_position += static_cast<size_t>(take * m_pixelBytes);
            m_left -= take;
            count -= take;
        }
        return true;
    }

    // The position after the current packet, as far as the data reach.
    size_t EndOfPacket() const
    {
        const uint64_t end = m_run ? m_position : m_position + m_left * m_pixelBytes;
        return end < m_length ? static_cast<size_t>(end) : m_length;
    }

private:
    // Starts the next packet; false when its header or a run's pixel is missing. A raw
    // packet's pixels are checked as they are read, so that pixels past the picture may be absent.
    bool NextPacket()
    {
        if (m_position >= m_length)
            return false;
        const uint8_t h = m_data[m_position++];
        m_run = (h & 0x80) != 0;
        if (m_run) {
            if (m_pixelBytes > m_length - m_position)
                return false;
            m_runPixel = m_position;
            m_position += m_pixelBytes;
        }
        m_left = uint64_t(h & 0x7F) + 1;
        return true;
    }

    const uint8_t* m_data;
    size_t m_length;
    uint32_t m_pixelBytes;
    size_t m_position = 0;
    size_t m_runPixel = 0;
    uint64_t m_left = 0;
    bool m_run = false;
};

bool DecodeTga(Painter::cPicture& picture, const uint8_t* p, size_t length)
{
    if (p == nullptr || length < kHeaderSize + 1)
        return false;
    cHeader h;
    if (!ParseHeader(p, h))
        return false;
    const int32_t width = h.width;
    const int32_t height = h.height;
    if (width > Painter::cPicture::kMaxSide || height > Painter::cPicture::kMaxSide)
        return false;

    uint64_t position = kHeaderSize + uint64_t(h.idLength);
    if (position > length)
        return false;

    // The colour map, checked before anything is allocated.
    const uint8_t* map = nullptr;
    uint32_t mapEntryBytes = 0;
    if (h.mapType == 1) {
        if (h.mapFirst + h.mapLength > kMapEntries)
            return false;
        mapEntryBytes = (h.mapEntryBits == 15 || h.mapEntryBits == 16) ? 2 : h.mapEntryBits == 32 ? 4 : 3;
        const uint64_t mapBytes = uint64_t(h.mapLength) * mapEntryBytes;
        if (mapBytes > length - position)
            return false;
        map = p + position;
        position += mapBytes;
    }

    // The pixel data must cover the whole picture before it is created.
    const uint32_t pixelBytes = (h.depth + 7u) / 8u;
    const uint64_t rowBytes = uint64_t(width) * pixelBytes;
    const uint8_t* data = p + position;
    const size_t dataLength = length - static_cast<size_t>(position);
    const bool runLength = IsRunLength(h.imageType);
    if (runLength) {
        cRleReader scan(data, dataLength, pixelBytes);
        if (!scan.Read(nullptr, uint64_t(width) * uint64_t(height)))
            return false;
    } else if (rowBytes * uint64_t(height) > dataLength) {
        return false;
    }

    if (!picture.Create(h.format, width, height))
        return false;

    if (map != nullptr) {
        uint32_t* palette = picture.SetPaletteSize(kMapEntries);
        for (uint32_t i = 0; i < kMapEntries; ++i)
            palette[i] = kOpaqueBlack;
        const uint8_t* e = map;
        for (uint32_t i = 0; i < h.mapLength; ++i, e += mapEntryBytes) {
            uint32_t colour;
            if (mapEntryBytes == 2) {
                colour = Painter::ExpandRgb555(TgaGet16(e));
            } else if (mapEntryBytes == 4) {
                colour = uint32_t(e[0]) | (uint32_t(e[1]) << 8) | (uint32_t(e[2]) << 16) | (uint32_t(e[3]) << 24);
            } else {
                colour = kOpaqueBlack | uint32_t(e[0]) | (uint32_t(e[1]) << 8) | (uint32_t(e[2]) << 16);
            }
            palette[h.mapFirst + i] = colour;
        }
    }

    // Bit 5 of the descriptor: rows stored top first; bit 4: pixels stored right to left.
    const bool topDown = (h.descriptor & 0x20) != 0;
    const bool rightToLeft = (h.descriptor & 0x10) != 0;
    // Grey and alpha pairs are expanded to Bgra32 from a row of file pixels.
    const bool greyAlpha = IsGrey(h.imageType) && h.depth == 16;
    std::vector<uint8_t> fileRow(greyAlpha && runLength ? static_cast<size_t>(rowBytes) : 0);
    const size_t outPixelBytes = static_cast<size_t>(Painter::BitsPerPixel(h.format) / 8);
    cRleReader reader(data, dataLength, pixelBytes);
    for (int32_t i = 0; i < height; ++i) {
        // A read whose picture is no longer wanted stops between bands of rows and hands out none of them.
        if (PictureFile::IsReadCancelledAtRow(i)) {
            picture.Free();
            return false;
        }
        uint8_t* row = picture.GetRow(topDown ? i : height - 1 - i);
        const uint8_t* source = data + uint64_t(i) * rowBytes;
        if (runLength) {
            uint8_t* target = greyAlpha ? fileRow.data() : row;
            if (!reader.Read(target, uint64_t(width)))
                return false;  // cannot happen: the scan above covered every pixel
            source = target;
        }
        if (greyAlpha)
            ExpandGreyAlpha(source, row, width);
        else if (!runLength)
            std::memcpy(row, source, static_cast<size_t>(rowBytes));
        if (rightToLeft)
            MirrorRow(row, width, outPixelBytes);
    }
    return true;
}

bool WriteAll(FILE* stream, const void* bytes, size_t count)
{
    return std::fwrite(bytes, 1, count, stream) == count;
}

}  // namespace

cTGAFile::~cTGAFile() = default;

bool cTGAFile::ParseInfo(PictureFile::cPictureInfo& info, const uint8_t* bytes, size_t length)
{
    cHeader h;
    if (bytes == nullptr || length < kHeaderSize || !ParseHeader(bytes, h))
        return false;
    info.width = h.width;
    info.height = h.height;
    info.format = h.format;
    return true;
}

bool cTGAFile::ReadInfo(PictureFile::cPictureInfo& info, const char16_t* path)
{
    BeginRead();
    Storage::cFile file;
    if (path == nullptr || !file.Open(path, "rb"))
        return false;
    uint8_t header[kHeaderSize];
    if (std::fread(header, 1, sizeof(header), file.GetStream()) != sizeof(header))
        return false;
    return ParseInfo(info, header, sizeof(header)) && AdmitSize(info.width, info.height);
}

bool cTGAFile::Load(Painter::cPicture& picture, const char16_t* path)
{
    BeginRead();
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    PictureFile::cPictureInfo info;
    if (ParseInfo(info, bytes.data(), bytes.size()) && !AdmitSize(info.width, info.height))
        return false;
    try {
        return DecodeTga(picture, bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
        return FailRead(PictureFile::ReadFailure::OutOfMemory);
    }
}

bool cTGAFile::LoadFromBytes(Painter::cPicture& picture, const uint8_t* bytes, size_t length)
{
    try {
        return DecodeTga(picture, bytes, length);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int64_t cTGAFile::TgaRleDecode(const uint8_t* packets, size_t length, int32_t bitsPerPixel, int32_t pixelCount,
                               uint8_t* out)
{
    if (packets == nullptr || bitsPerPixel < 1 || pixelCount < 0)
        return -1;
    cRleReader reader(packets, length, (static_cast<uint32_t>(bitsPerPixel) + 7) / 8);
    if (!reader.Read(out, static_cast<uint64_t>(pixelCount)))
        return -1;
    return static_cast<int64_t>(pixelCount > 0 ? reader.EndOfPacket() : 0);
}

size_t cTGAFile::TgaRleBound(int32_t bitsPerPixel, int32_t pixelCount)
{
    const size_t n = (static_cast<size_t>(bitsPerPixel) + 7) / 8;
    const size_t count = static_cast<size_t>(pixelCount);
    return count * n + count + 1;
}

size_t cTGAFile::TgaRleEncode(const uint8_t* row, int32_t bitsPerPixel, int32_t pixelCount, uint8_t* out)
{
    const size_t n = (static_cast<size_t>(bitsPerPixel) + 7) / 8;
    size_t written = 0;
    auto writeRun = [&](uint32_t c, const uint8_t* pixel) {
        out[written++] = static_cast<uint8_t>((c - 1) | 0x80);
        std::memcpy(out + written, pixel, n);
        written += n;
    };
    auto writeRaw = [&](uint32_t c, const uint8_t* first) {
        out[written++] = static_cast<uint8_t>(c - 1);
        std::memcpy(out + written, first, c * n);
        written += c * n;
    };

    enum class State { Start, OnePending, Run, Raw };
    State state = State::Start;
    uint32_t c = 0;
    const uint8_t* reference = nullptr;
    for (int32_t i = 0; i < pixelCount; ++i) {
        const uint8_t* pixel = row + size_t(i) * n;
        const bool equal = reference != nullptr && std::memcmp(pixel, reference, n) == 0;
        switch (state) {
        case State::Start:
            c = 1;
            reference = pixel;
            state = State::OnePending;
            break;
        case State::OnePending:
            c = 2;
            if (equal) {
                state = State::Run;
            } else {
                state = State::Raw;
                reference = pixel;
            }
            break;
        case State::Run:
            if (equal && c < 128) {
                ++c;
            } else {
                writeRun(c, reference);
                c = 1;
                reference = pixel;
                state = State::OnePending;
            }
            break;
        case State::Raw:
            if (!equal && c < 128) {
                ++c;
                reference = pixel;
            } else {
                // A pixel equal to the last one closes the raw packet and opens the next.
                writeRaw(c, pixel - size_t(c) * n);
                c = 1;
                reference = pixel;
                state = State::OnePending;
            }
            break;
        }
    }
    if (state == State::Run)
        writeRun(c, reference);
    else if (state != State::Start)
        writeRaw(c, row + (size_t(pixelCount) - c) * n);
    return written;
}

bool cTGAFile::Save(const Painter::cPicture& picture, const char16_t* path)
{
    const int32_t bits = Painter::BitsPerPixel(picture.GetFormat());
    if (picture.IsEmpty() || path == nullptr || (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return false;
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const bool indexed = bits == 8;
    const bool runLength = m_options.quality != 0;

    uint8_t header[kHeaderSize + kImageIdSize] = {};
    header[0] = static_cast<uint8_t>(kImageIdSize);
    header[1] = indexed ? 1 : 0;
    header[2] = static_cast<uint8_t>((indexed ? 1 : 2) + (runLength ? 8 : 0));
    TgaPut16(header + 3, 0);
    TgaPut16(header + 5, kMapEntries);
    header[7] = 24;
    TgaPut16(header + 12, static_cast<uint32_t>(width));
    TgaPut16(header + 14, static_cast<uint32_t>(height));
    header[16] = static_cast<uint8_t>(bits);
    // Top-left origin; a picture with alpha declares 8 attribute bits so that its alpha is read back.
    header[17] = Painter::HasAlpha(picture.GetFormat()) ? 0x28 : 0x20;
    std::memcpy(header + kHeaderSize, kImageId, kImageIdSize);

    try {
        std::vector<uint8_t> map;
        if (indexed) {
            // Indexes past the palette show opaque black; a picture without a palette is grey.
            map.assign(size_t(kMapEntries) * 3, 0);
            const uint32_t count = picture.GetPaletteCount();
            for (uint32_t i = 0; i < kMapEntries; ++i) {
                const uint32_t colour = count == 0 ? i * 0x010101u : i < count ? picture.GetPalette()[i] : 0;
                map[3 * i] = static_cast<uint8_t>(colour);
                map[3 * i + 1] = static_cast<uint8_t>(colour >> 8);
                map[3 * i + 2] = static_cast<uint8_t>(colour >> 16);
            }
        }
        const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(bits / 8);
        std::vector<uint8_t> packets(runLength ? TgaRleBound(bits, width) : 0);

        Storage::cFile file;
        if (!file.Open(path, "wb"))
            return false;
        FILE* stream = file.GetStream();
        bool ok = WriteAll(stream, header, sizeof(header));
        if (ok && indexed)
            ok = WriteAll(stream, map.data(), map.size());
        for (int32_t y = 0; ok && y < height; ++y) {
            const uint8_t* row = picture.GetRow(y);
            if (runLength) {
                const size_t size = TgaRleEncode(row, bits, width, packets.data());
                ok = WriteAll(stream, packets.data(), size);
            } else {
                ok = WriteAll(stream, row, rowBytes);
            }
        }
        const bool closed = file.Close() == 0;
        return ok && closed;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
