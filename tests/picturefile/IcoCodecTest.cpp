// Icon files: hand-made bitmap and PNG entries, the choice among entries, hostile directories, round trips and
// gdk-pixbuf's icon test images.
#include "KitTestPng.h"
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/PictureInfo.h"
#include "picturefile/kit/IcoCodec.h"
#include "picturefile/kit/KitImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace IcoCodecTest {

using Painter::cPicture;
using Painter::PixelFormat;
using PictureFile::cCxImageFile;
using PictureFile::cIcoCodec;
using PictureFile::cKitImage;
using PictureFile::cPictureInfo;
using PfTest::Put16;
using PfTest::Put32;
using PfTest::Put8;

namespace
{

using PfTest::KitPixels;

// One icon bitmap entry described top row first; DibBytes turns it into the bottom-up bytes that
// an icon entry stores.
struct cDib
{
    // The picture's side in pixels, not the doubled height that the header carries.
    int32_t width = 1;
    int32_t height = 1;
    // Any of 1, 4, 8, 24 or 32; values below 8 are palette indices packed into bytes.
    uint32_t bits = 32;
    // 0xRRGGBB entries.
    std::vector<uint32_t> palette;
    // Per pixel, top row first: an index, or 0xAARRGGBB at 24 and 32 bits.
    std::vector<uint32_t> pixels;
    // Per pixel, top row first: 1 for a set AND-mask bit.
    std::vector<uint8_t> mask;
};

// Writes a 40-byte bitmap header, the palette, the colour rows bottom row first, and then a 1-bit
// AND mask of the same rows. Each row is padded to a multiple of 4 bytes.
std::vector<uint8_t> DibBytes(const cDib& d)
{
    std::vector<uint8_t> b;
    Put32(b, 40);
    Put32(b, uint32_t(d.width));
    // Icon bitmaps count the colour rows and the AND-mask rows together, so the header's height is
    // twice the picture's.
    Put32(b, uint32_t(d.height * 2));
    Put16(b, 1);
    Put16(b, d.bits);
    // Compression, image size and both resolutions are all 0: an uncompressed bitmap.
    for (int i = 0; i < 4; ++i)
        Put32(b, 0);
    // Colours used is the palette's own length; an empty palette writes 0.
    Put32(b, uint32_t(d.palette.size()));
    Put32(b, 0);
    for (uint32_t c : d.palette)
        Put32(b, c);
    // Example: 3 pixels at 24 bits take 72 bits, so (72 + 31) / 32 * 4 = 12 bytes, of which 9 are
    // used. 9 pixels at 1 bit take 4 bytes.
    const size_t stride = (size_t(d.width) * d.bits + 31) / 32 * 4;
    // Rows go bottom up: the last picture row is stored first.
    for (int32_t y = d.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int32_t x = 0; x < d.width; ++x) {
            const uint32_t v = d.pixels[size_t(y) * d.width + x];
            // At 24 and 32 bits the value's low byte goes first, so 0xAARRGGBB is stored as blue,
            // green, red and then alpha. Below 8 bits the leftmost pixel takes the highest bits.
            // At 4 bits, x = 0 shifts by 4 into the high nibble and x = 1 shifts by 0. At 1 bit, x
            // = 9 lands on bit 0x40 of byte 1.
            if (d.bits >= 24)
                for (uint32_t k = 0; k < d.bits / 8; ++k)
                    row[size_t(x) * (d.bits / 8) + k] = uint8_t(v >> (8 * k));
            else
                row[size_t(x) * d.bits / 8] |= uint8_t(v << (8 - d.bits - (x * d.bits) % 8));
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    // The mask has one bit per pixel. Example: 9 pixels need (9 + 31) / 32 * 4 = 4 bytes per row.
    const size_t maskStride = (size_t(d.width) + 31) / 32 * 4;
    for (int32_t y = d.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride, 0);
        // With an empty mask every bit stays 0, so every pixel stays opaque.
        for (int32_t x = 0; x < d.width; ++x)
            if (!d.mask.empty() && d.mask[size_t(y) * d.width + x] != 0)
                row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// One directory entry: the 8-bit sides and the bit count that the directory claims, and the
// entry's bytes.
struct cEntry
{
    uint8_t width;
    uint8_t height;
    uint16_t bits;
    std::vector<uint8_t> data;
};

// Lays out a 6-byte header, then 16 bytes for each entry, then each entry's data back to back in
// the same order. With one entry the data starts at 6 + 16 = 22.
std::vector<uint8_t> IcoBytes(const std::vector<cEntry>& entries)
{
    std::vector<uint8_t> b;
    // Reserved word 0, then type 1 (icon), then the entry count.
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, uint32_t(entries.size()));
    uint32_t offset = uint32_t(6 + 16 * entries.size());
    for (const cEntry& e : entries) {
        Put8(b, e.width);
        Put8(b, e.height);
        // Colour count and reserved byte, both 0.
        Put8(b, 0);
        Put8(b, 0);
        // One plane.
        Put16(b, 1);
        Put16(b, e.bits);
        Put32(b, uint32_t(e.data.size()));
        // The offset is counted from the start of the file; the next entry's data follows right
        // after this one.
        Put32(b, offset);
        offset += uint32_t(e.data.size());
    }
    for (const cEntry& e : entries)
        b.insert(b.end(), e.data.begin(), e.data.end());
    return b;
}

struct cFixture
{
    const char* name;
    cDib dib;
    std::vector<uint32_t> expected;
};

// If any 32-bit pixel has nonzero alpha, the decoded alpha comes from the pixel bytes. Otherwise a
// set mask bit gives alpha 0 and a clear bit gives 255. In the 8-bit case, indices {2, 1, 0} with
// mask {0, 0, 1} decode to opaque green, opaque red and transparent black. The 9-wide 1-bit case
// has rows that cross a byte boundary.
TEST(IcoCodec, BitmapEntriesDecodeWithAlphaFromBytesOrMask)
{
    const cFixture fixtures[] = {
        {"32-bit alpha, mask ignored",
         {2, 2, 32, {}, {0x00102030, 0x80405060, 0xFF708090, 0x07A0B0C0}, {1, 1, 1, 1}},
         {0x00102030, 0x80405060, 0xFF708090, 0x07A0B0C0}},
        {"32-bit alpha all 0, mask decides",
         {2, 1, 32, {}, {0x00102030, 0x00405060}, {0, 1}},
         {0xFF102030, 0x00405060}},
        {"24-bit with mask",
         {3, 1, 24, {}, {0x112233, 0x445566, 0x778899}, {1, 0, 1}},
         {0x00112233, 0xFF445566, 0x00778899}},
        {"8-bit with mask",
         {3, 2, 8, {0x000000, 0xFF0000, 0x00FF00}, {2, 1, 0, 0, 2, 1}, {0, 0, 1, 0, 1, 0}},
         {0xFF00FF00, 0xFFFF0000, 0x00000000, 0xFF000000, 0x0000FF00, 0xFFFF0000}},
        {"4-bit with mask",
         {3, 1, 4, {0x000000, 0x123456, 0x654321}, {1, 2, 1}, {0, 0, 1}},
         {0xFF123456, 0xFF654321, 0x00123456}},
        {"1-bit with mask, 9 wide",
         {9, 2, 1, {0x000000, 0xFFFFFF},
          {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},
          {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
         {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000,
          0x00FFFFFF, 0x00000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
          0xFF000000, 0xFFFFFFFF}},
    };
    for (const cFixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const auto file =
            IcoBytes({{uint8_t(f.dib.width), uint8_t(f.dib.height), uint16_t(f.dib.bits), DibBytes(f.dib)}});
        cKitImage image;
        ASSERT_TRUE(cIcoCodec().Decode(image, file.data(), file.size()));
        EXPECT_EQ(image.GetWidth(), f.dib.width);
        EXPECT_EQ(image.GetHeight(), f.dib.height);
        // Every fixture reports alpha, including those without 32-bit pixels, since the mask alone
        // supplies it.
        EXPECT_TRUE(image.HasAlpha());
        EXPECT_EQ(KitPixels(image), f.expected);
    }
}

// Among sides 16, 32 and 24 the 32s win, and among those the 32-bit entry (marker 3) beats 4 and 8
// bits. A directory side of 0 (256) beats 255 and 128 even at 1 bit.
TEST(IcoCodec, ChoosesTheLargestThenTheDeepestEntry)
{
    // The bitmaps' own widths tell which entry was taken.
    auto entry = [](uint8_t side, uint32_t bits, int32_t marker) {
        // Every pixel is 0; at 8 bits or fewer the two-colour palette lets index 0 resolve.
        cDib d{marker, 1, bits, {}, std::vector<uint32_t>(size_t(marker), 0), {}};
        if (bits <= 8)
            d.palette = {0x000000, 0xFFFFFF};
        // The directory's bit count is 0 for every entry, so the ranking by depth can only use the
        // bitmaps' own bit counts.
        return cEntry{side, side, 0, DibBytes(d)};
    };
    const auto deepest =
        IcoBytes({entry(16, 32, 1), entry(32, 4, 2), entry(32, 32, 3), entry(32, 8, 4), entry(24, 32, 5)});
    cKitImage image;
    ASSERT_TRUE(cIcoCodec().Decode(image, deepest.data(), deepest.size()));
    EXPECT_EQ(image.GetWidth(), 3);
    // A directory side of 0 means 256.
    const auto zeroSide = IcoBytes({entry(255, 32, 1), entry(0, 1, 2), entry(128, 32, 3)});
    ASSERT_TRUE(cIcoCodec().Decode(image, zeroSide.data(), zeroSide.size()));
    EXPECT_EQ(image.GetWidth(), 2);
}

// The PNG entry has directory side 0 (256), so it outranks the 16-pixel bitmap. Its stored bytes
// are the PNG file as written.
TEST(IcoCodec, PngEntryGoesThroughThePngCodec)
{
    KitTest::cPngSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    spec.rows = {{1, 2, 3, 0, 4, 5, 6, 128, 7, 8, 9, 255}, {10, 11, 12, 1, 13, 14, 15, 2, 16, 17, 18, 3}};
    const auto png = KitTest::WritePng(spec);
    ASSERT_FALSE(png.empty());
    cDib small{1, 1, 32, {}, {0xFF000000}, {}};
    // DecodeInfo reports the PNG's own 3 x 2, not the directory's 256.
    const auto file = IcoBytes({{16, 16, 32, DibBytes(small)}, {0, 0, 32, png}});

    cKitImage image;
    ASSERT_TRUE(cIcoCodec().Decode(image, file.data(), file.size()));
    EXPECT_EQ(KitPixels(image), (std::vector<uint32_t>{0x00010203, 0x80040506, 0xFF070809, 0x010A0B0C, 0x020D0E0F,
                                                       0x03101112}));
    int32_t width = 0;
    int32_t height = 0;
    bool alpha = false;
    ASSERT_TRUE(cIcoCodec().DecodeInfo(file.data(), file.size(), width, height, alpha));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_TRUE(alpha);
}

// The good file is 86 bytes: a 22-byte directory and a 64-byte bitmap. The bitmap holds a 40-byte
// header, 2 palette colours, two 4-byte colour rows and two 4-byte mask rows. Offsets in the
// directory: count at 4, size at 14, offset at 18. In the bitmap header: width at 26, height at
// 30, bit count at 36, compression at 38, colours used at 54.
TEST(IcoCodec, HostileFilesEndFalse)
{
    const cDib dib{3, 2, 8, {0x000000, 0xFFFFFF}, {0, 1, 0, 1, 0, 1}, {}};
    const auto good = IcoBytes({{3, 2, 8, DibBytes(dib)}});
    cKitImage image;
    ASSERT_TRUE(cIcoCodec().Decode(image, good.data(), good.size()));
    // Entry at 6, bitmap header at 22.
    struct cMend
    {
        const char* name;
        size_t at;
        uint32_t value;
        int bytes;
    };
    // Nine entries would need 150 bytes of directory. 200 colours would need 800 bytes, far beyond
    // the 64-byte entry. 0xFFFFFFF0 plus a size of 64 wraps past 32 bits.
    const cMend mends[] = {
        {"reserved word", 0, 1, 2},
        {"cursor type", 2, 2, 2},
        {"no entries", 4, 0, 2},
        {"entries beyond the file", 4, 9, 2},
        {"size 0", 14, 0, 4},
        {"size beyond the file", 14, uint32_t(good.size()), 4},
        {"offset beyond the file", 18, uint32_t(good.size() + 1), 4},
        {"offset plus size wraps", 18, 0xFFFFFFF0u, 4},
        {"header larger than the entry", 22, 0x1000, 4},
        {"header too small", 22, 12, 4},
        {"width 0", 26, 0, 4},
        {"width beyond 32767", 26, 32768, 4},
        {"height below 2", 30, 1, 4},
        {"negative height", 30, 0xFFFFFFFCu, 4},
        {"16 bits", 36, 16, 2},
        {"compressed", 38, 1, 4},
        {"palette of 257", 54, 257, 4},
        {"palette beyond the entry", 54, 200, 4},
    };
    // Each case patches a fresh copy of the good file, writing the value little-endian over the
    // given number of bytes.
    for (const cMend& m : mends) {
        SCOPED_TRACE(m.name);
        auto file = good;
        for (int i = 0; i < m.bytes; ++i)
            file[m.at + size_t(i)] = uint8_t(m.value >> (8 * i));
        EXPECT_FALSE(cIcoCodec().Decode(image, file.data(), file.size()));
        // A failed decode leaves the image invalid, even though an earlier decode into it
        // succeeded.
        EXPECT_FALSE(image.IsValid());
    }
    // Any cut, the AND mask's last byte included, fails.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(cIcoCodec().Decode(image, good.data(), length)) << length;
}

// The adapter saves in icon format because of the .ico extension. The three widths cover a bitmap
// entry (37), the largest bitmap entry (256) and a PNG entry (300).
TEST(IcoCodec, RoundTripsThroughTheAdapterExactly)
{
    PfTest::cTempFolder folder;
    struct cSize
    {
        int32_t width;
        int32_t height;
    };
    // 256 wide is the largest bitmap entry; wider pictures go into a PNG entry.
    for (const cSize size : {cSize{37, 5}, cSize{256, 3}, cSize{300, 2}}) {
        SCOPED_TRACE(size.width);
        std::vector<uint32_t> pixels;
        for (int32_t i = 0; i < size.width * size.height; ++i)
            pixels.push_back(uint32_t(i * 2654435761u) & (i % 5 == 0 ? 0x00FFFFFFu : 0xFFFFFFFFu));
        const cPicture source = PfTest::MakeBgra(size.width, size.height, pixels);
        const std::u16string path = folder.Join(u"r.ico");
        ASSERT_TRUE(cCxImageFile().Save(source, path.c_str()));
        cPictureInfo info;
        ASSERT_TRUE(cCxImageFile().ReadInfo(info, path.c_str()));
        EXPECT_EQ(info.format, PixelFormat::Bgra32);
        cPicture back;
        ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
        EXPECT_EQ(back.GetFormat(), PixelFormat::Bgra32);
        EXPECT_EQ(PfTest::Pixels(back), pixels);
        const auto bytes = PfTest::ReadBytes(path);
        ASSERT_GT(bytes.size(), 30u);
        // Byte 6 is the directory width, which is 0 for 256 and also for 300.
        EXPECT_EQ(bytes[6], size.width >= 256 ? 0 : size.width);
        if (size.width <= 256) {
            // The AND mask is set exactly where alpha is 0: pixel 0 of the top row is the first bit of the last
            // mask row.
            EXPECT_EQ(bytes[36], 32);
            const size_t maskStride = (size_t(size.width) + 31) / 32 * 4;
            // Pixel 0 has alpha 0, so its bit is set; pixel 1 keeps nonzero alpha, so its bit is
            // clear.
            EXPECT_EQ(bytes[bytes.size() - maskStride] & 0xC0, 0x80);
        } else {
            // The entry data starts at 22, so byte 23 is the second byte of the PNG signature.
            EXPECT_EQ(bytes[23], 'P');
        }
    }
    // An opaque picture round trips as well.
    const cPicture opaque = PfTest::MakeBgra(2, 1, {0xFF123456, 0xFFABCDEF});
    const std::u16string path = folder.Join(u"o.ico");
    ASSERT_TRUE(cCxImageFile().Save(opaque, path.c_str()));
    cPicture back;
    ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
    EXPECT_EQ(PfTest::Pixels(back), (std::vector<uint32_t>{0xFF123456, 0xFFABCDEF}));
}

// gdk-pixbuf installs its test images at this path; the tests below skip when they are absent.
const std::filesystem::path kGdkImages = "/usr/libexec/installed-tests/gdk-pixbuf/test-images";

TEST(IcoCodec, GdkPixbufReferenceIcons)
{
    if (!std::filesystem::exists(kGdkImages / "reftests" / "squares.ico"))
        GTEST_SKIP() << "gdk-pixbuf test images are not installed";
    cPicture icon;
    cPicture reference;
    // The icon must match its reference PNG pixel for pixel.
    ASSERT_TRUE(cCxImageFile().Load(icon, (kGdkImages / "reftests" / "squares.ico").u16string().c_str()));
    ASSERT_TRUE(cCxImageFile().Load(reference, (kGdkImages / "reftests" / "squares.ico.ref.png").u16string().c_str()));
    EXPECT_EQ(icon.GetWidth(), reference.GetWidth());
    EXPECT_EQ(icon.GetHeight(), reference.GetHeight());
    EXPECT_EQ(PfTest::Pixels(icon), PfTest::Pixels(reference));

    cPicture large;
    // This icon must load at 256 x 256.
    ASSERT_TRUE(cCxImageFile().Load(large, (kGdkImages / "reftests" / "bug785447.ico").u16string().c_str()));
    EXPECT_EQ(large.GetWidth(), 256);
    EXPECT_EQ(large.GetHeight(), 256);
}

TEST(IcoCodec, GdkPixbufHostileIconsEndFalseOrLoad)
{
    cCxImageFile file;
    // The helper returns false when the images are not installed; otherwise it checks that each
    // one either loads or returns false.
    if (!PfTest::ExpectHostileFilesEndFalseOrLoad(file, ".ico"))
        GTEST_SKIP() << "gdk-pixbuf test images are not installed";
}

}  // namespace

}  // namespace IcoCodecTest
