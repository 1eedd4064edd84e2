/*
 * Tests the texture style item. A tile's size comes from the texture's size times the tile scale,
 * bounded by the layer and falling back to the texture's own side. Mode 1 repeats the tile from
 * the layer's top-left corner. Flags invert the colours and mirror the texture without changing
 * the stored texture. Each output pixel takes the texture's colour and the source's alpha, and a
 * clone keeps texture pixels of its own.
 */
#include "document/Texture.h"

#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using PainterTest::MakeFilled;
using PainterTest::MakeFromText;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::SamePixels;

namespace
{

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

TEST(Texture, TilesAreTheScaledTextureRepeatedFromTheCorner)
{
    // A 40 x 40 texture, red in its top-left quarter, blue elsewhere.
    Painter::cPicture texture = MakeFilled(40, 40, kBlue);
    // Only the top-left 20 x 20 is red, so at scale 0.5 each 20-pixel tile is red in its top-left
    // 10 x 10. Offset 3 falls in the red part and offset 16 in the blue part of every tile.
    texture.FillRect(cRect(0, 0, 20, 20), kRed);
    Style::cStyle::cTexture style;
    style.texture = texture;
    style.mode = 1;
    style.tileScaleX = 0.5f;
    style.tileScaleY = 0.5f;

    int32_t tileWidth = 0, tileHeight = 0;
    style.GetTileSize(100, 100, tileWidth, tileHeight);
    EXPECT_EQ(20, tileWidth);
    EXPECT_EQ(20, tileHeight);

    Painter::cPicture out;
    style.Render(out, MakeFilled(100, 100, 0xFF00FF00));
    ASSERT_EQ(100, out.GetWidth());
    for (int ty = 0; ty < 5; ++ty) {
        for (int tx = 0; tx < 5; ++tx) {
            EXPECT_EQ(kRed, PixelAt(out, tx * 20 + 3, ty * 20 + 3)) << tx << "," << ty;
            EXPECT_EQ(kBlue, PixelAt(out, tx * 20 + 16, ty * 20 + 16)) << tx << "," << ty;
            EXPECT_EQ(kBlue, PixelAt(out, tx * 20 + 16, ty * 20 + 3)) << tx << "," << ty;
        }
    }
}

TEST(Texture, TileSizeRules)
{
    struct
    {
        float scaleX, scaleY;
        int32_t width, height;
        int32_t tileWidth, tileHeight;
    } const cases[] = {
        {1.0f, 1.0f, 100, 100, 40, 30},
        {2.5f, 0.5f, 200, 200, 100, 15},
        {10.0f, 10.0f, 50, 20, 50, 20},    // at most the layer
        {0.01f, -2.0f, 100, 100, 40, 30},  // below 1: the texture's own side
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 100, 100, 40, 30},
        {1e30f, -1e30f, 100, 100, 40, 30},  // beyond any side: counts as 1
    };
    Style::cStyle::cTexture style;
    style.texture = MakeFilled(40, 30, kRed);
    for (const auto& c : cases) {
        style.tileScaleX = c.scaleX;
        style.tileScaleY = c.scaleY;
        int32_t tileWidth = 0, tileHeight = 0;
        style.GetTileSize(c.width, c.height, tileWidth, tileHeight);
        EXPECT_EQ(c.tileWidth, tileWidth) << c.scaleX;
        EXPECT_EQ(c.tileHeight, tileHeight) << c.scaleY;

        style.mode = 1;
        Painter::cPicture out;
        style.Render(out, MakeFilled(c.width, c.height, kBlue));
        // The texture is all red, so the layer's bottom-right pixel must be red for every tile
        // size, including tiles that do not divide the layer evenly.
        EXPECT_EQ(kRed, PixelAt(out, c.width - 1, c.height - 1)) << c.scaleX;
    }
}

TEST(Texture, PreparingInvertsAndMirrors)
{
    const std::map<char, uint32_t> legend = {
        {'r', 0xFFFF0000}, {'g', 0xFF00FF00}, {'b', 0xFF0000FF}, {'w', 0xFFFFFFFF},
        {'c', 0xFF00FFFF}, {'m', 0xFFFF00FF}, {'y', 0xFFFFFF00}, {'k', 0xFF000000},
    };
    struct
    {
        int32_t flags;
        std::vector<std::string> expected;
    } const cases[] = {
        {0, {"rg", "bw"}},
        {1, {"cm", "yk"}},  // inverted colours
        {2, {"bw", "rg"}},  // top to bottom
        {4, {"gr", "wb"}},  // left to right
        {7, {"ky", "mc"}},
    };
    // Stretching a texture of the layer's size is a plain copy.
    Style::cStyle::cTexture style;
    style.texture = MakeFromText({"rg", "bw"}, legend);
    const Painter::cPicture source = MakeFromText({"kk", "kk"}, legend);
    for (const auto& c : cases) {
        style.flags = c.flags;
        Painter::cPicture out;
        style.Render(out, source);
        EXPECT_EQ(c.expected, PainterTest::TextOf(out, legend)) << c.flags;
        EXPECT_TRUE(SamePixels(MakeFromText({"rg", "bw"}, legend), style.texture)) << "the texture itself stays";
    }
}

TEST(Texture, KeepsTheSourceAlphaAndWithoutTextureTheSource)
{
    const Painter::cPicture source = MakePicture(2, 1, {0x80102030, 0x00405060});
    Style::cStyle::cTexture style;
    Painter::cPicture out;
    style.Render(out, source);
    EXPECT_TRUE(SamePixels(source, out));

    style.texture = MakeFilled(3, 3, kRed);
    style.opacity = 255;
    style.Render(out, source);
    // With no texture set, the output is the source exactly. With an opaque red texture, the
    // colour becomes red while alpha stays the source's 0x80 and 0x00.
    EXPECT_EQ(0x80FF0000u, PixelAt(out, 0, 0));
    EXPECT_EQ(0x00FF0000u, PixelAt(out, 1, 0));

    Style::cStyle::cItem* copy = style.Clone();
    // The original's texture is refilled with blue after cloning, so the clone must still render
    // red from pixels of its own.
    style.texture.Fill(kBlue);
    copy->Render(out, source);
    EXPECT_EQ(0x80FF0000u, PixelAt(out, 0, 0)) << "the clone has its own texture pixels";
    delete copy;
}

}  // namespace
