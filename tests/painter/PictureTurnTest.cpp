#include "painter/Picture.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace PictureTurnTest {

using Painter::cPicture;
using Painter::PixelFormat;
using PainterTest::cFakeMetadata;
using PainterTest::MakeFromText;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
using PainterTest::TextOf;

namespace
{

const std::map<char, uint32_t> kLegend = {
    {'A', 0xFF0000A1}, {'B', 0xFF0000B2}, {'C', 0xFF0000C3}, {'D', 0xFF0000D4}, {'E', 0xFF0000E5},
    {'F', 0xFF0000F6}, {'G', 0xFF000007}, {'H', 0xFF000008}, {'I', 0xFF000009}, {'#', 0xFF202020}, {'.', 0xFFF0F0F0},
};

// The stored picture is
//   A B C
//   D E F
// The Exif definition names, per value, where the stored 0th row and 0th column are seen:
//   1 top / left, 2 top / right, 3 bottom / right, 4 bottom / left,
//   5 left / top, 6 right / top, 7 right / bottom, 8 left / bottom.
// Set upright, the picture must show these rows.
TEST(PictureTurn, EveryOrientationComesOutUpright)
{
    const std::vector<std::string> stored = {"ABC", "DEF"};
    struct Case {
        int orientation;
        std::vector<std::string> upright;
    };
    const Case cases[] = {
        {0, {"ABC", "DEF"}},       {1, {"ABC", "DEF"}},       {2, {"CBA", "FED"}},       {3, {"FED", "CBA"}},
        {4, {"DEF", "ABC"}},       {5, {"AD", "BE", "CF"}},   {6, {"DA", "EB", "FC"}},   {7, {"FC", "EB", "DA"}},
        {8, {"CF", "BE", "AD"}},   {9, {"ABC", "DEF"}},
    };
    const uint32_t palette[2] = {0x123456, 0x654321};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "orientation " << c.orientation);
        cPicture picture = MakeFromText(stored, kLegend);
        picture.SetPalette(palette, 2);
        auto* metadata = new cFakeMetadata(c.orientation);
        picture.SetMetadata(metadata);
        picture.ApplyOrientation();
        EXPECT_EQ(TextOf(picture, kLegend), c.upright);
        // Format, palette and the record itself stay with the picture.
        EXPECT_EQ(picture.GetFormat(), PixelFormat::Bgra32);
        EXPECT_EQ(picture.GetMetadata(), metadata);
        ASSERT_EQ(picture.GetPaletteCount(), 2u);
        EXPECT_EQ(picture.GetPalette()[1], 0x654321u);
        EXPECT_EQ(picture.GetClip(), picture.GetRect());
    }
    // Without a record nothing happens.
    cPicture bare = MakeFromText(stored, kLegend);
    bare.ApplyOrientation();
    EXPECT_EQ(TextOf(bare, kLegend), stored);
    EXPECT_EQ(cFakeMetadata::LiveCount(), 0);
}

TEST(PictureTurn, FlipsAndTurns)
{
    cPicture square = MakeFromText({"ABC", "DEF", "GHI"}, kLegend);
    square.Flip(true, true);
    EXPECT_EQ(TextOf(square, kLegend), (std::vector<std::string>{"IHG", "FED", "CBA"}));
    square.Flip(false, true);
    EXPECT_EQ(TextOf(square, kLegend), (std::vector<std::string>{"CBA", "FED", "IHG"}));
    square.Flip(true, false);
    EXPECT_EQ(TextOf(square, kLegend), (std::vector<std::string>{"ABC", "DEF", "GHI"}));
    square.Flip(false, false);
    EXPECT_EQ(TextOf(square, kLegend), (std::vector<std::string>{"ABC", "DEF", "GHI"}));

    const cPicture pair = MakeFromText({"AB"}, kLegend);
    cPicture turned;
    ASSERT_TRUE(turned.Create32(1, 2));
    turned.Rotate90(pair, true);
    EXPECT_EQ(TextOf(turned, kLegend), (std::vector<std::string>{"A", "B"}));
    turned.Rotate90(pair, false);
    EXPECT_EQ(TextOf(turned, kLegend), (std::vector<std::string>{"B", "A"}));

    // A target without exchanged sides is left alone.
    cPicture wrong = MakeFromText({".."}, kLegend);
    wrong.Rotate90(pair, true);
    EXPECT_EQ(TextOf(wrong, kLegend), (std::vector<std::string>{".."}));
}

// A picture of the format with distinct bytes everywhere (each row's padding included).
cPicture Patterned(PixelFormat format, int32_t width, int32_t height)
{
    cPicture picture;
    EXPECT_TRUE(picture.Create(format, width, height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t i = 0; i < picture.GetStride(); ++i)
            picture.GetRow(y)[i] = static_cast<uint8_t>(y * 31 + i * 7 + 1);
    return picture;
}

bool SameBytes(const cPicture& a, const cPicture& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetFormat() != b.GetFormat())
        return false;
    const size_t row = static_cast<size_t>(Painter::RowBytes(a.GetFormat(), a.GetWidth()));
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), row) != 0)
            return false;
    return true;
}

cPicture Turned(const cPicture& source, bool clockwise)
{
    cPicture target;
    EXPECT_TRUE(target.Create(source.GetFormat(), source.GetHeight(), source.GetWidth()));
    target.Rotate90(source, clockwise);
    return target;
}

TEST(PictureTurn, InversesGiveTheIdentity)
{
    // Sizes that cross the turning tiles and odd sides, for each pixel size.
    const PixelFormat formats[] = {PixelFormat::Bgra32, PixelFormat::Bgr24, PixelFormat::Rgb16, PixelFormat::Indexed8,
                                   static_cast<PixelFormat>(0x4001)};
    for (PixelFormat format : formats) {
        for (auto [w, h] : {std::pair{5, 3}, std::pair{130, 67}}) {
            SCOPED_TRACE(::testing::Message() << std::hex << int(format) << std::dec << " " << w << "x" << h);
            const cPicture original = Patterned(format, w, h);

            cPicture there = Turned(original, true);
            // Spot check of the clockwise mapping: target (x, y) = source (y, Hs - 1 - x).
            const int32_t size = Painter::BitsPerPixel(format) / 8;
            EXPECT_EQ(std::memcmp(there.GetRow(w - 1) + size, original.GetRow(h - 2) + (w - 1) * size, size), 0);
            EXPECT_TRUE(SameBytes(Turned(there, false), original));

            cPicture fourTimes = Turned(Turned(Turned(there, true), true), true);
            EXPECT_TRUE(SameBytes(fourTimes, original));

            for (auto [horizontal, vertical] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
                cPicture flipped = Patterned(format, w, h);
                flipped.Flip(horizontal, vertical);
                EXPECT_FALSE(SameBytes(flipped, original));
                flipped.Flip(horizontal, vertical);
                EXPECT_TRUE(SameBytes(flipped, original));
            }
        }
    }
}

TEST(PictureTurn, FourBitPicturesMoveOnlyWholeRows)
{
    const cPicture original = Patterned(PixelFormat::Indexed4, 5, 3);
    cPicture picture = Patterned(PixelFormat::Indexed4, 5, 3);
    picture.Flip(true, false);
    EXPECT_TRUE(SameBytes(picture, original));
    picture.Flip(true, true);
    EXPECT_TRUE(SameBytes(picture, original));
    picture.Flip(false, true);
    EXPECT_EQ(std::memcmp(picture.GetRow(0), original.GetRow(2), 3), 0);
}

TEST(PictureTurn, OrientationSixOnAFourByThreePicture)
{
    cPicture picture = MakeFromText({"ABCD", "EFGH", "I..."}, kLegend);
    picture.SetMetadata(new cFakeMetadata(6));
    picture.ApplyOrientation();
    EXPECT_EQ(TextOf(picture, kLegend), (std::vector<std::string>{"IEA", ".FB", ".GC", ".HD"}));
    ASSERT_NE(picture.GetMetadata(), nullptr);
    EXPECT_EQ(picture.GetMetadata()->GetOrientation(), 6u);
}

// An asymmetric "F" as each orientation value stores it, set upright again: every result
// equals the upright letter (and the dumped files are byte-identical).
TEST(PictureTurn, StoredLettersComeBackUpright)
{
    const std::vector<std::string> letter = {
        "..........", ".#######..", ".##.......", ".##.......", ".######...",
        ".##.......", ".##.......", ".##.......", ".##.......", "..........", "..........", "..........",
    };
    const cPicture upright = MakeFromText(letter, kLegend);
    const int32_t w = upright.GetWidth(), h = upright.GetHeight();
    for (int v = 1; v <= 8; ++v) {
        SCOPED_TRACE(::testing::Message() << "orientation " << v);
        // Where the stored pixel (sx, sy) is seen, from the Exif definition of the value.
        const bool swapped = v >= 5;
        const int32_t sw = swapped ? h : w, sh = swapped ? w : h;
        cPicture stored;
        ASSERT_TRUE(stored.Create32(sw, sh));
        for (int32_t sy = 0; sy < sh; ++sy)
            for (int32_t sx = 0; sx < sw; ++sx) {
                int32_t ux = sx, uy = sy;
                switch (v) {
                case 2: ux = w - 1 - sx; break;                      // 0th column on the right
                case 3: ux = w - 1 - sx; uy = h - 1 - sy; break;     // 0th row at the bottom, column right
                case 4: uy = h - 1 - sy; break;                      // 0th row at the bottom
                case 5: ux = sy; uy = sx; break;                     // 0th row on the left, column at the top
                case 6: ux = w - 1 - sy; uy = sx; break;             // 0th row on the right, column at the top
                case 7: ux = w - 1 - sy; uy = h - 1 - sx; break;     // 0th row on the right, column at the bottom
                case 8: ux = sy; uy = h - 1 - sx; break;             // 0th row on the left, column at the bottom
                default: break;
                }
                reinterpret_cast<uint32_t*>(stored.GetRow(sy))[sx] = PixelAt(upright, ux, uy);
            }
        stored.SetMetadata(new cFakeMetadata(v));
        stored.ApplyOrientation();
        EXPECT_TRUE(SamePixels(upright, stored));
        std::string name = "orientation-";
        name += std::to_string(v);
        PainterTest::dump(name, stored);
    }
}

}  // namespace

}  // namespace PictureTurnTest
