/*
 * Converts between UTF-8, UTF-16 and a single-byte code page without system calls. Each UTF
 * conversion runs its coder twice: first with a null output, only to count units or bytes, then
 * into a string sized to that count. The result is built in a local string and moved into out only
 * on success, so a failure leaves out as it was.
 */
#include "base/Utf.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace Container {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at p (p < end) and advances p past it. An invalid sequence yields U+FFFD and consumes
// its longest valid beginning, at least one byte, so the byte that broke it starts the next character.
char32_t DecodeUtf8(const unsigned char*& p, const unsigned char* end)
{
    const unsigned lead = *p++;
    if (lead < 0x80)
        return lead;
    int trailing;
    char32_t code;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    // The lead byte fixes how many continuation bytes follow and the range the first of them may
    // take; C2 is the lowest lead because C0 and C1 only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90; // overlong
        else if (lead == 0xF4)
            high = 0x8F; // above U+10FFFF
    } else {
        return kReplacement; // stray continuation byte, C0, C1 or F5..FF
    }
    for (int i = 0; i < trailing; ++i) {
        // A missing or out-of-range byte stops here without being consumed. For E0 80, 0x80 is
        // below the raised low of 0xA0, so E0 gives U+FFFD and 0x80 then gives another.
        if (p == end || *p < low || *p > high)
            return kReplacement;
        // Each continuation byte adds six payload bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        code = (code << 6) | (*p & 0x3F);
        ++p;
        // Only the first continuation byte has the narrowed range.
        low = 0x80;
        high = 0xBF;
    }
    return code;
}

// Decodes into `out` when it is not null; returns the number of UTF-16 units.
size_t DecodeUtf8Units(const unsigned char* p, const unsigned char* end, char16_t* out)
{
    size_t n = 0;
    while (p < end) {
        const char32_t code = DecodeUtf8(p, end);
        // Characters above U+FFFF take a surrogate pair: U+1F600 gives D83D DE00.
        if (code >= 0x10000) {
            if (out) {
                out[n] = char16_t(0xD800 + ((code - 0x10000) >> 10));
                out[n + 1] = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
            }
            n += 2;
        } else {
            if (out)
                out[n] = char16_t(code);
            ++n;
        }
    }
    return n;
}

// Encodes into `out` when it is not null; returns the number of bytes.
uint64_t EncodeUtf8(const char16_t* units, size_t count, char* out)
{
    uint64_t n = 0;
    // Counts every byte even when out is null, which is how the first pass learns the size.
    auto put = [&](unsigned value) {
        if (out)
            out[n] = char(value);
        ++n;
    };
    for (size_t i = 0; i < count; ++i) {
        char32_t code = units[i];
        // Only a high surrogate followed by a low one joins into one character; any other
        // surrogate is encoded as U+FFFD.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacement;
        }
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | (code >> 6));
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | (code >> 12));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3F));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }
    return n;
}

// Longest text a string can hold, in units.
constexpr uint64_t kMaxLength = uint64_t(std::numeric_limits<int32_t>::max()) - 1;

// Has no null check; every caller checks for null before calling.
template <class Ch>
size_t CountUnits(const Ch* text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

bool Utf8ToWide(const char* bytes, size_t count, cWideString& out)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes);
    // A null pointer counts as zero bytes, whatever count says.
    const auto* end = begin + (bytes ? count : 0);
    const size_t n = DecodeUtf8Units(begin, end, nullptr);
    cWideString result;
    // kMaxLength keeps the length plus its terminator within int32.
    if (n > kMaxLength || !result.SetLength(int32_t(n)))
        return false;
    DecodeUtf8Units(begin, end, result.GetBuffer());
    out = std::move(result);
    return true;
}

bool Utf8ToWide(const char* text, cWideString& out)
{
    // A null text frees out and still counts as success.
    if (!text) {
        out.Free();
        return true;
    }
    return Utf8ToWide(text, CountUnits(text), out);
}

bool WideToUtf8(const char16_t* units, size_t count, cString& out)
{
    if (!units)
        count = 0;
    const uint64_t n = EncodeUtf8(units, count, nullptr);
    cString result;
    if (n > kMaxLength || !result.SetLength(int32_t(n)))
        return false;
    EncodeUtf8(units, count, result.GetBuffer());
    out = std::move(result);
    return true;
}

bool WideToUtf8(const char16_t* text, cString& out)
{
    if (!text) {
        out.Free();
        return true;
    }
    return WideToUtf8(text, CountUnits(text), out);
}

bool Cp1252ToWide(const char* bytes, size_t count, cWideString& out)
{
    if (!bytes)
        count = 0;
    cWideString result;
    if (count > kMaxLength || !result.SetLength(int32_t(count)))
        return false;
    char16_t* units = result.GetBuffer();
    for (size_t i = 0; i < count; ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        // Bytes 0x80 through 0x9F take their unit from kCp1252High by offset (0x85 reads entry 5);
        // every other byte becomes the unit of the same value.
        units[i] = byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte);
    }
    out = std::move(result);
    return true;
}

} // namespace Container
