#pragma once
// A file over one C library stream, with the program's on-disk form of strings.

#include <cstdint>
#include <cstdio>

#include "base/String.h"
#include "base/WideString.h"

namespace Storage {

// Owns one stream: destroying the object closes it. Users open it with Open and then read and write their values
// on GetStream directly, or through the string functions below.
//
// On-disk strings: a u32 count of units (the terminator not counted; 0 for a null or empty string), then the
// units, UTF-16LE for wide strings and bytes for narrow ones; no terminator. Reading rejects a count larger than
// the bytes left in the file before anything is allocated, so a file cannot demand more memory than its own size.
class cFile {
public:
    cFile() = default;
    virtual ~cFile();

    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;

    // Opens `path` with a C library mode text ("rb" to read, "wb" to write); an open stream is closed first.
    // The name goes to the system as UTF-16 on Windows and as UTF-8 elsewhere. When the mode only reads, the
    // file's size is measured here, once. False when the file cannot be opened.
    bool Open(const char16_t* path, const char* mode);
    // The result of closing the stream, 0 when none was open; the stream is forgotten either way.
    int Close();

    bool IsOpen() const { return m_stream != nullptr; }
    FILE* GetStream() const { return m_stream; }

    // Bytes between the current position and the end of the file as measured by Open (the current size when the
    // mode also writes); 0 without a stream.
    uint64_t GetBytesLeft() const;

    // True when the count and every unit were written; a null string writes a count of 0.
    bool WriteWideString(const Container::cWideString& text);
    // Reads a count and that many units; `out` then holds exactly count characters (an allocated empty string for
    // 0). False when the count cannot be read, exceeds the bytes left, or the units do not all arrive; `out` has
    // no meaningful content then.
    bool ReadWideString(Container::cWideString& out);

    // The same with 1-byte units.
    bool WriteString(const Container::cString& text);
    bool ReadString(Container::cString& out);

private:
    bool WriteCount(uint32_t count);
    bool ReadCount(uint32_t& count);

    FILE* m_stream = nullptr;
    // The size measured when a read-only mode opened the file; -1 otherwise.
    int64_t m_size = -1;
};

// True when both files can be read and hold the same bytes.
bool HaveSameContents(const char16_t* a, const char16_t* b);

} // namespace Storage
