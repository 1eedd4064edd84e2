/*
 * Keeps large freed buffers per thread for reuse. Each cache links itself into a thread-local
 * chain through m_outer when it is made and unlinks itself when it goes, so caches on one thread
 * must end in reverse order of creation. The static Allocate and Release use only the innermost
 * cache, which matches buffers by exact byte size in an oldest-first list bounded by m_maxBytes.
 */
#include "painter/PixelBlockCache.h"

#include <new>

namespace Painter
{

namespace
{
thread_local cPixelBlockCache* tCurrent = nullptr;
}

cPixelBlockCache::cPixelBlockCache(uint64_t maxBytes) : m_maxBytes(maxBytes), m_outer(tCurrent)
{
    tCurrent = this;
}

cPixelBlockCache::~cPixelBlockCache()
{
    tCurrent = m_outer;
    Trim();
}

void cPixelBlockCache::Trim()
{
    for (const cBlock& block : m_blocks)
        delete[] block.pixels;
    m_blocks.clear();
    m_keptBytes = 0;
}

const cPixelBlockCache* cPixelBlockCache::GetCurrent()
{
    return tCurrent;
}

uint8_t* cPixelBlockCache::Allocate(size_t size)
{
    if (tCurrent != nullptr && size >= kMinBlockBytes) {
        if (uint8_t* kept = tCurrent->Take(size))
            return kept;
    }
    return new uint8_t[size];
}

void cPixelBlockCache::Release(uint8_t* block, size_t size)
{
    if (block == nullptr)
        return;
    if (tCurrent != nullptr && size >= kMinBlockBytes && tCurrent->Keep(block, size))
        return;
    delete[] block;
}

uint8_t* cPixelBlockCache::Take(size_t size)
{
    // The newest of that size: the one most likely still in the processor's caches.
    for (size_t i = m_blocks.size(); i-- > 0;) {
        if (m_blocks[i].size == size) {
            uint8_t* pixels = m_blocks[i].pixels;
            m_blocks.erase(m_blocks.begin() + static_cast<ptrdiff_t>(i));
            m_keptBytes -= size;
            return pixels;
        }
    }
    return nullptr;
}

bool cPixelBlockCache::Keep(uint8_t* block, size_t size)
{
    if (size > m_maxBytes)
        return false;
    try {
        // Reserving first lets a failure return false before any kept buffer is evicted, and it
        // keeps the push_back below from throwing.
        m_blocks.reserve(m_blocks.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The loop ends because size is at most m_maxBytes; at worst every kept buffer goes.
    while (m_keptBytes + size > m_maxBytes) {
        delete[] m_blocks.front().pixels;
        m_keptBytes -= m_blocks.front().size;
        m_blocks.erase(m_blocks.begin());
    }
    m_blocks.push_back(cBlock{block, size});
    m_keptBytes += size;
    return true;
}

}  // namespace Painter
