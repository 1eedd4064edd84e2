// The pixel budget: small files whose headers declare more pixels than the readers decode end false as too large,
// from the header alone, through the factory's readers; a picture of exactly the budget is still read.
#include "PfTestFiles.h"
#include "SmallHugeFiles.h"

#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using PictureFile::ReadFailure;

namespace
{

void PutBig32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(uint8_t(v >> shift));
}

// An 8-bit RGB PNG of width x height whose one IDAT holds an empty deflate stream: the header is all there is.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&bytes](const char* type, const std::vector<uint8_t>& data) {
        PutBig32(bytes, uint32_t(data.size()));
        const size_t start = bytes.size();
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        PutBig32(bytes, uint32_t(crc32(0, bytes.data() + start, uInt(bytes.size() - start))));
    };
    std::vector<uint8_t> header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    chunk("IEND", {});
    return bytes;
}

// A baseline grey JPEG of width x height: frame and scan headers, then a few bytes of entropy-coded data.
std::vector<uint8_t> JpegHeader(uint32_t width, uint32_t height)
{
    return {0xFF, 0xD8,                                                                      // SOI
            0xFF, 0xC0, 0x00, 0x0B, 0x08, uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8),
            uint8_t(width), 0x01, 0x01, 0x11, 0x00,                                          // SOF0
            0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,                      // SOS
            0x00, 0x00, 0x00, 0x00, 0xFF, 0xD9};
}

// The headers of a 24-bit BMP, a 24-bit TGA and a GIF of 32767 x 16385 pixels, and a few bytes.
std::vector<uint8_t> WideBmp()
{
    std::vector<uint8_t> b = {'B', 'M'};
    for (uint32_t v : {62u, 0u, 54u, 40u, 32767u, 16385u})
        PfTest::Put32(b, v);
    PfTest::Put16(b, 1);
    PfTest::Put16(b, 24);
    for (int i = 0; i < 6; ++i)
        PfTest::Put32(b, 0);
    b.resize(b.size() + 8, 0x55);
    return b;
}

std::vector<uint8_t> WideTga()
{
    std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PfTest::Put16(b, 32767);
    PfTest::Put16(b, 16385);
    b.insert(b.end(), {24, 0x20, 1, 2, 3});
    return b;
}

std::vector<uint8_t> WideGif()
{
    std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
    PfTest::Put16(b, 32767);
    PfTest::Put16(b, 16385);
    b.insert(b.end(), {0, 0, 0, ';'});
    return b;
}

struct cOutcome
{
    bool header = false;
    ReadFailure headerFailure = ReadFailure::None;
    bool load = false;
    ReadFailure loadFailure = ReadFailure::None;
};

// ReadInfo and Load of the file through the factory's reader for its name.
cOutcome Read(const PfTest::cTempFolder& folder, const char16_t* name, const std::vector<uint8_t>& bytes)
{
    const std::u16string path = folder.Join(name);
    EXPECT_TRUE(PfTest::WriteBytes(path, bytes));
    PictureFile::cPictureFileFactory factory;
    std::unique_ptr<PictureFile::cPictureFile> file(factory.Create(path.c_str()));
    cOutcome outcome;
    if (!file) {
        ADD_FAILURE() << "no reader";
        return outcome;
    }
    PictureFile::cPictureInfo info;
    outcome.header = file->ReadInfo(info, path.c_str());
    if (!outcome.header)
        outcome.headerFailure = file->GetReadFailure();
    Painter::cPicture picture;
    outcome.load = file->Load(picture, path.c_str());
    if (!outcome.load)
        outcome.loadFailure = file->GetReadFailure();
    return outcome;
}

TEST(PixelBudget, SmallFilesDeclaringHugePicturesEndTooLargeFromTheHeader)
{
    const struct
    {
        const char16_t* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {u"flat.j2k", PfTest::FromHex(PfTest::kFlatJ2k)},
        {u"fax.tif", PfTest::FromHex(PfTest::kFaxTiff)},
        {u"jpeg.tif", PfTest::FromHex(PfTest::kJpegTiff)},
        {u"wide.png", PngHeader(32767, 16385)},
        {u"wide.jpg", JpegHeader(32767, 16385)},
        {u"wide.bmp", WideBmp()},
        {u"wide.tga", WideTga()},
        {u"wide.gif", WideGif()},
    };
    PfTest::cTempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        const cOutcome outcome = Read(folder, c.name, c.bytes);
        EXPECT_FALSE(outcome.header);
        EXPECT_EQ(outcome.headerFailure, ReadFailure::TooLarge);
        EXPECT_FALSE(outcome.load);
        EXPECT_EQ(outcome.loadFailure, ReadFailure::TooLarge);
    }
}

TEST(PixelBudget, TheBudgetsEdge)
{
    // 16384 pixels a row: the budget's rows are read, one more is too many.
    const uint32_t rows = uint32_t(PictureFile::kMaxPixels / 16384);
    PfTest::cTempFolder folder;
    for (const char16_t* name : {u"edge.png", u"edge.jpg"}) {
        SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
        const bool png = name[5] == u'p';
        const cOutcome fits = Read(folder, name, png ? PngHeader(16384, rows) : JpegHeader(16384, rows));
        EXPECT_TRUE(fits.header);
        const cOutcome over = Read(folder, name, png ? PngHeader(16384, rows + 1) : JpegHeader(16384, rows + 1));
        EXPECT_FALSE(over.header);
        EXPECT_EQ(over.headerFailure, ReadFailure::TooLarge);
    }
    EXPECT_TRUE(PictureFile::FitsPixelBudget(PictureFile::kMaxPixels, 1));
    EXPECT_FALSE(PictureFile::FitsPixelBudget(PictureFile::kMaxPixels + 1, 1));
    EXPECT_FALSE(PictureFile::FitsPixelBudget(-1, 1));
}

}  // namespace
