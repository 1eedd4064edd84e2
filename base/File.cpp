/*
 * Implements cFile on one C stream. Open passes the UTF-16 name to the platform's OpenStream and,
 * for a mode that only reads, stores the file size once. GetBytesLeft uses that size to reject a
 * string count larger than the rest of the file before any memory is allocated. Strings are
 * written as a 4-byte little-endian count followed by their units, with wide units turned into
 * little-endian byte pairs 512 at a time. HaveSameContents compares the sizes of two files first
 * and then compares them block by block.
 */
#include "base/File.h"

#include <cstring>
#include <vector>

#include "base/File_p.h"

namespace Storage {
namespace {

// Units converted per write call, so that long strings need no buffer of their own size.
constexpr size_t kChunkUnits = 512;

// The longest text a string can hold, in units (the block counts the terminator in an int32).
constexpr uint64_t kMaxUnits = uint64_t(INT32_MAX) - 1;

} // namespace

cFile::~cFile()
{
    Close();
}

bool cFile::Open(const char16_t* path, const char* mode)
{
    // Any earlier stream is closed before the arguments are checked, so a failed Open always
    // leaves the object closed.
    Close();
    if (!path || !mode)
        return false;
    FILE* stream = FileSystem::OpenStream(path, mode);
    if (!stream)
        return false;
    // A stream that only reads keeps the size it had when opened; one that also writes is measured on demand.
    int64_t size = -1;
    // "rb" measures the size here. "r+b" contains '+' and "wb" does not start with 'r', so both
    // keep -1 and are measured each time.
    if (mode[0] == 'r' && !std::strchr(mode, '+')) {
        size = FileSystem::GetStreamSize(stream);
        // If the size cannot be measured, the stream is closed and not kept, so an open object
        // always has a usable size.
        if (size < 0) {
            std::fclose(stream);
            return false;
        }
    }
    m_stream = stream;
    m_size = size;
    return true;
}

int cFile::Close()
{
    if (!m_stream)
        return 0;
    // The member is cleared before fclose, so the object counts as closed even when fclose reports
    // an error.
    FILE* stream = m_stream;
    m_stream = nullptr;
    m_size = -1;
    return std::fclose(stream);
}

uint64_t cFile::GetBytesLeft() const
{
    if (!m_stream)
        return 0;
    // A writing mode may have changed the size since the file was opened: measure it now.
    const int64_t size = m_size >= 0 ? m_size : FileSystem::GetStreamSize(m_stream);
    const int64_t position = FileSystem::GetStreamPosition(m_stream);
    // A position at or past the end gives 0, never a wrapped value. Example: size 10 at position 4
    // leaves 6.
    if (size < 0 || position < 0 || position >= size)
        return 0;
    return uint64_t(size - position);
}

bool cFile::WriteCount(uint32_t count)
{
    // The byte order is fixed, whatever the host: 0x01020304 is written as 04 03 02 01.
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(count),
        static_cast<unsigned char>(count >> 8),
        static_cast<unsigned char>(count >> 16),
        static_cast<unsigned char>(count >> 24),
    };
    return std::fwrite(bytes, 1, 4, m_stream) == 4;
}

bool cFile::ReadCount(uint32_t& count)
{
    unsigned char bytes[4];
    if (std::fread(bytes, 1, 4, m_stream) != 4)
        return false;
    count = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

bool cFile::WriteWideString(const Container::cWideString& text)
{
    if (!m_stream)
        return false;
    const uint32_t count = uint32_t(text.GetLength());
    if (!WriteCount(count))
        return false;
    const char16_t* units = text.GetBuffer();
    unsigned char bytes[kChunkUnits * 2];
    for (uint32_t done = 0; done < count;) {
        // At most 512 units per chunk. Example: 1300 units are written as 512, 512 and 276.
        const uint32_t n = count - done < kChunkUnits ? count - done : uint32_t(kChunkUnits);
        for (uint32_t i = 0; i < n; ++i) {
            const char16_t unit = units[done + i];
            // Low byte first, which gives UTF-16LE on every host.
            bytes[2 * i] = static_cast<unsigned char>(unit);
            bytes[2 * i + 1] = static_cast<unsigned char>(unit >> 8);
        }
        if (std::fwrite(bytes, 2, n, m_stream) != n)
            return false;
        done += n;
    }
    return true;
}

bool cFile::ReadWideString(Container::cWideString& out)
{
    uint32_t count;
    if (!m_stream || !ReadCount(count))
        return false;
    // The bound comes first, so a corrupt count fails without an allocation. Example: count 100
    // needs 200 bytes; with 150 left it is rejected. The kMaxUnits cap keeps the int32 length
    // positive.
    if (uint64_t(count) * 2 > GetBytesLeft() || count > kMaxUnits)
        return false;
    if (!out.SetLength(int32_t(count)))
        return false;
    char16_t* units = out.GetBuffer();
    if (std::fread(units, 2, count, m_stream) != count)
        return false;
    // The units arrived as little-endian byte pairs: put them in the host's order.
    auto* bytes = reinterpret_cast<unsigned char*>(units);
    for (uint32_t i = 0; i < count; ++i)
        units[i] = char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return true;
}

bool cFile::WriteString(const Container::cString& text)
{
    if (!m_stream)
        return false;
    const uint32_t count = uint32_t(text.GetLength());
    if (!WriteCount(count))
        return false;
    // An empty count skips fwrite, so an empty or null string's buffer is never passed to it.
    return count == 0 || std::fwrite(text.GetBuffer(), 1, count, m_stream) == count;
}

bool cFile::ReadString(Container::cString& out)
{
    uint32_t count;
    if (!m_stream || !ReadCount(count))
        return false;
    if (uint64_t(count) > GetBytesLeft() || count > kMaxUnits)
        return false;
    if (!out.SetLength(int32_t(count)))
        return false;
    return std::fread(out.GetBuffer(), 1, count, m_stream) == count;
}

bool HaveSameContents(const char16_t* a, const char16_t* b)
{
    cFile first, second;
    // Both files are opened read-only, so their sizes are fixed and unequal sizes end the check
    // without reading anything.
    if (!first.Open(a, "rb") || !second.Open(b, "rb") || first.GetBytesLeft() != second.GetBytesLeft())
        return false;
    std::vector<unsigned char> one(size_t(1) << 16), other(size_t(1) << 16);
    for (;;) {
        const size_t got = std::fread(one.data(), 1, one.size(), first.GetStream());
        // The second file must return the same number of bytes, so a short read on only one side
        // counts as a difference.
        if (std::fread(other.data(), 1, other.size(), second.GetStream()) != got ||
            std::memcmp(one.data(), other.data(), got) != 0)
            return false;
        // A short block means the end of the file or an error; ferror tells them apart, so a read
        // error never counts as equal contents.
        if (got < one.size())
            return std::ferror(first.GetStream()) == 0 && std::ferror(second.GetStream()) == 0;
    }
}

} // namespace Storage
