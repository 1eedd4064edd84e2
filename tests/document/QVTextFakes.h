#pragma once
// A glyph source of square glyphs and a scripted shaper, so that the text layer's own rules give
// the same results on every platform.

#include "document/TextShaper.h"
#include "painter/FontInfo.h"
#include "painter/GlyphSource.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace DocumentTest
{

// Every glyph: advance 10 x stretch, box {1, -8, 9, 0} stretched horizontally, an outline filling
// that box; ascent 8, descent 2. Faces carry no size: the tests read positions, not sizes.
class cSquareGlyphs : public Painter::cGlyphSource
{
public:
    class cFace : public Painter::cGlyphFace
    {
    public:
        bool GetTextMetrics(Painter::cTextMetrics& metrics) override
        {
            metrics.ascent = 8;
            metrics.descent = 2;
            metrics.height = 10;
            return true;
        }
        bool GetGlyph(uint32_t character, bool, float sx, float sy, Painter::cGlyphMetrics& metrics,
                      std::vector<uint8_t>* outline) override
        {
            if (character == u' ') {
                metrics = Painter::cGlyphMetrics();
                metrics.advanceX = 10.0f * sx;
                return true;
            }
            metrics.left = 1.0f * sx;
            metrics.top = -8.0f * sy;
            metrics.right = 9.0f * sx;
            metrics.bottom = 0.0f;
            metrics.advanceX = 10.0f * sx;
            metrics.advanceY = 0.0f;
            if (outline)
                Square(*outline, metrics.left, metrics.top, metrics.right, metrics.bottom);
            return true;
        }
    };

    std::unique_ptr<Painter::cGlyphFace> Open(const Painter::cLogFont&) override { return std::make_unique<cFace>(); }

    // One closed polygon in the native outline layout.
    static void Square(std::vector<uint8_t>& out, float l, float t, float r, float b)
    {
        const auto put32 = [&](int64_t v) {
            for (int i = 0; i < 4; ++i)
                out.push_back(uint8_t(uint64_t(v) >> (8 * i)));
        };
        const auto put16 = [&](uint16_t v) {
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
        };
        const auto fixed = [](float v) { return int64_t(std::lround(double(v) * 65536.0)); };
        out.clear();
        put32(16 + 4 + 3 * 8);
        put32(24);
        put32(fixed(l));
        put32(fixed(t));
        put16(1);
        put16(3);
        put32(fixed(r));
        put32(fixed(t));
        put32(fixed(r));
        put32(fixed(b));
        put32(fixed(l));
        put32(fixed(b));
    }
};

// Characters U+0600..U+06FF form right-to-left items of charset 178, U+AC00..U+D7A3 complex items
// of charset 129, everything else simple items of charset 0. A text is complex when it holds
// either. Shaping gives one glyph per character (the character's low byte), advances of 12 and
// du 2, reversed for right-to-left items; a face listed in `missing` reports a missing glyph.
class cScriptedShaper : public Quorvane::cTextShaper
{
public:
    static int Kind(char16_t c)
    {
        if (c >= 0x0600 && c <= 0x06FF)
            return 1;
        if (c >= 0xAC00 && c <= 0xD7A3)
            return 2;
        return 0;
    }

    bool IsComplex(const char16_t* text, int32_t length) override
    {
        for (int32_t i = 0; i < length; ++i)
            if (Kind(text[i]) != 0)
                return true;
        return false;
    }

    bool Itemize(const char16_t* text, int32_t length, std::vector<Quorvane::cShapeItem>& items,
                 std::vector<int32_t>& visualOrder) override
    {
        items.clear();
        for (int32_t i = 0; i < length;) {
            const int kind = Kind(text[i]);
            int32_t j = i + 1;
            while (j < length && Kind(text[j]) == kind)
                ++j;
            Quorvane::cShapeItem item;
            item.first = i;
            item.count = j - i;
            item.rightToLeft = kind == 1;
            item.level = kind == 1 ? 1 : 0;
            item.complex = kind != 0;
            item.charSet = kind == 1 ? 178 : kind == 2 ? 129 : 0;
            items.push_back(item);
            i = j;
        }
        visualOrder.clear();
        for (size_t i = 0; i < items.size(); ++i)
            visualOrder.push_back(int32_t(i));
        return true;
    }

    bool Shape(const Painter::cLogFont& font, const char16_t* text, const Quorvane::cShapeItem& item,
               Quorvane::cShapedRun& out) override
    {
        const std::u16string face(font.face);
        tried.push_back(face);
        out = Quorvane::cShapedRun();
        const int32_t n = ligature ? 1 : item.count;
        for (int32_t g = 0; g < n; ++g) {
            const int32_t c = item.rightToLeft ? item.first + item.count - 1 - g : item.first + g;
            out.glyphs.push_back(uint16_t(text[c] & 0xFF));
            out.attributes.push_back(0);
            out.advances.push_back(12);
            out.du.push_back(2);
            out.dv.push_back(0);
        }
        for (int32_t c = 0; c < item.count; ++c)
            out.clusters.push_back(uint16_t(item.rightToLeft ? item.count - 1 - c : c));
        out.missing = missing.count(face) != 0;
        return true;
    }

    std::set<std::u16string> missing;
    std::vector<std::u16string> tried;
    bool ligature = false;  // one glyph per item
};

}  // namespace DocumentTest
