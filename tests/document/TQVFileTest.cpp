// The document as a picture file: the factory's choice by extension, the header, loading and saving.

#include "document/QVFile.h"
#include "document/QVPictureFileFactory.h"
#include "document/QVScene.h"
#include "document/TQVFile.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/PictureInfo.h"

#include "base/FileTestFolder.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Quorvane::cQVPictureFileFactory;
using Quorvane::cTQVFile;

namespace
{

TEST(TQVFile, FactoryChoosesByExtension)
{
    enum class Kind { Document, CodecAdapter, None };
    struct cCase
    {
        const char16_t* path;
        Kind created;
        bool supported;
    };
    // Any case creates a document file; only the lower-case extension counts as supported. Other extensions are
    // the base factory's.
    const cCase cases[] = {
        {u"dir/a.tqv", Kind::Document, true},   {u"dir/a.TQV", Kind::Document, false},
        {u"dir/a.Tqv", Kind::Document, false},  {u"dir/a.png", Kind::CodecAdapter, true},
        {u"dir/a.PNG", Kind::CodecAdapter, true}, {u"dir/a.tqv.txt", Kind::None, false},
        {u"dir/tqv", Kind::None, false},        {u"dir/a.tqvx", Kind::None, false},
    };
    const cQVPictureFileFactory factory;
    const PictureFile::cPictureFileFactory base;
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
        std::unique_ptr<PictureFile::cPictureFile> file(factory.Create(c.path));
        EXPECT_EQ(dynamic_cast<cTQVFile*>(file.get()) != nullptr, c.created == Kind::Document);
        EXPECT_EQ(dynamic_cast<PictureFile::cCxImageFile*>(file.get()) != nullptr, c.created == Kind::CodecAdapter);
        EXPECT_EQ(file == nullptr, c.created == Kind::None);
        EXPECT_EQ(factory.IsSupported(c.path), c.supported);
        if (c.created != Kind::Document) {
            EXPECT_EQ(factory.IsSupported(c.path), base.IsSupported(c.path));
        }
    }
}

TEST(TQVFile, SavedPictureReadsBackWithItsSizeAndPixels)
{
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"a.tqv");
    const Painter::cPicture picture = PainterTest::MakePicture(
        3, 2, {0xFF0000FF, 0x80FF0000, 0x00000000, 0xFF123456, 0x01020304, 0xFFFFFFFF});
    // The options play no part: two saves with different options write the same bytes.
    cTQVFile writer;
    ASSERT_TRUE(writer.Save(picture, path.c_str()));
    const std::vector<uint8_t> first = KwTest::ReadBytes(path);
    writer.GetOptions().quality = 1;
    writer.GetOptions().bitsPerPixel = 8;
    ASSERT_TRUE(writer.Save(picture, path.c_str()));
    EXPECT_EQ(KwTest::ReadBytes(path), first);

    cTQVFile reader;
    PictureFile::cPictureInfo info;
    info.format = Painter::PixelFormat::Indexed8;
    ASSERT_TRUE(reader.ReadInfo(info, path.c_str()));
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.format, Painter::PixelFormat::Bgra32);
    Painter::cPicture loaded;
    ASSERT_TRUE(reader.Load(loaded, path.c_str()));
    EXPECT_TRUE(PainterTest::SamePixels(picture, loaded));
}

TEST(TQVFile, EmptyForeignAndLayerlessFiles)
{
    KwTest::cTestFolder folder;
    const std::u16string empty = folder.Join(u"empty.tqv");
    ASSERT_TRUE(KwTest::WriteBytes(empty, {}));
    const std::u16string foreign = folder.Join(u"foreign.tqv");
    ASSERT_TRUE(KwTest::WriteBytes(foreign, {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    cTQVFile file;
    PictureFile::cPictureInfo info;
    EXPECT_FALSE(file.ReadInfo(info, empty.c_str()));
    EXPECT_FALSE(file.ReadInfo(info, foreign.c_str()));
    EXPECT_FALSE(file.ReadInfo(info, folder.Join(u"missing.tqv").c_str()));
    Painter::cPicture picture = PainterTest::MakeFilled(2, 2, 0xFF00FF00);
    EXPECT_FALSE(file.Load(picture, foreign.c_str()));
    // A zero-byte document loads as success and gives an empty picture.
    EXPECT_TRUE(file.Load(picture, empty.c_str()));
    EXPECT_EQ(picture.GetWidth(), 0);

    // A scene without layers gives a fully transparent picture of the canvas size.
    const std::u16string layerless = folder.Join(u"layerless.tqv");
    Quorvane::cQVScene scene;
    ASSERT_TRUE(scene.SetCanvasSize(4, 3));
    ASSERT_TRUE(Quorvane::cQVFile().SaveDocument(Container::cWideString(layerless.c_str()), scene));
    ASSERT_TRUE(file.ReadInfo(info, layerless.c_str()));
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.height, 3);
    ASSERT_TRUE(file.Load(picture, layerless.c_str()));
    EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(4, 3, 0x00000000), picture));
}

TEST(TQVFile, ACanvasAboveThePixelBudgetEndsTooLarge)
{
    // A layerless document whose canvas is made 32767 x 16385: header, version, the scene block's version and empty
    // name, then the canvas width and height.
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"huge.tqv");
    Quorvane::cQVScene scene;
    ASSERT_TRUE(scene.SetCanvasSize(4, 3));
    ASSERT_TRUE(Quorvane::cQVFile().SaveDocument(Container::cWideString(path.c_str()), scene));
    std::vector<uint8_t> bytes = KwTest::ReadBytes(path);
    ASSERT_GE(bytes.size(), 22u);
    ASSERT_EQ(bytes[14], 4);
    ASSERT_EQ(bytes[18], 3);
    bytes[14] = 0xFF;
    bytes[15] = 0x7F;
    bytes[18] = 0x01;
    bytes[19] = 0x40;
    ASSERT_TRUE(KwTest::WriteBytes(path, bytes));

    cTQVFile file;
    PictureFile::cPictureInfo info;
    EXPECT_FALSE(file.ReadInfo(info, path.c_str()));
    EXPECT_EQ(file.GetReadFailure(), PictureFile::ReadFailure::TooLarge);
    Painter::cPicture picture;
    EXPECT_FALSE(file.Load(picture, path.c_str()));
    EXPECT_EQ(file.GetReadFailure(), PictureFile::ReadFailure::TooLarge);
    // The document reader itself refuses such a canvas.
    Quorvane::cQVScene read;
    EXPECT_FALSE(Quorvane::cQVFile().LoadDocument(Container::cWideString(path.c_str()), read));
}

}  // namespace
