/*
 * Tests the Exif record: parsing a TIFF structure into IFD0, Exif, GPS, IFD1 and maker-note IFDs,
 * assigning offsets, and writing an APP1 segment. cTiff builds raw input byte by byte in either
 * order. Parse wraps ParseExif and then AssignOffsets(false), so every parsed record is already
 * laid out as the writer would lay it out. Add builds entries directly in the in-memory form:
 * value bytes little-endian, up to four inline in value and longer ones in data.
 * ExpectWritesBackConsistently is the shared round-trip check: write, compare the length fields,
 * re-parse and compare the written IFDs.
 */
#include "picturefile/ExifInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using PictureFile::cExifInfo;
using PictureFile::ExifTypeSize;

namespace {

using Bytes = std::vector<uint8_t>;
using cEntry = cExifInfo::cEntry;
using cIfd = cExifInfo::cIfd;

// TIFF structures built byte by byte in either order.
class cTiff {
public:
    // The header is the order mark, 42, and IFD0 offset 8, so the first IFD starts right after
    // these 8 bytes.
    explicit cTiff(bool bigEndian) : m_be(bigEndian)
    {
        bytes = bigEndian ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
        U16(42);
        U32(8);
    }
    // v is split low byte first; Put reverses the bytes for a big-endian file.
    void U16(uint32_t v)
    {
        uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        Put(b, 2);
    }
    void U32(uint32_t v)
    {
        uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        Put(b, 4);
    }
    void Raw(const Bytes& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    // An entry whose value field holds a 32-bit number (an offset or a LONG) in the file's order.
    void Entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
    {
        U16(tag);
        U16(type);
        U32(count);
        U32(value);
    }
    // An entry whose value field holds four bytes as given.
    void EntryRaw(uint16_t tag, uint16_t type, uint32_t count, const Bytes& field)
    {
        U16(tag);
        U16(type);
        U32(count);
        Raw(field);
    }
    // Overwrites the 4 bytes at position at with v in the file's order. The caller must have
    // written at least at + 4 bytes.
    void Set32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + (m_be ? 3 - i : i)] = uint8_t(v >> (8 * i));
    }
    size_t Size() const { return bytes.size(); }

    Bytes bytes;

private:
    // b holds the low byte first, so a big-endian file takes it from the last byte back.
    void Put(uint8_t* b, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            bytes.push_back(b[m_be ? n - 1 - i : i]);
    }
    bool m_be;
};

// The record is returned even when ParseExif fails, so tests can inspect what was kept. The parse
// result is reported only through result.
std::unique_ptr<cExifInfo> Parse(const Bytes& tiff, bool* result = nullptr)
{
    auto record = std::make_unique<cExifInfo>();
    cExifInfo::cReader reader(tiff.data(), tiff.size());
    bool ok = cExifInfo::ParseExif(*record, reader);
    if (result != nullptr)
        *result = ok;
    record->AssignOffsets(false);
    return record;
}

// The written APP1 segment; empty when nothing was written. The write must succeed.
Bytes Write(cExifInfo& record)
{
    // EXPECT rather than ASSERT, so a failed write still returns whatever bytes reached the sink.
    cExifInfo::cMemorySink sink;
    EXPECT_TRUE(cExifInfo::WriteExifSegment(sink, record));
    return sink.bytes;
}

// The TIFF structure of a written segment.
Bytes TiffOf(const Bytes& segment)
{
    return segment.size() < 10 ? Bytes() : Bytes(segment.begin() + 10, segment.end());
}

// An entry from little-endian value bytes: inline up to 4 bytes, data beyond.
void Add(cIfd& ifd, uint16_t tag, uint16_t type, uint32_t count, const Bytes& le)
{
    // Inline values are zero-padded and packed low byte first; for example, Words({6}, 2) gives
    // {6, 0}, so value is 6. Longer values go to data, and their value is not set here.
    auto e = std::make_unique<cEntry>();
    e->tag = tag;
    e->type = type;
    e->count = count;
    if (le.size() <= 4) {
        uint8_t field[4] = {};
        if (!le.empty())
            std::memcpy(field, le.data(), le.size());
        e->value = uint32_t(field[0]) | (uint32_t(field[1]) << 8) | (uint32_t(field[2]) << 16) |
                   (uint32_t(field[3]) << 24);
    } else {
        e->data = le;
    }
    ifd.entries.push_back(std::move(e));
}

// The terminating zero is counted, so Ascii("Maker") is 6 bytes, matching count 6 in RichRecord.
Bytes Ascii(const std::string& s)
{
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// Each word is written low byte first in bytesPerWord bytes, and 2 suits SHORTs. For example,
// Words({1, 300}) gives {1,0,0,0, 44,1,0,0}.
Bytes Words(std::initializer_list<uint32_t> words, size_t bytesPerWord = 4)
{
    Bytes b;
    for (uint32_t w : words)
        for (size_t i = 0; i < bytesPerWord; ++i)
            b.push_back(uint8_t(w >> (8 * i)));
    return b;
}

// Entries are compared in order, field by field. A size mismatch stops only this helper.
void ExpectSameIfd(const cIfd& a, const cIfd& b)
{
    ASSERT_EQ(a.entries.size(), b.entries.size()) << "ifd " << a.id;
    for (size_t i = 0; i < a.entries.size(); ++i) {
        SCOPED_TRACE("ifd " + std::to_string(a.id) + " entry " + std::to_string(i));
        const cEntry& x = *a.entries[i];
        const cEntry& y = *b.entries[i];
        EXPECT_EQ(x.tag, y.tag);
        EXPECT_EQ(x.type, y.type);
        EXPECT_EQ(x.count, y.count);
        EXPECT_EQ(x.value, y.value);
        EXPECT_EQ(x.data, y.data);
    }
}

// Whatever a record holds after parsing, it writes a segment whose length matches its bytes and that parses back.
void ExpectWritesBackConsistently(cExifInfo& record)
{
    cExifInfo::cMemorySink sink;
    ASSERT_TRUE(cExifInfo::WriteExifSegment(sink, record));
    const Bytes& seg = sink.bytes;
    // The segment length field counts itself, the 6-byte Exif header and the TIFF, so GetSize() +
    // 8 must fit 65535. Past that, the writer writes nothing but still reports success.
    if (record.GetSize() + 8 > 65535) {
        EXPECT_TRUE(seg.empty());
        return;
    }
    ASSERT_GE(seg.size(), 10u);
    // The big-endian length at bytes 2 and 3 covers everything but the 2-byte marker.
    EXPECT_EQ(seg.size(), size_t((seg[2] << 8) | seg[3]) + 2);
    EXPECT_EQ(seg.size(), record.GetSize() + 10);
    // IFD1 is not compared because the writer never emits it.
    auto again = Parse(TiffOf(seg));
    ExpectSameIfd(record.ifd0, again->ifd0);
    ExpectSameIfd(record.exifIfd, again->exifIfd);
    ExpectSameIfd(record.gpsIfd, again->gpsIfd);
}

// Sums the data bytes held in all five IFDs, including the maker note, for comparison with
// kMaxRecordData.
uint64_t TotalData(const cExifInfo& r)
{
    return cExifInfo::DataSize(r.ifd0) + cExifInfo::DataSize(r.exifIfd) + cExifInfo::DataSize(r.gpsIfd) +
           cExifInfo::DataSize(r.ifd1) + cExifInfo::DataSize(r.makerNote);
}

TEST(ExifInfo, TypeSizes)
{
    // Byte sizes for types 0 to 14. An unknown type such as 0xFFFF counts as 1 byte.
    const uint32_t expected[] = {1, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 1, 1};
    for (uint32_t type = 0; type < 15; ++type)
        EXPECT_EQ(ExifTypeSize(type), expected[type]) << type;
    EXPECT_EQ(ExifTypeSize(0xFFFF), 1u);
}

TEST(ExifInfo, BigEndianValuesReadLittleEndianAndWriteBack)
{
    cTiff t(true);
    t.U16(2);
    t.EntryRaw(274, 3, 1, {0x00, 0x06, 0x00, 0x00});  // Orientation 6
    // The data offset 38 is 8 header + 2 count + 2 × 12 entries + 4 next-IFD bytes, where the
    // rational is appended below.
    t.Entry(282, 5, 1, 38);                           // XResolution 1/300
    t.U32(0);
    t.U32(1);
    t.U32(300);

    auto record = Parse(t.bytes);
    ASSERT_TRUE(record->bigEndian);
    ASSERT_EQ(record->ifd0.entries.size(), 2u);
    // A big-endian SHORT {0, 6} is held as value 6, and the rational's data is held as
    // little-endian words.
    EXPECT_EQ(record->ifd0.entries[0]->value, 6u);
    EXPECT_EQ(record->GetOrientation(), 6u);
    EXPECT_EQ(record->ifd0.entries[1]->data, Words({1, 300}));

    // The structure is already laid out as the writer lays it out: the bytes come back unchanged.
    const Bytes seg = Write(*record);
    // The TIFF is 46 bytes (38 plus 8 bytes of rational), and the length field adds 8.
    EXPECT_EQ(Bytes(seg.begin(), seg.begin() + 10), (Bytes{0xFF, 0xE1, 0x00, 46 + 8, 'E', 'x', 'i', 'f', 0, 0}));
    EXPECT_EQ(TiffOf(seg), t.bytes);
}

TEST(ExifInfo, UndefinedEntriesAreKeptByTagOrSize)
{
    cTiff t(false);
    t.U16(6);
    t.EntryRaw(0x9000, 7, 4, {'0', '2', '3', '0'});  // listed: kept
    t.EntryRaw(0xA401, 7, 4, {1, 2, 3, 4});          // 4 bytes, not listed: dropped
    t.EntryRaw(0xA401, 7, 2, {5, 6, 0, 0});          // below 4 bytes: kept
    t.EntryRaw(0xA402, 13, 4, {1, 2, 3, 4});         // unknown type, not listed: dropped
    t.EntryRaw(0x9286, 99, 4, {1, 2, 3, 4});         // unknown type, listed: kept
    // 8 + 2 + 6 × 12 + 4 = 86, the first byte after IFD0.
    t.Entry(0x8825, 4, 1, 8 + 2 + 6 * 12 + 4);       // GPS pointer
    t.U32(0);
    // GPS IFD: the retained list is empty there.
    t.U16(2);
    t.EntryRaw(0x9000, 7, 4, {'0', '2', '3', '0'});
    t.EntryRaw(0x001B, 7, 3, {'a', 'b', 'c', 0});
    t.U32(0);

    auto record = Parse(t.bytes);
    std::vector<uint16_t> tags;
    for (const auto& e : record->ifd0.entries)
        tags.push_back(e->tag);
    EXPECT_EQ(tags, (std::vector<uint16_t>{0x9000, 0xA401, 0x9286, 0x8825}));
    // The kept 0xA401 is the 2-byte one, not the 4-byte one.
    EXPECT_EQ(record->ifd0.entries[1]->count, 2u);
    ASSERT_EQ(record->gpsIfd.entries.size(), 1u);
    // In the GPS IFD, 0x9000 is dropped even though IFD0 kept it; 0x001B is kept because its 3
    // bytes are below 4.
    EXPECT_EQ(record->gpsIfd.entries[0]->tag, 0x001B);
    ExpectWritesBackConsistently(*record);
}

TEST(ExifInfo, MakerNoteAndInteropPointerAreNotCarried)
{
    cTiff t(false);
    t.U16(1);
    // 26 = 8 + 2 + 12 + 4, right after IFD0.
    t.Entry(0x8769, 4, 1, 26);
    t.U32(0);
    // Exif IFD at 26: 4 entries, data at 26 + 2 + 48 + 4 = 80.
    t.U16(4);
    t.EntryRaw(0x9000, 7, 4, {'0', '2', '3', '0'});
    t.Entry(0x927C, 7, 10, 80);
    // 90 = 80 + 10, right after the maker note bytes.
    t.Entry(0xA005, 4, 1, 90);
    t.Entry(0xA002, 4, 1, 640);
    t.U32(0);
    t.Raw(Bytes(10, 0x4E));  // maker note
    t.U16(1);                // interoperability IFD at 90
    t.EntryRaw(0x0001, 2, 4, {'R', '9', '8', 0});
    t.U32(0);

    auto record = Parse(t.bytes);
    std::vector<uint16_t> tags;
    for (const auto& e : record->exifIfd.entries)
        tags.push_back(e->tag);
    // The maker note and the interoperability pointer are gone after parsing. Their neighbours are
    // kept.
    EXPECT_EQ(tags, (std::vector<uint16_t>{0x9000, 0xA002}));
    const Bytes seg = Write(*record);
    auto again = Parse(TiffOf(seg));
    EXPECT_EQ(cExifInfo::FindEntry(again->exifIfd, 0x927C), nullptr);
    EXPECT_EQ(cExifInfo::FindEntry(again->exifIfd, 0xA005), nullptr);
    // After writing and re-parsing, neither dropped tag reappears, and the LONG keeps its value.
    EXPECT_EQ(cExifInfo::FindEntry(again->exifIfd, 0xA002)->value, 640u);
}

TEST(ExifInfo, LayoutOfSmallRecords)
{
    // Two IFD0 entries and no data: the Exif IFD follows IFD0 at 12 x 2 + 14.
    cExifInfo record;
    Add(record.ifd0, 274, 3, 1, Words({6}, 2));
    Add(record.ifd0, 0x8769, 4, 1, Words({0}));
    ASSERT_TRUE(record.AssignOffsets(false));
    EXPECT_EQ(cExifInfo::FindEntry(record.ifd0, 0x8769)->value, 38u);
    // The Exif IFD is empty: its 2-byte count and 4-byte next offset add 6 bytes after offset 38.
    EXPECT_EQ(record.GetSize(), 38u + 6u);

    // An empty record: header, count 0, next offset 0; segment length 22.
    cExifInfo empty;
    // 0x16 = 22: the 2 length bytes, the 6-byte Exif header and a 14-byte TIFF.
    EXPECT_EQ(Write(empty), (Bytes{0xFF, 0xE1, 0x00, 0x16, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0}));
    empty.bigEndian = true;
    // The big-endian 42 and IFD0 offset are written high byte first.
    EXPECT_EQ(TiffOf(Write(empty)), (Bytes{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0}));
}

TEST(ExifInfo, Ifd1IsReadButNeverWritten)
{
    cTiff t(true);
    t.U16(1);
    t.EntryRaw(274, 3, 1, {0, 1, 0, 0});
    // IFD1 starts at 26 = 8 + 2 + 12 + 4, right after IFD0.
    t.U32(26);  // IFD1
    t.U16(2);
    t.Entry(0x0201, 4, 1, 1000);
    t.Entry(0x0202, 4, 1, 200);
    t.U32(0);

    auto record = Parse(t.bytes);
    EXPECT_EQ(record->ifd1.entries.size(), 2u);
    // Parsing keeps IFD1's entries but clears IFD0's link to it.
    EXPECT_EQ(record->ifd0.nextOffset, 0u);
    const Bytes tiff = TiffOf(Write(*record));
    // Only IFD0 is written (8 + 2 + 12 + 4 bytes), and it ends with a zero next-IFD offset.
    ASSERT_EQ(tiff.size(), 8u + 2 + 12 + 4);
    EXPECT_EQ(Bytes(tiff.end() - 4, tiff.end()), (Bytes{0, 0, 0, 0}));
}

TEST(ExifInfo, OrientationAndImageSizeChangeInPlace)
{
    cExifInfo record;
    // With no Orientation entry, ResetOrientation adds none and GetOrientation reports 0.
    record.ResetOrientation();
    EXPECT_EQ(record.GetOrientation(), 0u);
    EXPECT_TRUE(record.ifd0.entries.empty());

    Add(record.ifd0, 274, 3, 1, Words({8}, 2));
    Add(record.ifd0, 0x0100, 4, 1, Words({1}));
    Add(record.ifd0, 0x0101, 3, 1, Words({2}, 2));
    Add(record.ifd0, 0xBC81, 4, 1, Words({3}));
    Add(record.ifd0, 0x0100, 4, 2, Words({4, 5}));  // data: its value is an offset and stays
    Add(record.ifd0, 0x8769, 4, 1, Words({0}));
    record.ResetOrientation();
    EXPECT_EQ(record.GetOrientation(), 1u);

    // Without 0xA002 only the IFD0 tags present change.
    ASSERT_TRUE(record.AssignOffsets(false));
    // The count-2 entry has data, so its value is the offset AssignOffsets gave it.
    const uint32_t dataOffset = record.ifd0.entries[4]->value;
    record.SetImageSize(800, 600);
    // Width goes to 0x0100; height goes to both 0x0101 and 0xBC81.
    EXPECT_EQ(record.ifd0.entries[1]->value, 800u);
    EXPECT_EQ(record.ifd0.entries[2]->value, 600u);
    EXPECT_EQ(record.ifd0.entries[3]->value, 600u);
    EXPECT_EQ(record.ifd0.entries[4]->value, dataOffset);
    EXPECT_TRUE(record.exifIfd.entries.empty());

    // Every 0xA002, only the first 0xA003.
    Add(record.exifIfd, 0xA002, 4, 1, Words({1}));
    Add(record.exifIfd, 0xA003, 4, 1, Words({1}));
    Add(record.exifIfd, 0xA002, 3, 1, Words({1}, 2));
    Add(record.exifIfd, 0xA003, 4, 1, Words({1}));
    record.SetImageSize(1024, 768);
    // Both 0xA002 entries take the width, whatever their type; the second 0xA003 keeps its 1.
    EXPECT_EQ(record.exifIfd.entries[0]->value, 1024u);
    EXPECT_EQ(record.exifIfd.entries[1]->value, 768u);
    EXPECT_EQ(record.exifIfd.entries[2]->value, 1024u);
    EXPECT_EQ(record.exifIfd.entries[3]->value, 1u);
    ExpectWritesBackConsistently(record);

    // An Orientation whose value field is an offset to data is no orientation, and resetting it keeps the layout.
    cExifInfo odd;
    // Four SHORTs are 8 bytes, so they go to data.
    Add(odd.ifd0, 274, 3, 4, Words({6, 6, 6, 6}, 2));
    ASSERT_TRUE(odd.AssignOffsets(false));
    EXPECT_EQ(odd.GetOrientation(), 0u);
    odd.ResetOrientation();
    EXPECT_TRUE(odd.AssignOffsets(true));
}

// A record with most field types in IFD0, the Exif IFD and the GPS IFD, and a thumbnail IFD.
std::unique_ptr<cExifInfo> RichRecord(bool bigEndian)
{
    auto r = std::make_unique<cExifInfo>();
    r->bigEndian = bigEndian;
    Add(r->ifd0, 0x010F, 2, 6, Ascii("Maker"));
    Add(r->ifd0, 0x0110, 2, 4, Ascii("Cam"));
    Add(r->ifd0, 274, 3, 1, Words({6}, 2));
    Add(r->ifd0, 282, 5, 1, Words({72, 1}));
    Add(r->ifd0, 283, 5, 1, Words({72, 1}));
    Add(r->ifd0, 296, 3, 1, Words({2}, 2));
    Add(r->ifd0, 0x8769, 4, 1, Words({0}));
    // 19 characters and the zero make the 20 bytes of count.
    Add(r->ifd0, 0x0132, 2, 20, Ascii("2024:01:02 03:04:05"));
    Add(r->ifd0, 0x8825, 4, 1, Words({0}));
    Add(r->exifIfd, 0x829A, 5, 1, Words({1, 250}));
    Add(r->exifIfd, 0x829D, 5, 1, Words({28, 10}));
    Add(r->exifIfd, 0x8827, 3, 1, Words({100}, 2));
    Add(r->exifIfd, 0x9000, 7, 4, {'0', '2', '3', '1'});
    Add(r->exifIfd, 0x9101, 7, 4, {1, 2, 3, 0});
    // Signed rationals are stored as two's-complement words.
    Add(r->exifIfd, 0x9201, 10, 1, Words({uint32_t(-8), 1}));
    Add(r->exifIfd, 0x9204, 10, 2, Words({uint32_t(-1), 3, 2, 3}));
    Add(r->exifIfd, 0x9214, 3, 4, Words({10, 20, 30, 40}, 2));
    Add(r->exifIfd, 0x9286, 7, 12, {'A', 'S', 'C', 'I', 'I', 0, 0, 0, 'h', 'i', 0, 0});
    Add(r->exifIfd, 0xA002, 4, 1, Words({640}));
    Add(r->exifIfd, 0xA003, 3, 1, Words({480}, 2));
    // Type 8 items are 2 bytes each, so count 2 fits inline.
    Add(r->exifIfd, 0xC000, 8, 2, Words({0xFFFE, 7}, 2));
    Add(r->exifIfd, 0xC001, 11, 1, Words({0x3FC00000}));
    Add(r->exifIfd, 0xC002, 12, 1, Words({0x11223344, 0x40091EB8}));
    Add(r->exifIfd, 0xC003, 9, 2, Words({uint32_t(-5), 6}));
    Add(r->exifIfd, 0xC004, 1, 7, {1, 2, 3, 4, 5, 6, 7});
    // Exactly 4 bytes stay inline; 7 bytes of type 1 go to data.
    Add(r->gpsIfd, 0x0000, 1, 4, {2, 3, 0, 0});
    Add(r->gpsIfd, 0x0001, 2, 2, Ascii("N"));
    Add(r->gpsIfd, 0x0002, 5, 3, Words({12, 1, 30, 1, 0, 1}));
    Add(r->gpsIfd, 0x0003, 2, 2, Ascii("E"));
    Add(r->gpsIfd, 0x0004, 5, 3, Words({100, 1, 15, 1, 4500, 100}));
    Add(r->gpsIfd, 0x0006, 5, 1, Words({1234, 10}));
    Add(r->gpsIfd, 0x001D, 2, 11, Ascii("2024:01:02"));
    Add(r->ifd1, 0x0103, 3, 1, Words({6}, 2));
    Add(r->ifd1, 0x0201, 4, 1, Words({4000}));
    // The comment is carried by the record but not written into the segment.
    r->comment = Container::cString("not in the segment");
    return r;
}

TEST(ExifInfo, RichRecordsParseWriteParseUnchanged)
{
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "MM" : "II");
        auto record = RichRecord(bigEndian);
        ASSERT_TRUE(record->AssignOffsets(false));
        const Bytes first = Write(*record);
        ASSERT_EQ(first.size(), record->GetSize() + 10);

        bool ok = false;
        auto parsed = Parse(TiffOf(first), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(parsed->bigEndian, bigEndian);
        ExpectSameIfd(record->ifd0, parsed->ifd0);
        ExpectSameIfd(record->exifIfd, parsed->exifIfd);
        ExpectSameIfd(record->gpsIfd, parsed->gpsIfd);
        EXPECT_TRUE(parsed->ifd1.entries.empty());
        // Writing the parsed record reproduces the first segment byte for byte.
        EXPECT_EQ(Write(*parsed), first);

        // Spot checks of the byte order on disk: ISO 100 as SHORT and the exposure time 1/250.
        const Bytes tiff = TiffOf(first);
        // The whole 12-byte entry is tag 0x8827, type 3, count 1, with the SHORT 100 left-aligned
        // in its 4-byte field.
        const Bytes iso = bigEndian ? Bytes{0x88, 0x27, 0, 3, 0, 0, 0, 1, 0, 100, 0, 0}
                                    : Bytes{0x27, 0x88, 3, 0, 1, 0, 0, 0, 100, 0, 0, 0};
        EXPECT_NE(std::search(tiff.begin(), tiff.end(), iso.begin(), iso.end()), tiff.end());
        // Offsets from the source record hold in the written TIFF, because writing keeps the
        // layout AssignOffsets gave.
        const uint32_t at = cExifInfo::FindEntry(record->exifIfd, 0x829A)->value;
        const Bytes exposure = bigEndian ? Bytes{0, 0, 0, 1, 0, 0, 0, 250} : Bytes{1, 0, 0, 0, 250, 0, 0, 0};
        EXPECT_EQ(Bytes(tiff.begin() + at, tiff.begin() + at + 8), exposure);
    }
}

TEST(ExifInfo, CloneIsDeep)
{
    auto record = RichRecord(true);
    record->makerNoteHeader = {'A', 'B'};
    std::unique_ptr<cExifInfo> copy(record->Clone());
    // The original is changed after cloning; the copy must keep the old data and comment.
    record->ifd0.entries[0]->data[0] = 'X';
    record->comment = Container::cString("changed");
    EXPECT_TRUE(copy->bigEndian);
    EXPECT_EQ(copy->ifd0.entries[0]->data, Ascii("Maker"));
    EXPECT_EQ(copy->comment.Compare("not in the segment"), 0);
    EXPECT_EQ(copy->makerNoteHeader, (Bytes{'A', 'B'}));
    EXPECT_EQ(copy->gpsIfd.id, cExifInfo::kGpsIfd);
    EXPECT_EQ(copy->ifd1.entries.size(), 2u);
    EXPECT_EQ(copy->GetOrientation(), 6u);
}

TEST(ExifInfo, RecordsTooLargeForOneSegmentWriteNothing)
{
    // IFD0 is 8 + 2 + 12 + 4 = 26 bytes. 26 + 65501 = 65527, and 65527 + 8 = 65535 just fits,
    // giving a 65537-byte segment. 65502 already goes one over.
    for (size_t length : {size_t(65501), size_t(65502), size_t(70000)}) {
        cExifInfo record;
        Bytes text(length, 'a');
        text.back() = 0;
        Add(record.ifd0, 0x010E, 2, uint32_t(length), text);
        ASSERT_TRUE(record.AssignOffsets(false));
        const Bytes seg = Write(record);
        if (length == 65501) {
            ASSERT_EQ(seg.size(), 65537u);
            EXPECT_EQ(seg[2], 0xFF);
            EXPECT_EQ(seg[3], 0xFF);
        } else {
            EXPECT_TRUE(seg.empty()) << length;
        }
    }
}

TEST(ExifInfo, WritingFailsOnMismatchedOffsetsOrFailingSink)
{
    auto record = RichRecord(false);
    ASSERT_TRUE(record->AssignOffsets(false));
    // A second call with true on the layout just assigned must also succeed.
    ASSERT_TRUE(record->AssignOffsets(true));
    const Bytes good = Write(*record);

    class cFailingSink : public cExifInfo::cSink {
    public:
        explicit cFailingSink(size_t budget) : m_budget(budget) {}
        bool WriteByte(uint8_t) override { return Take(1); }
        bool WriteBlock(const uint8_t*, size_t n) override { return Take(n); }
        bool WriteReversed(const uint8_t*, size_t n) override { return Take(n); }

    private:
        bool Take(size_t n)
        {
            if (n > m_budget)
                return false;
            m_budget -= n;
            return true;
        }
        size_t m_budget;
    };
    // Budgets 0, 7, 14, and so on all lie below the full segment size, so every write runs out and
    // must fail.
    for (size_t budget = 0; budget < good.size(); budget += 7) {
        cFailingSink sink(budget);
        EXPECT_FALSE(cExifInfo::WriteExifSegment(sink, *record)) << budget;
    }

    // Moving one data offset makes the record's stored layout disagree with the writer's, and the
    // write is refused.
    cExifInfo::FindEntry(record->gpsIfd, 0x0002)->value += 1;
    cExifInfo::cMemorySink sink;
    EXPECT_FALSE(cExifInfo::WriteExifSegment(sink, *record));
}

TEST(ExifInfo, MakerNotesAreLaidOutByTheirHeader)
{
    struct {
        Bytes header;
        bool bigEndian;
    } const cases[] = {
        {{'F', 'U', 'J', 'I', 'F', 'I', 'L', 'M'}, true},
        {{'F', 'U', 'J', 'I', 'F', 'I', 'L', 'M'}, false},
        {{'N', 'i', 'k', 'o', 'n', 0, 2, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.header.begin(), c.header.begin() + 5) + (c.bigEndian ? " MM" : " II"));
        const bool fuji = c.header[0] == 'F';
        cExifInfo record;
        record.bigEndian = c.bigEndian;
        record.makerNoteHeader = c.header;
        Add(record.ifd0, 0x8769, 4, 1, Words({0}));
        Add(record.exifIfd, 0x9000, 7, 4, {'0', '2', '3', '0'});
        // The maker note entry has count 64 and no data of its own. What is written there comes
        // from makerNoteHeader and the makerNote IFD.
        Add(record.exifIfd, 0x927C, 7, 64, {});
        // Seven characters and a zero make 8 bytes, too many to stay inline.
        Add(record.makerNote, 0x1000, 2, 8, Ascii("NORMAL "));
        ASSERT_TRUE(record.AssignOffsets(false));
        const Bytes tiff = TiffOf(Write(record));
        ASSERT_EQ(tiff.size(), record.GetSize());

        const uint32_t noteAt = cExifInfo::FindEntry(record.exifIfd, 0x927C)->value;
        ASSERT_LT(noteAt, tiff.size());
        EXPECT_EQ(Bytes(tiff.begin() + noteAt, tiff.begin() + noteAt + c.header.size()), c.header);
        size_t ifdAt = noteAt + c.header.size();
        // A FUJIFILM note: the IFD's offset (12) little-endian, then the IFD little-endian, offsets counted from
        // the note's start. Other notes: the record's order and offsets from the TIFF header.
        uint32_t dataOffset = fuji ? 12 + 18 : uint32_t(ifdAt) + 18;
        if (fuji) {
            EXPECT_EQ(Bytes(tiff.begin() + ifdAt, tiff.begin() + ifdAt + 4), (Bytes{12, 0, 0, 0}));
            ifdAt += 4;
        }
        const bool be = c.bigEndian && !fuji;
        // Count 1, tag 0x1000, type 2 and count 8, in the order in use, followed below by the
        // 4-byte data offset.
        Bytes expectedIfd = be ? Bytes{0, 1, 0x10, 0, 0, 2, 0, 0, 0, 8} : Bytes{1, 0, 0, 0x10, 2, 0, 8, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            expectedIfd.push_back(uint8_t(dataOffset >> (8 * (be ? 3 - i : i))));
        EXPECT_EQ(Bytes(tiff.begin() + ifdAt, tiff.begin() + ifdAt + 14), expectedIfd);
        // The in-memory entry holds the same offset that was written.
        EXPECT_EQ(cExifInfo::FindEntry(record.makerNote, 0x1000)->value, dataOffset);
        const size_t dataAt = ifdAt + 18;
        EXPECT_EQ(Bytes(tiff.begin() + dataAt, tiff.begin() + dataAt + 8), Ascii("NORMAL "));
    }
}

TEST(ExifInfo, MalformedHeadersFail)
{
    // The cases are: empty, too short, a mixed order mark, 43 instead of 42, and a big-endian mark
    // with a little-endian 42.
    const Bytes cases[] = {
        {},
        {'I', 'I', 42},
        {'I', 'M', 42, 0, 8, 0, 0, 0, 0, 0},
        {'I', 'I', 43, 0, 8, 0, 0, 0, 0, 0},
        {'M', 'M', 42, 0, 0, 0, 0, 8, 0, 0},  // big-endian 42 is 0 42
        {'I', 'I', 42, 0, 11, 0, 0, 0, 0, 0},  // IFD0 beyond the data
    };
    for (const Bytes& tiff : cases) {
        bool ok = true;
        Parse(tiff, &ok);
        EXPECT_FALSE(ok) << tiff.size();
    }
    // An IFD0 offset equal to the size is allowed: IFD0 stays empty.
    bool ok = false;
    // Exactly 8 bytes, with IFD0 at offset 8.
    auto record = Parse({'I', 'I', 42, 0, 8, 0, 0, 0}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(record->ifd0.entries.empty());
}

TEST(ExifInfo, HostileSegmentsParseSafely)
{
    // Each case builds a segment, then checks what the record kept.
    struct cCase {
        const char* name;
        Bytes (*build)();
        void (*check)(const cExifInfo&);
    };
    const cCase cases[] = {
        {"data offset past the end",
         [] {
             cTiff t(false);
             t.U16(2);
             // Its data lies past the end, so only this entry is dropped and the inline
             // Orientation stays.
             t.Entry(0x010E, 2, 10, 5000);
             t.EntryRaw(274, 3, 1, {3, 0, 0, 0});
             t.U32(0);
             return t.bytes;
         },
         [](const cExifInfo& r) {
             ASSERT_EQ(r.ifd0.entries.size(), 1u);
             EXPECT_EQ(r.ifd0.entries[0]->tag, 274);
         }},
        {"count 0xFFFFFFFF empties the IFD",
         [] {
             cTiff t(true);
             t.U16(2);
             t.EntryRaw(274, 3, 1, {0, 3, 0, 0});
             // A BYTE count of 0xFFFFFFFF drops the whole IFD, including the valid Orientation
             // before it.
             t.Entry(0x010E, 1, 0xFFFFFFFF, 8);
             t.U32(0);
             return t.bytes;
         },
         [](const cExifInfo& r) { EXPECT_TRUE(r.ifd0.entries.empty()); }},
        {"huge counts are dropped",
         [] {
             cTiff t(false);
             t.U16(3);
             // 4 × 0x40000000 exceeds 32 bits, as do 8 × 0xFFFFFFFE and the 0x80000000 bytes of
             // the third entry.
             t.Entry(0x010E, 4, 0x40000000, 8);
             t.Entry(0x010F, 12, 0xFFFFFFFE, 8);
             t.Entry(0x0110, 7, 0x80000000, 8);
             t.U32(0);
             return t.bytes;
         },
         [](const cExifInfo& r) { EXPECT_TRUE(r.ifd0.entries.empty()); }},
        {"entries beyond the end empty the IFD",
         [] {
             cTiff t(false);
             // The IFD claims 40 entries but holds only one, with no next-IFD offset.
             t.U16(40);
             t.EntryRaw(274, 3, 1, {3, 0, 0, 0});
             return t.bytes;
         },
         [](const cExifInfo& r) { EXPECT_TRUE(r.ifd0.entries.empty()); }},
        {"a cut next-IFD offset keeps the entries and their data",
         [] {
             cTiff t(false);
             t.U16(2);
             // Offset 0 is in range; the 6 data bytes are the start of the header.
             t.Entry(0x010E, 2, 6, 0);  // data at the TIFF header itself
             t.EntryRaw(274, 3, 1, {3, 0, 0, 0});
             // Only 2 of the 4 next-IFD bytes are present.
             t.Raw({0, 0});
             return t.bytes;
         },
         [](const cExifInfo& r) {
             ASSERT_EQ(r.ifd0.entries.size(), 2u);
             EXPECT_EQ(r.ifd0.entries[0]->data, (Bytes{'I', 'I', 42, 0, 8, 0}));
         }},
        {"partly outside: zeros after the end, not swapped",
         [] {
             cTiff t(true);
             t.U16(1);
             // Four SHORTs, 8 bytes, at 26 = 8 + 2 + 12 + 4, where only 3 bytes exist.
             t.Entry(0x0111, 3, 4, 26);
             t.U32(0);
             t.Raw({0x12, 0x34, 0x56});
             return t.bytes;
         },
         [](const cExifInfo& r) {
             ASSERT_EQ(r.ifd0.entries.size(), 1u);
             EXPECT_EQ(r.ifd0.entries[0]->data, (Bytes{0x12, 0x34, 0x56, 0, 0, 0, 0, 0}));
         }},
        {"shared blocks are capped per record",
         [] {
             cTiff t(false);
             const uint32_t n = 2000, block = 40000;
             // All 2000 entries share one 40000-byte block after the IFD, which would make
             // 80,000,000 bytes of data. The record keeps only as many as fit kMaxRecordData.
             const uint32_t blockAt = 8 + 2 + 12 * n + 4;
             t.U16(n);
             for (uint32_t i = 0; i < n; ++i)
                 t.Entry(uint16_t(0x1000 + i), 1, block, blockAt);
             t.U32(0);
             t.Raw(Bytes(block, 0xAB));
             return t.bytes;
         },
         [](const cExifInfo& r) {
             EXPECT_EQ(r.ifd0.entries.size(), size_t(cExifInfo::kMaxRecordData / 40000));
             EXPECT_LE(TotalData(r), cExifInfo::kMaxRecordData);
         }},
        {"duplicate and oversized IFD pointers",
         [] {
             cTiff t(false);
             t.U16(4);
             // Only two entries survive, and the GPS IFD stays empty.
             t.Entry(0x8825, 5, 1, 8);    // a pointer with data of its own
             t.Entry(0x8769, 4, 1, 8);    // points back at IFD0
             t.Entry(0x8769, 4, 1, 8);    // a second one
             t.Entry(0x8825, 4, 1, 999);  // beyond the data
             // The IFD1 offset points back at IFD0.
             t.U32(8);                    // IFD1 = IFD0
             return t.bytes;
         },
         [](const cExifInfo& r) {
             ASSERT_EQ(r.ifd0.entries.size(), 2u);
             EXPECT_EQ(r.ifd0.entries[0]->tag, 0x8769);
             EXPECT_EQ(r.ifd0.entries[1]->tag, 0x8825);
             EXPECT_TRUE(r.gpsIfd.entries.empty());
         }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = Parse(c.build());
        c.check(*record);
        for (const cIfd* ifd : {&record->ifd0, &record->exifIfd, &record->gpsIfd, &record->ifd1})
            for (const auto& e : ifd->entries)
                EXPECT_EQ(e->GetSize() > 4 ? e->GetSize() : 0, e->data.size()) << e->tag;
        ExpectWritesBackConsistently(*record);
    }
}

} // namespace
