// The Exif block of the document files: the byte-order flag, the IFD0, Exif IFD, maker-note and
// GPS tag lists, the raw maker-note bytes and the JPEG comment. Values are copied as the record
// holds them (little-endian); the thumbnail IFD is not stored.
#include "document/QVFile.h"

#include "picturefile/ExifInfo.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Quorvane
{

namespace
{

using PictureFile::cExifInfo;

constexpr uint16_t kExifVersion = 0;
constexpr uint16_t kTagListVersion = 0;
// tag, type, count and the 4-byte field of an entry whose value lies inline.
constexpr uint64_t kMinEntryBytes = 12;

bool WriteTagList(cQVFile& file, const cExifInfo::cIfd& list)
{
    if (list.entries.size() > UINT32_MAX)
        return false;
    bool ok = file.WriteU16(kTagListVersion) && file.WriteU32(uint32_t(list.entries.size()));
    for (const auto& entry : list.entries) {
        if (!ok)
            break;
        ok = file.WriteU16(entry->tag) && file.WriteU16(entry->type) && file.WriteU32(entry->count);
        const uint64_t size = entry->GetSize();
        if (size <= 4) {
            ok = ok && file.WriteU32(entry->value);
            continue;
        }
        // The data holds exactly size bytes; whatever a record built in memory lacks is written
        // as zeros so that the entry keeps the length its count announces.
        const uint64_t have = std::min<uint64_t>(size, entry->data.size());
        ok = ok && file.WriteBytes(entry->data.data(), have);
        static const uint8_t kZeros[256] = {};
        for (uint64_t left = size - have; ok && left > 0;) {
            const uint64_t n = std::min<uint64_t>(left, sizeof(kZeros));
            ok = file.WriteBytes(kZeros, n);
            left -= n;
        }
    }
    return ok;
}

// Appends the list's entries; value data is taken from `budget`.
bool ReadTagList(cQVFile& file, cExifInfo::cIfd& list, uint64_t& budget)
{
    uint16_t version = 0;
    if (!file.ReadBlockVersion(version, kTagListVersion))
        return false;
    uint32_t count = 0;
    file.ReadU32(count);
    if (!file.CountFits(count, kMinEntryBytes))
        return false;
    list.entries.reserve(list.entries.size() + count);
    for (uint32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<cExifInfo::cEntry>();
        file.ReadU16(entry->tag);
        file.ReadU16(entry->type);
        file.ReadU32(entry->count);
        const uint64_t size = entry->GetSize();
        if (size <= 4) {
            file.ReadU32(entry->value);
        } else {
            if (size > file.BytesLeft() || size > budget)
                return false;
            budget -= size;
            entry->data.resize(size_t(size));
            file.ReadBytes(entry->data.data(), size);
        }
        list.entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

bool cQVFile::WriteExif(const PictureFile::cExifInfo& record)
{
    if (record.makerNoteHeader.size() > UINT32_MAX)
        return false;
    return WriteU16(kExifVersion) && WriteU8(record.bigEndian ? 1 : 0) && WriteTagList(*this, record.ifd0) &&
           WriteTagList(*this, record.exifIfd) && WriteU32(uint32_t(record.makerNoteHeader.size())) &&
           WriteBytes(record.makerNoteHeader.data(), record.makerNoteHeader.size()) &&
           WriteTagList(*this, record.makerNote) && WriteTagList(*this, record.gpsIfd) && WriteNarrow(record.comment);
}

bool cQVFile::ReadExif(PictureFile::cExifInfo& record)
{
    // The version is not examined: every version reads this layout.
    uint16_t version = 0;
    if (!ReadBlockVersion(version))
        return false;
    uint8_t bigEndian = 0;
    if (ReadU8(bigEndian))
        record.bigEndian = bigEndian != 0;

    // Value data and maker-note bytes share the budget a record parsed from a picture has.
    uint64_t budget = cExifInfo::kMaxRecordData;
    if (!ReadTagList(*this, record.ifd0, budget) || !ReadTagList(*this, record.exifIfd, budget))
        return false;
    uint32_t noteBytes = 0;
    ReadU32(noteBytes);
    if (noteBytes != 0) {
        if (noteBytes > BytesLeft() || noteBytes > budget)
            return false;
        budget -= noteBytes;
        record.makerNoteHeader.resize(noteBytes);
        ReadBytes(record.makerNoteHeader.data(), noteBytes);
    }
    if (!ReadTagList(*this, record.makerNote, budget) || !ReadTagList(*this, record.gpsIfd, budget))
        return false;
    if (!ReadNarrow(record.comment))
        return false;
    // The stored offsets are those of the picture the record came from; laid out again, the record
    // writes a consistent segment into the next JPEG.
    record.AssignOffsets(false);
    return true;
}

}  // namespace Quorvane
