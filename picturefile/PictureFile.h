#pragma once
// The reader and writer of one picture format. One object handles one file at a time: ReadInfo
// reads the header, Load decodes the whole picture (a decoded Exif record travels in the
// picture's metadata), Save encodes a picture with the object's options. Every failure is a
// false result; no operation shows a message or throws. After a false ReadInfo or Load,
// GetReadFailure tells a picture above the pixel budget and a want of memory from the rest.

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

// The most pixels a reader decodes: a picture above it is refused from its header, before anything of its size is
// allocated, so that a small file cannot make a reader ask for gigabytes. 2^28 pixels (1 GB in the working format)
// in 64-bit builds; 2^26 in 32-bit builds, whose 2 GB address space holds no more beside the rest of a batch.
constexpr int64_t kMaxPixels = sizeof(void*) >= 8 ? int64_t(1) << 28 : int64_t(1) << 26;

// True when a picture of width x height has at most kMaxPixels pixels (false for a negative side).
constexpr bool FitsPixelBudget(int64_t width, int64_t height)
{
    return width >= 0 && height >= 0 && (height == 0 || width <= kMaxPixels / height);
}

// Rows a decoder reads between two looks at IsReadCancelled: a stopped read ends soon, and the look costs nothing.
constexpr int32_t kCancelCheckRows = 32;

// True when the read runs inside a loop scope (Thread::cLoopScope) whose cancellation source has been cancelled: its
// picture is no longer wanted. Decoders look between bands of rows, strips, tiles or frames, never per pixel, and a
// cancelled read ends as a file that cannot be read does (CannotRead), with nothing half-decoded handed out: the
// readers of this folder leave the picture their Load was given empty. Always false outside every scope and in a
// scope without a source, so that reads there (the batch, the tools) run as they always did.
bool IsReadCancelled();

// IsReadCancelled at the first row of every band of kCancelCheckRows rows (row 0 included), false at the others: row
// loops ask it for each row they count from 0.
inline bool IsReadCancelledAtRow(int64_t row)
{
    return row % kCancelCheckRows == 0 && IsReadCancelled();
}

// Why a ReadInfo or a Load returned false.
enum class ReadFailure : uint8_t
{
    None,
    CannotRead,   // no file, no header, data that does not decode, or a file that cannot be read safely
    TooLarge,     // the header declares more than kMaxPixels pixels
    OutOfMemory,  // the memory for the picture or for the decoder's own work could not be had
};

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

    // Why the last ReadInfo or Load that returned false did so.
    ReadFailure GetReadFailure() const { return m_readFailure; }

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

    // ReadWholeFile for a read of this object: a want of memory is recorded as such.
    bool ReadFileBytes(const char16_t* path, std::vector<uint8_t>& bytes);
    // A read starts: until it names another reason, a failure is CannotRead.
    void BeginRead() { m_readFailure = ReadFailure::CannotRead; }
    // Records why the read fails; false.
    bool FailRead(ReadFailure failure)
    {
        m_readFailure = failure;
        return false;
    }
    // False, with TooLarge recorded, for a picture of more than kMaxPixels pixels.
    bool AdmitSize(int64_t width, int64_t height)
    {
        return FitsPixelBudget(width, height) || FailRead(ReadFailure::TooLarge);
    }

    cSaveOptions m_options;
    ReadFailure m_readFailure = ReadFailure::CannotRead;
};

}  // namespace PictureFile
