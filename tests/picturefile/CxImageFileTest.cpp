// The codec adapter: format ids, routing by extension, transparency on load and save, and reference pictures.
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/PictureFileFactory.h"
#include "picturefile/TGAFile.h"

#include <gtest/gtest.h>

#include <vector>

using Painter::cPicture;
using Painter::PixelFormat;
using PictureFile::cCxImageFile;
using PictureFile::cPictureInfo;

namespace
{

// Uppercase entries such as GIF and EMF still get ids, and aliases share one (wmf/EMF, jp2/j2k,
// pnm/pgm/ppm). jpg, jpeg, tiff, mng, the empty string and the prefix "pn" all map to 0, so "pn"
// does not match png by prefix.
TEST(CxImageFile, FormatIdTable)
{
    const std::pair<const char16_t*, int32_t> table[] = {
        {u"bmp", 1},  {u"GIF", 2},  {u"png", 4},  {u"ico", 5},  {u"tif", 6},  {u"tga", 7},  {u"pcx", 8},
        {u"wbmp", 9}, {u"wmf", 10}, {u"EMF", 10}, {u"jp2", 11}, {u"j2k", 11}, {u"jpc", 12}, {u"j2c", 12},
        {u"pgx", 13}, {u"pnm", 14}, {u"pgm", 14}, {u"ppm", 14}, {u"ras", 15}, {u"ska", 18}, {u"psd", 20},
        {u"jpg", 0},  {u"jpeg", 0}, {u"tiff", 0}, {u"mng", 0},  {u"", 0},     {u"pn", 0},
    };
    for (const auto& [extension, id] : table)
        EXPECT_EQ(PictureFile::GetCxImageFormat(extension), id);
}

// Each saved name has an extension whose id above is 0, no extension, or an unknown one, so Save
// fails on the name alone. A Rgb16 picture fails even as png.
TEST(CxImageFile, SavesFailForFormatsWithoutCodecAndSixteenBits)
{
    PfTest::cTempFolder folder;
    // The pixels mix opaque, half-transparent and fully transparent values, so no failure below
    // can come from the picture being empty.
    const cPicture picture = PfTest::MakeBgra(2, 2, {0xFF000000, 0xFFFFFFFF, 0x80123456, 0});
    cCxImageFile file;
    for (const char16_t* name : {u"a.tiff", u"a.jpg", u"a.jpeg", u"a", u"a.xyz"})
        EXPECT_FALSE(file.Save(picture, folder.Join(name).c_str()));
    cPicture sixteen;
    ASSERT_TRUE(sixteen.Create(PixelFormat::Rgb16, 2, 2));
    EXPECT_FALSE(file.Save(sixteen, folder.Join(u"a.png").c_str()));
    cPicture loaded;
    EXPECT_FALSE(file.Load(loaded, folder.Join(u"missing.png").c_str()));
    cPictureInfo info;
    // No save above succeeded, so a.tiff does not exist and ReadInfo must fail.
    EXPECT_FALSE(file.ReadInfo(info, folder.Join(u"a.tiff").c_str()));
}

// Damaged TIFFs end "cannot read", never "out of memory": the reason comes from what failed, not from the words of
// the library's messages (which carry the name of the in-memory handle). A good TIFF still reads.
TEST(CxImageFile, DamagedTiffsCannotBeReadAndAGoodOneReads)
{
    PfTest::cTempFolder folder;
    const std::u16string goodPath = folder.Join(u"good.tif");
    // The good TIFF is written by the same adapter, and the damaged cases are cut from its bytes.
    ASSERT_TRUE(cCxImageFile().Save(PfTest::MakeBgra(3, 2, {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0,
                                                            0xFFD0E0F0, 0xFF000000}),
                                    goodPath.c_str()));
    const std::vector<uint8_t> good = PfTest::ReadBytes(goodPath);
    // With more than 16 bytes, the half kept by the truncated case still holds at least the 8-byte
    // header.
    ASSERT_GT(good.size(), 16u);
    const struct
    {
        const char16_t* name;
        std::vector<uint8_t> bytes;
        bool reads;
    } cases[] = {
        {u"good.tif", good, true},
        // The header alone, its directory offset past the end of the file.
        {u"header.tif", {'I', 'I', 42, 0, 0x00, 0x10, 0x00, 0x00}, false},
        {u"truncated.tif", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), false},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE needs a narrow string, so the char16_t name is copied unit by unit. This
        // works for these ASCII names.
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        const std::u16string path = folder.Join(c.name);
        ASSERT_TRUE(PfTest::WriteBytes(path, c.bytes));
        cCxImageFile file;
        cPictureInfo info;
        // The same cCxImageFile object is used for ReadInfo and then Load, and the failure reason
        // is checked after each call.
        ASSERT_EQ(file.ReadInfo(info, path.c_str()), c.reads);
        if (!c.reads) {
            EXPECT_EQ(file.GetReadFailure(), PictureFile::ReadFailure::CannotRead);
        }
        cPicture picture;
        ASSERT_EQ(file.Load(picture, path.c_str()), c.reads);
        if (!c.reads) {
            EXPECT_EQ(file.GetReadFailure(), PictureFile::ReadFailure::CannotRead);
        } else {
            EXPECT_EQ(picture.GetWidth(), 3);
            EXPECT_EQ(picture.GetHeight(), 2);
        }
    }
}

TEST(CxImageFile, OpaquePngLoadsAsBgr24AndSkaOptionsStay)
{
    PfTest::cTempFolder folder;
    const cPicture opaque = PfTest::MakeBgra(3, 1, {0xFF010203, 0xFF405060, 0xFFFFFFFF});
    cCxImageFile file;
    // A picture given in Bgr24 is written as RGB and loads back as Bgr24.
    cPicture bgr;
    ASSERT_TRUE(bgr.Create(PixelFormat::Bgr24, 3, 1));
    // Each Bgr24 pixel takes the first three of the four bytes of the matching opaque Bgra pixel.
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t c = 0; c < 3; ++c)
            bgr.GetRow(0)[x * 3 + c] = opaque.GetPixel(x, 0)[c];
    const std::u16string png = folder.Join(u"o.png");
    ASSERT_TRUE(file.Save(bgr, png.c_str()));
    cPicture back;
    ASSERT_TRUE(file.Load(back, png.c_str()));
    // Every pixel is opaque, so the PNG loads as Bgr24. The test expects its Pixels to equal those
    // of the Bgra source.
    EXPECT_EQ(back.GetFormat(), PixelFormat::Bgr24);
    EXPECT_EQ(PfTest::Pixels(back), PfTest::Pixels(opaque));

    // After a ska save, these four option values can be read back from GetOptions.
    ASSERT_TRUE(file.Save(opaque, folder.Join(u"o.ska").c_str()));
    EXPECT_EQ(file.GetOptions().bitsPerPixel, 8);
    EXPECT_EQ(file.GetOptions().paletteColours, 256);
    EXPECT_TRUE(file.GetOptions().errorDiffusion);
    EXPECT_EQ(file.GetOptions().quantize, 1);
    // A later PNG save through the same object is unaffected by them.
    ASSERT_TRUE(file.Save(opaque, png.c_str()));
    ASSERT_TRUE(file.Load(back, png.c_str()));
    EXPECT_EQ(PfTest::Pixels(back), PfTest::Pixels(opaque));
}

// A GIF of more colours than a palette holds is dithered only when the options ask for error diffusion.
TEST(CxImageFile, GifErrorDiffusionOptionReachesTheWriter)
{
    PfTest::cTempFolder folder;
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 64u * 64u; ++i)
        pixels.push_back(0xFF000000u | (i * 2654435761u >> 8));
    const cPicture many = PfTest::MakeBgra(64, 64, pixels);
    cCxImageFile file;
    const std::u16string plain = folder.Join(u"plain.gif");
    const std::u16string dithered = folder.Join(u"dithered.gif");
    ASSERT_TRUE(file.Save(many, plain.c_str()));
    // The same object and picture are used for both saves, with only this flag changed. Different
    // file bytes therefore show the option reached the GIF writer.
    file.GetOptions().errorDiffusion = true;
    ASSERT_TRUE(file.Save(many, dithered.c_str()));
    EXPECT_NE(PfTest::ReadBytes(plain), PfTest::ReadBytes(dithered));
}

TEST(CxImageFile, BmpIsWrittenByTheBmpClassFlattenedWhenAsked)
{
    PfTest::cTempFolder folder;
    // The first pixel is fully transparent (all zero); the second is opaque.
    const cPicture picture = PfTest::MakeBgra(2, 1, {0x00000000, 0xFF102030});
    const std::u16string path = folder.Join(u"b.bmp");
    cCxImageFile keep;
    ASSERT_TRUE(keep.Save(picture, path.c_str()));
    cPicture back;
    ASSERT_TRUE(keep.Load(back, path.c_str()));
    // With default options only the opaque pixel is checked. What the transparent one becomes
    // after a BMP round trip is not pinned here.
    EXPECT_EQ(PfTest::Pixels(back)[1], 0xFF102030u);
    cCxImageFile flat;
    // With keepTransparency off, the transparent pixel comes back as opaque white, as the check
    // below expects.
    flat.GetOptions().keepTransparency = false;
    ASSERT_TRUE(flat.Save(picture, path.c_str()));
    ASSERT_TRUE(flat.Load(back, path.c_str()));
    EXPECT_EQ(PfTest::Pixels(back), (std::vector<uint32_t>{0xFFFFFFFF, 0xFF102030}));
}

// gdk-pixbuf's left-origin TGA reference pictures, read by the TGA class, equal their PNG references.
TEST(CxImageFile, TgaReferencePicturesMatchTheirPng)
{
    // A non-empty environment value replaces the default folder; an empty one is treated as unset.
    const char* env = std::getenv("KW_GDK_PIXBUF_IMAGES");
    const std::filesystem::path root =
        (env != nullptr && *env != 0 ? std::filesystem::path(env)
                                     : std::filesystem::path("/usr/libexec/installed-tests/gdk-pixbuf/test-images")) /
        "reftests" / "tga";
    std::error_code error;
    // The error_code overload turns a missing folder or an access error into a skip instead of an
    // exception.
    if (!std::filesystem::is_directory(root, error))
        GTEST_SKIP() << "gdk-pixbuf test images are not installed";
    // 8 kinds times 2 origins gives 16 TGA files, each with a .ref.png beside it.
    for (const char* kind : {"24bpp", "32bpp", "cmap-8bpp", "cmap-rle-8bpp", "gray-8bpp", "gray-rle-8bpp",
                             "rle-24bpp", "rle-32bpp"})
        for (const char* origin : {"bottom-left", "top-left"}) {
            const std::string name = std::string("gtk-logo-") + kind + "-" + origin + ".tga";
            SCOPED_TRACE(name);
            const std::u16string tga = (root / name).u16string();
            const std::u16string ref = (root / (name + ".ref.png")).u16string();
            cPicture expected;
            cPicture actual;
            // The PNG reference is read through cCxImageFile and the TGA through cTGAFile, so one
            // reader's result is compared against the other's.
            ASSERT_TRUE(cCxImageFile().Load(expected, ref.c_str()));
            ASSERT_TRUE(cTGAFile().Load(actual, tga.c_str()));
            EXPECT_TRUE(PfTest::Pixels(actual) == PfTest::Pixels(expected));
        }
}

}  // namespace
