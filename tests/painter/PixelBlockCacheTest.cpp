#include "painter/PixelBlockCache.h"

#include "painter/Picture.h"

#include <gtest/gtest.h>

#include <thread>

using Painter::cPicture;
using Painter::cPixelBlockCache;

namespace
{

constexpr size_t kBig = cPixelBlockCache::kMinBlockBytes;

// 1024 x 256 Bgra32: exactly one large block.
constexpr int32_t kSide = 1024, kRows = 256;

TEST(PixelBlockCache, PicturesOfOneSizeReuseTheBufferOnlyWhileACacheIsInScope)
{
    const uint8_t* first = nullptr;
    {
        cPixelBlockCache cache(64 * kBig);
        cPicture a;
        ASSERT_TRUE(a.Create32(kSide, kRows));
        first = a.GetPixels();
        a.Free();
        EXPECT_EQ(cache.GetKeptCount(), 1u);
        EXPECT_EQ(cache.GetKeptBytes(), uint64_t(kSide) * kRows * 4);

        // Another size is a new buffer and leaves the kept one.
        cPicture other;
        ASSERT_TRUE(other.Create32(kSide, kRows + 1));
        EXPECT_NE(other.GetPixels(), first);
        EXPECT_EQ(cache.GetKeptCount(), 1u);

        cPicture b;
        ASSERT_TRUE(b.Create32(kSide, kRows));
        EXPECT_EQ(b.GetPixels(), first);
        EXPECT_EQ(cache.GetKeptCount(), 0u);

        // A picture freed on another thread goes back to the heap: that thread has no cache.
        std::thread([&b] { b.Free(); }).join();
        EXPECT_EQ(cache.GetKeptCount(), 0u);

        // Small pictures are left to the heap.
        cPicture small;
        ASSERT_TRUE(small.Create32(16, 16));
        small.Free();
        EXPECT_EQ(cache.GetKeptCount(), 0u);

        other.Free();
        EXPECT_EQ(cache.GetKeptCount(), 1u);
        cache.Trim();
        EXPECT_EQ(cache.GetKeptCount(), 0u);
        EXPECT_EQ(cache.GetKeptBytes(), 0u);
    }
    // Out of scope nothing is kept: a freed buffer cannot come back.
    uint8_t* block = cPixelBlockCache::Allocate(kBig);
    cPixelBlockCache::Release(block, kBig);
    cPixelBlockCache later(64 * kBig);
    uint8_t* again = cPixelBlockCache::Allocate(kBig);
    EXPECT_EQ(later.GetKeptCount(), 0u);
    cPixelBlockCache::Release(again, kBig);
    EXPECT_EQ(later.GetKeptCount(), 1u);
}

TEST(PixelBlockCache, TheLimitGivesBackTheOldestAndAnInnerScopeHidesTheOuter)
{
    cPixelBlockCache outer(3 * kBig);
    uint8_t* blocks[4];
    for (uint8_t*& block : blocks)
        block = cPixelBlockCache::Allocate(kBig);
    // A block larger than the limit is never kept.
    uint8_t* huge = cPixelBlockCache::Allocate(4 * kBig);
    cPixelBlockCache::Release(huge, 4 * kBig);
    EXPECT_EQ(outer.GetKeptCount(), 0u);

    for (uint8_t* block : blocks)
        cPixelBlockCache::Release(block, kBig);
    EXPECT_EQ(outer.GetKeptCount(), 3u);
    EXPECT_EQ(outer.GetKeptBytes(), 3 * kBig);
    // blocks[0] went; the newest comes first.
    EXPECT_EQ(cPixelBlockCache::Allocate(kBig), blocks[3]);
    {
        cPixelBlockCache inner(3 * kBig);
        uint8_t* fresh = cPixelBlockCache::Allocate(kBig);
        EXPECT_NE(fresh, blocks[1]);
        EXPECT_NE(fresh, blocks[2]);
        cPixelBlockCache::Release(fresh, kBig);
        EXPECT_EQ(inner.GetKeptCount(), 1u);
        EXPECT_EQ(outer.GetKeptCount(), 2u);
    }
    cPixelBlockCache::Release(blocks[3], kBig);
    EXPECT_EQ(outer.GetKeptCount(), 3u);
}

}  // namespace
