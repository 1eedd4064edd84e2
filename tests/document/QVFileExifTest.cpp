#include "document/QVFile.h"
#include "document/QVScene.h"
#include "painter/Picture.h"
#include "picturefile/ExifInfo.h"
#include "picturefile/JpegFile.h"
#include "picturefile/PictureInfo.h"

#include "QVBytes.h"

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace
{

using DocumentTest::cQVBytes;
using DocumentTest::LoadSceneBlock;
using DocumentTest::SaveSceneBlock;
using DocumentTest::ReadFromBytes;
using DocumentTest::WriteToBytes;
using PictureFile::cExifInfo;
using Quorvane::cQVFile;
using Bytes = std::vector<uint8_t>;

cExifInfo::cEntry& Add(cExifInfo::cIfd& ifd, uint16_t tag, uint16_t type, uint32_t count, uint32_t value,
                       Bytes data = {})
{
    auto entry = std::make_unique<cExifInfo::cEntry>();
    entry->tag = tag;
    entry->type = type;
    entry->count = count;
    entry->value = value;
    entry->data = std::move(data);
    ifd.entries.push_back(std::move(entry));
    return *ifd.entries.back();
}

Bytes Text(const char* text, size_t n)
{
    return Bytes(text, text + n);
}

Bytes WriteExifBytes(const cExifInfo& record, bool* ok = nullptr)
{
    return WriteToBytes([&](cQVFile& file) { return file.WriteExif(record); }, ok);
}

std::unique_ptr<cExifInfo> ReadExifBytes(const Bytes& bytes, bool legacy = false, uint64_t* left = nullptr)
{
    auto record = std::make_unique<cExifInfo>();
    if (!ReadFromBytes(bytes, [&](cQVFile& file) { return file.ReadExif(*record); }, legacy, left))
        return nullptr;
    return record;
}

void ExpectSameIfd(const cExifInfo::cIfd& a, const cExifInfo::cIfd& b)
{
    ASSERT_EQ(a.entries.size(), b.entries.size());
    for (size_t i = 0; i < a.entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.entries[i]->tag, b.entries[i]->tag);
        EXPECT_EQ(a.entries[i]->type, b.entries[i]->type);
        EXPECT_EQ(a.entries[i]->count, b.entries[i]->count);
        EXPECT_EQ(a.entries[i]->data, b.entries[i]->data);
        if (a.entries[i]->data.empty()) {
            EXPECT_EQ(a.entries[i]->value, b.entries[i]->value);
        }
    }
}

void ExpectSameRecord(const cExifInfo& a, const cExifInfo& b)
{
    EXPECT_EQ(a.bigEndian, b.bigEndian);
    ExpectSameIfd(a.ifd0, b.ifd0);
    ExpectSameIfd(a.exifIfd, b.exifIfd);
    EXPECT_EQ(a.makerNoteHeader, b.makerNoteHeader);
    ExpectSameIfd(a.makerNote, b.makerNote);
    ExpectSameIfd(a.gpsIfd, b.gpsIfd);
    EXPECT_EQ(std::string(a.comment.GetText(), size_t(a.comment.GetLength())),
              std::string(b.comment.GetText(), size_t(b.comment.GetLength())));
}

// A camera record: IFD0 with Make, Orientation and the two pointers, an Exif IFD with a date and
// an exposure time, a GPS IFD, a maker note and a comment.
std::unique_ptr<cExifInfo> CameraRecord(bool bigEndian)
{
    auto record = std::make_unique<cExifInfo>();
    record->bigEndian = bigEndian;
    Add(record->ifd0, 0x010F, 2, 7, 0, Text("Kestra", 7));
    Add(record->ifd0, cExifInfo::kTagOrientation, 3, 1, 6);
    Add(record->ifd0, cExifInfo::kTagExifIfdPointer, 4, 1, 0);
    Add(record->ifd0, cExifInfo::kTagGpsIfdPointer, 4, 1, 0);
    Add(record->exifIfd, 0x9003, 2, 20, 0, Text("2024:05:06 07:08:09", 20));
    Add(record->exifIfd, 0x829A, 5, 1, 0, Bytes{1, 0, 0, 0, 250, 0, 0, 0});
    Add(record->gpsIfd, 0x0001, 2, 2, 'N');
    record->makerNoteHeader = {'N', 'O', 'T', 'E', 0, 1};
    Add(record->makerNote, 0x0001, 3, 1, 7);
    record->comment.AssignN("hello", 5);
    record->AssignOffsets(false);
    return record;
}

// Inline values are the 4-byte field; longer values are their data, with no field. An empty
// maker note and an empty comment are a zero count each.
TEST(QVFileExif, InlineAndDataValuesByElementSize)
{
    cExifInfo record;
    Add(record.ifd0, 0x0102, 3, 2, 0x00080008);                           // SHORT x 2: 4 bytes inline
    Add(record.ifd0, 0x0103, 3, 3, 0, Bytes{1, 0, 2, 0, 3, 0});            // SHORT x 3: 6 bytes of data
    Add(record.ifd0, 0x010F, 2, 4, 0x00636261);                           // ASCII x 4: inline
    Add(record.ifd0, 0x0110, 2, 5, 0, Text("abcd", 5));                   // ASCII x 5: data
    Add(record.gpsIfd, 0x0000, 1, 4, 0x00000302);                         // BYTE x 4: inline
    Add(record.gpsIfd, 0x0006, 5, 1, 0, Bytes{9, 0, 0, 0, 2, 0, 0, 0});    // RATIONAL: 8 bytes

    cQVBytes expected;
    expected.u16(0).u8(0);
    expected.u16(0).u32(4);
    expected.u16(0x0102).u16(3).u32(2).u32(0x00080008);
    expected.u16(0x0103).u16(3).u32(3).raw(Bytes{1, 0, 2, 0, 3, 0});
    expected.u16(0x010F).u16(2).u32(4).u32(0x00636261);
    expected.u16(0x0110).u16(2).u32(5).raw(Text("abcd", 5));
    expected.u16(0).u32(0);  // Exif IFD
    expected.u32(0);         // maker-note bytes
    expected.u16(0).u32(0);  // maker-note tags
    expected.u16(0).u32(2);
    expected.u16(0x0000).u16(1).u32(4).u32(0x00000302);
    expected.u16(0x0006).u16(5).u32(1).raw(Bytes{9, 0, 0, 0, 2, 0, 0, 0});
    expected.u32(0);  // comment

    bool ok = false;
    const Bytes written = WriteExifBytes(record, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(written, expected.bytes());

    uint64_t left = 1;
    const auto back = ReadExifBytes(written, false, &left);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(left, 0u);
    ExpectSameRecord(record, *back);
    EXPECT_TRUE(back->ifd1.entries.empty());
    EXPECT_EQ(WriteExifBytes(*back), written);

    // A record built in memory whose long value lacks its data writes zeros in its place.
    cExifInfo bare;
    Add(bare.exifIfd, 0x9003, 2, 6, 0);
    cQVBytes zeros;
    zeros.u16(0).u8(0).u16(0).u32(0).u16(0).u32(1).u16(0x9003).u16(2).u32(6).fill(6, 0);
    zeros.u32(0).u16(0).u32(0).u16(0).u32(0).u32(0);
    EXPECT_EQ(WriteExifBytes(bare), zeros.bytes());
}

// Every part of the record comes back, in either byte order and in the legacy layout, and the
// offsets are laid out again so the record writes a consistent segment.
TEST(QVFileExif, FullRecordRoundTrips)
{
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        const auto record = CameraRecord(bigEndian);
        const Bytes written = WriteExifBytes(*record);
        const auto back = ReadExifBytes(written);
        ASSERT_NE(back, nullptr);
        ExpectSameRecord(*record, *back);
        EXPECT_TRUE(back->AssignOffsets(true));
        EXPECT_EQ(back->GetOrientation(), 6u);
    }

    // The legacy layout: the block and every list begin with a 16-byte version record.
    cQVBytes legacy;
    legacy.legacyVersion(0).u8(1);
    legacy.legacyVersion(0).u32(1).u16(0x0112).u16(3).u32(1).u32(3);
    legacy.legacyVersion(0).u32(0).u32(0).legacyVersion(0).u32(0).legacyVersion(0).u32(0).narrow("c");
    uint64_t left = 1;
    const auto back = ReadExifBytes(legacy.bytes(), true, &left);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(left, 0u);
    EXPECT_TRUE(back->bigEndian);
    EXPECT_EQ(back->GetOrientation(), 3u);
    EXPECT_EQ(back->comment.GetLength(), 1);
}

// Counts and sizes that the bytes left cannot hold, a maker note or values beyond what one record
// may keep, and a list of a newer version fail the block without reading on.
TEST(QVFileExif, HostileCountsAndSizesFail)
{
    const auto block = [](const std::function<void(cQVBytes&)>& ifd0) {
        cQVBytes b;
        b.u16(0).u8(0);
        ifd0(b);
        b.u16(0).u32(0).u32(0).u16(0).u32(0).u16(0).u32(0).u32(0);
        return b.bytes();
    };
    const Bytes good = block([](cQVBytes& b) { b.u16(0).u32(1).u16(1).u16(7).u32(8).fill(8, 0xAB); });
    ASSERT_NE(ReadExifBytes(good), nullptr);

    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    const uint64_t tooMuch = cExifInfo::kMaxRecordData + 1;
    Bytes bigNote;
    {
        cQVBytes b;
        b.u16(0).u8(0).u16(0).u32(0).u16(0).u32(0).u32(uint32_t(tooMuch)).fill(size_t(tooMuch), 0);
        b.u16(0).u32(0).u16(0).u32(0).u32(0);
        bigNote = b.bytes();
    }
    Bytes bigValues;
    {
        // Two lists whose values together pass the record's limit.
        const uint32_t half = uint32_t(cExifInfo::kMaxRecordData / 2 + 1);
        cQVBytes b;
        b.u16(0).u8(0);
        b.u16(0).u32(1).u16(1).u16(7).u32(half).fill(half, 1);
        b.u16(0).u32(1).u16(2).u16(7).u32(half).fill(half, 2);
        b.u32(0).u16(0).u32(0).u16(0).u32(0).u32(0);
        bigValues = b.bytes();
    }
    const Case cases[] = {
        {"entry count", block([](cQVBytes& b) { b.u16(0).u32(0xFFFFFFFF).fill(64, 0); })},
        {"value past the end", block([](cQVBytes& b) { b.u16(0).u32(1).u16(1).u16(4).u32(0x40000000); })},
        {"list version", block([](cQVBytes& b) { b.u16(1).u32(0); })},
        {"maker note past the end", [] {
             cQVBytes b;
             b.u16(0).u8(0).u16(0).u32(0).u16(0).u32(0).u32(0xFFFFFFF0).fill(32, 0);
             return b.bytes();
         }()},
        {"maker note over the limit", bigNote},
        {"values over the limit", bigValues},
        {"comment past the end", [&good] {
             Bytes b(good.begin(), good.end() - 4);
             cQVBytes tail;
             tail.u32(3).u8('a');
             b.insert(b.end(), tail.bytes().begin(), tail.bytes().end());
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadExifBytes(c.bytes), nullptr);
    }
}

#ifndef _WIN32
// The output of exiftool asked for some tags of a file (values only, one line each); empty when
// exiftool cannot be run.
std::string ExifTool(const std::string& path)
{
    const std::string command = "exiftool -n -s3 -Make -Orientation -DateTimeOriginal -ExposureTime "
                                "-GPSLatitudeRef -Comment '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        out += buffer;
    pclose(pipe);
    return out;
}
#endif

// A scene's record comes back whole and the scene writes again to the same bytes; a JPEG written
// with the loaded record carries a segment that our reader and exiftool read back.
TEST(QVFileExif, SceneRecordRoundTripsIntoAJpeg)
{
    Quorvane::cQVScene scene;
    ASSERT_TRUE(scene.SetCanvasSize(8, 6));
    auto record = CameraRecord(true);
    const auto expected = std::unique_ptr<cExifInfo>(record->Clone());
    scene.AttachExif(record.release());
    const Bytes written = SaveSceneBlock(scene);
    ASSERT_FALSE(written.empty());

    Quorvane::cQVScene back;
    ASSERT_TRUE(LoadSceneBlock(written, back));
    ASSERT_NE(back.GetExif(), nullptr);
    ExpectSameRecord(*expected, *back.GetExif());
    EXPECT_EQ(SaveSceneBlock(back), written);

    Painter::cPicture picture;
    ASSERT_TRUE(picture.Create(Painter::PixelFormat::Bgra32, 8, 6));
    std::memset(picture.GetPixels(), 0x80, size_t(picture.GetStride()) * 6);
    picture.SetMetadata(back.GetExif()->Clone());
    cJpegFile jpeg;
    Bytes file;
    ASSERT_TRUE(jpeg.SaveToMemory(picture, file));
    PictureFile::cPictureInfo info;
    const std::unique_ptr<cExifInfo> read(jpeg.ReadExifFromMemory(info, file.data(), file.size()));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->bigEndian);
    ExpectSameIfd(expected->ifd0, read->ifd0);
    ExpectSameIfd(expected->exifIfd, read->exifIfd);
    ExpectSameIfd(expected->gpsIfd, read->gpsIfd);

#ifndef _WIN32
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kw-qvexif-" + std::to_string(::getpid()) + ".jpg");
    FILE* out = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(file.data(), 1, file.size(), out), file.size());
    std::fclose(out);
    const std::string tags = ExifTool(path.string());
    std::filesystem::remove(path);
    if (tags.empty())
        GTEST_SKIP() << "exiftool is not available";
    EXPECT_EQ(tags, "Kestra\n6\n2024:05:06 07:08:09\n0.004\nN\nhello\n");
#endif
}

}  // namespace
