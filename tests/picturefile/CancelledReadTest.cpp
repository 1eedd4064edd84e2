// Reads whose picture is no longer wanted: inside a loop scope whose cancellation source has been cancelled, every
// reader fails as for a file it cannot read and leaves the picture empty; outside a scope, and inside one that is not
// cancelled, the same bytes decode to the same pixels.
#include "PfTestFiles.h"

#include "base/Cancellation.h"
#include "base/ParallelFor.h"
#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/JpegFile.h"
#include "picturefile/PictureFileFactory.h"
#include "picturefile/kit/KitCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace CancelledReadTest {

using Painter::cPicture;
using Painter::PixelFormat;
using PictureFile::ReadFailure;

namespace
{

constexpr int32_t kWidth = 45;
constexpr int32_t kHeight = 150;

// Colours that vary across the picture, with a band of half-transparent pixels for the formats that keep alpha.
cPicture SourcePicture(int32_t width, int32_t height)
{
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t alpha = y % 40 < 8 ? 0x80u : 0xFFu;
            pixels.push_back(alpha << 24 | uint32_t(x * 5) << 16 | uint32_t(y) << 8 | uint32_t((x * y) & 0xFF));
        }
    return PfTest::MakeBgra(width, height, pixels);
}

void PutBig(std::vector<uint8_t>& b, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// A raw 8-bit RGB layered document: no writer makes one.
std::vector<uint8_t> PsdFile(const cPicture& picture)
{
    std::vector<uint8_t> b = {'8', 'B', 'P', 'S'};
    PutBig(b, 1, 2);
    b.insert(b.end(), 6, 0);
    PutBig(b, 3, 2);
    PutBig(b, uint32_t(picture.GetHeight()), 4);
    PutBig(b, uint32_t(picture.GetWidth()), 4);
    PutBig(b, 8, 2);
    PutBig(b, 3, 2);
    PutBig(b, 0, 4);  // colour-mode data
    PutBig(b, 0, 4);  // image resources
    PutBig(b, 0, 4);  // layers
    PutBig(b, 0, 2);  // raw data
    for (int c = 2; c >= 0; --c)
        for (int32_t y = 0; y < picture.GetHeight(); ++y)
            for (int32_t x = 0; x < picture.GetWidth(); ++x)
                b.push_back(picture.GetPixel(x, y)[c]);
    return b;
}

// A grey map of the green levels: plain (one number a sample) or raw (one byte a sample).
std::vector<uint8_t> PgmFile(const cPicture& picture, bool plain)
{
    std::string text = std::string(plain ? "P2\n" : "P5\n") + std::to_string(picture.GetWidth()) + " " +
                       std::to_string(picture.GetHeight()) + "\n255\n";
    for (int32_t y = 0; y < picture.GetHeight(); ++y)
        for (int32_t x = 0; x < picture.GetWidth(); ++x) {
            const uint8_t level = picture.GetPixel(x, y)[1];
            if (plain)
                text += std::to_string(level) + (x + 1 < picture.GetWidth() ? " " : "\n");
            else
                text += char(level);
        }
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The TIFF with its orientation tag set to bottom-left: such a file goes through libtiff's RGBA interface.
std::vector<uint8_t> BottomUpTiff(std::vector<uint8_t> tiff)
{
    if (tiff.size() < 8 || tiff[0] != 'I')
        return {};
    const uint32_t directory = uint32_t(tiff[4]) | uint32_t(tiff[5]) << 8 | uint32_t(tiff[6]) << 16 | uint32_t(tiff[7]) << 24;
    if (directory + 2 > tiff.size())
        return {};
    const uint32_t count = uint32_t(tiff[directory]) | uint32_t(tiff[directory + 1]) << 8;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* entry = tiff.data() + directory + 2 + size_t(i) * 12;
        if (entry[0] == 0x12 && entry[1] == 0x01) {
            entry[8] = 4;
            return tiff;
        }
    }
    return {};
}

struct cCase
{
    std::u16string name;
    std::vector<uint8_t> bytes;
};

// A file of every format the program reads pixels from, made by the program's writers where it has one.
std::vector<cCase> Files(PfTest::cTempFolder& folder, const cPicture& source)
{
    std::vector<cCase> cases;
    auto save = [&](const std::u16string& name, PictureFile::cPictureFile& writer) {
        const std::u16string path = folder.Join(u"w-" + name);
        EXPECT_TRUE(writer.Save(source, path.c_str())) << std::string(name.begin(), name.end());
        cases.push_back({name, PfTest::ReadBytes(path)});
    };
    PictureFile::cCxImageFile writer;
    for (const char16_t* name : {u"a.png", u"a.gif", u"small.ico", u"a.tif", u"a.pcx", u"a.wbmp", u"a.jp2", u"a.jpc",
                                 u"a.pgx", u"a.pnm", u"a.ras", u"a.ska", u"rle.tga", u"a.bmp"})
        save(name, writer);
    PictureFile::cCxImageFile interlaced;
    interlaced.GetOptions().pngInterlace = 1;
    save(u"interlaced.png", interlaced);
    PictureFile::cCxImageFile raw;
    raw.GetOptions().quality = 0;
    save(u"raw.tga", raw);
    for (int mode : {0, 2}) {
        cJpegFile jpeg;
        jpeg.GetOptions().jpegMode = mode;
        save(mode == 0 ? u"baseline.jpg" : u"progressive.jpg", jpeg);
    }
    // More than 256 pixels high: the icon holds a PNG entry.
    const cPicture tall = SourcePicture(20, 300);
    const std::u16string tallPath = folder.Join(u"w-png.ico");
    EXPECT_TRUE(writer.Save(tall, tallPath.c_str()));
    cases.push_back({u"png.ico", PfTest::ReadBytes(tallPath)});
    for (const cCase& c : cases)
        if (c.name == u"a.tif")
            cases.push_back({u"bottom-up.tif", BottomUpTiff(c.bytes)});
    cases.push_back({u"a.psd", PsdFile(source)});
    cases.push_back({u"plain.pgm", PgmFile(source, true)});
    cases.push_back({u"raw.pgm", PgmFile(source, false)});
    return cases;
}

bool Load(const std::u16string& path, cPicture& picture, ReadFailure& failure)
{
    std::unique_ptr<PictureFile::cPictureFile> reader(PictureFile::cPictureFileFactory().Create(path.c_str()));
    if (reader == nullptr)
        return false;
    const bool loaded = reader->Load(picture, path.c_str());
    failure = reader->GetReadFailure();
    return loaded;
}

TEST(CancelledRead, EveryReaderFailsInACancelledScopeAndDecodesOtherwise)
{
    PfTest::cTempFolder folder;
    const cPicture source = SourcePicture(kWidth, kHeight);
    for (const cCase& c : Files(folder, source)) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        ASSERT_FALSE(c.bytes.empty());
        const std::u16string path = folder.Join(c.name);
        ASSERT_TRUE(PfTest::WriteBytes(path, c.bytes));
        ReadFailure failure = ReadFailure::None;

        cPicture outside;
        ASSERT_TRUE(Load(path, outside, failure));
        ASSERT_FALSE(outside.IsEmpty());

        Thread::cCancellation wanted;
        cPicture inside;
        {
            Thread::cLoopScope scope(0, &wanted);
            ASSERT_TRUE(Load(path, inside, failure));
        }
        EXPECT_EQ(inside.GetFormat(), outside.GetFormat());
        EXPECT_EQ(PfTest::Pixels(inside), PfTest::Pixels(outside));

        // The picture held before the read does not stay either.
        Thread::cCancellation unwanted;
        unwanted.Cancel();
        {
            Thread::cLoopScope scope(0, &unwanted);
            EXPECT_FALSE(Load(path, inside, failure));
        }
        EXPECT_TRUE(inside.IsEmpty());
        EXPECT_EQ(failure, ReadFailure::CannotRead);

        // The codec's own decode into a kit image (the path that does not write the picture's rows): the same
        // colours inside a scope that is not cancelled, nothing inside one that is.
        const std::u16string extension = c.name.substr(c.name.rfind(u'.') + 1);
        const auto codec = PictureFile::cKitCodec::Create(PictureFile::GetCxImageFormat(extension.c_str()));
        if (codec != nullptr) {
            PictureFile::cKitImage image;
            ASSERT_TRUE(codec->Decode(image, c.bytes.data(), c.bytes.size()));
            const std::vector<uint32_t> decoded = PfTest::KitPixels(image);
            {
                Thread::cLoopScope scope(0, &wanted);
                ASSERT_TRUE(codec->Decode(image, c.bytes.data(), c.bytes.size()));
            }
            EXPECT_EQ(PfTest::KitPixels(image), decoded);
            {
                Thread::cLoopScope scope(0, &unwanted);
                EXPECT_FALSE(codec->Decode(image, c.bytes.data(), c.bytes.size()));
            }
            EXPECT_FALSE(image.IsValid());
            EXPECT_EQ(codec->GetFailure(), ReadFailure::CannotRead);
        }
    }
}

// The rows of a direct decode; asking for row cancelAt cancels the source, as when the user picks another file while
// the picture is being read.
class cCancellingRows final : public PictureFile::cKitRows
{
public:
    cCancellingRows(Thread::cCancellation& cancellation, int32_t cancelAt)
        : m_cancellation(cancellation), m_cancelAt(cancelAt)
    {
    }

    bool Create(int32_t width, int32_t height, bool alpha) override
    {
        return m_picture.Create(alpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24, width, height);
    }
    uint8_t* GetRow(int32_t y) override
    {
        if (y == m_cancelAt)
            m_cancellation.Cancel();
        m_highest = std::max(m_highest, y);
        return m_picture.GetRow(y);
    }
    int32_t Highest() const { return m_highest; }

private:
    Thread::cCancellation& m_cancellation;
    int32_t m_cancelAt;
    int32_t m_highest = -1;
    cPicture m_picture;
};

// A cancellation that comes while the rows are decoded stops the decode within a band of rows, long before the end.
TEST(CancelledRead, ACancellationDuringTheRowsStopsTheDecode)
{
    PfTest::cTempFolder folder;
    const int32_t height = 400;
    const cPicture source = SourcePicture(30, height);
    for (const char16_t* name : {u"a.png", u"interlaced.png", u"a.pnm"}) {
        const std::u16string text(name);
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        const std::u16string path = folder.Join(name);
        PictureFile::cCxImageFile writer;
        writer.GetOptions().pngInterlace = text == u"interlaced.png" ? 1 : 0;
        ASSERT_TRUE(writer.Save(source, path.c_str()));
        const std::vector<uint8_t> bytes = PfTest::ReadBytes(path);
        const auto codec =
            PictureFile::cKitCodec::Create(PictureFile::GetCxImageFormat(text.substr(text.find(u'.') + 1).c_str()));
        ASSERT_NE(codec, nullptr);

        Thread::cCancellation cancellation;
        cCancellingRows rows(cancellation, 40);
        {
            Thread::cLoopScope scope(0, &cancellation);
            EXPECT_EQ(codec->DecodeRows(rows, bytes.data(), bytes.size()), PictureFile::cKitCodec::eDirect::kFailed);
        }
        EXPECT_EQ(codec->GetFailure(), ReadFailure::CannotRead);
        EXPECT_GE(rows.Highest(), 40);
        EXPECT_LT(rows.Highest(), height / 2);
    }
}

}  // namespace

}  // namespace CancelledReadTest
