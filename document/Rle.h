#pragma once
// The byte-plane run-length code of the picture block: packets headed by a signed byte n, where 0..127 repeats
// the next byte n + 2 times (runs of 2 to 129) and -1..-128 copies the next -n bytes (literals of 1 to 128).

#include <cstddef>
#include <cstdint>

namespace Quorvane
{

// Encodes `length` (at least 1) source bytes; `destination` must hold 2 x length bytes, which the output never
// exceeds. Returns the number of bytes written.
size_t RleEncode(uint8_t* destination, const uint8_t* source, size_t length);

// Decodes packets until `length` source bytes are consumed, writing at most `capacity` bytes. Returns the number
// of bytes produced, or -1 when a packet would write past the destination or read past the source (nothing is
// read or written out of bounds either way). Bytes of the destination past those produced may be changed.
int64_t RleDecode(uint8_t* destination, size_t capacity, const uint8_t* source, size_t length);

}  // namespace Quorvane
