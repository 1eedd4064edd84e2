// The picture-file base: options, the bounded whole-file read shared by the readers, and whether a read is still
// wanted.
#include "picturefile/PictureFile.h"

#include "base/File.h"
#include "base/ParallelFor.h"

#include <cstdio>
#include <new>

namespace PictureFile
{

bool IsReadCancelled()
{
    return Thread::cLoopScope::IsCancelled();
}

cPictureFile::~cPictureFile() = default;

namespace
{

// Opens the file, takes its size once and reads exactly that many bytes, leaving bytes empty on
// every failure. outOfMemory is set only when the resize throws bad_alloc, so callers can tell
// that case from a missing, empty or oversized file.
bool ReadBytes(const char16_t* path, std::vector<uint8_t>& bytes, uint64_t maxBytes, bool& outOfMemory)
{
    outOfMemory = false;
    bytes.clear();
    if (path == nullptr)
        return false;
    Storage::cFile file;
    if (!file.Open(path, "rb"))
        return false;
    const uint64_t size = file.GetBytesLeft();
    // The SIZE_MAX test keeps the cast to size_t below from truncating the size.
    if (size == 0 || size > maxBytes || size > SIZE_MAX)
        return false;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        bytes.clear();
        outOfMemory = true;
        return false;
    }
    if (std::fread(bytes.data(), 1, bytes.size(), file.GetStream()) != bytes.size()) {
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace

bool cPictureFile::ReadWholeFile(const char16_t* path, std::vector<uint8_t>& bytes, uint64_t maxBytes)
{
    bool outOfMemory = false;
    return ReadBytes(path, bytes, maxBytes, outOfMemory);
}

bool cPictureFile::ReadFileBytes(const char16_t* path, std::vector<uint8_t>& bytes)
{
    bool outOfMemory = false;
    if (ReadBytes(path, bytes, kMaxFileBytes, outOfMemory))
        return true;
    // Only a want of memory records a reason here; any other failure leaves the recorded reason as
    // it stood.
    return outOfMemory ? FailRead(ReadFailure::OutOfMemory) : false;
}

}  // namespace PictureFile
