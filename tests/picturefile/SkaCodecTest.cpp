// SKA files: the exact layout, round trips and the header checks.
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/SkaCodec.h"

#include <gtest/gtest.h>

#include <cstdio>

using Painter::cPicture;
using PictureFile::cKitColour;
using PictureFile::cKitImage;
using PictureFile::cSkaCodec;

namespace
{

// Encodes image into a temporary file and returns that file's bytes. If the file cannot be opened,
// ok is false and no bytes come back. Otherwise ok holds Encode's result, and the bytes are read
// back either way while the folder still exists.
std::vector<uint8_t> EncodeToBytes(cKitImage& image, bool& ok)
{
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"e.ska");
    Storage::cFile file;
    ok = false;
    if (!file.Open(path.c_str(), "wb"))
        return {};
    ok = cSkaCodec().Encode(image, file.GetStream());
    file.Close();
    return PfTest::ReadBytes(path);
}

// A 3 x 2 file: palette entry i is (i, 255 - i, i / 2), indices 0 1 2 / 3 4 255.
std::vector<uint8_t> ThreeByTwo()
{
    // Nine header bytes: width 3 and height 2 as low-byte-first 16-bit words, then the bytes 3 and
    // 0 0 0 1 that RefusesBadHeaders treats as fixed. The 256 palette entries of 3 bytes and the 6
    // indices follow, 9 + 768 + 6 = 783 bytes.
    std::vector<uint8_t> b = {3, 0, 2, 0, 3, 0, 0, 0, 1};
    for (int i = 0; i < 256; ++i) {
        b.push_back(uint8_t(i));
        b.push_back(uint8_t(255 - i));
        b.push_back(uint8_t(i / 2));
    }
    for (uint8_t index : {0, 1, 2, 3, 4, 255})
        b.push_back(index);
    return b;
}

TEST(SkaCodec, EncodesThreeByTwoByteExactly)
{
    cKitImage image;
    ASSERT_TRUE(image.Create(3, 2, 8));
    for (int i = 0; i < 256; ++i)
        image.SetPaletteColour(i, cKitColour{uint8_t(i / 2), uint8_t(255 - i), uint8_t(i), 0});
    // Row 0 is filled first, matching the order of the indices in the file.
    const uint8_t indices[2][3] = {{0, 1, 2}, {3, 4, 255}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.GetRow(y)[x] = indices[y][x];
    bool ok = false;
    const auto bytes = EncodeToBytes(image, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes.size(), 783u);
    EXPECT_EQ(bytes, ThreeByTwo());
}

TEST(SkaCodec, DecodeThenEncodeGivesTheSameBytes)
{
    const auto file = ThreeByTwo();
    cKitImage image;
    // Decoding must keep 8 bits per pixel and all 256 palette entries, or re-encoding could not
    // give back all 783 bytes.
    ASSERT_TRUE(cSkaCodec().Decode(image, file.data(), file.size()));
    EXPECT_EQ(image.GetBitsPerPixel(), 8);
    EXPECT_EQ(image.GetRow(1)[2], 255);
    EXPECT_EQ(image.GetPaletteColour(1).red, 1);
    EXPECT_EQ(image.GetPaletteColour(1).green, 254);
    bool ok = false;
    EXPECT_EQ(EncodeToBytes(image, ok), file);
    EXPECT_TRUE(ok);
}

TEST(SkaCodec, RefusesBadHeaders)
{
    struct cMend
    {
        size_t at;
        uint8_t value;
    };
    // Each mend writes two bytes, and cases that need only one change repeat it. Writing byte 5 =
    // 1 and byte 8 = 0 turns the fixed 0 0 0 1 into 1 0 0 0.
    const cMend mends[][2] = {
        {{4, 2}, {4, 2}},                      // fixed byte 2
        {{5, 1}, {8, 0}},                      // fixed word 01 00 00 00
        {{1, 0x80}, {1, 0x80}},                // width 32768 and more
        {{3, 0x80}, {3, 0x80}},                // height with the top bit set
        {{0, 0}, {0, 0}},                      // width 0
    };
    for (const auto& mend : mends) {
        auto file = ThreeByTwo();
        for (const cMend& m : mend)
            file[m.at] = m.value;
        cKitImage image;
        EXPECT_FALSE(cSkaCodec().Decode(image, file.data(), file.size())) << mend[0].at;
        // A refused header must leave the image invalid, not half built.
        EXPECT_FALSE(image.IsValid());
    }
    cKitImage image;
    const auto file = ThreeByTwo();
    // Eight bytes are one short of the 9-byte header.
    EXPECT_FALSE(cSkaCodec().Decode(image, file.data(), 8));
}

TEST(SkaCodec, ShortFileLoadsWithZerosWithinItsSize)
{
    // Cut in the pixels: the missing indices are 0.
    auto file = ThreeByTwo();
    // Dropping 2 bytes removes the indices of the last two pixels of row 1.
    file.resize(file.size() - 2);
    cKitImage image;
    ASSERT_TRUE(cSkaCodec().Decode(image, file.data(), file.size()));
    EXPECT_EQ(image.GetRow(1)[0], 3);
    EXPECT_EQ(image.GetRow(1)[1], 0);
    EXPECT_EQ(image.GetRow(1)[2], 0);
    // Cut in the palette: the missing entries are black.
    file.resize(9 + 30);
    ASSERT_TRUE(cSkaCodec().Decode(image, file.data(), file.size()));
    EXPECT_EQ(image.GetPaletteColour(9).red, 9);
    EXPECT_EQ(image.GetPaletteColour(10).red, 0);
    EXPECT_EQ(image.GetPaletteColour(10).green, 0);
    EXPECT_EQ(image.GetRow(0)[1], 0);
    // A picture larger than the file itself is refused before anything is allocated.
    file[0] = 0xFF;
    file[1] = 0x7F;
    file[2] = 0xFF;
    file[3] = 0x7F;
    EXPECT_FALSE(cSkaCodec().Decode(image, file.data(), file.size()));
}

TEST(SkaCodec, EncoderRefusesDeepImagesWithItsText)
{
    cKitImage image;
    ASSERT_TRUE(image.Create(2, 2, 24));
    bool ok = true;
    EncodeToBytes(image, ok);
    EXPECT_FALSE(ok);
    // The error text is kept on the image that was passed to Encode.
    EXPECT_EQ(image.GetLastError(), "SKA Images must be 8 bit or less");
    cKitImage empty;
    // An image that was never created counts as null.
    EncodeToBytes(empty, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(empty.GetLastError(), "null image!!!");
}

TEST(SkaCodec, AdapterRoundTripOfFewColoursIsExact)
{
    PfTest::cTempFolder folder;
    // Five opaque colours fit easily in a 256-entry palette, so the test expects an exact round
    // trip even with error diffusion on.
    const uint32_t colours[] = {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFFC08040, 0xFF00FF00};
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < 37 * 11; ++i)
        pixels.push_back(colours[(i * 7 + i / 37) % 5]);
    const cPicture source = PfTest::MakeBgra(37, 11, pixels);
    const std::u16string path = folder.Join(u"r.ska");
    PictureFile::cCxImageFile file;
    ASSERT_TRUE(file.Save(source, path.c_str()));
    // 777 is the 9 header bytes plus the 768 palette bytes; one index per pixel follows.
    EXPECT_EQ(PfTest::ReadBytes(path).size(), 777u + 37u * 11u);
    EXPECT_EQ(file.GetOptions().bitsPerPixel, 8);
    EXPECT_EQ(file.GetOptions().paletteColours, 256);
    EXPECT_TRUE(file.GetOptions().errorDiffusion);
    EXPECT_EQ(file.GetOptions().quantize, 1);
    cPicture back;
    ASSERT_TRUE(PictureFile::cCxImageFile().Load(back, path.c_str()));
    // An 8-bit SKA file loads back as 24-bit colour, not as indexed pixels.
    EXPECT_EQ(back.GetFormat(), Painter::PixelFormat::Bgr24);
    EXPECT_EQ(PfTest::Pixels(back), pixels);
}

}  // namespace
