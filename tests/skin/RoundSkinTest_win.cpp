// The round look probed on picture DCs: the button face's corners, check boxes and radio marks by
// state, the radio mark on a DC, the scroll bar's hot and pressed parts and capsule thumb, and
// clones. The probe palette's entries are all distinct, so that a pixel names its entry.
#include "skin/RoundSkin_win.h"

#include "SkinProbeTest_win.h"
#include "SkinProbes_win.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "painter/TestPictures.h"
#include "skin/FlatSkin_win.h"
#include "skin/ScrollBarParts.h"
#include "skin/ScrollBarParts_win.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace RoundSkinTest_win {

using Skin::cColorSet;
using Skin::cDrawState;
using SkinTest::DefaultPalette;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::Rgb;
using SkinTest::Scroll;

namespace
{

// The background that pixels the skin leaves alone must keep, as the corner and outside probes
// expect.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int32_t kNone = -1;

// The tests use the fixture's skin, probe palette and Blank, At and Name helpers, with skin a
// cRoundSkin.
class RoundSkin : public SkinTest::cProbeTest<Skin::cRoundSkin>
{
};

}  // namespace

TEST_F(RoundSkin, ButtonFaceOutlineAndCorners)
{
    // With both palettes: at radius 0 every edge pixel is exactly Shadow (Focus when focused), as
    // the square flat face draws it; at radius 6 the corner pixels stay untouched.
    for (bool probed : {true, false}) {
        // probe has all entries distinct, so a pixel names its entry; DefaultPalette checks the
        // same rule with the program's own colours, where entries may coincide.
        const cColorSet colours = probed ? probe : DefaultPalette();
        skin.ApplySettings(&colours);
        for (int32_t radius : {0, 6}) {
            for (int32_t state = cDrawState::Normal; state <= cDrawState::Disabled; ++state) {
                for (bool focused : {false, true}) {
                    SCOPED_TRACE(testing::Message() << (probed ? "probe" : "default") << " radius " << radius
                                                    << " state " << state << (focused ? " focused" : ""));
                    // The radius is set before each drawing, since the same skin object serves
                    // every iteration.
                    skin.cornerRadius = radius;
                    GDI::cPictureDC pic;
                    Blank(pic, 60, 40);
                    const cRect r(5, 4, 55, 34);
                    cDrawState draw;
                    draw.state = state;
                    draw.focused = focused;
                    Painter::cRenderContext context(&pic.GetBuffer());
                    skin.DrawButtonFace(context, r, draw, false);
                    const Painter::cPicture& p = pic.GetBuffer();
                    const uint32_t edge = colours[focused ? cColorSet::Focus : cColorSet::Shadow];
                    int32_t wrong = 0;
                    // Only the straight runs of each edge are checked, starting radius pixels in
                    // from each corner, so the arcs are skipped at radius 6; with r.left 5 and
                    // r.right 55 the top row is checked over columns 11 to 48.
                    for (int32_t x = r.left + radius; x < r.right - radius; ++x)
                        wrong += (Rgb(p, x, r.top) != edge) + (Rgb(p, x, r.bottom - 1) != edge);
                    for (int32_t y = r.top + radius; y < r.bottom - radius; ++y)
                        wrong += (Rgb(p, r.left, y) != edge) + (Rgb(p, r.right - 1, y) != edge);
                    EXPECT_EQ(wrong, 0);
                    const bool square = radius == 0;
                    // At radius 0 each of the four corner pixels must be the edge colour; at
                    // radius 6 it must not be, and must still be white.
                    for (const cPoint corner : {cPoint(r.left, r.top), cPoint(r.right - 1, r.top),
                                                cPoint(r.left, r.bottom - 1), cPoint(r.right - 1, r.bottom - 1)}) {
                        EXPECT_EQ(Rgb(p, corner.x, corner.y) == edge, square) << corner.x << "," << corner.y;
                        if (!square) {
                            EXPECT_EQ(Rgb(p, corner.x, corner.y), kWhite) << corner.x << "," << corner.y;
                        }
                    }
                    // One pixel left of r and one below it stay white, so the face draws nothing
                    // outside its rectangle.
                    EXPECT_EQ(Rgb(p, r.left - 1, 20), kWhite);
                    EXPECT_EQ(Rgb(p, 30, r.bottom), kWhite);
                }
            }
        }
    }
}

TEST_F(RoundSkin, SquareFaceOutlineIsTheFlatFaces)
{
    // At radius 0 the round face's outline pixels equal the flat face's, in every state, focused
    // or not, with both palettes.
    Skin::cFlatSkin flat;
    // Radius 0 is set once, before the loops, because no iteration changes it.
    skin.cornerRadius = 0;
    for (bool probed : {true, false}) {
        const cColorSet colours = probed ? probe : DefaultPalette();
        skin.ApplySettings(&colours);
        // Both looks get the same palette, so any difference in the outline comes from the drawing
        // alone.
        flat.ApplySettings(&colours);
        for (int32_t state = cDrawState::Normal; state <= cDrawState::Disabled; ++state) {
            for (bool focused : {false, true}) {
                SCOPED_TRACE(testing::Message() << (probed ? "probe" : "default") << " state " << state
                                                << (focused ? " focused" : ""));
                cDrawState draw;
                draw.state = state;
                draw.focused = focused;
                const cRect r(5, 4, 55, 34);
                // Each look paints on its own picture, freshly filled with white, so neither
                // drawing sees the other's pixels.
                auto paint = [&](Skin::cSkin& look) {
                    GDI::cPictureDC pic;
                    EXPECT_TRUE(pic.Create(60, 40));
                    pic.GetBuffer().Fill(kWhite);
                    Painter::cRenderContext context(&pic.GetBuffer());
                    look.DrawButtonFace(context, r, draw, false);
                    return Painter::cPicture(pic.GetBuffer());
                };
                const Painter::cPicture round = paint(skin), square = paint(flat);
                int32_t differing = 0;
                // Unlike the previous test, the corners are included: the top and bottom rows run
                // the full width and the left and right columns the full height.
                for (int32_t x = r.left; x < r.right; ++x)
                    differing += (Rgb(round, x, r.top) != Rgb(square, x, r.top)) +
                                 (Rgb(round, x, r.bottom - 1) != Rgb(square, x, r.bottom - 1));
                for (int32_t y = r.top; y < r.bottom; ++y)
                    differing += (Rgb(round, r.left, y) != Rgb(square, r.left, y)) +
                                 (Rgb(round, r.right - 1, y) != Rgb(square, r.right - 1, y));
                EXPECT_EQ(differing, 0);
            }
        }
    }
}

TEST_F(RoundSkin, CheckBoxByState)
{
    // A 40 x 40 box: its shaded face's middle stop lies on row 4 + 40 * 127 / 255 = 23, the
    // inner square's (rows 6 to 42) on row 6 + 36 * 127 / 255 = 23.
    const struct
    {
        // checked 2 is a three-state box's third value.
        int32_t state, checked;
        // outline and inner are colour set entries, and kNone marks a box with no inner square.
        int32_t outline, inner;
    } cases[] = {
        {0, 0, cColorSet::DarkShadow, kNone},        {0, 1, cColorSet::DarkShadow, cColorSet::SelectedBack},
        {1, 0, cColorSet::DarkShadow, kNone},        {1, 1, cColorSet::DarkShadow, cColorSet::HotBack},
        {2, 0, cColorSet::DarkShadow, kNone},        {2, 1, cColorSet::DarkShadow, cColorSet::DarkShadow},
        {3, 0, cColorSet::Shadow, kNone},            {3, 1, cColorSet::Shadow, cColorSet::Shadow},
        {2, 2, cColorSet::DarkShadow, cColorSet::DarkShadow},  // a three-state box's third value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " checked " << c.checked);
        GDI::cPictureDC pic;
        Blank(pic, 60, 50);
        Painter::cRenderContext context(&pic.GetBuffer());
        const cRect r(10, 4, 50, 44);
        skin.DrawCheckBox(context, r, c.state, c.checked);
        const Painter::cPicture& p = pic.GetBuffer();
        // The outline is probed on the left edge at row 23 and on the top edge at column 30; the
        // corner pixel (10, 4) must not be outline-coloured, because the box's corners are
        // rounded.
        EXPECT_EQ(At(p, r.left, 23), Name(c.outline)) << "outline";
        EXPECT_EQ(At(p, 30, r.top), Name(c.outline)) << "outline";
        EXPECT_NE(At(p, r.left, r.top), Name(c.outline)) << "rounded corner";
        if (c.inner == kNone) {
            // The middle of an unchecked box at the middle stop's row must show the Face entry.
            EXPECT_EQ(At(p, 30, 23, 3), Name(cColorSet::Face)) << "the face shows through";
            // Sunken while not checked: darker at the top than at the bottom.
            EXPECT_LT(Rgb(p, 30, 7) & 0xFF, Rgb(p, 30, 40) & 0xFF);
        } else {
            EXPECT_EQ(At(p, 30, 23, 3), Name(c.inner)) << "inner square";
            // Two pixels in from the left edge, where the inner square begins, the outline colour
            // appears again.
            EXPECT_EQ(At(p, r.left + 2, 23), Name(c.outline)) << "inner square's outline";
            // Raised once checked: the face between box and square is lighter at the top.
            EXPECT_GT(Rgb(p, 30, 5) & 0xFF, Rgb(p, 30, 42) & 0xFF);
        }
    }
}

TEST_F(RoundSkin, RadioMarkByState)
{
    const struct
    {
        int32_t state, checked;
        int32_t face, inner, outline;
    } cases[] = {
        {0, 0, cColorSet::Face, kNone, cColorSet::DarkShadow},
        {0, 1, cColorSet::Face, cColorSet::SelectedBack, cColorSet::DarkShadow},
        {1, 1, cColorSet::Face, cColorSet::HotBack, cColorSet::DarkShadow},
        {2, 1, cColorSet::Face, cColorSet::DarkShadow, cColorSet::DarkShadow},
        // Disabled: the circle keeps its face and takes the Shadow outline; checked keeps its dot.
        {3, 0, cColorSet::Face, kNone, cColorSet::Shadow},
        {3, 1, cColorSet::Face, cColorSet::Shadow, cColorSet::Shadow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " checked " << c.checked);
        GDI::cPictureDC pic;
        Blank(pic, 60, 50);
        Painter::cRenderContext context(&pic.GetBuffer());
        const cRect r(10, 4, 50, 44);
        skin.DrawRadioMark(context, r, c.state, c.checked);
        const Painter::cPicture& p = pic.GetBuffer();
        // Column r.left + 20 = 30 is the circle's middle, so (30, 4) is its topmost outline pixel.
        EXPECT_EQ(At(p, r.left + 20, r.top, 40), Name(c.outline)) << "outline";
        // (11, 5) lies in the box's corner, outside the circle, so nothing may be drawn there.
        EXPECT_EQ(Rgb(p, r.left + 1, r.top + 1), kWhite) << "outside the circle";
        // The face between the circle and the inner circle, on the middle stop's row.
        EXPECT_EQ(At(p, r.left + 1, 23, 4), Name(c.face)) << "face";
        // The centre (30, 23) shows the dot's entry when checked and the face otherwise.
        EXPECT_EQ(At(p, 30, 23, 3), Name(c.inner == kNone ? c.face : c.inner)) << "centre";
    }
}

TEST_F(RoundSkin, RadioMarkOnADC)
{
    // The mark of R = (10, 10, 23, 23) is DrawRadioMark's 13 x 13 mark at (10, 10) over the
    // DC's own pixels; nothing outside R changes.
    const uint32_t back = 0xFF406080;
    for (int32_t checked : {0, 1}) {
        SCOPED_TRACE(checked);
        GDI::cPictureDC pic;
        // A background other than white tells the pixels the mark leaves alone from the ones it
        // paints white.
        Blank(pic, 40, 40, back);
        const cRect r(10, 10, 23, 23);
        skin.DrawRadioMarkDC(pic, r, cDrawState::Normal, checked);
        GDI::cPictureDC alone;
        Blank(alone, 13, 13, back);
        Painter::cRenderContext context(&alone.GetBuffer());
        // The reference: the same mark in the same state, drawn by DrawRadioMark alone on a 13 x
        // 13 picture with the same background.
        skin.DrawRadioMark(context, cRect(0, 0, 13, 13), cDrawState::Normal, checked);
        const Painter::cPicture& p = pic.GetBuffer();
        int32_t outside = 0, differing = 0;
        for (int32_t y = 0; y < 40; ++y) {
            for (int32_t x = 0; x < 40; ++x) {
                // Inside R, pixel (x, y) must equal the reference's (x - 10, y - 10); every pixel
                // outside R must still be the background.
                if (r.ContainsXY(x, y))
                    differing += Rgb(p, x, y) != Rgb(alone.GetBuffer(), x - 10, y - 10);
                else
                    outside += Rgb(p, x, y) != back;
            }
        }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(differing, 0);
        // The corner (10, 10) lies outside the circle, so it keeps the background, while the
        // centre (16, 16) is painted.
        EXPECT_EQ(Rgb(p, 10, 10), back) << "the corner keeps the background";
        EXPECT_NE(Rgb(p, 16, 16), back);
    }
}

TEST_F(RoundSkin, ScrollBarParts)
{
    // A vertical bar 17 wide: its parts come from the system's arrow and thumb sizes. Shading
    // runs across the bar, so its middle stop lies on column 17 * 127 / 255 = 8.
    const cRect bar(0, 0, 17, 2 * ::GetSystemMetrics(SM_CYVSCROLL) + 120);
    const SCROLLINFO info = Scroll(99, 20, 40);
    cRect parts[Skin::ScrollPartCount];
    // The parts are computed here for the same bar and info, so each probe can be placed relative
    // to the part it tests.
    Skin::CalcScrollBarParts(parts, bar, info, false, true);
    const cRect& arrow = parts[Skin::ScrollFirstArrow];
    const cRect& before = parts[Skin::ScrollPageBefore];
    const cRect& after = parts[Skin::ScrollPageAfter];
    const cRect& thumb = parts[Skin::ScrollThumb];
    // The page areas must be taller than 4 pixels, so that probes at top + 2 and bottom - 2 land
    // inside them.
    ASSERT_GT(before.GetHeight(), 4);
    ASSERT_GT(after.GetHeight(), 4);
    // The midpoints along the bar of the thumb and the first arrow, used as the rows for their
    // probes.
    const int32_t thumbMid = (thumb.top + thumb.bottom) / 2, arrowMid = (arrow.top + arrow.bottom) / 2;
    const struct
    {
        const char* name;
        bool pressed;
        int32_t part;
        // Each probe pairs a point with the colour set entry expected there.
        std::vector<std::pair<cPoint, int32_t>> probes;
    } cases[] = {
        {"idle: no arrow faces, a thin Shadow thumb",
         false,
         -1,
         {{cPoint(arrow.left, arrowMid), cColorSet::DialogBack},
          {cPoint(8, before.top + 2), cColorSet::DialogBack},
          {cPoint(8, thumbMid), cColorSet::Shadow},
          {cPoint(thumb.left + 2, thumbMid), cColorSet::DialogBack},
          {cPoint(thumb.right - 3, thumbMid), cColorSet::DialogBack}}},
        {"hot arrow",
         false,
         Skin::ScrollFirstArrow,
         {{cPoint(arrow.left, arrowMid), cColorSet::Shadow}, {cPoint(3, arrow.bottom - 1), cColorSet::Shadow}}},
        {"pressed page before, one pixel short at the arrow's end",
         true,
         Skin::ScrollPageBefore,
         {{cPoint(0, before.top), cColorSet::DialogBack},
          {cPoint(0, before.top + 1), cColorSet::Shadow},
          {cPoint(16, before.bottom - 1), cColorSet::Shadow},
          {cPoint(8, after.top + 2), cColorSet::DialogBack}}},
        {"hot page after",
         false,
         Skin::ScrollPageAfter,
         {{cPoint(0, after.top), cColorSet::Face},
          {cPoint(8, after.bottom - 2), cColorSet::Face},
          {cPoint(8, after.bottom - 1), cColorSet::DialogBack}}},
        {"hot thumb: a Midlight capsule outlined in Shadow",
         false,
         Skin::ScrollThumb,
         {{cPoint(thumb.left, thumbMid), cColorSet::Shadow}, {cPoint(8, thumbMid), cColorSet::Midlight}}},
        {"dragged thumb",
         true,
         Skin::ScrollThumb,
         {{cPoint(thumb.left, thumbMid), cColorSet::Shadow},
          {cPoint(8, thumbMid), cColorSet::SelectedBack}}},
    };
    // Each case starts on a freshly blanked picture, so a part left undrawn shows the background,
    // not the previous case's pixels.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GDI::cPictureDC pic;
        Blank(pic, bar.right, bar.bottom);
        Painter::cRenderContext context(&pic.GetBuffer());
        // Only the pressed flag and the hot part change between cases.
        skin.DrawScrollBar(context, bar, info, true, c.pressed, c.part);
        for (const auto& [point, entry] : c.probes)
            EXPECT_EQ(At(pic.GetBuffer(), point.x, point.y, 8), Name(entry)) << point.x << "," << point.y;
    }
}

TEST_F(RoundSkin, ScrollBarThumbOfFivePixelsIsNotDrawn)
{
    // Bars 5 and 6 pixels thick with the thumb hot: only the thicker one shows a thumb.
    const int32_t arrow = ::GetSystemMetrics(SM_CXHSCROLL);
    for (int32_t thickness : {5, 6}) {
        SCOPED_TRACE(thickness);
        // A horizontal bar, two arrow lengths plus 100 pixels long, and only as thick as the case
        // under test.
        const cRect bar(0, 0, 2 * arrow + 100, thickness);
        GDI::cPictureDC pic;
        Blank(pic, bar.right, bar.bottom);
        Painter::cRenderContext context(&pic.GetBuffer());
        const SCROLLINFO info = Scroll(99, 20, 40);
        skin.DrawScrollBar(context, bar, info, false, false, Skin::ScrollThumb);
        cRect parts[Skin::ScrollPartCount];
        // The parts of the same bar give the thumb's rectangle, so only pixels inside it are
        // counted.
        Skin::CalcScrollBarParts(parts, bar, info, false, false);
        const cRect& thumb = parts[Skin::ScrollThumb];
        // Counts the thumb's pixels that differ from DialogBack, the colour the idle case expects
        // where nothing is drawn.
        int32_t drawn = 0;
        for (int32_t y = thumb.top; y < thumb.bottom; ++y)
            for (int32_t x = thumb.left; x < thumb.right; ++x)
                drawn += At(pic.GetBuffer(), x, y) != Name(cColorSet::DialogBack);
        // At thickness 6 the hot thumb paints at least one pixel; at 5 it paints none.
        EXPECT_EQ(drawn > 0, thickness == 6);
    }
}

TEST_F(RoundSkin, CloneKeepsTheLookAndRadius)
{
    auto source = std::make_unique<Skin::cRoundSkin>();
    source->ApplySettings(&probe);
    source->cornerRadius = 6;
    // The unique_ptr takes ownership of the clone Clone returns.
    std::unique_ptr<Skin::cSkin> clone(source->Clone());
    ASSERT_NE(clone, nullptr);
    // The clone must still be a cRoundSkin and must carry the source's corner radius of 6.
    auto* round = dynamic_cast<Skin::cRoundSkin*>(clone.get());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->cornerRadius, 6);
    auto paint = [](Skin::cSkin& s) {
        GDI::cPictureDC pic;
        EXPECT_TRUE(pic.Create(60, 40));
        pic.GetBuffer().Fill(kWhite);
        Painter::cRenderContext context(&pic.GetBuffer());
        cDrawState state;
        state.glyph = 1;
        s.DrawButtonFace(context, cRect(5, 4, 55, 34), state, false);
        // One picture holds both a button face and a hot, checked radio mark, so the comparison
        // covers the radius and the palette's colours together.
        s.DrawRadioMarkDC(pic, cRect(40, 20, 53, 33), cDrawState::Hot, 1);
        return Painter::cPicture(pic.GetBuffer());
    };
    const Painter::cPicture before = paint(*source);
    // The source is destroyed before the clone paints, so the clone must draw without anything the
    // source owned, and its pixels must equal those the source painted.
    source.reset();
    EXPECT_TRUE(PainterTest::SamePixels(before, paint(*clone)));
}

}  // namespace RoundSkinTest_win
