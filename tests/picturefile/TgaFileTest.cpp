// The TGA reader and writer and the run-length packet codec.
#include "picturefile/TGAFile.h"

#include "PfTestFiles.h"
#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace
{

using Painter::PixelFormat;
using PfTest::Pixels;

// Holds the 18-byte TGA header field by field in file order, plus the ID, map and pixel bytes that
// follow it. The defaults give a 1 x 1 uncompressed 24-bit true-colour picture with descriptor
// 0x20 (top row first) and no pixel bytes, so tests set data before they expect a load.
struct cTgaSpec
{
    uint8_t mapType = 0;
    uint8_t imageType = 2;
    uint16_t mapFirst = 0;
    uint16_t mapLength = 0;
    uint8_t mapBits = 0;
    uint16_t xOrigin = 0;
    uint16_t yOrigin = 0;
    uint16_t width = 1;
    uint16_t height = 1;
    uint8_t depth = 24;
    uint8_t descriptor = 0x20;
    std::vector<uint8_t> id;
    std::vector<uint8_t> map;
    std::vector<uint8_t> data;
};

// Writes the header fields low byte first in file order, then id, map and data as given. Nothing
// checks map or data against the header, so tests can build files whose fields disagree with their
// length. The ID length byte comes from id.size().
std::vector<uint8_t> BuildTga(const cTgaSpec& s)
{
    std::vector<uint8_t> b;
    PfTest::Put8(b, static_cast<uint32_t>(s.id.size()));
    PfTest::Put8(b, s.mapType);
    PfTest::Put8(b, s.imageType);
    PfTest::Put16(b, s.mapFirst);
    PfTest::Put16(b, s.mapLength);
    PfTest::Put8(b, s.mapBits);
    PfTest::Put16(b, s.xOrigin);
    PfTest::Put16(b, s.yOrigin);
    PfTest::Put16(b, s.width);
    PfTest::Put16(b, s.height);
    PfTest::Put8(b, s.depth);
    PfTest::Put8(b, s.descriptor);
    b.insert(b.end(), s.id.begin(), s.id.end());
    b.insert(b.end(), s.map.begin(), s.map.end());
    b.insert(b.end(), s.data.begin(), s.data.end());
    return b;
}

// Decodes from memory, without the file system.
bool Decode(const std::vector<uint8_t>& bytes, Painter::cPicture& picture)
{
    return cTGAFile::LoadFromBytes(picture, bytes.data(), bytes.size());
}

// Pixels of n bytes each from values (low byte first).
std::vector<uint8_t> Row(const std::vector<uint32_t>& values, int n)
{
    // For example, Row({0x010203}, 3) gives 03 02 01, the byte order that TGA pixels use.
    std::vector<uint8_t> row;
    for (uint32_t v : values)
        for (int i = 0; i < n; ++i)
            row.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return row;
}

TEST(TgaFile, RunLengthPacketsOfOneRow)
{
    // In a packet header, bit 7 set marks one pixel repeated and bit 7 clear marks raw pixels; the
    // low 7 bits hold the count minus 1. So 100 equal pixels give 0x80 | 99 = 0xE3.
    const uint32_t P = 0x11223344;
    const uint32_t A = 0xA, B = 0xB, C = 0xC;
    std::vector<uint32_t> distinct;
    for (uint32_t i = 0; i < 129; ++i)
        distinct.push_back(i);
    // For 129 distinct pixels: a raw packet of 128 (header 127, values 0 to 127), then a raw
    // packet of 1 (header 0) holding 128.
    std::vector<uint8_t> distinctPackets = {127};
    for (uint32_t i = 0; i < 128; ++i)
        distinctPackets.push_back(static_cast<uint8_t>(i));
    distinctPackets.push_back(0);
    distinctPackets.push_back(128);

    struct cCase
    {
        const char* what;
        int bits;
        std::vector<uint32_t> pixels;
        std::vector<uint8_t> packets;
    };
    // The expected bytes fix each choice the encoder makes. A packet holds at most 128 pixels (130
    // equal gives runs of 128 and 2). A B B C gives two raw pairs, not a run of the Bs. In A B C C
    // C the first C joins the raw packet, leaving a run of two.
    const cCase cases[] = {
        {"100 equal", 32, std::vector<uint32_t>(100, P), {0xE3, 0x44, 0x33, 0x22, 0x11}},
        {"130 equal", 32, std::vector<uint32_t>(130, P), {0xFF, 0x44, 0x33, 0x22, 0x11, 0x81, 0x44, 0x33, 0x22, 0x11}},
        {"A B B C", 8, {A, B, B, C}, {1, 0xA, 0xB, 1, 0xB, 0xC}},
        {"A A A B", 8, {A, A, A, B}, {0x82, 0xA, 0, 0xB}},
        {"A B C C C", 8, {A, B, C, C, C}, {2, 0xA, 0xB, 0xC, 0x81, 0xC}},
        {"A", 8, {A}, {0, 0xA}},
        {"A A", 8, {A, A}, {0x81, 0xA}},
        {"A B", 8, {A, B}, {1, 0xA, 0xB}},
        {"128 equal", 8, std::vector<uint32_t>(128, A), {0xFF, 0xA}},
        {"129 equal", 8, std::vector<uint32_t>(129, A), {0xFF, 0xA, 0, 0xA}},
        {"129 distinct", 8, distinct, distinctPackets},
        {"24-bit A A B", 24, {0x010203, 0x010203, 0x040506}, {0x81, 3, 2, 1, 0, 6, 5, 4}},
        {"16-bit A B", 16, {0x7C00, 0x001F}, {1, 0x00, 0x7C, 0x1F, 0x00}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = c.bits / 8;
        const int count = static_cast<int>(c.pixels.size());
        const std::vector<uint8_t> row = Row(c.pixels, n);
        // TgaRleBound sizes the buffer, and TgaRleEncode returns how many bytes it wrote.
        std::vector<uint8_t> out(cTGAFile::TgaRleBound(c.bits, count));
        out.resize(cTGAFile::TgaRleEncode(row.data(), c.bits, count, out.data()));
        EXPECT_EQ(out, c.packets);

        std::vector<uint8_t> back(row.size());
        // Decoding must consume exactly the encoded bytes and rebuild the row.
        EXPECT_EQ(cTGAFile::TgaRleDecode(out.data(), out.size(), c.bits, count, back.data()),
                  static_cast<int64_t>(out.size()));
        EXPECT_EQ(back, row);
    }

    // Decoding one row: a packet longer than the row is cut, packets that end early fail.
    const uint8_t packets[] = {0x84, 0x7, 2, 1, 2, 3};
    uint8_t row[3] = {};
    EXPECT_EQ(cTGAFile::TgaRleDecode(packets, sizeof(packets), 8, 3, row), 2);
    EXPECT_EQ(row[2], 7);
    EXPECT_EQ(cTGAFile::TgaRleDecode(packets + 2, 3, 8, 2, row), 3);  // raw packet of 3, 2 wanted and present
    // Only the run header is present, with no pixel byte after it, so decoding reports -1.
    EXPECT_EQ(cTGAFile::TgaRleDecode(packets, 1, 8, 1, row), -1);
}

TEST(TgaFile, RunLengthPixelsFormOneStreamAcrossRows)
{
    // 3 x 2 true colour: a run of 4 crosses the first row's end, a raw packet of 2 ends the
    // picture, and a surplus run packet after it is ignored.
    cTgaSpec s;
    // Image type 10 is run-length true colour. At the default 24 bits each pixel is stored as B,
    // G, R.
    s.imageType = 10;
    s.width = 3;
    s.height = 2;
    s.data = {0x83, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9, 0xFF, 1, 1, 1};
    Painter::cPicture picture;
    ASSERT_TRUE(Decode(BuildTga(s), picture));
    // X, Y and Z are the stored pixels 1 2 3, 4 5 6 and 7 8 9, read as B, G, R with alpha 0xFF.
    const uint32_t X = 0xFF030201, Y = 0xFF060504, Z = 0xFF090807;
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{X, X, X, X, Y, Z}));

    // A single packet larger than the whole picture.
    s.data = {0xFF, 1, 2, 3};
    // 0xFF is a run of 128 pixels, while only 6 are wanted.
    ASSERT_TRUE(Decode(BuildTga(s), picture));
    EXPECT_EQ(Pixels(picture), std::vector<uint32_t>(6, X));

    // Packets that end before the picture does: nothing half-read is reported as a picture.
    s.data = {0x83, 1, 2, 3, 0x01, 4, 5, 6, 7, 8};
    // The raw packet of 2 has only 5 of its 6 pixel bytes.
    EXPECT_FALSE(Decode(BuildTga(s), picture));
    s.data = {0x83, 1, 2, 3};
    // The run of 4 leaves 2 pixels with no packet.
    EXPECT_FALSE(Decode(BuildTga(s), picture));
}

TEST(TgaFile, WritesTheHeaderAndImageId)
{
    // Two equal half-transparent pixels, so a run-length save can use a single run packet.
    const Painter::cPicture picture = PfTest::MakeBgra(2, 1, {0x80112233, 0x80112233});
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"a.tga");
    cTGAFile file;
    PictureFile::cSaveOptions options;
    // Quality 0 selects uncompressed pixels, image type 2.
    options.quality = 0;
    file.SetOptions(options);
    ASSERT_TRUE(file.Save(picture, path.c_str()));
    // Header: ID length 12, map type 0, image type 2, the five colour-map bytes, origin 0 0, width
    // 2, height 1, depth 32 and descriptor 0x28 (top row first, 8 attribute bits). The 12-byte ID
    // text follows, then each pixel as B, G, R, A.
    std::vector<uint8_t> expected = {12, 0, 2, 0, 0, 0, 1, 24, 0, 0, 0, 0, 2, 0, 1, 0, 32, 0x28};
    for (char c : std::string("Quorvane-TGA"))
        expected.push_back(static_cast<uint8_t>(c));
    for (int i = 0; i < 2; ++i)
        expected.insert(expected.end(), {0x33, 0x22, 0x11, 0x80});
    EXPECT_EQ(PfTest::ReadBytes(path), expected);

    // Non-zero quality: run-length packets, image type 10.
    file.SetOptions(PictureFile::cSaveOptions());
    ASSERT_TRUE(file.Save(picture, path.c_str()));
    // The first 30 bytes (header and ID) stay. After the image type changes to 10, a single run
    // packet 0x81 carries both pixels.
    expected.resize(30);
    expected[2] = 10;
    expected.insert(expected.end(), {0x81, 0x33, 0x22, 0x11, 0x80});
    EXPECT_EQ(PfTest::ReadBytes(path), expected);

    // 24 bits: no attribute bits.
    Painter::cPicture bgr;
    // Only bytes 16 and 17 are checked: depth 24, and descriptor 0x20, which means top row first
    // with no attribute bits.
    ASSERT_TRUE(bgr.Create(PixelFormat::Bgr24, 1, 1));
    ASSERT_TRUE(file.Save(bgr, path.c_str()));
    const std::vector<uint8_t> bytes = PfTest::ReadBytes(path);
    ASSERT_GE(bytes.size(), 18u);
    EXPECT_EQ(bytes[16], 24);
    EXPECT_EQ(bytes[17], 0x20);
}

TEST(TgaFile, EightBitPicturesCarryTheirPaletteAsAMap)
{
    Painter::cPicture picture;
    ASSERT_TRUE(picture.Create(PixelFormat::Indexed8, 3, 1));
    picture.GetRow(0)[0] = 0;
    picture.GetRow(0)[1] = 1;
    picture.GetRow(0)[2] = 9;
    // Index 9 lies beyond the two-entry palette.
    const uint32_t palette[2] = {0x00102030, 0x00405060};
    picture.SetPalette(palette, 2);
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"a.tga");
    cTGAFile file;
    ASSERT_TRUE(file.Save(picture, path.c_str()));
    const std::vector<uint8_t> bytes = PfTest::ReadBytes(path);
    // 30 bytes of header and ID, 256 map entries of 3 bytes each, then one raw packet of the 3
    // indices (1 header byte plus 3).
    ASSERT_EQ(bytes.size(), 30u + 768u + 4u);
    EXPECT_EQ(bytes[1], 1);  // colour-mapped
    EXPECT_EQ(bytes[2], 9);  // with run-length packets
    EXPECT_EQ(bytes[16], 8);
    // Map entries are stored B, G, R, so 0x00102030 is written as 30 20 10.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 30, bytes.begin() + 36),
              (std::vector<uint8_t>{0x30, 0x20, 0x10, 0x60, 0x50, 0x40}));
    EXPECT_EQ(bytes[36], 0);  // entries past the palette: black

    Painter::cPicture back;
    ASSERT_TRUE(file.Load(back, path.c_str()));
    EXPECT_EQ(back.GetFormat(), PixelFormat::Indexed8);
    EXPECT_EQ(back.GetPaletteCount(), 256u);
    // Loaded pixels are opaque, and index 9, which the map gives as black, reads as 0xFF000000.
    EXPECT_EQ(Pixels(back), (std::vector<uint32_t>{0xFF102030, 0xFF405060, 0xFF000000}));

    Painter::cPicture indexed4;
    ASSERT_TRUE(indexed4.Create(PixelFormat::Indexed4, 2, 1));
    // 4-bit indexed pictures are refused by Save.
    EXPECT_FALSE(file.Save(indexed4, path.c_str()));
}

TEST(TgaFile, RoundTripsKeepFormatAndPixels)
{
    // Alphas 0, 0x7F, 0xFF and 0x01 check that 32-bit alpha is kept exactly, fully transparent
    // pixels included.
    const Painter::cPicture bgra =
        PfTest::MakeBgra(3, 2, {0x00000000, 0x7F102030, 0xFFFFFFFF, 0x7F102030, 0x7F102030, 0x01020304});
    Painter::cPicture bgr, rgb16, bgrx;
    ASSERT_TRUE(bgr.Create(PixelFormat::Bgr24, 3, 2));
    ASSERT_TRUE(rgb16.Create(PixelFormat::Rgb16, 3, 2));
    ASSERT_TRUE(bgrx.Create(PixelFormat::Bgrx32, 3, 2));
    // Rows are filled byte by byte: 9 bytes for Bgr24, 6 for Rgb16 and 12 for Bgrx32. Each byte
    // depends on y, so the two rows differ.
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t i = 0; i < 12; ++i) {
            if (i < 9)
                bgr.GetRow(y)[i] = static_cast<uint8_t>(7 * i + y);
            if (i < 6)
                rgb16.GetRow(y)[i] = static_cast<uint8_t>(0x35 * i + y);
            bgrx.GetRow(y)[i] = static_cast<uint8_t>(11 * i + y);
        }
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"a.tga");
    // Quality 0 writes raw pixels and quality 100 writes run-length packets; every format must
    // survive both.
    for (int32_t quality : {0, 100}) {
        cTGAFile file;
        file.GetOptions().quality = quality;
        const Painter::cPicture* pictures[] = {&bgra, &bgr, &rgb16, &bgrx};
        for (const Painter::cPicture* picture : pictures) {
            SCOPED_TRACE(testing::Message() << "quality " << quality << " format " << int(picture->GetFormat()));
            ASSERT_TRUE(file.Save(*picture, path.c_str()));
            PictureFile::cPictureInfo info;
            // ReadInfo must report the same format that Load then produces.
            ASSERT_TRUE(file.ReadInfo(info, path.c_str()));
            EXPECT_EQ(info.width, 3);
            EXPECT_EQ(info.height, 2);
            Painter::cPicture back;
            ASSERT_TRUE(file.Load(back, path.c_str()));
            EXPECT_EQ(info.format, back.GetFormat());
            EXPECT_EQ(back.GetFormat(), picture->GetFormat());  // 32-bit alpha survives
            EXPECT_EQ(Pixels(back), Pixels(*picture));
        }
    }
}

TEST(TgaFile, OriginFollowsDescriptorBitsFourAndFive)
{
    // 2 x 2 true colour, stored pixels 1 2 / 3 4; the origin fields are not used.
    const uint32_t p1 = 0xFF030201, p2 = 0xFF060504, p3 = 0xFF090807, p4 = 0xFF0C0B0A;
    // Raw pixels 1 to 4 take three bytes each. The packets are one raw packet of 2 per row, so
    // they decode to the same pixel stream.
    const std::vector<uint8_t> raw = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<uint8_t> packets = {0x01, 1, 2, 3, 4, 5, 6, 0x01, 7, 8, 9, 10, 11, 12};
    struct cCase
    {
        uint8_t descriptor;
        std::vector<uint32_t> pixels;
    };
    // Descriptor bit 4 (0x10) stores each row right to left. Bit 5 (0x20) puts the first stored
    // row at the top.
    const cCase cases[] = {
        {0x00, {p3, p4, p1, p2}},  // bottom-left: the first stored row is the last picture row
        {0x10, {p4, p3, p2, p1}},  // bottom-right
        {0x20, {p1, p2, p3, p4}},  // top-left
        {0x30, {p2, p1, p4, p3}},  // top-right: each row stored right to left
    };
    for (const bool runLength : {false, true})
        for (const cCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "descriptor " << int(c.descriptor) << " run-length " << runLength);
            cTgaSpec s;
            s.width = 2;
            s.height = 2;
            s.xOrigin = 5;
            s.yOrigin = 7;
            s.descriptor = c.descriptor;
            s.imageType = runLength ? 10 : 2;
            s.data = runLength ? packets : raw;
            Painter::cPicture picture;
            ASSERT_TRUE(Decode(BuildTga(s), picture));
            EXPECT_EQ(Pixels(picture), c.pixels);
        }
}

TEST(TgaFile, SixteenBitGreyIsGreyAndAlpha)
{
    // Pixels of a grey byte then an alpha byte; the descriptor declares 8 attribute bits.
    cTgaSpec s;
    s.imageType = 3;
    s.depth = 16;
    s.width = 3;
    // 0x28 means top row first with 8 attribute bits, so the second byte of each pixel is its
    // alpha.
    s.descriptor = 0x28;
    s.data = {0x40, 0x80, 0xC0, 0xFF, 0x10, 0x00};
    // For example, the bytes (0x40, 0x80) become grey 0x40 with alpha 0x80, which is 0x80404040.
    const std::vector<uint32_t> expected = {0x80404040, 0xFFC0C0C0, 0x00101010};
    Painter::cPicture picture;
    ASSERT_TRUE(Decode(BuildTga(s), picture));
    EXPECT_EQ(picture.GetFormat(), PixelFormat::Bgra32);
    EXPECT_EQ(Pixels(picture), expected);
    PictureFile::cPictureInfo info;
    const std::vector<uint8_t> bytes = BuildTga(s);
    // ParseInfo reads only the header and must predict the Bgra32 format that the load produced.
    ASSERT_TRUE(cTGAFile::ParseInfo(info, bytes.data(), bytes.size()));
    EXPECT_EQ(info.format, PixelFormat::Bgra32);

    // Run-length packets, stored right to left.
    s.imageType = 11;
    // 0x38 adds bit 4, so the row is stored right to left.
    s.descriptor = 0x38;
    // A raw packet of one pixel (grey 0x10, alpha 0) comes first, then a run of 2 of (0xC0, 0xFF).
    // Reversing the stored row puts the transparent pixel last.
    s.data = {0x00, 0x10, 0x00, 0x81, 0xC0, 0xFF};
    ASSERT_TRUE(Decode(BuildTga(s), picture));
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0xFFC0C0C0, 0xFFC0C0C0, 0x00101010}));

    // The same bytes in a true-colour file are 5-5-5 colour.
    s.imageType = 2;
    s.descriptor = 0x20;
    // 0x7C00, 0x03E0 and 0x001F are full red, green and blue in 5-5-5, and each 5-bit value of 31
    // becomes 0xFF.
    s.data = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00};
    ASSERT_TRUE(Decode(BuildTga(s), picture));
    EXPECT_EQ(picture.GetFormat(), PixelFormat::Rgb16);
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));
}

TEST(TgaFile, ColourMaps)
{
    cTgaSpec s;
    s.mapType = 1;
    s.imageType = 1;
    s.depth = 8;
    s.width = 4;
    // The 2-byte ID must be skipped before the map is read.
    s.id = {'x', 'y'};
    // Indices 0 and 253 lie outside the range 254 to 255 that the map defines.
    s.data = {0, 254, 255, 253};

    // 16-bit entries as 5-5-5; entries the map leaves out are opaque black.
    s.mapFirst = 254;
    s.mapLength = 2;
    s.mapBits = 16;
    // The entries are 0x7C00 (red) and 0x001F (blue).
    s.map = {0x00, 0x7C, 0x1F, 0x00};
    Painter::cPicture picture;
    ASSERT_TRUE(Decode(BuildTga(s), picture));
    EXPECT_EQ(picture.GetFormat(), PixelFormat::Indexed8);
    EXPECT_EQ(picture.GetPaletteCount(), 256u);
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0xFF000000, 0xFFFF0000, 0xFF0000FF, 0xFF000000}));

    // 24-bit entries B, G, R.
    s.mapBits = 24;
    s.map = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(Decode(BuildTga(s), picture));
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0xFF000000, 0xFF030201, 0xFF060504, 0xFF000000}));

    // 32-bit entries B, G, R, A.
    s.mapBits = 32;
    s.map = {1, 2, 3, 0x40, 4, 5, 6, 0x50};
    ASSERT_TRUE(Decode(BuildTga(s), picture));
    // 32-bit entries keep their alpha in the palette: entry 254 has alpha 0x40 and B, G, R = 1, 2,
    // 3.
    EXPECT_EQ(picture.GetPalette()[254], 0x40030201u);

    // First entry 200 and length 100 run past the 256 entries.
    s.mapBits = 24;
    // 200 + 100 = 300 entries, more than the 256 that an 8-bit index can address.
    s.mapFirst = 200;
    s.mapLength = 100;
    s.map.assign(300, 0);
    EXPECT_FALSE(Decode(BuildTga(s), picture));

    // A map that runs past the end of the file.
    s.mapFirst = 0;
    // 256 entries of 3 bytes need 768 map bytes, but only 100 are present.
    s.mapLength = 256;
    s.map.assign(100, 0);
    s.data.clear();
    EXPECT_FALSE(Decode(BuildTga(s), picture));

    // Grey pixels without a map.
    cTgaSpec grey;
    grey.imageType = 3;
    grey.depth = 8;
    grey.width = 2;
    grey.data = {0x10, 0xF0};
    // 8-bit grey (image type 3) expands each byte to an opaque grey.
    ASSERT_TRUE(Decode(BuildTga(grey), picture));
    EXPECT_EQ(Pixels(picture), (std::vector<uint32_t>{0xFF101010, 0xFFF0F0F0}));
}

// TGA files carry no signature: headers that no TGA writer makes are refused by ReadInfo and Load,
// so that pictures of other kinds renamed ".tga" fail instead of loading as noise.
TEST(TgaFile, HeadersNoWriterMakesAreRefused)
{
    // A valid 2 x 2 raw 24-bit picture with its 12 pixel bytes.
    cTgaSpec good;
    good.width = 2;
    good.height = 2;
    good.data.assign(12, 0x55);
    // A valid 2 x 1 colour-mapped picture with two 24-bit map entries.
    cTgaSpec mapped;
    mapped.mapType = 1;
    mapped.imageType = 1;
    mapped.mapLength = 2;
    mapped.mapBits = 24;
    mapped.depth = 8;
    mapped.width = 2;
    mapped.map.assign(6, 0x33);
    mapped.data = {0, 1};
    // Both bases load, so each refusal below comes only from the one field its case changes.
    for (const cTgaSpec* s : {&good, &mapped}) {
        Painter::cPicture picture;
        ASSERT_TRUE(Decode(BuildTga(*s), picture));
    }

    struct cCase
    {
        const char* what;
        cTgaSpec spec;
    };
    std::vector<cCase> cases;
    // Copies a base, applies one change to it and records the result under a name for the trace.
    auto with = [&](const char* what, const cTgaSpec& base, auto change) {
        cTgaSpec s = base;
        change(s);
        cases.push_back({what, s});
    };
    with("colour-map type 2", good, [](cTgaSpec& s) { s.mapType = 2; });
    with("image type 0", good, [](cTgaSpec& s) { s.imageType = 0; });
    with("image type 4", good, [](cTgaSpec& s) { s.imageType = 4; });
    with("image type 32", good, [](cTgaSpec& s) { s.imageType = 32; });
    with("colour-mapped without a map", mapped, [](cTgaSpec& s) {
        s.mapType = 0;
        s.map.clear();
    });
    with("colour-mapped with an empty map", mapped, [](cTgaSpec& s) {
        s.mapLength = 0;
        s.map.clear();
    });
    with("map entries of 8 bits", mapped, [](cTgaSpec& s) { s.mapBits = 8; });
    with("true colour with a map of 20-bit entries", good, [](cTgaSpec& s) {
        s.mapType = 1;
        s.mapLength = 1;
        s.mapBits = 20;
        s.map.assign(3, 0);
    });
    with("depth 12", good, [](cTgaSpec& s) { s.depth = 12; });
    with("height 0", good, [](cTgaSpec& s) { s.height = 0; });

    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"a.tga");
    cTGAFile file;
    // Every case must fail in all four entry points: ParseInfo, decoding from memory, and ReadInfo
    // and Load through a file. An ASSERT here ends only the current call of the lambda.
    auto expectRefused = [&](const std::vector<uint8_t>& bytes) {
        PictureFile::cPictureInfo info;
        Painter::cPicture picture;
        EXPECT_FALSE(cTGAFile::ParseInfo(info, bytes.data(), bytes.size()));
        EXPECT_FALSE(Decode(bytes, picture));
        ASSERT_TRUE(PfTest::WriteBytes(path, bytes));
        EXPECT_FALSE(file.ReadInfo(info, path.c_str()));
        EXPECT_FALSE(file.Load(picture, path.c_str()));
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(BuildTga(c.spec));
    }

    // Pictures of other kinds whose first 18 bytes happen to name a size and depth that fit their
    // length: an Exif JPEG (an 18761 x 42 raw 8-bit picture) and a binary PPM (run-length packets
    // of a 13621 x 266 24-bit picture).
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0x69, 0x5F, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 8, 0};
    // The padding makes the file long enough for the picture it claims: 18761 x 42 = 787,962 bytes
    // against 819,200, so only the header checks can refuse it.
    jpeg.resize(800 * 1024, 0x80);
    std::vector<uint8_t> ppm = {'P', '6', '\n', '6', '4', '0', ' ', '4', '8', '0', '\n', '2', '5', '5', '\n', 1, 24, 0};
    // The ID length byte 'P' means 80 bytes. The 0xFF fill then reads as runs of 128 pixels, 4
    // bytes each, giving about 4.19 million pixels, more than the 13621 x 266 = 3,623,186 needed.
    // So again only the header checks can refuse it.
    ppm.resize(128 * 1024, 0xFF);
    for (std::vector<uint8_t>* bytes : {&jpeg, &ppm}) {
        // Bytes 6 to 9 label each file in the trace.
        SCOPED_TRACE(std::string(bytes->begin() + 6, bytes->begin() + 10));
        expectRefused(*bytes);
    }
}

TEST(TgaFile, ReadInfoAndRejections)
{
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"a.tga");
    cTGAFile file;
    PictureFile::cPictureInfo info;
    Painter::cPicture picture;

    // 18 bytes are enough for the header; the load needs the pixels too.
    cTgaSpec s;
    s.width = 300;
    s.height = 200;
    // Depth 15 reads as Rgb15. No pixel bytes follow, so only ReadInfo can succeed.
    s.depth = 15;
    std::vector<uint8_t> bytes = BuildTga(s);
    ASSERT_TRUE(PfTest::WriteBytes(path, bytes));
    ASSERT_TRUE(file.ReadInfo(info, path.c_str()));
    EXPECT_EQ(info.width, 300);
    EXPECT_EQ(info.height, 200);
    EXPECT_EQ(info.format, PixelFormat::Rgb15);
    // Load needs 300 x 200 pixels of 2 bytes each.
    EXPECT_FALSE(file.Load(picture, path.c_str()));
    s.depth = 32;
    // At depth 32, 8 attribute bits mean alpha (Bgra32), and 0 bits mean an unused fourth byte
    // (Bgrx32).
    s.descriptor = 0x28;
    ASSERT_TRUE(PfTest::WriteBytes(path, BuildTga(s)));
    ASSERT_TRUE(file.ReadInfo(info, path.c_str()));
    EXPECT_EQ(info.format, PixelFormat::Bgra32);
    s.descriptor = 0x20;
    ASSERT_TRUE(PfTest::WriteBytes(path, BuildTga(s)));
    ASSERT_TRUE(file.ReadInfo(info, path.c_str()));
    EXPECT_EQ(info.format, PixelFormat::Bgrx32);

    // Depth 40 (and 0) fails in ReadInfo and Load.
    cTgaSpec deep;
    deep.depth = 40;
    deep.data.assign(5, 0);
    ASSERT_TRUE(PfTest::WriteBytes(path, BuildTga(deep)));
    EXPECT_FALSE(file.ReadInfo(info, path.c_str()));
    EXPECT_FALSE(file.Load(picture, path.c_str()));
    deep.depth = 0;
    EXPECT_FALSE(Decode(BuildTga(deep), picture));

    struct cCase
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    cTgaSpec good;
    good.width = 2;
    good.height = 2;
    good.data.assign(12, 0x55);
    // The base must load, so each damaged copy fails only because of its own change.
    ASSERT_TRUE(Decode(BuildTga(good), picture));
    std::vector<cCase> cases;
    std::vector<uint8_t> b = BuildTga(good);
    b.pop_back();
    cases.push_back({"raw pixels truncated", b});
    b = BuildTga(good);
    // An ID of 200 bytes needs more than the 12 bytes that follow the header.
    b[0] = 200;
    cases.push_back({"image ID past the end", b});
    b = BuildTga(good);
    b[12] = 0;
    b[13] = 0;
    cases.push_back({"width 0", b});
    b = BuildTga(good);
    // Height 65535 needs 2 x 65535 x 3 bytes of pixels.
    b[14] = 0xFF;
    b[15] = 0xFF;
    cases.push_back({"height 65535", b});
    // Eighteen zero bytes give image type 0.
    b.assign(18, 0);
    cases.push_back({"header only", b});
    cases.push_back({"empty", {}});
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Decode(c.bytes, picture));
    }
    ASSERT_TRUE(PfTest::WriteBytes(path, {}));
    EXPECT_FALSE(file.ReadInfo(info, path.c_str()));
    EXPECT_FALSE(file.Load(picture, path.c_str()));
    EXPECT_FALSE(file.Load(picture, folder.Join(u"missing.tga").c_str()));
    // A picture that was never created cannot be saved.
    EXPECT_FALSE(file.Save(Painter::cPicture(), path.c_str()));
#ifndef _WIN32
    ASSERT_TRUE(picture.Create(PixelFormat::Bgr24, 64, 64));
    picture.Fill(0);
    // Every write to /dev/full fails for lack of space, and Save must report that failure.
    EXPECT_FALSE(file.Save(picture, u"/dev/full"));
#endif
}

// Files of gdk-pixbuf's suite that other readers reject or that were damaged at random.
TEST(TgaFile, HostileFilesOfGdkPixbufEndFalseOrLoad)
{
    cTGAFile file;
    // The helper returns false when the files are absent, and the test is then skipped rather than
    // passed.
    if (!PfTest::ExpectHostileFilesEndFalseOrLoad(file, ".tga"))
        GTEST_SKIP() << "gdk-pixbuf's test images are not installed";
}

// gdk-pixbuf's reference tests: every TGA file beside a "<name>.ref.png" loads to the reference's
// pixels (the reference read by the program's own PNG reader), 16-bit colour included, with the
// reader's one rule where the references differ: a colour-map index the map leaves out is opaque
// black (the reference shows it transparent; colour-mapped pictures are opaque here).
TEST(TgaFile, GdkPixbufReferencePicturesLoadEqual)
{
    // KW_GDK_PIXBUF_IMAGES, when set and not empty, replaces the usual install directory.
    const char* env = std::getenv("KW_GDK_PIXBUF_IMAGES");
    const std::filesystem::path root = std::filesystem::path(
        env != nullptr && *env != 0 ? env : "/usr/libexec/installed-tests/gdk-pixbuf/test-images");
    std::vector<std::filesystem::path> files;
    // The error_code form keeps a missing directory from throwing. It yields no files, and the
    // test is skipped.
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "reftests", error))
        if (entry.path().extension() == ".tga" && std::filesystem::exists(entry.path().string() + ".ref.png"))
            files.push_back(entry.path());
    if (files.empty())
        GTEST_SKIP() << "gdk-pixbuf's reference tests are not installed";

    PictureFile::cPictureFileFactory factory;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        const std::vector<uint8_t> bytes = PfTest::ReadBytes(path.u16string());
        ASSERT_GE(bytes.size(), 18u);
        // Image types 1 and 9 are colour-mapped, raw and run-length.
        const bool colourMapped = bytes[2] == 1 || bytes[2] == 9;

        const std::u16string png = path.u16string() + u".ref.png";
        std::unique_ptr<PictureFile::cPictureFile> reader(factory.Create(png.c_str()));
        ASSERT_NE(reader, nullptr);
        Painter::cPicture reference;
        ASSERT_TRUE(reader->Load(reference, png.c_str()));
        Painter::cPicture picture;
        ASSERT_TRUE(Decode(bytes, picture));
        ASSERT_EQ(picture.GetWidth(), reference.GetWidth());
        ASSERT_EQ(picture.GetHeight(), reference.GetHeight());

        std::vector<uint32_t> expected = Pixels(reference);
        for (uint32_t& v : expected)
            if (colourMapped && v == 0)
                v = 0xFF000000u;
        const std::vector<uint32_t> got = Pixels(picture);
        size_t differ = 0, first = 0;
        // Walking backwards leaves first at the lowest pixel that differs; it is reported together
        // with the count.
        for (size_t i = got.size(); i-- > 0;)
            if (got[i] != expected[i]) {
                ++differ;
                first = i;
            }
        EXPECT_EQ(differ, 0u) << "first at pixel " << first << ": " << std::hex << got[first]
                              << " instead of " << expected[first];
    }
}

}  // namespace
