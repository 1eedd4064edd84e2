#pragma once
// Scenes of the document and job fuzz targets: a scene's canvas gets a composite picture of its size, which no byte
// count bounds (a document may hold only a text layer on a large canvas). Inputs whose canvas is larger than 16 M
// pixels are passed over, so that the replay builds (without the capped allocator) stay small too.

#include <cstddef>
#include <cstdint>

namespace
{

uint32_t LoadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The scene block follows the 8-byte header: its version (2 bytes, or a 16-byte record in the legacy layout), the
// name (a uint32 count of UTF-16 units and the units), then the canvas width and height.
bool SceneCanvasTooLarge(const uint8_t* data, size_t size, bool legacy)
{
    size_t at = 8 + (legacy ? 16 : 2);
    if (size < at + 4)
        return false;
    const uint64_t nameBytes = uint64_t(LoadU32(data + at)) * 2;
    if (nameBytes > size - at - 4 || size - at - 4 - nameBytes < 8)
        return false;
    at += 4 + size_t(nameBytes);
    const int32_t width = int32_t(LoadU32(data + at));
    const int32_t height = int32_t(LoadU32(data + at + 4));
    return width > 0 && height > 0 && uint64_t(width) * uint64_t(height) > (uint64_t(1) << 24);
}

}  // namespace
