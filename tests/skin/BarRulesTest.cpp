// The bar drawings' arithmetic (progress fill, slider thumb and groove, caption grip band) and
// the tinted glyph copies of the slider's reset button.
#include "skin/BarRules.h"
#include "skin/TintPicture.h"
#include "skin/TintedGlyphCache.h"

#include "painter/Picture.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using PainterTest::MakePicture;
using PainterTest::PixelsOf;

namespace
{
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
}  // namespace

TEST(BarRules, ProgressFillWidth)
{
    const struct
    {
        int32_t width, position, minimum, maximum, filled;
    } cases[] = {
        {100, 40, 0, 100, 40},        // proportional
        {98, 40, 0, 100, 39},         // truncated
        {100, 0, 0, 100, 0},          // at the minimum
        {100, 100, 0, 100, 100},      // at the maximum
        {100, 150, 0, 100, 100},      // past the maximum: held inside the frame
        {100, -5, 0, 100, 0},         // below the minimum
        {100, 60, 50, 150, 10},       // a non-zero minimum counts
        {100, 50, 50, 50, 0},         // empty range
        {0, 40, 0, 100, 0},           // no inside
        {-3, 40, 0, 100, 0},          // inverted inside
        {100, 25, 100, 0, 75},        // a reversed range runs the other way
        {kMax, kMax, kMin, kMax, kMax},
        {kMax, 0, kMin, kMax, 1073741823},  // just under half of the widest range, no overflow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Skin::ProgressFillWidth(c.width, c.position, c.minimum, c.maximum), c.filled)
            << c.width << " " << c.position << " " << c.minimum << ".." << c.maximum;
    }
}

TEST(BarRules, SliderThumbAndGroove)
{
    const struct
    {
        int32_t start, length, position, minimum, maximum, x;
    } thumbs[] = {
        {5, 90, 0, 0, 10, 5},
        {5, 90, 10, 0, 10, 95},
        {5, 90, 5, 0, 10, 50},
        {5, 90, 3, 0, 7, 43},      // 270 / 7 truncated
        {5, 90, -10, -20, 0, 50},  // negative range
        {5, 90, 5, 5, 5, 5},       // empty range: the start
        {0, kMax, kMax, kMin, kMax, kMax},
        {0, kMax, kMin, kMax, kMin, kMax},  // a reversed full range, no overflow
    };
    for (const auto& t : thumbs) {
        EXPECT_EQ(Skin::SliderThumbX(t.start, t.length, t.position, t.minimum, t.maximum), t.x)
            << t.position << " of " << t.minimum << ".." << t.maximum;
    }

    // A track of 100 at x 10, y 20..40: shortened to 15..105, centre row 30.
    const Skin::cSliderLayout layout = Skin::BaseSliderLayout(cRect(10, 20, 110, 40), 25, 0, 100);
    EXPECT_TRUE(layout.drawn);
    EXPECT_EQ(layout.groove, cRect(15, 27, 105, 33));
    EXPECT_EQ(layout.thumbX, 15 + 90 * 25 / 100);
    EXPECT_EQ(layout.thumb, cRect(layout.thumbX - 5, 25, layout.thumbX + 5, 35));
    // Tracks of 8 pixels or less and empty ranges draw no groove.
    EXPECT_FALSE(Skin::BaseSliderLayout(cRect(10, 20, 18, 40), 5, 0, 10).drawn);
    EXPECT_TRUE(Skin::BaseSliderLayout(cRect(10, 20, 19, 40), 5, 0, 10).drawn);
    EXPECT_FALSE(Skin::BaseSliderLayout(cRect(10, 20, 110, 40), 5, 7, 7).drawn);
}

TEST(BarRules, CaptionGripBand)
{
    const cRect caption(10, 20, 110, 40);
    EXPECT_EQ(Skin::CaptionGripBand(caption, false, false), cRect(15, 24, 105, 27));
    EXPECT_EQ(Skin::CaptionGripBand(caption, false, true), cRect(15, 24, 94, 27));
    EXPECT_EQ(Skin::CaptionGripBand(caption, true, false), cRect(14, 25, 17, 35));
    EXPECT_EQ(Skin::CaptionGripBand(caption, true, true), cRect(14, 25, 17, 24));
}

TEST(TintedGlyphCache, TintsCopiesAndFollowsTheGlyph)
{
    // A black glyph with its shape in alpha, as the skin's glyph bitmap.
    Painter::cPicture glyph = MakePicture(3, 1, {0xFF000000, 0x80000000, 0x00000000});
    const Painter::cPicture original(glyph);
    const uint32_t light = 0xFFE0E0E0;  // lightness >= 100: greys flip, a lossy step
    Skin::cTintedGlyphCache cache;

    Painter::cPicture expected(glyph);
    Skin::TintPicture(expected, light);
    const Painter::cPicture first(cache.Get(glyph, light));
    EXPECT_EQ(PixelsOf(first), PixelsOf(expected));
    EXPECT_EQ(PixelsOf(glyph), PixelsOf(original)) << "the glyph itself is never tinted";
    // Asking again, after another colour, gives the same pixels: no tint of a tint.
    const Painter::cPicture dark(cache.Get(glyph, 0xFF202020));
    EXPECT_NE(PixelsOf(dark), PixelsOf(first));
    EXPECT_EQ(PixelsOf(cache.Get(glyph, light)), PixelsOf(first));
    for (uint32_t c = 0; c < 8; ++c)
        cache.Get(glyph, 0xFF000000 | c * 0x202020);
    EXPECT_EQ(PixelsOf(cache.Get(glyph, light)), PixelsOf(first)) << "after older copies were dropped";

    // A changed glyph is tinted afresh.
    glyph = MakePicture(3, 1, {0x00000000, 0xFF000000, 0xFF000000});
    Painter::cPicture changed(glyph);
    Skin::TintPicture(changed, light);
    EXPECT_EQ(PixelsOf(cache.Get(glyph, light)), PixelsOf(changed));
    EXPECT_TRUE(cache.Get(Painter::cPicture(), light).IsEmpty());
}
