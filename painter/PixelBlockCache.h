#pragma once
// Large pixel buffers kept for reuse by one thread.
//
// A thread that makes and drops pictures of the same size over and over (the preview's worker, one refresh after
// another) would hand every large buffer back to the system and ask for a new one a moment later: each of those calls
// maps or unmaps tens of megabytes, which holds the process's memory locks and stalls every other thread that needs a
// page meanwhile. While a cache is in scope on a thread, pictures created on that thread take a kept buffer of exactly
// their byte size when there is one, and large buffers freed on that thread are kept instead of being given back,
// within the cache's limit (the oldest go first). Buffers are plain heap blocks either way: a picture made from a kept
// buffer may be freed on any thread.
//
// Without a cache in scope (every other thread, the batch) buffers come from and go back to the heap as always.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Painter
{

class cPixelBlockCache
{
public:
    // Buffers smaller than this go to the heap: the heap reuses them cheaply by itself.
    static constexpr size_t kMinBlockBytes = size_t(1) << 20;

    // The calling thread's cache from now until it goes (an outer one comes back then), keeping at most maxBytes.
    explicit cPixelBlockCache(uint64_t maxBytes);
    // Gives every kept buffer back.
    ~cPixelBlockCache();
    cPixelBlockCache(const cPixelBlockCache&) = delete;
    cPixelBlockCache& operator=(const cPixelBlockCache&) = delete;

    // Gives every kept buffer back.
    void Trim();
    uint64_t GetKeptBytes() const { return m_keptBytes; }
    size_t GetKeptCount() const { return m_blocks.size(); }

    // The calling thread's cache; null when none is in scope.
    static const cPixelBlockCache* GetCurrent();

    // A buffer of size bytes: a kept one of exactly that size from the calling thread's cache, else a new heap block
    // (throws bad_alloc when there is no memory).
    static uint8_t* Allocate(size_t size);
    // Gives back a buffer of size bytes from Allocate: kept by the calling thread's cache when it is large enough and
    // fits the limit, else deleted.
    static void Release(uint8_t* block, size_t size);

private:
    struct cBlock
    {
        uint8_t* pixels;
        size_t size;
    };
    uint8_t* Take(size_t size);
    bool Keep(uint8_t* block, size_t size);

    uint64_t m_maxBytes;
    uint64_t m_keptBytes = 0;
    // Oldest first.
    std::vector<cBlock> m_blocks;
    cPixelBlockCache* m_outer;
};

}  // namespace Painter
