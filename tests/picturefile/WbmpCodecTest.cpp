// Wireless bitmaps: a hand-made file, the header checks and the black-and-white round trip.
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/WbmpCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Painter::cPicture;
using PictureFile::cCxImageFile;
using PictureFile::cKitImage;
using PictureFile::cWbmpCodec;

namespace
{

// 10 x 2, the width written in a padded 5-byte integer: rows 1011000001 and 0000000010.
const std::vector<uint8_t> kTenByTwo = {0, 0, 0x80, 0x80, 0x80, 0x80, 10, 2, 0xB0, 0x40, 0x00, 0x80};

TEST(WbmpCodec, DecodesRowsWithOneAsWhite)
{
    cKitImage image;
    // One bits are white and zero bits black.
    ASSERT_TRUE(cWbmpCodec().Decode(image, kTenByTwo.data(), kTenByTwo.size()));
    ASSERT_EQ(image.GetWidth(), 10);
    ASSERT_EQ(image.GetHeight(), 2);
    // Widening to 24 bits lets each pixel be checked as three equal bytes.
    ASSERT_TRUE(image.IncreaseBpp(24));
    const char* rows[2] = {"1011000001", "0000000010"};
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const uint8_t level = rows[y][x] == '1' ? 255 : 0;
            const uint8_t* p = image.GetRow(y) + x * 3;
            EXPECT_TRUE(p[0] == level && p[1] == level && p[2] == level) << x << "," << y;
        }
}

TEST(WbmpCodec, HeaderChecks)
{
    // Each bad header must fail and leave the image invalid.
    const std::vector<std::vector<uint8_t>> bad = {
        {1, 0, 1, 1, 0},                               // type 1
        {0, 0x80, 1, 1, 0},                            // extension headers
        {0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 10, 1, 0}, // a six-byte integer
        {0, 0, 0, 1, 0},                               // width 0
        {0, 0, 0x82, 0x80, 0x00, 1, 0, 0, 0, 0, 0},    // width 32768
        {0, 0, 0x81, 0xFF, 0x7F, 1},                   // rows beyond the file
        {0, 0, 10},                                    // no height
        {0, 0, 0x8A},                                  // integer cut
    };
    cKitImage image;
    for (const auto& file : bad) {
        EXPECT_FALSE(cWbmpCodec().Decode(image, file.data(), file.size())) << file.size();
        EXPECT_FALSE(image.IsValid());
    }
    // Every proper prefix of the good file fails, from empty to one byte short.
    for (size_t length = 0; length < kTenByTwo.size(); ++length)
        EXPECT_FALSE(cWbmpCodec().Decode(image, kTenByTwo.data(), length)) << length;
}

TEST(WbmpCodec, BlackAndWhiteRoundTripIsExactAndGreysSplitAtHalf)
{
    PfTest::cTempFolder folder;
    // 200 wide: a two-byte integer.
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < 200 * 3; ++i)
        pixels.push_back((i * 2654435761u) >> 31 ? 0xFFFFFFFF : 0xFF000000);
    const cPicture source = PfTest::MakeBgra(200, 3, pixels);
    const std::u16string path = folder.Join(u"r.wbmp");
    ASSERT_TRUE(cCxImageFile().Save(source, path.c_str()));
    const auto bytes = PfTest::ReadBytes(path);
    // Two header bytes, two width bytes, one height byte, then 200 / 8 = 25 bytes for each of the
    // 3 rows.
    EXPECT_EQ(bytes.size(), 2u + 2u + 1u + 25u * 3u);
    // 0x81 has its high bit set, so another byte follows: 1 * 128 + 0x48 (72) = 200.
    EXPECT_EQ(bytes[2], 0x81);
    EXPECT_EQ(bytes[3], 0x48);
    cPicture back;
    ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
    // Pure black and white pixels come back exactly.
    EXPECT_EQ(PfTest::Pixels(back), pixels);

    // Luma of 128 and more is white.
    const cPicture greys = PfTest::MakeBgra(4, 1, {0xFF7F7F7F, 0xFF808080, 0xFFFF0000, 0xFF00FF00});
    ASSERT_TRUE(cCxImageFile().Save(greys, path.c_str()));
    ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
    // Grey 127 turns black and grey 128 white. Pure red comes back black and pure green white.
    EXPECT_EQ(PfTest::Pixels(back), (std::vector<uint32_t>{0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}));
}

}  // namespace
