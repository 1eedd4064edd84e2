#include "document/Rle.h"

#include <cstring>

namespace Quorvane
{

namespace
{

constexpr size_t kLongestRun = 129;
constexpr size_t kLongestLiteral = 128;
// Packets are copied in whole 16-byte chunks when this many bytes are left on both sides (the longest packet's
// bytes rounded up to 16).
constexpr size_t kChunkSlack = 144;

}  // namespace

// The encoder's segmentation: at each sequence start, two equal bytes begin a run that takes every following equal
// byte up to 129; otherwise a literal takes bytes while each differs from the one before it, up to 128. A byte
// equal to the literal's last byte thus ends the literal (that last byte stays in it) and starts a new sequence,
// and a lone byte at the end is a literal of one.
size_t RleEncode(uint8_t* destination, const uint8_t* source, size_t length)
{
    uint8_t* out = destination;
    size_t i = 0;
    while (i < length) {
        const uint8_t first = source[i];
        if (i + 1 < length && source[i + 1] == first) {
            size_t j = i + 2;
            const size_t end = length - i > kLongestRun ? i + kLongestRun : length;
            while (j < end && source[j] == first)
                ++j;
            *out++ = uint8_t(j - i - 2);
            *out++ = first;
            i = j;
        } else {
            size_t j = i + 1;
            const size_t end = length - i > kLongestLiteral ? i + kLongestLiteral : length;
            while (j < end && source[j] != source[j - 1])
                ++j;
            const size_t count = j - i;
            *out++ = uint8_t(-int32_t(count));
            std::memcpy(out, source + i, count);
            out += count;
            i = j;
        }
    }
    return size_t(out - destination);
}

int64_t RleDecode(uint8_t* destination, size_t capacity, const uint8_t* source, size_t length)
{
    size_t in = 0;
    size_t out = 0;
    while (in < length) {
        const int8_t header = int8_t(source[in]);
        if (header >= 0) {
            const size_t count = size_t(header) + 2;
            if (length - in < 2 || capacity - out < count)
                return -1;
            uint8_t* to = destination + out;
            if (capacity - out >= kChunkSlack) {
                // Whole 16-byte chunks: the bytes written past the run lie inside the destination and are
                // overwritten by the packets that follow (or left beyond what was produced).
                uint8_t chunk[16];
                std::memset(chunk, source[in + 1], 16);
                for (size_t i = 0; i < count; i += 16)
                    std::memcpy(to + i, chunk, 16);
            } else {
                std::memset(to, source[in + 1], count);
            }
            in += 2;
            out += count;
        } else {
            const size_t count = size_t(-int32_t(header));
            if (length - in - 1 < count || capacity - out < count)
                return -1;
            const uint8_t* from = source + in + 1;
            uint8_t* to = destination + out;
            if (capacity - out >= kChunkSlack && length - in - 1 >= kChunkSlack) {
                // Whole 16-byte chunks, reading and writing at most 15 bytes past the literal, both inside their
                // buffers.
                for (size_t i = 0; i < count; i += 16)
                    std::memcpy(to + i, from + i, 16);
            } else {
                std::memcpy(to, from, count);
            }
            in += 1 + count;
            out += count;
        }
    }
    return int64_t(out);
}

}  // namespace Quorvane
