#pragma once
// The reader and writer of one picture format. One object handles one file at a time: ReadInfo
// reads the header, Load decodes the whole picture (a decoded Exif record travels in the
// picture's metadata), Save encodes a picture with the object's options. Every failure is a
// false result; no operation shows a message or throws.

#include "picturefile/PictureInfo.h"
#include "picturefile/SaveOptions.h"

#include <cstdint>
#include <vector>

namespace Painter
{
class cPicture;
}

namespace PictureFile
{

class cPictureFile
{
public:
    virtual ~cPictureFile();

    cPictureFile(const cPictureFile&) = delete;
    cPictureFile& operator=(const cPictureFile&) = delete;

    // Header only, no pixels.
    virtual bool ReadInfo(cPictureInfo& info, const char16_t* path) = 0;
    // Decodes the whole file into the picture.
    virtual bool Load(Painter::cPicture& picture, const char16_t* path) = 0;
    // Encodes the picture with this object's options.
    virtual bool Save(const Painter::cPicture& picture, const char16_t* path) = 0;

    cSaveOptions& GetOptions() { return m_options; }
    const cSaveOptions& GetOptions() const { return m_options; }
    // Copies the ten words over this object's options.
    void SetOptions(const cSaveOptions& options) { m_options = options; }

    // Reads the whole file into bytes; the amount read is bounded by the file's size as measured
    // when it was opened. False when the file cannot be opened or read, is empty, is larger than
    // maxBytes, or the memory cannot be had.
    static bool ReadWholeFile(const char16_t* path, std::vector<uint8_t>& bytes,
                              uint64_t maxBytes = kMaxFileBytes);

    // Files larger than this are not read into memory: every BMP and TGA file the formats can
    // describe (sides up to 32767) is smaller.
    static constexpr uint64_t kMaxFileBytes = 0xFFFFFFFFu;

protected:
    cPictureFile() = default;

    cSaveOptions m_options;
};

}  // namespace PictureFile
