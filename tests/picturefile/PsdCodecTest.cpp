// Layered-document reading from hand-made files: every colour mode, raw and PackBits data, both versions,
// 16-bit samples, the alpha rule of the layer count, and files that must be refused.
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/PictureInfo.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/PsdCodec.h"
#include "tests/support/PackBits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace PsdCodecTest {

using Painter::cPicture;
using Painter::PixelFormat;
using PictureFile::cCxImageFile;
using PictureFile::cKitImage;
using PictureFile::cPictureInfo;
using PictureFile::cPsdCodec;

namespace
{

// Writes the low `bytes` bytes of v, most significant first, and drops any higher bits.
void PutBig(std::vector<uint8_t>& b, uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// The defaults give a version 1, 8-bit, three-channel RGB file of 5 x 3 with raw data and an empty
// layer section.
struct cPsdSpec
{
    uint32_t version = 1;
    uint32_t mode = 3;
    uint32_t depth = 8;
    int32_t width = 5;
    int32_t height = 3;
    uint32_t channels = 3;
    uint32_t compression = 0;
    // Zero writes an empty layer section. Any other value writes a layer-info block that holds
    // only this signed count. A negative count makes the first extra channel alpha.
    int32_t layerCount = 0;
    std::vector<uint8_t> modeData;
};

// 8-bit sample of channel c at (x, y); 16-bit files store it times 257 plus a little that rounds away.
uint8_t Sample(int32_t x, int32_t y, uint32_t c)
{
    // Wraps modulo 256 through the uint8_t cast.
    return uint8_t(x * 37 + y * 91 + c * 53 + x * y * 11);
}

size_t RowBytes(const cPsdSpec& s)
{
    // Rounds up to whole bytes: 300 pixels take 38 bytes at 1 bit and 600 bytes at 16 bits.
    return (size_t(s.width) * s.depth + 7) / 8;
}

// One stored row of a channel.
std::vector<uint8_t> Row(const cPsdSpec& s, int32_t y, uint32_t c)
{
    std::vector<uint8_t> row(RowBytes(s), 0);
    for (int32_t x = 0; x < s.width; ++x) {
        const uint8_t v = Sample(x, y, c);
        if (s.depth == 1) {
            // A bitmap pixel is set when sample bit 0x10 is set, packed from the most significant
            // bit.
            if (v & 0x10)
                row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        } else if (s.depth == 16) {
            // Odd pixels get 100 added, which rounding removes but taking the high byte does not.
            // For v = 200, 51500 has high byte 201, while 51500 / 257 = 200.39 rounds to 200. The
            // v < 255 guard keeps the sum within 16 bits.
            const uint32_t wide = v * 257u + (x & 1 && v < 255 ? 100 : 0);
            row[size_t(x) * 2] = uint8_t(wide >> 8);
            row[size_t(x) * 2 + 1] = uint8_t(wide);
        } else {
            row[size_t(x)] = v;
        }
    }
    return row;
}

std::vector<uint8_t> MakePsd(const cPsdSpec& s)
{
    // Version 2 widens the section lengths to 8 bytes and the PackBits row counts to 4 bytes.
    const int lengthBytes = s.version == 2 ? 8 : 4;
    std::vector<uint8_t> b = {'8', 'B', 'P', 'S'};
    PutBig(b, s.version, 2);
    // Six reserved bytes bring the fixed header to 26 bytes.
    PutBig(b, 0, 6);
    PutBig(b, s.channels, 2);
    PutBig(b, uint32_t(s.height), 4);
    PutBig(b, uint32_t(s.width), 4);
    PutBig(b, s.depth, 2);
    PutBig(b, s.mode, 2);
    PutBig(b, s.modeData.size(), 4);
    b.insert(b.end(), s.modeData.begin(), s.modeData.end());
    // Empty image-resources section.
    PutBig(b, 0, 4);
    if (s.layerCount == 0) {
        PutBig(b, 0, lengthBytes);
    } else {
        // The section length covers the layer-info length field, the 2-byte count and a 4-byte
        // zero mask length.
        PutBig(b, uint64_t(lengthBytes) + 2 + 4, lengthBytes);
        PutBig(b, 2, lengthBytes);
        // The count is stored as 16-bit two's complement, so -1 is written as 0xFFFF.
        PutBig(b, uint16_t(int16_t(s.layerCount)), 2);
        PutBig(b, 0, 4);
    }
    PutBig(b, s.compression, 2);
    std::vector<std::vector<uint8_t>> rows;
    // Rows are stored channel-major: every row of channel 0, then channel 1, and so on.
    for (uint32_t c = 0; c < s.channels; ++c)
        for (int32_t y = 0; y < s.height; ++y)
            rows.push_back(s.compression == 1 ? KwTest::PackBits(Row(s, y, c)) : Row(s, y, c));
    // With PackBits, the packed size of every row is listed before any row data.
    if (s.compression == 1)
        for (const auto& row : rows)
            PutBig(b, row.size(), s.version == 2 ? 4 : 2);
    for (const auto& row : rows)
        b.insert(b.end(), row.begin(), row.end());
    return b;
}

std::vector<uint8_t> Palette()
{
    // The 768 bytes are planar: 256 reds, then 256 greens, then 256 blues.
    std::vector<uint8_t> p(768);
    for (int i = 0; i < 256; ++i) {
        p[size_t(i)] = uint8_t(i * 3);
        p[size_t(256 + i)] = uint8_t(255 - i);
        p[size_t(512 + i)] = uint8_t(i * 7 + 1);
    }
    return p;
}

// The expected (red, green, blue) of a pixel, from the samples by the mode's own rule.
void Expected(const cPsdSpec& s, int32_t x, int32_t y, uint8_t rgb[3])
{
    const auto ink = [&](uint32_t c) { return Sample(x, y, c); };
    switch (s.mode) {
    case 0: {
        // A set bitmap bit is black.
        const uint8_t v = (ink(0) & 0x10) ? 0 : 255;
        rgb[0] = rgb[1] = rgb[2] = v;
        break;
    }
    case 2: {
        const std::vector<uint8_t> p = Palette();
        rgb[0] = p[ink(0)];
        rgb[1] = p[256 + ink(0)];
        rgb[2] = p[512 + ink(0)];
        break;
    }
    case 3:
        for (uint32_t c = 0; c < 3; ++c)
            rgb[c] = ink(c);
        break;
    case 4:
        for (uint32_t c = 0; c < 3; ++c)
            rgb[c] = uint8_t((ink(c) * ink(3) + 127) / 255);
        break;
    default:
        // Grey, duotone and multichannel all show channel 0 as grey.
        rgb[0] = rgb[1] = rgb[2] = ink(0);
        break;
    }
}

struct cCase
{
    const char* name;
    uint32_t version;
    uint32_t mode;
    uint32_t depth;
    uint32_t channels;
    uint32_t compression;
};

TEST(PsdCodecTest, DecodesEveryModeRawAndPacked)
{
    const cCase cases[] = {
        {"rgb raw", 1, 3, 8, 3, 0},        {"rgb packbits", 1, 3, 8, 3, 1},
        {"rgb 16 packbits", 1, 3, 16, 3, 1}, {"rgb version 2 packbits", 2, 3, 8, 3, 1},
        {"grey raw", 1, 1, 8, 1, 0},       {"grey 16 raw", 1, 1, 16, 1, 0},
        {"duotone", 1, 8, 8, 1, 1},        {"multichannel", 1, 7, 8, 2, 0},
        {"indexed", 1, 2, 8, 1, 1},        {"cmyk", 1, 4, 8, 4, 1},
        {"cmyk 16", 2, 4, 16, 4, 0},       {"bitmap", 1, 0, 1, 1, 1},
        {"rgb with opaque extra", 1, 3, 8, 4, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cPsdSpec spec;
        spec.version = c.version;
        spec.mode = c.mode;
        spec.depth = c.depth;
        spec.channels = c.channels;
        spec.compression = c.compression;
        spec.width = 300;  // more than one PackBits run per row
        spec.height = 4;
        if (c.mode == 2)
            spec.modeData = Palette();
        // Duotone mode data is filler that the expected colours never use.
        if (c.mode == 8)
            spec.modeData.assign(40, 7);
        const std::vector<uint8_t> file = MakePsd(spec);
        cKitImage image;
        ASSERT_TRUE(cPsdCodec().Decode(image, file.data(), file.size()));
        // No case has a negative layer count, so even four-channel RGB must decode without alpha.
        EXPECT_FALSE(image.HasAlpha());
        ASSERT_EQ(image.GetWidth(), spec.width);
        ASSERT_EQ(image.GetHeight(), spec.height);
        // Widening every layout to 24 bits allows one comparison. The stored order is blue, green,
        // red.
        ASSERT_TRUE(image.IncreaseBpp(24));
        int32_t wrong = 0;
        for (int32_t y = 0; y < spec.height; ++y)
            for (int32_t x = 0; x < spec.width; ++x) {
                uint8_t rgb[3];
                Expected(spec, x, y, rgb);
                const uint8_t* p = image.GetRow(y) + x * 3;
                if (p[2] != rgb[0] || p[1] != rgb[1] || p[0] != rgb[2])
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PsdCodecTest, FirstExtraChannelIsAlphaOnlyWithNegativeLayerCount)
{
    // Each mode gets two extra channels. Only the negative count turns the first of them, channel
    // `colour`, into alpha with its raw samples.
    for (const int32_t layers : {-1, 2}) {
        for (const uint32_t mode : {1u, 3u, 4u}) {
            SCOPED_TRACE(std::to_string(layers) + " layers, mode " + std::to_string(mode));
            cPsdSpec spec;
            spec.mode = mode;
            const uint32_t colour = mode == 1 ? 1 : mode == 3 ? 3 : 4;
            spec.channels = colour + 2;
            spec.compression = 1;
            spec.layerCount = layers;
            const std::vector<uint8_t> file = MakePsd(spec);
            cKitImage image;
            ASSERT_TRUE(cPsdCodec().Decode(image, file.data(), file.size()));
            ASSERT_EQ(image.HasAlpha(), layers < 0);
            for (int32_t y = 0; layers < 0 && y < spec.height; ++y)
                for (int32_t x = 0; x < spec.width; ++x)
                    EXPECT_EQ(image.GetAlphaRow(y)[x], Sample(x, y, colour));
        }
    }
}

TEST(PsdCodecTest, RefusesUnsupportedAndDamagedFiles)
{
    cPsdSpec rgb;
    rgb.compression = 1;
    const std::vector<uint8_t> good = MakePsd(rgb);
    // Header 26, three empty section lengths, compression: the row byte-count table (two bytes per row of each
    // channel, 3 x 3 rows) starts at 40 and the first row's data at 58.
    const size_t table = 40;
    // Byte 39 is the low byte of the compression field. Bytes 26..29, 30..33 and 34..37 are the
    // mode-data, resources and layer section lengths. Each of the 9 row counts takes 2 bytes, so
    // the table ends at 57.
    ASSERT_EQ(good[table - 1], 1);  // compression field

    struct cBad
    {
        const char* name;
        std::vector<uint8_t> file;
    };
    std::vector<cBad> bad;
    // Builds a file from a copy of the spec, applies the byte edit to it and queues it as a bad
    // case.
    const auto edited = [&](const char* name, auto edit, cPsdSpec spec) {
        std::vector<uint8_t> file = MakePsd(spec);
        edit(file);
        bad.push_back({name, file});
    };
    const auto none = [](std::vector<uint8_t>&) {};
    cPsdSpec s = rgb;
    s.compression = 2;
    edited("zip compression", none, s);
    s = rgb;
    s.mode = 9;
    edited("lab", none, s);
    s = rgb;
    s.depth = 32;
    edited("32-bit samples", none, s);
    s = rgb;
    s.channels = 2;
    edited("too few channels", none, s);
    s = rgb;
    s.width = 0;
    edited("width 0", none, s);
    s = rgb;
    s.width = 32768;
    edited("width 32768", none, s);
    s = rgb;
    s.mode = 2;
    s.modeData.assign(767, 0);
    edited("short palette", none, s);
    // Byte 5 is the low byte of the version.
    edited("version 3", [](std::vector<uint8_t>& f) { f[5] = 3; }, rgb);
    edited("signature", [](std::vector<uint8_t>& f) { f[0] = '7'; }, rgb);
    // Setting the high byte of a section length makes it far larger than the file.
    edited("mode data past the end", [](std::vector<uint8_t>& f) { f[26] = 0x7F; }, rgb);
    edited("layer section past the end", [](std::vector<uint8_t>& f) { f[34] = 0x7F; }, rgb);
    // Row counts: one raised so that their sum passes the data, one lowered below what a row needs.
    edited("row counts past the data", [&](std::vector<uint8_t>& f) { f[table + 17] += 1; }, rgb);
    edited("row count too short", [&](std::vector<uint8_t>& f) { f[table + 1] = 1; }, rgb);
    // Byte 58 is the first row's PackBits header. 0x7F asks for 128 literal bytes, more than the
    // row's count holds.
    edited("run past the row count", [&](std::vector<uint8_t>& f) { f[table + 18] = 0x7F; }, rgb);
    for (const cBad& b : bad) {
        SCOPED_TRACE(b.name);
        cKitImage image;
        EXPECT_FALSE(cPsdCodec().Decode(image, b.file.data(), b.file.size()));
        EXPECT_FALSE(image.IsValid());
    }

    // Every truncation of valid files fails cleanly.
    cPsdSpec raw;
    raw.channels = 4;
    raw.layerCount = -1;
    cPsdSpec wide = rgb;
    wide.version = 2;
    // The three files are PackBits version 1, raw four channels with alpha, and PackBits version
    // 2. Every prefix shorter than the full file must fail.
    for (const std::vector<uint8_t>& file : {good, MakePsd(raw), MakePsd(wide)}) {
        cKitImage image;
        ASSERT_TRUE(cPsdCodec().Decode(image, file.data(), file.size()));
        for (size_t length = 0; length < file.size(); ++length)
            EXPECT_FALSE(cPsdCodec().Decode(image, file.data(), length)) << length;
    }
}

TEST(PsdCodecTest, LoadsThroughAdapterAndNeverSaves)
{
    PfTest::cTempFolder folder;
    cPsdSpec spec;
    spec.channels = 4;
    // A negative layer count with a fourth channel gives alpha, so the adapter must report and
    // load Bgra32.
    spec.layerCount = -3;
    spec.compression = 1;
    const std::u16string path = folder.Join(u"layers.psd");
    ASSERT_TRUE(PfTest::WriteBytes(path, MakePsd(spec)));

    cCxImageFile file;
    cPictureInfo info;
    ASSERT_TRUE(file.ReadInfo(info, path.c_str()));
    EXPECT_EQ(info.width, spec.width);
    EXPECT_EQ(info.height, spec.height);
    EXPECT_EQ(info.format, PixelFormat::Bgra32);
    cPicture picture;
    ASSERT_TRUE(file.Load(picture, path.c_str()));
    ASSERT_EQ(picture.GetFormat(), PixelFormat::Bgra32);
    // The Bgra32 pixel bytes are blue, green, red and alpha, which are channels 2, 1, 0 and 3.
    const uint8_t* p = picture.GetPixel(2, 1);
    EXPECT_EQ(p[0], Sample(2, 1, 2));
    EXPECT_EQ(p[1], Sample(2, 1, 1));
    EXPECT_EQ(p[2], Sample(2, 1, 0));
    EXPECT_EQ(p[3], Sample(2, 1, 3));

    // Saving to a .psd name must fail.
    EXPECT_FALSE(file.Save(picture, folder.Join(u"out.psd").c_str()));
}

}  // namespace

}  // namespace PsdCodecTest
