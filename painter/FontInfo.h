#pragma once
// A font description (face, size, width, colour, style, spacing, angle), its conversion to and
// from the logical-font record, and the text measurements and glyph outlines taken through
// the glyph source (painter/GlyphSource.h). Without a source nothing can be measured: the
// measurement is empty and the queries fail.

#include "base/Rect.h"
#include "base/WideString.h"
#include "painter/GlyphSource.h"

#include <cstdint>
#include <vector>

namespace Painter
{

// The portable logical-font record.
struct cLogFont
{
    static constexpr int32_t kFaceLength = 31;  // units before the terminating NUL
    static constexpr uint8_t kDefaultCharSet = 1;

    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;  // tenths of a degree
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    char16_t face[kFaceLength + 1] = {};

    // Copies at most 31 units of the text (cut there) and terminates it.
    void SetFace(const char16_t* text);
};

class cFontInfo
{
public:
    enum Style : int32_t
    {
        Bold = 1,
        Italic = 2,
        Underline = 4,
        StrikeOut = 8,
    };

    cFontInfo();

    // height -trunc(size), width 0, escapement trunc(angle * 1800 / pi), weight 700 or 400,
    // italic, underline and strike-out from the style, the default character set, the face
    // (cut to 31 units).
    void ToLogFont(cLogFont& font) const;
    // face, size = |height|, width = |width| (0 gives the size: the face's own aspect), bold
    // set at weight >= 700 (never cleared), angle from the escapement. True.
    bool FromLogFont(const cLogFont& font);

    // Compares everything but the carried text.
    bool operator==(const cFontInfo& other) const;

    // The face's metrics; false without a source or face.
    bool GetTextMetrics(cTextMetrics& metrics) const;
    // The extent of one line relative to its baseline: {0, top, advance, bottom}; {0, 0, 0, 0}
    // without a source or face, or at size 0.
    cRect MeasureText(const Container::cWideString& text) const;
    // The glyph of a character scaled horizontally by width / |size|; false without a source or
    // face, at size 0, or when the glyph cannot be described.
    bool GetGlyphOutline(uint32_t character, cGlyphMetrics& metrics, std::vector<uint8_t>& outline) const;

    Container::cWideString text;  // carried and copied along; not used here
    Container::cWideString face;
    float size = 20.0f;
    float width = 20.0f;
    uint32_t colour = 0xFF000000;
    int32_t style = 0;
    int32_t spacingBefore = 0;  // percent of size
    int32_t spacingAfter = 0;   // percent of size
    int32_t leading = 0;        // pixels above the ascent in a measured height
    float angle = 0.0f;         // radians
};

// trunc(v) held inside int32 (NaN gives 0): sizes and positions come from documents.
int32_t TruncToInt32(double v);

}  // namespace Painter
