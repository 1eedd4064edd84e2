/*
 * Tests for cQVFile as a byte reader and writer and as the entry point for whole documents. They
 * cover reads bounded by the bytes left, an overflow-free count check, little-endian scalars,
 * strings, block versions and legacy tag records in both layouts, and the stream form of the
 * reader. Writing is checked through sticky write failure and saves that go through a temporary
 * file. The QVFileDisk fixture gives each disk test its own folder under the temporary directory,
 * and EmptyDocument builds the smallest document in either layout for the header and entry-point
 * tests.
 */
#include "document/QVFile.h"

#include "DocumentTestKinds.h"
#include "QVBytes.h"
#include "document/QVImage.h"
#include "document/QVScene.h"
#include "painter/TestPictures.h"
#include "picturefile/PictureInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using DocumentTest::cQVBytes;
using Quorvane::cQVFile;

namespace
{

// A fresh folder under the temporary directory, removed with the fixture.
class QVFileDisk : public ::testing::Test
{
protected:
    // The folder is named after the running test so tests never share files, and it is removed
    // before being created so leftovers from an aborted run cannot change FileCount.
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path() / (std::string("kw-qvfile-") + info->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    // Removing the whole folder also clears any temporary a failed save might have left.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // The path is built in UTF-16 so that Hangul file names reach cQVFile unchanged as wide
    // strings.
    Container::cWideString PathOf(const std::u16string& name) const
    {
        const std::u16string full = m_folder.u16string() + u"/" + name;
        return Container::cWideString(full.c_str());
    }
    static void WriteFile(const Container::cWideString& path, const std::vector<uint8_t>& bytes)
    {
        // The std::filesystem::path is built from the same UTF-16 text cQVFile receives, so both
        // sides name the same file. Binary mode keeps the bytes exact.
        std::ofstream out(std::filesystem::path(std::u16string(path.GetText())), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static std::vector<uint8_t> ReadFile(const Container::cWideString& path)
    {
        std::ifstream in(std::filesystem::path(std::u16string(path.GetText())), std::ios::binary);
        // A file that cannot be opened yields an empty vector, because the stream iterator starts
        // at its end.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    size_t FileCount() const
    {
        // Counts only the entries directly in the folder, so a value of 1 after a save proves that
        // no temporary survived beside the target.
        return size_t(std::distance(std::filesystem::directory_iterator(m_folder), {}));
    }

    std::filesystem::path m_folder;
};

}  // namespace

// Reads past the end fail without consuming anything, so the next smaller read still sees the same bytes.
TEST(QVFile, BoundedReadsFailWithoutConsuming)
{
    const auto bytes = cQVBytes().u8(0x11).u8(0x22).u8(0x33).bytes();
    cQVFile file;
    file.AttachMemory(bytes.data(), bytes.size());
    uint32_t u32 = 7;
    // Only three bytes exist, so the four-byte read must fail, leave the output at 7 and keep the
    // position, as BytesLeft shows.
    EXPECT_FALSE(file.ReadU32(u32));
    EXPECT_EQ(u32, 7u);
    EXPECT_EQ(file.BytesLeft(), 3u);
    uint16_t u16;
    ASSERT_TRUE(file.ReadU16(u16));
    // The two bytes combine lowest first: 0x11 and 0x22 give 0x2211.
    EXPECT_EQ(u16, 0x2211);
    // One byte remains, so skipping two fails without moving and skipping one succeeds.
    EXPECT_FALSE(file.SkipBytes(2));
    EXPECT_TRUE(file.SkipBytes(1));
    uint8_t u8;
    EXPECT_FALSE(file.ReadU8(u8));
    EXPECT_EQ(file.BytesLeft(), 0u);
}

TEST(QVFile, CountFitsHasNoOverflow)
{
    const std::vector<uint8_t> bytes(100);
    cQVFile file;
    file.AttachMemory(bytes.data(), bytes.size());
    // 25 elements of 4 bytes are exactly the 100 bytes held, and 26 need 104.
    EXPECT_TRUE(file.CountFits(25, 4));
    EXPECT_FALSE(file.CountFits(26, 4));
    EXPECT_FALSE(file.CountFits(UINT64_MAX / 2 + 1, 2));  // the product wraps to 0 in 64 bits
    // The product is just under 2^64, far over 100, so the check must fail without wrapping.
    EXPECT_FALSE(file.CountFits(0xFFFFFFFFu, 0xFFFFFFFFu));
    // A zero count fits whatever the element size.
    EXPECT_TRUE(file.CountFits(0, 1000));
}

TEST(QVFile, ValuesAreLittleEndian)
{
    bool ok = false;
    const auto bytes = DocumentTest::WriteToBytes(
        [](cQVFile& f) {
            // The writes are joined by && so the first failure stops the rest, and ok reports
            // whether the whole chain succeeded.
            return f.WriteU8(1) && f.WriteI16(-2) && f.WriteU32(0x01020304) && f.WriteI32(-5) && f.WriteFloat(1.5f) &&
                   f.WriteDouble(-0.25) && f.WriteBool(true) && f.WriteColour(0xAABBCCDD);
        },
        &ok);
    ASSERT_TRUE(ok);
    const auto expected = cQVBytes()
                              .u8(1)
                              .i16(-2)
                              .u32(0x01020304)
                              .i32(-5)
                              .f32(1.5f)
                              .raw("\0\0\0\0\0\0\xD0\xBF", 8)
                              .u8(1)
                              .raw("\xDD\xCC\xBB\xAA", 4)
                              .bytes();
    EXPECT_EQ(bytes, expected);

    cQVFile file;
    // One extra byte, 0x80, is appended after the written values so that a second ReadBool sees a
    // non-zero value other than 1.
    const auto more = cQVBytes().raw(bytes).u8(0x80).bytes();
    file.AttachMemory(more.data(), more.size());
    uint8_t u8;
    int16_t i16;
    uint32_t u32, colour;
    int32_t i32;
    float f;
    double d;
    bool b1, b2;
    ASSERT_TRUE(file.ReadU8(u8) && file.ReadI16(i16) && file.ReadU32(u32) && file.ReadI32(i32) && file.ReadFloat(f) &&
                file.ReadDouble(d) && file.ReadBool(b1) && file.ReadColour(colour) && file.ReadBool(b2));
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(i32, -5);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -0.25);
    EXPECT_EQ(colour, 0xAABBCCDDu);
    EXPECT_TRUE(b2);  // any non-zero byte is true
}

TEST(QVFile, StringsRoundTripAndRejectCountsBeyondTheBytes)
{
    // The text mixes Hangul, spaces and one character outside the 16-bit range, which UTF-16 holds
    // as a surrogate pair and which must survive the round trip.
    const Container::cWideString text(u"가나 \U0001F600 x");
    const Container::cString narrow("ab");
    const auto bytes = DocumentTest::WriteToBytes([&](cQVFile& f) { return f.WriteWide(text) && f.WriteNarrow(narrow); });
    EXPECT_EQ(bytes, cQVBytes().wide(u"가나 \U0001F600 x").narrow("ab").bytes());

    Container::cWideString wide;
    Container::cString plain;
    EXPECT_TRUE(DocumentTest::ReadFromBytes(bytes, [&](cQVFile& f) { return f.ReadWide(wide) && f.ReadNarrow(plain); }));
    EXPECT_EQ(std::string(plain.GetBuffer(), size_t(plain.GetLength())), "ab");
    EXPECT_EQ(std::u16string(wide.GetText()), u"가나 \U0001F600 x");

    // Counts that the remaining bytes cannot back fail before anything is allocated.
    for (uint32_t count : {3u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        // Each count asks for more than the four bytes (wide) or two bytes (narrow) that follow.
        // The two largest counts also check that the size arithmetic cannot wrap.
        const auto bad = cQVBytes().u32(count).u16('a').u16('b').bytes();
        EXPECT_FALSE(DocumentTest::ReadFromBytes(bad, [&](cQVFile& f) { return f.ReadWide(wide); })) << count;
        const auto badNarrow = cQVBytes().u32(count).u16('a').bytes();
        EXPECT_FALSE(DocumentTest::ReadFromBytes(badNarrow, [&](cQVFile& f) { return f.ReadNarrow(plain); })) << count;
    }
}

TEST(QVFile, BlockVersionsInBothLayouts)
{
    uint16_t version = 0;
    uint64_t left = 0;
    // Outside the legacy layout a version is a plain u16.
    EXPECT_TRUE(DocumentTest::ReadFromBytes(
        cQVBytes().u16(7).bytes(), [&](cQVFile& f) { return f.ReadBlockVersion(version); }, false, &left));
    EXPECT_EQ(version, 7);
    // The legacy record holds the version at bytes 8-9 and is consumed whole.
    EXPECT_TRUE(DocumentTest::ReadFromBytes(
        cQVBytes().legacyVersion(0x0304, 0xEE).u8(9).bytes(), [&](cQVFile& f) { return f.ReadBlockVersion(version); },
        true, &left));
    EXPECT_EQ(version, 0x0304);
    // One byte is left, the trailing 9, so all sixteen bytes of the record were consumed.
    EXPECT_EQ(left, 1u);
    // Fifteen bytes are one short of a legacy record, so the version cannot be read.
    EXPECT_FALSE(DocumentTest::ReadFromBytes(
        cQVBytes().fill(15, 0).bytes(), [&](cQVFile& f) { return f.ReadBlockVersion(version); }, true));
    // Above the newest the read fails.
    EXPECT_TRUE(DocumentTest::ReadFromBytes(cQVBytes().u16(5).bytes(),
                                            [&](cQVFile& f) { return f.ReadBlockVersion(version, 5); }));
    // The second argument is the newest version accepted: 5 passes and 6 fails.
    EXPECT_FALSE(DocumentTest::ReadFromBytes(cQVBytes().u16(6).bytes(),
                                             [&](cQVFile& f) { return f.ReadBlockVersion(version, 5); }));
}

// The legacy tag record is peeked: the code comes from the text before its first NUL, and the same record is then
// read as the block's version. An eight-letter tag fills bytes 0-7, so it matches only when the version's low
// byte (byte 8) is 0.
TEST(QVFile, LegacyTagsArePeekedAndMatchedWithinTheRecord)
{
    struct Case
    {
        std::vector<uint8_t> record;
        bool ok;
        uint32_t code;
    };
    // Builds a 16-byte legacy record: the tag at the start, padded with zeros, and the version
    // lowest byte first at bytes 8 and 9.
    auto record = [](const char* tag, uint16_t version) {
        std::vector<uint8_t> r(16, 0);
        std::memcpy(r.data(), tag, std::strlen(tag));
        r[8] = uint8_t(version);
        r[9] = uint8_t(version >> 8);
        return r;
    };
    // "Tex" and "Texts" fail, so a tag must match in full up to its NUL and not as a prefix. Eight
    // letters of "Backgrnd" leave byte 8 as the only possible terminator.
    const Case cases[] = {
        {record("Text", 2), true, cQVFile::kTextCode},
        {record("SShape", 3), true, cQVFile::kStockShapeCode},
        {record("Group", 0), true, cQVFile::kGroupCode},
        {record("Image", 1), true, cQVFile::kImageCode},
        {record("Backgrnd", 0x0100), true, cQVFile::kBackgroundCode},  // byte 8 is 0, byte 9 is 1
        {record("Backgrnd", 1), false, 0},  // byte 8 continues the tag
        {record("Path", 0), true, cQVFile::kPathCode},
        {record("Tex", 0), false, 0},
        {record("Texts", 0), false, 0},
        {std::vector<uint8_t>(16, 'A'), false, 0},  // no NUL in the record
    };
    for (const Case& c : cases) {
        uint32_t code = 0;
        uint16_t version = 0xFFFF;
        uint64_t left = 0;
        const bool ok = DocumentTest::ReadFromBytes(
            cQVBytes().raw(c.record).bytes(),
            [&](cQVFile& f) {
                return f.ReadTypeCode(code, cQVFile::kObjectTags, cQVFile::kObjectTagCount) &&
                       f.ReadBlockVersion(version);
            },
            true, &left);
        EXPECT_EQ(ok, c.ok) << c.record.data();
        if (c.ok) {
            EXPECT_EQ(code, c.code);
            // The version comes from bytes 8-9 of the same record, which shows that ReadTypeCode
            // peeked and left the record in place.
            EXPECT_EQ(version, c.record[8] | c.record[9] << 8);
            // Nothing is left, so the record was consumed exactly once, by the version read.
            EXPECT_EQ(left, 0u);
        }
    }
    uint32_t code = 0;
    // The style-item table maps the legacy tag "InnerSha" to code 3.
    EXPECT_TRUE(DocumentTest::ReadFromBytes(cQVBytes().tag("InnerSha").bytes(),
                                            [&](cQVFile& f) { return f.ReadStyleItemCode(code); }, true));
    EXPECT_EQ(code, 3u);
    // Outside the legacy layout the code is a uint32.
    EXPECT_TRUE(DocumentTest::ReadFromBytes(cQVBytes().u32(769).bytes(), [&](cQVFile& f) {
        return f.ReadTypeCode(code, cQVFile::kObjectTags, cQVFile::kObjectTagCount);
    }));
    EXPECT_EQ(code, 769u);
}

// The stream form of the reader peeks and bounds the same way as the memory form.
TEST_F(QVFileDisk, StreamReaderPeeksAndBounds)
{
    const auto path = PathOf(u"peek.bin");
    WriteFile(path, cQVBytes().tag("Group").u8(0xAB).bytes());
    cQVFile file;
    ASSERT_TRUE(file.OpenRead(path));
    file.SetLegacy(true);
    // The 16-byte tag record plus the single 0xAB byte make 17.
    EXPECT_EQ(file.BytesLeft(), 17u);
    uint32_t code = 0;
    ASSERT_TRUE(file.ReadTypeCode(code, cQVFile::kObjectTags, cQVFile::kObjectTagCount));
    EXPECT_EQ(code, 1u);
    // Peeking the tag through the stream leaves the count unchanged, just as in memory.
    EXPECT_EQ(file.BytesLeft(), 17u);
    uint16_t version = 9;
    ASSERT_TRUE(file.ReadBlockVersion(version));
    EXPECT_EQ(version, 0);
    uint16_t u16;
    // Only one byte is left, so the u16 read fails without consuming it and the u8 still reads
    // 0xAB.
    EXPECT_FALSE(file.ReadU16(u16));
    uint8_t u8;
    ASSERT_TRUE(file.ReadU8(u8));
    EXPECT_EQ(u8, 0xAB);
}

// A save goes to a temporary beside the target: the target is replaced only when everything was written, and no
// temporary is left either way.
TEST_F(QVFileDisk, CheckedSaveReplacesOnlyAfterACompleteWrite)
{
    // A Hangul target name checks that the temporary and the replacement both work with wide
    // paths.
    const auto path = PathOf(u"문서.tqv");
    WriteFile(path, {1, 2, 3});

    cQVFile file;
    ASSERT_TRUE(file.BeginSave(path));
    EXPECT_TRUE(file.WriteU32(0x11223344));
    // EndSave(false) abandons the save: the old three bytes stay and the file count of 1 shows the
    // temporary was removed.
    EXPECT_FALSE(file.EndSave(false));
    EXPECT_EQ(ReadFile(path), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(FileCount(), 1u);

    ASSERT_TRUE(file.BeginSave(path));
    EXPECT_TRUE(file.WriteU32(0x11223344));
    EXPECT_TRUE(file.EndSave(true));
    // After a committed save the target holds the u32, lowest byte first.
    EXPECT_EQ(ReadFile(path), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(FileCount(), 1u);

    // A folder that does not exist: nothing can be begun.
    EXPECT_FALSE(file.BeginSave(PathOf(u"missing/x.tqv")));
    // With no save begun there is nothing to commit, so EndSave fails even when told the writes
    // succeeded.
    EXPECT_FALSE(file.EndSave(true));
}

// Writes without a sink fail, and the failure sticks.
TEST(QVFile, WriteFailureIsSticky)
{
    cQVFile file;
    // There is no sink yet, so even the first write fails.
    EXPECT_FALSE(file.WriteU8(1));
    std::vector<uint8_t> sink;
    file.AttachSink(&sink);
    EXPECT_TRUE(file.WriteU16(2));
    EXPECT_TRUE(file.WritesOk());
    file.AttachSink(nullptr);
    // Once the sink is gone, writes fail, and WritesOk stays false through later writes.
    EXPECT_FALSE(file.WriteU8(1));
    EXPECT_FALSE(file.WriteU8(1));
    EXPECT_FALSE(file.WritesOk());
}

// ---- Document headers and entry points.

namespace
{

// A document holding an empty scene of the given canvas.
std::vector<uint8_t> EmptyDocument(uint32_t fileVersion, int32_t width, int32_t height)
{
    // The file version picks the layout of every version mark: a 16-byte legacy record for version
    // 0, a u16 otherwise. The scene then stores an empty name and the canvas size, and the root's
    // fields end in a zero u32.
    cQVBytes b;
    b.documentHeader(fileVersion);
    if (fileVersion == 0)
        b.legacyVersion(1);
    else
        b.u16(1);
    b.wide(u"").i32(width).i32(height);
    if (fileVersion == 0)
        b.legacyVersion(0).legacyVersion(0);
    else
        b.u16(0).u16(0);
    return b.wide(u"").i32(0).i32(0).u8(0).u8(0).u8(1).u32(0).bytes();
}

}  // namespace

TEST(QVFile, DocumentHeaders)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        int32_t error;
    };
    // Input shorter than the eight-byte header, or one with a wrong first word, fails with error
    // 2. A file version above 1 fails with error 3. Empty input loads with no error.
    const Case cases[] = {
        {"empty", {}, true, 0},
        {"three bytes", {'t', 'q', 'v'}, false, 2},
        {"seven bytes", {'t', 'q', 'v', 0, 1, 0, 0}, false, 2},
        {"wrong magic", cQVBytes().u32(0x70627671).u32(1).raw(EmptyDocument(1, 3, 2)).bytes(), false, 2},
        {"version 2", EmptyDocument(2, 3, 2), false, 3},
        {"version 1", EmptyDocument(1, 3, 2), true, 0},
        {"legacy version 0", EmptyDocument(0, 3, 2), true, 0},
    };
    for (const Case& c : cases) {
        Quorvane::cQVScene scene;
        // The error starts at -1 so that each case proves the loader wrote a value, including 0 on
        // success.
        int32_t error = -1;
        EXPECT_EQ(DocumentTest::LoadDocumentBytes(c.bytes, scene, &error), c.ok) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        // Empty input leaves the scene as it was, so the width is checked only when bytes were
        // read.
        if (c.ok && !c.bytes.empty()) {
            EXPECT_EQ(scene.GetWidth(), 3) << c.name;
        }
    }
}

TEST_F(QVFileDisk, EntryPointsOnFiles)
{
    const auto missing = PathOf(u"missing.tqv");
    const auto empty = PathOf(u"empty.tqv");
    const auto foreign = PathOf(u"foreign.tqv");
    const auto current = PathOf(u"current.tqv");
    const auto legacy = PathOf(u"legacy.tqv");
    WriteFile(empty, {});
    // The file begins with "BM" and zeros, so it lacks the document's first word.
    WriteFile(foreign, cQVBytes().raw("BM", 2).fill(40, 0).bytes());
    WriteFile(current, EmptyDocument(1, 3, 2));
    WriteFile(legacy, EmptyDocument(0, 5, 4));

    Quorvane::cQVScene scene;
    cQVFile file;
    EXPECT_FALSE(file.LoadDocument(missing, scene));
    // A file that cannot be opened is reported as kErrorOpen.
    EXPECT_EQ(file.GetError(), cQVFile::kErrorOpen);

    // An empty document loads (nothing to read) but has no size to report.
    cQVFile emptyFile;
    EXPECT_TRUE(emptyFile.LoadDocument(empty, scene));
    PictureFile::cPictureInfo info;
    EXPECT_FALSE(emptyFile.ReadDocumentInfo(info, empty));
    EXPECT_FALSE(emptyFile.ReadDocumentInfo(info, foreign));
    EXPECT_FALSE(emptyFile.ReadDocumentInfo(info, missing));
    // None of the failed info reads sets the error code; they report failure only through the
    // return value.
    EXPECT_EQ(emptyFile.GetError(), 0);

    // In both layouts the size found by ReadDocumentInfo matches the loaded canvas, and the format
    // is Bgra32.
    for (const auto* path : {&current, &legacy}) {
        cQVFile reader;
        PictureFile::cPictureInfo size;
        ASSERT_TRUE(reader.ReadDocumentInfo(size, *path));
        EXPECT_EQ(size.format, Painter::PixelFormat::Bgra32);
        Quorvane::cQVScene loaded;
        ASSERT_TRUE(reader.LoadDocument(*path, loaded));
        EXPECT_EQ(size.width, loaded.GetWidth());
        EXPECT_EQ(size.height, loaded.GetHeight());
    }
}

// A save that cannot complete (an object kind the file has no record for) keeps the existing file.
TEST_F(QVFileDisk, FailedSaveKeepsTheOldFile)
{
    const auto path = PathOf(u"keep.tqv");
    WriteFile(path, {9, 9, 9});
    Quorvane::cQVScene scene;
    ASSERT_TRUE(scene.SetCanvasSize(2, 2));
    // The inserted child is a kind the document has no record for, so writing the scene must fail
    // partway.
    scene.GetRoot().InsertChild(0, new DocumentTest::cOpaqueKind());
    cQVFile file;
    EXPECT_FALSE(file.SaveDocument(path, scene));
    EXPECT_EQ(ReadFile(path), (std::vector<uint8_t>{9, 9, 9}));
    // The single file left shows that the partial temporary was removed along with keeping the old
    // bytes.
    EXPECT_EQ(FileCount(), 1u);
    EXPECT_FALSE(file.SaveDocument(PathOf(u"no/such/folder.tqv"), scene));
}

// A document saved under a Korean name loads back with its layer; the file holds exactly the memory form.
TEST_F(QVFileDisk, SaveAndLoadUnderAKoreanName)
{
    const auto path = PathOf(u"워터마크 문서.tqv");
    Quorvane::cQVScene scene;
    ASSERT_TRUE(scene.SetCanvasSize(2, 1));
    auto* image = new Quorvane::cQVImage();
    Painter::cPicture pixels = PainterTest::MakePicture(2, 1, {0xFF102030, 0x80405060});
    image->TakePicture(pixels);
    image->SetName(u"이미지");
    scene.GetRoot().InsertChild(0, image);
    // The bounds are refreshed after the insertion so the saved root matches its child.
    scene.GetRoot().RefreshBounds();

    cQVFile file;
    ASSERT_TRUE(file.SaveDocument(path, scene));
    // The disk save must equal the memory form byte for byte.
    EXPECT_EQ(ReadFile(path), DocumentTest::SaveDocumentBytes(scene));
    Quorvane::cQVScene loaded;
    ASSERT_TRUE(file.LoadDocument(path, loaded));
    ASSERT_EQ(loaded.GetRoot().GetChildCount(), 1);
    // The cast holds because the only child inserted was a cQVImage.
    const auto* back = static_cast<const Quorvane::cQVImage*>(loaded.GetRoot().GetChild(0));
    EXPECT_EQ(std::u16string(back->GetName().GetText()), u"이미지");
    EXPECT_EQ(PainterTest::PixelsOf(back->GetRaster()), PainterTest::PixelsOf(image->GetRaster()));
}

// A picture saved as a document and read back flattened has the same pixels; a 24-bit picture is converted.
TEST_F(QVFileDisk, SaveAsDocumentThenLoadFlattened)
{
    Painter::cPicture rgb;
    // A Bgr24 row of three pixels is nine bytes, so the loop below sets every byte to a distinct
    // value.
    ASSERT_TRUE(rgb.Create(Painter::PixelFormat::Bgr24, 3, 2));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 9; ++x)
            rgb.GetRow(y)[x] = uint8_t(y * 40 + x * 7 + 1);
    Painter::cPicture expected;
    // Copied before the loop so the converted result can be compared against the original pixels.
    ASSERT_TRUE(expected.CopyFrom(rgb));
    const Painter::cPicture opaque = PainterTest::MakePicture(2, 2, {0xFF000000, 0xFFFFFFFF, 0xFF123456, 0xFF654321});

    for (const Painter::cPicture* picture : std::vector<const Painter::cPicture*>{&rgb, &opaque}) {
        const auto path = PathOf(u"flat.tqv");
        cQVFile file;
        ASSERT_TRUE(file.SaveAsDocument(*picture, path));
        Painter::cPicture flat;
        ASSERT_TRUE(file.LoadFlattened(flat, path));
        // Whatever the source format, the flattened picture comes back as Bgra32.
        EXPECT_EQ(flat.GetFormat(), Painter::PixelFormat::Bgra32);
        EXPECT_TRUE(PainterTest::SamePixels(picture == &rgb ? expected : opaque, flat));
    }
}
