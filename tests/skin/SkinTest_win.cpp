// The skin's data on Windows: palette and handles from ApplySettings, heights from the system's
// metrics, the glyph bitmap from the resources, copies and clones.
#include "skin/Skin_win.h"

#include "SkinProbes_win.h"
#include "base/WinApp.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/TestPictures.h"
#include "skin/ResourceBitmaps.h"
#include "skin/ScrollBarParts_win.h"

#include <gtest/gtest.h>

#include <memory>

using SkinTest::ProbePalette;

namespace
{

// GetObjectW returns the byte count it wrote, so a full-size result shows the handle names a font.
LOGFONTW FontOf(HFONT font)
{
    LOGFONTW lf{};
    EXPECT_EQ(::GetObjectW(font, sizeof(lf), &lf), int(sizeof(lf)));
    return lf;
}

// A COLORREF keeps red in its low byte. These shifts rebuild it as opaque 0xFFRRGGBB, the layout
// of palette entries, so brush colours compare directly with the palette.
uint32_t BrushColour(HBRUSH brush)
{
    LOGBRUSH lb{};
    EXPECT_EQ(::GetObjectW(brush, sizeof(lb), &lb), int(sizeof(lb)));
    return 0xFF000000u | uint32_t(GetRValue(lb.lbColor)) << 16 | uint32_t(GetGValue(lb.lbColor)) << 8 |
           GetBValue(lb.lbColor);
}

// Text metrics come from the font selected into a DC. The previous object is selected back before
// the screen DC is released, leaving that DC as found.
TEXTMETRICW MetricsOf(HFONT font)
{
    TEXTMETRICW tm{};
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ previous = ::SelectObject(screen, font);
    ::GetTextMetricsW(screen, &tm);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return tm;
}

// cbSize has to be set before the call. The message font read here is what the skin's fonts are
// compared against.
LOGFONTW SystemMessageFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    EXPECT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    return metrics.lfMessageFont;
}

// Draws with the skin's fonts, brushes, palette and glyph picture.
Painter::cPicture Sample(Skin::cSkin& skin)
{
    // Text, a check box and a picture button are drawn with the skin's dialog brush, bold font and
    // glyph picture. Two skins that give the same pixels here draw alike with those resources.
    GDI::cPictureDC pic;
    EXPECT_TRUE(pic.Create(120, 40));
    pic.GetBuffer().Fill(0xFFFFFFFF);
    RECT all = {0, 0, 120, 40};
    ::FillRect(pic.GetHandle(), &all, skin.GetDialogBrush());
    {
        GDI::cSelectObject select(pic.GetHandle(), skin.GetBoldFont());
        Container::cWideString text;
        text.Assign(u"Skin 스킨");
        pic.DrawTextLine(text, cRect(0, 0, 80, 20), 0xFF000000);
    }
    skin.DrawCheckBoxDC(pic, cRect(90, 4, 103, 17), 0, 1);
    Skin::cDrawState state;
    skin.DrawPictureButton(pic, cRect(0, 20, 20, 40), state, false, skin.GetGlyphPicture(),
                           skin.GetGlyphPicture().GetRect());
    Painter::cPicture copy(pic.GetBuffer());
    // The copy is made opaque over its whole rect before it is returned, so every Sample result is
    // compared in the same form.
    copy.SetOpaque(copy.GetRect());
    return copy;
}

}  // namespace

TEST(Skin, ConstructedWithDefaultsAndNoHandles)
{
    // A new skin holds the default palette but no GDI objects. Fonts and brushes stay null and the
    // glyph picture stays empty until ApplySettings or ApplyBaseColors runs.
    Skin::cSkin skin;
    Skin::cColorSet defaults;
    defaults.SetDefaults();
    for (int32_t i = 0; i < Skin::cColorSet::Count; ++i)
        EXPECT_EQ(skin.Color(i), defaults[i]) << i;
    EXPECT_EQ(skin.GetGlyphId(), 0);
    EXPECT_EQ(skin.GetNormalFont(), nullptr);
    EXPECT_EQ(skin.GetWindowBrush(), nullptr);
    EXPECT_TRUE(skin.GetGlyphPicture().IsEmpty());
    // Only the sums are pinned, so either member of each pair may change as long as the total
    // stays the same.
    EXPECT_EQ(skin.dockGapX + skin.dockGapY, 12);
    EXPECT_EQ(skin.splitterWidth + skin.splitterHeight, 14);
    EXPECT_EQ(skin.checkerCellWidth + skin.checkerCellHeight, 8);
}

TEST(Skin, SecondApplyKeepsTheFontsAndReplacesTheBrushes)
{
    Skin::cSkin skin;
    const Skin::cColorSet probe = ProbePalette();
    skin.ApplySettings(&probe);
    // The assertion stops the test here if no fonts were made, since the handle comparisons below
    // would mean nothing.
    ASSERT_NE(skin.GetNormalFont(), nullptr);
    const HFONT fonts[] = {skin.GetNormalFont(),  skin.GetLargeFont(),      skin.GetSmallFont(),
                           skin.GetBoldFont(),    skin.GetItalicFont(),     skin.GetBoldItalicFont(),
                           skin.GetVerticalFont(), skin.GetListFont()};
    for (HFONT font : fonts)
        EXPECT_NE(font, nullptr);
    EXPECT_EQ(skin.Color(Skin::cColorSet::Face), probe[Skin::cColorSet::Face]);
    EXPECT_EQ(BrushColour(skin.GetWindowBrush()), probe[Skin::cColorSet::WindowBack]);
    EXPECT_EQ(BrushColour(skin.GetDialogBrush()), probe[Skin::cColorSet::DialogBack]);
    EXPECT_EQ(BrushColour(skin.GetFaceBrush()), probe[Skin::cColorSet::Face]);

    Skin::cColorSet second;
    second.SetDefaults();
    skin.ApplySettings(&second);
    const HFONT after[] = {skin.GetNormalFont(),  skin.GetLargeFont(),      skin.GetSmallFont(),
                           skin.GetBoldFont(),    skin.GetItalicFont(),     skin.GetBoldItalicFont(),
                           skin.GetVerticalFont(), skin.GetListFont()};
    // Handle identity is compared, so the second apply must keep the very same font objects. The
    // brushes, in contrast, take on the new palette's colours.
    for (size_t i = 0; i < sizeof(fonts) / sizeof(fonts[0]); ++i)
        EXPECT_EQ(after[i], fonts[i]) << i;
    EXPECT_EQ(BrushColour(skin.GetWindowBrush()), second[Skin::cColorSet::WindowBack]);
    EXPECT_EQ(BrushColour(skin.GetDialogBrush()), second[Skin::cColorSet::DialogBack]);
    EXPECT_EQ(BrushColour(skin.GetFaceBrush()), second[Skin::cColorSet::Face]);
}

TEST(Skin, FontsAndHeightsFollowTheMessageFont)
{
    Skin::cSkin skin;
    // Without a palette, the fonts come from the system's message font.
    skin.ApplySettings(nullptr);
    const LOGFONTW message = SystemMessageFont();
    EXPECT_EQ(skin.GetLogFont().lfHeight, message.lfHeight);
    EXPECT_EQ(std::wstring(skin.GetLogFont().lfFaceName), std::wstring(message.lfFaceName));
    // The heights are negative character heights, and the scaled ones keep the sign. For example,
    // -12 gives -12 * 6 / 5 = -14 (truncated toward zero) for Large and -9 for Small.
    ASSERT_LT(message.lfHeight, 0);

    const struct
    {
        const char* name;
        HFONT font;
        LONG height, weight, escapement;
        BYTE italic;
    } fonts[] = {
        {"Normal", skin.GetNormalFont(), message.lfHeight, message.lfWeight, 0, 0},
        {"Large", skin.GetLargeFont(), message.lfHeight * 6 / 5, message.lfWeight, 0, 0},
        {"Small", skin.GetSmallFont(), message.lfHeight * 3 / 4, message.lfWeight, 0, 0},
        {"Bold", skin.GetBoldFont(), message.lfHeight, 700, 0, 0},
        {"Italic", skin.GetItalicFont(), message.lfHeight, message.lfWeight, 0, 1},
        {"BoldItalic", skin.GetBoldItalicFont(), message.lfHeight, 700, 0, 1},
        {"Vertical", skin.GetVerticalFont(), message.lfHeight, message.lfWeight, -900, 0},
    };
    // Weight 700 is bold. An escapement of -900 is in tenths of a degree, turning the vertical
    // font by 90 degrees.
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.name);
        const LOGFONTW lf = FontOf(f.font);
        EXPECT_EQ(lf.lfHeight, f.height);
        EXPECT_EQ(lf.lfWeight, f.weight);
        EXPECT_EQ(lf.lfEscapement, f.escapement);
        EXPECT_EQ(lf.lfItalic, f.italic);
    }

    const TEXTMETRICW normal = MetricsOf(skin.GetNormalFont());
    // Worked: a tmHeight of 15 with an external leading of 1 gives an item height of 16, and a
    // tall item of 16 * 5 / 4 = 20.
    EXPECT_EQ(skin.GetItemHeight(), normal.tmHeight + normal.tmExternalLeading);
    EXPECT_EQ(skin.GetTallItemHeight(), skin.GetItemHeight() * 5 / 4);
    EXPECT_EQ(skin.GetListFontHeight(), MetricsOf(skin.GetListFont()).tmHeight);

    // The size and width of the normal font info both take the positive character height,
    // -lfHeight.
    EXPECT_EQ(skin.GetNormalFontInfo().size, float(-message.lfHeight));
    EXPECT_EQ(skin.GetNormalFontInfo().width, float(-message.lfHeight));
    EXPECT_EQ(skin.GetBoldFontInfo().style & Painter::cFontInfo::Bold, Painter::cFontInfo::Bold);
    EXPECT_NE(skin.GetVerticalFontInfo().angle, 0.0f);
}

TEST(Skin, SystemColoursDeriveTheSystemPalette)
{
    auto opaque = [](int index) {
        const COLORREF c = ::GetSysColor(index);
        return 0xFF000000u | uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
    };
    Skin::cColorSet system;
    system.SetDefaults();
    // Reading the system colours must equal deriving from four base colours: face, caption and
    // highlight from GetSysColor, plus a fixed control line of 0xFF0066CC. Every palette entry is
    // compared by name.
    system.FromSystemColors();
    Skin::cBaseColors base;
    base.face = opaque(COLOR_BTNFACE);
    base.caption = opaque(COLOR_ACTIVECAPTION);
    base.selectedBack = opaque(COLOR_HIGHLIGHT);
    base.controlLine = 0xFF0066CC;
    Skin::cColorSet derived;
    derived.SetDefaults();
    derived.Derive(base);
    for (int32_t i = 0; i < Skin::cColorSet::Count; ++i)
        EXPECT_EQ(system[i], derived[i]) << Skin::cColorSet::NameOf(i);
    EXPECT_EQ(system[Skin::cColorSet::Face], base.face);
    EXPECT_EQ(system[Skin::cColorSet::Caption], base.caption);
    EXPECT_EQ(system[Skin::cColorSet::SelectedBack], base.selectedBack);

    Skin::cSkin skin;
    // ApplySettings without a palette ends with the system face colour in both the palette and the
    // face brush.
    skin.ApplySettings(nullptr);
    EXPECT_EQ(skin.Color(Skin::cColorSet::Face), base.face);
    EXPECT_EQ(BrushColour(skin.GetFaceBrush()), base.face);
}

TEST(Skin, BaseColoursAndTheGlyphBitmapFromTheResources)
{
    Application::cWinApp app;
    Skin::cSkin skin;
    const Skin::cBaseColors base;
    // With default base colours, the palette entries checked below take fixed values. The glyph
    // picture loaded for the id must match what DrawGlyphBitmap draws.
    skin.ApplyBaseColors(app, &base, Skin::kGlyphBitmapId);
    EXPECT_EQ(skin.GetGlyphId(), Skin::kGlyphBitmapId);
    EXPECT_EQ(skin.Color(Skin::cColorSet::Midlight), 0xFFF8F8F8u);
    EXPECT_EQ(skin.Color(Skin::cColorSet::GrayText), 0xFF505050u);
    Painter::cPicture expected;
    Skin::DrawGlyphBitmap(expected);
    EXPECT_TRUE(PainterTest::SamePixels(expected, skin.GetGlyphPicture()));

    // A bitmap neither module holds leaves the picture empty.
    skin.ApplyBaseColors(app, &base, 4321);
    // The id is stored even when no bitmap is found for it.
    EXPECT_EQ(skin.GetGlyphId(), 4321);
    EXPECT_TRUE(skin.GetGlyphPicture().IsEmpty());
}

TEST(Skin, ClonesOwnTheirHandlesAndPaintTheSame)
{
    Application::cWinApp app;
    auto source = std::make_unique<Skin::cSkin>();
    const Skin::cBaseColors base;
    source->ApplyBaseColors(app, &base, Skin::kGlyphBitmapId);
    const Painter::cPicture before = Sample(*source);

    // The clone must own new GDI objects: every handle is non-null and differs from the source's,
    // while the heights and glyph id match.
    std::unique_ptr<Skin::cSkin> clone(source->Clone());
    ASSERT_NE(clone, nullptr);
    const HGDIOBJ sourceHandles[] = {source->GetNormalFont(), source->GetBoldFont(), source->GetVerticalFont(),
                                     source->GetListFont(),   source->GetLargeFont(), source->GetWindowBrush(),
                                     source->GetDialogBrush(), source->GetFaceBrush()};
    const HGDIOBJ cloneHandles[] = {clone->GetNormalFont(), clone->GetBoldFont(), clone->GetVerticalFont(),
                                    clone->GetListFont(),   clone->GetLargeFont(), clone->GetWindowBrush(),
                                    clone->GetDialogBrush(), clone->GetFaceBrush()};
    for (size_t i = 0; i < sizeof(cloneHandles) / sizeof(cloneHandles[0]); ++i) {
        EXPECT_NE(cloneHandles[i], nullptr) << i;
        EXPECT_NE(cloneHandles[i], sourceHandles[i]) << i;
    }
    EXPECT_EQ(clone->GetItemHeight(), source->GetItemHeight());
    EXPECT_EQ(clone->GetListFontHeight(), source->GetListFontHeight());
    EXPECT_EQ(clone->GetGlyphId(), source->GetGlyphId());

    // Destroying the source deletes its objects, and GetObjectType returns 0 for a handle that no
    // longer names one. The clone's handles must survive this.
    source.reset();
    // The source's handles are gone; the clone's are alive and paint the same pixels.
    for (HGDIOBJ handle : sourceHandles)
        EXPECT_EQ(::GetObjectType(handle), 0u);
    for (HGDIOBJ handle : cloneHandles)
        EXPECT_NE(::GetObjectType(handle), 0u);
    EXPECT_TRUE(PainterTest::SamePixels(before, Sample(*clone)));

    // A skin without handles copies as one without handles.
    Skin::cSkin bare;
    // Copying a skin that has no handles creates none.
    Skin::cSkin copy(bare);
    EXPECT_EQ(copy.GetNormalFont(), nullptr);
    EXPECT_EQ(copy.GetFaceBrush(), nullptr);
}

TEST(Skin, FreeHandlesLeavesTheOtherFonts)
{
    Skin::cSkin skin;
    skin.ApplySettings(nullptr);
    // FreeHandles releases the normal, bold and vertical fonts and the face brush. The large and
    // list fonts are expected to stay alive.
    skin.FreeHandles();
    EXPECT_EQ(skin.GetNormalFont(), nullptr);
    EXPECT_EQ(skin.GetBoldFont(), nullptr);
    EXPECT_EQ(skin.GetVerticalFont(), nullptr);
    EXPECT_EQ(skin.GetFaceBrush(), nullptr);
    EXPECT_NE(skin.GetLargeFont(), nullptr);
    EXPECT_NE(skin.GetListFont(), nullptr);
}

TEST(Skin, ScrollBarPartsTakeTheSystemMetrics)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 45;
    // nTrackPos differs from nPos, so the tracking cases show which one the SCROLLINFO overload
    // reads.
    info.nTrackPos = 20;
    for (bool vertical : {true, false}) {
        for (bool tracking : {false, true}) {
            SCOPED_TRACE(testing::Message() << (vertical ? "vertical" : "horizontal") << (tracking ? " tracking" : ""));
            const cRect bar = vertical ? cRect(0, 0, 17, 300) : cRect(0, 0, 300, 17);
            cRect parts[Skin::ScrollPartCount];
            // The SCROLLINFO overload must match the cScrollValues overload given the system's
            // arrow length (SM_CYVSCROLL or SM_CXHSCROLL) and thumb metric (SM_CYVTHUMB or
            // SM_CXHTHUMB), in both orientations with and without tracking.
            Skin::CalcScrollBarParts(parts, bar, info, tracking, vertical);
            Skin::cScrollValues values;
            values.max = 99;
            values.page = 10;
            values.pos = 45;
            values.trackPos = 20;
            cRect expected[Skin::ScrollPartCount];
            Skin::CalcScrollBarParts(expected, bar, values, tracking, vertical,
                                     ::GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL),
                                     ::GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB));
            for (int32_t i = 0; i < Skin::ScrollPartCount; ++i)
                EXPECT_EQ(parts[i], expected[i]) << i;
            EXPECT_NE(parts[Skin::ScrollThumb], cRect()) << "a 300-pixel bar has room for the thumb";
        }
    }
}
