#pragma once
// The Exif data that travels with a decoded picture, and the codec of the APP1 "Exif" segment that carries it.
//
// The record holds the tag lists of IFD0, the Exif IFD, the GPS IFD, IFD1 (thumbnail) and a maker-note IFD, plus
// the JPEG comment. In memory every multi-byte value is little-endian; bigEndian only records the file's order,
// which is also the order the record is written in.
//
// Reading treats the segment as hostile: every read is bounded by the segment, sizes are computed in 64 bits, an
// entry whose data does not lie inside the segment is dropped, and one record keeps at most kMaxRecordData bytes of
// entry data. Offset-valued entries that the writer cannot re-lay out (the interoperability pointer 0xA005 and the
// MakerNote 0x927C of the Exif IFD) are removed while parsing, so a parsed record always writes back consistently.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/String.h"
#include "painter/PictureMetadata.h"

namespace PictureFile {

// Bytes of one value of a TIFF field type: 2 for SHORT and SSHORT (3, 8); 4 for LONG, SLONG and FLOAT (4, 9, 11);
// 8 for RATIONAL, SRATIONAL and DOUBLE (5, 10, 12); 1 for every other value.
uint32_t ExifTypeSize(uint32_t type);

class cExifInfo : public Painter::cPictureMetadata {
public:
    // IFD ids.
    static constexpr int32_t kIfd0 = 0;
    static constexpr int32_t kExifIfd = 1;
    static constexpr int32_t kMakerNoteIfd = 2;
    static constexpr int32_t kGpsIfd = 10;
    static constexpr int32_t kIfd1 = 11;

    // Tags the codec treats specially.
    static constexpr uint16_t kTagImageWidth = 0x0100;
    static constexpr uint16_t kTagImageLength = 0x0101;
    static constexpr uint16_t kTagOrientation = 274;
    static constexpr uint16_t kTagExifIfdPointer = 0x8769;
    static constexpr uint16_t kTagGpsIfdPointer = 0x8825;
    static constexpr uint16_t kTagMakerNote = 0x927C;
    static constexpr uint16_t kTagInteropIfdPointer = 0xA005;
    static constexpr uint16_t kTagPixelXDimension = 0xA002;
    static constexpr uint16_t kTagPixelYDimension = 0xA003;
    static constexpr uint16_t kTagImageWidthXR = 0xBC80;
    static constexpr uint16_t kTagImageHeightXR = 0xBC81;

    // Entry data one parsed record keeps at most; entries beyond it are dropped (entries of a hostile segment may
    // all point at one large block).
    static constexpr uint64_t kMaxRecordData = 256 * 1024;

    // One tag.
    class cEntry {
    public:
        uint16_t tag = 0;
        uint16_t type = 0;
        uint32_t count = 0;
        // The 4-byte value field: for data of at most 4 bytes the data itself (each value little-endian, values in
        // file order, the remaining bytes of the field as read, byte 0 in bits 0-7); otherwise the offset of the
        // data relative to the TIFF header.
        uint32_t value = 0;
        // The data when it is longer than 4 bytes, values little-endian; empty otherwise.
        std::vector<uint8_t> data;

        // count x type size, in 64 bits.
        uint64_t GetSize() const { return uint64_t(count) * ExifTypeSize(type); }
    };

    // One tag list, entries in file order.
    class cIfd {
    public:
        explicit cIfd(int32_t ifdId) : id(ifdId) {}
        cIfd(const cIfd&) = delete;
        cIfd& operator=(const cIfd&) = delete;

        // Deletes every entry.
        void Clear() { entries.clear(); }

        std::vector<std::unique_ptr<cEntry>> entries;
        int32_t id;
        // The next-IFD offset as read.
        uint32_t nextOffset = 0;
    };

    // A bounded view over the bytes of a TIFF structure (offset 0 = the TIFF header). Every read fails at the end of
    // the view; nothing beyond it is read. Multi-byte reads follow bigEndian.
    class cReader {
    public:
        cReader(const uint8_t* bytes, size_t length) : data(bytes), size(length) {}

        bool Read16(uint16_t& out);
        bool Read32(uint32_t& out);
        bool ReadBlock(uint8_t* out, size_t length);
        // False (position unchanged) past the end; the end itself is allowed.
        bool Seek(uint64_t offset);

        const uint8_t* data;
        size_t size;
        size_t position = 0;
        bool bigEndian = false;
        // Entry data the record being read may still keep.
        uint64_t dataBudget = kMaxRecordData;
    };

    // Where a segment is written: one byte, a block, or a block in reverse byte order. Every write can fail.
    class cSink {
    public:
        virtual ~cSink() = default;
        virtual bool WriteByte(uint8_t value) = 0;
        virtual bool WriteBlock(const uint8_t* bytes, size_t length) = 0;
        virtual bool WriteReversed(const uint8_t* bytes, size_t length) = 0;
    };

    // A sink that appends to a byte vector.
    class cMemorySink : public cSink {
    public:
        bool WriteByte(uint8_t value) override;
        bool WriteBlock(const uint8_t* bytes, size_t length) override;
        bool WriteReversed(const uint8_t* bytes, size_t length) override;

        std::vector<uint8_t> bytes;
    };

    // Empty IFDs with their ids, little-endian, no maker-note header, empty comment.
    cExifInfo();
    ~cExifInfo() override;
    cExifInfo(const cExifInfo&) = delete;
    cExifInfo& operator=(const cExifInfo&) = delete;

    // A deep copy: the order flag, every IFD with its id, next offset and entries, the maker-note header, the comment.
    cExifInfo* Clone() const override;
    // The value of IFD0's Orientation tag, or 0 when there is none (or its value field is an offset to data).
    uint32_t GetOrientation() const override;

    // The first entry with the tag, or null.
    static cEntry* FindEntry(const cIfd& ifd, uint16_t tag);
    // Removes the entry (which must belong to the IFD) and deletes it.
    static void RemoveEntry(cIfd& ifd, const cEntry* entry);
    // Sum of the data sizes of the entries (inline values count 0).
    static uint64_t DataSize(const cIfd& ifd);
    // The IFD is taken to begin at start: its first data byte lies at start + 12 x entries + 6; each entry with data
    // in turn gets that offset as its value (verify: the value must already equal it, else false).
    static bool LayoutData(cIfd& ifd, uint64_t start, bool verify);

    // Computes where every IFD and data block goes when written and stores the offsets in the entries (verify
    // false), or checks that they are stored so (verify true). IFD0's next-IFD offset becomes 0: IFD1 is never
    // written. False in verify mode on a mismatch, or when an offset does not fit in 32 bits.
    bool AssignOffsets(bool verify);
    // Bytes of the TIFF structure that WriteExifSegment writes, TIFF header included.
    uint64_t GetSize() const;
    // IFD0's Orientation, when present, becomes 1 (unless its value field is an offset to data: the layout must not
    // change).
    void ResetOrientation();
    // Every IFD0 entry with tag 0x0100 or 0xBC80 takes width and 0x0101 or 0xBC81 height; every Exif IFD entry
    // 0xA002 takes width and the first 0xA003 height. Entries are changed in place, none is added; an entry whose
    // value field is an offset to data keeps it (the layout must not change).
    void SetImageSize(int32_t width, int32_t height);

    // Reads a TIFF structure into the record, the reader positioned at the TIFF header. False for a wrong byte-order
    // mark, a magic other than 42 or an IFD0 offset beyond the data; what the sub-IFDs hold does not change the
    // result. The record should be empty.
    static bool ParseExif(cExifInfo& record, cReader& reader);
    // Reads one IFD at the reader's position. A failed read among the entries (or a count of 0xFFFFFFFF) leaves the
    // IFD empty and returns false; a failed read of the next-IFD offset keeps the entries (next offset 0) and
    // returns false. retained: tags kept although UNDEFINED (or of an unknown type) and 4 bytes or larger.
    static bool ReadIfd(cIfd& ifd, cReader& reader, const uint16_t* retained, size_t retainedCount);

    // Writes the whole APP1 segment (marker, length, "Exif\0\0", the TIFF structure) in the record's byte order.
    // False when the stored offsets do not match the layout or a write fails. A record whose segment would not fit
    // in a JPEG marker (GetSize() + 8 > 65535) writes nothing and returns true.
    static bool WriteExifSegment(cSink& sink, cExifInfo& record);

    bool bigEndian = false;
    cIfd ifd0{kIfd0};
    cIfd exifIfd{kExifIfd};
    // Bytes written in front of the maker-note IFD (for example "FUJIFILM").
    std::vector<uint8_t> makerNoteHeader;
    cIfd makerNote{kMakerNoteIfd};
    cIfd gpsIfd{kGpsIfd};
    cIfd ifd1{kIfd1};
    // The JPEG comment (bytes, which may include zeros); empty when none.
    Container::cString comment;

private:
    bool IsFujiMakerNote() const;
};

} // namespace PictureFile
