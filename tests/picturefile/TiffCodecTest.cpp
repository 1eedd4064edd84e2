// TIFF: fixtures written by libtiff itself in many layouts, our writer's output read back and read by libtiff,
// and damaged files.
#include "PfTestFiles.h"
#include "SmallHugeFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/TiffCodec.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using Painter::cPicture;
using Painter::PixelFormat;
using PictureFile::cCxImageFile;
using PictureFile::cKitImage;
using PictureFile::cPictureInfo;
using PictureFile::cTiffCodec;

namespace
{

// A TIFF written into memory through libtiff's client procedures.
struct cMemTiff
{
    // The whole file as written so far. Write grows it, and Read and Size report against it.
    std::vector<uint8_t> bytes;
    // The offset of the next read or write. A seek may leave it beyond the end of the bytes.
    uint64_t position = 0;

    static tmsize_t Read(thandle_t h, void* buffer, tmsize_t size)
    {
        auto* m = static_cast<cMemTiff*>(h);
        // Clamps the copy to the bytes left after position. At or past the end this gives 0. For
        // example, with 100 bytes, position 90 and size 20, only 10 bytes are copied.
        const uint64_t n = std::min<uint64_t>(uint64_t(size), m->position < m->bytes.size() ? m->bytes.size() - m->position : 0);
        std::memcpy(buffer, m->bytes.data() + m->position, size_t(n));
        m->position += n;
        return tmsize_t(n);
    }
    static tmsize_t Write(thandle_t h, void* buffer, tmsize_t size)
    {
        auto* m = static_cast<cMemTiff*>(h);
        // A write running past the end grows the vector first. If a seek left position beyond the
        // end, resize zero-fills the gap.
        if (m->position + uint64_t(size) > m->bytes.size())
            m->bytes.resize(size_t(m->position + uint64_t(size)));
        std::memcpy(m->bytes.data() + m->position, buffer, size_t(size));
        m->position += uint64_t(size);
        return size;
    }
    static toff_t Seek(thandle_t h, toff_t offset, int whence)
    {
        auto* m = static_cast<cMemTiff*>(h);
        // SEEK_SET and any other whence count from 0. There is no bound against the size, so the
        // end can be passed.
        m->position = (whence == SEEK_CUR ? m->position : whence == SEEK_END ? m->bytes.size() : 0) + offset;
        return m->position;
    }
    static int Close(thandle_t) { return 0; }
    static toff_t Size(thandle_t h) { return static_cast<cMemTiff*>(h)->bytes.size(); }
    // Returning 0 tells libtiff the file cannot be mapped, so every access goes through Read and
    // Seek.
    static int Map(thandle_t, void**, toff_t*) { return 0; }
    static void Unmap(thandle_t, void*, toff_t) {}

    TIFF* Open(const char* mode)
    {
        // Rewinds so the same object can be opened again, as when the written bytes are reopened
        // with "r+". The handle is this object, so it must outlive the TIFF until TIFFClose.
        position = 0;
        return TIFFClientOpen("test", mode, this, Read, Write, Seek, Close, Size, Map, Unmap);
    }
};

// One fixture layout in libtiff's terms, with the pixel format and per-channel tolerance the
// decoder must give for it.
struct cSpec
{
    const char* name;
    uint16_t samples;
    uint16_t bits;
    uint16_t photometric;
    uint16_t compression;
    uint16_t planar;
    uint16_t extra;  // 0: no extra sample, else its EXTRASAMPLE_ kind
    uint16_t orientation;
    bool tiled;
    // Adds a second 7 x 5 page after the main one. The expected pixels cover only the first page.
    bool twoPages;
    PixelFormat format;
    int32_t tolerance;  // largest difference per channel (lossy compression)
};

// Neither side is a multiple of 16, so tiles and strips have short edges. Across 21 columns the
// second tile holds 5 columns, and 18 rows in 5-row strips give strips of 5, 5, 5 and 3 rows.
constexpr int32_t kWidth = 21;
constexpr int32_t kHeight = 18;

// The 8-bit level of channel c of pixel (x, y): noisy for lossless layouts, smooth for JPEG.
uint8_t Level(const cSpec& s, int32_t x, int32_t y, int32_t c)
{
    if (s.compression == COMPRESSION_JPEG)
        return uint8_t(40 + x * 6 + y * 2 + c * 30);
    // Wraps modulo 256. For example, x = 1, y = 1, c = 0 gives 37 + 91 + 11 = 139.
    return uint8_t(x * 37 + y * 91 + c * 53 + x * y * 11);
}

uint8_t AssociatedAlpha(int32_t x, int32_t y)
{
    static const uint8_t levels[3] = {255, 128, 0};
    // The alpha cycles along the diagonals: opaque, half, clear.
    return levels[(x + y) % 3];
}

// The alpha of 16-bit fixtures: opaque, half, clear (colours must survive under it) and very low.
uint32_t Alpha16(int32_t x, int32_t y)
{
    static const uint32_t levels[4] = {65535, 32896, 0, 300};
    // Pixel (x, y) takes entry (x + 2y) % 4. For example, (1, 1) gets 0.
    return levels[(x + 2 * y) % 4];
}

uint32_t Round8(uint32_t value16)
{
    // Rounds to the nearest 8-bit level. 32896 gives exactly 128, and 300 gives 1.
    return uint32_t(std::lround(value16 * 255.0 / 65535.0));
}

// The palette entry of index i as 8-bit red, green, blue.
uint8_t PaletteLevel(int32_t i, int32_t c)
{
    // Wraps modulo 256. The colormap stores it times 257, which maps 0..255 onto 0..65535 exactly
    // (255 * 257 = 65535).
    return uint8_t(i * 41 + c * 90 + 7);
}

// Writes the fixture and fills the pixels (0xAARRGGBB, top row first) it must decode to.
std::vector<uint8_t> WriteFixture(const cSpec& s, std::vector<uint32_t>& expected)
{
    // Returns no bytes if libtiff cannot open the memory file. The expected pixels are appended,
    // never cleared, so the caller passes an empty vector when it compares them.
    cMemTiff memory;
    TIFF* tif = memory.Open("w");
    if (tif == nullptr)
        return {};
    const bool palette = s.photometric == PHOTOMETRIC_PALETTE;
    const bool grey = s.photometric == PHOTOMETRIC_MINISBLACK;
    // Non-alpha samples. When there is an extra sample it is the last one, index samples - 1.
    const int32_t colourSamples = s.samples - (s.extra != 0 ? 1 : 0);
    // 256 entries for 8-bit palettes and 16 for 4-bit ones.
    const int32_t paletteSize = palette ? 1 << s.bits : 0;
    std::vector<uint16_t> map[3];
    for (int c = 0; c < 3 && palette; ++c)
        for (int32_t i = 0; i < paletteSize; ++i)
            map[c].push_back(uint16_t(PaletteLevel(i, c) * 257));

    // The stored value of channel c of the picture's pixel (x, y) and the colour it must give.
    auto stored = [&](int32_t x, int32_t y, int32_t c) -> uint32_t {
        if (palette)
            return uint32_t(x + y * 3) % uint32_t(paletteSize);
        const uint8_t level = Level(s, x, y, c);
        if (s.bits == 16) {
            if (s.extra != 0 && c == s.samples - 1)
                return Alpha16(x, y);
            // The 8-bit level goes in the high byte and x * 7 in the low byte, so the low bits
            // vary too. For example, level 139 at x = 1 gives 35591. Associated layouts store this
            // premultiplied by Alpha16, truncated.
            const uint32_t colour = uint32_t(level) * 256 + uint32_t(x * 7 % 256);
            return s.extra == EXTRASAMPLE_ASSOCALPHA ? colour * Alpha16(x, y) / 65535 : colour;
        }
        if (s.extra == EXTRASAMPLE_ASSOCALPHA) {
            const uint8_t a = AssociatedAlpha(x, y);
            // The alpha sample is a itself. Colour samples are premultiplied by a/255 with
            // truncation.
            return c == s.samples - 1 ? a : uint32_t(level) * a / 255;
        }
        return level;
    };
    // Expected pixels are always built top row first, whatever the stored orientation.
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            uint32_t rgb[3];
            uint32_t alpha = 255;
            if (palette) {
                for (int c = 0; c < 3; ++c)
                    rgb[c] = PaletteLevel(int32_t(stored(x, y, 0)), c);
            } else if (s.bits == 16) {
                // 16-bit samples round to 8 bits; associated colours are divided back at 16 bits first.
                const uint32_t alpha16 = s.extra != 0 ? stored(x, y, s.samples - 1) : 65535;
                // Grey layouts read sample 0 for all three channels. Associated colours are
                // divided by alpha, clamped to 65535 and then rounded. Under alpha 0 the colour
                // becomes 0.
                for (int c = 0; c < 3; ++c) {
                    const uint32_t v = stored(x, y, grey ? 0 : c);
                    if (s.extra != EXTRASAMPLE_ASSOCALPHA)
                        rgb[c] = Round8(v);
                    else
                        rgb[c] = alpha16 == 0 ? 0 : Round8(std::min<uint32_t>(65535, uint32_t(std::lround(v * 65535.0 / alpha16))));
                }
                // Without an extra sample alpha16 is 65535, which rounds to 255.
                alpha = Round8(alpha16);
            } else {
                for (int c = 0; c < 3; ++c)
                    rgb[c] = Level(s, x, y, grey ? 0 : c);
                // The 8-bit alpha sample is used unchanged.
                if (s.extra != 0)
                    alpha = stored(x, y, s.samples - 1);
                // The expected colour is rebuilt from the truncated premultiplied value, not from
                // the level. For example, level 139 under alpha 128 stores 69, and 69 * 255 / 128
                // rounds to 137.
                if (s.extra == EXTRASAMPLE_ASSOCALPHA)
                    for (int c = 0; c < 3; ++c)
                        rgb[c] = alpha == 0 ? 0
                                            : uint32_t(std::lround(double(stored(x, y, grey ? 0 : c)) * 255.0 / alpha));
            }
            // Packs as 0xAARRGGBB: blue in the low byte, alpha in the high byte.
            expected.push_back(rgb[2] | (rgb[1] << 8) | (rgb[0] << 16) | (alpha << 24));
        }

    // Every tag is set before any data is written, because TIFFTileSize and the write calls depend
    // on them. TIFFWriteDirectory then closes the page, so a second call starts a new directory.
    auto writePage = [&](int32_t width, int32_t height) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, s.samples);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, s.bits);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, s.photometric);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, s.compression);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, s.planar);
        TIFFSetField(tif, TIFFTAG_ORIENTATION, s.orientation);
        if (s.extra != 0) {
            const uint16_t extra[1] = {s.extra};
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
        }
        if (palette)
            TIFFSetField(tif, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
        if (s.compression == COMPRESSION_JPEG) {
            TIFFSetField(tif, TIFFTAG_JPEGQUALITY, 95);
            // With JPEGCOLORMODE_RGB, libtiff takes RGB rows and does the YCbCr conversion itself.
            if (s.photometric == PHOTOMETRIC_YCBCR)
                TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        }
        const bool planes = s.planar == PLANARCONFIG_SEPARATE;
        // Samples per pixel in one buffer. Separate planes hold one sample each.
        const int32_t perRow = planes ? 1 : s.samples;
        const int32_t bytesPer = s.bits == 16 ? 2 : 1;
        // One plane (or all samples interleaved) of the stored row r.
        auto packRow = [&](int32_t r, int32_t plane, std::vector<uint8_t>& row) {
            // A bottom-left page stores the picture's last row first.
            const int32_t y = s.orientation == ORIENTATION_BOTLEFT ? height - 1 - r : r;
            // Rows are rounded up to whole bytes and zeroed because sub-byte samples are ORed in.
            // For example, palette4 at width 21 gives (84 + 7) / 8 = 11 bytes.
            row.assign(size_t((int64_t(width) * perRow * s.bits + 7) / 8), 0);
            for (int32_t x = 0; x < width; ++x)
                for (int32_t k = 0; k < perRow; ++k) {
                    const int32_t c = planes ? plane : k;
                    const uint32_t v = stored(x, y, c == colourSamples ? s.samples - 1 : c);
                    const int64_t index = int64_t(x) * perRow + k;
                    // Sub-byte samples are packed from the high bits down. With 4 bits, index 3
                    // lands in byte 1 at shift 8 - 4 - 4 = 0.
                    if (s.bits < 8)
                        row[size_t(index * s.bits / 8)] |= uint8_t(v << (8 - s.bits - index * s.bits % 8));
                    else if (bytesPer == 2) {
                        // 16-bit samples go in host byte order, which is the order libtiff's write
                        // calls take.
                        const uint16_t wide = uint16_t(v);
                        std::memcpy(&row[size_t(index) * 2], &wide, 2);
                    }
                    else
                        row[size_t(index)] = uint8_t(v);
                }
        };
        std::vector<uint8_t> row;
        const int32_t planeCount = planes ? s.samples : 1;
        if (s.tiled) {
            // Every tiled case has 8- or 16-bit samples, so the whole-byte arithmetic below holds.
            TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16);
            TIFFSetField(tif, TIFFTAG_TILELENGTH, 16);
            // Bytes in one tile row. For example, contiguous 16-bit RGBA gives 16 * 4 * 2 = 128.
            const tmsize_t tileRow = tmsize_t(16 * perRow * bytesPer);
            std::vector<uint8_t> tile(size_t(TIFFTileSize(tif)));
            for (int32_t plane = 0; plane < planeCount; ++plane)
                for (int32_t ty = 0; ty < height; ty += 16)
                    for (int32_t tx = 0; tx < width; tx += 16) {
                        // Cleared for each tile, so the padding of edge tiles past the picture is
                        // zero.
                        std::fill(tile.begin(), tile.end(), uint8_t(0));
                        for (int32_t r = ty; r < std::min(height, ty + 16); ++r) {
                            packRow(r, plane, row);
                            // The right-hand tile holds only 21 - 16 = 5 columns.
                            const int32_t columns = std::min(width - tx, 16);
                            std::memcpy(tile.data() + size_t(r - ty) * size_t(tileRow),
                                        row.data() + size_t(tx * perRow * bytesPer), size_t(columns * perRow * bytesPer));
                        }
                        TIFFWriteTile(tif, tile.data(), uint32_t(tx), uint32_t(ty), 0, uint16_t(plane));
                    }
        } else {
            // JPEG strips get 16 rows, a multiple of the block height. Other compressions get 5
            // rows, so there are several strips and a short last one.
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, s.compression == COMPRESSION_JPEG ? 16u : 5u);
            for (int32_t plane = 0; plane < planeCount; ++plane)
                for (int32_t r = 0; r < height; ++r) {
                    packRow(r, plane, row);
                    TIFFWriteScanline(tif, row.data(), uint32_t(r), uint16_t(plane));
                }
        }
        TIFFWriteDirectory(tif);
    };
    writePage(kWidth, kHeight);
    if (s.twoPages)
        writePage(7, 5);
    TIFFClose(tif);
    // The memory file is local, so its bytes are returned by value.
    return memory.bytes;
}

constexpr uint16_t kRgb = PHOTOMETRIC_RGB;
constexpr uint16_t kGrey = PHOTOMETRIC_MINISBLACK;
constexpr uint16_t kPal = PHOTOMETRIC_PALETTE;
constexpr uint16_t kContig = PLANARCONFIG_CONTIG;
constexpr uint16_t kTop = ORIENTATION_TOPLEFT;

// Each layout that libtiff writes for the decoder. Only the JPEG cases allow any difference.
const cSpec kCases[] = {
    {"rgbNone", 3, 8, kRgb, COMPRESSION_NONE, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 0},
    {"rgbLzw", 3, 8, kRgb, COMPRESSION_LZW, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 0},
    {"rgbDeflate", 3, 8, kRgb, COMPRESSION_ADOBE_DEFLATE, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 0},
    {"rgbPackBits", 3, 8, kRgb, COMPRESSION_PACKBITS, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 0},
    {"ycbcrJpeg", 3, 8, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 12},
    {"rgbJpeg", 3, 8, kRgb, COMPRESSION_JPEG, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 12},
    {"rgb16", 3, 16, kRgb, COMPRESSION_LZW, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 0},
    {"palette8", 1, 8, kPal, COMPRESSION_LZW, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 0},
    {"palette4", 1, 4, kPal, COMPRESSION_NONE, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 0},
    {"grey8", 1, 8, kGrey, COMPRESSION_DEFLATE, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 0},
    {"greyAlpha", 2, 8, kGrey, COMPRESSION_LZW, kContig, EXTRASAMPLE_UNASSALPHA, kTop, false, false,
     PixelFormat::Bgra32, 0},
    {"greyAssociated", 2, 8, kGrey, COMPRESSION_NONE, kContig, EXTRASAMPLE_ASSOCALPHA, kTop, false, false,
     PixelFormat::Bgra32, 0},
    {"rgbaUnassociated", 4, 8, kRgb, COMPRESSION_LZW, kContig, EXTRASAMPLE_UNASSALPHA, kTop, false, false,
     PixelFormat::Bgra32, 0},
    {"rgbaAssociated", 4, 8, kRgb, COMPRESSION_LZW, kContig, EXTRASAMPLE_ASSOCALPHA, kTop, false, false,
     PixelFormat::Bgra32, 0},
    {"rgbaAssociatedTiled", 4, 8, kRgb, COMPRESSION_LZW, kContig, EXTRASAMPLE_ASSOCALPHA, kTop, true, false,
     PixelFormat::Bgra32, 0},
    {"rgbaUnassociatedTiled", 4, 8, kRgb, COMPRESSION_DEFLATE, kContig, EXTRASAMPLE_UNASSALPHA, kTop, true, false,
     PixelFormat::Bgra32, 0},
    // 16-bit samples are read as stored: colours under alpha 0 and low alpha keep their values.
    {"grey16", 1, 16, kGrey, COMPRESSION_NONE, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 0},
    {"greyAlpha16", 2, 16, kGrey, COMPRESSION_LZW, kContig, EXTRASAMPLE_UNASSALPHA, kTop, false, false,
     PixelFormat::Bgra32, 0},
    {"rgbaUnassociated16", 4, 16, kRgb, COMPRESSION_LZW, kContig, EXTRASAMPLE_UNASSALPHA, kTop, false, false,
     PixelFormat::Bgra32, 0},
    {"rgbaAssociated16", 4, 16, kRgb, COMPRESSION_NONE, kContig, EXTRASAMPLE_ASSOCALPHA, kTop, false, false,
     PixelFormat::Bgra32, 0},
    {"rgbaUnassociated16Tiled", 4, 16, kRgb, COMPRESSION_ADOBE_DEFLATE, kContig, EXTRASAMPLE_UNASSALPHA, kTop, true,
     false, PixelFormat::Bgra32, 0},
    {"rgbPlanes", 3, 8, kRgb, COMPRESSION_LZW, PLANARCONFIG_SEPARATE, 0, kTop, false, false, PixelFormat::Bgr24, 0},
    {"rgbTiled", 3, 8, kRgb, COMPRESSION_DEFLATE, kContig, 0, kTop, true, false, PixelFormat::Bgr24, 0},
    {"rgbBottomLeft", 3, 8, kRgb, COMPRESSION_NONE, kContig, 0, ORIENTATION_BOTLEFT, false, false,
     PixelFormat::Bgr24, 0},
    {"rgbTwoPages", 3, 8, kRgb, COMPRESSION_LZW, kContig, 0, kTop, false, true, PixelFormat::Bgr24, 0},
    // A compression whose data size bounds nothing: the first row is decoded before the picture is made.
    {"rgbZstd", 3, 8, kRgb, COMPRESSION_ZSTD, kContig, 0, kTop, false, false, PixelFormat::Bgr24, 0},
};

void ExpectClose(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected, int32_t tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    // A tolerance of 0 compares the whole vectors exactly.
    if (tolerance == 0) {
        EXPECT_EQ(actual, expected);
        return;
    }
    // Otherwise every byte, alpha included, must lie within the tolerance. The first pixel over it
    // stops the check.
    for (size_t i = 0; i < actual.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            const int32_t a = int32_t(actual[i] >> shift & 0xFF);
            const int32_t e = int32_t(expected[i] >> shift & 0xFF);
            ASSERT_LE(std::abs(a - e), tolerance) << "pixel " << i << " shift " << shift;
        }
}

TEST(TiffCodec, LibtiffFixturesDecodeToTheirPixelsAndInfo)
{
    PfTest::cTempFolder folder;
    for (const cSpec& s : kCases) {
        SCOPED_TRACE(s.name);
        // The reader refuses a compression its libtiff was built without (the Windows build has no ZSTD).
        if (!TIFFIsCODECConfigured(s.compression))
            continue;
        std::vector<uint32_t> expected;
        const auto bytes = WriteFixture(s, expected);
        ASSERT_FALSE(bytes.empty());
        // Every case overwrites the same file.
        const std::u16string path = folder.Join(u"f.tif");
        ASSERT_TRUE(PfTest::WriteBytes(path, bytes));
        cCxImageFile file;
        cPictureInfo info;
        // The header answer must already give the full size and the format. The format is Bgra32
        // exactly for the layouts with an extra sample.
        ASSERT_TRUE(file.ReadInfo(info, path.c_str()));
        EXPECT_EQ(info.width, kWidth);
        EXPECT_EQ(info.height, kHeight);
        EXPECT_EQ(info.format, s.format);
        cPicture picture;
        ASSERT_TRUE(file.Load(picture, path.c_str()));
        EXPECT_EQ(picture.GetFormat(), s.format);
        ExpectClose(PfTest::Pixels(picture), expected, s.tolerance);
    }
}

TEST(TiffCodec, OurRgbaOutputIsUnassociatedAndReadsBackExactly)
{
    PfTest::cTempFolder folder;
    std::vector<uint32_t> pixels;
    // 37 x 23 pseudo-random pixels with mixed alphas, followed by four set cases: clear black,
    // white under alpha 1, opaque black and an opaque colour.
    for (int32_t i = 0; i < 37 * 23; ++i)
        pixels.push_back(uint32_t(i * 2654435761u));
    pixels[0] = 0x00000000;
    pixels[1] = 0x01FFFFFF;
    pixels[2] = 0xFF000000;
    pixels[3] = 0xFF123456;
    const cPicture source = PfTest::MakeBgra(37, 23, pixels);
    const std::u16string path = folder.Join(u"o.TIF");
    ASSERT_TRUE(cCxImageFile().Save(source, path.c_str()));
    cPicture back;
    ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
    EXPECT_EQ(back.GetFormat(), PixelFormat::Bgra32);
    // An exact match shows colours under alpha 0 and 1 survive, which a premultiplied store would
    // lose.
    EXPECT_EQ(PfTest::Pixels(back), pixels);

    // libtiff reads the file as RGBA with an unassociated alpha sample, and its own RGBA reader agrees.
    cMemTiff memory;
    // The saved file is reopened through libtiff in memory to check how it is tagged.
    memory.bytes = PfTest::ReadBytes(path);
    TIFF* tif = memory.Open("r");
    ASSERT_NE(tif, nullptr);
    uint16_t samples = 0, count = 0, photometric = 0;
    uint16_t* extra = nullptr;
    EXPECT_EQ(TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples), 1);
    EXPECT_EQ(TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric), 1);
    // libtiff returns the count and a pointer into its own storage, which stays valid until
    // TIFFClose.
    ASSERT_EQ(TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &extra), 1);
    EXPECT_EQ(samples, 4);
    EXPECT_EQ(photometric, PHOTOMETRIC_RGB);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(extra[0], EXTRASAMPLE_UNASSALPHA);
    std::vector<uint32_t> raster(37 * 23);
    // libtiff's raster packs red in the low byte, so 0xFF123456 reads as 0xFF563412.
    ASSERT_EQ(TIFFReadRGBAImageOriented(tif, 37, 23, raster.data(), ORIENTATION_TOPLEFT, 1), 1);
    EXPECT_EQ(raster[2], 0xFF000000u);
    EXPECT_EQ(raster[3], 0xFF563412u);
    TIFFClose(tif);

    // An opaque picture is written as plain RGB.
    cPicture opaque;
    // A 5 x 4 Bgr24 picture has 15 bytes per row, and the loop fills each of them.
    ASSERT_TRUE(opaque.Create(PixelFormat::Bgr24, 5, 4));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 15; ++x)
            opaque.GetRow(y)[x] = uint8_t(x * 17 + y * 5);
    ASSERT_TRUE(cCxImageFile().Save(opaque, path.c_str()));
    ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
    EXPECT_EQ(back.GetFormat(), PixelFormat::Bgr24);
    EXPECT_EQ(PfTest::Pixels(back), PfTest::Pixels(opaque));
}

// A one-sample page being written into memory, with its size, depth, photometric and compression set.
TIFF* OpenGreyPage(cMemTiff& memory, uint32_t width, uint32_t height, uint16_t bits, uint16_t photometric,
                   uint16_t compression)
{
    // Returns null if the open fails. The caller sets any further tags, writes the rows and closes
    // the handle.
    TIFF* tif = memory.Open("w");
    if (tif == nullptr)
        return nullptr;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    return tif;
}

TEST(TiffCodec, DamagedAndOversizedFilesFail)
{
    std::vector<uint32_t> expected;
    // The LZW RGB fixture, which must decode whole before it is cut.
    const auto good = WriteFixture(kCases[1], expected);
    cTiffCodec codec;
    cKitImage image;
    ASSERT_TRUE(codec.Decode(image, good.data(), good.size()));
    // Cuts through the header, the pixel data and the directory at the end.
    for (size_t cut : {size_t(0), size_t(4), size_t(12), good.size() / 2, good.size() - 40}) {
        // Every cut must fail, from empty input to one ending inside the directory, and must leave
        // no valid image behind.
        SCOPED_TRACE(cut);
        EXPECT_FALSE(codec.Decode(image, good.data(), cut));
        EXPECT_FALSE(image.IsValid());
    }

    // Sides beyond 32767 fail before any pixel is read, in the header answer too.
    cMemTiff memory;
    // A single 40000-pixel grey row with real data. Only the width exceeds the limit.
    TIFF* tif = OpenGreyPage(memory, 40000, 1, 8, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE);
    ASSERT_NE(tif, nullptr);
    std::vector<uint8_t> row(40000, 7);
    TIFFWriteScanline(tif, row.data(), 0, 0);
    TIFFClose(tif);
    int32_t width = 0, height = 0;
    bool alpha = false;
    EXPECT_FALSE(codec.DecodeInfo(memory.bytes.data(), memory.bytes.size(), width, height, alpha));
    EXPECT_FALSE(codec.Decode(image, memory.bytes.data(), memory.bytes.size()));

    // Uncompressed data that claims far more rows than the file holds.
    auto tall = WriteFixture(kCases[0], expected);
    // Rewrites the height of the valid uncompressed fixture in place. 30000 is within the side
    // limit, so only the missing strip data can make the decode fail.
    cMemTiff patch;
    patch.bytes = tall;
    tif = patch.Open("r+");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 30000u);
    TIFFRewriteDirectory(tif);
    TIFFClose(tif);
    EXPECT_FALSE(codec.Decode(image, patch.bytes.data(), patch.bytes.size()));
}

// The little-endian TIFF with the value of one (short or long, single-valued) tag of its first directory replaced.
std::vector<uint8_t> WithTag(std::vector<uint8_t> bytes, uint16_t tag, uint32_t value)
{
    // Reads only the low two bytes of the directory offset, so the first directory must start
    // below 65536.
    const size_t directory = bytes[4] | size_t(bytes[5]) << 8;
    const size_t count = bytes[directory] | size_t(bytes[directory + 1]) << 8;
    // Entries are 12 bytes: tag, type, count, then the 4-byte value at offset 8. Every matching
    // entry is changed, and a missing tag leaves the bytes unchanged.
    for (size_t entry = directory + 2; entry < directory + 2 + count * 12; entry += 12)
        if ((bytes[entry] | bytes[entry + 1] << 8) == tag)
            for (size_t i = 0; i < 4; ++i)
                bytes[entry + 8 + i] = uint8_t(value >> (8 * i));
    return bytes;
}

TEST(TiffCodec, StripsWithoutTheirDataFailBeforeThePictureIsMade)
{
    // 8192 x 8192 fits the pixel budget of every build, but 16 bytes of strip hold neither 8192 fax rows (at least
    // a bit each) nor a million JPEG blocks (at least a bit each); data of a compression that bounds nothing must
    // decode its first row first; a compression libtiff was built without is refused at once.
    auto sized = [](const char* hex, uint32_t compression) {
        auto bytes = WithTag(WithTag(PfTest::FromHex(hex), TIFFTAG_IMAGEWIDTH, 8192), TIFFTAG_IMAGELENGTH, 8192);
        // A compression of 0 keeps the fixture's own compression.
        return compression != 0 ? WithTag(bytes, TIFFTAG_COMPRESSION, compression) : bytes;
    };
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        // Whether the header answer may succeed. Only ZSTD, and only where libtiff has it, cannot
        // be refused from the sizes alone.
        bool info;
    } cases[] = {
        {"fax", sized(PfTest::kFaxTiff, 0), false},
        {"jpeg", sized(PfTest::kJpegTiff, 0), false},
        {"old jpeg", sized(PfTest::kJpegTiff, COMPRESSION_OJPEG), false},
        {"zstd", sized(PfTest::kJpegTiff, COMPRESSION_ZSTD), TIFFIsCODECConfigured(COMPRESSION_ZSTD) == 1},
        {"not built", sized(PfTest::kJpegTiff, COMPRESSION_JP2000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cTiffCodec codec;
        int32_t width = 0, height = 0;
        bool alpha = false;
        EXPECT_EQ(codec.DecodeInfo(c.bytes.data(), c.bytes.size(), width, height, alpha), c.info);
        cKitImage image;
        EXPECT_FALSE(codec.Decode(image, c.bytes.data(), c.bytes.size()));
        // Each case must report the same failure kind.
        EXPECT_EQ(codec.GetFailure(), PictureFile::ReadFailure::CannotRead);
    }

    // A fax page that has its rows decodes.
    cMemTiff memory;
    // A 64 x 40 one-bit page in a single CCITT Group 4 strip, with 0 meaning white.
    TIFF* tif = OpenGreyPage(memory, 64, 40, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4);
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 40u);
    // The left half black.
    const std::vector<uint8_t> row = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    for (uint32_t y = 0; y < 40; ++y)
        TIFFWriteScanline(tif, const_cast<uint8_t*>(row.data()), y, 0);
    TIFFClose(tif);
    cKitImage page;
    ASSERT_TRUE(cTiffCodec().Decode(page, memory.bytes.data(), memory.bytes.size()));
    const auto pixels = PfTest::KitPixels(page);
    ASSERT_EQ(pixels.size(), 64u * 40u);
    // The first pixel is opaque black and the last is opaque white.
    EXPECT_EQ(pixels[0], 0xFF000000u);
    EXPECT_EQ(pixels[64 * 40 - 1], 0xFFFFFFFFu);
}

TEST(TiffCodec, UncompressedSubsampledYcbcrIsNotTakenForTruncated)
{
    // 4:2:0 stores half the bytes of full RGB; a size check counting three samples per pixel would refuse it.
    constexpr uint32_t side = 128;
    cMemTiff memory;
    TIFF* tif = memory.Open("w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, side);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, side);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    TIFFSetField(tif, TIFFTAG_YCBCRSUBSAMPLING, 2, 2);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, side);
    // Blocks of 2 x 2 luma samples, then Cb and Cr: neutral grey throughout.
    std::vector<uint8_t> data(size_t(side / 2) * (side / 2) * 6, 128);
    ASSERT_EQ(TIFFWriteRawStrip(tif, 0, data.data(), tmsize_t(data.size())), tmsize_t(data.size()));
    TIFFClose(tif);
    // Confirms the stored size really is about 1.5 bytes per pixel, with 1024 bytes allowed for
    // the header and directory.
    ASSERT_LT(memory.bytes.size(), size_t(side) * side * 3 / 2 + 1024);

    cTiffCodec codec;
    cKitImage image;
    ASSERT_TRUE(codec.Decode(image, memory.bytes.data(), memory.bytes.size()));
    ASSERT_EQ(image.GetWidth(), int32_t(side));
    // Every 37th row and 29th column is sampled. Each channel must be within 1 of grey 128.
    for (int32_t y = 0; y < image.GetHeight(); y += 37)
        for (int32_t x = 0; x < image.GetWidth(); x += 29)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(image.GetRow(y)[x * 3 + c], 128, 1);
}

TEST(TiffCodec, GdkPixbufFailFilesEndFalse)
{
    // Every file in the first set must fail to decode.
    for (const auto& path : PfTest::GdkPixbufImages(true, {".tif", ".tiff"})) {
        SCOPED_TRACE(path.string());
        const auto bytes = PfTest::ReadBytes(path.u16string());
        cTiffCodec codec;
        cKitImage image;
        EXPECT_FALSE(codec.Decode(image, bytes.data(), bytes.size()));
    }
    // Files in the second set may decode or not, but a success must leave a valid image.
    for (const auto& path : PfTest::GdkPixbufImages(false, {".tiff"})) {
        const auto bytes = PfTest::ReadBytes(path.u16string());
        cKitImage image;
        if (cTiffCodec().Decode(image, bytes.data(), bytes.size())) {
            EXPECT_TRUE(image.IsValid());
        }
    }
}

}  // namespace
