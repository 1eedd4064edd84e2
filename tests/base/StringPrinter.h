#pragma once
// GoogleTest support for our string types: readable failure messages and a matcher for exact contents.

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include <gmock/gmock.h>

#include "base/String.h"
#include "base/WideString.h"

namespace Container {

// u"text" with non-ASCII characters written as UTF-8, controls and unpaired surrogates as \uXXXX; "null" for
// the null string.
inline void PrintTo(const cWideString& value, std::ostream* os)
{
    const char16_t* text = value.GetBuffer();
    if (!text) {
        *os << "null";
        return;
    }
    std::string shown = "u\"";
    const int32_t length = value.GetLength();
    for (int32_t i = 0; i < length; ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (code == u'"' || code == u'\\') {
            shown += '\\';
            shown += char(code);
        } else if (code >= 0x20 && code < 0x7F) {
            shown += char(code);
        } else if (code < 0xA0 || (code >= 0xD800 && code <= 0xDFFF)) {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04X", unsigned(code));
            shown += escape;
        } else if (code < 0x800) {
            shown += char(0xC0 | (code >> 6));
            shown += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            shown += char(0xE0 | (code >> 12));
            shown += char(0x80 | ((code >> 6) & 0x3F));
            shown += char(0x80 | (code & 0x3F));
        } else {
            shown += char(0xF0 | (code >> 18));
            shown += char(0x80 | ((code >> 12) & 0x3F));
            shown += char(0x80 | ((code >> 6) & 0x3F));
            shown += char(0x80 | (code & 0x3F));
        }
    }
    shown += '"';
    *os << shown;
}

// "text" with bytes outside printable ASCII as \xNN; "null" for the null string.
inline void PrintTo(const cString& value, std::ostream* os)
{
    const char* text = value.GetBuffer();
    if (!text) {
        *os << "null";
        return;
    }
    std::string shown = "\"";
    const int32_t length = value.GetLength();
    for (int32_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            shown += '\\';
            shown += char(byte);
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown += char(byte);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\x%02X", unsigned(byte));
            shown += escape;
        }
    }
    shown += '"';
    *os << shown;
}

} // namespace Container

namespace KwTest {

// Matches a string whose stored length and characters equal `expected` exactly; a null `expected` matches only
// the null string.
MATCHER_P(HasText, expected, "")
{
    const auto* text = arg.GetBuffer();
    if (!expected || !text)
        return !expected && !text;
    int32_t length = 0;
    while (expected[length])
        ++length;
    if (arg.GetLength() != length)
        return false;
    for (int32_t i = 0; i < length; ++i) {
        if (text[i] != expected[i])
            return false;
    }
    return true;
}

MATCHER(IsNullString, "")
{
    return arg.GetBuffer() == nullptr;
}

} // namespace KwTest
