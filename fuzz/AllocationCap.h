#pragma once
// Included by exactly one file of a fuzz target: in the libFuzzer build, every form of new and delete is replaced
// so that a request above kAllocationCap throws bad_alloc (which the readers turn into a failure, as the entry
// points do) instead of ending the run at the fuzzer's memory cap. Everything else goes to malloc and free, which
// the sanitizer still watches. Targets need it where a small file may legitimately ask for a large picture: a
// scene's canvas gets a composite of the size the file gives, and text and shape layers draw their rasters while
// they are read.

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__clang__) && defined(__linux__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KW_FUZZ_ALLOCATION_CAP 1
#endif
#endif

#ifdef KW_FUZZ_ALLOCATION_CAP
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
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return Allocate(size, size_t(a));
}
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
