// The skin's integer drawing rules: tinting, scroll-bar parts, glyph polygons, shaded gradients
// and grip dots.
#include "skin/Glyphs.h"
#include "skin/Gradients.h"
#include "skin/ScrollBarParts.h"
#include "skin/TintPicture.h"

#include "painter/ColorModels.h"
#include "painter/GradationFill.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::PixelsOf;

// The source holds one half-transparent grey, opaque black, half-transparent white and one opaque
// saturated pixel, so each expected vector lines up with these four pixels in order.
TEST(TintPicture, DarkColoursScaleLightColoursInvertGreys)
{
    const Painter::cPicture source =
        MakePicture(4, 1, {0xC8646464, 0xFF000000, 0x80FFFFFF, 0xFFC83214});

    Painter::cPicture black(source);
    // An opaque black tint is expected to leave every pixel exactly as it was, alpha included.
    Skin::TintPicture(black, 0xFF000000);
    EXPECT_EQ(PixelsOf(black), PixelsOf(source));

    // Grey 50 (lightness 50): every channel times 205 / 255, alpha kept.
    Painter::cPicture dark(source);
    // Worked: 0x64 is 100, and 100 * 205 / 255 truncates to 80 (0x50). 0xC8 gives 160 (0xA0), 0x32
    // gives 40 (0x28), 0x14 gives 16 (0x10), and a full 0xFF becomes 205 (0xCD).
    Skin::TintPicture(dark, 0xFF323232);
    EXPECT_EQ(PixelsOf(dark), (std::vector<uint32_t>{0xC8505050, 0xFF000000, 0x80CDCDCD, 0xFFA02810}));

    // White: greys are inverted and scaled by 255 / 220 (clamped); a saturated pixel only
    // passes through HLS and the scale.
    Painter::cPicture white(source);
    // Worked for the greys: 0x64 inverts to 155, and 155 * 255 / 220 truncates to 179 (0xB3).
    // Black inverts to 255 and clamps back at 255. White inverts to 0.
    Skin::TintPicture(white, 0xFFFFFFFF);
    Painter::cHLS hls;
    // The expected saturated pixel goes through the same cHLS round trip, so the check holds
    // whatever rounding that conversion has.
    hls.FromRGB(0xC8, 0x32, 0x14);
    const uint32_t round = hls.ToRGB(0xFF);
    // Takes the channel selected by the shift, scales it by 255 / 220, clamps it at 255 and puts
    // it back in the same byte.
    auto scaled = [](uint32_t c, int shift) { return std::min<uint32_t>(((c >> shift) & 0xFF) * 255 / 220, 255) << shift; };
    EXPECT_EQ(PixelsOf(white), (std::vector<uint32_t>{0xC8B3B3B3, 0xFFFFFFFF, 0x80000000,
                                                       0xFF000000 | scaled(round, 16) | scaled(round, 8) | scaled(round, 0)}));
}

TEST(ScrollBarParts, ThumbTrackAndArrows)
{
    const cRect bar(0, 0, 17, 200);
    Skin::cScrollValues values;
    values.min = 0;
    values.max = 99;
    values.page = 10;
    values.pos = 45;
    cRect parts[Skin::ScrollPartCount];
    // The bar is vertical (true). The 17 and 8 fill the roles that SM_CYVSCROLL and SM_CYVTHUMB
    // fill in the Windows overload test: arrow length and thumb size.
    Skin::CalcScrollBarParts(parts, bar, values, false, true, 17, 8);
    EXPECT_EQ(parts[Skin::ScrollWhole], bar);
    EXPECT_EQ(parts[Skin::ScrollFirstArrow], cRect(0, 0, 17, 17));
    // The track is what the two arrows leave: 200 - 2 * 17 = 166 pixels, from 17 to 183.
    EXPECT_EQ(parts[Skin::ScrollTrack], cRect(0, 17, 17, 183));
    EXPECT_EQ(parts[Skin::ScrollSecondArrow], cRect(0, 183, 17, 200));
    EXPECT_EQ(parts[Skin::ScrollPageBefore], cRect(0, 17, 17, 92));
    // Worked: position 90 puts the thumb at the track's end, and a 17-pixel thumb has 166 - 17 =
    // 149 pixels of travel. 45 / 90 of 149 is 74.5, and the thumb's top lands 75 below the track
    // top, at 92.
    EXPECT_EQ(parts[Skin::ScrollThumb], cRect(0, 92, 17, 109));
    EXPECT_EQ(parts[Skin::ScrollPageAfter], cRect(0, 109, 17, 183));

    // Each case changes only pos and trackPos. The loop also checks that both page parts still
    // meet the thumb exactly.
    const struct
    {
        const char* name;
        int32_t pos, trackPos;
        bool tracking;
        cRect thumb;
    } cases[] = {
        {"last position ends at the second arrow", 90, 0, false, cRect(0, 166, 17, 183)},
        {"beyond the last position is pinned", 500, 0, false, cRect(0, 166, 17, 183)},
        {"before the first position is pinned", -40, 0, false, cRect(0, 17, 17, 34)},
        {"tracking follows the track position", 90, 45, true, cRect(0, 92, 17, 109)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        values.pos = c.pos;
        values.trackPos = c.trackPos;
        // The tracking flag decides whether trackPos or pos places the thumb. The last case sets
        // pos to 90 but gets the thumb of position 45.
        Skin::CalcScrollBarParts(parts, bar, values, c.tracking, true, 17, 8);
        EXPECT_EQ(parts[Skin::ScrollThumb], c.thumb);
        EXPECT_EQ(parts[Skin::ScrollPageBefore], cRect(0, 17, 17, c.thumb.top));
        EXPECT_EQ(parts[Skin::ScrollPageAfter], cRect(0, c.thumb.bottom, 17, 183));
    }

    // Horizontal bars run along x.
    values.pos = 45;
    // Horizontally the track runs from x 27 to 193, and the same 75-pixel offset puts the thumb at
    // 27 + 75 = 102. Its y span is the bar's own 5 to 22.
    Skin::CalcScrollBarParts(parts, cRect(10, 5, 210, 22), values, false, false, 17, 8);
    EXPECT_EQ(parts[Skin::ScrollThumb], cRect(102, 5, 119, 22));
}

// Without room, the thumb and both page parts collapse to empty rects while the whole bar is still
// reported. The arrows and track vanish only in the case flagged without arrows.
TEST(ScrollBarParts, BarsWithoutRoom)
{
    const cRect empty(0, 0, 0, 0);
    const struct
    {
        const char* name;
        cRect bar;
        int32_t max;
        uint32_t page;
        bool arrows;
    } cases[] = {
        {"shorter than two arrows", cRect(0, 0, 17, 33), 99, 10, false},
        {"page covers the range", cRect(0, 0, 17, 200), 99, 99, true},
        {"thumb longer than the track", cRect(0, 0, 17, 40), 99, 10, true},
        {"reversed range", cRect(0, 0, 17, 200), -5, 0, true},
    };
    // Worked: 33 is one pixel short of two 17-pixel arrows. The 40-pixel bar leaves a 6-pixel
    // track, under the 8 given as thumb size. A max of -5 sits below the min left at its default.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Skin::cScrollValues values;
        values.max = c.max;
        values.page = c.page;
        cRect parts[Skin::ScrollPartCount];
        Skin::CalcScrollBarParts(parts, c.bar, values, false, true, 17, 8);
        EXPECT_EQ(parts[Skin::ScrollWhole], c.bar);
        for (int32_t i : {Skin::ScrollPageBefore, Skin::ScrollThumb, Skin::ScrollPageAfter})
            EXPECT_EQ(parts[i], empty) << i;
        // Arrows and track are checked as present or absent together, following the case's flag.
        EXPECT_EQ(parts[Skin::ScrollFirstArrow] == empty, !c.arrows);
        EXPECT_EQ(parts[Skin::ScrollTrack] == empty, !c.arrows);
    }
}

// Points are absolute within the given rect: on the 10-pixel square, the arrows keep 1 pixel from
// the sides and meet at the centre 5. The close code, 9 and -1 all yield no polygon. The menu
// glyph yields two, a bar and a triangle.
TEST(Glyphs, PointsOfEveryCode)
{
    using P = std::vector<cPoint>;
    const cRect square(0, 0, 10, 10), big(0, 0, 16, 16);
    const struct
    {
        int32_t glyph;
        cRect rect;
        std::vector<P> polygons;
    } cases[] = {
        {Skin::GlyphArrowUp, square, {P{{1, 7}, {5, 3}, {9, 7}}}},
        {Skin::GlyphArrowDown, square, {P{{1, 3}, {9, 3}, {5, 7}}}},
        {Skin::GlyphArrowLeft, square, {P{{7, 1}, {7, 9}, {3, 5}}}},
        {Skin::GlyphArrowRight, square, {P{{3, 1}, {7, 5}, {3, 9}}}},
        {Skin::GlyphCorner, cRect(2, 3, 8, 9), {P{{8, 3}, {8, 9}, {2, 9}}}},
        {Skin::GlyphCheck, cRect(0, 0, 12, 12), {P{{0, 4}, {4, 8}, {11, 0}, {11, 4}, {4, 11}, {0, 8}}}},
        {Skin::GlyphClose, square, {}},
        {Skin::GlyphPlus, big,
         {P{{7, 3}, {10, 3}, {10, 7}, {14, 7}, {14, 10}, {10, 10}, {10, 14}, {7, 14}, {7, 10}, {3, 10}, {3, 7}, {7, 7}}}},
        {Skin::GlyphMenu, big, {P{{2, 2}, {14, 2}, {14, 3}, {2, 3}}, P{{2, 6}, {14, 6}, {8, 13}}}},
        {9, square, {}},
        {-1, square, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glyph);
        EXPECT_EQ(Skin::GlyphPolygons(c.glyph, c.rect), c.polygons);
    }
    // A 5-pixel part gets a 5 x 5 glyph square around its centre.
    EXPECT_EQ(Skin::StateGlyphRect(cRect(10, 0, 30, 5)), cRect(18, 0, 23, 5));
}

// Only codes 0 to 5 put ink in the middle. The plus and menu codes, which GlyphPolygons does give
// polygons for, leave the picture white, and so do -1 and 9.
TEST(Glyphs, FillOnlyTheRenderContextCodes)
{
    for (int32_t glyph = -1; glyph <= 9; ++glyph) {
        SCOPED_TRACE(glyph);
        Painter::cPicture picture = PainterTest::MakeFilled(12, 12, 0xFFFFFFFF);
        Painter::cRenderContext context(&picture);
        Skin::FillGlyph(context, cRect(1, 1, 11, 11), glyph, 0xFF000000);
        const bool drawn = glyph >= 0 && glyph <= 5;
        // The centre is ink (the corner glyph's centre lies on its diagonal: half covered) and
        // the top-left corner stays untouched.
        EXPECT_EQ(PixelAt(picture, 6, 6) != 0xFFFFFFFF, drawn);
        // Pixel 0,0 lies outside the glyph rect, which starts at 1,1, so it catches any ink drawn
        // past the rect.
        EXPECT_EQ(PixelAt(picture, 0, 0), 0xFFFFFFFFu);
    }
}

// The three stops hold the start, base and end colours. Worked for the grey raised case: 0x80 =
// 128 plus 30 gives 0x9E at the start, minus 20 gives 0x6C at the end. White clamps its start at
// 255 and ends at 235 (0xEB). Black sunken clamps at 0 and ends at 20.
TEST(Gradients, ShadedStopsClampAndFollowTheLook)
{
    const struct
    {
        const char* name;
        uint32_t colour;
        bool sunken;
        Skin::cShadeSteps steps;
        uint32_t stops[3];
    } cases[] = {
        {"white raised keeps 255 at the start", 0xFFFFFFFF, false, Skin::kBaseShadeSteps, {0xFFFFFF, 0xFFFFFF, 0xEBEBEB}},
        {"black sunken keeps 0 at the start", 0xFF000000, true, Skin::kBaseShadeSteps, {0x000000, 0x000000, 0x141414}},
        {"grey raised", 0xFF808080, false, Skin::kBaseShadeSteps, {0x9E9E9E, 0x808080, 0x6C6C6C}},
        {"grey sunken, flat look's steps", 0xFF808080, true, {10, -10, -10, 10}, {0x767676, 0x808080, 0x8A8A8A}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Painter::cGradationFill fill;
        // A name set beforehand is expected to be cleared by SetShadedGradient, as the length
        // check below shows.
        fill.name.Assign(u"old");
        Skin::SetShadedGradient(fill, c.colour, 1, 2, 1, 30, c.sunken, c.steps);
        ASSERT_EQ(fill.stops.colorStops.size(), 3u);
        const uint8_t positions[3] = {0, 127, 255};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fill.stops.colorStops[i].position, positions[i]);
            EXPECT_EQ(fill.stops.colorStops[i].colour, c.stops[i]) << i;
        }
        // A single fully opaque alpha stop is expected, whatever the colour's own alpha.
        ASSERT_EQ(fill.stops.alphaStops.size(), 1u);
        EXPECT_EQ(fill.stops.alphaStops[0].position, 0);
        EXPECT_EQ(fill.stops.alphaStops[0].alpha, 255);
        EXPECT_EQ(fill.name.GetLength(), 0);
        EXPECT_EQ(fill.type, Painter::GradationType::Linear);
        EXPECT_EQ(fill.startX, 1);
        EXPECT_EQ(fill.startY, 2);
        EXPECT_EQ(fill.endY, 30);
    }

    // Along the left edge, or the top edge when horizontal; the fill paints opaque pixels.
    Painter::cGradationFill fill;
    // True lays the gradient along the top edge, with start and end sharing y 5. False lays it
    // down the left edge, sharing x 4.
    Skin::SetShadedGradientDir(fill, 0xFF808080, cRect(4, 5, 20, 40), true, false);
    EXPECT_EQ(cRect(fill.startX, fill.startY, fill.endX, fill.endY), cRect(4, 5, 20, 5));
    Skin::SetShadedGradientDir(fill, 0xFF808080, cRect(4, 5, 20, 40), false, false);
    EXPECT_EQ(cRect(fill.startX, fill.startY, fill.endX, fill.endY), cRect(4, 5, 4, 40));
    // The picture starts fully transparent at 0, so the opaque results below come from the fill
    // itself. Row 0 gets the start stop and row 127 the base colour.
    Painter::cPicture picture = PainterTest::MakeFilled(1, 256, 0);
    Skin::SetShadedGradient(fill, 0xFF808080, 0, 0, 0, 256, false);
    fill.FillPicture(picture);
    EXPECT_EQ(PixelAt(picture, 0, 0), 0xFF9E9E9Eu);
    EXPECT_EQ(PixelAt(picture, 0, 127), 0xFF808080u);

    // The second colour's 0x80 alpha is dropped. Its stop keeps only the RGB, and the one alpha
    // stop stays at 255.
    Skin::SetLinearGradient(fill, 0xFF102030, 0x80405060, 0, 0, 10, 0);
    ASSERT_EQ(fill.stops.colorStops.size(), 2u);
    EXPECT_EQ(fill.stops.colorStops[1].position, 255);
    EXPECT_EQ(fill.stops.colorStops[1].colour, 0x405060u);
    ASSERT_EQ(fill.stops.alphaStops.size(), 1u);
    EXPECT_EQ(fill.stops.alphaStops[0].alpha, 255);
}

TEST(Gradients, ShadedRectsInTwoHalves)
{
    // Y of 0xFF102040 is 43: the second half ends clamped at Y 0 with the colour's chroma.
    Painter::cYCbCr ycc;
    ycc.FromRGB(0xFF102040);
    ASSERT_EQ(ycc.y, 43);
    // The helper keeps the chroma of 0xFF102040 and swaps in a new Y, so the expectations follow
    // whatever rounding cYCbCr's own conversion has.
    auto luma = [&](int32_t y) {
        Painter::cYCbCr c = ycc;
        c.y = static_cast<uint8_t>(y);
        return c.ToRGB();
    };
    // Worked: Y 43 gives lumas 73 (+30), 43 and 23 (-20) for the first three colours. The last one
    // is clamped at 0.
    const Skin::cShadedColors colours = Skin::ShadedRectColors(0xFF102040);
    EXPECT_EQ(colours.colours[0], luma(73));
    EXPECT_EQ(colours.colours[1], luma(43));
    EXPECT_EQ(colours.colours[2], luma(23));
    EXPECT_EQ(colours.colours[3], luma(0));
    EXPECT_EQ(Skin::ShadedRectColors(0xFFFFFFFF).colours[0], 0xFFFFFFFFu) << "Y + 30 stays at most 255";

    Painter::cPicture picture = PainterTest::MakeFilled(3, 9, 0xFF00FF00);
    // The rect is 8 tall, from row 1 to 9. The first half covers rows 1 to 4, and the second half
    // starts at 1 + 8 / 2 = 5.
    Skin::FillShadedRect(picture, cRect(0, 1, 3, 9), 0xFF102040, true);
    EXPECT_EQ(PixelAt(picture, 1, 0), 0xFF00FF00u) << "outside the rectangle";
    EXPECT_EQ(PixelAt(picture, 1, 1), colours.colours[0]);
    EXPECT_EQ(PixelAt(picture, 2, 5), colours.colours[2]) << "second half starts at top + h / 2";
    Painter::cPicture across = PainterTest::MakeFilled(8, 1, 0);
    // Passing false splits along x instead: 8 wide, so the second half starts at x 4.
    Skin::FillShadedRect(across, cRect(0, 0, 8, 1), 0xFF102040, false);
    EXPECT_EQ(PixelAt(across, 0, 0), colours.colours[0]);
    EXPECT_EQ(PixelAt(across, 4, 0), colours.colours[2]);

    // Two colours: the second half mixes the lumas (Y2 + 2 Y1) / 3 in colour2's chroma.
    Painter::cYCbCr second;
    second.FromRGB(0xFF8040C0);
    // The first two colours come from the first argument alone. The third mixes both lumas, and
    // the fourth is the second colour unchanged.
    const Skin::cShadedColors two = Skin::ShadedRect2Colors(0xFF102040, 0xFF8040C0);
    Painter::cYCbCr mixed = second;
    mixed.y = static_cast<uint8_t>((second.y + 2 * 43) / 3);
    EXPECT_EQ(two.colours[0], luma(73));
    EXPECT_EQ(two.colours[1], luma(43));
    EXPECT_EQ(two.colours[2], mixed.ToRGB());
    EXPECT_EQ(two.colours[3], second.ToRGB());
}

TEST(Gradients, GripDotsEveryOtherPixel)
{
    const std::map<char, uint32_t> legend = {{'.', 0xFFFFFFFF}, {'#', 0xFF333333}};
    Painter::cPicture picture = PainterTest::MakeFilled(6, 4, 0xFFFFFFFF);
    Painter::cRenderContext context(&picture);
    // Dots land on every other column and row from the start point 1,0: columns 1, 3 and 5 of rows
    // 0 and 2. Rows 1 and 3 stay white.
    Skin::FillGripDots(context, 1, 0, 6, 3, false, 0xFF333333);
    EXPECT_EQ(PainterTest::TextOf(picture, legend), (std::vector<std::string>{".#.#.#", "......", ".#.#.#", "......"}));

    // Masked dots stay inside the context's clip.
    picture.Fill(0xFFFFFFFF);
    context.clip = cRect(0, 0, 4, 4);
    // The clip ends at x 4, so the masked call drops the dot in column 5 and keeps the ones at 1
    // and 3.
    Skin::FillGripDots(context, 1, 0, 6, 3, true, 0xFF333333);
    EXPECT_EQ(PainterTest::TextOf(picture, legend), (std::vector<std::string>{".#.#..", "......", ".#.#..", "......"}));
}
