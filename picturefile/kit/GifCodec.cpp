// GIF decoding by our own reader, encoding over giflib.
#include "picturefile/kit/GifCodec.h"

#include "picturefile/kit/CodecBytes_p.h"
#include "picturefile/kit/OctreeQuantizer.h"

#include <gif_lib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace PictureFile
{

namespace
{

// The first picture of a GIF file is read by our own parser and LZW decoder rather than giflib's: giflib refuses
// initial code sizes above 8 (valid up to 11) and needs a whole image descriptor, colour table and code size even
// for an image without pixels.

// An image without a delay is shown together with the images that follow it up to the first one with a delay:
// files build pictures of more than 256 colours, or patch a picture, that way. The first picture is therefore
// every image up to and including the first one with a delay, unless a later image starts a new frame first
// (see DecodeFirstPicture): animations written without delays give their first frame, not their last.

// An LZW code is at least (initial code size + 1) bits long and stands for at most 4096 pixels; pixel data needing
// more than that from the bytes that are left is refused before anything is allocated.
constexpr uint64_t kMaxPixelsPerCode = 4096;
constexpr int32_t kMaxCodes = 4096;

bool SideInRange(int32_t side)
{
    return side >= 1 && side <= cKitImage::kMaxSide;
}

uint64_t ReachablePixels(uint64_t bytesLeft, int32_t codeSize)
{
    return bytesLeft * 8 / uint64_t(codeSize + 1) * kMaxPixelsPerCode;
}

// The screen is held whole (up to 4 bytes a pixel when images combine), so it is bounded more tightly: codes grow to
// 12 bits once the table fills, so no data gives more than 8 / 12 x 4096 pixels a byte; 4096 a byte leaves room.
uint64_t ReachableScreen(uint64_t bytesLeft)
{
    return bytesLeft * kMaxPixelsPerCode;
}

// The file's bytes with a read position; reads past the end fail.
struct cGifBytes
{
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    size_t position = 0;

    size_t Left() const { return length - position; }
    // The next n bytes, or null when fewer are left.
    const uint8_t* Take(size_t n)
    {
        if (n > Left())
            return nullptr;
        const uint8_t* p = bytes + position;
        position += n;
        return p;
    }
    // Skips data sub-blocks up to and including the empty one. False when the file ends first.
    bool SkipSubBlocks()
    {
        for (;;) {
            const uint8_t* size = Take(1);
            if (size == nullptr || Take(*size) == nullptr)
                return false;
            if (*size == 0)
                return true;
        }
    }
};

// What a graphic control extension says about the image that follows it.
struct cControl
{
    int32_t transparent = -1;
    int32_t disposal = 0;
    int32_t delay = 0;
};

// Reads an extension (after its introducer); a graphic control block fills control, and an application block that
// asks for the images to be repeated ("NETSCAPE2.0" or "ANIMEXTS1.0" with a loop sub-block) sets loops. False when
// the file ends inside it.
bool ReadExtension(cGifBytes& in, cControl& control, bool& loops)
{
    const uint8_t* label = in.Take(1);
    if (label == nullptr)
        return false;
    const uint8_t* size = in.Take(1);
    if (size == nullptr)
        return false;
    const uint8_t* block = in.Take(*size);
    if (block == nullptr)
        return false;
    if (*label == 0xF9 && *size >= 4) {
        control.transparent = (block[0] & 0x01) != 0 ? int32_t(block[3]) : -1;
        control.disposal = (block[0] >> 2) & 0x07;
        control.delay = int32_t(KitBytes::GetLittle16(block + 1));
    }
    if (*label == 0xFF && *size == 11 &&
        (std::memcmp(block, "NETSCAPE2.0", 11) == 0 || std::memcmp(block, "ANIMEXTS1.0", 11) == 0)) {
        const uint8_t* dataSize = in.Take(1);
        if (dataSize == nullptr)
            return false;
        const uint8_t* data = in.Take(*dataSize);
        if (data == nullptr)
            return false;
        if (*dataSize == 0)
            return true;
        loops = loops || (*dataSize >= 3 && data[0] == 1);
    }
    return *size == 0 || in.SkipSubBlocks();
}

// An image descriptor: the image's rectangle on the screen and its flags.
struct cImageHead
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t flags = 0;

    bool HasLocalTable() const { return (flags & 0x80) != 0; }
    bool Interlaced() const { return (flags & 0x40) != 0; }
    uint32_t LocalTableBytes() const { return HasLocalTable() ? (2u << (flags & 0x07)) * 3 : 0; }
    bool CoversScreen(int32_t screenWidth, int32_t screenHeight) const
    {
        return left == 0 && top == 0 && width >= screenWidth && height >= screenHeight;
    }
};

enum class eRecord
{
    Image,    // an image descriptor was read into the head
    Trailer,  // the file's trailer
    Broken,   // the file ends, or a record that is no GIF record
};

// Reads records up to and including the next image descriptor; extensions on the way fill control and loops.
eRecord NextImage(cGifBytes& in, cControl& control, bool& loops, cImageHead& head)
{
    for (;;) {
        const uint8_t* introducer = in.Take(1);
        if (introducer == nullptr)
            return eRecord::Broken;
        if (*introducer == 0x3B)
            return eRecord::Trailer;
        if (*introducer == 0x21) {
            if (!ReadExtension(in, control, loops))
                return eRecord::Broken;
            continue;
        }
        if (*introducer != 0x2C)
            return eRecord::Broken;
        const uint8_t* desc = in.Take(9);
        if (desc == nullptr)
            return eRecord::Broken;
        head.left = int32_t(KitBytes::GetLittle16(desc));
        head.top = int32_t(KitBytes::GetLittle16(desc + 2));
        head.width = int32_t(KitBytes::GetLittle16(desc + 4));
        head.height = int32_t(KitBytes::GetLittle16(desc + 6));
        head.flags = desc[8];
        return eRecord::Image;
    }
}

// Whether the image's graphic control block names a transparent index inside its colour table.
bool HasTransparentIndex(const cControl& control, const cImageHead& head, size_t globalColours)
{
    const size_t colours = head.HasLocalTable() ? size_t(2u << (head.flags & 0x07)) : globalColours;
    return control.transparent >= 0 && size_t(control.transparent) < colours;
}

// Whether a file's images make an animation even without delays.
struct cAnimationSigns
{
    bool loops = false;          // an application block asks for the images to be repeated
    int32_t opaqueScreens = 0;   // images that cover the whole screen without a transparent index, counted to 2
};

// Walks the image records from `in` (a later image's first record) to the trailer, damage or an image without
// pixels, without decoding any pixels, until both signs are settled.
cAnimationSigns ScanAnimationSigns(cGifBytes in, int32_t screenWidth, int32_t screenHeight, size_t globalColours)
{
    cAnimationSigns signs;
    cControl control;
    cImageHead head;
    while (!signs.loops && signs.opaqueScreens < 2 &&
           NextImage(in, control, signs.loops, head) == eRecord::Image) {
        if (head.width == 0 || head.height == 0 || in.Take(head.LocalTableBytes()) == nullptr ||
            in.Take(1) == nullptr || !in.SkipSubBlocks())
            break;
        if (head.CoversScreen(screenWidth, screenHeight) && !HasTransparentIndex(control, head, globalColours))
            ++signs.opaqueScreens;
        control = cControl{};
    }
    return signs;
}

// Colour table of 2^(bits + 1) entries.
bool ReadColourTable(cGifBytes& in, uint8_t flags, std::vector<cKitColour>& table)
{
    const uint32_t count = 2u << (flags & 0x07);
    const uint8_t* rgb = in.Take(size_t(count) * 3);
    if (rgb == nullptr)
        return false;
    table.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        table[i] = cKitColour{rgb[i * 3 + 2], rgb[i * 3 + 1], rgb[i * 3], 0};
    return true;
}

// LZW codes read from data sub-blocks, least significant bit first.
class cCodeReader
{
public:
    explicit cCodeReader(cGifBytes& in) : m_in(in) {}

    // The next code of `width` bits, or -1 when the data ends (the empty sub-block or the file's end).
    int32_t Next(int32_t width)
    {
        while (m_bits < width) {
            if (m_blockLeft == 0) {
                if (m_ended)
                    return -1;
                const uint8_t* size = m_in.Take(1);
                if (size == nullptr || *size == 0) {
                    m_ended = true;
                    m_terminated = size != nullptr;
                    return -1;
                }
                m_blockLeft = *size;
            }
            const uint8_t* byte = m_in.Take(1);
            if (byte == nullptr) {
                m_ended = true;
                return -1;
            }
            --m_blockLeft;
            m_buffer |= uint32_t(*byte) << m_bits;
            m_bits += 8;
        }
        const int32_t code = int32_t(m_buffer & ((1u << width) - 1));
        m_buffer >>= width;
        m_bits -= width;
        return code;
    }

    // Moves past the rest of the data. False when the file ends inside it.
    bool Finish()
    {
        if (m_ended)
            return m_terminated;
        if (m_in.Take(m_blockLeft) == nullptr)
            return false;
        m_blockLeft = 0;
        m_ended = true;
        return m_terminated = m_in.SkipSubBlocks();
    }

private:
    cGifBytes& m_in;
    uint32_t m_buffer = 0;
    int32_t m_bits = 0;
    uint32_t m_blockLeft = 0;
    bool m_ended = false;
    bool m_terminated = false;
};

// DecodeLzw's result when the read was cancelled between bands of rows (its picture is no longer wanted).
constexpr int32_t kLzwCancelled = -2;

// Decodes one image's LZW data into rows of indices, handing each finished row to `row(y, indices)` in file
// order (y after interlacing). Pixels beyond the image are dropped; rows the data does not reach are not handed
// over. The number of rows handed over, -1 for an invalid code or an index outside the colour table, or
// kLzwCancelled after a band of rows once the read is cancelled.
template <typename RowSink>
int32_t DecodeLzw(cCodeReader& codes, int32_t codeSize, int32_t width, int32_t height, bool interlaced,
               int32_t colourCount, RowSink&& row)
{
    static constexpr int32_t kPassStart[4] = {0, 4, 2, 1};
    static constexpr int32_t kPassStep[4] = {8, 8, 4, 2};
    std::vector<uint16_t> prefix(kMaxCodes);
    std::vector<uint8_t> suffix(kMaxCodes);
    std::vector<uint8_t> first(kMaxCodes);
    std::vector<uint8_t> stack(kMaxCodes);
    std::vector<uint8_t> line(static_cast<size_t>(width));
    const int32_t clear = 1 << codeSize;
    const int32_t end = clear + 1;
    for (int32_t i = 0; i < clear; ++i) {
        suffix[size_t(i)] = uint8_t(i);
        first[size_t(i)] = uint8_t(i);
    }
    int32_t codeWidth = codeSize + 1;
    int32_t next = clear + 2;
    int32_t previous = -1;
    int32_t x = 0;
    int32_t rowsDone = 0;
    int32_t pass = 0;
    int32_t y = 0;
    while (rowsDone < height) {
        const int32_t code = codes.Next(codeWidth);
        if (code < 0 || code == end)
            return rowsDone;
        if (code == clear) {
            codeWidth = codeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        // A literal, a known string, or the string being defined (the previous one plus its own first pixel).
        if (code > next || (code == next && (previous < 0 || next == kMaxCodes)) ||
            (previous < 0 && code >= clear))
            return -1;
        size_t depth = 0;
        int32_t walk = code;
        if (code == next) {
            stack[depth++] = first[size_t(previous)];
            walk = previous;
        }
        while (walk > end) {
            stack[depth++] = suffix[size_t(walk)];
            walk = prefix[size_t(walk)];
        }
        stack[depth++] = uint8_t(walk);
        const uint8_t head = uint8_t(walk);
        if (previous >= 0 && next < kMaxCodes) {
            prefix[size_t(next)] = uint16_t(previous);
            suffix[size_t(next)] = head;
            first[size_t(next)] = first[size_t(previous)];
            ++next;
            if (next == (1 << codeWidth) && codeWidth < 12)
                ++codeWidth;
        }
        previous = code;
        while (depth > 0 && rowsDone < height) {
            const uint8_t index = stack[--depth];
            if (index >= colourCount)
                return -1;
            line[size_t(x++)] = index;
            if (x < width)
                continue;
            row(y, line.data());
            x = 0;
            ++rowsDone;
            if (IsReadCancelledAtRow(rowsDone))
                return kLzwCancelled;
            if (!interlaced) {
                ++y;
                continue;
            }
            y += kPassStep[pass];
            while (y >= height && pass < 3) {
                ++pass;
                y = kPassStart[pass];
            }
        }
    }
    return rowsDone;
}

// The screen as images are drawn on it. The first image is drawn as palette indices on a screen of its colours:
// when it covers the whole screen without leaving pixels out, the screen stays a plain palette image with its
// transparent index; otherwise an alpha plane says which pixels it drew (0 where uncovered or transparent). A later
// image of the same picture raises the screen to colour with an alpha plane and is drawn over it, its transparent
// pixels leaving the screen as it is.
class cScreen
{
public:
    explicit cScreen(cKitImage& image) : m_image(image) {}

    bool Create(int32_t width, int32_t height, const std::vector<cKitColour>& palette)
    {
        if (!m_image.Create(width, height, 8))
            return false;
        m_image.SetPaletteCount(uint32_t(std::max<size_t>(palette.size(), 1)));
        for (size_t i = 0; i < palette.size(); ++i)
            m_image.SetPaletteColour(int32_t(i), palette[i]);
        return true;
    }

    // Draws the first image; covers tells whether it lies over the whole screen.
    void BeginFirst(bool covers, int32_t transparent)
    {
        m_image.SetTransparentIndex(transparent);
        m_transparent = transparent;
        if (!covers)
            AddAlpha(0);
    }

    // Raises the screen to colour before a second image is drawn.
    bool RaiseForMore()
    {
        if (m_image.GetBitsPerPixel() == 24)
            return true;
        if (!m_image.HasAlpha())
            AddAlphaFromIndex();
        m_image.SetTransparentIndex(-1);
        return m_image.IncreaseBpp(24);
    }

    // One row of an image at (left, top + y) on the screen, clipped to it.
    void DrawRow(int32_t left, int32_t screenY, const uint8_t* indices, int32_t count,
                 const std::vector<cKitColour>& palette, int32_t transparent, bool first)
    {
        if (screenY < 0 || screenY >= m_image.GetHeight() || left >= m_image.GetWidth())
            return;
        const int32_t visible = std::min(count, m_image.GetWidth() - left);
        uint8_t* alpha = m_image.HasAlpha() ? m_image.GetAlphaRow(screenY) + left : nullptr;
        if (first) {
            std::memcpy(m_image.GetRow(screenY) + left, indices, size_t(visible));
            if (alpha != nullptr)
                for (int32_t x = 0; x < visible; ++x)
                    alpha[x] = indices[x] == transparent ? 0 : 255;
            return;
        }
        uint8_t* colour = m_image.GetRow(screenY) + size_t(left) * 3;
        for (int32_t x = 0; x < visible; ++x) {
            if (indices[x] == transparent)
                continue;
            const cKitColour& c = palette[indices[x]];
            colour[x * 3] = c.blue;
            colour[x * 3 + 1] = c.green;
            colour[x * 3 + 2] = c.red;
            alpha[x] = 255;
        }
    }

    // The colour and alpha of a rectangle clipped to the screen (for restoring it later), or its restoration.
    void Save(int32_t left, int32_t top, int32_t width, int32_t height, std::vector<uint8_t>& saved) const
    {
        saved.clear();
        ForRows(left, top, width, height, [&](uint8_t* colour, uint8_t* alpha, size_t n) {
            saved.insert(saved.end(), colour, colour + n * 3);
            saved.insert(saved.end(), alpha, alpha + n);
        });
    }
    void Restore(int32_t left, int32_t top, int32_t width, int32_t height, const std::vector<uint8_t>& saved)
    {
        size_t at = 0;
        ForRows(left, top, width, height, [&](uint8_t* colour, uint8_t* alpha, size_t n) {
            if (saved.size() - at < n * 4)
                return;
            std::memcpy(colour, saved.data() + at, n * 3);
            std::memcpy(alpha, saved.data() + at + n * 3, n);
            at += n * 4;
        });
    }
    // Clears a rectangle to transparent (disposal to the background).
    void Clear(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        ForRows(left, top, width, height, [](uint8_t*, uint8_t* alpha, size_t n) { std::memset(alpha, 0, n); });
    }

private:
    void AddAlpha(uint8_t value)
    {
        m_image.CreateAlpha();
        for (int32_t y = 0; y < m_image.GetHeight(); ++y)
            std::memset(m_image.GetAlphaRow(y), value, size_t(m_image.GetWidth()));
    }
    void AddAlphaFromIndex()
    {
        m_image.CreateAlpha();
        for (int32_t y = 0; y < m_image.GetHeight(); ++y) {
            const uint8_t* row = m_image.GetRow(y);
            uint8_t* alpha = m_image.GetAlphaRow(y);
            for (int32_t x = 0; x < m_image.GetWidth(); ++x)
                alpha[x] = row[x] == m_transparent ? 0 : 255;
        }
    }
    // Calls f(colour, alpha, count) for each row of the rectangle's part on a 24-bit screen.
    template <typename F>
    void ForRows(int32_t left, int32_t top, int32_t width, int32_t height, F&& f) const
    {
        const int32_t right = int32_t(std::min<int64_t>(int64_t(left) + width, m_image.GetWidth()));
        const int32_t bottom = int32_t(std::min<int64_t>(int64_t(top) + height, m_image.GetHeight()));
        if (left >= right || m_image.GetBitsPerPixel() != 24 || !m_image.HasAlpha())
            return;
        for (int32_t y = top; y < bottom; ++y)
            f(const_cast<uint8_t*>(m_image.GetRow(y)) + size_t(left) * 3,
              const_cast<uint8_t*>(m_image.GetAlphaRow(y)) + left, size_t(right - left));
    }

    cKitImage& m_image;
    int32_t m_transparent = -1;
};

bool DecodeFirstPicture(cKitImage& image, const uint8_t* bytes, size_t length)
{
    cGifBytes in{bytes, length, 0};
    const uint8_t* header = in.Take(13);
    if (header == nullptr || std::memcmp(header, "GIF", 3) != 0)
        return false;
    const int32_t screenWidth = int32_t(KitBytes::GetLittle16(header + 6));
    const int32_t screenHeight = int32_t(KitBytes::GetLittle16(header + 8));
    if (!SideInRange(screenWidth) || !SideInRange(screenHeight))
        return false;
    std::vector<cKitColour> global;
    if ((header[10] & 0x80) != 0 && !ReadColourTable(in, header[10], global))
        return false;
    // Uncovered pixels cost no data, but a screen that no image data could fill is refused.
    const uint64_t screenPixels = uint64_t(screenWidth) * uint64_t(screenHeight);
    if (screenPixels > ReachableScreen(in.Left()))
        return false;

    cScreen screen(image);
    cControl control;
    int32_t drawn = 0;
    // A picture ends cleanly at the trailer or at an image without pixels; the file's end or damage after a drawn
    // image ends it too, before any image it fails.
    bool clean = false;
    std::vector<cKitColour> local;
    std::vector<uint8_t> saved;
    // The rectangle and disposal of the image drawn last.
    int32_t lastLeft = 0, lastTop = 0, lastWidth = 0, lastHeight = 0, lastDisposal = 0;
    bool loops = false;
    std::optional<cAnimationSigns> signs;
    for (;;) {
        const size_t recordStart = in.position;
        cImageHead head;
        const eRecord record = NextImage(in, control, loops, head);
        if (record != eRecord::Image) {
            clean = record == eRecord::Trailer;
            break;
        }
        const int32_t left = head.left;
        const int32_t top = head.top;
        const int32_t width = head.width;
        const int32_t height = head.height;
        if (width == 0 || height == 0) {
            clean = true;
            break;
        }
        const bool first = drawn == 0;
        // A later image that covers the whole screen starts a new frame in an animation: a file that asks to loop,
        // or, for an image without a transparent index, a file with at least two such images after its first (a
        // single one is an image drawn over another). An opaque one hides all before it, so combining it would
        // give the last frame. The first picture then ends before its pixels are read.
        if (!first && head.CoversScreen(screenWidth, screenHeight)) {
            if (!loops && !signs)
                signs = ScanAnimationSigns(cGifBytes{bytes, length, recordStart}, screenWidth, screenHeight,
                                           global.size());
            if (loops || signs->loops ||
                (!HasTransparentIndex(control, head, global.size()) && signs->opaqueScreens >= 2))
                break;
        }
        const bool hasLocal = head.HasLocalTable();
        if (hasLocal && !ReadColourTable(in, head.flags, local))
            break;
        const std::vector<cKitColour>& palette = hasLocal ? local : global;
        const uint8_t* codeSize = in.Take(1);
        if (!SideInRange(width) || !SideInRange(height) || palette.empty() || codeSize == nullptr || *codeSize < 1 ||
            *codeSize > 11)
            break;
        if (uint64_t(width) * uint64_t(height) > ReachablePixels(in.Left(), *codeSize) ||
            (first && screenPixels > ReachableScreen(in.Left())))
            break;
        const int32_t colourCount = int32_t(palette.size());
        const int32_t transparent = control.transparent < colourCount ? control.transparent : -1;
        // A read whose picture is no longer wanted stops before each image and between bands of its rows.
        if (IsReadCancelled()) {
            image.Destroy();
            return false;
        }
        if (first) {
            if (!screen.Create(screenWidth, screenHeight, palette))
                return false;
            screen.BeginFirst(head.CoversScreen(screenWidth, screenHeight), transparent);
        } else {
            if (!screen.RaiseForMore())
                return false;
            if (lastDisposal == 2)
                screen.Clear(lastLeft, lastTop, lastWidth, lastHeight);
            else if (lastDisposal == 3)
                screen.Restore(lastLeft, lastTop, lastWidth, lastHeight, saved);
            if (control.disposal == 3)
                screen.Save(left, top, width, height, saved);
        }
        cCodeReader codes(in);
        const int32_t rows = DecodeLzw(codes, *codeSize, width, height, head.Interlaced(), colourCount,
                                       [&](int32_t y, const uint8_t* indices) {
                                           screen.DrawRow(left, top + y, indices, width, palette, transparent,
                                                          first);
                                       });
        // The first image must be whole; a later one keeps the rows it drew and ends the picture when damaged.
        if (rows == kLzwCancelled || (first && rows < height)) {
            image.Destroy();
            return false;
        }
        ++drawn;
        lastLeft = left;
        lastTop = top;
        lastWidth = width;
        lastHeight = height;
        // Restoring what was under the first image means clearing to the transparent screen.
        lastDisposal = first && control.disposal == 3 ? 2 : control.disposal;
        const bool endsPicture = control.delay > 0;
        control = cControl{};
        if (rows < height || endsPicture || !codes.Finish())
            break;
    }
    if (drawn > 0)
        return true;
    if (!clean)
        return false;
    // No image: the screen stays transparent.
    if (!screen.Create(screenWidth, screenHeight, global))
        return false;
    screen.BeginFirst(false, -1);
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
    BeginDecode();
    image.Destroy();
    if (bytes == nullptr || length == 0)
        return false;
    // The logical screen (bytes 6 to 9) is the picture's size.
    if (length >= 13 && std::memcmp(bytes, "GIF", 3) == 0 &&
        !AdmitSize(KitBytes::GetLittle16(bytes + 6), KitBytes::GetLittle16(bytes + 8)))
        return false;
    try {
        if (DecodeFirstPicture(image, bytes, length))
            return true;
    } catch (const std::bad_alloc&) {
        Fail(ReadFailure::OutOfMemory);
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
