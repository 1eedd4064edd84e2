/*
 * Turns the bytes of a text into a wide string, choosing a decoder from the leading mark.
 * ReadTextFile loads the whole file into one buffer and passes it to DecodeText. DecodeText sends
 * UTF-16 to the local DecodeUtf16 and everything else to Utf8ToWide or AnsiToWide. Each decoder
 * fills a local string and moves it into out only when it is done, so a failure leaves out
 * unchanged.
 */
#include "base/TextFile.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

#include "base/File.h"
#include "base/Utf.h"

namespace Storage {
namespace {

bool StartsWith(const unsigned char* bytes, size_t size, const unsigned char* mark, size_t markSize)
{
    if (size < markSize)
        return false;
    for (size_t i = 0; i < markSize; ++i) {
        if (bytes[i] != mark[i])
            return false;
    }
    return true;
}

const unsigned char kUtf16LeMark[] = {0xFF, 0xFE};
const unsigned char kUtf16BeMark[] = {0xFE, 0xFF};
const unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

bool DecodeUtf16(const unsigned char* bytes, size_t size, bool bigEndian, Container::cWideString& out)
{
    // Counts the units after the two mark bytes; with 7 bytes, (7 - 2) / 2 = 2 units, and the last
    // byte is dropped.
    const size_t count = (size - 2) / 2;
    // SetLength takes an int32, so a count at INT32_MAX or above is refused before the cast.
    if (count >= size_t(INT32_MAX))
        return false;
    Container::cWideString text;
    if (!text.SetLength(int32_t(count)))
        return false;
    char16_t* units = text.GetBuffer();
    const unsigned char* p = bytes + 2;
    for (size_t i = 0; i < count; ++i, p += 2)
        units[i] = bigEndian ? char16_t(p[0] << 8 | p[1]) : char16_t(p[0] | p[1] << 8);
    out = std::move(text);
    return true;
}

} // namespace

bool DecodeText(const unsigned char* bytes, size_t size, Container::cWideString& out)
{
    if (!bytes || size == 0)
        return true;
    if (StartsWith(bytes, size, kUtf16LeMark, 2))
        return DecodeUtf16(bytes, size, false, out);
    if (StartsWith(bytes, size, kUtf16BeMark, 2))
        return DecodeUtf16(bytes, size, true, out);
    Container::cWideString text;
    const char* chars = reinterpret_cast<const char*>(bytes);
    // With a UTF-8 mark the three mark bytes are skipped; without one, every byte goes to the ANSI
    // conversion.
    const bool converted = StartsWith(bytes, size, kUtf8Mark, 3) ? Container::Utf8ToWide(chars + 3, size - 3, text)
                                                                 : Container::AnsiToWide(chars, size, text);
    if (!converted)
        return false;
    if (!text.IsEmpty())
        out = std::move(text);
    return true;
}

bool ReadTextFile(Container::cWideString& out, const char16_t* path)
{
    cFile file;
    if (!file.Open(path, "rb"))
        return false;
    const uint64_t size = file.GetBytesLeft();
    if (size == 0)
        return true;
    // The size has to fit a size_t for the buffer, so a larger file is refused rather than cut
    // short by the cast.
    if (size > uint64_t(PTRDIFF_MAX))
        return false;
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size_t(size)]);
    if (!bytes)
        return false;
    const size_t read = std::fread(bytes.get(), 1, size_t(size), file.GetStream());
    if (read < size) {
        // A UTF-16 file keeps the units that arrived; the other encodings need every byte.
        const bool utf16LittleEndian = StartsWith(bytes.get(), read, kUtf16LeMark, 2);
        if (!utf16LittleEndian && !StartsWith(bytes.get(), read, kUtf16BeMark, 2))
            return false;
    }
    // Only the bytes actually read are decoded, so a short UTF-16 read yields just the units that
    // arrived.
    return DecodeText(bytes.get(), read, out);
}

} // namespace Storage
