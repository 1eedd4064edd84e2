/*
 * Builds and holds the data side of cSkin on Windows: the palette, seven fonts derived from one
 * LOGFONTW, the list font, the three background brushes and the glyph picture. It also forwards
 * gradient setup to the namespace-level Skin functions. ApplyBaseColors derives a palette and
 * passes it to ApplySettings, which remakes the brushes from the new colours. ApplySettings makes
 * fonts from the system message font only when none exist yet. SetFonts and SetListFont measure
 * the new fonts to get the item heights.
 */
#include "skin/Skin_win.h"

#include "base/Module.h"
#include "base/WinApp.h"
#include "painter/DC_win.h"
#include "painter/FontInfo_win.h"

#include <cstdlib>
#include <new>

namespace Skin
{

namespace
{

HFONT MakeFont(const LOGFONTW& lf)
{
    return ::CreateFontIndirectW(&lf);
}

// GetObjectW must fill the whole LOGBRUSH before a brush is rebuilt from it; a partial or failed
// read gives null instead of a brush built from zeroed fields.
HBRUSH CopyBrush(HBRUSH source)
{
    if (source == nullptr)
        return nullptr;
    LOGBRUSH lb{};
    if (::GetObjectW(source, sizeof(lb), &lb) != int(sizeof(lb)))
        return nullptr;
    return ::CreateBrushIndirect(&lb);
}

// Colours are packed as 0xRRGGBB, with red in bits 16 to 23, while RGB takes the components
// separately; 0x336699 becomes RGB(0x33, 0x66, 0x99).
HBRUSH MakeBrush(uint32_t colour)
{
    return ::CreateSolidBrush(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
}

// tmHeight (plus tmExternalLeading when asked) of the font on the screen's context; the
// fallback |lfHeight| * 12 / 10 without one.
int32_t MeasureFont(HFONT font, const LOGFONTW& lf, bool withLeading)
{
    // Integer arithmetic: lfHeight -12 gives 12 * 12 / 10 = 14.
    const int32_t fallback = std::abs(static_cast<int32_t>(lf.lfHeight)) * 12 / 10;
    const GDI::cTextMeasure measure(nullptr, font);
    TEXTMETRICW metrics{};
    if (!measure.GetTextMetrics(metrics))
        return fallback;
    return metrics.tmHeight + (withLeading ? metrics.tmExternalLeading : 0);
}

}  // namespace

cSkin::cSkin()
{
    m_colors.SetDefaults();
}

// Fonts and brushes are rebuilt from the source handles instead of sharing them, so destroying
// either skin leaves the other's handles usable.
cSkin::cSkin(const cSkin& other)
    : dockGapX(other.dockGapX),
      dockGapY(other.dockGapY),
      splitterWidth(other.splitterWidth),
      splitterHeight(other.splitterHeight),
      checkerCellWidth(other.checkerCellWidth),
      checkerCellHeight(other.checkerCellHeight),
      m_colors(other.m_colors),
      m_glyphId(other.m_glyphId),
      m_logFont(other.m_logFont),
      m_normalFont(GDI::CopyFont(other.m_normalFont.Get())),
      m_largeFont(GDI::CopyFont(other.m_largeFont.Get())),
      m_smallFont(GDI::CopyFont(other.m_smallFont.Get())),
      m_boldFont(GDI::CopyFont(other.m_boldFont.Get())),
      m_italicFont(GDI::CopyFont(other.m_italicFont.Get())),
      m_boldItalicFont(GDI::CopyFont(other.m_boldItalicFont.Get())),
      m_verticalFont(GDI::CopyFont(other.m_verticalFont.Get())),
      m_normalInfo(other.m_normalInfo),
      m_boldInfo(other.m_boldInfo),
      m_verticalInfo(other.m_verticalInfo),
      m_itemHeight(other.m_itemHeight),
      m_tallItemHeight(other.m_tallItemHeight),
      m_listLogFont(other.m_listLogFont),
      m_listFont(GDI::CopyFont(other.m_listFont.Get())),
      m_listFontHeight(other.m_listFontHeight),
      m_windowBrush(CopyBrush(other.m_windowBrush.Get())),
      m_dialogBrush(CopyBrush(other.m_dialogBrush.Get())),
      m_faceBrush(CopyBrush(other.m_faceBrush.Get())),
      m_glyph(other.m_glyph)
{
}

cSkin::~cSkin()
{
    FreeHandles();
}

cSkin* cSkin::Clone() const
{
    // The nothrow form only covers allocating the skin itself; a bad_alloc thrown while a member
    // is copied still reaches the catch.
    try {
        return new (std::nothrow) cSkin(*this);
    } catch (const std::bad_alloc&) {
        // The glyph picture's copy could not be allocated.
        return nullptr;
    }
}

void cSkin::FreeHandles()
{
    m_normalFont.Reset(nullptr);
    m_verticalFont.Reset(nullptr);
    m_boldFont.Reset(nullptr);
    m_windowBrush.Reset(nullptr);
    m_dialogBrush.Reset(nullptr);
    m_faceBrush.Reset(nullptr);
}

LOGFONTW cSkin::MessageFont()
{
    NONCLIENTMETRICSW metrics{};
    // SystemParametersInfoW reads cbSize to know which layout of NONCLIENTMETRICSW to fill, so it
    // must be set before the call.
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return metrics.lfMessageFont;
    LOGFONTW lf{};
    lf.lfHeight = -12;
    const wchar_t face[] = L"MS Shell Dlg";
    // sizeof(face) counts the terminating null, so the loop also copies it into lfFaceName.
    for (size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i)
        lf.lfFaceName[i] = face[i];
    return lf;
}

void cSkin::ApplySettings(const cColorSet* colours)
{
    // The old brushes are released first because all three are recreated from the new palette at
    // the end.
    m_windowBrush.Reset(nullptr);
    m_dialogBrush.Reset(nullptr);
    m_faceBrush.Reset(nullptr);
    if (colours != nullptr)
        m_colors = *colours;
    else
        m_colors.FromSystemColors();
    const LOGFONTW lf = MessageFont();
    // Existing fonts are kept, so fonts set through SetFonts survive later palette changes.
    if (m_normalFont.IsNull())
        SetFonts(lf);
    if (m_listFont.IsNull())
        SetListFont(lf);
    m_windowBrush.Reset(MakeBrush(m_colors[cColorSet::WindowBack]));
    m_dialogBrush.Reset(MakeBrush(m_colors[cColorSet::DialogBack]));
    m_faceBrush.Reset(MakeBrush(m_colors[cColorSet::Face]));
}

void cSkin::ApplyBaseColors(Application::cWinApp& application, const cBaseColors* base, int32_t glyphId)
{
    if (base != nullptr) {
        cColorSet palette;
        // SetDefaults gives Derive a complete palette to start from.
        palette.SetDefaults();
        palette.Derive(*base);
        ApplySettings(&palette);
    } else {
        ApplySettings(nullptr);
    }
    m_glyphId = glyphId;
    m_glyph.Free();
    application.FindResourceModule(RT_BITMAP, glyphId).LoadBitmapResource(m_glyph, glyphId);
}

void cSkin::SetFonts(const LOGFONTW& lf)
{
    m_normalFont.Reset(nullptr);
    m_largeFont.Reset(nullptr);
    m_smallFont.Reset(nullptr);
    m_boldFont.Reset(nullptr);
    m_italicFont.Reset(nullptr);
    m_boldItalicFont.Reset(nullptr);
    m_verticalFont.Reset(nullptr);
    m_logFont = lf;

    LOGFONTW variant = lf;
    m_normalFont.Reset(MakeFont(variant));
    // The sign is kept so the height stays a character height; -12 gives -72 / 5 = -14, and the
    // small font below gets -36 / 4 = -9.
    variant.lfHeight = lf.lfHeight * 6 / 5;
    m_largeFont.Reset(MakeFont(variant));
    variant.lfHeight = lf.lfHeight * 3 / 4;
    m_smallFont.Reset(MakeFont(variant));
    variant = lf;
    variant.lfItalic = 1;
    m_italicFont.Reset(MakeFont(variant));
    variant = lf;
    variant.lfWeight = FW_BOLD;
    m_boldFont.Reset(MakeFont(variant));
    // Captured before lfItalic is set, so m_boldInfo describes the upright bold font.
    const LOGFONTW bold = variant;
    variant.lfItalic = 1;
    m_boldItalicFont.Reset(MakeFont(variant));
    variant = lf;
    // lfEscapement is in tenths of a degree, so -900 turns the text 90 degrees. variant keeps this
    // LOGFONTW for m_verticalInfo below.
    variant.lfEscapement = -900;
    m_verticalFont.Reset(MakeFont(variant));

    m_normalInfo = Painter::cFontInfo();
    // The cast works because wchar_t is 16 bits on Windows, the same size as char16_t.
    m_normalInfo.face.Assign(reinterpret_cast<const char16_t*>(lf.lfFaceName));
    // The absolute value is used, so lfHeight -12 gives a size of 12.
    m_normalInfo.size = static_cast<float>(std::abs(static_cast<int32_t>(lf.lfHeight)));
    m_normalInfo.width = m_normalInfo.size;
    m_boldInfo = Painter::cFontInfo();
    Painter::FromLogFont(m_boldInfo, bold);
    m_verticalInfo = Painter::cFontInfo();
    Painter::FromLogFont(m_verticalInfo, variant);

    m_itemHeight = MeasureFont(m_normalFont.Get(), lf, true);
    // With integer arithmetic, an item height of 16 gives a tall item height of 20.
    m_tallItemHeight = m_itemHeight * 5 / 4;
}

void cSkin::SetListFont(const LOGFONTW& lf)
{
    m_listLogFont = lf;
    m_listFont.Reset(MakeFont(lf));
    // Unlike m_itemHeight, the list height leaves out tmExternalLeading.
    m_listFontHeight = MeasureFont(m_listFont.Get(), lf, false);
}

void cSkin::SetLinearGradient(Painter::cGradationFill& fill, uint32_t colour1, uint32_t colour2, int32_t x1,
                              int32_t y1, int32_t x2, int32_t y2)
{
    Skin::SetLinearGradient(fill, colour1, colour2, x1, y1, x2, y2);
}

void cSkin::SetShadedGradient(Painter::cGradationFill& fill, uint32_t colour, int32_t x1, int32_t y1, int32_t x2,
                              int32_t y2, bool sunken)
{
    // ShadeSteps is virtual, so each look supplies its own lightness steps while sharing this
    // gradient code.
    Skin::SetShadedGradient(fill, colour, x1, y1, x2, y2, sunken, ShadeSteps());
}

void cSkin::SetShadedGradientDir(Painter::cGradationFill& fill, uint32_t colour, const cRect& rect, bool horizontal,
                                 bool sunken)
{
    if (horizontal)
        SetShadedGradient(fill, colour, rect.left, rect.top, rect.right, rect.top, sunken);
    else
        SetShadedGradient(fill, colour, rect.left, rect.top, rect.left, rect.bottom, sunken);
}

}  // namespace Skin
