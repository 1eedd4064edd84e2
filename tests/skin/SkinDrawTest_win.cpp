// The base look's drawing vocabulary probed on picture DCs with a palette whose entries are all
// distinct, so that each probed pixel names the entry it was drawn with.
#include "skin/Skin_win.h"

#include "SkinProbeTest_win.h"
#include "SkinProbes_win.h"
#include "painter/ContourSet.h"
#include "painter/DC_win.h"
#include "painter/GradationFill.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "painter/SolidFill.h"
#include "painter/TestPictures.h"
#include "skin/Glyphs.h"
#include "skin/Gradients.h"
#include "skin/TintPicture.h"

#include <gtest/gtest.h>

#include <vector>

using Skin::cColorSet;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::Rgb;

namespace
{

// Every check here treats a pixel still equal to kWhite as one nothing was drawn on. The ink scans
// count any other value as drawn.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The fixture adds nothing of its own. skin, probe, Blank, At and Name all come from
// cProbeTest<Skin::cSkin>.
class SkinDraw : public SkinTest::cProbeTest<Skin::cSkin>
{
};

}  // namespace

// Each glyph index is drawn through both the DC form and the render-context form. The two forms
// draw different sets: the DC form draws 0 to 8 except GlyphCorner, and the context form draws 0
// to 6.
TEST_F(SkinDraw, GlyphsOnBothTargets)
{
    const uint32_t ink = 0xFF203040;
    // The range runs one index below and one above every drawn glyph, so -1 and 9 must leave the
    // picture blank on both targets.
    for (int32_t glyph = -1; glyph <= 9; ++glyph) {
        for (bool onDC : {false, true}) {
            SCOPED_TRACE(testing::Message() << "glyph " << glyph << (onDC ? " DC" : " context"));
            GDI::cPictureDC pic;
            Blank(pic, 40, 40);
            const cRect r(10, 10, 30, 30);
            if (onDC) {
                skin.DrawGlyphDC(pic, r, glyph, ink);
            } else {
                Painter::cRenderContext context(&pic.GetBuffer());
                skin.DrawGlyph(context, r, glyph, ink);
            }
            // For example, glyph 7 exists on the DC but not on the context, and GlyphCorner exists
            // only on the context.
            const bool exists = onDC ? (glyph >= 0 && glyph <= 8 && glyph != Skin::GlyphCorner) : (glyph >= 0 && glyph <= 6);
            const Painter::cPicture& picture = pic.GetBuffer();
            // The corner glyph's centre lies on its diagonal: probe just inside it.
            const int32_t probeX = glyph == Skin::GlyphCorner ? 22 : 20, probeY = glyph == Skin::GlyphCorner ? 24 : 20;
            // The close glyph is a character of a symbol font whose shape depends on the fonts
            // installed: only its presence is checked here.
            if (exists && glyph != Skin::GlyphClose) {
                // The probe must hold exactly the ink colour, with no tolerance. This relies on
                // the glyph covering its centre, or the offset point (22, 24) for the corner.
                EXPECT_EQ(Rgb(picture, probeX, probeY), ink);
            }
            // This is a full scan of the 40 x 40 picture. A glyph that should not exist must leave
            // all 1600 pixels white, not just the probed one.
            int32_t inked = 0;
            for (int32_t y = 0; y < 40; ++y)
                for (int32_t x = 0; x < 40; ++x)
                    inked += Rgb(picture, x, y) != kWhite;
            EXPECT_EQ(inked > 0, exists);
            // (10, 10) is the rectangle's own top-left pixel, and every glyph keeps it clear. (9,
            // 30) is left of the rectangle and on its exclusive bottom row.
            EXPECT_EQ(Rgb(picture, 10, 10), kWhite) << "top-left corner";
            EXPECT_EQ(Rgb(picture, 9, 30), kWhite) << "outside the rectangle";
        }
    }
}

// The close glyph is drawn black on both targets. The test checks only where its ink lies, since
// its shape depends on the fonts installed.
TEST_F(SkinDraw, CloseGlyphIsSymmetric)
{
    for (bool onDC : {false, true}) {
        SCOPED_TRACE(onDC ? "DC" : "context");
        GDI::cPictureDC pic;
        Blank(pic, 40, 40);
        const cRect r(8, 8, 32, 32);
        if (onDC) {
            skin.DrawGlyphDC(pic, r, Skin::GlyphClose, 0xFF000000);
        } else {
            Painter::cRenderContext context(&pic.GetBuffer());
            skin.DrawGlyph(context, r, Skin::GlyphClose, 0xFF000000);
        }
        // The ink is centred across the rectangle and mirror-symmetric (the cross, or the
        // font's missing-glyph box where the symbol font lacks it), unlike a letter r.
        int32_t left = 40, right = -1, top = 40, bottom = -1;
        // This finds the bounding box of the non-white pixels. The start values of 40 and -1 leave
        // right below left when nothing was drawn.
        for (int32_t y = 0; y < 40; ++y) {
            for (int32_t x = 0; x < 40; ++x) {
                if (Rgb(pic.GetBuffer(), x, y) != kWhite) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // This stops the test on an empty picture, before the sentinel bounds feed the centring
        // and mirror checks.
        ASSERT_GE(right, left);
        // GDI centres the advance, not the ink: side bearings may differ by a pixel or two.
        EXPECT_LE(std::abs((left - r.left) - (r.right - 1 - right)), 2) << left << ".." << right;
        // Mirror symmetry of the ink across the box's centre column.
        int32_t mismatched = 0, inked = 0;
        // Each pixel is paired with its mirror at left + right - x. For example, with left 10 and
        // right 29, column 12 pairs with column 27.
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = left; x <= right; ++x) {
                const bool a = Rgb(pic.GetBuffer(), x, y) != kWhite;
                const bool b = Rgb(pic.GetBuffer(), left + right - x, y) != kWhite;
                inked += a;
                mismatched += a != b;
            }
        }
        // At most a tenth of the inked pixels may lack a mirrored partner. For example, 8
        // mismatches pass with 80 inked pixels, and 9 fail.
        EXPECT_LE(mismatched * 10, inked) << mismatched << " of " << inked;
    }
}

// Each row gives a kind, a state and a check state, and the entry expected at the face's middle.
// Borderless paints no face when Normal or Disabled. A checked toggle takes SelectedBack except
// when Disabled, where it keeps Face.
TEST_F(SkinDraw, ButtonShapeByKindAndState)
{
    using S = Skin::cDrawState;
    // This marks a pixel where the shape paints nothing. It is passed to Name so the expectation
    // matches what At reports there.
    const int32_t none = -1;
    const struct
    {
        uint32_t flags;
        int32_t state, checked;
        int32_t face;  // the entry of the face's middle stop, or none
    } cases[] = {
        {S::KindPlain, S::Normal, 0, cColorSet::Face},
        {S::KindPlain, S::Hot, 0, cColorSet::Light},
        {S::KindPlain, S::Pressed, 0, cColorSet::Shadow},
        {S::KindPlain, S::Disabled, 0, cColorSet::Face},
        {S::Borderless, S::Normal, 0, none},
        {S::Borderless, S::Hot, 0, cColorSet::Face},
        {S::Borderless, S::Pressed, 0, cColorSet::Shadow},
        {S::Borderless, S::Disabled, 0, none},
        {S::KindToggle, S::Normal, 0, cColorSet::Face},
        {S::KindToggle, S::Normal, 1, cColorSet::SelectedBack},
        {S::KindToggle, S::Hot, 0, cColorSet::Light},
        {S::KindToggle, S::Hot, 1, cColorSet::SelectedBack},
        {S::KindToggle, S::Pressed, 0, cColorSet::Shadow},
        {S::KindToggle, S::Pressed, 1, cColorSet::SelectedBack},
        {S::KindToggle, S::Disabled, 1, cColorSet::Face},
    };
    // Each case runs both unfocused and focused. Focus changes only the outline colour, and the
    // face probe must not move.
    for (const auto& c : cases) {
        for (bool focused : {false, true}) {
            SCOPED_TRACE(testing::Message() << "flags " << c.flags << " state " << c.state << " checked " << c.checked
                                            << (focused ? " focused" : ""));
            GDI::cPictureDC pic;
            Blank(pic, 30, 60);
            // A 20 x 52 face: its middle stop lands on row 4 + 52 * 127 / 255 = 29.
            Outline::cContourSet outline;
            // The rectangle is left 5, top 4, right 25, bottom 56. Column 5 and row 55 are its
            // edge pixels, and column 4 lies just outside.
            outline.AddRect(5, 4, 25, 56);
            Skin::cDrawState state;
            state.flags = c.flags;
            state.state = c.state;
            state.checked = c.checked;
            state.focused = focused;
            Painter::cRenderContext context(&pic.GetBuffer());
            skin.DrawButtonShape(context, outline, state, false);
            const Painter::cPicture& picture = pic.GetBuffer();
            // The middle stop is read with tolerance 3, looser than the edge probes.
            EXPECT_EQ(At(picture, 15, 29, 3), Name(c.face));
            const bool outlined = c.face != none;
            // A focused shape gets a Focus outline even when borderless and faceless, as in
            // Borderless Normal. Otherwise a Shadow outline is expected only where a face is
            // drawn.
            const int32_t edge = focused ? cColorSet::Focus : (outlined ? cColorSet::Shadow : none);
            EXPECT_EQ(At(picture, 5, 29), Name(edge)) << "left edge";
            EXPECT_EQ(At(picture, 15, 55), Name(edge)) << "bottom edge";
            // The pixel one column left of the contour must stay white, so the outline is drawn
            // inside the shape's rectangle.
            EXPECT_EQ(Rgb(picture, 4, 29), kWhite) << "outside";
        }
    }

    // The glyph, coloured by state, and drawn even without a face.
    const struct
    {
        uint32_t flags;
        int32_t state, checked, colour;
    } glyphs[] = {
        {S::KindPlain, S::Normal, 0, cColorSet::FaceText},
        {S::Borderless, S::Normal, 0, cColorSet::FaceText},
        {S::KindToggle, S::Hot, 1, cColorSet::SelectedText},
        {S::KindToggle, S::Pressed, 1, cColorSet::SelectedText},
        {S::KindToggle, S::Pressed, 0, cColorSet::FaceText},
        {S::KindToggle, S::Normal, 1, cColorSet::FaceText},
        {S::Borderless, S::Disabled, 0, cColorSet::DisabledText},
    };
    // A down arrow is drawn on a 20 x 20 shape and read at (15, 14). SelectedText appears only for
    // a checked toggle that is hot or pressed; a checked toggle in Normal keeps FaceText.
    // Borderless Disabled gives DisabledText even with no face.
    for (const auto& g : glyphs) {
        SCOPED_TRACE(testing::Message() << "glyph: flags " << g.flags << " state " << g.state);
        GDI::cPictureDC pic;
        Blank(pic, 30, 30);
        Outline::cContourSet outline;
        outline.AddRect(5, 5, 25, 25);
        Skin::cDrawState state;
        state.flags = g.flags;
        state.state = g.state;
        state.checked = g.checked;
        // Setting a glyph on the state is what makes DrawButtonShape draw the arrow over, or
        // without, the face.
        state.glyph = Skin::GlyphArrowDown;
        Painter::cRenderContext context(&pic.GetBuffer());
        skin.DrawButtonShape(context, outline, state, false);
        EXPECT_EQ(At(pic.GetBuffer(), 15, 14), Name(g.colour));
    }
}

// The part is only 5 pixels high. The arrow must shrink into the 5 x 5 square centred at (15, 2),
// which spans columns 13 to 17, rather than spill sideways.
TEST_F(SkinDraw, StateGlyphOnAFivePixelPart)
{
    GDI::cPictureDC pic;
    Blank(pic, 30, 5);
    Skin::cDrawState state;
    state.glyph = Skin::GlyphArrowDown;
    Painter::cRenderContext context(&pic.GetBuffer());
    skin.DrawStateGlyph(context, cRect(0, 0, 30, 5), state);
    int32_t inked = 0;
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 30; ++x) {
            const bool ink = Rgb(pic.GetBuffer(), x, y) != kWhite;
            inked += ink;
            // Every row is checked, so any ink in columns 0 to 12 or 18 to 29 fails the test.
            if (x < 13 || x > 17) {
                EXPECT_FALSE(ink) << x << "," << y << ": outside the 5 x 5 square around (15, 2)";
            }
        }
    }
    // This guards against the trivial pass where the arrow is skipped entirely on so small a part.
    EXPECT_GT(inked, 0);
    // Index 9 is beyond the glyphs the context form draws, as GlyphsOnBothTargets shows, so
    // DrawStateGlyph must leave the part blank.
    state.glyph = 9;
    // The context stays bound to the same buffer. Refilling that buffer white is enough to reuse
    // the context for the second draw.
    pic.GetBuffer().Fill(kWhite);
    skin.DrawStateGlyph(context, cRect(0, 0, 30, 5), state);
    EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(30, 5, kWhite), pic.GetBuffer()));
}

// All frames here use the rectangle from 2 to 18, so the edge pixels are columns and rows 2 and
// 17.
TEST_F(SkinDraw, EdgesAndFrames)
{
    GDI::cPictureDC pic;
    Blank(pic, 20, 20);
    const Painter::cPicture& p = pic.GetBuffer();
    // The client edge has an outer Shadow ring. Inside it, WindowBack runs along the top and left,
    // and Midlight along the right and bottom at column and row 16. The centre is left unpainted.
    skin.DrawClientEdge(pic, cRect(2, 2, 18, 18), false);
    EXPECT_EQ(At(p, 2, 10), Name(cColorSet::Shadow));
    EXPECT_EQ(At(p, 17, 10), Name(cColorSet::Shadow));
    EXPECT_EQ(At(p, 3, 10), Name(cColorSet::WindowBack));
    EXPECT_EQ(At(p, 10, 3), Name(cColorSet::WindowBack));
    EXPECT_EQ(At(p, 16, 10), Name(cColorSet::Midlight));
    EXPECT_EQ(At(p, 10, 16), Name(cColorSet::Midlight));
    EXPECT_EQ(Rgb(p, 10, 10), kWhite);
    // This draws over the previous result without clearing. The outer ring and the inner right
    // column must turn to Focus.
    skin.DrawClientEdge(pic, cRect(2, 2, 18, 18), true);
    EXPECT_EQ(At(p, 2, 10), Name(cColorSet::Focus));
    EXPECT_EQ(At(p, 16, 10), Name(cColorSet::Focus));

    // The static edge is a single ring: Focus when active, Shadow otherwise. (3, 3), just inside
    // the corner, stays white.
    for (bool active : {false, true}) {
        pic.GetBuffer().Fill(kWhite);
        skin.DrawStaticEdge(pic, cRect(2, 2, 18, 18), active);
        const int32_t colour = active ? cColorSet::Focus : cColorSet::Shadow;
        EXPECT_EQ(At(p, 2, 2), Name(colour));
        EXPECT_EQ(At(p, 17, 17), Name(colour));
        EXPECT_EQ(Rgb(p, 3, 3), kWhite);
    }

    // Inset frames: rows shortened by insetX, columns by insetY, and with insetX 2 the pixels
    // diagonally inside the corners.
    pic.GetBuffer().Fill(kWhite);
    // With insetX 2, the top row starts at x = 4, so (2, 2) and (3, 2) stay white. With insetY 2,
    // the left column starts at y = 4. The corner is closed by the diagonal pixel (3, 3) in Light,
    // mirrored at (16, 3) in Light and (16, 16) in Shadow.
    skin.DrawInsetFrame(pic, cRect(2, 2, 18, 18), 2, 2, probe[cColorSet::Light], probe[cColorSet::Shadow]);
    EXPECT_EQ(Rgb(p, 2, 2), kWhite) << "cut corner";
    EXPECT_EQ(Rgb(p, 3, 2), kWhite);
    EXPECT_EQ(At(p, 4, 2), Name(cColorSet::Light));
    EXPECT_EQ(At(p, 2, 4), Name(cColorSet::Light));
    EXPECT_EQ(At(p, 3, 3), Name(cColorSet::Light));
    EXPECT_EQ(At(p, 16, 3), Name(cColorSet::Light));
    EXPECT_EQ(At(p, 3, 16), Name(cColorSet::Shadow));
    EXPECT_EQ(At(p, 16, 16), Name(cColorSet::Shadow));
    EXPECT_EQ(At(p, 17, 10), Name(cColorSet::Shadow));
    EXPECT_EQ(Rgb(p, 17, 17), kWhite);
    pic.GetBuffer().Fill(kWhite);
    // With insetX 1, the top row starts at x = 3. With insetY 3, the left column starts at y = 5,
    // so (2, 4) is white and (2, 5) is Light.
    skin.DrawInsetFrame(pic, cRect(2, 2, 18, 18), 1, 3, probe[cColorSet::Light], probe[cColorSet::Shadow]);
    EXPECT_EQ(At(p, 3, 2), Name(cColorSet::Light));
    EXPECT_EQ(Rgb(p, 2, 4), kWhite);
    EXPECT_EQ(At(p, 2, 5), Name(cColorSet::Light));
    EXPECT_EQ(Rgb(p, 3, 3), kWhite) << "no diagonal pixels";

    // Edged rectangles: Face with one Shadow side.
    const struct
    {
        int32_t side;
        int32_t x, y;    // on the line
        int32_t ox, oy;  // on the opposite side
    } sides[] = {{0, 10, 17, 10, 2}, {1, 2, 10, 17, 10}, {2, 17, 10, 2, 10}, {3, 10, 2, 10, 17}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.side);
        pic.GetBuffer().Fill(kWhite);
        skin.DrawEdgedRect(pic, cRect(2, 2, 18, 18), s.side);
        EXPECT_EQ(At(p, s.x, s.y), Name(cColorSet::Shadow));
        EXPECT_EQ(At(p, 10, 10), Name(cColorSet::Face));
        EXPECT_EQ(At(p, s.ox, s.oy), Name(cColorSet::Face)) << "opposite side";
    }
    pic.GetBuffer().Fill(kWhite);
    // Side 4 matches none of the four sides. The rectangle is all Face, even at both corners.
    skin.DrawEdgedRect(pic, cRect(2, 2, 18, 18), 4);
    EXPECT_EQ(At(p, 2, 2), Name(cColorSet::Face));
    EXPECT_EQ(At(p, 17, 17), Name(cColorSet::Face));
}

TEST_F(SkinDraw, CheckBoxAndRadioMarks)
{
    // The box is 13 x 13, from 2 to 15. The frame's edge columns are 2 and 14, and (4, 4) is the
    // first pixel of the box inset by 2.
    const cRect box(2, 2, 15, 15);
    const struct
    {
        int32_t state, checked;
        int32_t topLeft, bottomRight, inner;  // R's corners and R inset 2's first pixel
        bool filled;
    } checks[] = {
        {0, 0, cColorSet::Shadow, cColorSet::Light, cColorSet::Face, true},
        {0, 1, cColorSet::Shadow, cColorSet::Light, cColorSet::SelectedBack, true},
        {1, 0, cColorSet::Light, cColorSet::Shadow, cColorSet::Face, true},
        {2, 1, cColorSet::Shadow, cColorSet::Light, cColorSet::SelectedBack, true},
        {3, 1, cColorSet::Shadow, cColorSet::Light, cColorSet::Shadow, false},
    };
    // Hot (state 1) swaps the frame to Light at the top-left. Disabled (state 3) shows a Shadow
    // inset frame instead of a shaded fill, even when checked.
    for (const auto& c : checks) {
        SCOPED_TRACE(testing::Message() << "check box state " << c.state << " checked " << c.checked);
        GDI::cPictureDC pic;
        Blank(pic, 17, 17);
        Painter::cRenderContext context(&pic.GetBuffer());
        skin.DrawCheckBox(context, box, c.state, c.checked);
        const Painter::cPicture& p = pic.GetBuffer();
        EXPECT_EQ(At(p, 2, 8), Name(c.topLeft));
        EXPECT_EQ(At(p, 14, 8), Name(c.bottomRight));
        if (c.filled) {
            // A filled inside must start with exactly the first colour ShadedRectColors derives
            // from the expected entry.
            EXPECT_EQ(Rgb(p, 4, 4), Skin::ShadedRectColors(probe[c.inner]).colours[0]);
        } else {
            EXPECT_EQ(At(p, 4, 8), Name(c.inner)) << "the inset frame shows in the disabled state";
        }
        // Column 3, between the outer frame and the inset part, is never painted.
        EXPECT_EQ(Rgb(p, 3, 8), kWhite) << "between the frames";
    }

    // The ring colour follows the state: WindowBack, HotBack, SelectedBack, then Face when
    // disabled. Each case runs on both the DC and the context form.
    const struct
    {
        int32_t state, checked, ring;
    } radios[] = {
        {0, 0, cColorSet::WindowBack}, {1, 0, cColorSet::HotBack}, {2, 1, cColorSet::SelectedBack},
        {3, 1, cColorSet::Face},
    };
    for (const auto& c : radios) {
        for (bool onDC : {false, true}) {
            SCOPED_TRACE(testing::Message() << "radio state " << c.state << (onDC ? " DC" : " context"));
            GDI::cPictureDC pic;
            Blank(pic, 19, 19);
            const cRect r(2, 2, 17, 17);
            if (onDC) {
                skin.DrawRadioMarkDC(pic, r, c.state, c.checked);
            } else {
                Painter::cRenderContext context(&pic.GetBuffer());
                skin.DrawRadioMark(context, r, c.state, c.checked);
            }
            const Painter::cPicture& p = pic.GetBuffer();
            // Only the ring's topmost pixel, at (9, 2), is matched with tolerance 40. Every other
            // probe keeps the default.
            EXPECT_EQ(At(p, 9, 2, 40), Name(cColorSet::Shadow)) << "outer ring";
            EXPECT_EQ(At(p, 4, 9), Name(c.ring));
            // A checked radio puts a WindowText dot at the centre (9, 9). An unchecked one shows
            // the ring colour there, for example HotBack in state 1.
            EXPECT_EQ(At(p, 9, 9), Name(c.checked != 0 ? cColorSet::WindowText : c.ring));
            // (2, 2) is the bounding rectangle's corner, which lies outside the circle.
            EXPECT_EQ(Rgb(p, 2, 2), kWhite) << "outside the circle";
        }
    }
}

// The 4 x 4 picture is tinted with FaceText and centred in 20 x 20, covering 8 to 11. Pressed
// shifts it by one pixel, and disabled fades it.
TEST_F(SkinDraw, PictureButtonTintsShiftsAndFades)
{
    const Painter::cPicture square = PainterTest::MakeFilled(4, 4, 0xFF000000);
    Painter::cPicture tinted(square);
    Skin::TintPicture(tinted, probe[cColorSet::FaceText]);
    // The tinted colour is compared with its alpha forced to 0xFF, matching the opaque pixels read
    // back from the DC.
    const uint32_t ink = PainterTest::PixelAt(tinted, 0, 0);
    const cRect r(0, 0, 20, 20);
    for (int32_t s : {0, 1, 2, 3}) {
        SCOPED_TRACE(s);
        GDI::cPictureDC pic;
        Blank(pic, 20, 20);
        Skin::cDrawState state;
        state.state = s;
        skin.DrawPictureButton(pic, r, state, false, square, square.GetRect());
        const Painter::cPicture& p = pic.GetBuffer();
        EXPECT_EQ(At(p, 0, 10), Name(cColorSet::Shadow)) << "the face's outer frame";
        // The picture's first column is (20 - 4) / 2 = 8, or 9 once pressed shifts it.
        const int32_t x0 = s == 2 ? 9 : 8;
        if (s == 3) {
            // Opacity 96 of 255: part of the way from the face to the ink.
            const uint32_t pixel = Rgb(p, 9, 9);
            // A faded pixel must differ both from the full ink and from the face beside the
            // picture at (7, 9).
            EXPECT_NE(pixel, ink | 0xFF000000);
            EXPECT_NE(Rgb(p, 7, 9), pixel);
        } else {
            // The corners x0 and x0 + 3 hold the ink, and the diagonal neighbours just outside do
            // not. This pins both the size and the offset.
            EXPECT_EQ(Rgb(p, x0, x0), ink | 0xFF000000);
            EXPECT_EQ(Rgb(p, x0 + 3, x0 + 3), ink | 0xFF000000);
            EXPECT_NE(Rgb(p, x0 - 1, x0 - 1), ink | 0xFF000000);
            EXPECT_NE(Rgb(p, x0 + 4, x0 + 4), ink | 0xFF000000);
        }
    }
}

// A checker of 4-pixel cells is drawn over 16 x 16: Checker1 at (0, 0) and (4, 4), Checker2 at (4,
// 0) and (0, 4). (16, 16) is past the rectangle.
TEST_F(SkinDraw, CheckerPicture)
{
    GDI::cPictureDC pic;
    Blank(pic, 20, 20);
    // The picture named clear must let the checker show through at every probed pixel.
    const Painter::cPicture clear = PainterTest::MakeFilled(2, 2, 0);
    skin.DrawCheckerPicture(pic, cRect(0, 0, 16, 16), clear, true);
    const Painter::cPicture& p = pic.GetBuffer();
    EXPECT_EQ(At(p, 0, 0), Name(cColorSet::Checker1));
    EXPECT_EQ(At(p, 3, 3), Name(cColorSet::Checker1));
    EXPECT_EQ(At(p, 4, 0), Name(cColorSet::Checker2));
    EXPECT_EQ(At(p, 0, 4), Name(cColorSet::Checker2));
    EXPECT_EQ(At(p, 4, 4), Name(cColorSet::Checker1));
    EXPECT_EQ(Rgb(p, 16, 16), kWhite);

    // The picture is stretched over the rectangle; without the checker nothing else is drawn.
    pic.GetBuffer().Fill(kWhite);
    const Painter::cPicture red = PainterTest::MakeFilled(2, 2, 0xFFFF0000);
    // The 2 x 2 picture is stretched over 10 x 10, so the first pixel (2, 2) and the last (11, 11)
    // are red. The exclusive corner (12, 12) stays white.
    skin.DrawCheckerPicture(pic, cRect(2, 2, 12, 12), red, false);
    EXPECT_EQ(Rgb(p, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(Rgb(p, 11, 11), 0xFFFF0000u);
    EXPECT_EQ(Rgb(p, 12, 12), kWhite);
}

// Each DC form must give the same pixels as its render-context form drawn into an r-sized picture
// and copied to r.
TEST_F(SkinDraw, DCFormsEqualThePictureForms)
{
    const cRect r(3, 2, 16, 15);
    // The part is pre-filled with back, so the DC form must paint that same background itself. For
    // example, a selected item's check box must lay SelectedBack under the mark.
    auto reference = [&](uint32_t back, auto draw) {
        GDI::cPictureDC pic;
        Blank(pic, 20, 20);
        Painter::cPicture part = PainterTest::MakeFilled(r.GetWidth(), r.GetHeight(), back);
        Painter::cRenderContext context(&part);
        draw(context, cRect(0, 0, r.GetWidth(), r.GetHeight()));
        pic.GetBuffer().CopyRect(r.left, r.top, part, part.GetRect());
        Painter::cPicture out(pic.GetBuffer());
        // Both sides are made opaque before comparing, so only the colour channels count.
        out.SetOpaque(out.GetRect());
        return out;
    };
    auto viaDC = [&](auto draw) {
        GDI::cPictureDC pic;
        Blank(pic, 20, 20);
        draw(pic);
        Painter::cPicture out(pic.GetBuffer());
        out.SetOpaque(out.GetRect());
        return out;
    };
    // The plain DC check box is compared on DialogBack, checked and unchecked.
    for (int32_t checked : {0, 1}) {
        SCOPED_TRACE(checked);
        EXPECT_TRUE(PainterTest::SamePixels(
            reference(probe[cColorSet::DialogBack],
                      [&](Painter::cRenderContext& c, const cRect& box) { skin.DrawCheckBox(c, box, 0, checked); }),
            viaDC([&](GDI::cPictureDC& pic) { skin.DrawCheckBoxDC(pic, r, 0, checked); })));
    }
    // The item check box is drawn with state 1 and checked 1. Selected takes SelectedBack even
    // when hot; hot alone takes HotBack; otherwise WindowBack.
    const struct
    {
        bool selected, hot;
        int32_t back;
    } items[] = {{false, false, cColorSet::WindowBack}, {true, true, cColorSet::SelectedBack}, {false, true, cColorSet::HotBack}};
    for (const auto& item : items) {
        SCOPED_TRACE(EntryName(item.back));
        EXPECT_TRUE(PainterTest::SamePixels(
            reference(probe[item.back],
                      [&](Painter::cRenderContext& c, const cRect& box) { skin.DrawCheckBox(c, box, 1, 1); }),
            viaDC([&](GDI::cPictureDC& pic) { skin.DrawItemCheckBoxDC(pic, r, 1, 1, item.selected, item.hot); })));
    }
    Painter::cGradationFill gradient;
    // The gradient runs from x = 0 to r's width, in the part's own coordinates. FillRectDC must
    // therefore start it at r.left = 3 in the DC, not at the DC's origin.
    Skin::SetLinearGradient(gradient, 0xFF102030, 0xFFC0D0E0, 0, 0, r.GetWidth(), 0);
    EXPECT_TRUE(PainterTest::SamePixels(
        reference(0xFF000000,
                  [&](Painter::cRenderContext& c, const cRect& box) {
                      c.FillRectWith(box.left, box.top, box.right, box.bottom, &gradient, nullptr);
                  }),
        viaDC([&](GDI::cPictureDC& pic) { skin.FillRectDC(pic, r, &gradient, nullptr); })));
    EXPECT_TRUE(PainterTest::SamePixels(
        reference(0xFF000000,
                  [&](Painter::cRenderContext& c, const cRect& box) {
                      // The shaded fill writes straight into the part's target picture. The DC
                      // form must reproduce it at r.
                      Skin::FillShadedRect(*c.target, box, probe[cColorSet::Face], true);
                  }),
        viaDC([&](GDI::cPictureDC& pic) { skin.FillShadedRectDC(pic, r, probe[cColorSet::Face], true); })));
}

// Each fill is called through a member pointer on the rectangle from 2 to 8. The fill must cover
// both corners (2, 2) and (7, 7) and leave (8, 8) white.
TEST_F(SkinDraw, PlainFills)
{
    const struct
    {
        const char* name;
        void (Skin::cSkin::*fill)(GDI::cPictureDC&, const cRect&);
        int32_t colour;
    } fills[] = {
        {"status bar", &Skin::cSkin::FillStatusBar, cColorSet::Midlight},
        {"tool window", &Skin::cSkin::FillToolWindow, cColorSet::DialogBack},
        {"tree", &Skin::cSkin::FillTreeBack, cColorSet::WindowBack},
        {"list", &Skin::cSkin::FillListBack, cColorSet::WindowBack},
        {"property tree", &Skin::cSkin::FillPropertyTree, cColorSet::Face},
        {"property line", &Skin::cSkin::FillPropertyLine, cColorSet::Face},
    };
    for (const auto& f : fills) {
        SCOPED_TRACE(f.name);
        GDI::cPictureDC pic;
        Blank(pic, 10, 10);
        (skin.*f.fill)(pic, cRect(2, 2, 8, 8));
        EXPECT_EQ(At(pic.GetBuffer(), 2, 2), Name(f.colour));
        EXPECT_EQ(At(pic.GetBuffer(), 7, 7), Name(f.colour));
        EXPECT_EQ(Rgb(pic.GetBuffer(), 8, 8), kWhite);
    }
    GDI::cPictureDC pic;
    Blank(pic, 10, 10);
    // The list frame is read on its right column, (8, 4), in WindowText. Its inside (4, 4) is not
    // filled.
    skin.DrawListFrame(pic, cRect(1, 1, 9, 9));
    EXPECT_EQ(At(pic.GetBuffer(), 8, 4), Name(cColorSet::WindowText));
    EXPECT_EQ(Rgb(pic.GetBuffer(), 4, 4), kWhite);
    // The corner lines are drawn over the frame: Midlight at the top-right (9, 0) and the
    // bottom-left (0, 9). (8, 8) still reads WindowText after them.
    skin.DrawCornerLines(pic, cRect(0, 0, 10, 10));
    EXPECT_EQ(At(pic.GetBuffer(), 9, 0), Name(cColorSet::Midlight));
    EXPECT_EQ(At(pic.GetBuffer(), 0, 9), Name(cColorSet::Midlight));
    EXPECT_EQ(At(pic.GetBuffer(), 8, 8), Name(cColorSet::WindowText));
    // The tree column line is drawn into a rectangle one pixel wide and shows GrayText in column
    // 4.
    skin.DrawTreeColumnLine(pic, cRect(4, 0, 5, 10));
    EXPECT_EQ(At(pic.GetBuffer(), 4, 5), Name(cColorSet::GrayText));
    // The etched line with false is read at column 5: Light on row 4 and Shadow on row 6.
    skin.DrawEtchedLine(pic, cRect(0, 0, 10, 10), false);
    EXPECT_EQ(At(pic.GetBuffer(), 5, 4), Name(cColorSet::Light));
    EXPECT_EQ(At(pic.GetBuffer(), 5, 6), Name(cColorSet::Shadow));
}
