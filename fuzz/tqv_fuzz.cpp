// Fuzz target: a layered document held in memory. Whatever loads must save, and the saved form must be stable: it
// loads again and saves to the very same bytes.
#include "document/QVFile.h"
#include "document/QVScene.h"

#include "AllocationCap.h"
#include "SceneCanvas.h"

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
    if (SceneCanvasTooLarge(data, size, size >= 8 && LoadU32(data + 4) == 0))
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
