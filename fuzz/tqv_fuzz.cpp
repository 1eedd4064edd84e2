// Fuzz target: a layered document held in memory. Whatever loads must save, and the saved form must be stable: it
// loads again and saves to the very same bytes.
#include "document/QVFile.h"
#include "document/QVScene.h"

#include "AllocationCap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace
{

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

uint32_t LoadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The scene's canvas gets a composite picture of its size, which no byte count bounds (a document may hold only a
// text layer on a large canvas). Inputs whose canvas is larger than 16 M pixels are passed over, so that the
// replay builds (without the capped allocator) stay small too.
bool CanvasTooLarge(const uint8_t* data, size_t size)
{
    if (size < 8)
        return false;
    size_t at = 8 + (LoadU32(data + 4) == 0 ? 16 : 2);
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

bool Save(const Quorvane::cQVScene& scene, std::vector<uint8_t>& out)
{
    Quorvane::cQVFile file;
    file.AttachSink(&out);
    return file.WriteDocument(scene);
}

bool Load(const std::vector<uint8_t>& bytes, Quorvane::cQVScene& scene)
{
    Quorvane::cQVFile file;
    file.AttachMemory(bytes.data(), bytes.size());
    return file.ReadDocument(scene);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (CanvasTooLarge(data, size))
        return 0;
    Quorvane::cQVScene scene;
    Quorvane::cQVFile file;
    file.AttachMemory(data, size);
    try {
        if (!file.ReadDocument(scene))
            return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }

    std::vector<uint8_t> first;
    Require(Save(scene, first));
    Quorvane::cQVScene again;
    Require(Load(first, again));
    std::vector<uint8_t> second;
    Require(Save(again, second));
    Require(first == second);
    return 0;
}
