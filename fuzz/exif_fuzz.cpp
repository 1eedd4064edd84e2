// Fuzz target: the body of an APP1 segment as the JPEG reader hands it over ("Exif", two zero bytes, then the TIFF
// structure; inputs without that mark are taken as the TIFF structure itself). A parsed record must always write
// back a segment whose length field matches its bytes, and the written segment must parse to the same record.
#include "picturefile/ExifInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using PictureFile::cExifInfo;

namespace {

std::vector<uint8_t> WriteOrTrap(cExifInfo& record)
{
    cExifInfo::cMemorySink sink;
    if (!cExifInfo::WriteExifSegment(sink, record))
        __builtin_trap();
    const uint64_t size = record.GetSize();
    if (size + 8 > 65535) {
        if (!sink.bytes.empty())
            __builtin_trap();
    } else if (sink.bytes.size() != size + 10 || ((size_t(sink.bytes[2]) << 8) | sink.bytes[3]) + 2 != sink.bytes.size()) {
        __builtin_trap();
    }
    return sink.bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 6 && std::memcmp(data, "Exif\0\0", 6) == 0) {
        data += 6;
        size -= 6;
    }
    if (size > 65533)
        return 0;

    cExifInfo record;
    cExifInfo::cReader reader(data, size);
    cExifInfo::ParseExif(record, reader);
    // IFD0, the Exif IFD and the GPS IFD each hold at most one segment of entries.
    if (record.GetSize() > 3 * 65536 + 14 + cExifInfo::kMaxRecordData)
        __builtin_trap();
    record.AssignOffsets(false);
    const std::vector<uint8_t> first = WriteOrTrap(record);

    std::unique_ptr<cExifInfo> copy(record.Clone());
    copy->ResetOrientation();
    copy->SetImageSize(123, 45);
    WriteOrTrap(*copy);

    if (first.size() > 10) {
        cExifInfo again;
        cExifInfo::cReader second(first.data() + 10, first.size() - 10);
        if (!cExifInfo::ParseExif(again, second))
            __builtin_trap();
        again.AssignOffsets(false);
        if (WriteOrTrap(again) != first)
            __builtin_trap();
    }
    return 0;
}
