// The kit image's operations and the keyed transparency of GIF and SKA output.
#include "PfTestFiles.h"

#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/OctreeQuantizer.h"

#include <gtest/gtest.h>

#include <set>

using Painter::cPicture;
using PictureFile::cCxImageFile;
using PictureFile::cKitColour;
using PictureFile::cKitImage;
using PictureFile::cOctreeQuantizer;

namespace
{

// Packs a colour as 0xRRGGBB with blue in the low byte and ignores the fourth field, so tests
// compare colours as plain numbers; palette entry {4, 5, 6, 0} gives 0x060504.
uint32_t Value(const cKitColour& c)
{
    return uint32_t(c.blue) | (uint32_t(c.green) << 8) | (uint32_t(c.red) << 16);
}

// Three palette pixels, indices 2, 1, 0, are raised to 24 bits: each becomes its entry's blue,
// green, red bytes, the transparent index and its colour survive, and the palette alphas 128, 0
// and 255 move into a per-pixel alpha row.
TEST(KitImage, RaiseKeepsColoursTransparentColourAndPaletteAlpha)
{
    cKitImage image;
    ASSERT_TRUE(image.Create(3, 1, 8));
    image.SetPaletteColour(0, cKitColour{1, 2, 3, 255});
    image.SetPaletteColour(1, cKitColour{4, 5, 6, 0});
    image.SetPaletteColour(2, cKitColour{7, 8, 9, 128});
    image.GetRow(0)[0] = 2;
    image.GetRow(0)[1] = 1;
    image.GetRow(0)[2] = 0;
    image.SetTransparentIndex(1);
    image.SetAlphaPaletteEnabled(true);
    ASSERT_TRUE(image.IncreaseBpp(24));
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    const uint8_t* row = image.GetRow(0);
    EXPECT_EQ(std::vector<uint8_t>(row, row + 9), (std::vector<uint8_t>{7, 8, 9, 4, 5, 6, 1, 2, 3}));
    EXPECT_EQ(image.GetTransparentIndex(), 1);
    EXPECT_EQ(Value(image.GetTransparentColour()), 0x060504u);
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlphaRow(0)[0], 128);
    EXPECT_EQ(image.GetAlphaRow(0)[1], 0);
    EXPECT_EQ(image.GetAlphaRow(0)[2], 255);
}

// A 32-bit array becomes 24-bit pixels plus an alpha row, so the second pixel's blue (5) lands at
// byte 3 and its alpha (8) in the alpha row. At 4 bits, 0x1F splits high nibble first into indices
// 1 and 15, with a 16-entry palette whose entry 15 is white. A 16-bit source is refused.
TEST(KitImage, CreateFromArrayByDepth)
{
    const uint8_t bgra[] = {1, 2, 3, 4, 5, 6, 7, 8};
    cKitImage image;
    ASSERT_TRUE(image.CreateFromArray(bgra, 2, 1, 32, 8));
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    EXPECT_EQ(image.GetRow(0)[3], 5);
    EXPECT_EQ(image.GetAlphaRow(0)[1], 8);
    const uint8_t nibbles[] = {0x1F, 0x00};
    ASSERT_TRUE(image.CreateFromArray(nibbles, 2, 1, 4, 4));
    EXPECT_EQ(image.GetRow(0)[0], 1);
    EXPECT_EQ(image.GetRow(0)[1], 15);
    EXPECT_EQ(image.GetPaletteCount(), 16u);
    EXPECT_EQ(Value(image.GetPaletteColour(15)), 0xFFFFFFu);
    EXPECT_FALSE(image.CreateFromArray(bgra, 2, 1, 16, 4));
}

// The half-transparent pixel blends roughly as colour × 128/255 plus background × 127/255: blue
// 200 over 10 gives about 100.4 + 5.0 = 105, green 100 over 20 gives 60, red 50 over 30 gives 40.
// Alpha 0 yields the background exactly and alpha 255 keeps the colour.
TEST(KitImage, AlphaStripBlendsOverTheBackground)
{
    const uint8_t bgra[] = {200, 100, 50, 255, 200, 100, 50, 0, 200, 100, 50, 128};
    cKitImage image;
    ASSERT_TRUE(image.CreateFromArray(bgra, 3, 1, 32, 12));
    image.SetBackgroundColour(cKitColour{10, 20, 30, 0});
    ASSERT_TRUE(image.AlphaStrip());
    EXPECT_FALSE(image.HasAlpha());
    const uint8_t* row = image.GetRow(0);
    EXPECT_EQ(std::vector<uint8_t>(row, row + 9), (std::vector<uint8_t>{200, 100, 50, 10, 20, 30, 105, 60, 40}));
}

TEST(KitImage, OctreeFindsFewColoursExactlyAndLimitsMany)
{
    cKitImage image;
    ASSERT_TRUE(image.Create(64, 64, 24));
    const uint32_t colours[] = {0x102030, 0xFFFFFF, 0x000000, 0xC08040, 0x00FF00};
    // The colours repeat along diagonals by (x + y) % 5, so all five occur several hundred times
    // each.
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const uint32_t c = colours[(x + y) % 5];
            image.GetRow(y)[x * 3] = uint8_t(c);
            image.GetRow(y)[x * 3 + 1] = uint8_t(c >> 8);
            image.GetRow(y)[x * 3 + 2] = uint8_t(c >> 16);
        }
    cOctreeQuantizer exact(256, 7);
    ASSERT_TRUE(exact.ProcessImage(image));
    // Seven bits of resolution: each colour lands in its own leaf, averaged over identical pixels.
    ASSERT_EQ(exact.GetColourCount(), 5u);
    std::vector<cKitColour> table(256);
    exact.GetColourTable(table.data());
    // A set is compared because the quantizer's table order is not fixed by the test.
    std::set<uint32_t> found;
    for (int i = 0; i < 5; ++i)
        found.insert(Value(table[size_t(i)]));
    EXPECT_EQ(found, std::set<uint32_t>(std::begin(colours), std::end(colours)));

    // Blue x, green y and red x ^ y make 65536 distinct colours, forcing the 16-colour quantizer
    // to merge leaves. The lower bound of 8 allows merging to overshoot below the limit.
    cKitImage ramp;
    ASSERT_TRUE(ramp.Create(256, 256, 24));
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x) {
            ramp.GetRow(y)[x * 3] = uint8_t(x);
            ramp.GetRow(y)[x * 3 + 1] = uint8_t(y);
            ramp.GetRow(y)[x * 3 + 2] = uint8_t(x ^ y);
        }
    cOctreeQuantizer limited(16, 8);
    ASSERT_TRUE(limited.ProcessImage(ramp));
    EXPECT_LE(limited.GetColourCount(), 16u);
    EXPECT_GE(limited.GetColourCount(), 8u);
}

TEST(KitImage, DecreaseMapsNearestOrDiffuses)
{
    const cKitColour blackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    for (bool diffusion : {false, true}) {
        cKitImage image;
        ASSERT_TRUE(image.Create(16, 16, 24));
        // Fills all 16 rows through the first row's pointer, so it depends on the rows lying back
        // to back.
        std::fill(image.GetRow(0), image.GetRow(0) + 16 * 16 * 3, uint8_t(128));
        ASSERT_TRUE(image.DecreaseBpp(8, diffusion, blackWhite, 2));
        EXPECT_EQ(image.GetBitsPerPixel(), 8);
        EXPECT_EQ(image.GetPaletteCount(), 2u);
        int32_t white = 0;
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                white += image.GetRow(y)[x];
        // Nearest puts 128 on white; diffusion spreads the error into a half-and-half pattern.
        if (diffusion)
            EXPECT_NEAR(white, 128, 4);
        else
            EXPECT_EQ(white, 256);
    }
    // Asking for 24 bits on a 24-bit image succeeds without a palette and leaves the depth
    // unchanged.
    cKitImage deep;
    ASSERT_TRUE(deep.Create(2, 2, 24));
    ASSERT_TRUE(deep.DecreaseBpp(24, false, nullptr, 0));
    EXPECT_EQ(deep.GetBitsPerPixel(), 24);
}

TEST(KitImage, GreyUsesLumaWeights)
{
    // Bytes are blue, green, red, so the pixels are pure red, green, blue and white.
    const uint8_t bgr[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    cKitImage image;
    ASSERT_TRUE(image.CreateFromArray(bgr, 4, 1, 24, 12));
    ASSERT_TRUE(image.GrayScale());
    EXPECT_EQ(image.GetBitsPerPixel(), 8);
    const uint8_t* row = image.GetRow(0);
    // Luma weights give 0.299 × 255 ≈ 76 for red, 0.587 × 255 ≈ 149 for green and 0.114 × 255 ≈ 29
    // for blue. The results are consistent with truncation, and white stays 255.
    EXPECT_EQ(std::vector<uint8_t>(row, row + 4), (std::vector<uint8_t>{76, 149, 29, 255}));
    // The result is paletted with a grey ramp, so index 76 (0x4C) holds 0x4C4C4C.
    EXPECT_EQ(Value(image.GetPaletteColour(76)), 0x4C4C4Cu);
}

// Opaque white, half-transparent white and alpha-0 pixels among a few colours.
cPicture MixedPicture()
{
    // The pixel kind cycles with i % 5, so pixel (2, 0) and every fifth one after it has alpha 0.
    // The last kind multiplies i by 1237 to scatter many distinct opaque colours.
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < 20 * 10; ++i) {
        const int32_t kind = i % 5;
        pixels.push_back(kind == 0   ? 0xFFFFFFFFu
                         : kind == 1 ? 0x80FFFFFFu
                         : kind == 2 ? 0x00000000u
                         : kind == 3 ? 0xFF2060A0u
                                     : 0xFF000000u | uint32_t(i * 1237));
    }
    return PfTest::MakeBgra(20, 10, pixels);
}

TEST(KitImage, ReductionKeysOnlyFullyTransparentPixels)
{
    const cPicture picture = MixedPicture();
    // For each key option and both 8- and 4-bit reduction, the output is 8-bit indexed. The
    // transparent index must mark exactly the alpha-0 pixels and never the half-transparent ones.
    // No other palette entry may share the key's colour.
    for (uint32_t transparent : {0xFFFFFFFFu, 0xFF000000u, 0u}) {
        for (int32_t bits : {8, 4}) {
            SCOPED_TRACE(testing::Message() << std::hex << transparent << " bits " << bits);
            cCxImageFile file;
            file.GetOptions().bitsPerPixel = bits;
            file.GetOptions().paletteColours = bits == 8 ? 256 : 16;
            file.GetOptions().errorDiffusion = true;
            file.GetOptions().transparentColour = transparent;
            cKitImage image;
            ASSERT_TRUE(file.MakeKitImage(picture, u"gif", image));
            ASSERT_EQ(image.GetBitsPerPixel(), 8);
            const int32_t index = image.GetTransparentIndex();
            ASSERT_GE(index, 0);
            ASSERT_LT(uint32_t(index), image.GetPaletteCount());
            for (int32_t y = 0; y < 10; ++y)
                for (int32_t x = 0; x < 20; ++x) {
                    const bool clear = picture.GetPixel(x, y)[3] == 0;
                    EXPECT_EQ(image.GetRow(y)[x] == index, clear) << x << "," << y;
                }
            const cKitColour key = image.GetPaletteColour(index);
            for (uint32_t i = 0; i < image.GetPaletteCount(); ++i) {
                if (int32_t(i) != index) {
                    EXPECT_FALSE(image.GetPaletteColour(int32_t(i)).SameColour(key)) << i;
                }
            }
        }
    }
}

TEST(KitImage, KeyColourAndNoIndexWithoutClearPixels)
{
    cPicture picture = MixedPicture();
    // Default options keep 24 bits: the clear pixels take the key colour exactly and index 0 stays.
    for (auto [option, key] : {std::pair{0u, 0x020202u}, std::pair{0xFF000000u, 0u}, std::pair{0xFF123456u, 0x123456u}}) {
        cCxImageFile file;
        file.GetOptions().transparentColour = option;
        cKitImage image;
        ASSERT_TRUE(file.MakeKitImage(picture, u"GIF", image));
        EXPECT_EQ(image.GetBitsPerPixel(), 24);
        EXPECT_EQ(image.GetTransparentIndex(), 0);
        EXPECT_TRUE(image.HasTransparentMask());
        const uint8_t* clear = image.GetRow(0) + 2 * 3;
        EXPECT_EQ(uint32_t(clear[0]) | (uint32_t(clear[1]) << 8) | (uint32_t(clear[2]) << 16), key);
    }
    // Setting the lowest alpha bit leaves no fully transparent pixel. An 8-bit reduction then has
    // no transparent index (-1) and no mask.
    for (int32_t y = 0; y < picture.GetHeight(); ++y)
        for (int32_t x = 0; x < picture.GetWidth(); ++x)
            picture.GetPixel(x, y)[3] |= 1;
    cCxImageFile file;
    file.GetOptions().bitsPerPixel = 8;
    cKitImage image;
    ASSERT_TRUE(file.MakeKitImage(picture, u"gif", image));
    EXPECT_EQ(image.GetTransparentIndex(), -1);
    EXPECT_FALSE(image.HasTransparentMask());
}

}  // namespace
