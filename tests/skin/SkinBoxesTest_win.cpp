// The base look's statics, links, group boxes, edit frames, combo boxes, colour boxes, spin
// pairs and the angle dial, probed on picture DCs with a palette whose entries are distinct.
#include "skin/Skin_win.h"

#include "SkinInk_win.h"
#include "SkinProbes_win.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/PictureList.h"
#include "painter/RenderContext.h"
#include "painter/SolidFill.h"
#include "painter/TestPictures.h"
#include "skin/Glyphs.h"
#include "skin/TintPicture.h"

#include <gtest/gtest.h>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace SkinBoxesTest_win {

using Skin::cColorSet;
using SkinTest::cInk;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::Rgb;

namespace
{

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
// Expected entry where a pixel must match none of the palette's entries.
constexpr int32_t kNone = -1;

class SkinBoxes : public ::testing::Test
{
protected:
    // The probe palette gives each entry its own colour, so At can name which entry painted a
    // pixel.
    void SetUp() override
    {
        probe = SkinTest::ProbePalette();
        skin.ApplySettings(&probe);
        text.Assign(u"WMW");
        // Text draws use this font, so each test depends on it having been made.
        font.Reset(SkinTest::MakeSolidTextFont(skin));
        ASSERT_FALSE(font.IsNull());
    }

    // A fatal assertion here ends Blank alone; the calling test then keeps running and is reported
    // as failed.
    void Blank(int32_t w, int32_t h)
    {
        ASSERT_TRUE(pic.Create(w, h));
        pic.GetBuffer().Fill(kWhite);
    }

    Painter::cPicture Snapshot() const { return Painter::cPicture(pic.GetBuffer()); }
    bool Untouched(int32_t w, int32_t h)
    {
        // True only when the w by h buffer still equals an all-white picture.
        return PainterTest::SamePixels(PainterTest::MakeFilled(w, h, kWhite), pic.GetBuffer());
    }

    std::string At(int32_t x, int32_t y, int32_t tolerance = 2)
    {
        // The pixel is matched to a palette entry within the tolerance and returned as its name,
        // so a failed expectation prints entry names rather than raw colours.
        return EntryName(EntryOf(probe, Rgb(pic.GetBuffer(), x, y), tolerance));
    }
    std::string Name(int32_t index) { return EntryName(index); }
    // Count and bounds of the pixels of one entry inside area.
    cInk Ink(int32_t entry, const cRect& area) { return SkinTest::InkOf(pic.GetBuffer(), probe, entry, area); }

    Skin::cColorSet probe;
    Skin::cSkin skin;
    GDI::cFont font;
    GDI::cPictureDC pic;
    Container::cWideString text;
    // Empty text, for calls that should draw no caption.
    const Container::cWideString none;
};

}  // namespace

TEST_F(SkinBoxes, StaticsByType)
{
    // r leaves a one-pixel white ring in the 80 by 24 buffer, so a pixel at x 1 or y 1 shows
    // whether anything was drawn outside r.
    const cRect r(2, 2, 78, 22);
    // Texts: the rectangle in DialogBack, the text in FaceText or DisabledText.
    for (uint32_t type : {0u, 1u, 2u}) {
        // Types 0, 1 and 2 draw text; each is checked enabled and disabled.
        for (bool enabled : {true, false}) {
            SCOPED_TRACE(testing::Message() << "type " << type << (enabled ? "" : " disabled"));
            Blank(80, 24);
            skin.DrawStatic(pic, r, type, enabled, text, kTextFormat, font.Get(), nullptr, nullptr);
            EXPECT_EQ(At(2, 2), Name(cColorSet::DialogBack));
            EXPECT_EQ(At(77, 21), Name(cColorSet::DialogBack));
            // Just outside r's top-left corner.
            EXPECT_EQ(Rgb(pic.GetBuffer(), 1, 1), kWhite);
            EXPECT_GT(Ink(enabled ? cColorSet::FaceText : cColorSet::DisabledText, r).count, 0);
            // The other text colour must not appear at all.
            EXPECT_EQ(Ink(enabled ? cColorSet::DisabledText : cColorSet::FaceText, r).count, 0);
        }
    }

    // Pictures: neither a picture nor a bitmap draws nothing; a picture is tinted to FaceText
    // over DialogBack at its own size; a bitmap is copied.
    Blank(80, 24);
    // Type 14 with neither a bitmap nor a picture.
    skin.DrawStatic(pic, r, 14, true, text, kTextFormat, font.Get(), nullptr, nullptr);
    EXPECT_TRUE(Untouched(80, 24));
    Painter::cPicture empty;
    // An empty picture counts as none.
    skin.DrawStatic(pic, r, 14, true, text, kTextFormat, font.Get(), nullptr, &empty);
    EXPECT_TRUE(Untouched(80, 24));

    const uint32_t colour = 0xFF3070A0;
    // A 2 by 1 picture: one opaque pixel and one fully transparent.
    const Painter::cPicture picture = PainterTest::MakePicture(2, 1, {colour, 0x00000000});
    Painter::cPicture tinted(picture);
    // The expected colour comes from the same tint, so the test checks where the tinted picture
    // lands, not the tint's arithmetic.
    Skin::TintPicture(tinted, probe[cColorSet::FaceText]);
    skin.DrawStatic(pic, r, 14, true, text, kTextFormat, font.Get(), nullptr, &picture);
    // The drawn pixel is compared against the tinted one with its alpha forced to full.
    EXPECT_EQ(Rgb(pic.GetBuffer(), 2, 2), PainterTest::PixelAt(tinted, 0, 0) | 0xFF000000u);
    EXPECT_EQ(At(3, 2), Name(cColorSet::DialogBack)) << "behind the transparent pixel";
    // Nothing past the picture's own 2 by 1 size, which starts at r's top-left (2, 2).
    EXPECT_EQ(Rgb(pic.GetBuffer(), 4, 2), kWhite);
    EXPECT_EQ(Rgb(pic.GetBuffer(), 2, 3), kWhite);

    // The source pixels carry zero alpha; the expectations below find them opaque in the buffer.
    const uint32_t bits[2] = {0x00123456, 0x00654321};
    HBITMAP bitmap = ::CreateBitmap(2, 1, 1, 32, bits);
    ASSERT_NE(bitmap, nullptr);
    Blank(80, 24);
    skin.DrawStatic(pic, r, 14, true, text, kTextFormat, font.Get(), bitmap, nullptr);
    ::DeleteObject(bitmap);
    EXPECT_EQ(Rgb(pic.GetBuffer(), 2, 2), 0xFF123456u);
    EXPECT_EQ(Rgb(pic.GetBuffer(), 3, 2), 0xFF654321u);
    EXPECT_EQ(Rgb(pic.GetBuffer(), 4, 2), kWhite);

    // Etched lines and frames.
    const struct
    {
        uint32_t type;
        int32_t x, y, entry;
    } etched[] = {
        {16, 2, 2, cColorSet::Shadow},  {16, 40, 2, cColorSet::Midlight}, {16, 40, 3, kNone},
        {17, 2, 2, cColorSet::Shadow},  {17, 2, 12, cColorSet::Midlight}, {17, 3, 12, kNone},
        {18, 2, 12, cColorSet::Shadow}, {18, 40, 2, cColorSet::Shadow},   {18, 77, 12, cColorSet::Midlight},
        {18, 40, 21, cColorSet::Midlight}, {18, 3, 12, cColorSet::Midlight}, {18, 76, 12, cColorSet::Shadow},
        {18, 40, 12, kNone},
    };
    // Each case names the entry one pixel should show, or kNone where that pixel must match no
    // entry.
    for (const auto& e : etched) {
        SCOPED_TRACE(testing::Message() << "type " << e.type << " at " << e.x << "," << e.y);
        Blank(80, 24);
        skin.DrawStatic(pic, r, e.type, true, text, kTextFormat, font.Get(), nullptr, nullptr);
        EXPECT_EQ(At(e.x, e.y), Name(e.entry));
    }

    // Other types draw nothing.
    for (uint32_t type : {3u, 15u, 19u, 31u}) {
        SCOPED_TRACE(type);
        Blank(80, 24);
        skin.DrawStatic(pic, r, type, true, text, kTextFormat, font.Get(), nullptr, &picture);
        EXPECT_TRUE(Untouched(80, 24));
    }
}

TEST_F(SkinBoxes, Links)
{
    // The link font is the skin's own, underlined: its underline is a solid line of the colour.
    const cRect r(2, 2, 78, 26);
    // Twelve combinations of type, enabled and focused.
    for (uint32_t type : {0u, 1u, 2u}) {
        for (bool enabled : {true, false}) {
            for (bool focused : {false, true}) {
                SCOPED_TRACE(testing::Message() << "type " << type << (enabled ? "" : " disabled")
                                                << (focused ? " focused" : ""));
                Blank(80, 28);
                skin.DrawLink(pic, r, type, enabled, focused, text, kTextFormat);
                // A pixel near r's top, above the text, shows the fill.
                EXPECT_EQ(At(40, 4), Name(cColorSet::DialogBack));
                EXPECT_GT(Ink(enabled ? cColorSet::LinkText : cColorSet::DisabledText, r).count, 0);
                EXPECT_EQ(Ink(enabled ? cColorSet::DisabledText : cColorSet::LinkText, r).count, 0);
                // The one-pixel edge of r is Focus when focused and the background otherwise.
                const int32_t edge = focused ? cColorSet::Focus : cColorSet::DialogBack;
                EXPECT_EQ(At(40, 2), Name(edge));
                EXPECT_EQ(At(2, 14), Name(edge));
                EXPECT_EQ(At(77, 14), Name(edge));
                // Left of r nothing is drawn.
                EXPECT_EQ(Rgb(pic.GetBuffer(), 1, 14), kWhite);
            }
        }
    }
    // Other types draw nothing, not even a focus edge.
    for (uint32_t type : {3u, 14u, 16u}) {
        SCOPED_TRACE(type);
        Blank(80, 28);
        skin.DrawLink(pic, r, type, true, true, text, kTextFormat);
        EXPECT_TRUE(Untouched(80, 28));
    }
}

TEST_F(SkinBoxes, GroupBoxFrameAndCaption)
{
    // The frame's top line runs at half the item height.
    const int32_t lineY = skin.GetItemHeight() / 2;
    for (bool withText : {true, false}) {
        SCOPED_TRACE(withText ? "with a caption" : "without a caption");
        Blank(100, 60);
        {
            // The caption is written in the test font; the selection ends with the scope, before
            // probing.
            GDI::cSelectObject select(pic.GetHandle(), font.Get());
            skin.DrawGroupBox(pic, cRect(0, 0, 100, 60), withText ? text : none);
        }
        // The area is filled with Face, corners included.
        EXPECT_EQ(At(0, 0), Name(cColorSet::Face));
        EXPECT_EQ(At(0, 40), Name(cColorSet::Shadow));
        EXPECT_EQ(At(99, 40), Name(cColorSet::Shadow));
        EXPECT_EQ(At(50, 59), Name(cColorSet::Shadow));
        EXPECT_EQ(At(90, lineY), Name(cColorSet::Shadow));
        // At lineY the left end curves away, so x 0 is still Face.
        EXPECT_EQ(At(0, lineY), Name(cColorSet::Face)) << "rounded corner";
        EXPECT_EQ(At(50, 30), Name(cColorSet::Face));
        // The caption breaks the top line from left + 8 on.
        EXPECT_EQ(At(9, lineY), Name(withText ? cColorSet::Face : cColorSet::Shadow));
        const cInk caption = Ink(cColorSet::FaceText, cRect(0, 0, 100, 60));
        EXPECT_EQ(caption.count > 0, withText);
        if (withText) {
            // The caption starts at x 10 or later and at y 1 or lower.
            EXPECT_GE(caption.bounds.left, 10);
            EXPECT_GE(caption.bounds.top, 1);
        }
    }
}

TEST_F(SkinBoxes, EditFrames)
{
    enum Kind
    {
        Joined,
        ClientEdge,
        Border,
        Plain
    };
    // Indexed by Kind, so the array must follow the enum's order.
    const char* names[] = {"client edge joined", "client edge", "border", "none"};
    for (Kind kind : {Joined, ClientEdge, Border, Plain}) {
        // Disabled and read-only each turn the inside to Face.
        for (uint32_t style : {0u, uint32_t(WS_DISABLED), uint32_t(ES_READONLY)}) {
            for (bool focused : {false, true}) {
                SCOPED_TRACE(testing::Message() << names[kind] << ", style " << std::hex << style
                                                << (focused ? ", focused" : ""));
                Blank(44, 24);
                // Joined and ClientEdge both carry the client edge; Joined only adds the joined
                // flag.
                uint32_t fullStyle = style, exStyle = 0;
                if (kind == Joined || kind == ClientEdge)
                    exStyle = WS_EX_CLIENTEDGE;
                if (kind == Border)
                    fullStyle |= WS_BORDER;
                Painter::cRenderContext context(&pic.GetBuffer());
                // DrawEditFrame takes joined before focused; DrawNumberEdit below takes them the
                // other way round.
                skin.DrawEditFrame(context, cRect(2, 2, 42, 22), fullStyle, exStyle, kind == Joined, focused);
                const int32_t back = style != 0 ? cColorSet::Face : cColorSet::WindowBack;
                // Without a frame style the edge pixels show the inside colour.
                const int32_t edge = kind == Plain ? back : (focused ? cColorSet::Focus : cColorSet::Shadow);
                EXPECT_EQ(At(22, 12), Name(back)) << "inside";
                EXPECT_EQ(At(2, 12), Name(edge)) << "left";
                EXPECT_EQ(At(22, 2), Name(edge)) << "top";
                EXPECT_EQ(At(22, 21), Name(edge)) << "bottom";
                // A joined frame leaves its right side open, showing the inside colour there.
                EXPECT_EQ(At(41, 12), Name(kind == Joined ? back : edge)) << "right";
                // One pixel on either side of the 2 to 42 rect.
                EXPECT_EQ(Rgb(pic.GetBuffer(), 1, 12), kWhite);
                EXPECT_EQ(Rgb(pic.GetBuffer(), 42, 12), kWhite);
            }
        }
    }
}

TEST_F(SkinBoxes, NumberEditFrames)
{
    // Each case gives the expected entry at the left and right middles and at the two top corners.
    const struct
    {
        const char* name;
        uint32_t style, exStyle;
        bool joined, focused;
        int32_t left, right, topLeft, topRight;
    } cases[] = {
        {"joined", 0, WS_EX_CLIENTEDGE, true, false, cColorSet::Shadow, cColorSet::WindowBack, cColorSet::DialogBack,
         cColorSet::Shadow},
        {"joined, focused", 0, WS_EX_CLIENTEDGE, true, true, cColorSet::Focus, cColorSet::WindowBack,
         cColorSet::DialogBack, cColorSet::Focus},
        {"alone, focused", 0, WS_EX_CLIENTEDGE, false, true, cColorSet::Focus, cColorSet::Focus, cColorSet::DialogBack,
         cColorSet::DialogBack},
        {"border", WS_BORDER, 0, false, false, cColorSet::Shadow, cColorSet::Shadow, cColorSet::Shadow,
         cColorSet::Shadow},
        {"border, focused", WS_BORDER, 0, true, true, cColorSet::Focus, cColorSet::Focus, cColorSet::Focus,
         cColorSet::Focus},
        {"none", 0, 0, false, true, cColorSet::DialogBack, cColorSet::DialogBack, cColorSet::DialogBack,
         cColorSet::DialogBack},
    };
    // For example "joined": left edge Shadow, right side open to WindowBack, top-left corner
    // DialogBack and top-right Shadow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Blank(40, 20);
        skin.DrawNumberEdit(pic, cRect(0, 0, 40, 20), c.style, c.exStyle, c.focused, c.joined);
        EXPECT_EQ(At(0, 10), Name(c.left));
        EXPECT_EQ(At(39, 10), Name(c.right));
        EXPECT_EQ(At(0, 0), Name(c.topLeft));
        EXPECT_EQ(At(39, 0), Name(c.topRight));
        // The centre is WindowBack whenever a style or extended style is given, DialogBack with
        // neither.
        EXPECT_EQ(At(20, 10), Name(c.exStyle != 0 || c.style != 0 ? cColorSet::WindowBack : cColorSet::DialogBack));
    }
    Blank(40, 20);
    // Read-only with the client edge turns the inside to Face.
    skin.DrawNumberEdit(pic, cRect(0, 0, 40, 20), ES_READONLY, WS_EX_CLIENTEDGE, false, true);
    EXPECT_EQ(At(20, 10), Name(cColorSet::Face));
}

TEST_F(SkinBoxes, Combos)
{
    // The body with an edit area: open towards the button, which shows the arrow glyph.
    for (uint32_t style : {0u, uint32_t(WS_DISABLED)}) {
        for (bool focused : {false, true}) {
            SCOPED_TRACE(testing::Message() << (style != 0 ? "disabled" : "enabled") << (focused ? " focused" : ""));
            Blank(80, 20);
            Skin::cDrawState state;
            // State 3 goes with WS_DISABLED in these cases.
            state.state = style != 0 ? 3 : 0;
            state.focused = focused;
            // Edit area 2 to 60 and button 60 to 78, in an 80 by 20 body.
            skin.DrawComboBox(pic, cRect(0, 0, 80, 20), style, state, cRect(2, 2, 60, 18), cRect(60, 2, 78, 18));
            const int32_t back = style != 0 ? cColorSet::Face : cColorSet::WindowBack;
            EXPECT_EQ(At(1, 10), Name(cColorSet::DialogBack));
            // The outermost column is Focus when focused; the column next to it stays DialogBack
            // either way.
            EXPECT_EQ(At(0, 10), Name(focused ? cColorSet::Focus : cColorSet::DialogBack));
            EXPECT_EQ(At(2, 10), Name(cColorSet::Shadow)) << "edit area's left edge";
            EXPECT_EQ(At(30, 2), Name(cColorSet::Shadow)) << "edit area's top edge";
            EXPECT_EQ(At(30, 10), Name(back));
            // x 59 is still inside the edit area, at its open right side.
            EXPECT_EQ(At(59, 10), Name(back)) << "open towards the button";
            EXPECT_EQ(At(60, 10), Name(focused ? cColorSet::Focus : cColorSet::Shadow)) << "the button's edge";
            // x 69 is mid-button, where the arrow glyph is.
            EXPECT_EQ(At(69, 10), Name(style != 0 ? cColorSet::DisabledText : cColorSet::FaceText)) << "arrow";
        }
    }

    // A drop-down list's face and arrow glyph.
    for (uint32_t style : {0u, uint32_t(WS_DISABLED)}) {
        SCOPED_TRACE(style != 0 ? "button disabled" : "button");
        Blank(60, 20);
        Skin::cDrawState state;
        state.state = style != 0 ? 3 : 0;
        // The face spans 0 to 60, the button part 40 to 60.
        skin.DrawComboButton(pic, style, cRect(0, 0, 60, 20), cRect(40, 0, 60, 20), state);
        EXPECT_EQ(At(0, 10), Name(cColorSet::Shadow));
        EXPECT_EQ(At(50, 9), Name(style != 0 ? cColorSet::DisabledText : cColorSet::FaceText));
        EXPECT_NE(At(50, 15), Name(style != 0 ? cColorSet::DisabledText : cColorSet::FaceText)) << "below the arrow";
    }

    // Items: an empty text draws nothing, not even the picture; a picture goes before the text.
    Painter::cPictureList pictures;
    // An 8 by 4 strip split into two 4 by 4 pictures.
    ASSERT_TRUE(pictures.SplitStrip(PainterTest::MakeFilled(8, 4, 0xFF3070A0), 2));
    std::vector<Painter::cPicture*> listPictures = {pictures.Get(0), pictures.Get(1)};
    const cRect item(0, 0, 80, 16);
    Blank(80, 16);
    // An empty text leaves the buffer white, picture included.
    skin.DrawComboItem(pic, 0, 1, item, &listPictures, none);
    EXPECT_TRUE(Untouched(80, 16));
    auto drawItem = [&](uint32_t style, int32_t index) {
        Blank(80, 16);
        // The font is selected for the lambda's scope, so the text uses the test font.
        GDI::cSelectObject select(pic.GetHandle(), font.Get());
        skin.DrawComboItem(pic, style, index, item, &listPictures, text);
    };
    for (uint32_t style : {0u, uint32_t(WS_DISABLED)}) {
        SCOPED_TRACE(style != 0 ? "item disabled" : "item");
        drawItem(style, 1);
        // With a 16-high item, centre 8 minus 2 gives y 6; the 4 by 4 picture then covers x 2 to 5
        // and y 6 to 9, hence the checks at (5, 9) and (6, 6).
        EXPECT_EQ(Rgb(pic.GetBuffer(), 2, 6), 0xFF3070A0u) << "picture at (left + 2, centre - 2)";
        EXPECT_EQ(Rgb(pic.GetBuffer(), 5, 9), 0xFF3070A0u);
        EXPECT_EQ(Rgb(pic.GetBuffer(), 6, 6), kWhite);
        const cInk ink = Ink(style != 0 ? cColorSet::DisabledText : cColorSet::FaceText, item);
        ASSERT_GT(ink.count, 0);
        // The text starts at x 8 or later, right of the picture.
        EXPECT_GE(ink.bounds.left, 8);
        // An index outside the list draws the text alone, from left + 2.
        drawItem(style, 2);
        EXPECT_EQ(Rgb(pic.GetBuffer(), 2, 6), kWhite);
        EXPECT_LT(Ink(style != 0 ? cColorSet::DisabledText : cColorSet::FaceText, item).bounds.left, 8);
    }
}

TEST_F(SkinBoxes, ColorBox)
{
    const uint32_t colour = 0xFF2080C0;
    Painter::cSolidFill swatch;
    swatch.colour = colour;
    Skin::cDrawState button;
    button.glyph = Skin::GlyphArrowDown;
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        Blank(60, 20);
        Painter::cRenderContext context(&pic.GetBuffer());
        // Whole box 0 to 60, button 44 to 60, swatch 0 to 44; true shows the button.
        skin.DrawColorBox(context, cRect(0, 0, 60, 20), cRect(44, 0, 60, 20), cRect(0, 0, 44, 20), true, focused,
                          button, &swatch);
        const Painter::cPicture& p = pic.GetBuffer();
        EXPECT_EQ(Rgb(p, 20, 10), colour);
        EXPECT_EQ(Rgb(p, 43, 10), colour) << "the swatch is open towards the button";
        EXPECT_EQ(At(0, 0), Name(cColorSet::DialogBack)) << "rounded outer corner";
        EXPECT_EQ(At(59, 19), Name(cColorSet::DialogBack)) << "rounded outer corner";
        // The swatch's frame corner where it meets the button is square and follows focus.
        EXPECT_EQ(At(44, 0), Name(focused ? cColorSet::Focus : cColorSet::Shadow)) << "square inner corner";
        EXPECT_EQ(At(0, 10), Name(focused ? cColorSet::Focus : cColorSet::Shadow));
        // The button's left edge stays Shadow even when focused.
        EXPECT_EQ(At(44, 10), Name(cColorSet::Shadow)) << "the button's left edge";
        EXPECT_EQ(At(52, 10), Name(cColorSet::FaceText)) << "the button's glyph";
    }
    // Without a button the swatch is a closed rounded rectangle.
    Blank(60, 20);
    Painter::cRenderContext context(&pic.GetBuffer());
    // With an empty button rect and false the swatch takes the whole width.
    skin.DrawColorBox(context, cRect(0, 0, 60, 20), cRect(), cRect(0, 0, 60, 20), false, false, button, &swatch);
    EXPECT_EQ(At(59, 10), Name(cColorSet::Shadow));
    EXPECT_EQ(Rgb(pic.GetBuffer(), 50, 10), colour);
    // The top-right corner is rounded off.
    EXPECT_EQ(At(59, 0), Name(cColorSet::DialogBack));
}

TEST_F(SkinBoxes, SpinPairs)
{
    // Halves 15 high each: 0 to 15 and 15 to 30.
    const cRect r(0, 0, 16, 30), upper(0, 0, 16, 15), lower(0, 15, 16, 30);
    auto draw = [&](int32_t upperState, int32_t lowerState, bool buddy, bool disabled, bool buddyFocused) {
        Blank(16, 30);
        Skin::cDrawState up, down;
        up.state = upperState;
        up.glyph = Skin::GlyphArrowUp;
        down.state = lowerState;
        down.glyph = Skin::GlyphArrowDown;
        Painter::cRenderContext context(&pic.GetBuffer());
        skin.DrawSpinButton(context, r, upper, lower, up, down, buddy, disabled, buddyFocused);
    };

    // Disabled beside a buddy: one box with both glyphs, each moved one pixel toward the middle.
    draw(0, 0, true, false, false);
    // The enabled glyph bounds are the reference for the disabled shift checked below.
    const cInk upNormal = Ink(cColorSet::FaceText, upper), downNormal = Ink(cColorSet::FaceText, lower);
    ASSERT_GT(upNormal.count, 0);
    ASSERT_GT(downNormal.count, 0);
    draw(3, 3, true, true, false);
    EXPECT_EQ(At(0, 0), Name(cColorSet::Shadow)) << "square corner towards the buddy";
    EXPECT_EQ(Rgb(pic.GetBuffer(), 15, 0), kWhite) << "rounded outer corner";
    // A looser tolerance of 6 here, where a line between the halves would be.
    EXPECT_EQ(At(2, 15, 6), Name(cColorSet::Face)) << "one box: no line between the halves";
    EXPECT_EQ(At(8, 29), Name(cColorSet::Shadow));
    EXPECT_EQ(Ink(cColorSet::FaceText, r).count, 0);
    const cInk up = Ink(cColorSet::DisabledText, upper), down = Ink(cColorSet::DisabledText, lower);
    // The up glyph sits one pixel lower with the same left; the down glyph's bottom sits one pixel
    // higher.
    EXPECT_EQ(up.bounds.top, upNormal.bounds.top + 1);
    EXPECT_EQ(up.bounds.left, upNormal.bounds.left);
    EXPECT_EQ(down.bounds.bottom, downNormal.bounds.bottom - 1);

    // Beside a focused buddy: the box outlined in Focus; a hot half becomes a button.
    draw(1, 0, true, false, true);
    // The left edge in the lower half shows Focus.
    EXPECT_EQ(At(0, 22), Name(cColorSet::Focus));
    EXPECT_EQ(At(0, 7), Name(cColorSet::Shadow)) << "the hot half's own outline";
    EXPECT_EQ(At(2, 7, 3), Name(cColorSet::Light)) << "the hot half's face";

    // Alone: two buttons, rounded at the pair's outer corners.
    draw(0, 0, false, false, false);
    // Each button has its own edge, at y 14 and y 15.
    EXPECT_EQ(At(8, 14), Name(cColorSet::Shadow)) << "upper button's bottom edge";
    EXPECT_EQ(At(8, 15), Name(cColorSet::Shadow)) << "lower button's top edge";
    // Where the two buttons meet at x 0 the corner is square.
    EXPECT_EQ(At(0, 15), Name(cColorSet::Shadow)) << "square inner corner";
    // The pair's outer corners are rounded, leaving white.
    EXPECT_EQ(Rgb(pic.GetBuffer(), 0, 0), kWhite);
    EXPECT_EQ(Rgb(pic.GetBuffer(), 15, 29), kWhite);
}

TEST_F(SkinBoxes, AngleDial)
{
    const struct
    {
        int32_t mode;
        double angle;
        int32_t distance;
        int32_t x, y;  // a pixel of the mark
        int32_t bx, by;  // a pixel of the dial it leaves alone
    } cases[] = {
        {0, 0.0, 0, 10, 20, 20, 10},   // a diameter
        {1, 90.0, 0, 20, 30, 20, 10},  // a radius, downward
        {2, 0.0, 50, 30, 20, 35, 20},  // a dot half way out
    };
    // The dial's square is 40 high at the left of the 50 by 40 rect, centred near (20, 20) with
    // radius 20; angle 0 points right and 90 down, so the diameter crosses (10, 20), the radius at
    // 90 reaches (20, 30) and the dot at distance 50 sits 10 out, at (30, 20).
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Blank(50, 40);
        Painter::cRenderContext context(&pic.GetBuffer());
        skin.DrawAngleDial(context, cRect(0, 0, 50, 40), c.mode, c.angle, c.distance);
        EXPECT_EQ(At(45, 20), Name(cColorSet::Face)) << "beside the dial's square";
        EXPECT_EQ(At(0, 0), Name(cColorSet::Face)) << "outside the circle";
        // A tolerance of 40 at the circle's edge, where its line blends with the pixels around it.
        EXPECT_EQ(At(0, 20, 40), Name(cColorSet::Shadow)) << "the circle's edge";
        EXPECT_EQ(At(19, 19), Name(cColorSet::WindowText)) << "centre disc";
        EXPECT_EQ(At(20, 20), Name(cColorSet::WindowText)) << "centre disc";
        // Tolerance 30 for the mark, for the same reason.
        EXPECT_EQ(At(c.x, c.y, 30), Name(cColorSet::WindowText));
        EXPECT_EQ(At(c.bx, c.by), Name(cColorSet::WindowBack));
    }
}

}  // namespace SkinBoxesTest_win
