#pragma once
// Conversions between byte encodings and UTF-16. The UTF-8 decoder is our own on every platform, so that both
// builds decode alike: each invalid sequence (its longest valid beginning, or one stray byte) becomes U+FFFD,
// overlong forms, surrogates and values above U+10FFFF count as invalid, and characters above U+FFFF become
// surrogate pairs.
//
// Each function replaces `out` and returns true, or returns false and leaves `out` unchanged when the result
// does not fit a string or cannot be allocated. Zero input bytes give the allocated empty string.

#include <cstddef>

#include "base/String.h"
#include "base/WideString.h"

namespace Container {

bool Utf8ToWide(const char* bytes, size_t count, cWideString& out);
// NUL-terminated form; a null text gives the null string.
bool Utf8ToWide(const char* text, cWideString& out);

// Unpaired surrogates become U+FFFD.
bool WideToUtf8(const char16_t* units, size_t count, cString& out);
// NUL-terminated form; a null text gives the null string.
bool WideToUtf8(const char16_t* text, cString& out);

// Windows-1252; the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control of the same value.
bool Cp1252ToWide(const char* bytes, size_t count, cWideString& out);

// The ANSI code page: the system's code page on Windows, Windows-1252 elsewhere.
bool AnsiToWide(const char* bytes, size_t count, cWideString& out);

} // namespace Container
