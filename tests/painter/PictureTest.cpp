#include "painter/Picture.h"

#include "base/ParallelFor.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <random>
#include <vector>

using Painter::cPicture;
using Painter::PixelFormat;
using PainterTest::cFakeMetadata;
using PainterTest::PixelAt;

namespace
{

constexpr auto kUnknown32 = static_cast<PixelFormat>(0x2007);  // 32 bits per pixel, unknown kind
constexpr auto kTwelveBits = static_cast<PixelFormat>(0x0C04);

TEST(Picture, StrideFollowsFormatAndWidth)
{
    struct Case {
        PixelFormat format;
        int32_t width, height, stride;
    };
    const Case cases[] = {
        {PixelFormat::Bgra32, 1, 1, 4},   {PixelFormat::Bgr24, 5, 2, 16},  // 15 raised to 16
        {PixelFormat::Indexed4, 9, 1, 8},                                   // 4.5 bytes make 5, raised to 8
        {PixelFormat::Indexed4, 1, 1, 4}, {PixelFormat::Indexed8, 1, 1, 4}, {PixelFormat::Rgb16, 3, 1, 8},
        {PixelFormat::Bgrx32, 3, 2, 12},  {PixelFormat::Bgra32, 32767, 1, 131068},
    };
    for (const Case& c : cases) {
        cPicture picture;
        ASSERT_TRUE(picture.Create(c.format, c.width, c.height));
        EXPECT_EQ(picture.GetStride(), c.stride) << std::hex << int(c.format) << std::dec << " width " << c.width;
        EXPECT_EQ(picture.GetClip(), cRect(0, 0, c.width, c.height));
        EXPECT_TRUE(picture.OwnsPixels());
    }
}

TEST(Picture, CreateFailuresAndTheSameSizeShortcut)
{
    cPicture picture = PainterTest::MakeFilled(3, 2, 0xFF112233);
    const uint8_t* pixels = picture.GetPixels();

    // A bad size leaves the picture as it was.
    const std::pair<int32_t, int32_t> badSizes[] = {{0, 2}, {3, -1}, {32768, 2}, {3, 32768}};
    for (auto [w, h] : badSizes) {
        EXPECT_FALSE(picture.Create(PixelFormat::Bgra32, w, h));
        EXPECT_EQ(picture.GetPixels(), pixels);
        EXPECT_EQ(picture.GetWidth(), 3);
        EXPECT_EQ(PixelAt(picture, 2, 1), 0xFF112233u);
    }
    // The same format and size keep the buffer and its contents.
    EXPECT_TRUE(picture.Create(PixelFormat::Bgra32, 3, 2));
    EXPECT_EQ(picture.GetPixels(), pixels);
    EXPECT_EQ(PixelAt(picture, 2, 1), 0xFF112233u);
    EXPECT_TRUE(picture.Create32(3, 2));
    EXPECT_EQ(picture.GetPixels(), pixels);

    // 12 bits per pixel: false, and the picture is empty.
    picture.SetMetadata(new cFakeMetadata(6));
    EXPECT_FALSE(picture.Create(kTwelveBits, 3, 2));
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetMetadata(), nullptr);
    EXPECT_EQ(cFakeMetadata::LiveCount(), 0);
    // Drawing on the emptied picture touches nothing.
    picture.FillRect(cRect(0, 0, 3, 2), 0xFFFFFFFF);
    picture.PutPixel(1, 1, 0xFFFFFFFF);
}

TEST(Picture, CreateOnAViewAllocatesItsOwnBuffer)
{
    cPicture owner = PainterTest::MakeFilled(4, 3, 0xFF0000FF);
    cPicture view;
    view.Attach(owner, false);
    EXPECT_EQ(view.GetPixels(), owner.GetPixels());
    EXPECT_FALSE(view.OwnsPixels());

    ASSERT_TRUE(view.Create(PixelFormat::Bgra32, 4, 3));
    EXPECT_NE(view.GetPixels(), owner.GetPixels());
    EXPECT_TRUE(view.OwnsPixels());
    view.Fill(0);
    EXPECT_EQ(PixelAt(owner, 3, 2), 0xFF0000FFu);
}

TEST(Picture, ConvertPixelsTable)
{
    const uint32_t palette[3] = {0x00102030, 0x12405060, 0xFF708090};
    struct Case {
        const char* name;
        PixelFormat format;
        int32_t width, height, stride;
        std::vector<uint8_t> bytes;
        bool withPalette;
        bool result;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        // Even pixels in the high nibble; an odd width uses the high nibble of the last byte.
        {"Indexed4 grey", PixelFormat::Indexed4, 3, 1, 2, {0xF1, 0x2E}, false, true, {0xFFFFFFFF, 0xFF111111, 0xFF222222}},
        // Entries get alpha 255; index 3 is past the three entries: opaque black.
        {"Indexed4 palette", PixelFormat::Indexed4, 3, 1, 2, {0x13, 0x20}, true, true, {0xFF405060, 0xFF000000, 0xFF708090}},
        {"Indexed8 grey", PixelFormat::Indexed8, 2, 1, 2, {0x80, 0x00}, false, true, {0xFF808080, 0xFF000000}},
        {"Indexed8 palette", PixelFormat::Indexed8, 2, 2, 2, {0, 1, 2, 200}, true, true, {0xFF102030, 0xFF405060, 0xFF708090, 0xFF000000}},
        // 5-bit values repeat their top bits below themselves: 31 is 255, 16 is 132, 1 is 8.
        {"Rgb15", PixelFormat::Rgb15, 3, 1, 6, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x80}, false, true, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}},
        // Bit 15 ignored; stride 5 is taken down to 4.
        {"Rgb16 stride", PixelFormat::Rgb16, 2, 2, 5, {0xFF, 0xFF, 0x21, 0x04, 0x00, 0x80, 0x10, 0x42, 0x00}, false, true, {0xFFFFFFFF, 0xFF080808, 0xFF000000, 0xFF848484}},
        {"Bgr24", PixelFormat::Bgr24, 2, 1, 8, {1, 2, 3, 4, 5, 6, 0xEE, 0xEE}, false, true, {0xFF030201, 0xFF060504}},
        {"Bgr24 wide", PixelFormat::Bgr24, 5, 1, 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xEE}, false, true,
         {0xFF030201, 0xFF060504, 0xFF090807, 0xFF0C0B0A, 0xFF0F0E0D}},
        // The fourth byte is replaced by 255; stride 9 is taken down to 8.
        {"Bgrx32 stride", PixelFormat::Bgrx32, 1, 2, 9, {1, 2, 3, 0, 0xEE, 0xEE, 0xEE, 0xEE, 4, 5, 6, 7}, false, true, {0xFF030201, 0xFF060504}},
        {"Bgra32 keeps alpha", PixelFormat::Bgra32, 1, 1, 4, {1, 2, 3, 4}, false, true, {0x04030201}},
        // An unknown source converts nothing and says so.
        {"unknown", kUnknown32, 1, 1, 4, {1, 2, 3, 4}, false, false, {0xDEADBEEF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cPicture picture = PainterTest::MakeFilled(c.width, c.height, 0xDEADBEEF);
        EXPECT_EQ(picture.ConvertPixels(c.bytes.data(), c.withPalette ? palette : nullptr, 3, c.format, c.stride), c.result);
        EXPECT_EQ(PainterTest::PixelsOf(picture), c.expected);
    }
}

TEST(Picture, LargeConversionsAreTheSameOnOneAndEightThreads)
{
    // Pictures large enough to be converted in row bands on the pool, with odd widths and
    // padded source rows; palettes shorter than the indexes, and no palette (grey levels).
    const struct
    {
        PixelFormat format;
        uint32_t paletteCount;
    } cases[] = {{PixelFormat::Indexed4, 0},  {PixelFormat::Indexed4, 9}, {PixelFormat::Indexed8, 0},
                 {PixelFormat::Indexed8, 200}, {PixelFormat::Rgb15, 0},    {PixelFormat::Rgb16, 0},
                 {PixelFormat::Bgr24, 0},      {PixelFormat::Bgrx32, 0},   {PixelFormat::Bgra32, 0}};
    std::mt19937 random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.format));
        cPicture source;
        ASSERT_TRUE(source.Create(c.format, 613, 431));
        for (int32_t y = 0; y < source.GetHeight(); ++y)
            for (int32_t i = 0; i < source.GetStride(); ++i)
                source.GetRow(y)[i] = static_cast<uint8_t>(random());
        uint32_t* palette = source.SetPaletteSize(c.paletteCount);
        for (uint32_t i = 0; i < c.paletteCount; ++i)
            palette[i] = random() & 0x00FFFFFFu;

        cPicture one, eight;
        Thread::SetPoolThreadCount(1);
        EXPECT_TRUE(one.CopyFrom(source));
        Thread::SetPoolThreadCount(8);
        EXPECT_TRUE(eight.CopyFrom(source));
        Thread::SetPoolThreadCount(0);
        EXPECT_TRUE(PainterTest::SamePixels(one, eight));
    }
}

TEST(Picture, ConvertPixelsIntoAnotherFormatThanBgra32Fails)
{
    cPicture picture;
    ASSERT_TRUE(picture.Create(PixelFormat::Bgr24, 2, 1));
    const uint8_t bytes[8] = {};
    EXPECT_FALSE(picture.ConvertPixels(bytes, nullptr, 0, PixelFormat::Bgra32, 8));
    // Equal formats are copied byte for byte, whatever the format.
    const uint8_t bgr[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(picture.ConvertPixels(bgr, nullptr, 0, PixelFormat::Bgr24, 6));
    EXPECT_EQ(std::memcmp(picture.GetPixels(), bgr, 6), 0);
}

TEST(Picture, CopiesComeOutAsBgra32)
{
    cPicture bgr;
    ASSERT_TRUE(bgr.Create(PixelFormat::Bgr24, 3, 2));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t i = 0; i < 9; ++i)
            bgr.GetRow(y)[i] = static_cast<uint8_t>(10 * y + i);
    bgr.SetPalette(std::vector<uint32_t>{7, 8}.data(), 2);

    cPicture copy(bgr);
    EXPECT_EQ(copy.GetFormat(), PixelFormat::Bgra32);
    EXPECT_EQ(PainterTest::PixelsOf(copy), (std::vector<uint32_t>{0xFF020100, 0xFF050403, 0xFF080706, 0xFF0C0B0A,
                                                                  0xFF0F0E0D, 0xFF121110}));
    EXPECT_EQ(copy.GetPaletteCount(), 2u);

    cPicture assigned = PainterTest::MakeFilled(1, 1, 0);
    assigned = bgr;
    EXPECT_TRUE(PainterTest::SamePixels(copy, assigned));
    assigned = cPicture();
    EXPECT_TRUE(assigned.IsEmpty());
    EXPECT_EQ(assigned.GetPaletteCount(), 0u);
    assigned = assigned;
    EXPECT_TRUE(assigned.IsEmpty());

    // A copy of an unknown format fails, and the target ends empty.
    cPicture unknown;
    ASSERT_TRUE(unknown.Create(kUnknown32, 2, 2));
    cPicture target = PainterTest::MakeFilled(2, 2, 0);
    EXPECT_FALSE(target.CopyFrom(unknown));
    EXPECT_TRUE(target.IsEmpty());

    // Copying a picture onto itself converts it in place.
    EXPECT_TRUE(bgr.CopyFrom(bgr));
    EXPECT_EQ(bgr.GetFormat(), PixelFormat::Bgra32);
    EXPECT_TRUE(PainterTest::SamePixels(copy, bgr));
}

TEST(Picture, PaletteGrowth)
{
    cPicture picture;
    // Grow step 0: the capacity doubles, starting from 1.
    const std::pair<uint32_t, uint32_t> doubling[] = {{1, 1}, {2, 2}, {3, 4}, {5, 8}, {4, 8}, {17, 24}};
    for (auto [count, capacity] : doubling) {
        uint32_t* entries = picture.SetPaletteSize(count);
        entries[count - 1] = count;
        EXPECT_EQ(picture.GetPaletteCapacity(), capacity) << count;
        EXPECT_EQ(picture.GetPaletteCount(), count);
    }
    // The entries survive growth.
    EXPECT_EQ(picture.GetPalette()[4], 5u);
    EXPECT_EQ(picture.GetPalette()[16], 17u);

    cPicture stepped;
    stepped.SetPaletteGrowStep(10);
    stepped.SetPaletteSize(3);
    EXPECT_EQ(stepped.GetPaletteCapacity(), 10u);
    stepped.SetPaletteSize(25);
    EXPECT_EQ(stepped.GetPaletteCapacity(), 30u);

    // Copying a palette grows the target by its own step, then takes the source's step.
    const uint32_t entries[3] = {1, 2, 3};
    cPicture source = PainterTest::MakeFilled(1, 1, 0);
    source.SetPaletteGrowStep(7);
    source.SetPalette(entries, 3);
    EXPECT_EQ(source.GetPaletteCapacity(), 7u);
    cPicture copy(source);
    EXPECT_EQ(copy.GetPaletteCapacity(), 3u);  // from capacity 0 the step is 1
    EXPECT_EQ(copy.GetPaletteGrowStep(), 7u);
    EXPECT_EQ(std::vector<uint32_t>(copy.GetPalette(), copy.GetPalette() + 3), std::vector<uint32_t>(entries, entries + 3));

    // 2^30 entries are never allocated.
    cPicture huge;
    EXPECT_THROW(huge.SetPaletteSize(1u << 30), std::bad_alloc);
    EXPECT_EQ(huge.GetPaletteCapacity(), 0u);

    // Free releases the storage but keeps the grow step.
    stepped.Free();
    EXPECT_EQ(stepped.GetPaletteCapacity(), 0u);
    EXPECT_EQ(stepped.GetPaletteGrowStep(), 10u);
}

// Every block (pixels, palette, metadata) must be freed exactly once: the sanitizer build
// reports double frees and leaks, the live count catches metadata leaks everywhere.
TEST(Picture, OwnershipOfPixelsPaletteAndMetadata)
{
    const uint32_t entries[2] = {0x111111, 0x222222};
    {
        cPicture a = PainterTest::MakeFilled(5, 4, 0xFF123456);
        a.SetPalette(entries, 2);
        a.SetMetadata(new cFakeMetadata(3));
        const uint8_t* pixels = a.GetPixels();

        // The move: b takes everything, a ends empty.
        cPicture b;
        b.TakeFrom(a);
        EXPECT_EQ(b.GetPixels(), pixels);
        EXPECT_TRUE(b.OwnsPixels());
        EXPECT_EQ(b.GetPaletteCount(), 2u);
        EXPECT_NE(b.GetMetadata(), nullptr);
        EXPECT_TRUE(a.IsEmpty());
        EXPECT_EQ(a.GetWidth(), 0);
        EXPECT_EQ(a.GetPalette(), nullptr);
        EXPECT_EQ(a.GetPaletteCount(), 0u);
        EXPECT_EQ(a.GetMetadata(), nullptr);
        EXPECT_EQ(cFakeMetadata::LiveCount(), 1);

        // A view shares the pixels but has its own palette entries and metadata.
        cPicture view;
        view.Attach(b, false);
        EXPECT_EQ(view.GetPixels(), pixels);
        EXPECT_NE(view.GetPalette(), b.GetPalette());
        EXPECT_EQ(view.GetPalette()[1], 0x222222u);
        EXPECT_NE(view.GetMetadata(), b.GetMetadata());
        EXPECT_EQ(view.GetMetadata()->GetOrientation(), 3u);
        EXPECT_EQ(cFakeMetadata::LiveCount(), 2);

        // Copies and assignment clone the metadata.
        cPicture c(b);
        cPicture d;
        d = view;
        d = c;
        EXPECT_EQ(cFakeMetadata::LiveCount(), 4);
        EXPECT_TRUE(PainterTest::SamePixels(b, d));

        // Replacing and copying metadata delete what they replace.
        c.SetMetadata(new cFakeMetadata(8));
        EXPECT_EQ(cFakeMetadata::LiveCount(), 4);
        c.CopyMetadata(cPicture());
        EXPECT_EQ(c.GetMetadata(), nullptr);
        EXPECT_EQ(cFakeMetadata::LiveCount(), 3);
        d.TakeFrom(d);
        EXPECT_FALSE(d.IsEmpty());
    }
    EXPECT_EQ(cFakeMetadata::LiveCount(), 0);
}

TEST(Picture, FreeKeepsFormatStrideAndClip)
{
    cPicture picture;
    ASSERT_TRUE(picture.Create(PixelFormat::Bgr24, 5, 2));
    picture.Free();
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetHeight(), 0);
    EXPECT_EQ(picture.GetFormat(), PixelFormat::Bgr24);
    EXPECT_EQ(picture.GetStride(), 16);
    EXPECT_EQ(picture.GetClip(), cRect(0, 0, 5, 2));
    EXPECT_EQ(picture.GetRect(), cRect());
}

}  // namespace
