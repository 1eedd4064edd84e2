#include "painter/FontInfo.h"

#include "painter/GlyphOutline.h"
#include "painter/GlyphSource.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "tests/painter/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

using Container::cWideString;
using Painter::cFontInfo;
using Painter::cGlyphMetrics;
using Painter::cLogFont;
using Painter::cPicture;
using Painter::cRenderContext;

namespace
{

// Builds outlines in the native layout from pixel coordinates.
class cOutlineBuilder
{
public:
    void Polygon(double x, double y)
    {
        m_start = m_bytes.size();
        U32(16);  // patched as records follow
        U32(24);
        Fixed(x);
        Fixed(y);
    }
    void Record(uint16_t type, const std::vector<std::pair<double, double>>& points)
    {
        U16(type);
        U16(static_cast<uint16_t>(points.size()));
        for (auto [x, y] : points)
            Fixed(x), Fixed(y);
        Patch(static_cast<uint32_t>(m_bytes.size() - m_start));
    }
    void Patch(uint32_t cb)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[m_start + size_t(i)] = uint8_t(cb >> (8 * i));
    }
    void U16(uint16_t v)
    {
        m_bytes.push_back(uint8_t(v));
        m_bytes.push_back(uint8_t(v >> 8));
    }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void Fixed(double v) { U32(static_cast<uint32_t>(static_cast<int32_t>(v * 65536.0))); }

    std::vector<uint8_t> m_bytes;
    size_t m_start = 0;
};

struct cRecorder : Painter::cGlyphPathSink
{
    void MoveTo(int32_t x, int32_t y) override { moves.push_back({x, y}); }
    void LineTo(int32_t x, int32_t y) override { lines.push_back({x, y}); }
    std::vector<std::pair<int32_t, int32_t>> moves, lines;
};

cRecorder Walk(const std::vector<uint8_t>& bytes, int32_t x = 0, int32_t y = 0)
{
    cRecorder r;
    Painter::WalkGlyph(r, bytes.data(), bytes.size(), x, y);
    return r;
}

// The 8 x 8 square glyph standing on the baseline.
std::vector<uint8_t> SquareOutline()
{
    cOutlineBuilder b;
    b.Polygon(0, 0);
    b.Record(1, {{8, 0}, {8, -8}, {0, -8}});
    return b.m_bytes;
}

// A face whose every glyph is that square, advance 10; metrics height 12, ascent 10, descent 2.
class cSquareSource : public Painter::cGlyphSource
{
public:
    class cFace : public Painter::cGlyphFace
    {
    public:
        explicit cFace(cSquareSource& source) : m_source(source) {}
        bool GetTextMetrics(Painter::cTextMetrics& m) override
        {
            m.height = 12;
            m.ascent = 10;
            m.descent = 2;
            return true;
        }
        bool GetGlyph(uint32_t, bool, float sx, float sy, cGlyphMetrics& metrics,
                      std::vector<uint8_t>* outline) override
        {
            m_source.lastScaleX = sx;
            metrics = cGlyphMetrics{0.0f, -8.0f * sy, 8.0f * sx, 0.0f, 10.0f * sx, 0.0f};
            if (outline)
                *outline = SquareOutline();
            return true;
        }

    private:
        cSquareSource& m_source;
    };

    std::unique_ptr<Painter::cGlyphFace> Open(const cLogFont& font) override
    {
        lastFont = font;
        return std::make_unique<cFace>(*this);
    }

    cLogFont lastFont;
    float lastScaleX = 0.0f;
};

// Installs a source for one test and removes it afterwards.
// Installs a glyph source for one test and puts back the one it replaced (the platform's source, which later tests
// of the same process draw text with).
class cInstalled
{
public:
    explicit cInstalled(Painter::cGlyphSource* source) : previous(Painter::GetGlyphSource())
    {
        Painter::SetGlyphSource(source);
    }
    ~cInstalled() { Painter::SetGlyphSource(previous); }
    cInstalled(const cInstalled&) = delete;
    cInstalled& operator=(const cInstalled&) = delete;

private:
    Painter::cGlyphSource* previous;
};

}  // namespace

TEST(GlyphOutline, LinesAndOffset)
{
    const cRecorder r = Walk(SquareOutline(), 2, 3);
    ASSERT_EQ(r.moves.size(), 1u);
    EXPECT_EQ(r.moves[0], std::make_pair(128, 192));
    EXPECT_EQ(r.lines, (std::vector<std::pair<int32_t, int32_t>>{{640, 192}, {640, -320}, {128, -320}, {128, 192}}));
}

TEST(GlyphOutline, Curves)
{
    // Three B-spline points after P = (0, 0): P -> mid(B0, B1) with control B0, then on to B2.
    cOutlineBuilder q;
    q.Polygon(0, 0);
    q.Record(2, {{0, 4}, {4, 4}, {4, 0}});
    const cRecorder rq = Walk(q.m_bytes);
    ASSERT_EQ(rq.lines.size(), 33u);  // 32 curve points and the closing line
    EXPECT_EQ(rq.lines[15], std::make_pair(128, 256));
    EXPECT_EQ(rq.lines[31], std::make_pair(256, 0));
    EXPECT_EQ(rq.lines[7], std::make_pair(32, 192));  // t = 1/2 of the first piece

    cOutlineBuilder c;
    c.Polygon(0, 0);
    c.Record(3, {{0, 4}, {4, 4}, {4, 0}});
    c.Record(2, {{9, 9}});          // one point: no curve
    c.Record(3, {{9, 9}, {9, 9}});  // two points: no curve
    const cRecorder rc = Walk(c.m_bytes);
    ASSERT_EQ(rc.lines.size(), 17u);
    EXPECT_EQ(rc.lines[7], std::make_pair(128, 192));  // (0,0),(0,4),(4,4),(4,0) at t = 1/2: (2, 3)
    EXPECT_EQ(rc.lines[15], std::make_pair(256, 0));
}

TEST(GlyphOutline, DamagedBuffersStopCleanly)
{
    // cb 0 and cb past the buffer: nothing at all.
    std::vector<uint8_t> zero = SquareOutline();
    zero[0] = zero[1] = zero[2] = zero[3] = 0;
    EXPECT_TRUE(Walk(zero).moves.empty());
    std::vector<uint8_t> past = SquareOutline();
    past[0] = uint8_t(past.size() + 1);
    EXPECT_TRUE(Walk(past).moves.empty());
    const std::vector<uint8_t> square = SquareOutline();
    EXPECT_TRUE(Walk(std::vector<uint8_t>(square.begin(), square.begin() + 15)).moves.empty());

    // A record past cb, and a count of 0xFFFF: the contour so far is closed and the walk ends.
    cOutlineBuilder b;
    b.Polygon(1, 1);
    b.Record(1, {{2, 2}});
    b.Record(1, {{3, 3}, {4, 4}});
    b.Patch(static_cast<uint32_t>(b.m_bytes.size() - 8));  // cuts the second record
    b.Polygon(5, 5);
    b.Record(1, {{6, 6}});
    const cRecorder cut = Walk(b.m_bytes);
    EXPECT_EQ(cut.moves.size(), 1u);
    EXPECT_EQ(cut.lines, (std::vector<std::pair<int32_t, int32_t>>{{128, 128}, {64, 64}}));

    std::vector<uint8_t> huge = SquareOutline();
    huge[18] = huge[19] = 0xFF;
    const cRecorder h = Walk(huge);
    EXPECT_EQ(h.moves.size(), 1u);
    EXPECT_EQ(h.lines, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
}

TEST(FontInfo, LogFontTable)
{
    cLogFont record;
    record.height = -12;
    record.width = 0;
    record.escapement = -900;
    record.weight = 600;
    record.SetFace(u"Tahoma");
    cFontInfo font;
    font.style = cFontInfo::Italic;
    EXPECT_TRUE(font.FromLogFont(record));
    EXPECT_EQ(font.size, 12.0f);
    EXPECT_EQ(font.width, 12.0f);              // width 0: the face's own aspect
    EXPECT_EQ(font.style, cFontInfo::Italic);  // 600 leaves bold as it was
    EXPECT_FLOAT_EQ(font.angle, -1.57079633f);
    EXPECT_TRUE(font.face.IsEqual(u"Tahoma"));

    cLogFont back;
    font.ToLogFont(back);
    EXPECT_EQ(back.height, -12);
    EXPECT_EQ(back.width, 0);
    EXPECT_EQ(back.escapement, -900);
    EXPECT_EQ(back.weight, 400);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.charSet, 1);

    record.weight = 700;
    record.width = -7;
    font.FromLogFont(record);
    EXPECT_EQ(font.style, cFontInfo::Italic | cFontInfo::Bold);
    EXPECT_EQ(font.width, 7.0f);
    record.weight = 100;
    font.FromLogFont(record);
    EXPECT_EQ(font.style & cFontInfo::Bold, cFontInfo::Bold);  // never cleared

    // Sizes beyond the int32 range, as a hostile document may give them, end at the largest heights.
    for (const auto& [size, height] : {std::pair{-1e30f, -2147483647}, std::pair{-2147483648.0f, -2147483647},
                                       std::pair{1e30f, -2147483647}, std::pair{std::nanf(""), 0}}) {
        font.size = size;
        font.ToLogFont(back);
        EXPECT_EQ(back.height, height) << size;
    }

    // A face of 40 units is cut to 31.
    font.face = cWideString(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
    font.ToLogFont(back);
    EXPECT_EQ(std::u16string(back.face), u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");

    // Equality ignores the carried text.
    cFontInfo a, b;
    a.text = cWideString(u"one");
    b.text = cWideString(u"two");
    EXPECT_TRUE(a == b);
    b.leading = 1;
    EXPECT_FALSE(a == b);
}

TEST(FontInfo, MeasureWithAFakeSource)
{
    cSquareSource source;
    cInstalled installed(&source);
    cFontInfo font;           // size 20, width 20
    font.spacingBefore = 10;  // 2 px
    font.spacingAfter = 5;    // 1 px
    font.leading = 3;
    EXPECT_EQ(font.MeasureText(cWideString(u"AB")), cRect(0, -13, 26, 2));
    EXPECT_EQ(font.MeasureText(cWideString()), cRect(0, -13, 0, 2));
    font.width = 10;
    EXPECT_EQ(font.MeasureText(cWideString(u"AB")), cRect(0, -13, 16, 2));

    cGlyphMetrics metrics;
    std::vector<uint8_t> outline;
    EXPECT_TRUE(font.GetGlyphOutline(u'A', metrics, outline));
    EXPECT_EQ(source.lastScaleX, 0.5f);
    EXPECT_EQ(outline, SquareOutline());

    font.size = 0;
    EXPECT_EQ(font.MeasureText(cWideString(u"AB")), cRect());
    EXPECT_FALSE(font.GetGlyphOutline(u'A', metrics, outline));
}

TEST(FontInfo, DrawTextWithAFakeSource)
{
    cSquareSource source;
    cInstalled installed(&source);
    cFontInfo font;
    font.face = cWideString(u"Face");
    font.style = cFontInfo::Bold;
    font.angle = 1.0f;

    // Centred both ways in {0, 0, 40, 20}: measured box width 9, metric height 12.
    cPicture centred = PainterTest::MakeFilled(40, 20, 0);
    cRenderContext(&centred).DrawText(cWideString(u"A"), 0, 0, 40, 20, font, 0xFF102030, 1 | 4);
    EXPECT_EQ(centred.GetContentBounds(0, centred.GetRect()), cRect(16, 6, 24, 14));
    EXPECT_EQ(PainterTest::PixelAt(centred, 16, 6), 0xFF102030u);
    EXPECT_EQ(source.lastFont.height, -20);
    EXPECT_EQ(source.lastFont.weight, 0);  // the description's style plays no part
    EXPECT_EQ(source.lastFont.escapement, 0);
    EXPECT_EQ(source.lastFont.charSet, 1);
    EXPECT_EQ(std::u16string(source.lastFont.face), u"Face");

    // Spacing in float: 2 px before and 1 px after every glyph.
    font.spacingBefore = 10;
    font.spacingAfter = 5;
    cPicture spaced = PainterTest::MakeFilled(40, 20, 0);
    cRenderContext(&spaced).DrawText(cWideString(u"AB"), 0, 0, 40, 20, font, 0xFF102030, 0);
    EXPECT_EQ(spaced.GetContentBounds(0, spaced.GetRect()), cRect(2, 2, 23, 10));
    EXPECT_EQ(PainterTest::PixelAt(spaced, 9, 5), 0xFF102030u);
    EXPECT_EQ(PainterTest::PixelAt(spaced, 12, 5), 0u);
    EXPECT_EQ(PainterTest::PixelAt(spaced, 15, 5), 0xFF102030u);
}

TEST(FontInfo, NoSourceMeansNoText)
{
    cInstalled none(nullptr);
    cFontInfo font;
    Painter::cTextMetrics metrics;
    EXPECT_FALSE(font.GetTextMetrics(metrics));
    EXPECT_EQ(font.MeasureText(cWideString(u"AB")), cRect());
    cGlyphMetrics glyph;
    std::vector<uint8_t> outline;
    EXPECT_FALSE(font.GetGlyphOutline(u'A', glyph, outline));
    cPicture picture = PainterTest::MakeFilled(20, 20, 0);
    cRenderContext(&picture).DrawText(cWideString(u"AB"), 0, 0, 20, 20, font, 0xFF000000, 0);
    EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(20, 20, 0), picture));
}
