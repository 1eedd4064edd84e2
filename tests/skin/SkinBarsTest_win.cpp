// The base look of scroll bars, sliders, progress bars, bar captions, splitters and the frame
// background, probed on picture DCs with the probe palette (each pixel names its entry).
#include "skin/Skin_win.h"

#include "SkinProbeTest_win.h"
#include "SkinProbes_win.h"
#include "base/WinApp.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "painter/TestPictures.h"
#include "skin/Glyphs.h"
#include "skin/Gradients.h"
#include "skin/ResourceBitmaps.h"
#include "skin/ScrollBarParts_win.h"
#include "skin/TintPicture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace SkinBarsTest_win {

using Skin::cColorSet;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::InkOutside;
using SkinTest::Rgb;

namespace
{

// The RGB that Rgb reports for the middle of the track in the TooShort case below: that pixel
// matches no palette entry, only this plain white value.
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Marks "no entry" in the case tables; Name(kNone) is also the expected name of a pixel that
// matches no probe entry, such as a blended corner.
constexpr int32_t kNone = -1;

// Adds nothing of its own: the skin under test and the probe palette come from the cProbeTest
// base.
class SkinBars : public SkinTest::cProbeTest<Skin::cSkin>
{
};

// Fills every SCROLLINFO field (SIF_ALL). nTrackPos starts equal to nPos, so a pressed thumb sits
// at nPos unless a test moves nTrackPos itself.
SCROLLINFO Scroll(int32_t min, int32_t max, uint32_t page, int32_t pos)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMin = min;
    info.nMax = max;
    info.nPage = page;
    info.nPos = pos;
    info.nTrackPos = pos;
    return info;
}

// A rectangle with its coordinates swapped: the same bar laid the other way.
cRect Swap(const cRect& r, bool swap)
{
    // Mirrors the rectangle across the diagonal, so a vertical bar becomes a horizontal one. For
    // example, (3, 4, 20, 124) becomes (4, 3, 124, 20): 17 high and 120 wide instead of 17 wide
    // and 120 high.
    return swap ? cRect(r.top, r.left, r.bottom, r.right) : r;
}

}  // namespace

TEST_F(SkinBars, ScrollBarBothWays)
{
    // One arrow length serves both orientations, so the assertion below requires the vertical and
    // horizontal arrows to be the same size.
    const int32_t arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    ASSERT_EQ(arrow, ::GetSystemMetrics(SM_CXHSCROLL));
    const int32_t minThumb = ::GetSystemMetrics(SM_CYVTHUMB);
    // The bar's thickness across its length, the same in every case.
    const int32_t across = 17;
    enum Kind
    {
        Thumb,       // a thumb between page areas
        NoThumb,     // the page covers the range
        TooShort,    // the track cannot hold the thumb
        ShortThumb,  // shorter than two arrows, with a thumb
        ShortBare,   // shorter than two arrows, without a thumb
    };
    // Each length is measured from the arrow size. With 120 pixels of track, a page of 20 in 0..99
    // leaves room for a thumb. With minThumb - 3 pixels of track, the thumb cannot fit. With 2 *
    // arrow - 1 pixels, the bar cannot hold both arrows.
    const struct
    {
        Kind kind;
        int32_t length;
        SCROLLINFO info;
    } cases[] = {
        {Thumb, 2 * arrow + 120, Scroll(0, 99, 20, 30)},
        {NoThumb, 2 * arrow + 120, Scroll(0, 99, 99, 0)},
        {NoThumb, 2 * arrow + 120, Scroll(5, 5, 0, 5)},
        {TooShort, 2 * arrow + minThumb - 3, Scroll(0, 99, 20, 30)},
        {ShortThumb, 2 * arrow - 1, Scroll(0, 99, 20, 30)},
        {ShortBare, 2 * arrow - 1, Scroll(0, 99, 100, 0)},
    };
    for (bool vertical : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (vertical ? "vertical" : "horizontal") << " kind " << c.kind
                                            << " length " << c.length);
            // The bar at (3, 4) in a picture one pixel larger on every side.
            const cRect bar = Swap(cRect(3, 4, 3 + across, 4 + c.length), !vertical);
            // Each case gets a fresh blank picture, so checks on one case cannot see ink left by
            // another.
            GDI::cPictureDC pic;
            Blank(pic, bar.right + 3, bar.bottom + 3);
            Painter::cRenderContext context(&pic.GetBuffer());
            // The last two arguments ask for a bar that is not pressed and has no hot part (-1).
            skin.DrawScrollBar(context, bar, c.info, vertical, false, -1);
            const Painter::cPicture& p = pic.GetBuffer();
            // Whatever the case, the bar never paints outside its own rectangle.
            EXPECT_EQ(InkOutside(p, bar), 0);
            cRect parts[Skin::ScrollPartCount];
            // The argument order differs from DrawScrollBar: here pressed comes before vertical.
            // The parts come from the same info, so the probes land where the skin placed each
            // piece.
            Skin::CalcScrollBarParts(parts, bar, c.info, false, vertical);
            // Used only by ShortBare, where every pixel of the bar must be background.
            const int32_t area = bar.GetWidth() * bar.GetHeight();
            // The arrows' glyph centres and the middle of the track.
            const cRect& first = parts[Skin::ScrollFirstArrow];
            const cRect& track = parts[Skin::ScrollTrack];
            // Integer midpoints of the first arrow, where its glyph is expected to have ink.
            const int32_t gx = (first.left + first.right) / 2, gy = (first.top + first.bottom) / 2;
            switch (c.kind) {
            case Thumb: {
                const cRect& thumb = parts[Skin::ScrollThumb];
                const cRect& before = parts[Skin::ScrollPageBefore];
                // Both page areas, on either side of the thumb, show the Midlight background at
                // their centres.
                EXPECT_EQ(At(p, (before.left + before.right) / 2, (before.top + before.bottom) / 2),
                          Name(cColorSet::Midlight));
                const cRect& after = parts[Skin::ScrollPageAfter];
                EXPECT_EQ(At(p, (after.left + after.right) / 2, (after.top + after.bottom) / 2),
                          Name(cColorSet::Midlight));
                // The thumb and the arrows are button faces: a Shadow frame, a Light line inside.
                for (const cRect* face : std::initializer_list<const cRect*>{&thumb, &first, &parts[Skin::ScrollSecondArrow]}) {
                    // Probed at the face's vertical middle: the left column is the frame and the
                    // next column is the Light line inside it; the right column is frame again.
                    EXPECT_EQ(At(p, face->left, (face->top + face->bottom) / 2), Name(cColorSet::Shadow));
                    EXPECT_EQ(At(p, face->left + 1, (face->top + face->bottom) / 2), Name(cColorSet::Light));
                    EXPECT_EQ(At(p, face->right - 1, (face->top + face->bottom) / 2), Name(cColorSet::Shadow));
                }
                EXPECT_EQ(At(p, gx, gy), Name(cColorSet::FaceText));
                break;
            }
            case NoThumb:
                EXPECT_EQ(At(p, (track.left + track.right) / 2, (track.top + track.bottom) / 2),
                          Name(cColorSet::Midlight));
                // With no thumb the arrows lose their face, so the arrow's corner shows the track
                // background.
                EXPECT_EQ(At(p, first.left, first.top), Name(cColorSet::Midlight)) << "no arrow face";
                // A bar that cannot scroll draws its arrows in DisabledText, and the count below
                // makes sure some of that ink is there.
                EXPECT_EQ(At(p, gx, gy), Name(cColorSet::DisabledText));
                EXPECT_GT(Count(p, bar, cColorSet::DisabledText), 0);
                break;
            case TooShort: {
                // The case only makes sense if the layout itself gives the thumb no room.
                ASSERT_TRUE(parts[Skin::ScrollThumb].IsEmpty());
                // Only the two long edges of the track.
                const cRect edge = vertical ? cRect(track.left, track.top, track.left + 1, track.bottom)
                                            : cRect(track.left, track.top, track.right, track.top + 1);
                // For a vertical bar the long edges are the left and right columns; for a
                // horizontal bar they are the top and bottom rows. Each edge must be Shadow over
                // its whole length.
                const cRect other = vertical ? cRect(track.right - 1, track.top, track.right, track.bottom)
                                             : cRect(track.left, track.bottom - 1, track.right, track.bottom);
                const int32_t length = vertical ? track.GetHeight() : track.GetWidth();
                EXPECT_EQ(Count(p, edge, cColorSet::Shadow), length);
                EXPECT_EQ(Count(p, other, cColorSet::Shadow), length);
                // The track's inside is left unfilled: its centre stays at the plain white of the
                // blank picture.
                EXPECT_EQ(Rgb(p, (track.left + track.right) / 2, (track.top + track.bottom) / 2), kWhite);
                // The arrows stay enabled here: their glyph is FaceText, not DisabledText.
                EXPECT_EQ(At(p, gx, gy), Name(cColorSet::FaceText));
                break;
            }
            case ShortThumb:
                // An empty rectangle makes every pixel count as outside, so this checks that
                // nothing at all was drawn.
                EXPECT_EQ(InkOutside(p, cRect()), 0) << "nothing drawn";
                break;
            case ShortBare:
                EXPECT_EQ(Count(p, bar, cColorSet::Midlight), area) << "only the background, never a glyph";
                break;
            }
        }
    }
}

// Hot and pressed states must not change the picture, except that a pressed thumb follows
// nTrackPos.
TEST_F(SkinBars, ScrollBarShowsNoHotOrPressedPart)
{
    const int32_t arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    const cRect bar(0, 0, 17, 2 * arrow + 100);
    const SCROLLINFO info = Scroll(0, 99, 20, 30);
    GDI::cPictureDC plain;
    Blank(plain, bar.right, bar.bottom);
    Painter::cRenderContext plainContext(&plain.GetBuffer());
    skin.DrawScrollBar(plainContext, bar, info, true, false, -1);
    // Every part, both hot and pressed, is compared with the plain drawing made once above.
    for (int32_t part = 0; part < Skin::ScrollPartCount; ++part) {
        for (bool pressed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "part " << part << (pressed ? " pressed" : " hot"));
            GDI::cPictureDC pic;
            Blank(pic, bar.right, bar.bottom);
            Painter::cRenderContext context(&pic.GetBuffer());
            skin.DrawScrollBar(context, bar, info, true, pressed, part);
            EXPECT_TRUE(PainterTest::SamePixels(plain.GetBuffer(), pic.GetBuffer()));
        }
    }
    // While pressed the thumb follows the tracking position.
    SCROLLINFO dragged = info;
    // Moves the tracking position away from nPos (30), so only a drawing that uses nTrackPos puts
    // the thumb somewhere else.
    dragged.nTrackPos = 70;
    GDI::cPictureDC pic;
    Blank(pic, bar.right, bar.bottom);
    Painter::cRenderContext context(&pic.GetBuffer());
    skin.DrawScrollBar(context, bar, dragged, true, true, Skin::ScrollThumb);
    cRect parts[Skin::ScrollPartCount];
    // Pressed is true here, so the computed thumb also follows nTrackPos and the probe below lands
    // on the moved thumb.
    Skin::CalcScrollBarParts(parts, bar, dragged, true, true);
    // Column 0 at the moved thumb's middle is the thumb's Shadow frame; that proves the thumb was
    // drawn at the tracking position.
    EXPECT_EQ(At(pic.GetBuffer(), 0, (parts[Skin::ScrollThumb].top + parts[Skin::ScrollThumb].bottom) / 2),
              Name(cColorSet::Shadow));
    EXPECT_FALSE(PainterTest::SamePixels(plain.GetBuffer(), pic.GetBuffer()));
}

// DrawScrollBarControl, given a window style, must paint pixel for pixel what DrawScrollBar paints
// for the matching orientation.
TEST_F(SkinBars, ScrollBarControl)
{
    const int32_t arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    const SCROLLINFO info = Scroll(0, 99, 20, 30);
    const cRect bar(2, 2, 19, 2 * arrow + 60);
    // Only SBS_VERT selects a vertical bar; SBS_HORZ is compared against the horizontal drawing.
    for (uint32_t style : {uint32_t(SBS_HORZ), uint32_t(SBS_VERT)}) {
        SCOPED_TRACE(style);
        GDI::cPictureDC expected, pic;
        Blank(expected, 40, 2 * arrow + 64);
        Blank(pic, 40, 2 * arrow + 64);
        Painter::cRenderContext context(&expected.GetBuffer());
        skin.DrawScrollBar(context, bar, info, style == SBS_VERT, false, -1);
        skin.DrawScrollBarControl(pic, bar, style | WS_CHILD, info, false, -1);
        EXPECT_TRUE(PainterTest::SamePixels(expected.GetBuffer(), pic.GetBuffer()));
    }
    // Each size-box or size-grip style fills its 16 x 16 rectangle with Face (256 pixels) and
    // draws nothing beyond it, even when combined with SBS_VERT.
    for (uint32_t style : {uint32_t(SBS_SIZEBOX), uint32_t(SBS_SIZEGRIP), uint32_t(SBS_SIZEBOX | SBS_VERT)}) {
        SCOPED_TRACE(style);
        GDI::cPictureDC pic;
        Blank(pic, 20, 20);
        skin.DrawScrollBarControl(pic, cRect(2, 2, 18, 18), style, info, false, -1);
        EXPECT_EQ(Count(pic.GetBuffer(), cRect(2, 2, 18, 18), cColorSet::Face), 256);
        EXPECT_EQ(InkOutside(pic.GetBuffer(), cRect(2, 2, 18, 18)), 0);
    }
    // A zero-width, a zero-height and an inverted rectangle must all leave the picture untouched.
    for (const cRect& empty : {cRect(2, 2, 2, 18), cRect(2, 2, 18, 2), cRect(18, 2, 2, 18)}) {
        GDI::cPictureDC pic;
        Blank(pic, 20, 20);
        skin.DrawScrollBarControl(pic, empty, SBS_SIZEBOX, info, false, -1);
        EXPECT_EQ(InkOutside(pic.GetBuffer(), cRect()), 0);
    }
}

TEST_F(SkinBars, SliderGrooveAndThumbByState)
{
    // Track 10..110 (shortened to 15..105), centre row 12; position 50 of 0..100: thumb at 60.
    const cRect track(10, 2, 110, 22);
    const int32_t cy = 12, thumbX = 60;
    // Read down the table: thumb states 1 and 3 turn the part before the thumb Midlight, and thumb
    // state 2 turns the thumb DarkShadow. Button state 3 turns the part after the thumb Face and
    // the outline Shadow. The rows set only one state apart from 0 at a time.
    const struct
    {
        int32_t thumbState, buttonState;
        int32_t before, after, thumb, pen;
    } cases[] = {
        {0, 0, cColorSet::SelectedBack, cColorSet::Shadow, cColorSet::Face, cColorSet::DarkShadow},
        {1, 0, cColorSet::Midlight, cColorSet::Shadow, cColorSet::Face, cColorSet::DarkShadow},
        {2, 0, cColorSet::SelectedBack, cColorSet::Shadow, cColorSet::DarkShadow, cColorSet::DarkShadow},
        {3, 0, cColorSet::Midlight, cColorSet::Shadow, cColorSet::Face, cColorSet::DarkShadow},
        {0, 3, cColorSet::SelectedBack, cColorSet::Face, cColorSet::Face, cColorSet::Shadow},
        {0, 2, cColorSet::SelectedBack, cColorSet::Shadow, cColorSet::Face, cColorSet::DarkShadow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "thumb " << c.thumbState << " button " << c.buttonState);
        GDI::cPictureDC pic;
        Blank(pic, 120, 24);
        // No reset button here: the third flag is false and its rectangle is empty, so the whole
        // track is used for the groove.
        skin.DrawSlider(pic, cRect(0, 0, 120, 24), track, 50, 0, 100, true, false, false, cRect(), c.thumbState,
                        c.buttonState);
        const Painter::cPicture& p = pic.GetBuffer();
        // Corners of the client rectangle far from the groove show the dialog background.
        EXPECT_EQ(At(p, 1, 1), Name(cColorSet::DialogBack));
        EXPECT_EQ(At(p, 119, 23), Name(cColorSet::DialogBack));
        // The bars' middle row is their gradient's middle stop.
        EXPECT_EQ(At(p, 35, cy, 8), Name(c.before));
        EXPECT_EQ(At(p, 85, cy, 8), Name(c.after));
        EXPECT_EQ(At(p, thumbX, cy, 8), Name(c.thumb));
        // The outline: the groove's top row and the thumb's top.
        EXPECT_EQ(At(p, 35, cy - 3, 8), Name(c.pen));
        EXPECT_EQ(At(p, 85, cy - 3, 8), Name(c.pen));
        EXPECT_EQ(At(p, thumbX, cy - 5, 24), Name(c.pen));
        // Five rows above the centre lies outside the groove but inside the thumb, as the probe at
        // thumbX above shows.
        EXPECT_EQ(At(p, 35, cy - 5), Name(cColorSet::DialogBack)) << "above the groove";
        // x = 12 lies inside the given track (from 10) but before the shortened start at 15, so it
        // stays background.
        EXPECT_EQ(At(p, 12, cy), Name(cColorSet::DialogBack)) << "the shortened end";
    }
}

// The skin's glyph picture loaded from the resources, with the probe palette.
class SkinBarsReset : public SkinBars
{
protected:
    // The glyph bitmap is loaded from the resources through ApplyBaseColors, and the probe palette
    // is applied afterwards, so glyph tints use the probe entries.
    void SetUp() override
    {
        SkinBars::SetUp();
        Application::cWinApp app;
        const Skin::cBaseColors base;
        skin.ApplyBaseColors(app, &base, Skin::kGlyphBitmapId);
        // FaceText light (lightness 120: a grey glyph), ShadowText dark (a black glyph).
        probe[cColorSet::ShadowText] = 0xFF202020;
        // Must come after the ShadowText change so that the tint for the pressed glyph uses the
        // darker value.
        skin.ApplySettings(&probe);
        const Painter::cPicture& glyph = skin.GetGlyphPicture();
        ASSERT_EQ(glyph.GetWidth(), 10);
        ASSERT_EQ(glyph.GetHeight(), 10);
        // The glyph's first opaque pixel, and its colour once tinted.
        for (int32_t i = 0; i < 100 && glyph.GetPixel(gx, gy)[3] != 255; ++i) {
            gx = i % 10;
            gy = i / 10;
        }
        ASSERT_EQ(glyph.GetPixel(gx, gy)[3], 255);
    }

    // The colour the drawn glyph should show at (gx, gy): a fresh copy of the glyph is tinted with
    // the entry's probe colour, so the skin's own glyph picture is never changed here.
    uint32_t Tinted(int32_t entry)
    {
        Painter::cPicture tinted(skin.GetGlyphPicture());
        Skin::TintPicture(tinted, probe[entry]);
        return Rgb(tinted, gx, gy);
    }

    // Position inside the 10 x 10 glyph of its first fully opaque pixel, set by SetUp.
    int32_t gx = 0, gy = 0;
};

TEST_F(SkinBarsReset, SliderWithoutGrooveShowsBackgroundAndResetButton)
{
    // A 16 x 16 button. The 10 x 10 glyph centred in it starts 3 pixels in, at (103, 7).
    const cRect reset(100, 4, 116, 20);
    const struct
    {
        const char* name;
        cRect track;
        int32_t minimum, maximum;
    } cases[] = {
        {"track of 8", cRect(10, 2, 18, 22), 0, 100},
        {"track of 0", cRect(10, 2, 10, 22), 0, 100},
        {"maximum = minimum", cRect(10, 2, 90, 22), 40, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GDI::cPictureDC pic;
        Blank(pic, 120, 24);
        // Button state 1 draws the reset button hot. Position 40 lies within each range, but no
        // groove is drawn.
        skin.DrawSlider(pic, cRect(0, 0, 120, 24), c.track, 40, c.minimum, c.maximum, true, false, true, reset, 0, 1);
        const Painter::cPicture& p = pic.GetBuffer();
        const cRect left(0, 0, reset.left, 24);
        // Every pixel left of the button is dialog background: no groove and no thumb.
        EXPECT_EQ(Count(p, left, cColorSet::DialogBack), left.GetWidth() * left.GetHeight());
        // The hot reset button: its face's outline and the glyph, centred.
        EXPECT_EQ(At(p, reset.left, 12, 8), Name(cColorSet::Shadow));
        // Only the first opaque pixel of the glyph is compared, at its place inside the button
        // (103 + gx, 7 + gy).
        EXPECT_EQ(Rgb(p, 103 + gx, 7 + gy), Tinted(cColorSet::FaceText));
    }
}

TEST_F(SkinBarsReset, FacesAndGlyphByButtonState)
{
    const cRect reset(2, 2, 22, 22);
    // State 0 draws no face. States 1 to 3 draw a Shadow outline. State 2 also tints the glyph
    // ShadowText and shifts it one pixel right and down. A disabled button draws a faded glyph and
    // no face.
    const struct
    {
        int32_t state;
        bool enabled;
        int32_t edge;  // the face's outline at the left edge, or none
        int32_t ink;   // the tint of the glyph's opaque pixel, or none when faded
        int32_t shift;
    } cases[] = {
        {0, true, kNone, cColorSet::FaceText, 0},
        {1, true, cColorSet::Shadow, cColorSet::FaceText, 0},
        {2, true, cColorSet::Shadow, cColorSet::ShadowText, 1},
        {3, true, cColorSet::Shadow, cColorSet::FaceText, 0},
        {0, false, kNone, kNone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.enabled ? "" : " disabled"));
        GDI::cPictureDC pic;
        Blank(pic, 24, 24);
        // An empty track and range: only the reset button matters here.
        skin.DrawSlider(pic, cRect(0, 0, 24, 24), cRect(), 0, 0, 0, c.enabled, false, true, reset, 0, c.state);
        const Painter::cPicture& p = pic.GetBuffer();
        // With no face, the button's left edge shows the dialog background.
        EXPECT_EQ(At(p, reset.left, 12, 8), Name(c.edge == kNone ? cColorSet::DialogBack : c.edge));
        // The 10 x 10 glyph centred in the 20 x 20 button lands at (7, 7).
        const int32_t x = 7 + gx + c.shift, y = 7 + gy + c.shift;
        if (c.ink != kNone) {
            EXPECT_EQ(Rgb(p, x, y), Tinted(c.ink));
        } else {
            // Opacity 96: between the background and the tinted glyph.
            EXPECT_NE(Rgb(p, x, y), Tinted(cColorSet::FaceText));
            EXPECT_NE(At(p, x, y), Name(cColorSet::DialogBack));
        }
    }
}

TEST_F(SkinBars, ResetGlyphIsTintedInACopy)
{
    // Preset 6 (black, dark goldenrod): a dark face and light FaceText, whose tint flips the
    // glyph's lightness.
    Application::cWinApp app;
    // Four base colours; the existing comment above names the preset they form.
    const Skin::cBaseColors base{0xFF3C3C3C, 0xFF2A2A2A, 0xFF806634, 0xFF0066CC};
    skin.ApplyBaseColors(app, &base, Skin::kGlyphBitmapId);
    // A copy taken before any drawing, so later comparisons can show whether drawing changed the
    // skin's own glyph.
    const Painter::cPicture original(skin.GetGlyphPicture());
    ASSERT_FALSE(original.IsEmpty());
    std::unique_ptr<Skin::cSkin> clone(skin.Clone());
    ASSERT_NE(clone, nullptr);
    // The picture is created without Blank, and a copy of its pixels is returned so each call's
    // result outlives its DC.
    auto paint = [&](Skin::cSkin& s, int32_t buttonState) {
        GDI::cPictureDC pic;
        EXPECT_TRUE(pic.Create(40, 24));
        s.DrawSlider(pic, cRect(0, 0, 40, 24), cRect(0, 2, 20, 22), 3, 0, 10, true, false, true,
                     cRect(22, 2, 38, 22), 0, buttonState);
        return Painter::cPicture(pic.GetBuffer());
    };
    const Painter::cPicture first = paint(skin, 0);
    // Pressed and hot states come between two normal draws. If the last state-0 draw matches the
    // first, no tint or state carried over. After each draw the skin's glyph must still equal the
    // copy taken before drawing.
    for (int32_t state : {0, 2, 1, 0}) {
        SCOPED_TRACE(state);
        const Painter::cPicture again = paint(skin, state);
        if (state == 0) {
            EXPECT_TRUE(PainterTest::SamePixels(first, again));
        }
        EXPECT_TRUE(PainterTest::SamePixels(original, skin.GetGlyphPicture()));
    }
    // The clone must paint the same pixels as the skin and hold an untouched glyph of its own.
    EXPECT_TRUE(PainterTest::SamePixels(first, paint(*clone, 0))) << "a clone paints the same";
    EXPECT_TRUE(PainterTest::SamePixels(original, clone->GetGlyphPicture()));
}

TEST_F(SkinBars, Progress)
{
    // Inside 100 pixels wide (1..100), 8 high.
    const cRect bar(0, 0, 102, 10);
    // The top row of a filled progress area uses the first colour of the SelectedBack shading, so
    // counting that colour along row 1 measures the filled width.
    const uint32_t firstRow = Skin::ShadedRectColors(probe[cColorSet::SelectedBack]).colours[0];
    const struct
    {
        int32_t position, minimum, maximum, filled;
    } cases[] = {
        {40, 0, 100, 40}, {150, 0, 100, 100}, {-20, 0, 100, 0}, {50, 50, 50, 0}, {60, 50, 150, 10}, {0, 0, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " of " << c.minimum << ".." << c.maximum);
        GDI::cPictureDC pic;
        Blank(pic, 104, 12);
        skin.DrawProgress(pic, bar, c.position, c.minimum, c.maximum);
        const Painter::cPicture& p = pic.GetBuffer();
        // The one-pixel Shadow frame covers every edge whatever the position.
        EXPECT_EQ(Count(p, cRect(0, 0, 102, 1), cColorSet::Shadow), 102) << "top of the frame";
        EXPECT_EQ(Count(p, cRect(0, 0, 1, 10), cColorSet::Shadow), 10) << "left of the frame";
        EXPECT_EQ(Count(p, cRect(101, 0, 102, 10), cColorSet::Shadow), 10) << "right of the frame";
        EXPECT_EQ(Count(p, cRect(0, 9, 102, 10), cColorSet::Shadow), 102) << "bottom of the frame";
        EXPECT_EQ(InkOutside(p, bar), 0);
        int32_t shaded = 0;
        for (int32_t x = 1; x <= 100; ++x)
            shaded += Rgb(p, x, 1) == firstRow;
        EXPECT_EQ(shaded, c.filled);
        // The unfilled rest of the inside is Face on all 8 rows. For example, 40 filled leaves 60
        // x 8 = 480 pixels.
        EXPECT_EQ(Count(p, cRect(1, 1, 101, 9), cColorSet::Face), (100 - c.filled) * 8);
    }
}

TEST_F(SkinBars, CaptionBackgroundTitleButtonAndGrip)
{
    const cRect area(10, 5, 110, 25);
    const struct
    {
        const char* name;
        bool vertical, active, showTitle, hasButton, expanded, hasGrip;
        int32_t glyph;  // the button's arrow, or none
        int32_t text;   // the title's colour, or none
    } cases[] = {
        {"grip", false, false, false, false, true, true, kNone, kNone},
        {"grip and button, expanded", false, false, false, true, true, true, Skin::GlyphArrowUp, kNone},
        {"button, collapsed", false, false, false, true, false, false, Skin::GlyphArrowDown, kNone},
        {"vertical button, expanded", true, false, false, true, true, true, Skin::GlyphArrowLeft, kNone},
        {"vertical button, collapsed", true, false, false, true, false, false, Skin::GlyphArrowRight, kNone},
        {"active title", false, true, true, true, true, false, kNone, cColorSet::Focus},
        {"inactive title", false, false, true, false, true, false, kNone, cColorSet::FaceText},
        {"vertical title", true, true, true, false, true, false, kNone, cColorSet::Focus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A vertical caption runs down the bar's side: 20 wide, 100 high.
        const cRect r = c.vertical ? cRect(10, 5, 30, 105) : area;
        // The button at the caption's end, beyond the grip's end.
        const cRect button = c.vertical ? cRect(14, 91, 26, 103) : cRect(96, 9, 108, 21);
        Skin::cBarCaption caption;
        caption.rect = r;
        // The title mixes Latin and Hangul text, so the title cases draw non-ASCII glyphs.
        caption.title = u"Layers 레이어";
        caption.vertical = c.vertical;
        caption.active = c.active;
        caption.showTitle = c.showTitle;
        caption.hasButton = c.hasButton;
        caption.buttonRect = button;
        caption.expanded = c.expanded;
        caption.hasGrip = c.hasGrip;
        GDI::cPictureDC pic;
        Blank(pic, 120, 110);
        skin.DrawBarCaption(pic, caption);
        const Painter::cPicture& p = pic.GetBuffer();
        EXPECT_EQ(InkOutside(p, r), 0);
        // The right column and the bottom row are Shadow along their whole length, in both
        // orientations.
        EXPECT_EQ(Count(p, cRect(r.right - 1, r.top, r.right, r.bottom), cColorSet::Shadow), r.GetHeight());
        EXPECT_EQ(Count(p, cRect(r.left, r.bottom - 1, r.right, r.bottom), cColorSet::Shadow), r.GetWidth());
        EXPECT_EQ(At(p, r.left, r.top), Name(cColorSet::DialogBack));
        // The grip: dots at even offsets 4 and 6 across, from start + 5 to end - 5 (11 less
        // with the button) along.
        const int32_t end = (c.vertical ? r.bottom : r.right) - 5 - (c.hasButton ? 11 : 0);
        const int32_t start = (c.vertical ? r.top : r.left) + 5;
        int32_t dots = 0, expected = 0;
        // The scan reaches one step before the start and two past the end, and offsets 3 to 7
        // across, so the background around the dots is checked too.
        for (int32_t along = start - 1; along < end + 3; ++along) {
            for (int32_t off : {3, 4, 5, 6, 7}) {
                const int32_t x = c.vertical ? r.left + off : along, y = c.vertical ? along : r.top + off;
                const bool dot = c.hasGrip && (off == 4 || off == 6) && along >= start && along < end &&
                                 (along - start) % 2 == 0;
                expected += dot;
                if (c.showTitle || (c.hasButton && button.ContainsXY(x, y)))
                    continue;  // text or arrow may lie here
                EXPECT_EQ(At(p, x, y), Name(dot ? cColorSet::Shadow : cColorSet::DialogBack)) << x << "," << y;
                dots += dot;
            }
        }
        // With a title every probe was skipped, so dots stays 0 and the comparison would be
        // meaningless.
        if (!c.showTitle) {
            EXPECT_EQ(dots, expected);
        }
        // The arrow in the button, coloured FaceText, equals the glyph drawn alone.
        if (c.glyph != kNone) {
            GDI::cPictureDC alone;
            Blank(alone, 120, 110);
            // The reference button gets the same DialogBack ground, so only the glyph itself can
            // differ.
            alone.GetBuffer().FillRect(button, probe[cColorSet::DialogBack]);
            skin.DrawGlyphDC(alone, button, c.glyph, probe[cColorSet::FaceText]);
            int32_t mismatched = 0;
            for (int32_t y = button.top; y < button.bottom; ++y)
                for (int32_t x = button.left; x < button.right; ++x)
                    mismatched += Rgb(p, x, y) != Rgb(alone.GetBuffer(), x, y);
            EXPECT_EQ(mismatched, 0);
            EXPECT_GT(Count(p, button, cColorSet::FaceText), 0);
        } else if (c.hasButton) {
            // In the active title case the button flag is set but no arrow is expected, so the
            // button's area holds no FaceText.
            EXPECT_EQ(Count(p, button, cColorSet::FaceText), 0) << "the title takes the button's place";
        }
        if (c.text != kNone) {
            // The active title is drawn in Focus and the inactive one in FaceText. The other
            // colour must not appear anywhere in the caption.
            const int32_t other = c.text == cColorSet::Focus ? cColorSet::FaceText : cColorSet::Focus;
            EXPECT_GT(Count(p, r, c.text, 40), 10);
            EXPECT_EQ(Count(p, r, other, 40), 0);
        }
    }
}

TEST_F(SkinBars, SplitterAndFrameBack)
{
    GDI::cPictureDC pic;
    Blank(pic, 20, 50);
    const cRect splitter(5, 5, 12, 45);
    for (bool vertical : {true, false}) {
        // Both orientations draw into the same picture without blanking it again, so the second
        // draw paints over the first with the same rectangle.
        skin.DrawSplitter(pic, splitter, vertical, 20);
        const Painter::cPicture& p = pic.GetBuffer();
        EXPECT_EQ(InkOutside(p, splitter), 0);
        // Face over the whole size with rounded corners on the Shadow ground.
        EXPECT_EQ(Count(p, cRect(5, 8, 12, 42), cColorSet::Face), 7 * 34);
        // The corners are rounded: a blend of Face and Shadow, neither colour.
        for (const cPoint& corner : {cPoint(5, 5), cPoint(11, 5), cPoint(5, 44), cPoint(11, 44)}) {
            EXPECT_EQ(At(p, corner.x, corner.y), Name(kNone)) << corner.x << "," << corner.y;
        }
        // The middle of the top edge, between the rounded corners, is plain Face.
        EXPECT_EQ(At(p, 8, 5), Name(cColorSet::Face));
    }

    Blank(pic, 24, 24);
    // Blank is called again, so the frame check sees none of the splitter's ink.
    skin.DrawFrameBack(pic, cRect(2, 2, 22, 22));
    const Painter::cPicture& p = pic.GetBuffer();
    EXPECT_EQ(InkOutside(p, cRect(2, 2, 22, 22)), 0);
    EXPECT_EQ(Count(p, cRect(2, 2, 3, 22), cColorSet::Midlight), 20) << "left column";
    EXPECT_EQ(Count(p, cRect(2, 2, 22, 3), cColorSet::Midlight), 20) << "top row";
    // The right column and bottom row start one pixel in (at y 3 and x 3), so the top-right and
    // bottom-left corner pixels belong to the Midlight edges. That gives 19 Shadow pixels each.
    EXPECT_EQ(Count(p, cRect(21, 3, 22, 22), cColorSet::Shadow), 19) << "right column";
    EXPECT_EQ(Count(p, cRect(3, 21, 22, 22), cColorSet::Shadow), 19) << "bottom row";
    // The inside is 18 x 18 = 324 pixels of DialogBack.
    EXPECT_EQ(Count(p, cRect(3, 3, 21, 21), cColorSet::DialogBack), 18 * 18);
}

}  // namespace SkinBarsTest_win
