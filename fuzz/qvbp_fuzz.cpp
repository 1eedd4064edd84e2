// Fuzz target: a whole job file (header, watermark scene, job settings) read from memory. A job that loads must
// save, and what it saves must load and save again to the same bytes.
#include "batch/BatchSettings.h"
#include "document/QVFile.h"
#include "document/QVScene.h"

#include "AllocationCap.h"
#include "SceneCanvas.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace
{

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
    if (SceneCanvasTooLarge(data, size, false))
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
