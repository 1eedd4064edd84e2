#pragma once
// Whole text files and text bytes decoded by their byte-order mark.

#include <cstddef>

#include "base/WideString.h"

namespace Storage {

// Decodes the bytes of a whole text by its mark, which is never part of the text; line ends stay as they are.
//   FF FE     UTF-16 little-endian: the (size - 2) / 2 units that follow (a final odd byte is ignored).
//   FE FF     UTF-16 big-endian: the same units, each with its two bytes swapped.
//   EF BB BF  UTF-8: the bytes that follow.
//   else      every byte, the first ones included, in the ANSI code page (also one or two bytes without a mark).
// UTF-16 sets `out` to exactly the units, also when there are none. When 0 bytes are given, or UTF-8 or ANSI give
// no characters, `out` is left as it was. True unless the text cannot be held (allocation); `out` is then unchanged.
bool DecodeText(const unsigned char* bytes, size_t size, Container::cWideString& out);

// Reads the whole file at `path` and decodes it with DecodeText; an empty file leaves `out` as it was. False when
// the file cannot be opened, or when bytes of a UTF-8 or ANSI file cannot be read (a UTF-16 file keeps the units
// that arrived).
bool ReadTextFile(Container::cWideString& out, const char16_t* path);

} // namespace Storage
