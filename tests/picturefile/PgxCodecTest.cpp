// PGX: hand-made files of every sample layout, rejections, and the writer through the adapter.
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/PgxCodec.h"

#include <gtest/gtest.h>

#include <string>

using Painter::cPicture;
using PictureFile::cKitImage;
using PictureFile::cPgxCodec;

namespace
{

// Builds a PGX file from the header text's bytes, without its terminating null, followed by the
// sample bytes as given, so a test controls every byte, line ends and trailing data included.
std::vector<uint8_t> File(const std::string& header, std::initializer_list<uint8_t> samples)
{
    std::vector<uint8_t> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), samples.begin(), samples.end());
    return bytes;
}

// The grey levels of a decoded image, row by row.
std::vector<uint8_t> Levels(const cKitImage& image)
{
    std::vector<uint8_t> levels;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            // Each row byte is read as a palette index, one byte per pixel; a grey image must map
            // every index to equal red, green and blue, and the red channel is taken as the level.
            const auto colour = image.GetPaletteColour(image.GetRow(y)[x]);
            EXPECT_TRUE(colour.red == colour.green && colour.green == colour.blue);
            levels.push_back(colour.red);
        }
    return levels;
}

TEST(PgxCodec, DecodesEverySampleLayout)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> file;
        int32_t width;
        std::vector<uint8_t> levels;
    } cases[] = {
        {"8-bit", File("PG ML + 8 3 1\n", {0, 128, 255}), 3, {0, 128, 255}},
        {"no sign, CR LF", File("PG ML 8 2 1\r\n", {7, 9}), 2, {7, 9}},
        {"signed 8-bit", File("PG ML - 8 3 1\n", {0x80, 0x00, 0x7F}), 3, {0, 128, 255}},
        {"sign touching the depth", File("PG LM -8 2 1\n", {0xFF, 0x01}), 2, {127, 129}},
        {"16-bit big-endian", File("PG ML + 16 3 1\n", {0x00, 0x00, 0x80, 0x00, 0xFF, 0xFF}), 3, {0, 128, 255}},
        {"16-bit little-endian", File("PG LM + 16 2 1\n", {0x00, 0x80, 0xFF, 0x00}), 2, {128, 1}},
        {"12-bit", File("PG ML +12 2 2\n", {0x0F, 0xFF, 0x08, 0x00, 0x00, 0x01, 0x10, 0x00}), 2, {255, 128, 0, 255}},
        {"signed 12-bit", File("PG LM -12 3 1\n", {0x00, 0xF8, 0x00, 0x00, 0xFF, 0x07}), 3, {0, 128, 255}},
        {"1-bit", File("PG ML + 1 2 1\n", {1, 0}), 2, {255, 0}},
        {"trailing bytes", File("PG ML + 8 1 1 \n", {42, 1, 2, 3}), 1, {42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cKitImage image;
        // The cases pin how samples are scaled to 8 bits. Signed samples are offset by half their
        // range, so signed 8-bit 0x80 (-128) gives 0. The 16-bit little-endian sample 0x00FF
        // rounds to 1 rather than 0. The 12-bit sample 0x1000, above its range, still gives 255.
        ASSERT_TRUE(cPgxCodec().Decode(image, c.file.data(), c.file.size()));
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(Levels(image), c.levels);
    }
}

TEST(PgxCodec, RefusesBadHeadersAndShortData)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"truncated samples", File("PG ML + 8 3 2\n", {1, 2, 3, 4, 5})},
        {"truncated 16-bit samples", File("PG ML + 16 2 1\n", {1, 2, 3})},
        {"width 0", File("PG ML + 8 0 1\n", {})},
        {"width 32768", File("PG ML + 8 32768 1\n", {1})},
        {"huge sides without data", File("PG ML + 16 32767 32767\n", {1, 2, 3, 4})},
        {"depth 0", File("PG ML + 0 1 1\n", {1})},
        {"depth 17", File("PG ML + 17 1 1\n", {1, 2, 3})},
        {"byte order XY", File("PG XY + 8 1 1\n", {1})},
        {"no line end", File("PG ML + 8 1 1", {})},
        {"missing height", File("PG ML + 8 1\n", {1})},
        {"other magic", File("PF ML + 8 1 1\n", {1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cKitImage image;
        // A failed decode must also leave the image invalid, so no partly filled image survives a
        // rejected header or data too short for the declared sides and depth.
        EXPECT_FALSE(cPgxCodec().Decode(image, c.file.data(), c.file.size()));
        EXPECT_FALSE(image.IsValid());
    }
}

TEST(PgxCodec, AdapterWritesEightBitGreyAndReadsItBack)
{
    const std::vector<uint32_t> pixels = {0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0x000000FF};
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"g.pgx");
    // The sixth pixel has alpha 0; the writer keeps only the grey of its colour, so its pure blue
    // is written as 29 (117 x 255 >> 10).
    ASSERT_TRUE(PictureFile::cCxImageFile().Save(PfTest::MakeBgra(3, 2, pixels), path.c_str()));
    // Grey = (117 blue + 601 green + 306 red) >> 10.
    EXPECT_EQ(PfTest::ReadBytes(path), File("PG ML + 8 3 2\n", {0, 255, 128, 76, 149, 29}));
    cPicture back;
    ASSERT_TRUE(PictureFile::cCxImageFile().Load(back, path.c_str()));
    EXPECT_EQ(back.GetFormat(), Painter::PixelFormat::Bgr24);
    // Reading back gives opaque Bgr24 pixels, each written level repeated in all three channels,
    // with alpha 255 even for the pixel that was transparent.
    EXPECT_EQ(PfTest::Pixels(back),
              (std::vector<uint32_t>{0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFF4C4C4C, 0xFF959595, 0xFF1D1D1D}));
}

}  // namespace
