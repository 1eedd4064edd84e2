// Fuzz target: a whole job file (header, watermark scene, job settings) read from memory. A job that loads must
// save, and what it saves must load and save again to the same bytes.
#include "batch/BatchSettings.h"
#include "document/QVFile.h"
#include "document/QVScene.h"

#include "AllocationCap.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace
{

uint32_t LoadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The watermark scene's canvas gets a composite picture of its size, which no byte count bounds. Inputs whose
// canvas is larger than 16 M pixels are passed over, so that the replay builds (without the capped allocator) stay
// small too. Job files never use the legacy layout: the scene block starts with a uint16 version.
bool CanvasTooLarge(const uint8_t* data, size_t size)
{
    size_t at = 8 + 2;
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

std::vector<uint8_t> SaveOrTrap(const cBatchSettings& job, const Quorvane::cQVScene& scene)
{
    std::vector<uint8_t> bytes;
    Quorvane::cQVFile file;
    file.AttachSink(&bytes);
    if (!file.WriteJob(job, scene))
        __builtin_trap();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (CanvasTooLarge(data, size))
        return 0;
    cBatchSettings job;
    Quorvane::cQVScene scene;
    try {
        Quorvane::cQVFile file;
        file.AttachMemory(data, size);
        if (!file.ReadJob(job, scene))
            return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const std::vector<uint8_t> first = SaveOrTrap(job, scene);

    cBatchSettings again;
    Quorvane::cQVScene againScene;
    Quorvane::cQVFile file;
    file.AttachMemory(first.data(), first.size());
    if (!file.ReadJob(again, againScene))
        __builtin_trap();
    if (SaveOrTrap(again, againScene) != first)
        __builtin_trap();
    return 0;
}
