// The factory by extension, the accepted-extension list, the codec adapter's ids and the
// save-option defaults.
#include "picturefile/BitmapFile.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/JpegFile.h"
#include "picturefile/PictureFileFactory.h"
#include "picturefile/SaveOptions.h"
#include "picturefile/TGAFile.h"

#include "painter/Picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

using PictureFile::cPictureFile;
using PictureFile::cPictureFileFactory;

enum class Kind { None, Tga, Bmp, Jpeg, Cx };

Kind KindOf(const cPictureFile* file)
{
    if (file == nullptr)
        return Kind::None;
    if (dynamic_cast<const cTGAFile*>(file) != nullptr)
        return Kind::Tga;
    if (dynamic_cast<const cBitmapFile*>(file) != nullptr)
        return Kind::Bmp;
    if (dynamic_cast<const cJpegFile*>(file) != nullptr)
        return Kind::Jpeg;
    if (dynamic_cast<const PictureFile::cCxImageFile*>(file) != nullptr)
        return Kind::Cx;
    return Kind::None;
}

struct cPathCase
{
    const char16_t* path;
    Kind kind;
    bool supported;
};

TEST(PictureFileFactory, CreatesByExtensionAndAcceptsTheList)
{
    const cPathCase cases[] = {
        {u"C:\\pics\\photo.JPG", Kind::Jpeg, true},
        {u"a.Tga", Kind::Tga, true},
        {u"dir/a.bmp", Kind::Bmp, true},
        {u"a.jpe", Kind::Jpeg, true},
        {u"a.JPEG", Kind::Jpeg, true},
        {u"a.png", Kind::Cx, true},
        {u"a.tif", Kind::Cx, true},
        {u"a.tiff", Kind::None, true},   // accepted, but no reader
        {u"a.CR2", Kind::None, true},    // camera raw: accepted, no reader
        {u"a.sr2", Kind::None, true},
        {u"a.psd", Kind::Cx, false},     // a reader, but not in the list
        {u"a.pgm", Kind::Cx, false},
        {u"a.j2c", Kind::Cx, false},
        {u"a.mng", Kind::None, false},
        {u"archive.gz", Kind::None, false},
        {u"noextension", Kind::None, false},
        {u"C:\\my.dir\\file", Kind::None, false},  // the last '.' of the whole path
        {u"a.", Kind::None, false},
        {u"a.jpg.bak", Kind::None, false},
        {u"a.\u0130CO", Kind::None, false},        // only A-Z fold
    };
    cPictureFileFactory factory;
    for (const cPathCase& c : cases) {
        const std::u16string path = c.path;
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        std::unique_ptr<cPictureFile> file(factory.Create(c.path));
        EXPECT_EQ(KindOf(file.get()), c.kind);
        EXPECT_EQ(factory.IsSupported(c.path), c.supported);
        EXPECT_EQ(PictureFile::IsSupportedExtension(c.path), c.supported);
    }
    EXPECT_EQ(factory.Create(nullptr), nullptr);
    EXPECT_FALSE(factory.IsSupported(nullptr));
}

TEST(PictureFileFactory, CodecAdapterFormatIds)
{
    const std::pair<const char16_t*, int32_t> cases[] = {
        {u"bmp", 1}, {u"GIF", 2}, {u"png", 4}, {u"ico", 5}, {u"tif", 6}, {u"tga", 7}, {u"pcx", 8},
        {u"wbmp", 9}, {u"wmf", 10}, {u"EMF", 10}, {u"jp2", 11}, {u"j2k", 11}, {u"jpc", 12}, {u"j2c", 12},
        {u"pgx", 13}, {u"pnm", 14}, {u"pgm", 14}, {u"ppm", 14}, {u"ras", 15}, {u"ska", 18}, {u"psd", 20},
        {u"jpg", 0}, {u"tiff", 0}, {u"mng", 0}, {u"raw", 0}, {u"", 0},
    };
    for (const auto& [extension, id] : cases)
        EXPECT_EQ(PictureFile::GetCxImageFormat(extension), id);
    EXPECT_EQ(PictureFile::GetCxImageFormat(nullptr), 0);
}

// The ten words in order, as one block.
void ExpectDefaultWords(const PictureFile::cSaveOptions& options)
{
    const uint32_t expected[10] = {24, 26, 0, 100, 1, 0xFFFFFFFFu, 2, 0, 1, 0};
    uint32_t words[10];
    std::memcpy(words, &options, sizeof(words));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(words[i], expected[i]) << "word " << i + 1;
}

TEST(PictureFileFactory, EveryClassStartsWithTheDefaultOptions)
{
    ExpectDefaultWords(PictureFile::cSaveOptions());
    cTGAFile tga;
    cBitmapFile bmp;
    cJpegFile jpeg;
    PictureFile::cCxImageFile cx;
    for (const cPictureFile* file : {static_cast<cPictureFile*>(&tga), static_cast<cPictureFile*>(&bmp),
                                     static_cast<cPictureFile*>(&jpeg), static_cast<cPictureFile*>(&cx)})
        ExpectDefaultWords(file->GetOptions());

    // A standalone record copied over an object's options as one block.
    PictureFile::cSaveOptions options;
    options.quality = 80;
    options.keepTransparency = false;
    tga.SetOptions(options);
    EXPECT_EQ(tga.GetOptions().quality, 80);
    EXPECT_FALSE(tga.GetOptions().keepTransparency);
    EXPECT_EQ(tga.GetOptions().jpegMode, 2);
}

}  // namespace
