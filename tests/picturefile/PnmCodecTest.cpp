// PNM: hand-made files of P1 to P6 with comments and maxvals, rejections, and the writer through the adapter.
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/PnmCodec.h"

#include "fuzz/KitCodecFuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace PnmCodecTest {

using Painter::cPicture;
using PictureFile::cKitImage;
using PictureFile::cPnmCodec;

namespace
{

// Appends the raw bytes after the header text and adds nothing between them, so the text must
// carry its own separators.
std::vector<uint8_t> File(const std::string& text, std::initializer_list<uint8_t> raw = {})
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    return bytes;
}

// The colours (0xRRGGBB) of a decoded image, row by row.
std::vector<uint32_t> Colours(const cKitImage& image)
{
    std::vector<uint32_t> colours;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            // 8-bit images are grey maps decoded to palette indexes, so they are read through the
            // palette. Other images are taken as three stored bytes per pixel.
            const uint8_t* p = image.GetRow(y);
            PictureFile::cKitColour c;
            if (image.GetBitsPerPixel() == 8)
                c = image.GetPaletteColour(p[x]);
            else
                c = PictureFile::cKitColour{p[x * 3], p[x * 3 + 1], p[x * 3 + 2], 0};
            colours.push_back((uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | c.blue);
        }
    return colours;
}

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
// A sample of 128 at maxval 255 gives this level, as does 32896 (128 * 257) at maxval 65535.
constexpr uint32_t kMid = 0x808080;

// The width alone is stored, because the height follows from the number of colours.
struct cDecodeCase
{
    const char* name;
    std::vector<uint8_t> file;
    int32_t width;
    std::vector<uint32_t> colours;
};

const std::vector<cDecodeCase>& DecodeCases()
{
    // Samples scale by value * 255 / maxval, rounded to the nearest. At maxval 3, 1 becomes 85
    // (0x55). At maxval 1000, 500 gives 127.5, which becomes 0x80, and 1000 gives 255. In P1 and
    // P4 a set bit is black. A P4 row of width 10 takes 2 bytes, so 0x80 0x40 makes the first and
    // tenth pixels black. Raw samples above maxval are clamped to white.
    static const std::vector<cDecodeCase> cases = {
        {"P1 digits with and without spaces", File("P1\n# c\n3 2\n1 0 1\n011"), 3,
         {kBlack, kWhite, kBlack, kWhite, kBlack, kBlack}},
        {"P4 padded rows", File("P4 10 2\n", {0x80, 0x40, 0xFF, 0xC0}), 10,
         {kBlack, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kBlack,
          kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}},
        {"P2 maxval 1", File("P2 3 1 1 0 1 1"), 3, {kBlack, kWhite, kWhite}},
        {"P2 maxval 255 comments between every token", File("P2#a\n2#b\n1\n#c\n255#d\n128\n#e\n255\n"), 2,
         {kMid, kWhite}},
        {"P2 maxval 65535", File("P2 3 1 65535 0 32896 65535"), 3, {kBlack, kMid, kWhite}},
        {"P2 maxval 3 rounds", File("P2 4 1 3 0 1 2 3"), 4, {kBlack, 0x555555, 0xAAAAAA, kWhite}},
        {"P3", File("P3 2 1 255 255 0 0 1 2 3"), 2, {0xFF0000, 0x010203}},
        {"P5 maxval 255", File("P5 3 1 255\n", {0, 128, 255}), 3, {kBlack, kMid, kWhite}},
        {"P5 maxval 65535 big-endian", File("P5 2 1 65535\n", {0x80, 0x80, 0xFF, 0xFF}), 2, {kMid, kWhite}},
        {"P5 raw sample above maxval taken as maxval", File("P5 2 1 15\n", {15, 200}), 2, {kWhite, kWhite}},
        {"P6", File("P6\n# made by hand\n2 1\n255\n", {255, 0, 0, 1, 2, 3}), 2, {0xFF0000, 0x010203}},
        {"P6 maxval 1000", File("P6 1 1 1000\n", {0x03, 0xE8, 0x01, 0xF4, 0x00, 0x00}), 1, {0xFF8000}},
        // Levels 0, 85, 170, 255; 9 is taken as 3.
        {"P6 maxval 3 two rows", File("P6 2 2 3\n", {3, 0, 1, 2, 3, 9, 0, 0, 0, 1, 1, 1}), 2,
         {0xFF0055, 0xAAFFFF, kBlack, 0x555555}},
        {"P5 maxval 65535 two rows", File("P5 1 2 65535\n", {0x80, 0x80, 0xFF, 0xFF}), 1, {kMid, kWhite}},
    };
    return cases;
}

TEST(PnmCodec, DecodesEveryKindWithCommentsAndMaxvals)
{
    for (const auto& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        cKitImage image;
        ASSERT_TRUE(cPnmCodec().Decode(image, c.file.data(), c.file.size()));
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(Colours(image), c.colours);
    }
}

struct cRefusedCase
{
    const char* name;
    std::vector<uint8_t> file;
};

const std::vector<cRefusedCase>& RefusedCases()
{
    // Maxval must lie in 1..65535 and sides in 1..32767. Plain (ASCII) samples above maxval are
    // refused, while raw ones are clamped. Huge sides with almost no data must be refused rather
    // than decoded.
    static const std::vector<cRefusedCase> cases = {
        {"maxval 0", File("P2 1 1 0 0")},
        {"maxval 65536", File("P5 1 1 65536\n", {0, 0})},
        {"ASCII sample above maxval", File("P2 2 1 15 3 16")},
        {"ASCII bitmap digit 2", File("P1 2 1 0 2")},
        {"plain samples missing", File("P3 2 1 255 1 2 3 4 5")},
        {"raw samples truncated", File("P6 2 1 255\n", {1, 2, 3, 4, 5})},
        {"16-bit raw samples truncated", File("P5 2 1 65535\n", {1, 2, 3})},
        {"raw bitmap truncated", File("P4 9 2\n", {1, 2, 3})},
        {"huge sides without data", File("P5 32767 32767 255\n", {1, 2})},
        {"width 32768", File("P5 32768 1 255\n", {1})},
        {"height 0", File("P5 1 0 255\n", {1})},
        {"no space after maxval", File("P5 1 1 255", {})},
        {"P7", File("P7 1 1 255\n", {1})},
        {"no white space after the magic", File("P51 1 255\n", {1})},
    };
    return cases;
}

TEST(PnmCodec, RefusesBadHeadersSamplesAndShortData)
{
    for (const auto& c : RefusedCases()) {
        SCOPED_TRACE(c.name);
        cKitImage image;
        EXPECT_FALSE(cPnmCodec().Decode(image, c.file.data(), c.file.size()));
        // A failed decode must leave the image invalid.
        EXPECT_FALSE(image.IsValid());
    }
}

TEST(PnmCodec, AdapterLoadsTheDecodedColoursAndRefusesWhatDecodeRefuses)
{
    // Raw files go straight into the picture's rows, plain ones through the kit image: both give Bgr24 pictures
    // of the decoded colours. A refused file leaves the picture as it was.
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"p.pnm");
    for (const auto& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PfTest::WriteBytes(path, c.file));
        cPicture picture;
        ASSERT_TRUE(PictureFile::cCxImageFile().Load(picture, path.c_str()));
        EXPECT_EQ(picture.GetFormat(), Painter::PixelFormat::Bgr24);
        EXPECT_EQ(picture.GetWidth(), c.width);
        std::vector<uint32_t> expected;
        for (uint32_t colour : c.colours)
            expected.push_back(0xFF000000u | colour);
        EXPECT_EQ(PfTest::Pixels(picture), expected);
    }
    for (const auto& c : RefusedCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PfTest::WriteBytes(path, c.file));
        // The picture is pre-filled with one known pixel, which a failed load must leave
        // untouched.
        cPicture picture = PfTest::MakeBgra(1, 1, {0xFF102030});
        EXPECT_FALSE(PictureFile::cCxImageFile().Load(picture, path.c_str()));
        EXPECT_EQ(PfTest::Pixels(picture), std::vector<uint32_t>{0xFF102030});
    }
}

TEST(PnmCodec, EncodesPaletteImagesAndManyRows)
{
    // A grey map decodes to palette indexes; each is written as its entry's red, green and blue.
    cPnmCodec codec;
    cKitImage grey;
    const std::vector<uint8_t> pgm = File("P5 2 2 255\n", {0, 128, 255, 7});
    ASSERT_TRUE(codec.Decode(grey, pgm.data(), pgm.size()));
    std::vector<uint8_t> bytes;
    ASSERT_EQ(KitFuzz::EncodeToBytes(codec, grey, bytes), KitFuzz::eEncoded::kWritten);
    EXPECT_EQ(bytes, File("P6\n2 2\n255\n", {0, 0, 0, 128, 128, 128, 255, 255, 255, 7, 7, 7}));

    // More rows than one write takes, the last write a partial one: every row in order, red first.
    cKitImage colour;
    // The picture is 1001 x 703 at 24 bits. Random bytes from a fixed seed make the expected file
    // reproducible.
    ASSERT_TRUE(colour.Create(1001, 703, 24));
    std::mt19937 random(5);
    std::vector<uint8_t> expected = File("P6\n1001 703\n255\n");
    for (int32_t y = 0; y < colour.GetHeight(); ++y) {
        uint8_t* row = colour.GetRow(y);
        for (size_t i = 0; i < colour.GetRowBytes(); ++i)
            row[i] = static_cast<uint8_t>(random());
        for (int32_t x = 0; x < colour.GetWidth(); ++x)
            expected.insert(expected.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
    ASSERT_EQ(KitFuzz::EncodeToBytes(codec, colour, bytes), KitFuzz::eEncoded::kWritten);
    // Uses EXPECT_TRUE so that a failure does not print two vectors of about 2 MB each.
    EXPECT_TRUE(bytes == expected);
}

TEST(PnmCodec, AdapterWritesRawPixmapsForEveryExtension)
{
    // All pixels are opaque because PNM carries no alpha and Bgr24 read-back must equal the input.
    const std::vector<uint32_t> pixels = {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFFC08040, 0xFF00FF00, 0xFF0000FF};
    const cPicture source = PfTest::MakeBgra(3, 2, pixels);
    PfTest::cTempFolder folder;
    // Even the .pgm name is expected to produce a P6 colour file.
    for (const char16_t* name : {u"p.pnm", u"p.ppm", u"p.pgm"}) {
        const std::u16string path = folder.Join(name);
        ASSERT_TRUE(PictureFile::cCxImageFile().Save(source, path.c_str()));
        EXPECT_EQ(PfTest::ReadBytes(path), File("P6\n3 2\n255\n", {0x10, 0x20, 0x30, 255, 255, 255, 0, 0, 0, 0xC0, 0x80,
                                                                   0x40, 0, 255, 0, 0, 0, 255}));
        cPicture back;
        ASSERT_TRUE(PictureFile::cCxImageFile().Load(back, path.c_str()));
        EXPECT_EQ(back.GetFormat(), Painter::PixelFormat::Bgr24);
        EXPECT_EQ(PfTest::Pixels(back), pixels);
    }
    cPicture picture;
    // Every file listed for `true` with the .ppm ending must fail to load into the reused picture.
    for (const auto& path : PfTest::GdkPixbufImages(true, {".ppm"})) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(PictureFile::cCxImageFile().Load(picture, path.u16string().c_str()));
    }
}

}  // namespace

}  // namespace PnmCodecTest
