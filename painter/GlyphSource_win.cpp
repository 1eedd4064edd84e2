// The glyph source over the system's fonts: each face is a GDI font selected into an information
// context on the display, made and released within the call that needs it.
#include "painter/GlyphSource.h"

#include "painter/DC_win.h"
#include "painter/FontInfo_win.h"
#include "painter/GdiObject_win.h"

#include "painter/Windows_win.h"

namespace Painter
{
namespace
{

class cGdiGlyphFace : public cGlyphFace
{
public:
    // Takes the font and the context; the font is selected until the face goes.
    cGdiGlyphFace(HFONT font, HDC context) : m_font(font), m_context(context), m_select(context, font) {}

    bool IsSelected() const { return m_select.GetPrevious() != nullptr; }

    bool GetTextMetrics(cTextMetrics& metrics) override
    {
        TEXTMETRICW text = {};
        if (!::GetTextMetricsW(m_context.GetHandle(), &text))
            return false;
        metrics.height = text.tmHeight;
        metrics.ascent = text.tmAscent;
        metrics.descent = text.tmDescent;
        metrics.internalLeading = text.tmInternalLeading;
        metrics.externalLeading = text.tmExternalLeading;
        return true;
    }

    bool GetGlyph(uint32_t character, bool byIndex, float sx, float sy, cGlyphMetrics& metrics,
                  std::vector<uint8_t>* outline) override
    {
        return m_context.GetGlyphOutline(character, metrics, outline, byIndex, sx, sy);
    }

private:
    // Destroyed in reverse: the font is deselected, then the context and the font are deleted.
    GDI::cFont m_font;
    GDI::cDC m_context;
    GDI::cSelectObject m_select;
};

class cGdiGlyphSource : public cGlyphSource
{
public:
    std::unique_ptr<cGlyphFace> Open(const cLogFont& font) override
    {
        LOGFONTW record;
        ToLogFont(font, record);
        HFONT handle = ::CreateFontIndirectW(&record);
        if (handle == nullptr)
            return nullptr;
        HDC context = ::CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
        if (context == nullptr) {
            ::DeleteObject(handle);
            return nullptr;
        }
        auto face = std::make_unique<cGdiGlyphFace>(handle, context);
        if (!face->IsSelected())
            return nullptr;
        return face;
    }
};

}  // namespace

cGlyphSource* GetPlatformGlyphSource()
{
    static cGdiGlyphSource source;
    return &source;
}

}  // namespace Painter
