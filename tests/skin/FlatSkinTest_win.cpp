// The flat look probed on picture DCs: button faces and their gradients, check boxes and radio
// marks by state, the square focus rectangle, scroll bars, sliders, progress bars, splitters and
// captions, group boxes, number edits, spin pairs, headers, tabs, tree rows, list items, property
// rows and the text static, the reset glyph, and clones. Most tests use the probe palette, whose
// entries are all distinct so that a pixel names its entry; the gradient and thumb values use the
// program's default palette.
#include "skin/FlatSkin_win.h"

#include "SkinInk_win.h"
#include "SkinProbeTest_win.h"
#include "SkinProbes_win.h"
#include "base/WinApp.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "painter/TestPictures.h"
#include "skin/Glyphs.h"
#include "skin/ItemRules.h"
#include "skin/ResourceBitmaps.h"
#include "skin/ScrollBarParts.h"
#include "skin/ScrollBarParts_win.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using Skin::cColorSet;
using Skin::cDrawState;
using SkinTest::DefaultPalette;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::InkOutside;
using SkinTest::Rgb;
using SkinTest::Scroll;

namespace
{

// The colour a pixel is expected to keep where nothing is meant to be painted, for example outside
// the radio circle, outside a tab's strip, or on the picture the clone test fills before painting.
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Marks a header case that expects no fill; such a case then requires that only the divider column
// carries any ink.
constexpr int32_t kNone = -1;

// Each test below gets skin, probe, palette and the helpers Use, Blank, At, Name, Count and Rgb
// from this fixture; the class adds nothing of its own.
class FlatSkin : public SkinTest::cProbeTest<Skin::cFlatSkin>
{
};

}  // namespace

// ---- Buttons and marks.

TEST_F(FlatSkin, ButtonFaceByState)
{
    // A face 40 high: its gradient's middle stop lies on row 4 + 40 * 127 / 255 = 23. Every edge
    // pixel is exactly Shadow (Focus when focused): square corners, nothing outside.
    const cRect r(5, 4, 55, 44);
    // One row per button state: the palette entry expected on the face's middle row and the sign
    // of the vertical shading.
    const struct
    {
        int32_t state, middle;
        int32_t slope;  // top inner row against the bottom one: 1 lighter (raised), -1 darker (sunken), 0 flat
    } cases[] = {
        {cDrawState::Normal, cColorSet::Face, 1},
        {cDrawState::Hot, cColorSet::Light, 1},
        {cDrawState::Pressed, cColorSet::Shadow, -1},
        {cDrawState::Disabled, cColorSet::Face, 0},
    };
    // Two passes. Under the probe palette every entry is distinct, so the middle pixel identifies
    // its entry exactly. Under the default palette the gradient's actual numbers can be checked.
    // All expected colours are read through palette, so one table serves both passes.
    for (bool probed : {true, false}) {
        Use(probed ? probe : DefaultPalette());
        for (const auto& c : cases) {
            for (bool focused : {false, true}) {
                // Names palette, state and focus, so a failure points at one combination out of
                // the 16.
                SCOPED_TRACE(testing::Message() << (probed ? "probe" : "default") << " state " << c.state
                                                << (focused ? " focused" : ""));
                // A new picture for each combination, so ink left by one state can never satisfy
                // the checks for the next.
                GDI::cPictureDC pic;
                Blank(pic, 60, 50);
                Painter::cRenderContext context(&pic.GetBuffer());
                cDrawState draw;
                draw.state = c.state;
                draw.focused = focused;
                skin.DrawButtonFace(context, r, draw, false);
                const Painter::cPicture& p = pic.GetBuffer();
                // Focus changes only the outline colour; the state changes only the fill.
                const uint32_t edge = palette[focused ? cColorSet::Focus : cColorSet::Shadow];
                // Counts every edge pixel that is not the edge colour. The rectangle is 50 by 40,
                // so 2 * 50 + 2 * 40 = 180 probes, corners included. A total of 0 shows the
                // corners are square as well as the colour right.
                int32_t wrong = 0;
                for (int32_t x = r.left; x < r.right; ++x)
                    wrong += (Rgb(p, x, r.top) != edge) + (Rgb(p, x, r.bottom - 1) != edge);
                for (int32_t y = r.top; y < r.bottom; ++y)
                    wrong += (Rgb(p, r.left, y) != edge) + (Rgb(p, r.right - 1, y) != edge);
                // One total instead of 180 separate expectations keeps a failing case to a single
                // line.
                EXPECT_EQ(wrong, 0);
                EXPECT_EQ(InkOutside(p, r), 0);
                // Column 30 is the middle of 5..55, and row 23 is the gradient's middle stop,
                // where the state's own entry must appear unmixed.
                EXPECT_EQ(Rgb(p, 30, 23), palette[c.middle]);
                // The first and last rows inside the one-pixel edge. Only the low byte is
                // compared, which is enough for the grey faces of both palettes.
                const int32_t top = Rgb(p, 30, r.top + 1) & 0xFF, bottom = Rgb(p, 30, r.bottom - 2) & 0xFF;
                // The expression gives 1, -1 or 0 from the two values, to match the table's slope.
                EXPECT_EQ((top > bottom) - (top < bottom), c.slope) << top << " " << bottom;
                // The default Face 0xEA shifted by 10: 0xEA + 10 = 0xF4 and 0xEA - 10 = 0xE0. The
                // inner rows are allowed a step or two of slack from those targets.
                if (!probed && c.state == cDrawState::Normal) {
                    // 0xf4 (+10) at the top, 0xe0 (-10) at the bottom.
                    EXPECT_NEAR(top, 0xF4, 1);
                    EXPECT_NEAR(bottom, 0xE0, 2);
                }
            }
        }
    }
}

// Check boxes in every state and check value, then radio marks in every state, all probed at fixed
// pixels whose meaning the comments above each table give.
TEST_F(FlatSkin, CheckBoxAndRadioByState)
{
    // A 20 x 20 check box: the mark (glyph 5 in R inset 1) covers (17, 19) and leaves (27, 20).
    const cRect box(10, 4, 30, 24);
    // One row per raw state number 0 to 3, with the entries expected for the back, the square
    // outline and the mark.
    const struct
    {
        int32_t state, back, edge, mark;
    } boxes[] = {
        {0, cColorSet::WindowBack, cColorSet::Shadow, cColorSet::FaceText},
        {1, cColorSet::HotBack, cColorSet::Focus, cColorSet::FaceText},
        {2, cColorSet::Face, cColorSet::DarkShadow, cColorSet::FaceText},
        {3, cColorSet::Face, cColorSet::Shadow, cColorSet::Shadow},
    };
    // Shared so that an indeterminate box can be redrawn as plainly checked into a second picture
    // and compared whole.
    auto drawBox = [&](GDI::cPictureDC& pic, int32_t state, int32_t checked) {
        Blank(pic, 40, 30);
        Painter::cRenderContext context(&pic.GetBuffer());
        skin.DrawCheckBox(context, box, state, checked);
    };
    for (const auto& c : boxes) {
        // 0 unchecked, 1 checked, 2 indeterminate.
        for (int32_t checked : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "box state " << c.state << " checked " << checked);
            GDI::cPictureDC pic;
            drawBox(pic, c.state, checked);
            const Painter::cPicture& p = pic.GetBuffer();
            // The four corners and the middle of the top row. A corner in the edge colour means
            // the box is not rounded.
            for (const cPoint& e : {cPoint(10, 4), cPoint(29, 4), cPoint(10, 23), cPoint(29, 23), cPoint(20, 4)})
                EXPECT_EQ(At(p, e.x, e.y), Name(c.edge)) << "square edge " << e.x << "," << e.y;
            // Inside the box but clear of the mark, so it always shows the back.
            EXPECT_EQ(At(p, 27, 20), Name(c.back));
            // Covered by the mark only when the value is non-zero, so an unchecked box shows the
            // back there.
            EXPECT_EQ(At(p, 17, 19), Name(checked != 0 ? c.mark : c.back));
            EXPECT_EQ(InkOutside(p, box), 0);
            // The indeterminate value must look exactly like checked, pixel for pixel, not merely
            // at the probes.
            if (checked == 2) {
                // The indeterminate value shows the checked mark.
                GDI::cPictureDC checkedPic;
                drawBox(checkedPic, c.state, 1);
                EXPECT_TRUE(PainterTest::SamePixels(checkedPic.GetBuffer(), p));
            }
        }
    }

    // A 30 x 30 radio: its outline at (10, 19), the circle's fill at (11, 19), the inner circle's
    // outline at (12, 19) and its fill at the centre.
    const cRect radio(10, 4, 40, 34);
    // Rows again by raw state; inner is the entry of the dot drawn when checked.
    const struct
    {
        int32_t state, back, edge, inner;
    } radios[] = {
        {0, cColorSet::WindowBack, cColorSet::DarkShadow, cColorSet::SelectedBack},
        {1, cColorSet::Shadow, cColorSet::SelectedBack, cColorSet::SelectedBack},
        {2, cColorSet::WindowBack, cColorSet::DarkShadow, cColorSet::DarkShadow},
        // Disabled: an empty circle in the disabled colours; checked keeps its dot.
        {3, cColorSet::Face, cColorSet::Shadow, cColorSet::Shadow},
    };
    // Radios are only drawn unchecked or checked; there is no indeterminate case.
    for (const auto& c : radios) {
        for (int32_t checked : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "radio state " << c.state << " checked " << checked);
            GDI::cPictureDC pic;
            Blank(pic, 50, 40);
            Painter::cRenderContext context(&pic.GetBuffer());
            skin.DrawRadioMark(context, radio, c.state, checked);
            const Painter::cPicture& p = pic.GetBuffer();
            // The circle's centre row is 4 + 30 / 2 = 19, so x 10, 11 and 12 walk inward from the
            // outline along that row.
            EXPECT_EQ(At(p, 10, 19, 8), Name(c.edge));
            EXPECT_EQ(At(p, 11, 19, 8), Name(c.back));
            // When checked, the inner circle's outline is DarkShadow whatever the state.
            EXPECT_EQ(At(p, 12, 19, 8), Name(checked != 0 ? cColorSet::DarkShadow : c.back));
            // The centre, 10 + 15 = 25, shows the dot only when checked.
            EXPECT_EQ(At(p, 25, 19), Name(checked != 0 ? c.inner : c.back));
            // Near the rectangle's top-left corner, where a circle leaves the pixel untouched.
            EXPECT_EQ(Rgb(p, 11, 5), kWhite) << "outside the circle";
        }
    }
}

// A checked box and a radio button, both focused and with text, probed at the corners of their
// focus outline.
TEST_F(FlatSkin, MarkButtonsHaveASquareFocusRectangle)
{
    // Check box and radio buttons with a text: the Focus outline goes round {box right + 2,
    // top + 1, right - 1, bottom - 1} with square corners.
    const int32_t boxRight = skin.GetItemHeight() - 3;
    const cRect r(0, 0, 140, 24);
    Container::cWideString text;
    text.Assign(u"Option");
    // The focus outline must be the same for both button styles.
    for (uint32_t style : {uint32_t(BS_CHECKBOX), uint32_t(BS_RADIOBUTTON)}) {
        SCOPED_TRACE(style);
        GDI::cPictureDC pic;
        Blank(pic, r.right, r.bottom);
        cDrawState state;
        state.focused = 1;
        // Only the focused flag of state is set, so Focus ink here comes from the focus outline.
        skin.DrawButton(pic, r, style, true, true, text, nullptr, 1, state, nullptr, false, false);
        const Painter::cPicture& p = pic.GetBuffer();
        // The outline's four corners: x from boxRight + 2 to 138 (right - 1 = 139 is exclusive)
        // and y from 1 to 22. Focus ink in each corner shows the corners are square.
        for (const cPoint& corner :
             {cPoint(boxRight + 2, 1), cPoint(138, 1), cPoint(boxRight + 2, 22), cPoint(138, 22)})
            EXPECT_EQ(At(p, corner.x, corner.y), Name(cColorSet::Focus)) << corner.x << "," << corner.y;
        // The column just left of the outline, and below at x 139 the column just right of it,
        // must stay background.
        EXPECT_EQ(At(p, boxRight + 1, 1), Name(cColorSet::DialogBack));
        EXPECT_EQ(At(p, 139, 12), Name(cColorSet::DialogBack));
    }
}

// ---- Bars.

TEST_F(FlatSkin, ScrollBarArrowsAndPages)
{
    // A vertical bar 17 wide: solid arrows (the hot one HotBack, Shadow while pressed), page areas
    // left on DialogBack; without a thumb nothing but DialogBack and disabled glyphs.
    const cRect bar(0, 0, 17, 2 * ::GetSystemMetrics(SM_CYVSCROLL) + 120);
    // The bar's parts are computed here the way the skin does, so the probes can land on real
    // arrows and page areas whatever the system's arrow size.
    cRect parts[Skin::ScrollPartCount];
    const SCROLLINFO info = Scroll(99, 20, 40);
    Skin::CalcScrollBarParts(parts, bar, info, false, true);
    const cRect& first = parts[Skin::ScrollFirstArrow];
    const cRect& second = parts[Skin::ScrollSecondArrow];
    const cRect& before = parts[Skin::ScrollPageBefore];
    // The page probe reads one row into the page area, which needs at least three rows there.
    ASSERT_GT(before.GetHeight(), 2);
    // part is the part under the mouse, -1 for none; pressed says whether that part is held down.
    const struct
    {
        const char* name;
        SCROLLINFO info;
        bool pressed;
        int32_t part;
        int32_t first, second, page, glyph;
    } cases[] = {
        {"idle", info, false, -1, cColorSet::Face, cColorSet::Face, cColorSet::DialogBack, cColorSet::FaceText},
        {"hot first arrow", info, false, Skin::ScrollFirstArrow, cColorSet::HotBack, cColorSet::Face,
         cColorSet::DialogBack, cColorSet::FaceText},
        {"pressed second arrow", info, true, Skin::ScrollSecondArrow, cColorSet::Face, cColorSet::Shadow,
         cColorSet::DialogBack, cColorSet::FaceText},
        {"pressed page", info, true, Skin::ScrollPageBefore, cColorSet::Face, cColorSet::Face, cColorSet::DialogBack,
         cColorSet::FaceText},
        {"no thumb", Scroll(99, 100, 0), false, Skin::ScrollFirstArrow, cColorSet::DialogBack, cColorSet::DialogBack,
         cColorSet::DialogBack, cColorSet::DisabledText},
    };
    // Each case gets a fresh picture, so the arrow fills of one case cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GDI::cPictureDC pic;
        Blank(pic, bar.right, bar.bottom);
        Painter::cRenderContext context(&pic.GetBuffer());
        skin.DrawScrollBar(context, bar, c.info, true, c.pressed, c.part);
        const Painter::cPicture& p = pic.GetBuffer();
        // Opposite corners of the two arrows: a corner in the fill colour shows the arrow's face
        // is solid right out to its edges.
        EXPECT_EQ(At(p, first.left, first.top), Name(c.first));
        EXPECT_EQ(At(p, second.right - 1, second.bottom - 1), Name(c.second));
        // x 8 is the middle column of the 17-wide bar. A pressed page must still leave the page
        // area DialogBack.
        EXPECT_EQ(At(p, 8, before.top + 1), Name(c.page));
        // Glyph ink of the expected entry inside each arrow. In the no-thumb case this is
        // DisabledText.
        EXPECT_GT(Count(p, first, c.glyph), 0) << "up glyph";
        EXPECT_GT(Count(p, second, c.glyph), 0) << "down glyph";
    }
}

// The same bar drawn at several thicknesses and mouse parts, checking one solid thumb colour per
// case against the default palette.
TEST_F(FlatSkin, ScrollBarThumbLightness)
{
    // HotBack 0xffbbbbbb made lighter by the mouse's part; a bar 5 pixels thick shows no thumb.
    Use(DefaultPalette());
    // The bar's length is 2 * arrow + 120, so the room between the arrows stays 120 pixels
    // whatever the system's arrow size.
    const int32_t arrow = ::GetSystemMetrics(SM_CXHSCROLL);
    const SCROLLINFO info = Scroll(99, 20, 40);
    // Worked from HotBack 0xBB: idle 0xBB + 0x19 = 0xD4, mouse on another part + 0x11 = 0xCC,
    // hover over the thumb + 0x0A = 0xC5, thumb pressed + 0 = 0xBB.
    const struct
    {
        int32_t thickness;
        bool pressed;
        int32_t part;
        uint32_t thumb;
    } cases[] = {
        {17, false, -1, 0xFFD4D4D4},
        {17, false, Skin::ScrollFirstArrow, 0xFFCCCCCC},
        {17, true, Skin::ScrollSecondArrow, 0xFFCCCCCC},
        {17, false, Skin::ScrollPageBefore, 0xFFCCCCCC},
        {17, true, Skin::ScrollPageAfter, 0xFFCCCCCC},
        {17, false, Skin::ScrollThumb, 0xFFC5C5C5},
        {17, true, Skin::ScrollThumb, 0xFFBBBBBB},
        {5, false, -1, 0xFFEAEAEA},  // not drawn: DialogBack
        {6, false, -1, 0xFFD4D4D4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thickness << " thick, pressed " << c.pressed << " part " << c.part);
        // A horizontal bar; c.thickness is its height.
        const cRect bar(0, 0, 2 * arrow + 120, c.thickness);
        GDI::cPictureDC pic;
        Blank(pic, bar.right, bar.bottom);
        Painter::cRenderContext context(&pic.GetBuffer());
        skin.DrawScrollBar(context, bar, info, false, c.pressed, c.part);
        cRect parts[Skin::ScrollPartCount];
        // The parts are computed with the case's pressed flag, so the thumb probed is the one laid
        // out for that case.
        Skin::CalcScrollBarParts(parts, bar, info, c.pressed, false);
        const cRect& thumb = parts[Skin::ScrollThumb];
        // Needed so the left, right and middle probes below are separate pixels.
        ASSERT_GT(thumb.GetWidth(), 5);
        // Solid over the whole thumb.
        for (const cPoint& q : {cPoint(thumb.left, 0), cPoint(thumb.right - 1, c.thickness - 1),
                                cPoint((thumb.left + thumb.right) / 2, c.thickness / 2)})
            EXPECT_EQ(Rgb(pic.GetBuffer(), q.x, q.y), c.thumb) << q.x << "," << q.y;
    }
}

// The slider's groove, value bar and thumb in each state, a position far past the range, and the
// background-only cases.
TEST_F(FlatSkin, Slider)
{
    // A track {10, 0, 110, 20} at 50 of 0..100: the thumb {57, 4, 63, 16}, the value bar
    // {11, 8, 58, 12} under it, the groove {10, 7, 110, 13}; edges Focus when focused.
    const cRect track(10, 0, 110, 20);
    // thumbState is the thumb's raw state; edge, bar and thumb are the entries expected on the
    // outlines, the filled part of the groove and the thumb's face.
    const struct
    {
        bool enabled, focused;
        int32_t thumbState;
        int32_t edge, bar, thumb;
    } cases[] = {
        {true, false, 0, cColorSet::Shadow, cColorSet::SelectedBack, cColorSet::Face},
        {true, true, 0, cColorSet::Focus, cColorSet::SelectedBack, cColorSet::Face},
        {true, false, 1, cColorSet::Shadow, cColorSet::SelectedBack, cColorSet::Light},
        {true, true, 2, cColorSet::Focus, cColorSet::SelectedBack, cColorSet::Shadow},
        {false, false, 3, cColorSet::Shadow, cColorSet::Shadow, cColorSet::Face},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " focused " << c.focused << " thumb "
                                        << c.thumbState);
        GDI::cPictureDC pic;
        Blank(pic, 140, 20);
        skin.DrawSlider(pic, cRect(0, 0, 140, 20), track, 50, 0, 100, c.enabled, c.focused, false, cRect(),
                        c.thumbState, 0);
        const Painter::cPicture& p = pic.GetBuffer();
        // The thumb occupies columns 57 to 62 and rows 4 to 15. Each side column is 12 pixels
        // high, all in the edge colour.
        EXPECT_EQ(Count(p, cRect(57, 4, 58, 16), c.edge), 12) << "thumb's left edge at x = 57";
        EXPECT_EQ(Count(p, cRect(62, 4, 63, 16), c.edge), 12) << "thumb's right edge";
        // The face inside the thumb's outline: 4 columns by 10 rows gives 40 pixels.
        EXPECT_EQ(Count(p, cRect(58, 5, 62, 15), c.thumb), 40) << "thumb face";
        // Columns 11 to 56, which is 46 columns, over the groove's 4 inner rows. The count stops
        // at 57, where the thumb's edge covers the bar.
        EXPECT_EQ(Count(p, cRect(11, 8, 57, 12), c.bar), 46 * 4) << "value bar";
        // Past the thumb's right edge, 63 to 108, the groove's inside is plain Face.
        EXPECT_EQ(Count(p, cRect(63, 8, 109, 12), cColorSet::Face), 46 * 4) << "groove after the thumb";
        // The groove's top row from 10 up to the thumb: 47 pixels.
        EXPECT_EQ(Count(p, cRect(10, 7, 57, 8), c.edge), 47) << "groove's top edge";
        // The groove's right column spans rows 7 to 12: 6 pixels.
        EXPECT_EQ(Count(p, cRect(109, 7, 110, 13), c.edge), 6) << "groove's right edge";
        EXPECT_EQ(At(p, 60, 3), Name(cColorSet::DialogBack));
        // The 10 columns left of the track, 10 * 20 = 200 pixels, stay untouched.
        EXPECT_EQ(Count(p, cRect(0, 0, 10, 20), cColorSet::DialogBack), 200);
    }

    {
        // A position far past the maximum: the thumb lies off the track and the value bar fills
        // the whole groove (no wrap-around of the thumb's edges).
        GDI::cPictureDC pic;
        Blank(pic, 140, 20);
        // Position 0x7FFFFFFF in the range 0..1 pushes the thumb far off the track.
        skin.DrawSlider(pic, cRect(0, 0, 140, 20), track, 0x7FFFFFFF, 0, 1, true, false, false, cRect(), 0, 0);
        // The groove's inside, 11 to 108, is 98 columns over 4 rows.
        EXPECT_EQ(Count(pic.GetBuffer(), cRect(11, 8, 109, 12), cColorSet::SelectedBack), 98 * 4);
    }

    // An empty range or a track of 8 pixels: only the background and the reset button.
    const cRect reset(116, 0, 136, 20);
    // An empty range 40..40 and a track only 8 wide. Neither must draw a groove or a thumb.
    for (const auto& [trackRect, minimum, maximum] :
         {std::tuple(track, 40, 40), std::tuple(cRect(10, 0, 18, 20), 0, 100)}) {
        SCOPED_TRACE(testing::Message() << trackRect.GetWidth() << " wide, " << minimum << ".." << maximum);
        GDI::cPictureDC pic;
        Blank(pic, 140, 20);
        skin.DrawSlider(pic, cRect(0, 0, 140, 20), trackRect, 40, minimum, maximum, true, true, true, reset, 0,
                        cDrawState::Hot);
        const Painter::cPicture& p = pic.GetBuffer();
        // Everything left of the reset button, 116 * 20 = 2320 pixels, stays background.
        EXPECT_EQ(Count(p, cRect(0, 0, reset.left, 20), cColorSet::DialogBack), reset.left * 20);
        // All 20 rows of the button's left column are Shadow, so its corners are not rounded.
        EXPECT_EQ(Count(p, cRect(reset.left, 0, reset.left + 1, 20), cColorSet::Shadow), 20) << "square button";
    }
}

// Progress bars at several positions, probed for frame, filled part and remainder.
TEST_F(FlatSkin, Progress)
{
    // Inside {1, 1, 101, 9}: the filled part solid SelectedBack from the minimum, the rest Face.
    const cRect bar(0, 0, 102, 10);
    const struct
    {
        int32_t position, minimum, maximum, filled;
    } cases[] = {{40, 0, 100, 40}, {60, 50, 150, 10}, {150, 0, 100, 100}, {-5, 0, 100, 0}, {7, 7, 7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " of " << c.minimum << ".." << c.maximum);
        GDI::cPictureDC pic;
        Blank(pic, 104, 12);
        skin.DrawProgress(pic, bar, c.position, c.minimum, c.maximum);
        const Painter::cPicture& p = pic.GetBuffer();
        // The frame: the top and bottom rows, 102 pixels each, plus the 8 inner rows of each side
        // column, 2 * 102 + 2 * 8 = 220.
        EXPECT_EQ(Count(p, bar, cColorSet::Shadow), 2 * 102 + 2 * 8) << "frame";
        // Filled columns start at x 1, just inside the frame, and span 8 rows.
        EXPECT_EQ(Count(p, cRect(1, 1, 1 + c.filled, 9), cColorSet::SelectedBack, 0), c.filled * 8);
        // The remaining 100 - filled columns of the inside are Face, so filled and unfilled parts
        // together cover the whole inside.
        EXPECT_EQ(Count(p, cRect(1 + c.filled, 1, 101, 9), cColorSet::Face, 0), (100 - c.filled) * 8);
        EXPECT_EQ(InkOutside(p, bar), 0);
    }
}

// Splitters of both orientations, then the caption bar, active and inactive.
TEST_F(FlatSkin, SplitterAndCaption)
{
    // Splitters 7 thick with a grip of 20: Face along the long sides, Midlight between, and
    // 2 x 11 Shadow dots (half the grip length each side of the middle); a grip as long as the
    // splitter shows no dots.
    const struct
    {
        bool vertical;
        cRect r;
        int32_t grip, dots;
        cRect dotArea;  // in the splitter's coordinates
    } splitters[] = {
        {true, cRect(5, 5, 12, 73), 20, 22, cRect(2, 24, 5, 45)},
        {false, cRect(0, 80, 156, 87), 20, 22, cRect(68, 2, 89, 5)},
        {true, cRect(5, 5, 12, 25), 20, 0, cRect()},
    };
    for (const auto& s : splitters) {
        SCOPED_TRACE(testing::Message() << (s.vertical ? "vertical " : "horizontal ") << s.r.GetHeight());
        GDI::cPictureDC pic;
        Blank(pic, 160, 90);
        skin.DrawSplitter(pic, s.r, s.vertical, s.grip);
        const Painter::cPicture& p = pic.GetBuffer();
        // Shorthand for the splitter's size and origin; the dot area is given relative to that
        // origin.
        const int32_t w = s.r.GetWidth(), h = s.r.GetHeight(), l = s.r.left, t = s.r.top;
        EXPECT_EQ(InkOutside(p, s.r), 0);
        // The two long sides: columns for a vertical splitter, rows for a horizontal one.
        const cRect side1 = s.vertical ? cRect(l, t, l + 1, t + h) : cRect(l, t, l + w, t + 1);
        const cRect side2 = s.vertical ? cRect(l + w - 1, t, l + w, t + h) : cRect(l, t + h - 1, l + w, t + h);
        EXPECT_EQ(Count(p, side1, cColorSet::Face), s.vertical ? h : w);
        EXPECT_EQ(Count(p, side2, cColorSet::Face), s.vertical ? h : w);
        // Every Shadow pixel in the splitter lies inside the dot area, since the two counts must
        // match.
        EXPECT_EQ(Count(p, s.r, cColorSet::Shadow), s.dots);
        const cRect dots(l + s.dotArea.left, t + s.dotArea.top, l + s.dotArea.right, t + s.dotArea.bottom);
        EXPECT_EQ(Count(p, dots, cColorSet::Shadow), s.dots);
        // Between the sides everything but the dots is Midlight. Vertical: (7 - 2) * 68 - 22 =
        // 318.
        EXPECT_EQ(Count(p, s.r, cColorSet::Midlight), (s.vertical ? (w - 2) * h : w * (h - 2)) - s.dots);
    }

    // The caption has no edge lines; its title is Focus when active, else FaceText.
    const cRect area(10, 5, 110, 25);
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        Skin::cBarCaption caption;
        caption.rect = area;
        // Latin and Hangul together, so the title takes more than one script.
        caption.title = u"Layers 레이어";
        caption.active = active;
        caption.showTitle = true;
        GDI::cPictureDC pic;
        Blank(pic, 120, 30);
        skin.DrawBarCaption(pic, caption);
        const Painter::cPicture& p = pic.GetBuffer();
        EXPECT_EQ(InkOutside(p, area), 0);
        // The right column and the bottom row, where an edge line would sit, stay background.
        EXPECT_EQ(Count(p, cRect(109, 5, 110, 25), cColorSet::DialogBack), 20) << "right column";
        EXPECT_EQ(Count(p, cRect(10, 24, 110, 25), cColorSet::DialogBack), 100) << "bottom row";
        EXPECT_EQ(Count(p, area, cColorSet::Shadow), 0);
        // At least some title ink in the colour for this state, and none in the other state's
        // colour.
        EXPECT_GT(Count(p, area, active ? cColorSet::Focus : cColorSet::FaceText, 40), 10);
        EXPECT_EQ(Count(p, area, active ? cColorSet::FaceText : cColorSet::Focus, 40), 0);
    }
}

// The slider's reset button painted repeatedly under a dark palette must not change, and must
// leave the skin's glyph bitmap as it was.
TEST_F(FlatSkin, ResetGlyphStaysTheSameWithADarkPalette)
{
    // Preset 6 (black, dark goldenrod): light FaceText, whose tint would flip a glyph tinted twice.
    Application::cWinApp app;
    // The same base colours as the dark case of the colour set tests.
    const Skin::cBaseColors base{0xFF3C3C3C, 0xFF2A2A2A, 0xFF806634, 0xFF0066CC};
    skin.ApplyBaseColors(app, &base, Skin::kGlyphBitmapId);
    // Copied before any painting, to prove afterwards that painting never altered the glyph bitmap
    // itself.
    const Painter::cPicture original(skin.GetGlyphPicture());
    ASSERT_FALSE(original.IsEmpty());
    // A slider whose reset button sits at {38, 2, 58, 22}; buttonState is that button's state.
    auto paint = [&](int32_t buttonState) {
        GDI::cPictureDC pic;
        EXPECT_TRUE(pic.Create(60, 24));
        skin.DrawSlider(pic, cRect(0, 0, 60, 24), cRect(0, 2, 36, 22), 3, 0, 10, true, false, true,
                        cRect(38, 2, 58, 22), 0, buttonState);
        return Painter::cPicture(pic.GetBuffer());
    };
    const Painter::cPicture first = paint(0);
    const Painter::cPicture pressed = paint(2);
    // A second paint must match the first. A tint applied on top of an earlier tint would shift
    // the light glyph and fail this check.
    EXPECT_TRUE(PainterTest::SamePixels(first, paint(0)));
    EXPECT_TRUE(PainterTest::SamePixels(pressed, paint(2)));
    // The skin's own glyph bitmap is unchanged after all four paints.
    EXPECT_TRUE(PainterTest::SamePixels(original, skin.GetGlyphPicture()));
}

// ---- Statics and boxes.

TEST_F(FlatSkin, StaticTextBandAndShift)
{
    // The band fades along the bottom edge: Face at 0, Midlight at 15 / 255 of the width, Face at
    // the end; the same down every column. The text stands ItemHeight right of its place and is
    // cut at R's right.
    const GDI::cFont font(SkinTest::MakeSolidTextFont(skin));
    Container::cWideString text;
    text.Assign(u"Wide static text 정적");
    const int32_t shift = skin.GetItemHeight();
    {
        GDI::cPictureDC pic;
        Blank(pic, 300, 30);
        // A width of 255 puts the 15 / 255 stop exactly on column 15.
        skin.DrawStaticText(pic, cRect(0, 0, 255, 24), SS_LEFT, true, text, DT_LEFT | DT_SINGLELINE | DT_VCENTER,
                            font.Get(), nullptr, nullptr);
        const Painter::cPicture& p = pic.GetBuffer();
        EXPECT_EQ(At(p, 0, 23), Name(cColorSet::Face));
        EXPECT_EQ(At(p, 15, 23), Name(cColorSet::Midlight));
        // The top row at column 15 matches the bottom row, so the band is uniform down each
        // column.
        EXPECT_EQ(At(p, 15, 0), Name(cColorSet::Midlight));
        EXPECT_EQ(At(p, 254, 0, 3), Name(cColorSet::Face));
        const SkinTest::cInk ink = SkinTest::InkOf(p, palette, cColorSet::FaceText, cRect(0, 0, 300, 30));
        ASSERT_GT(ink.count, 0);
        // The text's first ink lies within three pixels to the right of the ItemHeight shift.
        EXPECT_GE(ink.bounds.left, shift);
        EXPECT_LT(ink.bounds.left, shift + 3);
        EXPECT_EQ(InkOutside(p, cRect(0, 0, 255, 24)), 0);
    }
    {
        // Disabled, in a rectangle narrower than the text: DisabledText, nothing past R.
        GDI::cPictureDC pic;
        Blank(pic, 300, 30);
        // A rectangle 60 wide, narrower than the text, with the static disabled.
        skin.DrawStaticText(pic, cRect(0, 0, 60, 24), SS_LEFT, false, text, DT_LEFT | DT_SINGLELINE | DT_VCENTER,
                            font.Get(), nullptr, nullptr);
        const Painter::cPicture& p = pic.GetBuffer();
        EXPECT_GT(SkinTest::InkOf(p, palette, cColorSet::DisabledText, cRect(0, 0, 60, 24)).count, 0);
        EXPECT_EQ(InkOutside(p, cRect(0, 0, 60, 24)), 0);
    }
}

// Group boxes with a caption and with an empty one.
TEST_F(FlatSkin, GroupBox)
{
    // With a caption: a square Shadow frame from top + 1 + h / 2, interrupted by the caption;
    // without one only DialogBack.
    const cRect r(0, 0, 120, 60);
    const GDI::cFont font(SkinTest::MakeSolidTextFont(skin));
    for (const char16_t* caption : {u"Group 그룹", u""}) {
        SCOPED_TRACE(caption[0] != 0 ? "caption" : "no caption");
        Container::cWideString text;
        text.Assign(caption);
        GDI::cPictureDC pic;
        Blank(pic, r.right, r.bottom);
        // Selected for the whole drawing, so the group box and the CalcTextRect call below both
        // measure with this font.
        GDI::cSelectObject select(pic.GetHandle(), font.Get());
        skin.DrawGroupBox(pic, r, text);
        const Painter::cPicture& p = pic.GetBuffer();
        if (text.IsEmpty()) {
            // An empty caption draws no frame: all 120 * 60 pixels stay background.
            EXPECT_EQ(Count(p, r, cColorSet::DialogBack), 120 * 60);
            continue;
        }
        cRect measured;
        pic.CalcTextRect(measured, text, r, DT_SINGLELINE);
        // The frame's top row sits at half the text height below row 1. For a text 16 high, top =
        // 1 + 8 = 9.
        const int32_t w = measured.GetWidth(), h = measured.GetHeight(), top = 1 + h / 2;
        EXPECT_EQ(Count(p, cRect(0, top, 1, 60), cColorSet::Shadow), 60 - top) << "left";
        EXPECT_EQ(Count(p, cRect(119, top, 120, 60), cColorSet::Shadow), 60 - top) << "right";
        EXPECT_EQ(Count(p, cRect(0, 59, 120, 60), cColorSet::Shadow), 120) << "bottom";
        // The caption begins at x 10, so the top line runs from 0 to 9 before it and from 10 + w
        // to the right end after it.
        EXPECT_EQ(Count(p, cRect(0, top, 10, top + 1), cColorSet::Shadow), 10) << "top before the caption";
        EXPECT_EQ(Count(p, cRect(10 + w, top, 120, top + 1), cColorSet::Shadow), 110 - w) << "top after it";
        // No Shadow under the caption's box, yet it holds FaceText ink, so the text covers the
        // line rather than the line crossing it.
        EXPECT_EQ(Count(p, cRect(10, 1, 10 + w, 1 + h), cColorSet::Shadow), 0) << "the caption covers the line";
        EXPECT_GT(Count(p, cRect(10, 1, 10 + w, 1 + h), cColorSet::FaceText), 0);
        // Nothing of the frame lies above its top row.
        EXPECT_EQ(Count(p, cRect(0, 0, 120, top), cColorSet::Shadow), 0);
    }
}

// Number edits with each frame style, focused or not, joined or not.
TEST_F(FlatSkin, NumberEditFrames)
{
    // {0, 0, 60, 20}: the right column between the first and last rows is B when joined.
    const struct
    {
        const char* name;
        uint32_t style, exStyle;
        bool focused, joined;
        int32_t edge, back, rightColumn;
    } cases[] = {
        {"client edge", 0, WS_EX_CLIENTEDGE, false, false, cColorSet::Shadow, cColorSet::WindowBack, cColorSet::Shadow},
        {"joined", 0, WS_EX_CLIENTEDGE, false, true, cColorSet::Shadow, cColorSet::WindowBack, cColorSet::WindowBack},
        {"joined, focused", 0, WS_EX_CLIENTEDGE, true, true, cColorSet::Focus, cColorSet::WindowBack,
         cColorSet::WindowBack},
        {"joined, read-only", ES_READONLY, WS_EX_CLIENTEDGE, false, true, cColorSet::Shadow, cColorSet::Face,
         cColorSet::Face},
        {"border, focused", WS_BORDER, 0, true, true, cColorSet::Focus, cColorSet::WindowBack, cColorSet::Focus},
        {"no frame", 0, 0, false, false, cColorSet::DialogBack, cColorSet::DialogBack, cColorSet::DialogBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GDI::cPictureDC pic;
        Blank(pic, 60, 20);
        // joined only matters with a frame. The no-frame case expects background everywhere
        // whatever it is.
        skin.DrawNumberEdit(pic, cRect(0, 0, 60, 20), c.style, c.exStyle, c.focused, c.joined);
        const Painter::cPicture& p = pic.GetBuffer();
        EXPECT_EQ(Count(p, cRect(0, 0, 60, 1), c.edge), 60) << "top";
        EXPECT_EQ(Count(p, cRect(0, 0, 1, 20), c.edge), 20) << "left";
        EXPECT_EQ(At(p, 59, 0), Name(c.edge));
        EXPECT_EQ(At(p, 59, 19), Name(c.edge));
        // Joined client edges leave the right column's inner rows in the fill colour. WS_BORDER
        // keeps them Focus even when joined.
        EXPECT_EQ(Count(p, cRect(59, 1, 60, 19), c.rightColumn), 18) << "right column";
        // The inside, 58 * 18 pixels, is the back: WindowBack, or Face when read-only.
        EXPECT_EQ(Count(p, cRect(1, 1, 59, 19), c.back), 58 * 18);
    }
}

// An enabled spin pair is drawn as the reference; the disabled pair must match it, shifted.
TEST_F(FlatSkin, DisabledSpinPairWithBuddy)
{
    // One solid Face box edged in Shadow; the glyphs in DisabledText, each one pixel nearer the
    // middle than the enabled pair's.
    const cRect r(0, 0, 16, 30), upper(0, 0, 16, 15), lower(0, 15, 16, 30);
    auto draw = [&](GDI::cPictureDC& pic, bool disabled) {
        Blank(pic, 16, 30);
        cDrawState up, down;
        up.glyph = Skin::GlyphArrowUp;
        down.glyph = Skin::GlyphArrowDown;
        up.state = down.state = disabled ? cDrawState::Disabled : cDrawState::Normal;
        Painter::cRenderContext context(&pic.GetBuffer());
        skin.DrawSpinButton(context, r, upper, lower, up, down, true, disabled, false);
    };
    GDI::cPictureDC enabled, disabled;
    draw(enabled, false);
    draw(disabled, true);
    const Painter::cPicture& p = disabled.GetBuffer();
    // Only the outer frame: rows 0 and 29 at 16 pixels each, plus the 28 inner rows of both side
    // columns, 2 * 16 + 2 * 28 = 88. No line divides the halves.
    EXPECT_EQ(Count(p, r, cColorSet::Shadow), 2 * 16 + 2 * 28);
    // Opposite inner corners match, so the fill is one solid colour.
    EXPECT_EQ(Rgb(p, 1, 1), Rgb(p, 14, 28)) << "solid";
    EXPECT_EQ(At(p, 1, 1), Name(cColorSet::Face));
    // The up glyph moves down one row and the down glyph up one.
    for (const auto& [half, dy] : {std::pair(upper, 1), std::pair(lower, -1)}) {
        SCOPED_TRACE(dy);
        const SkinTest::cInk off = SkinTest::InkOf(p, palette, cColorSet::DisabledText, half);
        const SkinTest::cInk on = SkinTest::InkOf(enabled.GetBuffer(), palette, cColorSet::FaceText, half);
        ASSERT_GT(on.count, 0);
        // The same pixel count and the same left column show it is the same glyph, only moved.
        EXPECT_EQ(off.count, on.count);
        EXPECT_EQ(off.bounds.top, on.bounds.top + dy);
        EXPECT_EQ(off.bounds.left, on.bounds.left);
    }
}

// ---- Item views.

TEST_F(FlatSkin, HeaderTabsAndLists)
{
    {
        // The header line sits in the pixel column left of the column; a tracked press fills it.
        const struct
        {
            bool hot, pressed;
            int32_t fill;
        } cases[] = {{false, false, kNone}, {true, false, cColorSet::Face}, {true, true, cColorSet::Midlight}};
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "hot " << c.hot << " pressed " << c.pressed);
            GDI::cPictureDC pic;
            Blank(pic, 80, 20);
            skin.DrawHeaderBack(pic, cRect(0, 0, 80, 20));
            EXPECT_EQ(Count(pic.GetBuffer(), cRect(0, 0, 80, 20), cColorSet::Face), 80 * 20);
            // Cleared after the back check, so the divider and item fills stand alone.
            pic.GetBuffer().Fill(kWhite);
            Skin::cHeaderItem item;
            item.column = cRect(20, 0, 60, 20);
            item.hot = c.hot;
            item.pressed = c.pressed;
            skin.DrawHeaderItem(pic, item);
            skin.DrawHeaderDivider(pic, cRect(0, 0, 80, 20));
            const Painter::cPicture& p = pic.GetBuffer();
            // The divider is the column x 19, one left of the column's start at 20, and is Shadow
            // on all 20 rows.
            EXPECT_EQ(Count(p, cRect(19, 0, 20, 20), cColorSet::Shadow), 20);
            if (c.fill == kNone) {
                EXPECT_EQ(InkOutside(p, cRect(19, 0, 20, 20)), 0);
            } else {
                // A hot or pressed item fills the whole column, 40 * 20 = 800 pixels.
                EXPECT_EQ(Count(p, item.column, c.fill), 40 * 20);
            }
        }
    }
    {
        // A hot tab's highlight is solid and square: SelectedBack 20 lighter on the current tab,
        // 20 darker on another.
        for (bool current : {true, false}) {
            SCOPED_TRACE(current ? "current" : "other");
            Skin::cTabItem tab;
            tab.index = 1;
            tab.hotTab = 1;
            tab.currentTab = current ? 1 : 0;
            tab.rect = cRect(30, 0, 80, 20);
            GDI::cPictureDC pic;
            Blank(pic, 100, 24);
            skin.DrawTabText(pic, 0, tab);
            // Lighter for the current tab and darker for any other, worked from the palette's
            // SelectedBack.
            const uint32_t colour = Skin::ShiftLightness(palette[cColorSet::SelectedBack], current ? 20 : -20);
            cRect highlight;
            // The highlight rectangle must exist for a hot tab; its corners are then probed.
            ASSERT_NE(Skin::TabHighlightRect(tab, 0, highlight), Skin::TabHighlight::None);
            const Painter::cPicture& p = pic.GetBuffer();
            // Opposite corners and the tab's middle all show one colour, so the highlight is solid
            // with square corners.
            for (const cPoint& q : {cPoint(highlight.left, highlight.top),
                                    cPoint(highlight.right - 1, highlight.bottom - 1), cPoint(55, 10)})
                EXPECT_EQ(Rgb(p, q.x, q.y), colour) << q.x << "," << q.y;
            EXPECT_EQ(InkOutside(p, highlight), 0);
        }
    }
    {
        // The strip: a square outline of Shadow round DialogBack, or SelectedBack without an edge
        // in a borderless strip.
        Skin::cTabGeometry g;
        g.stripLeft = 0;
        g.stripRight = 100;
        g.baseLine = 30;
        g.stripTop = 20;
        g.tabLeft = 20;
        g.tabRight = 60;
        g.tabTop = 2;
        g.raised = true;
        // A nonzero style is the case where edge and fill both expect SelectedBack.
        for (uint32_t style : {0u, 0x100u}) {
            SCOPED_TRACE(style);
            GDI::cPictureDC pic;
            Blank(pic, 110, 40);
            Painter::cRenderContext context(&pic.GetBuffer());
            skin.DrawTab(context, style, g);
            const Painter::cPicture& p = pic.GetBuffer();
            const int32_t edge = style != 0 ? cColorSet::SelectedBack : cColorSet::Shadow;
            const int32_t fill = style != 0 ? cColorSet::SelectedBack : cColorSet::DialogBack;
            // The tab's top-left corner: edge colour here means it is square.
            EXPECT_EQ(At(p, 20, 2), Name(edge)) << "square corner of the tab";
            EXPECT_EQ(At(p, 40, 2), Name(edge));
            // The strip's left edge lies between stripTop and baseLine. The point (80, 20) is on
            // the strip's top edge right of the tab.
            EXPECT_EQ(At(p, 0, 25), Name(edge));
            EXPECT_EQ(At(p, 80, 20), Name(edge));
            EXPECT_EQ(At(p, 40, 10), Name(fill));
            EXPECT_EQ(At(p, 80, 25), Name(fill));
            // Above the strip and left of the tab nothing is painted.
            EXPECT_EQ(Rgb(p, 10, 10), kWhite);
        }
    }
    {
        // List item backs: solid and square, edged in SelectedBack when current.
        const struct
        {
            bool selected, current;
            int32_t fill, edge;
        } cases[] = {
            {true, true, cColorSet::SelectedBack, cColorSet::SelectedBack},
            {false, true, cColorSet::HotBack, cColorSet::SelectedBack},
            {false, false, cColorSet::HotBack, cColorSet::HotBack},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "list selected " << c.selected << " current " << c.current);
            GDI::cPictureDC pic;
            Blank(pic, 100, 30);
            const cRect r(10, 5, 90, 25);
            skin.DrawListItemBack(pic, r, c.selected, c.current);
            const Painter::cPicture& p = pic.GetBuffer();
            // When edge and fill match, the whole 80 * 20 rectangle counts. Otherwise only the
            // outline is counted: 2 * 80 + 2 * 18 = 196.
            EXPECT_EQ(Count(p, r, c.edge), c.edge == c.fill ? 80 * 20 : 2 * 80 + 2 * 18);
            // The inside, 78 * 18, is solid fill whether or not an outline surrounds it.
            EXPECT_EQ(Count(p, cRect(11, 6, 89, 24), c.fill), 78 * 18);
            EXPECT_EQ(InkOutside(p, r), 0);
        }
    }
}

// Tree rows in group, selected, hot, alternate and grid-line cases, then a property row's band.
TEST_F(FlatSkin, TreeRowsAndPropertyRows)
{
    Skin::cTreeItemRects rects;
    rects.row = cRect(0, 0, 120, 20);
    rects.back = cRect(20, 0, 60, 20);
    rects.text = cRect(30, 0, 60, 20);
    const struct
    {
        const char* name;
        bool group, selected, hot, alternate, gridLines;
        int32_t row;
        // Each column probe covers rows 0 to 18. The bottom row is checked on its own.
        int32_t left, right, bottom;  // at x 10, at x 100 (past the text), on the bottom row
    } cases[] = {
        {"selected group band", true, true, false, false, false, 0, cColorSet::SelectedBack, cColorSet::SelectedBack,
         cColorSet::Shadow},
        {"hot group band", true, false, true, false, false, 0, cColorSet::HotBack, cColorSet::HotBack,
         cColorSet::Shadow},
        {"group band", true, false, false, false, false, 0, cColorSet::Face, cColorSet::Face, cColorSet::Shadow},
        {"selected item reaches the row's end", false, true, false, false, false, 0, cColorSet::WindowBack,
         cColorSet::SelectedBack, cColorSet::SelectedBack},
        {"hot odd row with grid lines", false, false, true, true, true, 3, cColorSet::WindowBackAlt,
         cColorSet::HotBack, cColorSet::Shadow},
        {"plain even row", false, false, false, true, false, 2, cColorSet::WindowBack, cColorSet::WindowBack,
         cColorSet::WindowBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GDI::cPictureDC pic;
        Blank(pic, 120, 20);
        skin.DrawTreeItem(pic, 0, rects, c.group, true, c.selected, c.hot, c.row, c.alternate, false, c.gridLines);
        const Painter::cPicture& p = pic.GetBuffer();
        // Column 10 lies left of the back rectangle, which starts at 20. Column 100 is past the
        // text, which ends at 60.
        EXPECT_EQ(Count(p, cRect(10, 0, 11, 19), c.left), 19);
        EXPECT_EQ(Count(p, cRect(100, 0, 101, 19), c.right), 19);
        EXPECT_EQ(At(p, 100, 19), Name(c.bottom));
    }

    // A property row's band: Face at its left end, Light at 15 / 255 of its width, back to Face
    // at its right end, the same down each column; its rectangle goes to the out-rectangle.
    GDI::cPictureDC pic;
    Blank(pic, 260, 30);
    cRect out;
    Skin::cPropertyRow row;
    row.band = cRect(0, 0, 255, 30);
    // The out-pointer must receive the band's rectangle after drawing.
    row.bandOut = &out;
    skin.DrawPropertyRow(pic, row);
    const Painter::cPicture& p = pic.GetBuffer();
    EXPECT_EQ(out, row.band);
    EXPECT_EQ(Count(p, cRect(0, 0, 1, 30), cColorSet::Face), 30);
    EXPECT_EQ(Count(p, cRect(15, 0, 16, 30), cColorSet::Light), 30);
    // The right end column holds Face along all 30 rows; 970 then checks that the middle is really
    // shaded, not flat Face.
    EXPECT_EQ(Count(p, cRect(254, 0, 255, 30), cColorSet::Face, 3), 30);
    EXPECT_NE(Rgb(p, 100, 0), palette[cColorSet::Face]) << "between the stops";
    EXPECT_EQ(InkOutside(p, row.band), 0);
}

// A cloned flat skin must keep its settings and corner radius and paint the same as its source.
TEST_F(FlatSkin, CloneIsAFlatSkinThatPaintsTheSame)
{
    auto source = std::make_unique<Skin::cFlatSkin>();
    source->ApplySettings(&probe);
    // Set before cloning, so the clone's copy of the field can be checked.
    source->cornerRadius = 4;
    std::unique_ptr<Skin::cSkin> clone(source->Clone());
    ASSERT_NE(clone, nullptr);
    // The clone must be a cFlatSkin, not just some skin.
    auto* flat = dynamic_cast<Skin::cFlatSkin*>(clone.get());
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->cornerRadius, 4);
    // A hot button face with a glyph, a checked box, and a radio drawn through the DC path, all in
    // one picture.
    auto paint = [](Skin::cSkin& s) {
        GDI::cPictureDC pic;
        EXPECT_TRUE(pic.Create(80, 40));
        pic.GetBuffer().Fill(kWhite);
        Painter::cRenderContext context(&pic.GetBuffer());
        cDrawState state;
        state.state = cDrawState::Hot;
        state.glyph = Skin::GlyphArrowDown;
        s.DrawButtonFace(context, cRect(2, 2, 40, 30), state, false);
        s.DrawCheckBox(context, cRect(50, 4, 63, 17), cDrawState::Normal, 1);
        s.DrawRadioMarkDC(pic, cRect(50, 20, 63, 33), cDrawState::Hot, 1);
        return Painter::cPicture(pic.GetBuffer());
    };
    const Painter::cPicture before = paint(*source);
    // The source is destroyed before the clone paints, so the clone's output can come only from
    // its own state.
    source.reset();
    EXPECT_TRUE(PainterTest::SamePixels(before, paint(*clone)));
}
