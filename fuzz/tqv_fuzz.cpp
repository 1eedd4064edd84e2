// Fuzz target: a layered document held in memory. Whatever loads must save, and the saved form must be stable: it
// loads again and saves to the very same bytes.
#include "document/QVFile.h"
#include "document/QVScene.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

// Text and shape layers draw their rasters while they are read, at the sizes the file gives, and the canvas gets a
// composite of its size: legitimate documents of a few hundred bytes can ask for pictures of any size up to the
// largest side. Under the fuzzer a single allocation above its memory cap ends the run, so in the libFuzzer build
// every form of new and delete is replaced here: requests above kAllocationCap throw bad_alloc, which the load
// turns into a failure as the entry points do. Everything else goes to malloc and free, which the sanitizer still
// watches.
#if defined(__clang__) && defined(__linux__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KW_TQV_FUZZ_ALLOCATOR 1
#endif
#endif

#ifdef KW_TQV_FUZZ_ALLOCATOR
namespace
{

constexpr size_t kAllocationCap = size_t(256) << 20;

void* Allocate(size_t size, size_t alignment)
{
    if (size > kAllocationCap)
        return nullptr;
    if (size == 0)
        size = 1;
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    void* p = nullptr;
    return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}

void* AllocateOrThrow(size_t size, size_t alignment)
{
    void* p = Allocate(size, alignment);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](size_t size) { return AllocateOrThrow(size, 0); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new(size_t size, std::align_val_t a) { return AllocateOrThrow(size, size_t(a)); }
void* operator new[](size_t size, std::align_val_t a) { return AllocateOrThrow(size, size_t(a)); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return Allocate(size, size_t(a)); }
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return Allocate(size, size_t(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#endif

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
