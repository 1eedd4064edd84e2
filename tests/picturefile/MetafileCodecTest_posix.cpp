// Without GDI there is no metafile player: metafiles fail to load, whatever their content, and are never written.
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/PictureInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Painter::cPicture;
using PictureFile::cCxImageFile;
using PictureFile::cPictureInfo;

namespace
{

TEST(MetafileCodecTest, NativeLoadsAndSavesFail)
{
    PfTest::cTempFolder folder;
    // An EMF header record and a placeable WMF header, enough to be taken for either by a real player.
    std::vector<uint8_t> emf(108, 0);
    PfTest::Set32(emf, 0, 1);
    PfTest::Set32(emf, 4, 108);
    PfTest::Set32(emf, 40, 0x464D4520);
    std::vector<uint8_t> wmf(22, 0);
    PfTest::Set32(wmf, 0, 0x9AC6CDD7);
    cPicture picture;
    ASSERT_TRUE(picture.Create(Painter::PixelFormat::Bgra32, 4, 4));
    for (const char16_t* name : {u"a.emf", u"a.wmf"}) {
        const std::u16string path = folder.Join(name);
        ASSERT_TRUE(PfTest::WriteBytes(path, name[2] == u'e' ? emf : wmf));
        cCxImageFile file;
        cPictureInfo info;
        cPicture loaded;
        EXPECT_FALSE(file.ReadInfo(info, path.c_str()));
        EXPECT_FALSE(file.Load(loaded, path.c_str()));
        EXPECT_FALSE(file.Save(picture, folder.Join(std::u16string(u"out") + (name + 1)).c_str()));
    }
}

}  // namespace
