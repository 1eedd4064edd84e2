// kwtool info FILE: what the factory's reader makes of a file (documents included), its Exif record included.
#include "tools/KwTool.h"

#include "document/QVPictureFileFactory.h"
#include "document/TQVFile.h"
#include "painter/Picture.h"
#include "picturefile/BitmapFile.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/ExifInfo.h"
#include "picturefile/JpegFile.h"
#include "picturefile/PictureFileFactory.h"
#include "picturefile/TGAFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace KwTool
{

namespace
{

// Tests the reader classes one by one with dynamic_cast and returns the first match, so the order
// matters if one of these classes derives from another. A class outside the five, or a null
// pointer, gives "unknown".
const char* ClassName(const PictureFile::cPictureFile* file)
{
    if (dynamic_cast<const cTGAFile*>(file) != nullptr)
        return "cTGAFile";
    if (dynamic_cast<const cBitmapFile*>(file) != nullptr)
        return "cBitmapFile";
    if (dynamic_cast<const cJpegFile*>(file) != nullptr)
        return "cJpegFile";
    if (dynamic_cast<const PictureFile::cCxImageFile*>(file) != nullptr)
        return "PictureFile::cCxImageFile";
    if (dynamic_cast<const Quorvane::cTQVFile*>(file) != nullptr)
        return "Quorvane::cTQVFile";
    return "unknown";
}

// Printable bytes as they are, the others (and '"' and '\') as \xNN.
std::string Escape(const uint8_t* bytes, size_t length)
{
    // The result holds only printable ASCII. For example, the bytes 'A', 0x0A and '"' become
    // A\x0A\x22, so the text can sit between double quotes without ambiguity.
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t c = bytes[i];
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\x%02X", c);
            text += escape;
        }
    }
    return text;
}

std::string Quote(const uint8_t* bytes, size_t length)
{
    // Escape has already turned every '"' in the bytes into \x22, so the only bare quotes in the
    // result are these two delimiters.
    std::string text(1, '"');
    text += Escape(bytes, length);
    text += '"';
    return text;
}

uint32_t Get16(const uint8_t* p)
{
    // Reads little-endian whatever the host order is. For example, the bytes 34 12 give 0x1234.
    // The caller must make sure two bytes are readable.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

uint32_t Get32(const uint8_t* p)
{
    // Little-endian as in Get16. For example, the bytes 78 56 34 12 give 0x12345678. Four bytes
    // must be readable.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The entry's values (the record keeps them little-endian): text for ASCII, numbers for the
// numeric types, hex bytes otherwise; long lists are cut.
std::string EntryValue(const PictureFile::cExifInfo::cEntry& entry)
{
    // Caps on what one line shows: at most 8 numbers or 16 raw bytes, then a "..." marker.
    constexpr size_t kMaxValues = 8;
    constexpr size_t kMaxBytes = 16;
    uint8_t inlineBytes[4];
    const uint8_t* bytes = inlineBytes;
    // An entry of up to four bytes keeps its bytes in entry.value. A larger one keeps them in
    // entry.data, and there length is clipped to data.size(), so a short vector is never read past
    // its end.
    size_t length = static_cast<size_t>(entry.GetSize() < 4 ? entry.GetSize() : 4);
    if (entry.GetSize() > 4) {
        bytes = entry.data.data();
        length = entry.data.size() < entry.GetSize() ? entry.data.size() : static_cast<size_t>(entry.GetSize());
    } else {
        // Unpacks value low byte first. For example, 0x00030002 becomes 02 00 03 00, which a
        // type-3 entry of count 2 prints as "2,3".
        for (int i = 0; i < 4; ++i)
            inlineBytes[i] = static_cast<uint8_t>(entry.value >> (8 * i));
    }

    // ASCII text stops at the first zero byte or at length, whichever comes first. For example,
    // "Cam\0" prints as "Cam" with quotes.
    if (entry.type == 2) {
        size_t end = 0;
        while (end < length && bytes[end] != 0)
            ++end;
        return Quote(bytes, end);
    }

    const uint32_t size = PictureFile::ExifTypeSize(entry.type);
    // Any partial value left at the end (length not a multiple of size) is dropped by the division
    // below.
    const bool numeric = entry.type == 3 || entry.type == 4 || entry.type == 5 || entry.type == 8 ||
                         entry.type == 9 || entry.type == 10 || entry.type == 11 || entry.type == 12;
    std::string text;
    char item[64];
    // Types outside the numeric set print as hex bytes. For example, 17 bytes show the first 16,
    // then " ...". With no bytes at all the result is "-".
    if (!numeric) {
        for (size_t i = 0; i < length && i < kMaxBytes; ++i) {
            std::snprintf(item, sizeof(item), "%s%02X", i == 0 ? "" : " ", bytes[i]);
            text += item;
        }
        if (length > kMaxBytes)
            text += " ...";
        return text.empty() ? "-" : text;
    }
    // For example, a rational entry (type 5) with 16 bytes gives two values, printed as "a/b,c/d".
    const size_t values = length / size;
    for (size_t i = 0; i < values && i < kMaxValues; ++i) {
        const uint8_t* v = bytes + i * size;
        // Types 3/8 are 16-bit unsigned/signed, 4/9 are 32-bit unsigned/signed, and 5/10 are pairs
        // of 32-bit values printed as fractions. 11 is a 32-bit float, and default is the 64-bit
        // double, reached only by type 12 given the numeric test.
        switch (entry.type) {
        case 3: std::snprintf(item, sizeof(item), "%u", Get16(v)); break;
        case 8: std::snprintf(item, sizeof(item), "%d", static_cast<int16_t>(Get16(v))); break;
        case 4: std::snprintf(item, sizeof(item), "%u", Get32(v)); break;
        case 9: std::snprintf(item, sizeof(item), "%d", static_cast<int32_t>(Get32(v))); break;
        case 5: std::snprintf(item, sizeof(item), "%u/%u", Get32(v), Get32(v + 4)); break;
        case 10:
            std::snprintf(item, sizeof(item), "%d/%d", static_cast<int32_t>(Get32(v)),
                          static_cast<int32_t>(Get32(v + 4)));
            break;
        case 11: {
            float f;
            const uint32_t bits = Get32(v);
            // memcpy moves the raw bits into the float without breaking aliasing rules.
            std::memcpy(&f, &bits, 4);
            std::snprintf(item, sizeof(item), "%g", static_cast<double>(f));
            break;
        }
        default: {
            double d;
            // The double is built from two little-endian 32-bit halves, the low half first.
            const uint64_t bits = uint64_t(Get32(v)) | (uint64_t(Get32(v + 4)) << 32);
            std::memcpy(&d, &bits, 8);
            std::snprintf(item, sizeof(item), "%g", d);
            break;
        }
        }
        if (i != 0)
            text += ",";
        text += item;
    }
    // Only the first eight values are printed; a longer list ends in ",...".
    if (values > kMaxValues)
        text += ",...";
    return text.empty() ? "-" : text;
}

// One line per entry: the IFD label, the tag in hex, the type, the count and the decoded value.
void PrintIfd(const char* name, const PictureFile::cExifInfo::cIfd& ifd)
{
    for (const auto& entry : ifd.entries)
        std::printf("entry: %s 0x%04X %u %u %s\n", name, entry->tag, entry->type, entry->count,
                    EntryValue(*entry).c_str());
}

}  // namespace

int RunInfo(int argc, char** argv)
{
    // Exactly one argument is required; anything else prints usage and exits with 1.
    if (argc != 1) {
        std::fprintf(stderr, "usage: kwtool info FILE\n");
        return 1;
    }
    const Container::cWideString path = ArgumentToWide(argv[0]);
    Quorvane::cQVPictureFileFactory factory;
    std::unique_ptr<PictureFile::cPictureFile> file(factory.Create(path.GetText()));
    if (!file) {
        return Fail("no picture-file class for %s", argv[0]);
    }
    // The class is printed before any read, so the output names the chosen reader even when the
    // header or pixels fail.
    std::printf("class: %s\n", ClassName(file.get()));

    PictureFile::cPictureInfo info;
    // The steps are the header first, then the full load; either failure exits with 1 and appends
    // the reader's failure reason.
    if (!file->ReadInfo(info, path.GetText())) {
        return Fail("cannot read the header of %s%s", argv[0], ReadFailureNote(file->GetReadFailure()));
    }
    std::printf("size: %dx%d\n", info.width, info.height);
    std::printf("format: %s\n", FormatName(info.format).c_str());

    Painter::cPicture picture;
    if (!file->Load(picture, path.GetText())) {
        return Fail("cannot load %s%s", argv[0], ReadFailureNote(file->GetReadFailure()));
    }
    std::printf("loaded: %s\n", FormatName(picture.GetFormat()).c_str());

    // Metadata counts as Exif only when it is a cExifInfo. Other or missing metadata prints "exif:
    // none" and still exits with 0.
    const auto* exif = dynamic_cast<const PictureFile::cExifInfo*>(picture.GetMetadata());
    if (exif == nullptr) {
        std::printf("exif: none\n");
        return 0;
    }
    // The TIFF byte-order marks: MM for big-endian, II for little-endian.
    std::printf("exif: %s\n", exif->bigEndian ? "MM" : "II");
    if (!exif->comment.IsEmpty())
        std::printf("comment: %s\n",
                    Escape(reinterpret_cast<const uint8_t*>(exif->comment.GetText()),
                          static_cast<size_t>(exif->comment.GetLength()))
                        .c_str());
    // The IFDs print in this fixed order, each entry labelled with its IFD's name.
    PrintIfd("ifd0", exif->ifd0);
    PrintIfd("exif", exif->exifIfd);
    PrintIfd("gps", exif->gpsIfd);
    PrintIfd("ifd1", exif->ifd1);
    PrintIfd("makernote", exif->makerNote);
    return 0;
}

}  // namespace KwTool
