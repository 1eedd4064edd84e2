// PCX files: the plane layouts other programs write, runs across planes and past the end, hostile headers and
// the RGB round trip.
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/PcxCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Painter::cPicture;
using PictureFile::cCxImageFile;
using PictureFile::cKitImage;
using PictureFile::cPcxCodec;

namespace
{

using PfTest::KitPixels;

std::vector<uint8_t> Header(int32_t width, int32_t height, uint8_t bits, uint8_t planes, uint32_t bytesPerLine)
{
    std::vector<uint8_t> h(128, 0);
    h[0] = 0x0A;
    h[1] = 5;
    h[2] = 1;
    h[3] = bits;
    // A window that does not start at 0: the sides are max - min + 1.
    PfTest::Set32(h, 4, 0x00070003);
    h[8] = uint8_t(width - 1 + 3);
    h[9] = uint8_t((width - 1 + 3) >> 8);
    h[10] = uint8_t(height - 1 + 7);
    h[11] = uint8_t((height - 1 + 7) >> 8);
    h[65] = planes;
    h[66] = uint8_t(bytesPerLine);
    h[67] = uint8_t(bytesPerLine >> 8);
    return h;
}

// Bytes as literals, escaping those that look like counts.
void Literal(std::vector<uint8_t>& b, const std::vector<uint8_t>& data)
{
    for (uint8_t v : data) {
        if (v >= 0xC0)
            b.push_back(0xC1);
        b.push_back(v);
    }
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
    std::vector<cFixture> fixtures;
    {
        // 1 bit x 1 plane, 10 x 2 (2 bytes a line): 1 is white.
        auto f = Header(10, 2, 1, 1, 2);
        Literal(f, {0xA0, 0x40, 0x00, 0xC0});
        std::vector<uint32_t> e(20, 0xFF000000);
        e[0] = e[2] = e[9] = e[18] = e[19] = 0xFFFFFFFF;
        fixtures.push_back({"1x1", f, 10, e});
    }
    {
        // 1 bit x 4 planes, 3 x 1: indices 5, 10, 15 from the header's 16 colours.
        auto f = Header(3, 1, 1, 4, 2);
        for (int i = 0; i < 16; ++i) {
            f[16 + i * 3] = uint8_t(i * 16);
            f[17 + i * 3] = uint8_t(255 - i);
            f[18 + i * 3] = uint8_t(i);
        }
        // Plane p holds bit p of each index: 5 = 0101, 10 = 1010, 15 = 1111.
        Literal(f, {0xA0, 0, 0x60, 0, 0xA0, 0, 0x60, 0});
        auto colour = [](uint32_t i) { return 0xFF000000 | (i * 16) << 16 | (255 - i) << 8 | i; };
        fixtures.push_back({"1x4", f, 3, {colour(5), colour(10), colour(15)}});
    }
    {
        // 4 bits x 1 plane, 3 x 1: indices 1, 14, 3.
        auto f = Header(3, 1, 4, 1, 2);
        for (int i = 0; i < 16; ++i)
            f[16 + i * 3] = uint8_t(i * 10);
        Literal(f, {0x1E, 0x30});
        fixtures.push_back({"4x1", f, 3, {0xFF0A0000, 0xFF8C0000, 0xFF1E0000}});
    }
    {
        // 8 bits x 1 plane with the 256-colour palette, a run of 3 crossing into the next line.
        auto f = Header(3, 2, 8, 1, 4);
        Literal(f, {200, 1, 2});
        f.push_back(0xC3);
        f.push_back(7);
        Literal(f, {9, 0});
        f.push_back(0x0C);
        for (int i = 0; i < 256; ++i) {
            f.push_back(uint8_t(i));
            f.push_back(uint8_t(i ^ 0x55));
            f.push_back(uint8_t(255 - i));
        }
        auto colour = [](uint32_t i) { return 0xFF000000 | i << 16 | (i ^ 0x55) << 8 | (255 - i); };
        fixtures.push_back({"8x1 palette", f, 3, {colour(200), colour(1), colour(2), colour(7), colour(7), colour(9)}});
    }
    {
        // 8 bits x 1 plane without palette: grey levels.
        auto f = Header(2, 1, 8, 1, 2);
        Literal(f, {0, 200});
        fixtures.push_back({"8x1 grey", f, 2, {0xFF000000, 0xFFC8C8C8}});
    }
    {
        // 8 bits x 3 planes, 3 x 2 (4 bytes a plane); the red run of line 0 crosses into green.
        auto f = Header(3, 2, 8, 3, 4);
        f.push_back(0xC6);
        f.push_back(0x10);      // red 10 10 10 pad, green 10 10
        Literal(f, {0x21, 0});  // green 21, pad
        Literal(f, {0x30, 0x31, 0x32, 0});
        Literal(f, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 0xC9, 0});
        fixtures.push_back({"8x3", f, 3, {0xFF101030, 0xFF101031, 0xFF102132, 0xFF010407, 0xFF020508, 0xFF0306C9}});
    }
    {
        // 8 bits x 4 planes: the fourth plane is alpha; the last run goes past the end of the picture.
        auto f = Header(2, 1, 8, 4, 2);
        Literal(f, {1, 2, 3, 4, 5, 6});
        Literal(f, {0x80});
        f.push_back(0xFF);
        f.push_back(0xFF);
        fixtures.push_back({"8x4", f, 2, {0x80010305, 0xFF020406}});
    }
    return fixtures;
}

TEST(PcxCodec, LayoutsDecodeToTheirPixels)
{
    for (const cFixture& f : Fixtures()) {
        SCOPED_TRACE(f.name);
        cKitImage image;
        ASSERT_TRUE(cPcxCodec().Decode(image, f.file.data(), f.file.size()));
        EXPECT_EQ(image.GetWidth(), f.width);
        EXPECT_EQ(image.GetHeight(), int32_t(f.expected.size()) / f.width);
        EXPECT_EQ(KitPixels(image), f.expected);
    }
}

TEST(PcxCodec, HostileFilesEndFalse)
{
    const auto good = Fixtures()[5].file;
    cKitImage image;
    ASSERT_TRUE(cPcxCodec().Decode(image, good.data(), good.size()));
    struct cMend
    {
        const char* name;
        size_t at;
        uint32_t value;
        int bytes;
    };
    const cMend mends[] = {
        {"manufacturer", 0, 0x0B, 1},
        {"not run-length", 2, 0, 1},
        {"xmax below xmin", 8, 2, 2},
        {"ymax below ymin", 10, 6, 2},
        {"width 32768", 8, 32768 + 2, 2},
        {"2 bits", 3, 2, 1},
        {"8 bits x 2 planes", 65, 2, 1},
        {"8 bits x 5 planes", 65, 5, 1},
        {"bytes a line below the width", 66, 2, 2},
        {"more lines than the data can hold", 10, 32000 + 7, 2},
    };
    for (const cMend& m : mends) {
        SCOPED_TRACE(m.name);
        auto file = good;
        for (int i = 0; i < m.bytes; ++i)
            file[m.at + size_t(i)] = uint8_t(m.value >> (8 * i));
        EXPECT_FALSE(cPcxCodec().Decode(image, file.data(), file.size()));
        EXPECT_FALSE(image.IsValid());
    }
    // Cut anywhere, a run's value included, the file fails.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(cPcxCodec().Decode(image, good.data(), length)) << length;
}

TEST(PcxCodec, RgbRoundTripThroughTheAdapterIsExact)
{
    PfTest::cTempFolder folder;
    std::vector<uint32_t> pixels;
    // Odd width (a padded plane), long runs, and bytes of 0xC0 and more that need escaping.
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 101; ++x)
            pixels.push_back(0xFF000000 | (x < 70 ? 0xC0C1FF : uint32_t(x * 2654435761u + y) & 0xFFFFFF));
    const cPicture source = PfTest::MakeBgra(101, 7, pixels);
    const std::u16string path = folder.Join(u"r.pcx");
    ASSERT_TRUE(cCxImageFile().Save(source, path.c_str()));
    const auto bytes = PfTest::ReadBytes(path);
    ASSERT_GT(bytes.size(), 128u);
    EXPECT_EQ(bytes[65], 3);
    EXPECT_EQ(bytes[66], 102);
    EXPECT_LT(bytes.size(), 128u + 7u * 3u * 102u);
    cPicture back;
    ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
    EXPECT_EQ(back.GetFormat(), Painter::PixelFormat::Bgr24);
    EXPECT_EQ(PfTest::Pixels(back), pixels);
}

}  // namespace
