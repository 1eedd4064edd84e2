/*
 * Converts a font description to and from the logical-font record, and measures text and glyphs
 * through a glyph face opened from that record. Every query rebuilds the record with ToLogFont and
 * opens a fresh face, so nothing is kept between calls. Values from documents pass through
 * TruncToInt32, so sizes and angles out of range saturate instead of overflowing.
 */
#include "painter/FontInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Painter
{
namespace
{

constexpr double kPi = 3.14159265358979323846;

}  // namespace

int32_t TruncToInt32(double v)
{
    // NaN fails every comparison below, so it is caught first; the limits saturate because casting
    // a double outside int32 is undefined.
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

void cLogFont::SetFace(const char16_t* text)
{
    int32_t n = 0;
    if (text)
        for (; n < kFaceLength && text[n] != 0; ++n)
            face[n] = text[n];
    // Clears from n through index 31, so the record ends in a NUL even when the text filled all 31
    // units.
    for (int32_t i = n; i <= kFaceLength; ++i)
        face[i] = 0;
}

cFontInfo::cFontInfo() : face(u"Arial")
{
}

void cFontInfo::ToLogFont(cLogFont& font) const
{
    font = cLogFont();
    // A size at or below the int32 range (a hostile document) gives the largest height there is to negate.
    const int32_t size32 = TruncToInt32(size);
    font.height = size32 == std::numeric_limits<int32_t>::min() ? -std::numeric_limits<int32_t>::max() : -size32;
    font.width = 0;
    // In double, so that -pi/2 in single precision gives -900.
    font.escapement = TruncToInt32(double(angle) * 1800.0 / kPi);
    font.orientation = 0;
    font.weight = (style & Bold) ? 700 : 400;
    font.italic = (style & Italic) ? 1 : 0;
    font.underline = (style & Underline) ? 1 : 0;
    font.strikeOut = (style & StrikeOut) ? 1 : 0;
    font.charSet = cLogFont::kDefaultCharSet;
    font.SetFace(face.GetText());
}

bool cFontInfo::FromLogFont(const cLogFont& font)
{
    int32_t n = 0;
    while (n <= cLogFont::kFaceLength && font.face[n] != 0)
        ++n;
    face = Container::cWideString(font.face, std::min(n, cLogFont::kFaceLength));
    // Taken in int64, since negating INT32_MIN in int32 would overflow.
    size = static_cast<float>(std::llabs(int64_t(font.height)));
    width = font.width == 0 ? size : static_cast<float>(std::llabs(int64_t(font.width)));
    if (font.weight >= 700)
        style |= Bold;
    // Tenths of a degree to radians: 900 gives 90 degrees, about 1.5708.
    angle = static_cast<float>(font.escapement) / 10.0f * static_cast<float>(kPi) / 180.0f;
    return true;
}

bool cFontInfo::operator==(const cFontInfo& other) const
{
    return face.Compare(other.face.GetText(), true) == 0 && size == other.size && width == other.width &&
           colour == other.colour && style == other.style && spacingBefore == other.spacingBefore &&
           spacingAfter == other.spacingAfter && leading == other.leading && angle == other.angle;
}

bool cFontInfo::GetTextMetrics(cTextMetrics& metrics) const
{
    cLogFont font;
    ToLogFont(font);
    std::unique_ptr<cGlyphFace> glyphs = OpenGlyphFace(font);
    return glyphs && glyphs->GetTextMetrics(metrics);
}

cRect cFontInfo::MeasureText(const Container::cWideString& line) const
{
    if (size == 0.0f || std::isnan(size))
        return cRect();
    cLogFont font;
    ToLogFont(font);
    std::unique_ptr<cGlyphFace> glyphs = OpenGlyphFace(font);
    cTextMetrics metrics;
    if (!glyphs || !glyphs->GetTextMetrics(metrics))
        return cRect();
    // r scales the face's unscaled advances to the requested width; width 20 at size 20 gives 1.
    const float r = width / std::fabs(size);
    const int64_t ascent = metrics.ascent, descent = metrics.descent;
    float x = 0.0f, y = 0.0f;
    int64_t top = 0, bottom = 0;
    const int32_t length = line.GetLength();
    const char16_t* units = line.GetText();
    for (int32_t i = 0; i < length; ++i) {
        // spacingBefore is a percent of size, truncated: 10 percent at size 20 adds 2 pixels
        // before every unit, even one whose glyph fails.
        x += static_cast<float>(TruncToInt32(double(float(spacingBefore) * size / 100.0f)));
        cGlyphMetrics glyph;
        if (glyphs->GetGlyph(units[i], false, 1.0f, 1.0f, glyph, nullptr)) {
            // top grows upward from each glyph's baseline by the ascent plus the leading; y
            // follows the vertical advances.
            const int64_t baseline = TruncToInt32(y);
            top = std::min(top, baseline - leading - ascent);
            bottom = std::max(bottom, baseline + descent);
            x += float(spacingAfter) * size / 100.0f + glyph.advanceX * r;
            y += glyph.advanceY;
        }
    }
    // An empty line still takes the font's full height, so blank lines measure like others.
    if (length == 0) {
        top = -int64_t(leading) - ascent;
        bottom = descent;
    }
    // Top and bottom are summed in int64 and held inside int32 here.
    const auto clamp32 = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    return cRect(0, clamp32(top), TruncToInt32(x), clamp32(bottom));
}

bool cFontInfo::GetGlyphOutline(uint32_t character, cGlyphMetrics& metrics, std::vector<uint8_t>& outline) const
{
    if (size == 0.0f || std::isnan(size))
        return false;
    cLogFont font;
    ToLogFont(font);
    std::unique_ptr<cGlyphFace> glyphs = OpenGlyphFace(font);
    if (!glyphs)
        return false;
    // Only the horizontal scale follows width; the vertical scale stays 1.
    return glyphs->GetGlyph(character, false, width / std::fabs(size), 1.0f, metrics, &outline);
}

}  // namespace Painter
