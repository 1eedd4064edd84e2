/*
 * Checks a byte run-length codec through both its encoder and its decoder. The cases show the
 * packet format: a control byte c from 0x00 to 0x7F repeats the next byte c+2 times, so 0x7F gives
 * 129 and 40 gives 42. A control byte from 0x80 to 0xFF copies the next 257−c bytes as they are,
 * so 0xFF copies one byte and 0x80 copies 128. The tests compare fixed planes against exact
 * packets, then round-trip random planes, then check that the decoder rejects streams that overrun
 * either buffer.
 */
#include "document/Rle.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using Quorvane::RleDecode;
using Quorvane::RleEncode;

namespace
{

std::vector<uint8_t> Encode(const std::vector<uint8_t>& plane)
{
    // The buffer is twice the plane, the bound the random test asserts; it is then cut to the
    // length the encoder returns.
    std::vector<uint8_t> out(plane.size() * 2);
    out.resize(RleEncode(out.data(), plane.data(), plane.size()));
    return out;
}

std::vector<uint8_t> Repeat(size_t count, uint8_t value)
{
    return std::vector<uint8_t>(count, value);
}

// Bytes that each differ from their neighbour.
std::vector<uint8_t> Alternating(size_t count)
{
    std::vector<uint8_t> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = uint8_t(i % 2 ? 0x55 : i % 251);
    return out;
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace

TEST(Rle, EncodesTheDocumentedSegmentation)
{
    const std::vector<uint8_t> lit128 = Alternating(128);
    const std::vector<uint8_t> lit129 = Alternating(129);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> plane;
        std::vector<uint8_t> packets;
    };
    // 130 equal bytes overflow the longest run, and 129 different bytes overflow the longest
    // literal; in both cases the last byte becomes a one-byte 0xFF literal.
    const Case cases[] = {
        {"one byte", {0x42}, {0xFF, 0x42}},
        {"129 equal", Repeat(129, 7), {0x7F, 7}},
        {"130 equal", Repeat(130, 7), {0x7F, 7, 0xFF, 7}},
        {"128 different", lit128, Concat({{0x80}, lit128})},
        {"129 different", lit129, Concat({{0x80}, lit128, {0xFF, lit129[128]}})},
        {"A B B", {'A', 'B', 'B'}, {0xFE, 'A', 'B', 0xFF, 'B'}},
        {"A B B B", {'A', 'B', 'B', 'B'}, {0xFE, 'A', 'B', 0x00, 'B'}},
        // 300 zeros: 129 + 129 + 42.
        {"zeros", Repeat(300, 0), {0x7F, 0, 0x7F, 0, 40, 0}},
        // 259 zeros: 129 + 129, then a single byte left over.
        {"zeros and one over", Repeat(259, 0), {0x7F, 0, 0x7F, 0, 0xFF, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.plane), c.packets) << c.name;
        std::vector<uint8_t> decoded(c.plane.size());
        // The decoder returns the number of bytes it wrote, which here is the whole plane.
        EXPECT_EQ(RleDecode(decoded.data(), decoded.size(), c.packets.data(), c.packets.size()),
                  int64_t(c.plane.size()))
            << c.name;
        EXPECT_EQ(decoded, c.plane) << c.name;
    }
}

// Planes mixing runs and literals of every length decode to themselves, and the output stays within twice the
// plane.
TEST(Rle, RandomPlanesRoundTrip)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> plane;
        // Planes are 1 to 2000 bytes long and built from spans of 1 to 300 bytes. A span is a run
        // of one value from 0 to 3, or random bytes. The random bytes come from 256 values, or
        // from only 3 values every third round, so short accidental runs appear inside literals.
        const size_t target = 1 + random() % 2000;
        while (plane.size() < target) {
            const size_t span = 1 + random() % 300;
            if (random() % 2) {
                plane.insert(plane.end(), span, uint8_t(random() % 4));
            } else {
                for (size_t i = 0; i < span; ++i)
                    plane.push_back(uint8_t(random() % (round % 3 ? 256 : 3)));
            }
        }
        // The last span can overshoot the target, so the plane is cut back to it.
        plane.resize(target);
        const std::vector<uint8_t> packets = Encode(plane);
        ASSERT_LE(packets.size(), plane.size() * 2);
        std::vector<uint8_t> decoded(plane.size());
        ASSERT_EQ(RleDecode(decoded.data(), decoded.size(), packets.data(), packets.size()), int64_t(plane.size()));
        ASSERT_EQ(decoded, plane) << "round " << round;
    }
}

// Packets that would write past the destination or read past the source are rejected; the bytes beyond the
// destination are never touched.
TEST(Rle, OverrunningStreamsAreRejected)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> packets;
        size_t capacity;
        int64_t result;
    };
    // 0x7F needs 129 bytes of room and 0xFD needs four literal bytes. A stream may end before the
    // capacity is filled and returns what it wrote: 2 for the short stream, 0 for the empty one.
    // Any overrun returns -1.
    const Case cases[] = {
        {"run past the plane", {0x7F, 1}, 128, -1},
        {"run exactly filling", {0x7F, 1}, 129, 129},
        {"literal past the plane", {0xFD, 1, 2, 3}, 2, -1},
        {"literal past the source", {0xFD, 1, 2}, 16, -1},
        {"run without its byte", {0x05}, 16, -1},
        {"second packet past the plane", {0x00, 1, 0x00, 2}, 3, -1},
        {"short stream", {0x00, 9}, 16, 2},
        {"empty stream", {}, 16, 0},
    };
    for (const Case& c : cases) {
        // Eight guard bytes of 0xEE past the capacity show whether the decoder wrote beyond it,
        // whether the stream is rejected or accepted.
        std::vector<uint8_t> buffer(c.capacity + 8, 0xEE);
        EXPECT_EQ(RleDecode(buffer.data(), c.capacity, c.packets.data(), c.packets.size()), c.result) << c.name;
        for (size_t i = c.capacity; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 0xEE) << c.name;
    }
}
