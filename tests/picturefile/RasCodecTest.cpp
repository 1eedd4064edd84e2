// Sun raster files: depths, types and colour maps from hand-made bytes, run-length escapes, hostile headers and
// the round trip.
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/RasCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace RasCodecTest {

using Painter::cPicture;
using PictureFile::cCxImageFile;
using PictureFile::cKitImage;
using PictureFile::cRasCodec;

namespace
{

using PfTest::KitPixels;

void PutBig(std::vector<uint8_t>& b, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(uint8_t(v >> shift));
}

std::vector<uint8_t> Ras(uint32_t width, uint32_t height, uint32_t depth, uint32_t type, uint32_t mapType,
                         const std::vector<uint8_t>& map, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> b;
    PutBig(b, 0x59A66A95);
    PutBig(b, width);
    PutBig(b, height);
    PutBig(b, depth);
    PutBig(b, 0);  // data length: old files leave it 0
    PutBig(b, type);
    PutBig(b, mapType);
    PutBig(b, uint32_t(map.size()));
    b.insert(b.end(), map.begin(), map.end());
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

struct cFixture
{
    const char* name;
    std::vector<uint8_t> file;
    int32_t width;
    std::vector<uint32_t> expected;
};

std::vector<cFixture> Fixtures()
{
    // Three entries: reds, then greens, then blues.
    const std::vector<uint8_t> map = {0x10, 0x20, 0x30, 0x11, 0x21, 0x31, 0x12, 0x22, 0x32};
    return {
        // 3 x 2 at 24 bits: 9 bytes a row padded to 10.
        {"24-bit type 1 (blue, green, red)",
         Ras(3, 2, 24, 1, 0, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0}),
         3,
         {0xFF030201, 0xFF060504, 0xFF090807, 0xFF0C0B0A, 0xFF0F0E0D, 0xFF121110}},
        {"24-bit type 3 (red, green, blue)",
         Ras(1, 2, 24, 3, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0}),
         1,
         {0xFF010203, 0xFF040506}},
        {"24-bit type 0 with a skipped raw map",
         Ras(1, 1, 24, 0, 2, {9, 9, 9, 9}, {1, 2, 3, 0}),
         1,
         {0xFF030201}},
        {"32-bit: the first byte is padding",
         Ras(2, 1, 32, 1, 0, {}, {0x55, 1, 2, 3, 0xAA, 4, 5, 6}),
         2,
         {0xFF030201, 0xFF060504}},
        {"32-bit type 3",
         Ras(1, 1, 32, 3, 0, {}, {0x55, 1, 2, 3}),
         1,
         {0xFF010203}},
        {"8-bit with a colour map",
         Ras(3, 1, 8, 1, 1, map, {2, 0, 1, 0}),
         3,
         {0xFF303132, 0xFF101112, 0xFF202122}},
        {"8-bit without map is grey",
         Ras(2, 1, 8, 1, 0, {}, {0, 0x80}),
         2,
         {0xFF000000, 0xFF808080}},
        {"1-bit without map: 1 is black",
         Ras(17, 1, 1, 1, 0, {}, {0x80, 0x00, 0x80, 0}),
         17,
         {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
          0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
          0xFF000000}},
        {"1-bit with a colour map",
         Ras(2, 1, 1, 1, 1, {0x10, 0x20, 0x11, 0x21, 0x12, 0x22}, {0x40, 0}),
         2,
         {0xFF101112, 0xFF202122}},
        // Run-length: 0x80 0x00 is one 0x80, 0x80 n v is n + 1 copies of v; a run crosses into the next row and
        // the last one goes past the end.
        {"run-length 8-bit",
         Ras(3, 2, 8, 2, 0, {}, {0x80, 0x00, 0x80, 0x03, 0x40, 0x80, 0x09, 0x30}),
         3,
         {0xFF808080, 0xFF404040, 0xFF404040, 0xFF404040, 0xFF303030, 0xFF303030}},
        {"run-length 24-bit",
         Ras(2, 1, 24, 2, 0, {}, {0x80, 0x05, 0x11}),
         2,
         {0xFF111111, 0xFF111111}},
    };
}

TEST(RasCodec, DepthsTypesAndMapsDecodeToTheirPixels)
{
    for (const cFixture& f : Fixtures()) {
        SCOPED_TRACE(f.name);
        cKitImage image;
        ASSERT_TRUE(cRasCodec().Decode(image, f.file.data(), f.file.size()));
        EXPECT_EQ(image.GetWidth(), f.width);
        EXPECT_EQ(image.GetHeight(), int32_t(f.expected.size()) / f.width);
        EXPECT_EQ(KitPixels(image), f.expected);
    }
}

TEST(RasCodec, HostileFilesEndFalse)
{
    const auto good = Ras(3, 2, 8, 2, 1, {1, 2, 3}, {0x80, 0x00, 0x80, 0x02, 0x40, 0x07, 0x80, 0x01, 0x30, 0x00});
    cKitImage image;
    ASSERT_TRUE(cRasCodec().Decode(image, good.data(), good.size()));
    struct cMend
    {
        const char* name;
        size_t at;
        uint32_t value;
    };
    const cMend mends[] = {
        {"magic", 0, 0x59A66A96},
        {"width 0", 4, 0},
        {"height 32768", 8, 32768},
        {"depth 16", 12, 16},
        {"type 4", 20, 4},
        {"map type 3", 24, 3},
        {"map beyond the file", 28, 0x100},
        {"map length wraps", 28, 0xFFFFFFF0u},
        {"more rows than the data can hold", 8, 30000},
    };
    for (const cMend& m : mends) {
        SCOPED_TRACE(m.name);
        auto file = good;
        for (int i = 0; i < 4; ++i)
            file[m.at + size_t(i)] = uint8_t(m.value >> (24 - 8 * i));
        EXPECT_FALSE(cRasCodec().Decode(image, file.data(), file.size()));
        EXPECT_FALSE(image.IsValid());
    }
    // Cut anywhere, an escape's count or value included, the file fails.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(cRasCodec().Decode(image, good.data(), length)) << length;
    // Stored rows must all be there.
    const auto stored = Ras(3, 2, 24, 1, 0, {}, std::vector<uint8_t>(19, 0));
    EXPECT_FALSE(cRasCodec().Decode(image, stored.data(), stored.size()));
}

TEST(RasCodec, RoundTripThroughTheAdapterIsExact)
{
    PfTest::cTempFolder folder;
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < 33 * 5; ++i)
        pixels.push_back(0xFF000000 | (uint32_t(i) * 2654435761u >> 8));
    const cPicture source = PfTest::MakeBgra(33, 5, pixels);
    const std::u16string path = folder.Join(u"r.ras");
    ASSERT_TRUE(cCxImageFile().Save(source, path.c_str()));
    const auto bytes = PfTest::ReadBytes(path);
    // 24-bit type 1 without map, 99 bytes a row padded to 100; the length field is filled.
    ASSERT_EQ(bytes.size(), 32u + 100u * 5u);
    EXPECT_EQ(bytes[15], 24);
    EXPECT_EQ(bytes[23], 1);
    EXPECT_EQ(bytes[18], 500 >> 8);
    EXPECT_EQ(bytes[19], 500 & 0xFF);
    cPicture back;
    ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
    EXPECT_EQ(back.GetFormat(), Painter::PixelFormat::Bgr24);
    EXPECT_EQ(PfTest::Pixels(back), pixels);
}

}  // namespace

}  // namespace RasCodecTest
