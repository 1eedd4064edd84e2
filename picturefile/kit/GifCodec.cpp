// GIF decoding and encoding over giflib.
#include "picturefile/kit/GifCodec.h"

#include "picturefile/kit/OctreeQuantizer.h"

#include <gif_lib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace PictureFile
{

namespace
{

// An LZW code of w bits stands for a string of at most 2^w pixels (w <= 12): one byte of image data gives fewer
// than 8 x 4096 / 12 pixels, bounded here by 4096. Image data needing more than this from the bytes that are left
// is refused before anything is allocated.
constexpr uint64_t kMaxPixelsPerByte = 4096;

bool SideInRange(int32_t side)
{
    return side >= 1 && side <= cKitImage::kMaxSide;
}

struct cSpan
{
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    size_t position = 0;
};

int ReadSpan(GifFileType* gif, GifByteType* out, int count)
{
    auto* span = static_cast<cSpan*>(gif->UserData);
    if (count <= 0)
        return 0;
    const size_t copied = std::min(size_t(count), span->length - span->position);
    std::memcpy(out, span->bytes + span->position, copied);
    span->position += copied;
    return int(copied);
}

struct cDecoderCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using cDecoder = std::unique_ptr<GifFileType, cDecoderCloser>;

bool DecodeFirstImage(cKitImage& image, const uint8_t* bytes, size_t length)
{
    cSpan span{bytes, length, 0};
    int error = 0;
    cDecoder gif(DGifOpen(&span, ReadSpan, &error));
    if (gif == nullptr)
        return false;
    const int32_t screenWidth = gif->SWidth;
    const int32_t screenHeight = gif->SHeight;
    if (!SideInRange(screenWidth) || !SideInRange(screenHeight))
        return false;

    // Extensions up to the first image; the last graphic control block before it applies to it.
    int32_t transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            return false;
        if (type == IMAGE_DESC_RECORD_TYPE)
            break;
        if (type != EXTENSION_RECORD_TYPE)
            return false;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
            return false;
        // block[0] is the block's length; the packed byte's bit 0 flags the transparent index.
        if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
            transparent = (block[1] & 0x01) != 0 ? int32_t(block[4]) : -1;
        while (block != nullptr)
            if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                return false;
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
        return false;
    const GifImageDesc& desc = gif->Image;
    const int32_t width = desc.Width;
    const int32_t height = desc.Height;
    const int32_t left = desc.Left;
    const int32_t top = desc.Top;
    if (!SideInRange(width) || !SideInRange(height) || left < 0 || top < 0)
        return false;
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || map->Colors == nullptr || map->ColorCount < 1 || map->ColorCount > 256)
        return false;
    const int32_t colourCount = map->ColorCount;
    if (transparent >= colourCount)
        transparent = -1;

    const uint64_t bytesLeft = span.length - span.position;
    const uint64_t reachable = bytesLeft * kMaxPixelsPerByte;
    const uint64_t imagePixels = uint64_t(width) * uint64_t(height);
    const uint64_t screenPixels = uint64_t(screenWidth) * uint64_t(screenHeight);
    // The screen too: uncovered pixels cost no data, but a screen no image data could fill is refused.
    if (imagePixels > reachable || screenPixels > reachable)
        return false;

    if (!image.Create(screenWidth, screenHeight, 8))
        return false;
    image.SetPaletteCount(uint32_t(colourCount));
    for (int32_t i = 0; i < colourCount; ++i) {
        const GifColorType& c = map->Colors[i];
        image.SetPaletteColour(i, cKitColour{c.Blue, c.Green, c.Red, 0});
    }
    image.SetTransparentIndex(transparent);
    const bool covers = left == 0 && top == 0 && width >= screenWidth && height >= screenHeight;
    if (!covers) {
        image.CreateAlpha();
        for (int32_t y = 0; y < screenHeight; ++y)
            std::memset(image.GetAlphaRow(y), 0, size_t(screenWidth));
    }

    // The part of each image row that lies on the screen.
    const int32_t visibleWidth = left < screenWidth ? std::min(width, screenWidth - left) : 0;
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    static const int32_t kPassStart[4] = {0, 4, 2, 1};
    static const int32_t kPassStep[4] = {8, 8, 4, 2};
    const int32_t passes = desc.Interlace ? 4 : 1;
    for (int32_t pass = 0; pass < passes; ++pass) {
        const int32_t step = desc.Interlace ? kPassStep[pass] : 1;
        for (int32_t y = desc.Interlace ? kPassStart[pass] : 0; y < height; y += step) {
            if (DGifGetLine(gif.get(), line.data(), width) == GIF_ERROR)
                return false;
            for (int32_t x = 0; x < width; ++x)
                if (line[size_t(x)] >= colourCount)
                    return false;
            const int32_t screenY = top + y;
            if (screenY >= screenHeight || visibleWidth == 0)
                continue;
            std::memcpy(image.GetRow(screenY) + left, line.data(), size_t(visibleWidth));
            if (covers)
                continue;
            uint8_t* alpha = image.GetAlphaRow(screenY) + left;
            for (int32_t x = 0; x < visibleWidth; ++x)
                alpha[x] = line[size_t(x)] == transparent ? 0 : 255;
        }
    }
    return true;
}

// An 8-bit picture ready for the encoder: indices row by row, a palette and a transparent index (or -1).
struct cIndexed
{
    std::vector<uint8_t> indices;
    std::vector<cKitColour> palette;
    int32_t transparent = -1;
};

// The palette index of each colour seen, keyed by 0xRRGGBB (open addressing; room for 256 colours).
class cColourIndex
{
public:
    cColourIndex() : m_keys(kSlots, kEmpty), m_values(kSlots, 0) {}

    // The index of the colour, or -1.
    int32_t Find(uint32_t key) const
    {
        for (uint32_t slot = Hash(key);; slot = (slot + 1) & (kSlots - 1)) {
            if (m_keys[slot] == key)
                return m_values[slot];
            if (m_keys[slot] == kEmpty)
                return -1;
        }
    }
    void Insert(uint32_t key, uint8_t value)
    {
        uint32_t slot = Hash(key);
        while (m_keys[slot] != kEmpty)
            slot = (slot + 1) & (kSlots - 1);
        m_keys[slot] = key;
        m_values[slot] = value;
    }

private:
    static constexpr uint32_t kSlots = 1024;
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    static uint32_t Hash(uint32_t key) { return (key * 2654435761u) >> 22; }
    std::vector<uint32_t> m_keys;
    std::vector<uint8_t> m_values;
};

uint32_t ColourKey(const uint8_t* bgr)
{
    return uint32_t(bgr[0]) | (uint32_t(bgr[1]) << 8) | (uint32_t(bgr[2]) << 16);
}

// Gives every unmasked pixel of a 24-bit image the index of its exact colour. False when the image has more than
// `limit` colours.
bool MapExactColours(const cKitImage& image, const uint8_t* mask, uint32_t limit, cIndexed& out)
{
    cColourIndex index;
    uint32_t last = 0xFFFFFFFFu;
    uint8_t lastIndex = 0;
    const int32_t width = image.GetWidth();
    size_t i = 0;
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        const uint8_t* row = image.GetRow(y);
        for (int32_t x = 0; x < width; ++x, ++i) {
            if (mask != nullptr && mask[i] != 0)
                continue;
            const uint32_t key = ColourKey(row + size_t(x) * 3);
            if (key != last) {
                int32_t found = index.Find(key);
                if (found < 0) {
                    if (out.palette.size() == limit)
                        return false;
                    found = int32_t(out.palette.size());
                    out.palette.push_back(cKitColour{row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 0});
                    index.Insert(key, uint8_t(found));
                }
                last = key;
                lastIndex = uint8_t(found);
            }
            out.indices[i] = lastIndex;
        }
    }
    return true;
}

// The nearest palette entry of a colour (squared distance over blue, green and red): entries sorted by green are
// searched outwards from the colour's green until the green difference alone exceeds the best distance; answers
// are cached by colour, since pictures repeat colours a lot.
class cNearestColour
{
public:
    explicit cNearestColour(const std::vector<cKitColour>& palette)
        : m_cacheKeys(kCacheSize, 0xFFFFFFFFu), m_cacheValues(kCacheSize, 0)
    {
        for (size_t i = 0; i < palette.size(); ++i)
            m_sorted.push_back(cEntry{palette[i].blue, palette[i].green, palette[i].red, uint8_t(i)});
        std::stable_sort(m_sorted.begin(), m_sorted.end(),
                         [](const cEntry& a, const cEntry& b) { return a.green < b.green; });
        size_t next = 0;
        for (int32_t g = 0; g < 256; ++g) {
            while (next < m_sorted.size() && m_sorted[next].green < g)
                ++next;
            m_start[g] = int32_t(next);
        }
    }

    uint8_t Find(int32_t blue, int32_t green, int32_t red)
    {
        const uint32_t key = uint32_t(blue) | (uint32_t(green) << 8) | (uint32_t(red) << 16);
        const uint32_t slot = ((key * 2654435761u) >> 14) & (kCacheSize - 1);
        if (m_cacheKeys[slot] == key)
            return m_cacheValues[slot];
        const int32_t count = int32_t(m_sorted.size());
        int32_t best = INT32_MAX;
        uint8_t bestIndex = 0;
        int32_t up = m_start[green];
        int32_t down = up - 1;
        auto consider = [&](const cEntry& entry) {
            const int32_t db = entry.blue - blue;
            const int32_t dg = entry.green - green;
            const int32_t dr = entry.red - red;
            const int32_t distance = db * db + dg * dg + dr * dr;
            if (distance < best || (distance == best && entry.index < bestIndex)) {
                best = distance;
                bestIndex = entry.index;
            }
        };
        while (up < count || down >= 0) {
            if (up < count) {
                const int32_t dg = m_sorted[size_t(up)].green - green;
                if (dg * dg > best)
                    up = count;
                else
                    consider(m_sorted[size_t(up++)]);
            }
            if (down >= 0) {
                const int32_t dg = green - m_sorted[size_t(down)].green;
                if (dg * dg > best)
                    down = -1;
                else
                    consider(m_sorted[size_t(down--)]);
            }
        }
        m_cacheKeys[slot] = key;
        m_cacheValues[slot] = bestIndex;
        return bestIndex;
    }

private:
    struct cEntry
    {
        int32_t blue;
        int32_t green;
        int32_t red;
        uint8_t index;
    };
    static constexpr uint32_t kCacheSize = 1u << 18;
    std::vector<cEntry> m_sorted;
    int32_t m_start[256] = {};
    std::vector<uint32_t> m_cacheKeys;
    std::vector<uint8_t> m_cacheValues;
};

int32_t Clamp255(int32_t value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// Maps every unmasked pixel of a 24-bit image to its nearest palette entry, with Floyd-Steinberg diffusion
// (left to right on every row: 7/16 right, 3/16 below left, 5/16 below, 1/16 below right) when asked for.
void MapNearestColours(const cKitImage& image, const uint8_t* mask, bool errorDiffusion, cIndexed& out)
{
    cNearestColour nearest(out.palette);
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    if (!errorDiffusion) {
        size_t i = 0;
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* row = image.GetRow(y);
            for (int32_t x = 0; x < width; ++x, ++i)
                if (mask == nullptr || mask[i] == 0)
                    out.indices[i] = nearest.Find(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
        }
        return;
    }
    const size_t errorWidth = size_t(width) + 2;
    std::vector<int32_t> current(errorWidth * 3, 0);
    std::vector<int32_t> next(errorWidth * 3, 0);
    for (int32_t y = 0; y < height; ++y) {
        std::fill(next.begin(), next.end(), 0);
        const uint8_t* row = image.GetRow(y);
        const size_t rowStart = size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; ++x) {
            const size_t i = rowStart + size_t(x);
            if (mask != nullptr && mask[i] != 0)
                continue;
            int32_t wanted[3];
            for (size_t c = 0; c < 3; ++c) {
                const int32_t error = current[(size_t(x) + 1) * 3 + c];
                const int32_t rounded = error >= 0 ? (error + 8) >> 4 : -((-error + 8) >> 4);
                wanted[c] = Clamp255(int32_t(row[size_t(x) * 3 + c]) + rounded);
            }
            const uint8_t index = nearest.Find(wanted[0], wanted[1], wanted[2]);
            out.indices[i] = index;
            const cKitColour& got = out.palette[index];
            const int32_t gotValues[3] = {got.blue, got.green, got.red};
            for (size_t c = 0; c < 3; ++c) {
                const int32_t error = wanted[c] - gotValues[c];
                current[(size_t(x) + 2) * 3 + c] += error * 7;
                next[size_t(x) * 3 + c] += error * 3;
                next[(size_t(x) + 1) * 3 + c] += error * 5;
                next[(size_t(x) + 2) * 3 + c] += error;
            }
        }
        current.swap(next);
    }
}

// The colour nearest to the key that no entry of the palette has (readers key transparency by colour).
cKitColour UniqueKeyColour(cKitColour key, const std::vector<cKitColour>& palette)
{
    auto taken = [&palette](const cKitColour& colour) {
        for (const cKitColour& entry : palette)
            if (entry.SameColour(colour))
                return true;
        return false;
    };
    key.alpha = 0;
    if (!taken(key))
        return key;
    // At most 255 other entries: some colour within a few steps of the key is free.
    for (int32_t step = 1; step < 256; ++step)
        for (int32_t channel = 0; channel < 6; ++channel) {
            cKitColour candidate = key;
            uint8_t* value = channel % 3 == 0 ? &candidate.blue : (channel % 3 == 1 ? &candidate.green : &candidate.red);
            const int32_t moved = int32_t(*value) + (channel < 3 ? step : -step);
            if (moved < 0 || moved > 255)
                continue;
            *value = uint8_t(moved);
            if (!taken(candidate))
                return candidate;
        }
    return key;
}

// Reduces a 24-bit image to at most 256 colours, one of them kept for the masked pixels when there are any.
void ReduceColours(const cKitImage& image, bool errorDiffusion, cIndexed& out)
{
    const size_t pixelCount = size_t(image.GetWidth()) * size_t(image.GetHeight());
    const std::vector<uint8_t>& recorded = image.GetTransparentMask();
    const bool masked = recorded.size() == pixelCount && std::find(recorded.begin(), recorded.end(), uint8_t(1)) != recorded.end();
    const uint8_t* mask = masked ? recorded.data() : nullptr;
    const uint32_t limit = masked ? 255 : 256;
    out.indices.assign(pixelCount, 0);
    if (!MapExactColours(image, mask, limit, out)) {
        cOctreeQuantizer quantizer(int32_t(limit), 7);
        quantizer.ProcessImage(image);
        out.palette.assign(256, cKitColour{});
        quantizer.GetColourTable(out.palette.data());
        out.palette.resize(std::max<uint32_t>(quantizer.GetColourCount(), 1));
        MapNearestColours(image, mask, errorDiffusion, out);
    }
    if (!masked)
        return;
    out.transparent = int32_t(out.palette.size());
    out.palette.push_back(UniqueKeyColour(image.GetBackgroundColour(), out.palette));
    for (size_t i = 0; i < pixelCount; ++i)
        if (mask[i] != 0)
            out.indices[i] = uint8_t(out.transparent);
}

struct cSink
{
    std::FILE* stream = nullptr;
    bool failed = false;
};

int WriteSink(GifFileType* gif, const GifByteType* data, int count)
{
    auto* sink = static_cast<cSink*>(gif->UserData);
    if (count <= 0)
        return 0;
    if (sink->failed || std::fwrite(data, 1, size_t(count), sink->stream) != size_t(count)) {
        sink->failed = true;
        return 0;
    }
    return count;
}

struct cEncoderCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
using cEncoder = std::unique_ptr<GifFileType, cEncoderCloser>;

struct cMapFree
{
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Writes one image covering the screen. `row(y)` gives the indices of row y; every index lies below `tableSize`
// entries of the palette (padded with black).
template <typename RowSource>
bool WriteGif(std::FILE* stream, int32_t width, int32_t height, const std::vector<cKitColour>& palette,
              int32_t transparent, uint32_t tableSize, RowSource row)
{
    std::vector<GifColorType> colours(tableSize, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size() && i < tableSize; ++i)
        colours[i] = GifColorType{palette[i].red, palette[i].green, palette[i].blue};
    std::unique_ptr<ColorMapObject, cMapFree> map(GifMakeMapObject(int(tableSize), colours.data()));
    if (map == nullptr)
        return false;
    cSink sink{stream, false};
    int error = 0;
    cEncoder gif(EGifOpen(&sink, WriteSink, &error));
    if (gif == nullptr)
        return false;
    EGifSetGifVersion(gif.get(), transparent >= 0);
    if (EGifPutScreenDesc(gif.get(), width, height, 8, transparent >= 0 ? transparent : 0, map.get()) == GIF_ERROR)
        return false;
    if (transparent >= 0) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        control.DelayTime = 0;
        control.TransparentColor = transparent;
        GifByteType block[4];
        const size_t blockLength = EGifGCBToExtension(&control, block);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(blockLength), block) == GIF_ERROR)
            return false;
    }
    if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return false;
    // giflib masks the line it is given in place: it gets a copy.
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(line.data(), row(y), size_t(width));
        if (EGifPutLine(gif.get(), line.data(), width) == GIF_ERROR || sink.failed)
            return false;
    }
    // Closing writes the trailer and frees the encoder.
    EGifCloseFile(gif.release(), &error);
    return !sink.failed;
}

// The smallest table of 2^k entries (k >= 1) holding `count` entries.
uint32_t TableSize(uint32_t count)
{
    uint32_t size = 2;
    while (size < count)
        size <<= 1;
    return size;
}

}  // namespace

bool cGifCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    image.Destroy();
    if (bytes == nullptr || length == 0)
        return false;
    try {
        if (DecodeFirstImage(image, bytes, length))
            return true;
    } catch (const std::bad_alloc&) {
    }
    image.Destroy();
    return false;
}

bool cGifCodec::Encode(cKitImage& image, std::FILE* stream)
{
    if (stream == nullptr || !image.IsValid())
        return false;
    try {
        const int32_t width = image.GetWidth();
        const int32_t height = image.GetHeight();
        if (image.GetBitsPerPixel() <= 8) {
            // Written as it is; the table grows to hold every index in use.
            uint32_t used = image.GetPaletteCount();
            for (int32_t y = 0; y < height; ++y) {
                const uint8_t* row = image.GetRow(y);
                used = std::max<uint32_t>(used, uint32_t(*std::max_element(row, row + width)) + 1);
            }
            std::vector<cKitColour> palette(image.GetPalette(), image.GetPalette() + image.GetPaletteCount());
            const int32_t key = image.GetTransparentIndex();
            const int32_t transparent = key >= 0 && uint32_t(key) < image.GetPaletteCount() ? key : -1;
            const cKitImage& source = image;
            return WriteGif(stream, width, height, palette, transparent, TableSize(used),
                            [&source](int32_t y) { return source.GetRow(y); });
        }
        cIndexed reduced;
        ReduceColours(image, image.GetErrorDiffusion(), reduced);
        const uint8_t* indices = reduced.indices.data();
        return WriteGif(stream, width, height, reduced.palette, reduced.transparent,
                        TableSize(uint32_t(reduced.palette.size())),
                        [indices, width](int32_t y) { return indices + size_t(y) * size_t(width); });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace PictureFile
