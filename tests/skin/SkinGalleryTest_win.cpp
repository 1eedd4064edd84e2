// Sheets of what the skin draws, for reviewers: written as PNG files (twice the size, nearest
// neighbour) into KW_DUMP_DIR when it is set. The sheets are drawn in every run, so that a
// drawing path that fails shows up here too.
#include "skin/Skin_win.h"

#include "base/WinApp.h"
#include "painter/ContourSet.h"
#include "painter/DC_win.h"
#include "painter/GradationFill.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "painter/Scale.h"
#include "painter/TestPictures.h"
#include "skin/Glyphs.h"
#include "skin/ResourceBitmaps.h"
#include "skin/SkinSheet_win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using Skin::cColorSet;

using SkinTest::cSheet;

namespace
{

// Draws one row per palette entry: a swatch, then its index, name and ARGB value. The sheet is 24
// pixels of title plus 18 per entry. For entry 3, the row starts at y = 24 + 3 * 18 = 78.
void WritePalette(Skin::cSkin& skin, const char16_t* title, const std::string& name)
{
    const int32_t rowHeight = 18;
    cSheet sheet(skin, 300, 24 + rowHeight * cColorSet::Count);
    sheet.Label(6, 2, title, 290);
    for (int32_t i = 0; i < cColorSet::Count; ++i) {
        const int32_t y = 24 + i * rowHeight;
        // The black rectangle goes down first. The inner fill, one pixel smaller on every side,
        // then covers all of it except a one-pixel frame. That frame keeps light swatches visible
        // against the label area.
        sheet.pic.GetBuffer().FillRect(cRect(6, y + 1, 46, y + rowHeight - 1), 0xFF000000);
        sheet.pic.GetBuffer().FillRect(cRect(7, y + 2, 45, y + rowHeight - 2), skin.Color(i));
        char text[64];
        // The buffer is 64 bytes, so snprintf cuts off anything longer. %08x prints the full ARGB
        // value, alpha byte included.
        std::snprintf(text, sizeof(text), "%2d %s 0x%08x", i, cColorSet::NameOf(i), skin.Color(i));
        sheet.Label(54, y + 1, text, 240);
    }
    sheet.Write(name);
}

// The set starts from the defaults, so any entry that Derive leaves untouched keeps its default
// value.
Skin::cColorSet Derived(const Skin::cBaseColors& base)
{
    Skin::cColorSet set;
    set.SetDefaults();
    set.Derive(base);
    return set;
}

}  // namespace

// This test only writes files, so without a dump directory it is skipped rather than drawn for
// nothing.
TEST(SkinGallery, Palettes)
{
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    Skin::cSkin skin;
    const Skin::cColorSet defaults = Derived(Skin::cBaseColors());
    // The skin is handed the address of a local set. Each set below stays alive until the end of
    // the test, which covers the WritePalette call that follows it.
    skin.ApplySettings(&defaults);
    WritePalette(skin, u"Default colours  기본 색", "skin-palette-default");

    // Four base colours, brace-initialised in the order cBaseColors takes them. The sheet's title
    // names the result.
    const Skin::cColorSet dark = Derived({0xFF3C3C3C, 0xFF2A2A2A, 0xFF806634, 0xFF0066CC});
    skin.ApplySettings(&dark);
    WritePalette(skin, u"Black, dark goldenrod  검정, 어두운 황금색", "skin-palette-dark");

    // With no set given, the sheet is labelled as showing the system colours.
    skin.ApplySettings(nullptr);
    WritePalette(skin, u"System colours  시스템 색", "skin-palette-system");
}

TEST(SkinGallery, Vocabulary)
{
    // ApplyBaseColors takes the application object. The assertion then stops the test if no glyph
    // picture was loaded, because every glyph, picture button and checker below draws from it.
    Application::cWinApp app;
    Skin::cSkin skin;
    const Skin::cBaseColors base;
    skin.ApplyBaseColors(app, &base, Skin::kGlyphBitmapId);
    ASSERT_FALSE(skin.GetGlyphPicture().IsEmpty());
    const uint32_t ink = skin.Color(cColorSet::FaceText);

    cSheet sheet(skin, 560, 550);
    Painter::cRenderContext context = sheet.Context();
    Painter::cPicture& buffer = sheet.pic.GetBuffer();
    // The whole sheet is filled with DialogBack first, so anything drawn in that same colour stays
    // hard to see. The WindowBack cells behind the glyphs and edges exist to avoid that.
    buffer.FillRect(buffer.GetRect(), skin.Color(cColorSet::DialogBack));

    // Glyphs 0 to 8 at three sizes, on a render context and with GDI.
    int32_t y = 4;
    sheet.Label(6, y, u"Glyphs 0-8: render context, then GDI  글리프: 렌더 컨텍스트, GDI");
    y += 20;
    const int32_t sizes[] = {8, 12, 20};
    // There are two passes, render context first, then GDI. Each pass is one 26-pixel row holding
    // all three sizes.
    for (bool onDC : {false, true}) {
        int32_t x = 6;
        for (int32_t size : sizes) {
            for (int32_t glyph = 0; glyph <= 8; ++glyph) {
                // Glyphs sit on the bottom of a 20-pixel band. A size-8 glyph covers y + 12 to y +
                // 20.
                const cRect r(x, y + (20 - size), x + size, y + 20);
                buffer.FillRect(r, skin.Color(cColorSet::WindowBack));
                if (onDC)
                    skin.DrawGlyphDC(sheet.pic, r, glyph, ink);
                else
                    skin.DrawGlyph(context, r, glyph, ink);
                // One pass takes 9 * 11 + 9 * 15 + 9 * 23 glyph steps plus 3 * 10 of gaps: 471
                // pixels from x = 6. That fits the 560-pixel sheet.
                x += size + 3;
            }
            x += 10;
        }
        y += 26;
    }

    // Gradients.
    sheet.Label(6, y, u"Shaded gradients, luma halves, highlight band  그라데이션");
    y += 20;
    {
        int32_t x = 6;
        const int32_t entries[] = {cColorSet::Face, cColorSet::Light, cColorSet::SelectedBack, cColorSet::Shadow};
        for (int32_t entry : entries) {
            // Each palette entry gets a raised cell, then a sunken one, 28 pixels apart.
            for (bool sunken : {false, true}) {
                Painter::cGradationFill fill;
                const cRect r(x, y, x + 24, y + 40);
                skin.SetShadedGradientDir(fill, skin.Color(entry), r, false, sunken);
                // The rectangle is passed as four coordinates. The fill carries the gradient set
                // up for that same rectangle.
                context.FillRectWith(r.left, r.top, r.right, r.bottom, &fill, nullptr);
                x += 28;
            }
        }
        skin.FillShadedRect(buffer, cRect(x, y, x + 40, y + 40), skin.Color(cColorSet::Face), true);
        x += 44;
        skin.FillShadedRect(buffer, cRect(x, y, x + 40, y + 40), skin.Color(cColorSet::SelectedBack), false);
        x += 44;
        skin.FillShadedRect2(sheet.pic, cRect(x, y, x + 40, y + 40), skin.Color(cColorSet::Face),
                             skin.Color(cColorSet::SelectedBack), true);
        x += 44;
        skin.FillHighlightBand(context, cRect(x, y, x + 80, y + 20), skin.Color(cColorSet::SelectedBack));
        y += 48;
    }

    // Edges and frames.
    sheet.Label(6, y, u"Edges: client, static, inset, edged sides, etched, corner  테두리");
    y += 20;
    {
        int32_t x = 6;
        for (bool active : {false, true}) {
            buffer.FillRect(cRect(x, y, x + 30, y + 30), skin.Color(cColorSet::WindowBack));
            skin.DrawClientEdge(sheet.pic, cRect(x, y, x + 30, y + 30), active);
            x += 36;
        }
        skin.DrawStaticEdge(sheet.pic, cRect(x, y, x + 30, y + 30), true);
        x += 36;
        skin.DrawInsetFrame(sheet.pic, cRect(x, y, x + 30, y + 30), 2, 2, skin.Color(cColorSet::Light),
                            skin.Color(cColorSet::Shadow));
        x += 36;
        // Sides 0 to 3 are drawn left to right, 36 pixels apart.
        for (int32_t side = 0; side < 4; ++side) {
            skin.DrawEdgedRect(sheet.pic, cRect(x, y, x + 30, y + 30), side);
            x += 36;
        }
        skin.DrawEtchedLine(sheet.pic, cRect(x, y, x + 40, y + 30), false);
        x += 46;
        skin.DrawCornerLines(sheet.pic, cRect(x, y, x + 30, y + 30));
        y += 38;
    }

    // Button shapes: plain, borderless, toggle and checked toggle, states 0 to 3, then focused.
    sheet.Label(6, y, u"Button shapes by kind and state, focused below  버튼 모양");
    y += 20;
    {
        using S = Skin::cDrawState;
        // The kinds run plain, borderless, toggle, and toggle with checked = 1. Each kind is drawn
        // in states 0 to 3, once unfocused and once focused below.
        const struct
        {
            uint32_t flags;
            int32_t checked;
        } kinds[] = {{S::KindPlain, 0}, {S::Borderless, 0}, {S::KindToggle, 0}, {S::KindToggle, 1}};
        for (bool focused : {false, true}) {
            int32_t x = 6;
            for (const auto& kind : kinds) {
                for (int32_t state = 0; state < 4; ++state) {
                    // Each button gets its own outline, 28 by 22 at the running position. A
                    // contour set is never reused between shapes.
                    Outline::cContourSet outline;
                    outline.AddRoundRect(4.0f, float(x), float(y), float(x + 28), float(y + 22));
                    S s;
                    s.flags = kind.flags;
                    s.checked = kind.checked;
                    s.state = state;
                    s.focused = focused;
                    s.glyph = Skin::GlyphArrowDown;
                    skin.DrawButtonShape(context, outline, s, false);
                    x += 32;
                }
                x += 8;
            }
            y += 28;
        }
    }

    // Check boxes and radio marks, states 0 to 3, unchecked and checked; button faces.
    sheet.Label(6, y, u"Check boxes, radios (context, GDI), button faces  확인란, 라디오 단추");
    y += 20;
    {
        int32_t x = 6;
        // Each column holds three marks 13 pixels high: a check box at y, a render-context radio
        // at y + 18, and a GDI radio at y + 36. That is why the block advances by 56.
        for (int32_t checked : {0, 1}) {
            for (int32_t state = 0; state < 4; ++state) {
                skin.DrawCheckBox(context, cRect(x, y, x + 13, y + 13), state, checked);
                skin.DrawRadioMark(context, cRect(x, y + 18, x + 13, y + 31), state, checked);
                skin.DrawRadioMarkDC(sheet.pic, cRect(x, y + 36, x + 13, y + 49), state, checked);
                x += 18;
            }
            x += 8;
        }
        for (int32_t checked : {0, 1}) {
            for (int32_t state = 0; state < 4; ++state) {
                Skin::cDrawState s;
                s.state = state;
                s.checked = checked;
                skin.DrawButtonFace(context, cRect(x, y, x + 30, y + 22), s, false);
                x += 34;
            }
        }
        y += 56;
    }

    // Picture buttons with glyph 133, states 0 to 3.
    sheet.Label(6, y, u"Picture buttons with glyph 133, states 0-3  그림 버튼");
    y += 20;
    {
        int32_t x = 6;
        for (int32_t state = 0; state < 4; ++state) {
            Skin::cDrawState s;
            s.state = state;
            // The whole glyph picture is the source, so the button gets all of it scaled or
            // clipped into 22 by 22, as DrawPictureButton decides.
            skin.DrawPictureButton(sheet.pic, cRect(x, y, x + 22, y + 22), s, false, skin.GetGlyphPicture(),
                                   skin.GetGlyphPicture().GetRect());
            x += 28;
        }
        y += 30;
    }

    // Checkerboard with a stretched picture, and grip dots.
    sheet.Label(6, y, u"Checker with a stretched picture, grip dots  체크무늬, 손잡이 점");
    y += 20;
    {
        // DrawCheckerPicture receives a copy of the skin's glyph picture, not the skin's own.
        Painter::cPicture glyph(skin.GetGlyphPicture());
        skin.DrawCheckerPicture(sheet.pic, cRect(6, y, 66, y + 60), glyph, true);
        buffer.FillRect(cRect(80, y, 140, y + 30), skin.Color(cColorSet::Face));
        skin.FillGripDots(context, 84, y + 4, 136, y + 26, false);
        y += 66;
    }

    // Texts on fills through a temporary picture.
    {
        Painter::cGradationFill fill;
        skin.SetLinearGradient(fill, skin.Color(cColorSet::Light), skin.Color(cColorSet::SelectedBack), 0, 0, 200, 0);
        Container::cWideString text;
        text.Assign(u"Text on a fill  채우기 위의 글자");
        skin.DrawTextOnFillDC(sheet.pic, cRect(6, y, 206, y + 24), &fill, text, skin.Color(cColorSet::FaceText));
        y += 30;
    }
    // The rows add up to y = 520: 76, 144, 202, 278, 354, 404, 490, then 520. Adding a row that
    // pushes y past the 550-pixel sheet fails here before the file is written.
    EXPECT_LE(y, buffer.GetHeight());
    sheet.Write("skin-vocabulary");
}
