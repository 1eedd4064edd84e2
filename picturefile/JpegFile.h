#pragma once
// JPEG files through libjpeg-turbo, with their Exif and comment segments.
//
// Reading: files are read whole and decoded from memory, so the file operations and the memory forms share one
// decoder. Pictures decode to Bgr24: grey files with B = G = R, four-component files converted from CMYK or YCCK.
// The first APP1 "Exif" segment and the last COM segment become a PictureFile::cExifInfo attached to the picture.
// A file whose entropy-coded data ends early (truncated or damaged) fails rather than loading half a picture.
//
// Writing: three-component 8-bit JPEG with the quality, jpegMode and jpegSubsampling options; a picture's Exif
// record follows SOI and APP0 as an APP1 segment, then its comment as a COM segment. Pictures in formats other than
// Bgr24 and Bgra32 are converted first; alpha is dropped.
//
// Library errors return through a jump into the failing call: one object serves one call at a time.

#include "picturefile/ExifInfo.h"
#include "picturefile/PictureFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class cJpegFile : public PictureFile::cPictureFile {
public:
    cJpegFile() = default;
    ~cJpegFile() override;

    // {image width, image height, Bgr24} from the header.
    bool ReadInfo(PictureFile::cPictureInfo& info, const char16_t* path) override;
    // Decodes into a Bgr24 picture; its metadata becomes the file's Exif record (none when the file has neither an
    // Exif nor a COM segment). The picture keeps no new record when the load fails.
    bool Load(Painter::cPicture& picture, const char16_t* path) override;
    // Encodes with this object's options. A failed save leaves what was written so far.
    bool Save(const Painter::cPicture& picture, const char16_t* path) override;
    // Reads the header and the Exif and comment segments: fills info as ReadInfo does and returns the laid-out record,
    // which the caller owns. Null when the file cannot be read, the library fails, or the file has no Exif and no COM
    // segment.
    virtual PictureFile::cExifInfo* ReadExif(PictureFile::cPictureInfo& info, const char16_t* path);

    // The same operations over bytes held in memory.
    bool ReadInfoFromMemory(PictureFile::cPictureInfo& info, const uint8_t* bytes, size_t length);
    bool LoadFromMemory(Painter::cPicture& picture, const uint8_t* bytes, size_t length);
    PictureFile::cExifInfo* ReadExifFromMemory(PictureFile::cPictureInfo& info, const uint8_t* bytes, size_t length);
    // Encodes into `out` (replacing what it held); false on any failure.
    bool SaveToMemory(const Painter::cPicture& picture, std::vector<uint8_t>& out);

    // Three-component files then decode straight into Bgra32 with alpha 255, the same bytes as a Bgr24 decode
    // converted; grey and four-component files stay Bgr24.
    void SetDecodeBgra32(bool bgra32) { m_decodeBgra32 = bgra32; }

    // 0xFF, 0xFE, the big-endian length + 2, then `length` bytes of text. length must not exceed kMaxCommentLength.
    static bool WriteCommentSegment(PictureFile::cExifInfo::cSink& sink, const char* text, size_t length);

    // Bytes of text one COM segment holds; longer comments are written truncated.
    static constexpr size_t kMaxCommentLength = 65533;

private:
    bool m_decodeBgra32 = false;
};
