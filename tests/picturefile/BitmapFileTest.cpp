// The Windows bitmap reader and writer.
#include "picturefile/BitmapFile.h"

#include "PfTestFiles.h"
#include "painter/Picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{

using Painter::PixelFormat;
using PfTest::Pixels;

// A bitmap file as other writers make them; rows are given in file order without padding.
struct cBmpSpec
{
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    // Counted from byte 14, so 40, 108 and 124 give header blocks of those sizes; BuildBmp fills
    // whatever the fixed fields and masks leave of it with zeros.
    uint32_t headerSize = 40;
    uint32_t coloursUsed = 0;
    std::vector<uint32_t> palette;  // written after the header
    std::vector<uint32_t> masks;    // after a 40-byte header, else inside the header
    std::vector<std::vector<uint8_t>> rows;
};

// Writes the 14-byte file header and the 40 bytes of fixed header fields in order, then the masks,
// zero fill up to 14 + headerSize, the palette and the padded rows. It patches the pixel offset at
// byte 10 and the file size at byte 2 once each is known. Width and height are written as given,
// so a negative height stays negative in the file.
std::vector<uint8_t> BuildBmp(const cBmpSpec& s)
{
    std::vector<uint8_t> b;
    PfTest::Put16(b, 0x4D42);
    PfTest::Put32(b, 0);  // size, set below
    PfTest::Put32(b, 0);
    PfTest::Put32(b, 0);  // pixel offset, set below
    PfTest::Put32(b, s.headerSize);
    PfTest::Put32(b, static_cast<uint32_t>(s.width));
    PfTest::Put32(b, static_cast<uint32_t>(s.height));
    PfTest::Put16(b, 1);
    PfTest::Put16(b, s.bits);
    PfTest::Put32(b, s.compression);
    PfTest::Put32(b, 0);
    PfTest::Put32(b, 2835);
    PfTest::Put32(b, 2835);
    PfTest::Put32(b, s.coloursUsed);
    PfTest::Put32(b, 0);
    for (uint32_t m : s.masks)
        PfTest::Put32(b, m);
    // When headerSize is 40 the masks already sit past byte 54, so this loop adds nothing and the
    // palette follows the masks; a larger header takes the masks inside itself.
    while (b.size() < 14 + s.headerSize)
        b.push_back(0);
    for (uint32_t entry : s.palette)
        PfTest::Put32(b, entry);
    // The pixel offset is wherever the palette ended.
    PfTest::Set32(b, 10, static_cast<uint32_t>(b.size()));
    for (const auto& row : s.rows) {
        b.insert(b.end(), row.begin(), row.end());
        // Rows are padded to a multiple of four bytes: a 5-byte row gets (4 - 1) % 4 = 3 zeros, an
        // 8-byte row gets (4 - 0) % 4 = 0.
        b.insert(b.end(), (4 - row.size() % 4) % 4, 0);
    }
    PfTest::Set32(b, 2, static_cast<uint32_t>(b.size()));
    return b;
}

// A fresh reader for each decode.
bool Decode(const std::vector<uint8_t>& bytes, Painter::cPicture& picture)
{
    cBitmapFile file;
    return file.LoadFromMemory(picture, bytes.data(), bytes.size());
}

TEST(BitmapFile, SavesThreeByTwoBgr24AsTheSeventyEightByteFile)
{
    Painter::cPicture picture;
    ASSERT_TRUE(picture.Create(PixelFormat::Bgr24, 3, 2));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 9; ++x)
            picture.GetRow(y)[x] = static_cast<uint8_t>(y * 16 + x + 1);
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"a.bmp");
    cBitmapFile file;
    ASSERT_TRUE(file.Save(picture, path.c_str()));

    std::vector<uint8_t> expected;
    PfTest::Put16(expected, 0x4D42);
    // 78 = 14 + 40 + 2 rows of 12 bytes, and the pixels start at 54.
    PfTest::Put32(expected, 78);
    PfTest::Put32(expected, 0);
    PfTest::Put32(expected, 54);
    for (uint32_t v : {40u, 3u, 2u})
        PfTest::Put32(expected, v);
    PfTest::Put16(expected, 1);
    PfTest::Put16(expected, 24);
    // Compression 0 and an image size of 24 bytes (two padded rows of 12), with the rest of the
    // fields left at zero.
    for (uint32_t v : {0u, 24u, 0u, 0u, 0u, 0u})
        PfTest::Put32(expected, v);
    for (int32_t y : {1, 0}) {  // bottom row first, 9 pixel bytes and 3 zero bytes
        for (int32_t x = 0; x < 9; ++x)
            expected.push_back(static_cast<uint8_t>(y * 16 + x + 1));
        expected.insert(expected.end(), 3, 0);
    }
    EXPECT_EQ(PfTest::ReadBytes(path), expected);

    Painter::cPicture back;
    ASSERT_TRUE(file.Load(back, path.c_str()));
    EXPECT_EQ(back.GetFormat(), PixelFormat::Bgr24);
    EXPECT_EQ(Pixels(back), Pixels(picture));
}

TEST(BitmapFile, Bgra32RoundTripKeepsAlphaAndBytes)
{
    const Painter::cPicture picture =
        PfTest::MakeBgra(3, 2, {0x80112233, 0x00445566, 0xFF778899, 0x10AABBCC, 0x20DDEEFF, 0x30000000});
    PfTest::cTempFolder folder;
    const std::u16string first = folder.Join(u"a.bmp");
    const std::u16string second = folder.Join(u"b.bmp");
    cBitmapFile file;
    ASSERT_TRUE(file.Save(picture, first.c_str()));
    const std::vector<uint8_t> bytes = PfTest::ReadBytes(first);
    // Each row is 3 * 4 = 12 bytes, already a multiple of four.
    ASSERT_EQ(bytes.size(), 54u + 24u);  // no fill bytes
    // The first stored pixel is (0,1), 0x10AABBCC, so its fourth byte is the alpha 0x10.
    EXPECT_EQ(bytes[54 + 3], 0x10);      // bottom row first, alpha in the fourth byte

    PictureFile::cPictureInfo info;
    ASSERT_TRUE(file.ReadInfo(info, first.c_str()));
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.format, PixelFormat::Bgra32);

    Painter::cPicture back;
    ASSERT_TRUE(file.Load(back, first.c_str()));
    EXPECT_EQ(Pixels(back), Pixels(picture));
    ASSERT_TRUE(file.Save(back, second.c_str()));
    // Not every alpha is zero, so the load keeps them as stored, and saving the loaded copy gives
    // the same bytes.
    EXPECT_EQ(PfTest::ReadBytes(second), bytes);
}

TEST(BitmapFile, SaveRejectsPalettedPicturesAndFailedWrites)
{
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"a.bmp");
    cBitmapFile file;
    Painter::cPicture picture;
    ASSERT_TRUE(picture.Create(PixelFormat::Indexed8, 2, 2));
    EXPECT_FALSE(file.Save(picture, path.c_str()));
    ASSERT_TRUE(picture.Create(PixelFormat::Indexed4, 2, 2));
    EXPECT_FALSE(file.Save(picture, path.c_str()));
    EXPECT_FALSE(file.Save(Painter::cPicture(), path.c_str()));

    ASSERT_TRUE(picture.Create(PixelFormat::Rgb16, 3, 1));
    // 0x7C00 sets all five red bits of the 5-5-5 layout, which loads as opaque red.
    picture.Fill(0x7C00);
    ASSERT_TRUE(file.Save(picture, path.c_str()));
    Painter::cPicture back;
    ASSERT_TRUE(file.Load(back, path.c_str()));
    EXPECT_EQ(back.GetFormat(), PixelFormat::Rgb16);
    EXPECT_EQ(Pixels(back), std::vector<uint32_t>(3, 0xFFFF0000));

    // The folder is not created, so the file cannot be opened.
    EXPECT_FALSE(file.Save(picture, folder.Join(u"missing/a.bmp").c_str()));
#ifndef _WIN32
    // A full disk: the rows cannot all be written or the close fails.
    ASSERT_TRUE(picture.Create(PixelFormat::Bgra32, 64, 64));
    // 64 * 64 * 4 = 16384 bytes of rows.
    picture.Fill(0);
    EXPECT_FALSE(file.Save(picture, u"/dev/full"));
#endif
}

TEST(BitmapFile, FourBitWidthNineReadsFiveBytesAndSkipsThree)
{
    cBmpSpec s;
    s.width = 9;
    s.height = 2;
    s.bits = 4;
    s.coloursUsed = 3;
    s.palette = {0x000000FF, 0x0000FF00, 0x00FF0000};
    // Four bits a pixel, high nibble first. The bottom row 01 20 12 00 20 gives indexes
    // 0,1,2,0,1,2,0,0,2, which is B G R B G R B B R. The low nibble of the fifth byte lies past
    // the ninth pixel. Each 5-byte row is padded to 8.
    s.rows = {{0x01, 0x20, 0x12, 0x00, 0x20}, {0x22, 0x22, 0x11, 0x11, 0x00}};
    const std::vector<uint8_t> bytes = BuildBmp(s);
    // 12 bytes for three palette entries and 16 for two padded rows.
    ASSERT_EQ(bytes.size(), 14u + 40u + 12u + 16u);

    Painter::cPicture picture;
    ASSERT_TRUE(Decode(bytes, picture));
    EXPECT_EQ(picture.GetFormat(), PixelFormat::Indexed4);
    EXPECT_EQ(picture.GetPaletteCount(), 3u);
    // The palette entries have a zero top byte but are expected opaque.
    const uint32_t B = 0xFF0000FF, G = 0xFF00FF00, R = 0xFFFF0000;
    // Bottom-up: the second stored row is the top row.
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{R, R, R, R, G, G, G, G, B,  //
                                                      B, G, R, B, G, R, B, B, R}));
}

TEST(BitmapFile, EightBitPaletteRules)
{
    cBmpSpec s;
    s.width = 4;
    s.bits = 8;
    s.palette.assign(256, 0);
    s.palette[1] = 0x00123456;
    s.palette[255] = 0x00ABCDEF;
    // Index 7 has a zero entry, so it reads as opaque black.
    s.rows = {{0, 1, 255, 7}};
    Painter::cPicture picture;
    ASSERT_TRUE(Decode(BuildBmp(s), picture));
    EXPECT_EQ(picture.GetFormat(), PixelFormat::Indexed8);
    EXPECT_EQ(picture.GetPaletteCount(), 256u);  // colours used 0: 2^bits entries
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0xFF000000, 0xFF123456, 0xFFABCDEF, 0xFF000000}));

    // Two colours used: indexes past them read opaque black.
    s.coloursUsed = 2;
    // Only two entries, so indexes 255 and 7 fall past the palette.
    s.palette = {0x00FFFFFF, 0x00123456};
    Painter::cPicture small;
    ASSERT_TRUE(Decode(BuildBmp(s), small));
    EXPECT_EQ(small.GetPaletteCount(), 2u);
    EXPECT_EQ(Pixels(small), (std::vector<uint32_t>{0xFFFFFFFF, 0xFF123456, 0xFF000000, 0xFF000000}));

    // More colours used than the bits can index.
    s.coloursUsed = 257;
    // 257 entries cannot be indexed by 8 bits.
    EXPECT_FALSE(Decode(BuildBmp(s), small));

    // A V5 header keeps the palette right after itself.
    s.coloursUsed = 2;
    // The palette starts at 14 + 124, and the reader must skip the zero-filled V5 fields to find
    // it.
    s.headerSize = 124;
    Painter::cPicture v5;
    ASSERT_TRUE(Decode(BuildBmp(s), v5));
    EXPECT_EQ(Pixels(v5), Pixels(small));
}

TEST(BitmapFile, NegativeHeightIsTopDown)
{
    cBmpSpec s;
    s.width = 1;
    s.height = -2;
    // Each 3-byte row gets one padding byte. With a negative height the first stored row is the
    // top: bytes 1, 2, 3 read as B, G, R and give 0xFF030201.
    s.rows = {{1, 2, 3}, {4, 5, 6}};
    const std::vector<uint8_t> bytes = BuildBmp(s);
    Painter::cPicture picture;
    ASSERT_TRUE(Decode(bytes, picture));
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0xFF030201, 0xFF060504}));
    EXPECT_EQ(picture.GetHeight(), 2);

    PictureFile::cPictureInfo info;
    ASSERT_TRUE(cBitmapFile::ParseInfo(info, bytes.data(), bytes.size()));
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.format, PixelFormat::Bgr24);
}

TEST(BitmapFile, ThirtyTwoBitAlphaRules)
{
    cBmpSpec s;
    s.width = 2;
    s.bits = 32;
    s.rows = {{1, 2, 3, 0, 4, 5, 6, 0}};
    Painter::cPicture picture;
    ASSERT_TRUE(Decode(BuildBmp(s), picture));
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0xFF030201, 0xFF060504}));  // all zero: opaque

    // One nonzero alpha byte (9) is enough for every alpha to be kept, so the first pixel stays
    // fully transparent.
    s.rows = {{1, 2, 3, 0, 4, 5, 6, 9}};
    ASSERT_TRUE(Decode(BuildBmp(s), picture));
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0x00030201, 0x09060504}));  // as stored
}

TEST(BitmapFile, BitFieldMasks)
{
    // 5-6-5: decoded through the masks into Bgra32, and ReadInfo agrees. Channels repeat their top
    // bits below themselves: red 16 is 132, green 32 is 130, blue 3 is 24, green 12 is 48.
    cBmpSpec s;
    s.width = 5;
    s.bits = 16;
    s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    // Each pixel is two bytes, low byte first. 00 F8 is 0xF800, 03 84 is 0x8403 (red 16, green 32,
    // blue 3), and 80 01 is 0x0180 (green 12).
    s.rows = {{0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x03, 0x84, 0x80, 0x01}};
    std::vector<uint8_t> bytes = BuildBmp(s);
    Painter::cPicture picture;
    ASSERT_TRUE(Decode(bytes, picture));
    EXPECT_EQ(picture.GetFormat(), PixelFormat::Bgra32);
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF848218, 0xFF003000}));
    PictureFile::cPictureInfo info;
    ASSERT_TRUE(cBitmapFile::ParseInfo(info, bytes.data(), bytes.size()));
    EXPECT_EQ(info.format, PixelFormat::Bgra32);

    // 5-5-5 masks are the plain 16-bit layout, with white as white.
    s.width = 4;
    s.masks = {0x7C00, 0x03E0, 0x001F};
    // FF 7F is 0x7FFF, all fifteen bits set.
    s.rows = {{0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F}};
    ASSERT_TRUE(Decode(BuildBmp(s), picture));
    EXPECT_EQ(picture.GetFormat(), PixelFormat::Rgb16);
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));

    // 32-bit R-G-B-A masks in a V4 header (alpha in the low byte).
    s.bits = 32;
    s.width = 1;
    s.headerSize = 108;
    s.masks = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    // The four bytes form 0x10203040 when read low byte first, so red 0x10, green 0x20, blue 0x30
    // and alpha 0x40 give 0x40102030. With a 108-byte header the four masks lie inside it.
    s.rows = {{0x40, 0x30, 0x20, 0x10}};
    ASSERT_TRUE(Decode(BuildBmp(s), picture));
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0x40102030}));

    // Standard 8-8-8 masks: the plain 32-bit layout with its alpha rule.
    s.headerSize = 40;
    s.masks = {0xFF0000, 0xFF00, 0xFF};
    s.rows = {{1, 2, 3, 0}};
    ASSERT_TRUE(Decode(BuildBmp(s), picture));
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0xFF030201}));

    // Masks whose bits are not contiguous.
    s.masks = {0xF0F000, 0xFF00, 0xFF};
    EXPECT_FALSE(Decode(BuildBmp(s), picture));
}

TEST(BitmapFile, RejectsWhatItCannotReadSafely)
{
    cBmpSpec good;
    good.width = 2;
    good.height = 2;
    good.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    Painter::cPicture picture;
    ASSERT_TRUE(Decode(BuildBmp(good), picture));

    struct cCase
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<cCase> cases;
    // Each case starts from a copy of good, so it differs from the readable file only in what
    // change sets.
    auto variant = [&](const char* what, auto change) {
        cBmpSpec s = good;
        change(s);
        cases.push_back({what, BuildBmp(s)});
    };
    // The 1-bit file must stay first: cases[0] is reused below for ReadInfo.
    variant("1 bit", [](cBmpSpec& s) { s.bits = 1; s.rows = {{0}, {0}}; s.palette = {0, 0xFFFFFF}; });
    variant("RLE8", [](cBmpSpec& s) { s.bits = 8; s.compression = 1; s.rows = {{0, 0}, {0, 0}}; s.palette = {0}; s.coloursUsed = 1; });
    variant("RLE4", [](cBmpSpec& s) { s.bits = 4; s.compression = 2; s.rows = {{0}, {0}}; s.palette = {0}; s.coloursUsed = 1; });
    variant("JPEG data", [](cBmpSpec& s) { s.compression = 4; });
    variant("PNG data", [](cBmpSpec& s) { s.compression = 5; });
    // Bit fields are accepted only with the 16- and 32-bit layouts tested above.
    variant("bit fields at 24 bits", [](cBmpSpec& s) { s.compression = 3; s.masks = {0xFF0000, 0xFF00, 0xFF}; });
    variant("core header", [](cBmpSpec& s) { s.headerSize = 12; });
    variant("width 0", [](cBmpSpec& s) { s.width = 0; });
    variant("width negative", [](cBmpSpec& s) { s.width = -2; });
    variant("height 0", [](cBmpSpec& s) { s.height = 0; });
    // INT_MIN has no positive int32_t counterpart, so it cannot be turned into a top-down height.
    variant("height INT_MIN", [](cBmpSpec& s) { s.height = INT_MIN; });
    variant("width 32768", [](cBmpSpec& s) { s.width = 32768; });
    variant("12 bits", [](cBmpSpec& s) { s.bits = 12; });
    {
        // Each row of good is 6 pixel bytes and 2 padding bytes, so removing three bytes cuts one
        // pixel byte from the last stored row.
        std::vector<uint8_t> b = BuildBmp(good);
        b.pop_back();  // the last row misses a byte
        b.pop_back();
        b.pop_back();
        cases.push_back({"truncated rows", b});
        b = BuildBmp(good);
        // A pixel offset equal to the file size leaves no bytes for the rows.
        PfTest::Set32(b, 10, static_cast<uint32_t>(b.size()));
        cases.push_back({"offset at the end", b});
        b = BuildBmp(good);
        // The offset is close enough to 2^32 that adding the row bytes wraps a 32-bit sum.
        PfTest::Set32(b, 10, 0xFFFFFFF0u);
        cases.push_back({"offset far past the end", b});
        b = BuildBmp(good);
        b[0] = 'X';
        cases.push_back({"signature", b});
        b = BuildBmp(good);
        b.resize(40);
        cases.push_back({"short header", b});
        cBmpSpec s = good;
        s.bits = 8;
        s.coloursUsed = 200;
        s.palette.assign(200, 0);
        s.rows = {{0, 0}, {0, 0}};
        b = BuildBmp(s);
        // 200 entries need 800 bytes after the header, but the file ends 100 bytes into them.
        b.resize(14 + 40 + 100);  // the palette runs past the end
        cases.push_back({"palette past the end", b});
        b = BuildBmp(good);
        // The header size field at byte 14 claims far more than the file holds.
        PfTest::Set32(b, 14, 0xFFFFFFF0u);
        cases.push_back({"huge header size", b});
    }
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Painter::cPicture p;
        EXPECT_FALSE(Decode(c.bytes, p));
    }

    // ReadInfo rejects the header-level cases too, the 1-bit file among them.
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"one.bmp");
    // cases[0] is the 1-bit file, which is rejected already at the header.
    ASSERT_TRUE(PfTest::WriteBytes(path, cases[0].bytes));
    cBitmapFile file;
    PictureFile::cPictureInfo info;
    EXPECT_FALSE(file.ReadInfo(info, path.c_str()));
    EXPECT_FALSE(file.Load(picture, path.c_str()));
    EXPECT_FALSE(file.Load(picture, folder.Join(u"missing.bmp").c_str()));
    // An empty file on disk.
    ASSERT_TRUE(PfTest::WriteBytes(path, {}));
    EXPECT_FALSE(file.ReadInfo(info, path.c_str()));
    EXPECT_FALSE(file.Load(picture, path.c_str()));
    // No bytes at all.
    EXPECT_FALSE(file.LoadFromMemory(picture, nullptr, 0));
}

// Files of gdk-pixbuf's suite that other readers reject or that were damaged at random.
TEST(BitmapFile, HostileFilesOfGdkPixbufEndFalseOrLoad)
{
    cBitmapFile file;
    // The helper returns false when the test images are absent, and the test then skips instead of
    // passing.
    if (!PfTest::ExpectHostileFilesEndFalseOrLoad(file, ".bmp"))
        GTEST_SKIP() << "gdk-pixbuf's test images are not installed";
}

}  // namespace
