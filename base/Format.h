#pragma once
// Our own printf-style formatter for UTF-16 text. It gives the same result on every platform: the C libraries'
// wide printf functions disagree about %s, and numbers must not depend on the locale.

#include <cstdarg>
#include <cstdint>

namespace Container {

// Longest text a formatted string holds.
constexpr int32_t kFormatMaxLength = 1022;

// Conversions: %s (const char16_t*, null prints nothing), %S (const char*, each byte becomes the UTF-16 unit of
// the same value), %d %i (int), %u %x %X (unsigned int), %c (a UTF-16 unit passed as int), %f (double),
// %% (a percent sign). Flags '-', '0', '+', ' '; a width and a precision, each as digits or '*'
// (values above 2048 count as 2048).
// A conversion it does not know is copied to the output as written and takes no argument.
//
// Writes at most capacity - 1 units and a NUL into `out`; a longer result is cut. Returns the number of units
// written without the NUL (0 when capacity < 1, in which case nothing is written).
int32_t FormatText(char16_t* out, int32_t capacity, const char16_t* format, va_list args);

} // namespace Container
