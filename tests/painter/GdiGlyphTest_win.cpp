// Glyphs and text through the system's fonts. Wine's fonts differ from Windows' fonts, so the
// tests ask for a face by its exact name and check shapes and boxes, not one font's metrics.
#include "painter/DC_win.h"
#include "painter/FontInfo.h"
#include "painter/FontInfo_win.h"
#include "painter/GdiObject_win.h"
#include "painter/GlyphOutline.h"
#include "painter/GlyphSource.h"
#include "painter/RenderContext.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

using Container::cWideString;
using Painter::cFontInfo;
using Painter::cGlyphMetrics;
using Painter::cPicture;
using Painter::cRenderContext;

namespace
{

// Every test here asks for this face by its exact name, and TheTestFaceIsInstalled checks that GDI
// really selected it, so a failure there explains failures further down.
const char16_t kFace[] = u"NanumGothic";

// A font of the test face selected into an information context on the display.
struct cFaceContext
{
    // A negative height asks GDI for a character height of that many pixels rather than a cell
    // height. CreateICW makes an information context on the display, which can measure and return
    // outlines but is not drawn on.
    explicit cFaceContext(int32_t pixels)
        : font(::CreateFontW(-pixels, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, Container::ToWin32(kFace))),
          dc(::CreateICW(L"DISPLAY", nullptr, nullptr, nullptr)), select(dc.GetHandle(), font.GetHandle())
    {
    }
    // Members are built in declaration order and destroyed in reverse, so select is made only
    // after both handles exist and is destroyed before either of them; moving it above font or dc
    // would break that.
    GDI::cFont font;
    GDI::cDC dc;
    GDI::cSelectObject select;
};

// The points of a walked outline, in 1/64 pixel.
struct cPointSink : Painter::cGlyphPathSink
{
    // Moves and lines go into the same list, so it holds every point in walk order, including the
    // closing line back to each contour's start.
    void MoveTo(int32_t x, int32_t y) override { points.push_back({x, y}); }
    void LineTo(int32_t x, int32_t y) override { points.push_back({x, y}); }
    std::vector<cPoint> points;
};

// The walk starts at offset 0, 0, so the points are the glyph's own coordinates in 1/64 pixel, as
// the sink's comment says.
std::vector<cPoint> PointsOf(const std::vector<uint8_t>& outline)
{
    cPointSink sink;
    Painter::WalkGlyph(sink, outline.data(), outline.size(), 0, 0);
    return sink.points;
}

TEST(GdiGlyphTest, TheTestFaceIsInstalled)
{
    cFaceContext context(24);
    ASSERT_NE(context.dc.GetHandle(), nullptr);
    // Zero-filled so that if GetTextFaceW fails the name is empty and the comparison fails instead
    // of reading uninitialised characters.
    wchar_t name[LF_FACESIZE] = {};
    ::GetTextFaceW(context.dc.GetHandle(), LF_FACESIZE, name);
    EXPECT_EQ(std::u16string(Container::FromWin32(name)), std::u16string(kFace));
}

TEST(GdiGlyphTest, SpaceHasMetricsAndNoOutline)
{
    cFaceContext context(24);
    cGlyphMetrics metrics;
    std::vector<uint8_t> outline;
    ASSERT_TRUE(context.dc.GetGlyphOutline(u' ', metrics, &outline, false, 1.0f, 1.0f));
    EXPECT_TRUE(outline.empty());
    EXPECT_GT(metrics.advanceX, 0.0f);
    EXPECT_EQ(metrics.advanceY, 0.0f);
}

TEST(GdiGlyphTest, OutlinesLieInTheirMetricBoxWithYDown)
{
    cFaceContext context(48);
    // A Latin letter and a Hangul syllable, so both a simple outline and a many-contour one are
    // checked.
    for (const char16_t character : {u'A', u'\uD55C'}) {
        SCOPED_TRACE(int(character));
        cGlyphMetrics metrics;
        std::vector<uint8_t> outline;
        ASSERT_TRUE(context.dc.GetGlyphOutline(character, metrics, &outline, false, 1.0f, 1.0f));
        ASSERT_FALSE(outline.empty());
        // Above the baseline means negative y.
        EXPECT_LT(metrics.top, -20.0f);
        EXPECT_LT(metrics.left, metrics.right);
        EXPECT_LT(metrics.top, metrics.bottom);

        const std::vector<cPoint> points = PointsOf(outline);
        ASSERT_GT(points.size(), 8u);
        // The extremes start at the opposite limits so the first point replaces them; the earlier
        // ASSERT_GT guarantees there is at least one point.
        int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
        for (const cPoint& p : points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // Inside the box (one pixel of slack), and filling most of it.
        EXPECT_GE(minX, int32_t(metrics.left * 64) - 64);
        // Metrics are in pixels and points in 1/64 pixel, hence the factor 64; 64 units is the one
        // pixel of slack. For example, a top of -30.5 becomes -1952, so minY must be at least
        // -2016.
        EXPECT_LE(maxX, int32_t(metrics.right * 64) + 64);
        EXPECT_GE(minY, int32_t(metrics.top * 64) - 64);
        EXPECT_LE(maxY, int32_t(metrics.bottom * 64) + 64);
        // These last two checks require the outline to reach within a pixel of the top and bottom,
        // so a box far larger than the ink also fails.
        EXPECT_LE(minY, int32_t(metrics.top * 64) + 64);
        EXPECT_GE(maxY, int32_t(metrics.bottom * 64) - 64);

        // The metrics-only call agrees.
        cGlyphMetrics only;
        // A null outline pointer asks for metrics alone; they must equal the full call's exactly,
        // not just approximately.
        ASSERT_TRUE(context.dc.GetGlyphOutline(character, only, nullptr, false, 1.0f, 1.0f));
        EXPECT_EQ(only.left, metrics.left);
        EXPECT_EQ(only.top, metrics.top);
        EXPECT_EQ(only.advanceX, metrics.advanceX);
    }
}

TEST(GdiGlyphTest, ScalesApplyToEveryPointAndMetric)
{
    cFaceContext context(40);
    cGlyphMetrics plain, wide;
    std::vector<uint8_t> plainOutline, wideOutline;
    ASSERT_TRUE(context.dc.GetGlyphOutline(u'A', plain, &plainOutline, false, 1.0f, 1.0f));
    // Width doubled and height halved. The metrics are compared exactly, while the points, which
    // pass through fixed point, are given a tolerance below.
    ASSERT_TRUE(context.dc.GetGlyphOutline(u'A', wide, &wideOutline, false, 2.0f, 0.5f));
    EXPECT_EQ(wide.left, 2.0f * plain.left);
    EXPECT_EQ(wide.right, 2.0f * plain.right);
    EXPECT_EQ(wide.top, 0.5f * plain.top);
    EXPECT_EQ(wide.advanceX, 2.0f * plain.advanceX);
    // The start points too: the walks match point for point.
    const std::vector<cPoint> a = PointsOf(plainOutline), b = PointsOf(wideOutline);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // A tolerance of 2 units is 1/32 pixel; a[i].y / 2 truncates toward zero, which stays
        // within it.
        EXPECT_NEAR(b[i].x, 2 * a[i].x, 2) << i;
        EXPECT_NEAR(b[i].y, a[i].y / 2, 2) << i;
    }
}

TEST(GdiGlyphTest, GdiFailuresGiveFalse)
{
    // A context with no handle makes every GDI call fail. advanceX is preset to 7 so the test can
    // see that failure leaves the metrics untouched.
    GDI::cDC none(nullptr);
    cGlyphMetrics metrics;
    metrics.advanceX = 7.0f;
    std::vector<uint8_t> outline;
    EXPECT_FALSE(none.GetGlyphOutline(u'A', metrics, &outline, false, 1.0f, 1.0f));
    // The metrics-only call reports its failure too, rather than answering made-up metrics.
    EXPECT_FALSE(none.GetGlyphOutline(u'A', metrics, nullptr, false, 1.0f, 1.0f));
    EXPECT_TRUE(outline.empty());
    EXPECT_EQ(metrics.advanceX, 7.0f);
}

TEST(FontInfoGdiTest, LogFontRoundTrip)
{
    // Zero-filled so unread fields are 0 and the face name stays terminated after lstrcpyW.
    LOGFONTW record = {};
    record.lfHeight = -12;
    record.lfWidth = 0;
    record.lfEscapement = -900;
    record.lfWeight = 600;
    record.lfItalic = 1;
    ::lstrcpyW(record.lfFaceName, L"NanumGothic");

    cFontInfo info;
    ASSERT_TRUE(Painter::FromLogFont(info, record));
    EXPECT_EQ(std::u16string(info.face.GetText()), std::u16string(kFace));
    EXPECT_EQ(info.size, 12.0f);
    EXPECT_EQ(info.width, 12.0f);
    EXPECT_NEAR(info.angle, -1.5707963f, 1e-6f);
    EXPECT_EQ(info.style, 0);  // weight 600 is not bold; italic is not read

    LOGFONTW back;
    Painter::ToLogFont(info, back);
    EXPECT_EQ(back.lfHeight, -12);
    EXPECT_EQ(back.lfWidth, 0);
    EXPECT_EQ(back.lfEscapement, -900);
    EXPECT_EQ(back.lfWeight, 400);
    // lfItalic was 1 going in, but FromLogFont does not read it, so 0 comes back.
    EXPECT_EQ(back.lfItalic, 0);
    EXPECT_EQ(back.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(std::wstring(back.lfFaceName), L"NanumGothic");

    // Weight 700 is read as bold, and bold is written back as 700.
    record.lfWeight = 700;
    ASSERT_TRUE(Painter::FromLogFont(info, record));
    Painter::ToLogFont(info, back);
    EXPECT_EQ(back.lfWeight, 700);

    // A name filling all 32 units without a terminator is cut to 31.
    std::fill(std::begin(record.lfFaceName), std::end(record.lfFaceName), L'x');
    ASSERT_TRUE(Painter::FromLogFont(info, record));
    // The 32-unit array has no terminator, so only 31 units are taken, leaving room for one when
    // the name is written back.
    EXPECT_EQ(info.face.GetLength(), 31);
    Painter::ToLogFont(info, back);
    EXPECT_EQ(std::wstring(back.lfFaceName), std::wstring(31, L'x'));
}

TEST(FontInfoGdiTest, MeasureEmptyTextSpansTheLine)
{
    cFontInfo font;
    font.face = cWideString(kFace);
    font.size = 24.0f;
    font.leading = 3;
    Painter::cTextMetrics metrics;
    ASSERT_TRUE(font.GetTextMetrics(metrics));
    ASSERT_GT(metrics.ascent, 0);
    // Empty text has zero width but still spans the line, from leading plus ascent above the
    // baseline to descent below it. With leading 3 and ascent 22 the top is -25.
    EXPECT_EQ(font.MeasureText(cWideString()), cRect(0, -(3 + metrics.ascent), 0, metrics.descent));
    const cRect line = font.MeasureText(cWideString(u"Ag"));
    EXPECT_GT(line.right, 10);
    EXPECT_EQ(line.top, -(3 + metrics.ascent));
}

// The ink of text drawn centred in rect: its centre across within slack pixels of the rect's
// (centring places the glyph boxes, so the first glyph's side bearing shifts the ink), and
// inside the line box that the font's height centres down.
void ExpectCentred(const cPicture& picture, const cRect& rect, const cFontInfo& font, uint32_t background,
                   int32_t slack)
{
    Painter::cTextMetrics metrics;
    ASSERT_TRUE(font.GetTextMetrics(metrics));
    const cRect ink = picture.GetContentBounds(background, rect);
    ASSERT_FALSE(ink.IsEmpty());
    // Comparing doubled centres (left + right on each side) avoids halving odd sums; the slack is
    // doubled to match.
    EXPECT_LE(std::abs((ink.left + ink.right) - (rect.left + rect.right)), 2 * slack)
        << ink.left << ".." << ink.right << " in " << rect.left << ".." << rect.right;
    // The line box is centred on the rect using integer halves. A rect from 0 to 100 with height
    // 28 gives lineTop 50 - 14 = 36, so the ink must lie within 35 to 65.
    const int32_t lineTop = (rect.top + rect.bottom) / 2 - metrics.height / 2;
    EXPECT_GE(ink.top, lineTop - 1);
    EXPECT_LE(ink.bottom, lineTop + metrics.height + 1);
}

TEST(RenderContextGdiTest, DrawTextCentresBothWays)
{
    cFontInfo font;
    font.face = cWideString(kFace);
    font.size = 24.0f;
    cPicture picture = PainterTest::MakeFilled(200, 100, 0);
    // The flags 1 | 4 centre the text both ways, which ExpectCentred then checks.
    cRenderContext(&picture).DrawText(cWideString(u"Ag"), 0, 0, 200, 100, font, 0xFF000000, 1 | 4);
    ExpectCentred(picture, picture.GetRect(), font, 0, 1);
    // Anti-aliased: partly covered pixels exist.
    bool partial = false;
    for (const uint32_t pixel : PainterTest::PixelsOf(picture))
        partial = partial || (pixel >> 24 != 0 && pixel >> 24 != 255);
    EXPECT_TRUE(partial);
}

TEST(RenderContextGdiTest, TextCard)
{
    const uint32_t background = 0xFFFFFFFF;
    cPicture card = PainterTest::MakeFilled(760, 330, background);
    cRenderContext context(&card);
    const cWideString text(u"Quick Ag 123 \uD55C\uAE00");
    struct Line
    {
        float size;
        cRect frame;
    };
    const Line lines[] = {{12.0f, cRect(20, 20, 740, 60)}, {24.0f, cRect(20, 80, 740, 150)},
                          {72.0f, cRect(20, 170, 740, 310)}};
    for (const Line& line : lines) {
        cFontInfo font;
        font.face = cWideString(kFace);
        font.size = line.size;
        const cRect& f = line.frame;
        context.DrawText(text, f.left, f.top, f.right, f.bottom, font, 0xFF1F2F6F, 1 | 4);
        SCOPED_TRACE(line.size);
        // The slack grows with the size: 12 gives 2, 24 gives 4 and 72 gives 10 pixels, since
        // larger glyphs have larger side bearings.
        ExpectCentred(card, f.Inset(1), font, background, static_cast<int32_t>(line.size) / 8 + 1);
        // The frame is drawn only after the check, so its grey border is never counted as ink, and
        // its text is drawn once with the frame around it.
        context.DrawRect(0xFF9F9F9F, false, f.left, f.top, f.right, f.bottom);
    }
    PainterTest::dump("text-card", card);
}

}  // namespace
