// The Exif record, the bounded reader of the TIFF structure inside an APP1 segment and the segment writer.
#include "picturefile/ExifInfo.h"

#include <algorithm>
#include <cstring>

namespace PictureFile {

namespace {

// UNDEFINED entries (and entries of unknown types) of 4 bytes or more are kept only with these tags.
constexpr uint16_t kRetainedTags[] = {0x9000, 0x927C, 0x8825, 0x8773, 0x9286, 0xA000, 0xA300, 0x9101};

constexpr uint64_t kMaxSegmentLength = 65535;

inline uint64_t IfdBlockSize(const cExifInfo::cIfd& ifd)
{
    return 12 * uint64_t(ifd.entries.size()) + 6;
}

inline void Store32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

inline uint32_t Load32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Reverses each value of `valueSize` bytes in place; types 5 and 10 reverse each 4-byte half of their values.
// A tail shorter than one value stays as it is.
void SwapValues(uint8_t* bytes, size_t length, uint32_t type)
{
    size_t unit = (type == 5 || type == 10) ? 4 : ExifTypeSize(type);
    if (unit < 2)
        return;
    for (size_t i = 0; i + unit <= length; i += unit)
        std::reverse(bytes + i, bytes + i + unit);
}

// Writes in a byte order and counts the bytes that reached the sink.
class cOrderedWriter {
public:
    explicit cOrderedWriter(cExifInfo::cSink& sink) : m_sink(sink) {}

    bool Byte(uint8_t v)
    {
        m_written += 1;
        return m_sink.WriteByte(v);
    }
    bool Block(const uint8_t* p, size_t n)
    {
        m_written += n;
        return n == 0 || m_sink.WriteBlock(p, n);
    }
    // One value stored little-endian in p, written in the current order.
    bool Value(const uint8_t* p, size_t n)
    {
        m_written += n;
        return bigEndian && n > 1 ? m_sink.WriteReversed(p, n) : m_sink.WriteBlock(p, n);
    }
    bool U16(uint16_t v)
    {
        uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        return Value(b, 2);
    }
    bool U32(uint32_t v)
    {
        uint8_t b[4];
        Store32(b, v);
        return Value(b, 4);
    }

    bool bigEndian = false;
    uint64_t GetWritten() const { return m_written; }

private:
    cExifInfo::cSink& m_sink;
    uint64_t m_written = 0;
};

bool WriteIfd(cOrderedWriter& out, const cExifInfo::cIfd& ifd, uint32_t nextOffset)
{
    if (!out.U16(uint16_t(ifd.entries.size())))
        return false;
    for (const auto& e : ifd.entries) {
        if (!out.U16(e->tag) || !out.U16(e->type) || !out.U32(e->count))
            return false;
        uint64_t size = e->GetSize();
        if (size <= 4) {
            // Each value in the writing order, then the remaining bytes of the field as stored.
            uint8_t field[4];
            Store32(field, e->value);
            size_t unit = ExifTypeSize(e->type);
            size_t used = size_t(size);
            for (size_t i = 0; i < used; i += unit)
                if (!out.Value(field + i, unit))
                    return false;
            if (!out.Block(field + used, 4 - used))
                return false;
        } else if (!out.U32(e->value)) {
            return false;
        }
    }
    return out.U32(nextOffset);
}

bool WriteEntryData(cOrderedWriter& out, const cExifInfo::cEntry& e)
{
    if (e.data.empty())
        return true;
    if (!out.bigEndian)
        return out.Block(e.data.data(), e.data.size());
    size_t unit = (e.type == 5 || e.type == 10) ? 4 : ExifTypeSize(e.type);
    if (unit < 2)
        return out.Block(e.data.data(), e.data.size());
    size_t whole = e.data.size() / unit * unit;
    for (size_t i = 0; i < whole; i += unit)
        if (!out.Value(e.data.data() + i, unit))
            return false;
    return out.Block(e.data.data() + whole, e.data.size() - whole);
}

bool WriteIfdAndData(cOrderedWriter& out, const cExifInfo::cIfd& ifd)
{
    if (!WriteIfd(out, ifd, ifd.nextOffset))
        return false;
    for (const auto& e : ifd.entries)
        if (!WriteEntryData(out, *e))
            return false;
    return true;
}

// value = expected, or in verify mode a comparison; offsets must fit in 32 bits.
bool SetOffset(uint32_t& value, uint64_t expected, bool verify)
{
    if (expected > 0xFFFFFFFFu)
        return false;
    if (verify)
        return value == uint32_t(expected);
    value = uint32_t(expected);
    return true;
}

// Removes every entry with the tag.
void RemoveTag(cExifInfo::cIfd& ifd, uint16_t tag)
{
    auto& v = ifd.entries;
    v.erase(std::remove_if(v.begin(), v.end(), [tag](const auto& e) { return e->tag == tag; }), v.end());
}

// An IFD pointer in IFD0 is one value of at most 4 bytes, and only the first of its tag is laid out once by the
// writer: a pointer with data of its own, or a second pointer, would make the written segment disagree with its
// length.
void KeepOnePointer(cExifInfo::cIfd& ifd, uint16_t tag)
{
    bool seen = false;
    auto& v = ifd.entries;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const auto& e) {
                               if (e->tag != tag)
                                   return false;
                               if (seen || e->GetSize() > 4)
                                   return true;
                               seen = true;
                               return false;
                           }),
            v.end());
}

} // namespace

uint32_t ExifTypeSize(uint32_t type)
{
    switch (type) {
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
    case 11:
        return 4;
    case 5:
    case 10:
    case 12:
        return 8;
    default:
        return 1;
    }
}

// ---- Reader.

bool cExifInfo::cReader::Read16(uint16_t& out)
{
    if (size - position < 2)
        return false;
    const uint8_t* p = data + position;
    out = bigEndian ? uint16_t((p[0] << 8) | p[1]) : uint16_t(p[0] | (p[1] << 8));
    position += 2;
    return true;
}

bool cExifInfo::cReader::Read32(uint32_t& out)
{
    if (size - position < 4)
        return false;
    const uint8_t* p = data + position;
    out = bigEndian ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3] : Load32(p);
    position += 4;
    return true;
}

bool cExifInfo::cReader::ReadBlock(uint8_t* out, size_t length)
{
    if (size - position < length)
        return false;
    if (length != 0)
        std::memcpy(out, data + position, length);
    position += length;
    return true;
}

bool cExifInfo::cReader::Seek(uint64_t offset)
{
    if (offset > size)
        return false;
    position = size_t(offset);
    return true;
}

// ---- Memory sink.

bool cExifInfo::cMemorySink::WriteByte(uint8_t value)
{
    bytes.push_back(value);
    return true;
}

bool cExifInfo::cMemorySink::WriteBlock(const uint8_t* block, size_t length)
{
    bytes.insert(bytes.end(), block, block + length);
    return true;
}

bool cExifInfo::cMemorySink::WriteReversed(const uint8_t* block, size_t length)
{
    for (size_t i = length; i > 0; --i)
        bytes.push_back(block[i - 1]);
    return true;
}

// ---- Record.

cExifInfo::cExifInfo() = default;

cExifInfo::~cExifInfo() = default;

cExifInfo* cExifInfo::Clone() const
{
    auto copy = std::make_unique<cExifInfo>();
    copy->bigEndian = bigEndian;
    const cIfd* from[] = {&ifd0, &exifIfd, &makerNote, &gpsIfd, &ifd1};
    cIfd* to[] = {&copy->ifd0, &copy->exifIfd, &copy->makerNote, &copy->gpsIfd, &copy->ifd1};
    for (size_t i = 0; i < 5; ++i) {
        to[i]->id = from[i]->id;
        to[i]->nextOffset = from[i]->nextOffset;
        to[i]->entries.reserve(from[i]->entries.size());
        for (const auto& e : from[i]->entries)
            to[i]->entries.push_back(std::make_unique<cEntry>(*e));
    }
    copy->makerNoteHeader = makerNoteHeader;
    copy->comment = comment;
    return copy.release();
}

uint32_t cExifInfo::GetOrientation() const
{
    // An entry with data holds an offset in its value field, not an orientation.
    const cEntry* e = FindEntry(ifd0, kTagOrientation);
    return e && e->data.empty() ? e->value : 0;
}

cExifInfo::cEntry* cExifInfo::FindEntry(const cIfd& ifd, uint16_t tag)
{
    for (const auto& e : ifd.entries)
        if (e->tag == tag)
            return e.get();
    return nullptr;
}

void cExifInfo::RemoveEntry(cIfd& ifd, const cEntry* entry)
{
    auto& v = ifd.entries;
    auto it = std::find_if(v.begin(), v.end(), [entry](const auto& e) { return e.get() == entry; });
    if (it != v.end())
        v.erase(it);
}

uint64_t cExifInfo::DataSize(const cIfd& ifd)
{
    uint64_t sum = 0;
    for (const auto& e : ifd.entries)
        sum += e->data.size();
    return sum;
}

bool cExifInfo::LayoutData(cIfd& ifd, uint64_t start, bool verify)
{
    uint64_t off = start + IfdBlockSize(ifd);
    bool ok = true;
    for (auto& e : ifd.entries) {
        if (e->data.empty())
            continue;
        if (!SetOffset(e->value, off, verify))
            ok = false;
        off += e->data.size();
    }
    return ok;
}

bool cExifInfo::IsFujiMakerNote() const
{
    return makerNoteHeader.size() >= 8 && std::memcmp(makerNoteHeader.data(), "FUJIFILM", 8) == 0;
}

bool cExifInfo::AssignOffsets(bool verify)
{
    bool ok = true;
    uint64_t off = 12 * uint64_t(ifd0.entries.size()) + 14;
    const bool hasGps = FindEntry(ifd0, kTagGpsIfdPointer) != nullptr;
    const uint64_t gpsBlock = hasGps ? IfdBlockSize(gpsIfd) + DataSize(gpsIfd) : 0;
    const uint64_t exifAt = off + DataSize(ifd0) + gpsBlock;

    for (auto& e : ifd0.entries) {
        if (e->tag == kTagExifIfdPointer) {
            ok = SetOffset(e->value, exifAt, verify) && ok;
        } else if (e->tag == kTagGpsIfdPointer) {
            ok = SetOffset(e->value, off, verify) && ok;
            ok = LayoutData(gpsIfd, off, verify) && ok;
            off += IfdBlockSize(gpsIfd) + DataSize(gpsIfd);
        } else if (!e->data.empty()) {
            ok = SetOffset(e->value, off, verify) && ok;
            off += e->data.size();
        }
    }
    // IFD1 and the thumbnail are never written.
    if (!verify)
        ifd0.nextOffset = 0;
    if (FindEntry(ifd0, kTagExifIfdPointer) == nullptr)
        return ok;

    off = exifAt + IfdBlockSize(exifIfd);
    const bool fuji = IsFujiMakerNote();
    const uint64_t header = makerNoteHeader.size();
    bool noteMet = false;
    uint64_t noteAt = 0;
    for (auto& e : exifIfd.entries) {
        if (e->tag == kTagMakerNote) {
            ok = SetOffset(e->value, off, verify) && ok;
            if (verify && !e->data.empty())
                ok = false;
            noteMet = true;
            noteAt = off;
            off += (fuji ? 4 : 0) + IfdBlockSize(makerNote) + DataSize(makerNote) + header;
        } else if (!e->data.empty()) {
            ok = SetOffset(e->value, off, verify) && ok;
            off += e->data.size();
        }
    }
    // Maker-note offsets count from the start of the maker note when it is a FUJIFILM one. Their comparison does not
    // change the result.
    if (noteMet)
        LayoutData(makerNote, fuji ? header + 4 : noteAt + header, verify);
    return ok;
}

uint64_t cExifInfo::GetSize() const
{
    uint64_t size = 12 * uint64_t(ifd0.entries.size()) + 14 + DataSize(ifd0);
    if (FindEntry(ifd0, kTagGpsIfdPointer) != nullptr)
        size += IfdBlockSize(gpsIfd) + DataSize(gpsIfd);
    if (FindEntry(ifd0, kTagExifIfdPointer) != nullptr) {
        size += IfdBlockSize(exifIfd) + DataSize(exifIfd);
        if (FindEntry(exifIfd, kTagMakerNote) != nullptr)
            size += IfdBlockSize(makerNote) + DataSize(makerNote) + makerNoteHeader.size() + (IsFujiMakerNote() ? 4 : 0);
    }
    return size;
}

void cExifInfo::ResetOrientation()
{
    cEntry* e = FindEntry(ifd0, kTagOrientation);
    if (e != nullptr && e->data.empty())
        e->value = 1;
}

void cExifInfo::SetImageSize(int32_t width, int32_t height)
{
    // An entry with data holds an offset in its value field; overwriting it would break the layout.
    for (auto& e : ifd0.entries) {
        if (!e->data.empty())
            continue;
        if (e->tag == kTagImageWidth || e->tag == kTagImageWidthXR)
            e->value = uint32_t(width);
        else if (e->tag == kTagImageLength || e->tag == kTagImageHeightXR)
            e->value = uint32_t(height);
    }
    bool heightSet = false;
    for (auto& e : exifIfd.entries) {
        if (e->tag == kTagPixelXDimension) {
            if (e->data.empty())
                e->value = uint32_t(width);
        } else if (e->tag == kTagPixelYDimension && !heightSet) {
            heightSet = true;
            if (e->data.empty())
                e->value = uint32_t(height);
        }
    }
}

bool cExifInfo::ReadIfd(cIfd& ifd, cReader& reader, const uint16_t* retained, size_t retainedCount)
{
    ifd.Clear();
    ifd.nextOffset = 0;
    uint16_t n = 0;
    if (!reader.Read16(n))
        return false;

    for (uint32_t i = 0; i < n; ++i) {
        uint16_t tag = 0, type = 0;
        uint32_t count = 0;
        uint8_t field[4];
        bool ok = reader.Read16(tag) && reader.Read16(type) && reader.Read32(count);
        const uint64_t size = uint64_t(count) * ExifTypeSize(type);
        if (ok) {
            if (reader.bigEndian && size > 4) {
                uint32_t offset = 0;
                ok = reader.Read32(offset);
                Store32(field, offset);
            } else {
                ok = reader.ReadBlock(field, 4);
            }
        }
        if (!ok || count == 0xFFFFFFFFu) {
            ifd.Clear();
            return false;
        }
        if (type == 7 || type < 1 || type > 12) {
            bool listed = std::find(retained, retained + retainedCount, tag) != retained + retainedCount;
            if (!listed && size >= 4)
                continue;
        }
        auto e = std::make_unique<cEntry>();
        e->tag = tag;
        e->type = type;
        e->count = count;
        if (reader.bigEndian && size <= 4)
            SwapValues(field, size_t(size), type);
        e->value = Load32(field);
        ifd.entries.push_back(std::move(e));
    }

    // A next-IFD offset that cannot be read leaves the entries; their data is still read below.
    const bool nextRead = reader.Read32(ifd.nextOffset);
    if (!nextRead)
        ifd.nextOffset = 0;

    // Data blocks. An entry whose data starts outside the view, is larger than the view or exceeds what the record
    // may still keep is dropped: written back, its offset would point into other data.
    auto& v = ifd.entries;
    for (auto it = v.begin(); it != v.end();) {
        cEntry& e = **it;
        const uint64_t size = e.GetSize();
        if (size <= 4) {
            ++it;
            continue;
        }
        const uint64_t offset = e.value;
        if (offset >= reader.size || size > reader.size || size > reader.dataBudget) {
            it = v.erase(it);
            continue;
        }
        reader.dataBudget -= size;
        e.data.assign(size_t(size), 0);
        const size_t avail = size_t(std::min<uint64_t>(size, reader.size - offset));
        std::memcpy(e.data.data(), reader.data + offset, avail);
        // A block that runs past the end keeps zeros after the bytes that exist and is not swapped.
        if (reader.bigEndian && avail == size)
            SwapValues(e.data.data(), e.data.size(), e.type);
        ++it;
    }
    return nextRead;
}

bool cExifInfo::ParseExif(cExifInfo& record, cReader& reader)
{
    uint8_t mark[2];
    if (!reader.ReadBlock(mark, 2))
        return false;
    if (mark[0] == 'I' && mark[1] == 'I')
        reader.bigEndian = false;
    else if (mark[0] == 'M' && mark[1] == 'M')
        reader.bigEndian = true;
    else
        return false;
    uint16_t magic = 0;
    uint32_t offset = 0;
    if (!reader.Read16(magic) || magic != 42 || !reader.Read32(offset) || !reader.Seek(offset))
        return false;

    record.bigEndian = reader.bigEndian;
    const size_t listCount = sizeof(kRetainedTags) / sizeof(kRetainedTags[0]);
    ReadIfd(record.ifd0, reader, kRetainedTags, listCount);
    KeepOnePointer(record.ifd0, kTagExifIfdPointer);
    KeepOnePointer(record.ifd0, kTagGpsIfdPointer);

    if (const cEntry* e = FindEntry(record.ifd0, kTagExifIfdPointer); e && reader.Seek(e->value)) {
        ReadIfd(record.exifIfd, reader, kRetainedTags, listCount);
        // The maker note is not carried, and the interoperability pointer would point into other data once the
        // record is laid out again.
        RemoveTag(record.exifIfd, kTagMakerNote);
        RemoveTag(record.exifIfd, kTagInteropIfdPointer);
    }
    if (const cEntry* e = FindEntry(record.ifd0, kTagGpsIfdPointer); e && reader.Seek(e->value))
        ReadIfd(record.gpsIfd, reader, nullptr, 0);
    if (record.ifd0.nextOffset != 0 && reader.Seek(record.ifd0.nextOffset))
        ReadIfd(record.ifd1, reader, kRetainedTags, listCount);
    return true;
}

bool cExifInfo::WriteExifSegment(cSink& sink, cExifInfo& record)
{
    if (!record.AssignOffsets(true))
        return false;
    const uint64_t size = record.GetSize();
    if (size + 8 > kMaxSegmentLength)
        return true;

    cOrderedWriter out(sink);
    out.bigEndian = true;
    static const uint8_t kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (!out.Byte(0xFF) || !out.Byte(0xE1) || !out.U16(uint16_t(size + 8)) || !out.Block(kExifHeader, 6))
        return false;
    const uint64_t start = out.GetWritten();

    out.bigEndian = record.bigEndian;
    const uint8_t* mark = reinterpret_cast<const uint8_t*>(record.bigEndian ? "MM" : "II");
    if (!out.Block(mark, 2) || !out.U16(42) || !out.U32(8))
        return false;
    // IFD1 and the thumbnail are never written.
    if (!WriteIfd(out, record.ifd0, 0))
        return false;
    for (const auto& e : record.ifd0.entries) {
        bool ok = e->tag == kTagGpsIfdPointer ? WriteIfdAndData(out, record.gpsIfd) : WriteEntryData(out, *e);
        if (!ok)
            return false;
    }
    if (FindEntry(record.ifd0, kTagExifIfdPointer) != nullptr) {
        if (!WriteIfd(out, record.exifIfd, record.exifIfd.nextOffset))
            return false;
        const bool fuji = record.IsFujiMakerNote();
        for (const auto& e : record.exifIfd.entries) {
            if (e->tag != kTagMakerNote) {
                if (!WriteEntryData(out, *e))
                    return false;
                continue;
            }
            if (!out.Block(record.makerNoteHeader.data(), record.makerNoteHeader.size()))
                return false;
            if (fuji) {
                out.bigEndian = false;
                if (!out.U32(uint32_t(record.makerNoteHeader.size() + 4)))
                    return false;
            }
            if (!WriteIfdAndData(out, record.makerNote))
                return false;
            out.bigEndian = record.bigEndian;
        }
    }
    // A record whose entries disagree with its layout (two maker notes, a pointer entry with data of its own) would
    // write a segment whose length field is wrong: the JPEG around it would be corrupt.
    return out.GetWritten() - start == size;
}

} // namespace PictureFile
