// The base look's buttons probed on picture DCs with a palette whose entries are all distinct:
// push faces by state, flat buttons, marks and their focus outline, pictures and texts.
// Texts are drawn in a font without anti-aliasing, so that their pixels name their colour; the
// fonts differ between systems, so only the rough place of the text is checked.
#include "skin/Skin_win.h"

#include "SkinInk_win.h"
#include "SkinProbes_win.h"
#include "painter/BlendMode.h"
#include "painter/PictureDC_win.h"
#include "painter/PixelFormat.h"
#include "painter/RenderContext.h"
#include "painter/TestPictures.h"
#include "skin/Gradients.h"
#include "skin/TintPicture.h"

#include <gtest/gtest.h>

#include <algorithm>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace SkinButtonsTest_win {

using Skin::cColorSet;
using SkinTest::cInk;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::Rgb;

namespace
{

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kPushLike = 0x1000;
constexpr uint32_t kFlat = 0x8000;

class SkinButtons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        probe = SkinTest::ProbePalette();
        skin.ApplySettings(&probe);
        ASSERT_GT(skin.GetItemHeight(), 8);
        text.Assign(u"WMW");
        font.Reset(SkinTest::MakeSolidTextFont(skin));
        ASSERT_FALSE(font.IsNull());
    }

    void Blank(int32_t w, int32_t h)
    {
        ASSERT_TRUE(pic.Create(w, h));
        pic.GetBuffer().Fill(kWhite);
    }

    std::string At(int32_t x, int32_t y, int32_t tolerance = 2)
    {
        return EntryName(EntryOf(probe, Rgb(pic.GetBuffer(), x, y), tolerance));
    }
    std::string Name(int32_t index) { return EntryName(index); }

    cInk Ink(int32_t entry, const cRect& area) { return SkinTest::InkOf(pic.GetBuffer(), probe, entry, area); }

    // DrawButton with the control's usual arguments.
    void Draw(const cRect& r, uint32_t style, const Container::cWideString& caption, int32_t state,
              int32_t checkState = 0, bool focused = false, bool enabled = true,
              const Painter::cPicture* picture = nullptr, bool textWithPicture = true, bool tint = false)
    {
        Skin::cDrawState s;
        s.state = state;
        s.focused = focused;
        skin.DrawButton(pic, r, style, enabled, focused, caption, font.Get(), checkState, s, picture,
                        textWithPicture, tint);
    }

    Skin::cColorSet probe;
    Skin::cSkin skin;
    GDI::cFont font;
    GDI::cPictureDC pic;
    Container::cWideString text;
    const Container::cWideString none;
};

}  // namespace

TEST_F(SkinButtons, PushFaceFollowsTheStateTable)
{
    const struct
    {
        int32_t state, checked;
        int32_t inside, topLeft, bottomRight;
    } cases[] = {
        {0, 0, cColorSet::Face, cColorSet::Light, cColorSet::Shadow},
        {0, 1, cColorSet::SelectedBack, cColorSet::Shadow, cColorSet::Light},
        {1, 0, cColorSet::SelectedBack, cColorSet::Light, cColorSet::Shadow},
        {1, 1, cColorSet::SelectedBack, cColorSet::Light, cColorSet::Shadow},
        {2, 0, cColorSet::SelectedBack, cColorSet::DarkShadow, cColorSet::Midlight},
        {2, 1, cColorSet::SelectedBack, cColorSet::DarkShadow, cColorSet::Midlight},
        {3, 0, cColorSet::Face, cColorSet::Midlight, cColorSet::Shadow},
        {3, 1, cColorSet::SelectedBack, cColorSet::Midlight, cColorSet::Shadow},
    };
    const int32_t w = 60, h = 24;
    // A push button, a default one and a push-like check box take their face from the check state.
    for (uint32_t style : {0u, 1u, 3u | kPushLike}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "style " << style << " state " << c.state << " checked " << c.checked);
            Blank(w + 4, h);
            Draw(cRect(0, 0, w, h), style, none, c.state, c.checked);
            EXPECT_EQ(At(0, h / 2), Name(cColorSet::Shadow)) << "outer frame";
            EXPECT_EQ(At(w - 1, h / 2), Name(cColorSet::Shadow));
            EXPECT_EQ(At(1, h / 2), Name(c.topLeft)) << "inner frame";
            EXPECT_EQ(At(w - 2, h / 2), Name(c.bottomRight));
            EXPECT_EQ(Rgb(pic.GetBuffer(), w / 2, 2), Skin::ShadedRectColors(probe[c.inside]).colours[0])
                << "first row of the inside";
            EXPECT_EQ(At(w + 2, h / 2), Name(cColorSet::DialogBack)) << "the whole view is filled first";
        }
    }

    // BS_FLAT leaves out only the normal state's face.
    for (int32_t state : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "flat, state " << state);
        Blank(w, h);
        Draw(cRect(0, 0, w, h), kFlat, text, state);
        EXPECT_EQ(At(0, h / 2), Name(state == 0 ? cColorSet::DialogBack : cColorSet::Shadow));
        const uint32_t inside = probe[state == 3 ? cColorSet::Face : cColorSet::SelectedBack];
        EXPECT_EQ(Rgb(pic.GetBuffer(), w / 2, 2),
                  state == 0 ? probe[cColorSet::DialogBack] : Skin::ShadedRectColors(inside).colours[0]);
    }
}

TEST_F(SkinButtons, MarksByTypeAndSize)
{
    const int32_t side = skin.GetItemHeight() - 3;
    const int32_t h = 30;
    const int32_t top = h / 2 - side / 2;
    const struct
    {
        uint32_t style;
        bool radio;
    } marks[] = {{2, false}, {3, false}, {4, true}, {5, false}, {6, false}, {9, true}};
    for (const auto& m : marks) {
        SCOPED_TRACE(testing::Message() << "type " << m.style);
        Blank(100, h);
        Draw(cRect(0, 0, 100, h), m.style, text, 0, 1);
        // A radio's circle leaves the box's corner; a check box starts with its Shadow frame.
        EXPECT_EQ(At(0, top), Name(m.radio ? cColorSet::DialogBack : cColorSet::Shadow));
        if (m.radio) {
            EXPECT_EQ(At(side / 2, top + side / 2), Name(cColorSet::WindowText));
        } else {
            EXPECT_EQ(Rgb(pic.GetBuffer(), side / 2, top + 2),
                      Skin::ShadedRectColors(probe[cColorSet::SelectedBack]).colours[0]);
        }
        EXPECT_EQ(At(side / 2, top - 1), Name(cColorSet::DialogBack)) << "above the box";
        // The text goes after the box in FaceText.
        EXPECT_GT(Ink(cColorSet::FaceText, cRect(side + 4, 0, 100, h)).count, 0);
        EXPECT_EQ(Ink(cColorSet::FaceText, cRect(0, 0, side + 4, h)).count, 0);
    }

    // A control narrower than ItemHeight - 3: the box takes its width and keeps its height.
    Blank(20, h);
    Draw(cRect(0, 0, 6, h), 2, text, 0, 0);
    EXPECT_EQ(At(0, top + side / 2), Name(cColorSet::Shadow)) << "left frame";
    EXPECT_EQ(At(5, top + side / 2), Name(cColorSet::Light)) << "right frame at the control's edge";
    EXPECT_EQ(At(3, top), Name(cColorSet::Shadow)) << "top frame";
    EXPECT_EQ(At(3, top + side - 1), Name(cColorSet::Light)) << "bottom frame";
    EXPECT_EQ(At(3, top - 1), Name(cColorSet::DialogBack));
    EXPECT_EQ(Rgb(pic.GetBuffer(), 6, h / 2), kWhite) << "nothing outside the control";

    // A disabled mark's text is DisabledText.
    Blank(100, h);
    Draw(cRect(0, 0, 100, h), 2, text, 3, 0, false, false);
    EXPECT_GT(Ink(cColorSet::DisabledText, cRect(side + 4, 0, 100, h)).count, 0);
    EXPECT_EQ(Ink(cColorSet::FaceText, cRect(side + 4, 0, 100, h)).count, 0);
}

TEST_F(SkinButtons, MarkFocusOutlineRoundsTheTextOrTheMarkAlone)
{
    const int32_t side = skin.GetItemHeight() - 3;
    // The mark without a text in a 15-pixel square: at most 11 pixels, in the middle.
    const int32_t alone = std::min(side, 11);
    const cRect box(7 - alone / 2, 7 - alone / 2, 7 - alone / 2 + alone, 7 - alone / 2 + alone);
    for (uint32_t style : {3u, 9u}) {
        SCOPED_TRACE(testing::Message() << "type " << style);
        // With a text: a rounded outline from the box's right + 2 to the control's right - 1.
        Blank(100, 30);
        Draw(cRect(0, 0, 100, 30), style, text, 0, 0, true);
        cInk focus = Ink(cColorSet::Focus, cRect(0, 0, 100, 30));
        EXPECT_EQ(focus.bounds.left, side + 2);
        EXPECT_EQ(focus.bounds.right, 99);
        EXPECT_EQ(focus.bounds.top, 1);
        EXPECT_EQ(focus.bounds.bottom, 29);
        EXPECT_EQ(At(side + 2, 1), Name(cColorSet::DialogBack)) << "rounded corner";

        // Without a text, in a 15-pixel square (the watermark page's anchors): the mark sits in the middle and the
        // outline goes round it along the control's edge, a pixel away from it.
        Blank(15, 15);
        Draw(cRect(0, 0, 15, 15), style, none, 0, 1, true);
        focus = Ink(cColorSet::Focus, cRect(0, 0, 15, 15));
        EXPECT_EQ(focus.bounds.left, 0);
        EXPECT_EQ(focus.bounds.right, 15);
        EXPECT_EQ(focus.bounds.top, 0);
        EXPECT_EQ(focus.bounds.bottom, 15);
        EXPECT_EQ(Ink(cColorSet::Focus, cRect(1, 1, 14, 14)).count, 0) << "inside the outline";
        EXPECT_EQ(At(0, 0), Name(cColorSet::DialogBack)) << "rounded corner";
        if (style == 9u)
            EXPECT_EQ(At(box.left + alone / 2, box.top + alone / 2), Name(cColorSet::WindowText)) << "the dot";
        else
            EXPECT_EQ(At(box.left, 7), Name(cColorSet::Shadow)) << "the box's left frame";
        EXPECT_EQ(At(box.left - 1, 7), Name(cColorSet::DialogBack)) << "left of the mark";

        // Without the focus, no outline.
        Blank(15, 15);
        Draw(cRect(0, 0, 15, 15), style, none, 0, 1, false);
        EXPECT_EQ(Ink(cColorSet::Focus, cRect(0, 0, 15, 15)).count, 0);
    }
}

TEST_F(SkinButtons, TextsByTypeAndState)
{
    const int32_t w = 120, h = 24;
    // Centred for push buttons and push-like marks; left-aligned for other push types.
    const struct
    {
        uint32_t style;
        bool centred;
    } types[] = {{0, true}, {1, true}, {2 | kPushLike, true}, {10, false}};
    for (const auto& t : types) {
        SCOPED_TRACE(testing::Message() << "style " << t.style);
        Blank(w, h);
        Draw(cRect(0, 0, w, h), t.style, text, 0);
        const cInk ink = Ink(cColorSet::FaceText, cRect(2, 2, w - 2, h - 2));
        ASSERT_GT(ink.count, 0);
        const int32_t leftGap = ink.bounds.left, rightGap = w - ink.bounds.right;
        if (t.centred) {
            EXPECT_LE(std::abs(leftGap - rightGap), 3) << leftGap << " / " << rightGap;
        } else {
            EXPECT_LE(leftGap, 3);
        }
    }

    // Without a font the skin's Normal font writes the text.
    Blank(w, h);
    Draw(cRect(0, 0, w, h), 0, none, 0);
    const Painter::cPicture empty(pic.GetBuffer());
    skin.DrawButton(pic, cRect(0, 0, w, h), 0, true, false, text, nullptr, 0, Skin::cDrawState(), nullptr, true, false);
    EXPECT_FALSE(PainterTest::SamePixels(empty, pic.GetBuffer()));

    // Disabled: Midlight, then Shadow one pixel up and left; no FaceText.
    Blank(w, h);
    Draw(cRect(0, 0, w, h), 0, text, 3, 0, false, false);
    const cRect inside(3, 3, w - 3, h - 3);
    const cInk midlight = Ink(cColorSet::Midlight, inside), shadow = Ink(cColorSet::Shadow, inside);
    ASSERT_GT(midlight.count, 0);
    ASSERT_GT(shadow.count, 0);
    EXPECT_EQ(Ink(cColorSet::FaceText, inside).count, 0);
    // The Shadow copy covers part of the Midlight one but never its right and bottom edges.
    EXPECT_LT(shadow.bounds.left, midlight.bounds.left);
    EXPECT_LT(shadow.bounds.top, midlight.bounds.top);
    EXPECT_EQ(shadow.bounds.right, midlight.bounds.right - 1);
    EXPECT_EQ(shadow.bounds.bottom, midlight.bounds.bottom - 1);
    Blank(w, h);
    Draw(cRect(0, 0, w, h), 0, none, 3);
    EXPECT_EQ(Ink(cColorSet::Midlight, inside).count + Ink(cColorSet::Shadow, inside).count, 0)
        << "the disabled face alone has neither inside";
}

TEST_F(SkinButtons, PicturePlacementAndStates)
{
    const uint32_t colour = 0xFF3070A0;
    const Painter::cPicture square = PainterTest::MakeFilled(20, 10, colour);
    const int32_t h = 24, y = (h - 10) / 2;

    // Alone it is centred; with a text too wide for both it starts at x = 2, and the text
    // follows 2 pixels after it.
    Blank(60, h);
    Draw(cRect(0, 0, 60, h), 0, text, 0, 0, false, true, &square, false);
    EXPECT_EQ(Rgb(pic.GetBuffer(), 20, y), colour);
    EXPECT_NE(Rgb(pic.GetBuffer(), 19, y), colour);
    EXPECT_EQ(Rgb(pic.GetBuffer(), 39, y + 9), colour);
    EXPECT_EQ(Ink(cColorSet::FaceText, cRect(0, 0, 60, h)).count, 0) << "no text without text-with-picture";
    Container::cWideString wide;
    wide.Assign(u"WMWMWMWMWMWM");
    Blank(40, h);
    Draw(cRect(0, 0, 40, h), 0, wide, 0, 0, false, true, &square, true);
    EXPECT_EQ(Rgb(pic.GetBuffer(), 2, y), colour);
    EXPECT_NE(Rgb(pic.GetBuffer(), 1, y), colour);
    const cInk ink = Ink(cColorSet::FaceText, cRect(0, 0, 40, h));
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.bounds.left, 24);

    // A picture of another depth is not drawn: the blending reads four bytes per pixel.
    Painter::cPicture rgb;
    ASSERT_TRUE(rgb.Create(Painter::PixelFormat::Bgr24, 20, 10));
    rgb.Fill(0xFFFFFFFF);
    Blank(60, h);
    Draw(cRect(0, 0, 60, h), 0, none, 0);
    const Painter::cPicture plain(pic.GetBuffer());
    Draw(cRect(0, 0, 60, h), 0, none, 1, 0, false, true, &rgb, false, true);
    Draw(cRect(0, 0, 60, h), 0, none, 0, 0, false, true, &rgb, false, true);
    EXPECT_TRUE(PainterTest::SamePixels(plain, pic.GetBuffer()));

    // By state: composited; hot adds an Add blend at 85; pressed moves by (1, 1); disabled at
    // opacity 128.
    Painter::cPicture added = PainterTest::MakeFilled(1, 1, colour);
    {
        Painter::cRenderContext context(&added);
        context.BlendPicture(0, 0, &square, cRect(0, 0, 1, 1), Painter::BlendMode::Add, 85);
    }
    const uint32_t hot = PainterTest::PixelAt(added, 0, 0) | 0xFF000000u;
    ASSERT_NE(hot, colour);
    for (int32_t state : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        Blank(60, h);
        Draw(cRect(0, 0, 60, h), 0, none, state);
        const uint32_t face = Rgb(pic.GetBuffer(), 30, y + 5);
        Draw(cRect(0, 0, 60, h), 0, none, state, 0, false, true, &square, false);
        const Painter::cPicture& p = pic.GetBuffer();
        switch (state) {
        case 0: EXPECT_EQ(Rgb(p, 20, y), colour); break;
        case 1: EXPECT_EQ(Rgb(p, 20, y), hot); break;
        case 2:
            EXPECT_NE(Rgb(p, 20, y), colour);
            EXPECT_EQ(Rgb(p, 21, y + 1), colour);
            EXPECT_EQ(Rgb(p, 40, y + 10), colour);
            break;
        case 3: {
            // Half way between the face under it and the picture.
            const uint32_t pixel = Rgb(p, 30, y + 5);
            for (int32_t shift : {0, 8, 16})
                EXPECT_NEAR(int32_t(pixel >> shift & 0xFF), int32_t((colour >> shift & 0xFF) + (face >> shift & 0xFF)) / 2, 2);
            break;
        }
        }
    }

    // Tinted: SelectedText when checked, ShadowText when pressed, else FaceText.
    const struct
    {
        int32_t state, checked, tint, shift;
    } tints[] = {{0, 0, cColorSet::FaceText, 0},
                 {0, 1, cColorSet::SelectedText, 0},
                 {2, 0, cColorSet::ShadowText, 1},
                 {2, 1, cColorSet::SelectedText, 1}};
    for (const auto& t : tints) {
        SCOPED_TRACE(testing::Message() << "tint state " << t.state << " checked " << t.checked);
        Painter::cPicture expected(square);
        Skin::TintPicture(expected, probe[t.tint]);
        Blank(60, h);
        Draw(cRect(0, 0, 60, h), 0, none, t.state, t.checked, false, true, &square, false, true);
        EXPECT_EQ(Rgb(pic.GetBuffer(), 20 + t.shift, y + t.shift), PainterTest::PixelAt(expected, 0, 0) | 0xFF000000u);
    }
}

TEST_F(SkinButtons, GroupUserAndOwnerDrawnTypesDrawNothing)
{
    for (uint32_t type : {7u, 8u, 11u}) {
        SCOPED_TRACE(type);
        Blank(40, 20);
        Draw(cRect(0, 0, 40, 20), type | kPushLike, text, 1, 1, true);
        EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(40, 20, kWhite), pic.GetBuffer()));
    }
}

}  // namespace SkinButtonsTest_win
