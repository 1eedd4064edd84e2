/*
 * Tests cJpegFile's loading and saving of JPEG data, in memory and on disk. They check that pixels
 * round trip within PSNR bounds, that save options show up in the frame header, that Exif records
 * and comments survive, and that damaged, truncated or hostile input fails without leaving
 * metadata behind. Helpers build smooth pictures, plain libjpeg-encoded files and an Exif record
 * with entries in three IFDs. JpegTest helpers split a file into segments so tests can read header
 * bytes at fixed offsets from a segment's marker. Each check uses a fresh cJpegFile, sets options
 * through GetOptions before saving, and loads with LoadFromMemory or Load; a load replaces the
 * picture's metadata with the file's record, or with none.
 */
#include "picturefile/JpegFile.h"

#include "base/Cancellation.h"
#include "base/ParallelFor.h"
#include "painter/Picture.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "JpegTestFiles.h"
#include "PfTestFiles.h"

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace JpegFileTest {

using JpegTest::Bytes;
using Painter::cPicture;
using Painter::PixelFormat;
using PictureFile::cExifInfo;
using PictureFile::cPictureInfo;

namespace {

// A smooth Bgr24 picture: photographs compress like this, so the error bounds below are meaningful.
cPicture SmoothPicture(int32_t width, int32_t height, PixelFormat format = PixelFormat::Bgr24)
{
    // Channel 0 ramps across the width and channel 1 down the height, each from 0 to 255, so width
    // and height must be at least 2 since each minus one is a divisor. For width 64, x = 63 gives
    // 63 * 255 / 63 = 255.
    cPicture picture;
    picture.Create(format, width, height);
    // Only Bgr24 and Bgra32 are expected here; any other format is walked with a 4-byte step.
    const int step = format == PixelFormat::Bgr24 ? 3 : 4;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* p = picture.GetRow(y);
        for (int32_t x = 0; x < width; ++x, p += step) {
            p[0] = uint8_t(x * 255 / (width - 1));
            p[1] = uint8_t(y * 255 / (height - 1));
            p[2] = uint8_t(128 + 100 * std::sin((x + y) * 0.1));
            // Alpha is x * 7 wrapped to a byte, so it varies across the row; Psnr never reads it.
            if (step == 4)
                p[3] = uint8_t(x * 7);
        }
    }
    return picture;
}

// Peak signal-to-noise ratio over B, G and R of two pictures of the same size (Bgr24 or Bgra32).
double Psnr(const cPicture& a, const cPicture& b)
{
    EXPECT_EQ(a.GetWidth(), b.GetWidth());
    EXPECT_EQ(a.GetHeight(), b.GetHeight());
    // Byte steps per pixel are taken from each picture separately, so a Bgra32 source can be
    // compared with a Bgr24 decode.
    const int sa = Painter::BitsPerPixel(a.GetFormat()) / 8, sb = Painter::BitsPerPixel(b.GetFormat()) / 8;
    double sum = 0;
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x)
            for (int c = 0; c < 3; ++c) {
                const double d = double(a.GetRow(y)[x * sa + c]) - double(b.GetRow(y)[x * sb + c]);
                sum += d * d;
            }
    const double mse = sum / (3.0 * a.GetWidth() * a.GetHeight());
    // Identical pictures have no error to take a logarithm of and report 99, above every bound the
    // tests use; an MSE of 1 gives 10 * log10(65025), about 48.1.
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// Mode 2 writes a progressive frame (0xC2) and subsampling 0 gives luma sampling 0x22, as the
// frame-header test shows.
Bytes SaveToBytes(const cPicture& picture, int quality = 95, int mode = 2, int subsampling = 0)
{
    cJpegFile file;
    file.GetOptions().quality = quality;
    file.GetOptions().jpegMode = mode;
    file.GetOptions().jpegSubsampling = subsampling;
    Bytes out;
    // On failure the test is marked failed and the empty buffer is still returned, so callers go
    // on to fail at the load.
    EXPECT_TRUE(file.SaveToMemory(picture, out));
    return out;
}

bool LoadBytes(const Bytes& bytes, cPicture& picture)
{
    cJpegFile file;
    return file.LoadFromMemory(picture, bytes.data(), bytes.size());
}

const cExifInfo* ExifOf(const cPicture& picture)
{
    // Null when the picture has no metadata or its metadata is not an Exif record.
    return dynamic_cast<const cExifInfo*>(picture.GetMetadata());
}

// A plain baseline JPEG of a smooth picture, made by libjpeg.
Bytes PlainJpeg(int width = 32, int height = 16, bool progressive = false)
{
    // Samples wrap past 255 for x of 32 or more and y of 16 or more, which the 64 x 64 files used
    // later rely on only as content.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            rgb.push_back(uint8_t(x * 8));
            rgb.push_back(uint8_t(y * 16));
            rgb.push_back(uint8_t(128 + 100 * std::sin((x + y) * 0.2)));
        }
    JpegTest::cEncodeSettings s;
    s.progressive = progressive;
    return JpegTest::Encode(width, height, rgb, s);
}

// Builds one IFD entry from little-endian bytes: up to 4 bytes are packed into value, longer
// payloads go to data whole.
void AddEntry(cExifInfo::cIfd& ifd, uint16_t tag, uint16_t type, uint32_t count, const Bytes& le)
{
    auto e = std::make_unique<cExifInfo::cEntry>();
    e->tag = tag;
    e->type = type;
    e->count = count;
    // For {6, 0} the loop gives value = 6; for {64, 0, 0, 0} it gives 64.
    if (le.size() <= 4)
        for (size_t i = 0; i < le.size(); ++i)
            e->value |= uint32_t(le[i]) << (8 * i);
    else
        e->data = le;
    ifd.entries.push_back(std::move(e));
}

cExifInfo* PhotoRecord(bool bigEndian, const char* comment)
{
    // The caller owns the returned record; the tests hand it to SetMetadata.
    auto* r = new cExifInfo;
    r->bigEndian = bigEndian;
    AddEntry(r->ifd0, 0x010F, 2, 6, {'M', 'a', 'k', 'e', 'r', 0});
    // Entry 274 holds 6, the value GetOrientation reports after the round trip.
    AddEntry(r->ifd0, 274, 3, 1, {6, 0});
    AddEntry(r->ifd0, 282, 5, 1, {72, 0, 0, 0, 1, 0, 0, 0});
    AddEntry(r->ifd0, 0x8769, 4, 1, {0, 0, 0, 0});
    AddEntry(r->ifd0, 0x8825, 4, 1, {0, 0, 0, 0});
    AddEntry(r->exifIfd, 0x829A, 5, 1, {1, 0, 0, 0, 250, 0, 0, 0});
    AddEntry(r->exifIfd, 0x9000, 7, 4, {'0', '2', '3', '1'});
    AddEntry(r->exifIfd, 0xA002, 4, 1, {64, 0, 0, 0});
    AddEntry(r->gpsIfd, 0x0001, 2, 2, {'N', 0});
    AddEntry(r->gpsIfd, 0x0002, 5, 3, {12, 0, 0, 0, 1, 0, 0, 0, 30, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    r->comment = Container::cString(comment);
    // Called once every entry is in place; FailedSavesReportFalse shows that changing a stored
    // offset afterwards makes the save fail.
    r->AssignOffsets(false);
    return r;
}

void ExpectSameIfd(const cExifInfo::cIfd& a, const cExifInfo::cIfd& b)
{
    // Entries are compared in order, so the loader must keep each IFD's entry order, not merely
    // its set of tags.
    ASSERT_EQ(a.entries.size(), b.entries.size());
    for (size_t i = 0; i < a.entries.size(); ++i) {
        EXPECT_EQ(a.entries[i]->tag, b.entries[i]->tag);
        EXPECT_EQ(a.entries[i]->type, b.entries[i]->type);
        EXPECT_EQ(a.entries[i]->count, b.entries[i]->count);
        EXPECT_EQ(a.entries[i]->value, b.entries[i]->value);
        EXPECT_EQ(a.entries[i]->data, b.entries[i]->data);
    }
}

TEST(JpegFile, GreyFilesLoadAsEqualBgr)
{
    std::vector<uint8_t> grey;
    // A ramp 0, 2, ..., 254 over the 128 pixels of a 16 x 8 picture.
    for (int i = 0; i < 16 * 8; ++i)
        grey.push_back(uint8_t(i * 2));
    JpegTest::cEncodeSettings s;
    s.components = 1;
    s.quality = 100;
    const Bytes jpeg = JpegTest::Encode(16, 8, grey, s);
    cPicture picture;
    ASSERT_TRUE(LoadBytes(jpeg, picture));
    // A one-component file still loads as Bgr24, with the grey value copied into all three
    // channels.
    ASSERT_EQ(picture.GetFormat(), PixelFormat::Bgr24);
    ASSERT_EQ(picture.GetWidth(), 16);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const uint8_t* p = picture.GetRow(y) + 3 * x;
            EXPECT_EQ(p[0], p[1]);
            EXPECT_EQ(p[0], p[2]);
            EXPECT_NEAR(p[0], grey[size_t(y) * 16 + x], 3);
        }
    // A file with neither an Exif APP1 nor a COM segment gives no record.
    EXPECT_EQ(picture.GetMetadata(), nullptr);
}

TEST(JpegFile, ColourRoundTripStaysClose)
{
    for (PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32}) {
        const cPicture source = SmoothPicture(64, 48, format);
        // Both source formats are saved at quality 95; Psnr compares only B, G and R, so the
        // Bgra32 source is judged on colour alone.
        const Bytes jpeg = SaveToBytes(source, 95);
        cPicture loaded;
        ASSERT_TRUE(LoadBytes(jpeg, loaded));
        EXPECT_EQ(loaded.GetFormat(), PixelFormat::Bgr24);
        EXPECT_GT(Psnr(source, loaded), 40.0);
        // Alpha is dropped: the colours are the same whatever alpha held.
        ASSERT_GE(jpeg.size(), 4u);
        // The file starts with SOI followed directly by APP0.
        EXPECT_EQ(Bytes(jpeg.begin(), jpeg.begin() + 4), (Bytes{0xFF, 0xD8, 0xFF, 0xE0}));
    }
    // Low quality still decodes, just further away.
    const cPicture source = SmoothPicture(64, 48);
    cPicture loaded;
    ASSERT_TRUE(LoadBytes(SaveToBytes(source, 5), loaded));
    // At quality 5 the bound drops from 40 dB to 20 dB.
    EXPECT_GT(Psnr(source, loaded), 20.0);
}

TEST(JpegFile, ModesAndSubsamplingShowInTheFrameHeader)
{
    const cPicture source = SmoothPicture(64, 48);
    struct {
        int mode;
        uint8_t sof;
    } const modes[] = {{0, 0xC0}, {1, 0xC0}, {2, 0xC2}};
    size_t sizes[3] = {};
    for (const auto& m : modes) {
        const Bytes jpeg = SaveToBytes(source, 90, m.mode);
        const auto segments = JpegTest::Segments(jpeg);
        EXPECT_NE(JpegTest::FindSegment(segments, m.sof), nullptr) << m.mode;
        // Mode values 0 to 2 double as indices into sizes.
        sizes[m.mode] = jpeg.size();
        if (m.mode == 0) {
            // The standard luminance DC table: 0 codes of 1 bit, 1 of 2 bits, 5 of 3 bits, then 1 each.
            const auto* dht = JpegTest::FindSegment(segments, 0xC4);
            ASSERT_NE(dht, nullptr);
            // The 16 code-length counts follow the marker, the 2 length bytes and the class/id
            // byte, hence the offset of 5.
            const Bytes bits(jpeg.begin() + dht->at + 5, jpeg.begin() + dht->at + 5 + 16);
            EXPECT_EQ(bits, (Bytes{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
        }
    }
    // Mode 1 writes the same baseline frame as mode 0, yet a smaller file than mode 0 with its
    // standard tables checked above.
    EXPECT_LT(sizes[1], sizes[0]);

    struct {
        int option;
        uint8_t luma;
    } const samplings[] = {{0, 0x22}, {1, 0x21}, {2, 0x11}, {7, 0x22}};
    for (const auto& s : samplings) {
        for (int mode : {0, 2}) {
            const Bytes jpeg = SaveToBytes(source, 90, mode, s.option);
            const auto segments = JpegTest::Segments(jpeg);
            const auto* sof = JpegTest::FindSegment(segments, mode == 2 ? 0xC2 : 0xC0);
            ASSERT_NE(sof, nullptr);
            // Length, precision, height, width, component count, then id/sampling/table per component.
            const uint8_t* p = jpeg.data() + sof->at + 4;
            EXPECT_EQ(p[0], 8);
            EXPECT_EQ((p[1] << 8) | p[2], 48);
            EXPECT_EQ((p[3] << 8) | p[4], 64);
            ASSERT_EQ(p[5], 3);
            EXPECT_EQ(p[7], s.luma) << s.option;
            // Bytes 10 and 13 are the sampling factors of the two chroma components, which stay 1
            // x 1 whatever the luma sampling.
            EXPECT_EQ(p[10], 0x11);
            EXPECT_EQ(p[13], 0x11);
            cPicture loaded;
            ASSERT_TRUE(LoadBytes(jpeg, loaded));
            // Every sampling and mode must still decode to within 30 dB.
            EXPECT_GT(Psnr(source, loaded), 30.0);
        }
    }
}

// A decode whose loop scope has been cancelled (its picture is no longer wanted) ends as a failure, baseline and
// progressive alike; an uncancelled scope changes nothing.
TEST(JpegFile, ACancelledLoopScopeStopsTheDecode)
{
    const cPicture source = SmoothPicture(64, 48);
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        const Bytes jpeg = SaveToBytes(source, 90, mode);
        // The same bytes are decoded under a scope that is not cancelled and then under one that
        // is; only the cancellation differs.
        Thread::cCancellation wanted, unwanted;
        unwanted.Cancel();
        cPicture loaded;
        {
            Thread::cLoopScope scope(0, &wanted);
            EXPECT_TRUE(LoadBytes(jpeg, loaded));
        }
        // The width confirms the first load filled the picture before the cancelled load is tried
        // on it.
        EXPECT_EQ(loaded.GetWidth(), 64);
        {
            Thread::cLoopScope scope(0, &unwanted);
            EXPECT_FALSE(LoadBytes(jpeg, loaded));
        }
    }
}

TEST(JpegFile, ExifAndCommentRoundTrip)
{
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "MM" : "II");
        cPicture source = SmoothPicture(40, 30);
        // Both byte orders are written, so the TIFF header's byte-order mark is checked for each.
        source.SetMetadata(PhotoRecord(bigEndian, "a comment"));
        const Bytes jpeg = SaveToBytes(source);

        // SOI, APP0, then APP1 and COM ahead of everything else.
        const auto segments = JpegTest::Segments(jpeg);
        ASSERT_GE(segments.size(), 3u);
        EXPECT_EQ(segments[0].marker, 0xE0);
        EXPECT_EQ(segments[1].marker, 0xE1);
        EXPECT_EQ(segments[2].marker, 0xFE);
        // A COM length counts its own 2 bytes: 2 + 9 for "a comment".
        EXPECT_EQ(segments[2].length, 2u + 9u);
        // After the marker (2 bytes), the length (2) and "Exif\0\0" (6), byte 10 is the first byte
        // of the TIFF byte-order mark.
        EXPECT_EQ(jpeg[segments[1].at + 10], bigEndian ? 'M' : 'I');

        cPicture loaded;
        ASSERT_TRUE(LoadBytes(jpeg, loaded));
        const cExifInfo* read = ExifOf(loaded);
        ASSERT_NE(read, nullptr);
        const cExifInfo* written = ExifOf(source);
        EXPECT_EQ(read->bigEndian, bigEndian);
        ExpectSameIfd(written->ifd0, read->ifd0);
        ExpectSameIfd(written->exifIfd, read->exifIfd);
        ExpectSameIfd(written->gpsIfd, read->gpsIfd);
        EXPECT_EQ(read->comment.Compare("a comment"), 0);
        // The entry with tag 274 and value 6 reads back as orientation 6.
        EXPECT_EQ(read->GetOrientation(), 6u);

        // Saved again, the same segments come out.
        const Bytes again = SaveToBytes(loaded);
        const auto s2 = JpegTest::Segments(again);
        ASSERT_GE(s2.size(), 3u);
        // The span from APP1 up to segments[3] covers APP1 and COM, so the reloaded record is
        // written out byte for byte as before.
        EXPECT_EQ(Bytes(again.begin() + s2[1].at, again.begin() + s2[3].at),
                  Bytes(jpeg.begin() + segments[1].at, jpeg.begin() + segments[3].at));
    }
}

TEST(JpegFile, SegmentsThatAreShortOrRepeated)
{
    using JpegTest::Segment;
    // An Exif mark followed by an 8-byte little-endian TIFF header whose first IFD offset is 8,
    // directly after the header.
    const Bytes exifTiff = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0};
    Bytes exifWithOrientation = exifTiff;
    // Appended, these make a one-entry IFD holding tag 0x0112 (274) with the SHORT value 3;
    // exifOther differs only in holding 8.
    for (uint8_t b : {1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0})
        exifWithOrientation.push_back(b);
    Bytes exifOther = exifTiff;
    for (uint8_t b : {1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0})
        exifOther.push_back(b);

    struct cCase {
        const char* name;
        Bytes segments;
        bool record;
        uint32_t orientation;
        std::string comment;
    };
    // Too short a segment, or one without the Exif mark, gives no record, and an empty COM adds
    // nothing. Any segment with the mark gives a record even if its TIFF header is bad. The first
    // Exif APP1 is kept, while a later COM replaces an earlier one.
    const cCase cases[] = {
        {"APP1 of length 4", Segment(0xE1, {'E', 'x'}), false, 0, ""},
        {"APP1 of length 15 with an Exif mark", Segment(0xE1, Bytes(exifTiff.begin(), exifTiff.begin() + 13)), false,
         0, ""},
        {"16-byte APP1 that is not Exif", Segment(0xE1, Bytes(14, 'x')), false, 0, ""},
        {"16-byte Exif APP1", Segment(0xE1, Bytes(exifTiff.begin(), exifTiff.end())), true, 0, ""},
        {"Exif APP1 with a broken TIFF header", Segment(0xE1, {'E', 'x', 'i', 'f', 0, 0, 'X', 'X', 42, 0, 8, 0, 0, 0}),
         true, 0, ""},
        {"first Exif wins", JpegTest::Join(Segment(0xE1, exifWithOrientation), Segment(0xE1, exifOther)), true, 3, ""},
        {"empty COM", Segment(0xFE, {}), false, 0, ""},
        {"two COMs: the last wins", JpegTest::Join(Segment(0xFE, {'o', 'n', 'e'}), Segment(0xFE, {'t', 'w', 'o'})), true, 0, "two"},
        {"COM with zeros", Segment(0xFE, {'a', 0, 'b'}), true, 0, std::string("a\0b", 3)},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's segments sit between APP0 and the rest of a plain 32 x 16 baseline file, so
        // only they can create a record.
        const Bytes jpeg = JpegTest::InsertAfterApp0(PlainJpeg(), c.segments);
        cPicture picture;
        ASSERT_TRUE(LoadBytes(jpeg, picture));
        const cExifInfo* record = ExifOf(picture);
        ASSERT_EQ(record != nullptr, c.record);
        if (record == nullptr)
            continue;
        EXPECT_EQ(record->GetOrientation(), c.orientation);
        // The comment is rebuilt from its length, so an embedded zero byte, as in "a\0b", is kept
        // and compared.
        EXPECT_EQ(std::string(record->comment.GetText(), size_t(record->comment.GetLength())), c.comment);
    }
}

TEST(JpegFile, CommentAloneMakesARecordThatWritesAnEmptyExifSegment)
{
    const Bytes jpeg = JpegTest::InsertAfterApp0(PlainJpeg(), JpegTest::Segment(0xFE, {'h', 'i'}));
    cPicture picture;
    ASSERT_TRUE(LoadBytes(jpeg, picture));
    const cExifInfo* record = ExifOf(picture);
    ASSERT_NE(record, nullptr);
    // A record made only from a comment has no entries in its IFDs.
    EXPECT_TRUE(record->ifd0.entries.empty());
    EXPECT_TRUE(record->exifIfd.entries.empty());
    EXPECT_EQ(record->comment.Compare("hi"), 0);

    const Bytes saved = SaveToBytes(picture);
    const auto segments = JpegTest::Segments(saved);
    ASSERT_GE(segments.size(), 3u);
    EXPECT_EQ(segments[1].marker, 0xE1);
    // 2 length bytes, 6 of the Exif mark, 8 of the TIFF header and 6 for an IFD with no entries
    // make 22.
    EXPECT_EQ(segments[1].length, 22u);
    EXPECT_EQ(segments[2].marker, 0xFE);
    // 2 length bytes plus "hi".
    EXPECT_EQ(segments[2].length, 4u);
}

TEST(JpegFile, LargeRecordsAndLongComments)
{
    // A record too large for one segment: no APP1, the comment still is written.
    cPicture picture = SmoothPicture(16, 16);
    auto* record = new cExifInfo;
    // A 70000-byte ASCII entry cannot fit in one segment, whose length field tops out at 65535.
    AddEntry(record->ifd0, 0x010E, 2, 70000, Bytes(70000, 'a'));
    record->comment = Container::cString(std::string(70000, 'c').c_str());
    record->AssignOffsets(false);
    picture.SetMetadata(record);
    const Bytes jpeg = SaveToBytes(picture);
    const auto segments = JpegTest::Segments(jpeg);
    EXPECT_EQ(JpegTest::FindSegment(segments, 0xE1), nullptr);
    const auto* com = JpegTest::FindSegment(segments, 0xFE);
    ASSERT_NE(com, nullptr);
    // The comment is cut to fill a COM segment to its largest length.
    EXPECT_EQ(com->length, 65535u);

    cPicture loaded;
    ASSERT_TRUE(LoadBytes(jpeg, loaded));
    ASSERT_NE(ExifOf(loaded), nullptr);
    // 65535 minus the 2 length bytes leaves 65533 comment bytes.
    EXPECT_EQ(ExifOf(loaded)->comment.GetLength(), 65533);
    // The oversized entry was not written, so the reloaded record holds only the comment.
    EXPECT_TRUE(ExifOf(loaded)->ifd0.entries.empty());
}

TEST(JpegFile, FourComponentFilesGiveTheirColours)
{
    // Ink amounts (C, M, Y, K) of four 8 x 8 patches and the colours they make.
    struct {
        uint8_t ink[4];
        uint8_t rgb[3];
    } const patches[] = {
        {{0, 255, 255, 0}, {255, 0, 0}},
        {{0, 0, 0, 128}, {127, 127, 127}},
        {{200, 50, 0, 30}, {48, 177, 225}},
        {{0, 0, 0, 0}, {255, 255, 255}},
    };
    struct {
        const char* name;
        J_COLOR_SPACE stored;
        bool adobe;
    } const kinds[] = {{"Adobe YCCK", JCS_YCCK, true}, {"Adobe CMYK", JCS_CMYK, true}, {"plain CMYK", JCS_CMYK, false}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Files with an Adobe segment carry inverted samples.
        std::vector<uint8_t> samples;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                for (int c = 0; c < 4; ++c) {
                    // The 16 x 16 picture is four 8 x 8 patches, with index (y / 8) * 2 + x / 8: 0
                    // top left, 1 top right, 2 bottom left, 3 bottom right.
                    const uint8_t ink = patches[(y / 8) * 2 + x / 8].ink[c];
                    // For the grey patch with ink {0, 0, 0, 128} an Adobe file stores {255, 255,
                    // 255, 127}.
                    samples.push_back(kind.adobe ? uint8_t(255 - ink) : ink);
                }
        JpegTest::cEncodeSettings s;
        s.components = 4;
        s.quality = 100;
        s.stored = kind.stored;
        s.adobe = kind.adobe;
        const Bytes jpeg = JpegTest::Encode(16, 16, samples, s);
        cPicture picture;
        ASSERT_TRUE(LoadBytes(jpeg, picture));
        ASSERT_EQ(picture.GetFormat(), PixelFormat::Bgr24);
        for (int i = 0; i < 4; ++i) {
            // Pixels are sampled at each patch's centre, 4 pixels in from its edges, away from
            // block boundaries.
            const uint8_t* p = picture.GetRow((i / 2) * 8 + 4) + 3 * ((i % 2) * 8 + 4);
            // The loaded picture is Bgr24, so p[2] is red and p[0] blue; the grey patch expects
            // 255 - 128 = 127 in each.
            EXPECT_NEAR(p[2], patches[i].rgb[0], 4) << i;
            EXPECT_NEAR(p[1], patches[i].rgb[1], 4) << i;
            EXPECT_NEAR(p[0], patches[i].rgb[2], 4) << i;
        }
    }
}

TEST(JpegFile, TruncatedAndCorruptFilesFail)
{
    // Each file carries a comment, so a failed load has a record to leave behind.
    const Bytes comment = JpegTest::Segment(0xFE, {'c'});
    const Bytes baseline = JpegTest::InsertAfterApp0(PlainJpeg(64, 64), comment);
    const Bytes progressive = JpegTest::InsertAfterApp0(PlainJpeg(64, 64, true), comment);
    std::vector<std::pair<std::string, Bytes>> bad;
    for (const Bytes* file : {&baseline, &progressive}) {
        const std::string kind = file == &baseline ? "baseline" : "progressive";
        const auto segments = JpegTest::Segments(*file);
        // The last segment found is the start-of-scan, so sos is where the entropy-coded data
        // begins.
        const size_t sos = segments.back().at;
        // Cuts fall in the first marker, in the headers, at the scan start, just inside the scan,
        // halfway and 40 bytes before the end.
        for (size_t cut : {size_t(1), size_t(20), sos, sos + 20, file->size() / 2, file->size() - 40})
            bad.emplace_back(kind + " cut at " + std::to_string(cut), Bytes(file->begin(), file->begin() + cut));
        // A marker in the middle of the entropy-coded data.
        Bytes marker = *file;
        const size_t mid = (sos + file->size()) / 2;
        // Placed halfway through the scan data, where a real marker cannot appear.
        marker[mid] = 0xFF;
        marker[mid + 1] = 0xC0;
        bad.emplace_back(kind + " with a marker inside the scan", marker);
        // Precision 12, zero width, an impossible Huffman table.
        const auto* sof = JpegTest::FindSegment(segments, file == &baseline ? 0xC0 : 0xC2);
        Bytes precision = *file;
        // At sof->at + 4 is the sample precision, as in the frame-header test.
        precision[sof->at + 4] = 12;
        bad.emplace_back(kind + " with 12-bit precision", precision);
        Bytes zeroWidth = *file;
        // Bytes 7 and 8 after sof->at are the width, stored high byte first.
        zeroWidth[sof->at + 7] = 0;
        zeroWidth[sof->at + 8] = 0;
        bad.emplace_back(kind + " with width 0", zeroWidth);
        const auto* dht = JpegTest::FindSegment(segments, 0xC4);
        Bytes huffman = *file;
        for (int i = 0; i < 16; ++i)
            huffman[dht->at + 5 + i] = 0xFF;
        bad.emplace_back(kind + " with a bad Huffman table", huffman);
    }
    // A progressive scan header with a spectral range that cannot be.
    {
        Bytes scans = progressive;
        size_t second = 0;
        // Searching starts past the first scan's marker and length, so the first FF DA found is
        // the second scan's header.
        for (size_t i = JpegTest::Segments(progressive).back().at + 2; i + 1 < scans.size(); ++i)
            if (scans[i] == 0xFF && scans[i + 1] == 0xDA) {
                second = i;
                break;
            }
        ASSERT_NE(second, 0u);
        // After the marker and the 2 length bytes comes the component count, followed by 2 bytes
        // per component and then Ss and Se.
        const size_t components = scans[second + 4];
        scans[second + 5 + 2 * components] = 50;      // Ss
        scans[second + 5 + 2 * components + 1] = 10;  // Se
        // Ss of 50 lies above Se of 10.
        bad.emplace_back("progressive with a bad second scan", scans);
    }
    // Four components, cut in the scan: the library's row buffer is released too.
    {
        JpegTest::cEncodeSettings s;
        s.components = 4;
        const Bytes cmyk =
            JpegTest::InsertAfterApp0(JpegTest::Encode(32, 32, std::vector<uint8_t>(32 * 32 * 4, 77), s), comment);
        // Cutting 60 bytes from the end falls inside the scan of this 32 x 32 file.
        bad.emplace_back("CMYK cut in the scan", Bytes(cmyk.begin(), cmyk.end() - 60));
    }

    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        cPicture picture;
        cJpegFile file;
        EXPECT_FALSE(file.LoadFromMemory(picture, bytes.data(), bytes.size()));
        // Every file carries a COM segment read before the failure, yet no record may be left on
        // the picture.
        EXPECT_EQ(picture.GetMetadata(), nullptr);
    }

    // Only the end-of-image marker missing: every pixel is there.
    cPicture picture;
    // Dropping the final 2 bytes removes only the EOI marker, and the load still succeeds.
    EXPECT_TRUE(LoadBytes(Bytes(baseline.begin(), baseline.end() - 2), picture));
    cJpegFile file;
    // No data at all fails.
    EXPECT_FALSE(file.LoadFromMemory(picture, nullptr, 0));
}

TEST(JpegFile, FileOperations)
{
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"photo.jpg");
    cPicture source = SmoothPicture(30, 20);
    source.SetMetadata(PhotoRecord(true, "file"));
    cJpegFile writer;
    ASSERT_TRUE(writer.Save(source, path.c_str()));

    cJpegFile reader;
    cPictureInfo info;
    // ReadInfo gives size and format without loading pixels.
    ASSERT_TRUE(reader.ReadInfo(info, path.c_str()));
    EXPECT_EQ(info.width, 30);
    EXPECT_EQ(info.height, 20);
    EXPECT_EQ(info.format, PixelFormat::Bgr24);

    cPictureInfo exifInfo;
    std::unique_ptr<cExifInfo> record(reader.ReadExif(exifInfo, path.c_str()));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(exifInfo.width, 30);
    EXPECT_EQ(record->GetOrientation(), 6u);
    // The record read back can have its offsets assigned again with true passed.
    EXPECT_TRUE(record->AssignOffsets(true));

    // A picture that held a record before takes the file's, or none.
    cPicture picture;
    // The picture's previous record is replaced by the file's.
    picture.SetMetadata(new cExifInfo);
    ASSERT_TRUE(reader.Load(picture, path.c_str()));
    ASSERT_NE(ExifOf(picture), nullptr);
    EXPECT_EQ(ExifOf(picture)->comment.Compare("file"), 0);
    const std::u16string plain = folder.Join(u"plain.jpg");
    ASSERT_TRUE(PfTest::WriteBytes(plain, PlainJpeg()));
    ASSERT_TRUE(reader.Load(picture, plain.c_str()));
    // Loading a file without Exif or COM clears the record left by the previous load.
    EXPECT_EQ(picture.GetMetadata(), nullptr);
    EXPECT_EQ(reader.ReadExif(exifInfo, plain.c_str()), nullptr);

    EXPECT_FALSE(reader.Load(picture, folder.Join(u"missing.jpg").c_str()));
    EXPECT_FALSE(reader.ReadInfo(info, folder.Join(u"missing.jpg").c_str()));
    // Saving fails when the folder does not exist and when the picture is empty.
    EXPECT_FALSE(writer.Save(source, folder.Join(u"no-folder/x.jpg").c_str()));
    EXPECT_FALSE(writer.Save(cPicture(), folder.Join(u"empty.jpg").c_str()));
}

TEST(JpegFile, SavesOtherFormatsThroughConversion)
{
    cPicture indexed;
    ASSERT_TRUE(indexed.Create(PixelFormat::Indexed8, 16, 16));
    // Read by the checks below as 0x00RRGGBB: index 0 red, index 1 blue.
    const uint32_t palette[2] = {0x00FF0000, 0x000000FF};
    indexed.SetPalette(palette, 2);
    for (int32_t y = 0; y < 16; ++y)
        std::memset(indexed.GetRow(y), y < 8 ? 0 : 1, 16);
    cPicture loaded;
    // An Indexed8 picture is saved at quality 100 with subsampling 2 (luma 0x11), so chroma is not
    // shared across the edge at row 8.
    ASSERT_TRUE(LoadBytes(SaveToBytes(indexed, 100, 2, 2), loaded));
    // Rows 2 and 13 lie well away from that edge.
    const uint8_t* red = loaded.GetRow(2) + 3 * 8;
    const uint8_t* blue = loaded.GetRow(13) + 3 * 8;
    EXPECT_NEAR(red[2], 255, 3);
    EXPECT_NEAR(red[0], 0, 3);
    EXPECT_NEAR(blue[0], 255, 3);
    EXPECT_NEAR(blue[2], 0, 3);
}

TEST(JpegFile, FailedSavesReportFalse)
{
    PfTest::cTempFolder folder;
    // Stored offsets that do not match the layout: the save fails, what was written stays.
    cPicture picture = SmoothPicture(16, 16);
    cExifInfo* record = PhotoRecord(false, "x");
    // The entry with tag 282 keeps its 8 bytes in data, so its value holds a stored offset; moving
    // it by 2 breaks the layout.
    cExifInfo::FindEntry(record->ifd0, 282)->value += 2;
    picture.SetMetadata(record);
    const std::u16string path = folder.Join(u"bad.jpg");
    cJpegFile writer;
    EXPECT_FALSE(writer.Save(picture, path.c_str()));
    const Bytes partial = PfTest::ReadBytes(path);
    // Whatever reached the disk is either nothing or starts with SOI.
    EXPECT_TRUE(partial.empty() || (partial.size() >= 2 && partial[0] == 0xFF && partial[1] == 0xD8));
    Bytes memory;
    EXPECT_FALSE(writer.SaveToMemory(picture, memory));

#ifndef _WIN32
    // A full disk.
    if (std::filesystem::exists("/dev/full")) {
        cPicture large = SmoothPicture(512, 512);
        // Writes to /dev/full fail for lack of space. A small picture is tried too, since its
        // bytes may sit in a buffer until the end.
        EXPECT_FALSE(writer.Save(large, u"/dev/full"));
        EXPECT_FALSE(writer.Save(SmoothPicture(8, 8), u"/dev/full"));
    }
#endif
}

TEST(JpegFile, HostileFilesOfTheGdkPixbufSuiteLoadOrFail)
{
    size_t count = 0;
    for (bool fail : {true, false}) {
        for (const auto& path : PfTest::GdkPixbufImages(fail, {".jpg", ".jpeg"})) {
            SCOPED_TRACE(path.string());
            const std::u16string name = path.u16string();
            cJpegFile file;
            cPictureInfo info;
            cPicture picture;
            // ReadInfo's result is ignored: these files must only not crash it, and any load that
            // succeeds must give a non-empty Bgr24 picture.
            file.ReadInfo(info, name.c_str());
            if (file.Load(picture, name.c_str())) {
                EXPECT_EQ(picture.GetFormat(), PixelFormat::Bgr24);
                EXPECT_GT(picture.GetWidth(), 0);
            }
            // ReadExif returns a record the caller owns, or null; both are deleted here.
            delete file.ReadExif(info, name.c_str());
            ++count;
        }
    }
    // With no images found nothing has been checked, so the test is reported as skipped.
    if (count == 0)
        GTEST_SKIP() << "gdk-pixbuf test images not installed";
}

} // namespace

// Colour files decoded straight into Bgra32 hold the bytes of a Bgr24 decode converted, over
// subsamplings, progressive files, odd sizes and qualities; grey and CMYK files stay Bgr24.
TEST(JpegFile, Bgra32DecodeEqualsTheConvertedDecode)
{
    struct sCase
    {
        int width, height, components, quality;
        bool progressive;
    };
    const sCase cases[] = {{1, 1, 3, 95, false},  {17, 9, 3, 95, false}, {33, 31, 3, 50, true},
                           {129, 67, 3, 90, false}, {250, 3, 3, 75, true}, {31, 17, 1, 90, false},
                           {15, 13, 4, 90, false}};
    // A fixed seed makes the samples, and so the files, the same on every run.
    uint32_t state = 7;
    for (const sCase& c : cases) {
        std::vector<uint8_t> samples(size_t(c.width) * c.height * c.components);
        for (size_t i = 0; i < samples.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            // Gradients with noise: smooth regions and sharp steps for the chroma upsampling.
            samples[i] = uint8_t((i * 7 / 5) % 256 + (state >> 29));
        }
        JpegTest::cEncodeSettings settings;
        settings.components = c.components;
        settings.quality = c.quality;
        settings.progressive = c.progressive;
        const Bytes jpeg = JpegTest::Encode(c.width, c.height, samples, settings);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " components " +
                     std::to_string(c.components));
        cJpegFile plain;
        Painter::cPicture bgr;
        ASSERT_TRUE(plain.LoadFromMemory(bgr, jpeg.data(), jpeg.size()));
        EXPECT_EQ(bgr.GetFormat(), Painter::PixelFormat::Bgr24);
        Painter::cPicture converted;
        // Both decodes are copied into fresh 32-bit pictures, so their rows compare byte for byte
        // whatever format each decode produced.
        ASSERT_TRUE(converted.Create32(bgr.GetWidth(), bgr.GetHeight()) && converted.CopyPixels(bgr));
        cJpegFile direct;
        // Only this second cJpegFile is set to decode Bgra32; the first keeps the Bgr24 output.
        direct.SetDecodeBgra32(true);
        Painter::cPicture bgra;
        ASSERT_TRUE(direct.LoadFromMemory(bgra, jpeg.data(), jpeg.size()));
        // Only three-component files decode to Bgra32; grey and four-component files still give
        // Bgr24.
        EXPECT_EQ(bgra.GetFormat(), c.components == 3 ? Painter::PixelFormat::Bgra32 : Painter::PixelFormat::Bgr24);
        Painter::cPicture directConverted;
        ASSERT_TRUE(directConverted.Create32(bgra.GetWidth(), bgra.GetHeight()) && directConverted.CopyPixels(bgra));
        for (int32_t y = 0; y < c.height; ++y)
            ASSERT_EQ(0, std::memcmp(converted.GetRow(y), directConverted.GetRow(y), size_t(c.width) * 4)) << "row " << y;
    }
}

}  // namespace JpegFileTest
