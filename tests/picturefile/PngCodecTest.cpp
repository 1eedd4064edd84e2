// PNG reading of files written by libpng itself, and our writer's output read back.
#include "KitTestPng.h"
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/PngCodec.h"

#include <gtest/gtest.h>

#include <string>

using Painter::cPicture;
using Painter::PixelFormat;
using PictureFile::cCxImageFile;
using PictureFile::cPictureInfo;

namespace
{

struct cCase
{
    const char* name;
    int colourType;
    int depth;
    bool interlace;
    int32_t width;
    int32_t height;
    bool paletteAlpha;
    bool key;
    PixelFormat format;
};

// Gives a deterministic sample for pixel (x, y) and a channel, masked to the depth's range. At
// depth 1, (1, 0, 0) gives 37 & 1 = 1. At depth 16, the factor 397 spreads the values over both
// bytes: (1, 0, 0) gives 37 * 397 = 14689.
uint32_t Sample(int32_t x, int32_t y, int32_t channel, int depth)
{
    const uint32_t max = (1u << depth) - 1;
    return uint32_t(x * 37 + y * 91 + channel * 53 + x * y * 11) * (depth == 16 ? 397u : 1u) & max;
}

// Converts a depth-bit sample to the 8 bits the reader is expected to produce. Depths 1, 2, 4 and
// 8 divide exactly: depth 2 maps 1 to 85. Depth 16 rounds value / 257 to the nearest integer, so
// 14689 gives (29378 + 257) / 514 = 57.
uint8_t Scale(uint32_t value, int depth)
{
    if (depth == 16)
        return uint8_t((value * 2 + 257) / 514);
    return uint8_t(value * 255 / ((1u << depth) - 1));
}

// Stores sample number `index` into a PNG row. 16-bit samples are written high byte first, and
// sub-byte depths are packed from the most significant bit. At depth 2, index 5 is bit 10, so it
// goes to bits 5..4 of byte 1.
void PutSample(std::vector<uint8_t>& row, int32_t index, uint32_t value, int depth)
{
    if (depth == 16) {
        row[size_t(index) * 2] = uint8_t(value >> 8);
        row[size_t(index) * 2 + 1] = uint8_t(value);
    } else if (depth == 8) {
        row[size_t(index)] = uint8_t(value);
    } else {
        const int32_t bit = index * depth;
        // ORs into place, so the row must start zeroed and the value must fit in `depth` bits.
        row[size_t(bit / 8)] |= uint8_t(value << (8 - depth - bit % 8));
    }
}

// Builds the fixture and the pixels (0xAARRGGBB) it must decode to.
KitTest::cPngSpec MakeSpec(const cCase& c, std::vector<uint32_t>& expected)
{
    KitTest::cPngSpec spec;
    spec.width = c.width;
    spec.height = c.height;
    spec.colourType = c.colourType;
    spec.depth = c.depth;
    spec.interlace = c.interlace;
    // Both palette and grey have one sample per pixel, and the palette's sample is an index.
    const int channels = c.colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                         : c.colourType == PNG_COLOR_TYPE_RGB     ? 3
                         : c.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                   : 1;
    // A palette has 2 entries at depth 1 and 16 entries at depths 4 and 8. An 8-bit palette file
    // therefore uses only indexes 0..15.
    const uint32_t paletteSize = 1u << std::min(c.depth, 4);
    if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (uint32_t i = 0; i < paletteSize; ++i) {
            // The products wrap modulo 256 through the uint8_t casts, so for example entry 7 gets
            // red 27.
            spec.palette.push_back(uint8_t(i * 40 + 3));
            spec.palette.push_back(uint8_t(255 - i * 13));
            spec.palette.push_back(uint8_t(i * 7 + 100));
        }
        // Only four alpha entries are written, so indexes 4 and above stay opaque through the size
        // check below.
        if (c.paletteAlpha)
            spec.paletteAlpha = {0, 128, 255, 7};
    }
    // Pixel (1, 1) holds the key, and any other grey pixel with the same raw sample also becomes
    // transparent. At depth 8 the key is 37 + 91 + 11 = 139.
    const uint32_t greyKey = Sample(1, 1, 0, c.depth);
    if (c.key) {
        spec.keyed = true;
        spec.key.gray = png_uint_16(greyKey);
    }
    for (int32_t y = 0; y < c.height; ++y) {
        // Bytes per row are rounded up: 13 one-bit samples need 2 bytes. The row is zero-filled so
        // that PutSample's OR and the padding bits start clear.
        std::vector<uint8_t> row(size_t((int64_t(c.width) * channels * c.depth + 7) / 8), 0);
        for (int32_t x = 0; x < c.width; ++x) {
            uint32_t s[4];
            for (int ch = 0; ch < channels; ++ch) {
                s[ch] = Sample(x, y, ch, c.depth);
                // Reducing modulo the palette size guarantees that every index has an entry.
                if (c.colourType == PNG_COLOR_TYPE_PALETTE)
                    s[ch] %= paletteSize;
                PutSample(row, x * channels + ch, s[ch], c.depth);
            }
            // Alpha stays 255 unless the colour type, the alpha table or the key sets it.
            uint32_t r, g, b, a = 255;
            if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
                r = spec.palette[s[0] * 3];
                g = spec.palette[s[0] * 3 + 1];
                b = spec.palette[s[0] * 3 + 2];
                if (s[0] < spec.paletteAlpha.size())
                    a = spec.paletteAlpha[s[0]];
            } else if (channels <= 2) {
                r = g = b = Scale(s[0], c.depth);
                if (channels == 2)
                    a = Scale(s[1], c.depth);
                // The key is compared with the raw sample before scaling, as it is stored in the
                // tRNS chunk.
                if (c.key && s[0] == greyKey)
                    a = 0;
            } else {
                r = Scale(s[0], c.depth);
                g = Scale(s[1], c.depth);
                b = Scale(s[2], c.depth);
                if (channels == 4)
                    a = Scale(s[3], c.depth);
            }
            // Packs the expected colour as 0xAARRGGBB, the layout that PfTest::Pixels is compared
            // against.
            expected.push_back(b | (g << 8) | (r << 16) | (a << 24));
        }
        spec.rows.push_back(row);
    }
    return spec;
}

// Three of the sub-byte grey widths leave padding at the end of each row: 13 bits, 14 bits and 20
// bits. The interlaced 11 x 9 images have partial interlace blocks. Cases that have an alpha
// channel, a palette alpha table or a grey key expect Bgra32, and the rest expect Bgr24.
const cCase kCases[] = {
    {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 5, 3, false, false, PixelFormat::Bgra32},
    {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, 5, 3, false, false, PixelFormat::Bgr24},
    {"grey1", PNG_COLOR_TYPE_GRAY, 1, false, 13, 3, false, false, PixelFormat::Bgr24},
    {"grey2", PNG_COLOR_TYPE_GRAY, 2, false, 7, 3, false, false, PixelFormat::Bgr24},
    {"grey4", PNG_COLOR_TYPE_GRAY, 4, false, 5, 3, false, false, PixelFormat::Bgr24},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, 5, 3, false, false, PixelFormat::Bgr24},
    {"grey16", PNG_COLOR_TYPE_GRAY, 16, false, 5, 3, false, false, PixelFormat::Bgr24},
    {"greyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 5, 3, false, false, PixelFormat::Bgra32},
    {"palette4", PNG_COLOR_TYPE_PALETTE, 4, false, 5, 3, false, false, PixelFormat::Bgr24},
    {"palette8Trns", PNG_COLOR_TYPE_PALETTE, 8, false, 5, 3, true, false, PixelFormat::Bgra32},
    {"grey8Trns", PNG_COLOR_TYPE_GRAY, 8, false, 5, 3, false, true, PixelFormat::Bgra32},
    {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, 5, 3, false, false, PixelFormat::Bgra32},
    {"rgb8Interlaced", PNG_COLOR_TYPE_RGB, 8, true, 11, 9, false, false, PixelFormat::Bgr24},
    {"rgba8Interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, 11, 9, false, false, PixelFormat::Bgra32},
};

TEST(PngCodec, LibpngFixturesDecodeToTheirPixelsAndInfo)
{
    PfTest::cTempFolder folder;
    for (const cCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> expected;
        const auto bytes = KitTest::WritePng(MakeSpec(c, expected));
        ASSERT_FALSE(bytes.empty());
        // Every case overwrites the same file.
        const std::u16string path = folder.Join(u"f.png");
        ASSERT_TRUE(PfTest::WriteBytes(path, bytes));
        cCxImageFile file;
        cPictureInfo info;
        ASSERT_TRUE(file.ReadInfo(info, path.c_str()));
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.format, c.format);
        cPicture picture;
        ASSERT_TRUE(file.Load(picture, path.c_str()));
        EXPECT_EQ(picture.GetFormat(), c.format);
        EXPECT_EQ(PfTest::Pixels(picture), expected);
    }
}

TEST(PngCodec, OurOutputReadsBackExactlyPlainAndInterlaced)
{
    PfTest::cTempFolder folder;
    std::vector<uint32_t> pixels;
    // Every third pixel is forced opaque. The others keep whatever top byte the multiplication
    // leaves, so the alpha values vary.
    for (int32_t i = 0; i < 13 * 7; ++i)
        pixels.push_back(uint32_t(i * 2654435761u) | (i % 3 == 0 ? 0xFF000000u : 0u));
    // Read-back must equal the input exactly. Colour must therefore survive under zero alpha
    // (pixel 0) and under partial alpha (pixel 1).
    pixels[0] = 0x00000000;
    pixels[1] = 0x4DFF0000;
    const cPicture source = PfTest::MakeBgra(13, 7, pixels);
    for (int32_t interlace : {0, 1, 2}) {
        SCOPED_TRACE(interlace);
        cCxImageFile file;
        file.GetOptions().pngInterlace = interlace;
        const std::u16string path = folder.Join(u"o.PNG");
        ASSERT_TRUE(file.Save(source, path.c_str()));
        const auto bytes = PfTest::ReadBytes(path);
        // The IHDR fields follow 8 signature bytes and 8 bytes of chunk length and type. Width is
        // at 16..19, height at 20..23, depth at 24, colour type at 25 and interlace method at 28.
        ASSERT_GT(bytes.size(), 29u);
        EXPECT_EQ(bytes[25], 6);  // colour type RGBA
        // Only option 1 is expected to set the interlace method. Options 0 and 2 both give a plain
        // file.
        EXPECT_EQ(bytes[28], interlace == 1 ? 1 : 0);
        cPicture back;
        ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
        EXPECT_EQ(back.GetFormat(), PixelFormat::Bgra32);
        EXPECT_EQ(PfTest::Pixels(back), pixels);
    }
}

TEST(PngCodec, DamagedFilesFailCleanly)
{
    std::vector<uint32_t> expected;
    const auto good = KitTest::WritePng(MakeSpec(kCases[0], expected));
    PictureFile::cPngCodec codec;
    PictureFile::cKitImage image;
    ASSERT_TRUE(codec.Decode(image, good.data(), good.size()));
    // The cuts fall on an empty buffer, inside the signature, inside IHDR, just past IHDR, and 8
    // bytes before the 12-byte IEND chunk. The image, which is valid after the decode above, must
    // become invalid after each failure.
    for (size_t cut : {size_t(0), size_t(7), size_t(20), size_t(40), good.size() - 20}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(codec.Decode(image, good.data(), cut));
        EXPECT_FALSE(image.IsValid());
    }
    // A width beyond 32767 is refused by the header limits.
    auto wide = good;
    // Sets the big-endian width to 0x00008000, which is 32768.
    wide[16] = 0;
    wide[17] = 0;
    wide[18] = 0x80;
    wide[19] = 0;
    int32_t width = 0, height = 0;
    bool alpha = false;
    EXPECT_FALSE(codec.DecodeInfo(wide.data(), wide.size(), width, height, alpha));
    EXPECT_FALSE(codec.Decode(image, wide.data(), wide.size()));
}

// Reads two hex digits per byte and ignores a trailing odd digit. std::stoul throws on a non-hex
// pair.
std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Inserts a chunk of the given type before IEND (the last 12 bytes), with a length field that may claim more data
// than follows, and a zero CRC (libpng only warns about it for ancillary chunks).
std::vector<uint8_t> WithChunkBeforeEnd(std::vector<uint8_t> bytes, const char* type, uint32_t claimed, size_t stored)
{
    std::vector<uint8_t> chunk = {uint8_t(claimed >> 24), uint8_t(claimed >> 16), uint8_t(claimed >> 8),
                                  uint8_t(claimed)};
    chunk.insert(chunk.end(), type, type + 4);
    // The stored data and the four CRC bytes that follow it are all filled with 'a'.
    chunk.resize(chunk.size() + stored + 4, 'a');
    // Assumes the file ends with a complete IEND chunk: a zero length, the type and the CRC.
    bytes.insert(bytes.end() - 12, chunk.begin(), chunk.end());
    return bytes;
}

// Chunk lengths are checked against the bytes left before libpng sees the file: libpng reserves a chunk's memory
// from its length field, and one damaged field made it allocate 1.2 GB.
TEST(PngCodec, ChunkLengthsBeyondTheFileOrTheCapAreRefused)
{
    // The damaged file found by fuzzing: its text chunk claims 1,229,209,893 bytes.
    const std::vector<uint8_t> found = FromHex(
        "89504e470d0a1a0a0000000d4948445200000020000000200403000000815467c700000015504c5445ffffffffffffffffff00"
        "000099ffcc66cccc3399660068a99c0000000274524e5300ab3797b75800000001624b47440088051d480000000970485973"
        "002512bbef000000180000000e49444125744558746461ae4254789c63605466301260820000010b00675ac1ae4282");
    std::vector<uint32_t> expected;
    const auto good = KitTest::WritePng(MakeSpec(kCases[1], expected));
    struct cDamage
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const size_t cap = PictureFile::cPngCodec::kMaxChunkBytes;
    // textBeyondEnd claims 1000 bytes but stores 10. ancillaryOverCap stores all cap + 1 bytes it
    // claims, so only the cap refuses it. idatBeyondEnd claims almost 2^31 bytes and stores none.
    const cDamage damaged[] = {
        {"found", found},
        // After the pixel data, where libpng itself never looks.
        {"textBeyondEnd", WithChunkBeforeEnd(good, "tEXt", 1000, 10)},
        {"ancillaryOverCap", WithChunkBeforeEnd(good, "zTXt", uint32_t(cap + 1), cap + 1)},
        {"idatBeyondEnd", WithChunkBeforeEnd(good, "IDAT", 0x7FFFFFF0u, 0)},
    };
    // The same codec and image are reused for every damaged file.
    PictureFile::cPngCodec codec;
    PictureFile::cKitImage image;
    for (const cDamage& d : damaged) {
        SCOPED_TRACE(d.name);
        int32_t width = 0, height = 0;
        bool alpha = false;
        EXPECT_FALSE(codec.DecodeInfo(d.bytes.data(), d.bytes.size(), width, height, alpha));
        EXPECT_FALSE(codec.Decode(image, d.bytes.data(), d.bytes.size()));
    }
    // Ancillary chunks up to the cap, and a CRC cut off after IEND, still load.
    auto atCap = WithChunkBeforeEnd(good, "zTXt", uint32_t(cap), cap);
    EXPECT_TRUE(codec.Decode(image, atCap.data(), atCap.size()));
    // Drops half of IEND's CRC. The pixel check that follows applies to this decode.
    EXPECT_TRUE(codec.Decode(image, good.data(), good.size() - 2));
    EXPECT_EQ(PfTest::KitPixels(image), expected);
}

TEST(PngCodec, GdkPixbufFailFilesEndFalseAndValidLoads)
{
    // Each file the helper lists for `true` with the .png ending must fail to load. Each file
    // listed for `false` under valid.1.png must load.
    for (const auto& path : PfTest::GdkPixbufImages(true, {".png"})) {
        SCOPED_TRACE(path.string());
        cPicture picture;
        cCxImageFile file;
        EXPECT_FALSE(file.Load(picture, path.u16string().c_str()));
    }
    const auto modified = PfTest::GdkPixbufImages(false, {"valid.1.png"});
    for (const auto& path : modified) {
        cPicture picture;
        EXPECT_TRUE(cCxImageFile().Load(picture, path.u16string().c_str()));
    }
}

}  // namespace
