#pragma once
// Number scanning shared by the settings accessor's back ends. Each works on a NUL-terminated UTF-16 text with the
// C library's rules for ASCII text, without its locale, and gives the same result in every build.

#include <cstdint>

namespace DataAccessorText {

// scanf's "%d": white space, an optional sign and at least one digit; values beyond 32 bits saturate. On success
// `p` moves behind the number; false, `p` and `value` unchanged, when no number starts there.
bool ScanInt(const char16_t*& p, int32_t& value);
// scanf's "%f": white space, then an optional sign and a decimal number with an optional exponent, or "inf",
// "infinity" or "nan" (any case), converted straight to a float.
bool ScanFloat(const char16_t*& p, float& value);
// atof: the longest number at the start of the text (after white space) as a double; 0 when there is none.
double ToDouble(const char16_t* text);

} // namespace DataAccessorText
