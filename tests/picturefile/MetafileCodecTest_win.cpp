// Metafiles recorded through GDI at test time (a filled rectangle on white), read back through the adapter: the
// picture size from the frame at 96 dots per inch and the rectangle's colour where it was drawn, and no picture when
// the read is cancelled.
#include "PfTestFiles.h"

#include "base/Cancellation.h"
#include "base/ParallelFor.h"
#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/PictureInfo.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/MetafileCodec.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Painter::cPicture;
using Painter::PixelFormat;
using PictureFile::cCxImageFile;
using PictureFile::cKitImage;
using PictureFile::cMetafileCodec;
using PictureFile::cPictureInfo;

namespace
{

constexpr COLORREF kFill = RGB(200, 30, 40);

// An enhanced metafile whose frame is 2 x 1 inches (192 x 96 at 96 dpi), a rectangle filled in its middle.
std::vector<uint8_t> MakeEmf()
{
    HDC screen = GetDC(nullptr);
    // Device units per hundredth of a millimetre of the reference device, so the rectangle lands mid-frame.
    const double perX = double(GetDeviceCaps(screen, HORZRES)) / (GetDeviceCaps(screen, HORZSIZE) * 100.0);
    const double perY = double(GetDeviceCaps(screen, VERTRES)) / (GetDeviceCaps(screen, VERTSIZE) * 100.0);
    const RECT frame = {0, 0, 5080, 2540};
    HDC dc = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
    ReleaseDC(nullptr, screen);
    std::vector<uint8_t> bytes;
    if (dc == nullptr)
        return bytes;
    HBRUSH brush = CreateSolidBrush(kFill);
    HGDIOBJ old = SelectObject(dc, brush);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, int(1270 * perX), int(635 * perY), int(3810 * perX), int(1905 * perY));
    SelectObject(dc, old);
    DeleteObject(brush);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    if (metafile == nullptr)
        return bytes;
    bytes.resize(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(metafile);
    return bytes;
}

// A Windows metafile of 1000 x 500 logical units with a rectangle filled over its middle half, behind a
// placeable header of 500 units per inch: 2 x 1 inches.
std::vector<uint8_t> MakePlaceableWmf()
{
    std::vector<uint8_t> bytes;
    HDC dc = CreateMetaFileW(nullptr);
    if (dc == nullptr)
        return bytes;
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 1000, 500, nullptr);
    HBRUSH brush = CreateSolidBrush(kFill);
    SelectObject(dc, brush);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 250, 125, 750, 375);
    HMETAFILE metafile = CloseMetaFile(dc);
    DeleteObject(brush);
    if (metafile == nullptr)
        return bytes;
    std::vector<uint8_t> body(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, UINT(body.size()), body.data());
    DeleteMetaFile(metafile);
    const uint16_t words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 1000, 500, 500, 0, 0};
    uint16_t sum = 0;
    for (const uint16_t word : words) {
        PfTest::Put16(bytes, word);
        sum ^= word;
    }
    PfTest::Put16(bytes, sum);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Colour (0xRRGGBB) of a 24-bit picture's pixel.
uint32_t Pixel(const cPicture& picture, int32_t x, int32_t y)
{
    const uint8_t* p = picture.GetRow(y) + x * 3;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

TEST(MetafileCodecTest, LoadsEmfAndPlaceableWmfMadeByGdi)
{
    PfTest::cTempFolder folder;
    const struct
    {
        const char16_t* name;
        std::vector<uint8_t> bytes;
    } files[] = {{u"drawn.emf", MakeEmf()}, {u"drawn.wmf", MakePlaceableWmf()}};
    for (const auto& f : files) {
        SCOPED_TRACE(std::string(f.name, f.name + 9));
        ASSERT_FALSE(f.bytes.empty());
        const std::u16string path = folder.Join(f.name);
        ASSERT_TRUE(PfTest::WriteBytes(path, f.bytes));
        cCxImageFile file;
        cPictureInfo info;
        ASSERT_TRUE(file.ReadInfo(info, path.c_str()));
        EXPECT_EQ(info.width, 192);
        EXPECT_EQ(info.height, 96);
        EXPECT_EQ(info.format, PixelFormat::Bgr24);
        cPicture picture;
        ASSERT_TRUE(file.Load(picture, path.c_str()));
        ASSERT_EQ(picture.GetWidth(), 192);
        ASSERT_EQ(picture.GetHeight(), 96);
        EXPECT_EQ(picture.GetFormat(), PixelFormat::Bgr24);
        EXPECT_EQ(Pixel(picture, 96, 48), 0xC81E28u);
        EXPECT_EQ(Pixel(picture, 70, 40), 0xC81E28u);
        EXPECT_EQ(Pixel(picture, 3, 3), 0xFFFFFFu);
        EXPECT_EQ(Pixel(picture, 188, 92), 0xFFFFFFu);
        EXPECT_FALSE(file.Save(picture, folder.Join(std::u16string(u"out") + (f.name + 5)).c_str()));
        // Inside a loop scope whose cancellation has been cancelled (the picture is no longer wanted) the read fails
        // and leaves the picture empty.
        Thread::cCancellation unwanted;
        unwanted.Cancel();
        Thread::cLoopScope scope(0, &unwanted);
        EXPECT_FALSE(file.Load(picture, path.c_str()));
        EXPECT_TRUE(picture.IsEmpty());
    }
}

TEST(MetafileCodecTest, RefusesDamagedAndPlainFiles)
{
    const std::vector<uint8_t> emf = MakeEmf();
    const std::vector<uint8_t> wmf = MakePlaceableWmf();
    ASSERT_GT(emf.size(), 88u);
    ASSERT_GT(wmf.size(), 40u);
    std::vector<std::vector<uint8_t>> bad;
    bad.emplace_back(wmf.begin() + 22, wmf.end());  // no placeable header: carries no size
    bad.push_back(std::vector<uint8_t>(emf.begin(), emf.begin() + 60));  // header cut
    bad.push_back(std::vector<uint8_t>(wmf.begin(), wmf.begin() + 30));
    std::vector<uint8_t> sizeTooLarge = emf;
    PfTest::Set32(sizeTooLarge, 48, uint32_t(emf.size() + 1));
    bad.push_back(sizeTooLarge);
    std::vector<uint8_t> emptyFrame = emf;
    PfTest::Set32(emptyFrame, 32, 0);
    bad.push_back(emptyFrame);
    std::vector<uint8_t> zeroInch = wmf;
    zeroInch[14] = zeroInch[15] = 0;
    bad.push_back(zeroInch);
    for (size_t i = 0; i < std::size(bad); ++i) {
        cKitImage image;
        EXPECT_FALSE(cMetafileCodec().Decode(image, bad[i].data(), bad[i].size())) << i;
        EXPECT_FALSE(image.IsValid()) << i;
    }
}

TEST(MetafileCodecTest, HugeFrameIsScaledIntoTheBudget)
{
    std::vector<uint8_t> emf = MakeEmf();
    ASSERT_GT(emf.size(), 88u);
    PfTest::Set32(emf, 32, 0x7FFFFFFF);  // a frame of kilometres
    cKitImage image;
    ASSERT_TRUE(cMetafileCodec().Decode(image, emf.data(), emf.size()));
    EXPECT_LE(image.GetWidth(), cKitImage::kMaxSide);
    EXPECT_GE(image.GetHeight(), 1);
    EXPECT_LE(int64_t(image.GetWidth()) * image.GetHeight(), int64_t(1) << 26);
}

}  // namespace
