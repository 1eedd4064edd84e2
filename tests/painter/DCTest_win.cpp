// The device-context helpers and the GDI object wrappers, drawn into a double buffer and read
// back through its picture.
#include "painter/DC_win.h"
#include "painter/DIBPicture_win.h"
#include "painter/GdiObject_win.h"
#include "painter/PictureDC_win.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using Container::cWideString;
using GDI::cDC;
using GDI::cPictureDC;

namespace
{

// The buffer with every alpha byte set: GDI leaves alpha as it likes.
Painter::cPicture OpaqueCopy(cPictureDC& dc)
{
    Painter::cPicture copy(dc.GetBuffer());
    // The legend comparisons expect alpha 0xFF on every pixel, and GDI drawing does not keep
    // alpha.
    copy.SetOpaque(copy.GetRect());
    return copy;
}

// Maps each character of an expected picture to an opaque ARGB colour; '.' is black, so undrawn
// pixels after a black fill read as dots.
const std::map<char, uint32_t> kLegend = {
    {'.', 0xFF000000}, {'R', 0xFFFF0000}, {'B', 0xFF0000FF}, {'G', 0xFF00FF00}, {'W', 0xFFFFFFFF}};

TEST(DCTest, ColoursSwapRedAndBlueAndComeBackOpaque)
{
    cPictureDC dc;
    ASSERT_TRUE(dc.Create(1, 1));
    dc.SetTextColor(0xFF00FF00);
    // SetTextColor returns the previous colour as ARGB with alpha forced to 0xFF. GDI stores the
    // new colour as a COLORREF with red and blue swapped and alpha dropped, so 0x80FF0000 becomes
    // 0x000000FF.
    EXPECT_EQ(dc.SetTextColor(0x80FF0000), 0xFF00FF00u);
    EXPECT_EQ(::GetTextColor(dc.GetHandle()), COLORREF(0x000000FF));
    EXPECT_EQ(dc.SetTextColor(0), 0xFFFF0000u);

    dc.SetBkColor(0x00123456);
    EXPECT_EQ(::GetBkColor(dc.GetHandle()), COLORREF(0x00563412));
    // The background colour behaves the same way: 0x00123456 is stored as 0x00563412 and returned
    // as 0xFF123456.
    EXPECT_EQ(dc.SetBkColor(0), 0xFF123456u);
}

TEST(DCTest, GradientBars)
{
    cPictureDC dc;
    ASSERT_TRUE(dc.Create(4, 4));
    dc.GetBuffer().Fill(0);
    // The first call, with true, runs black to white down a 2-wide column; the second, with false,
    // runs blue to black across columns 2 and 3.
    dc.GradientBars(true, 0xFF000000, 0xFFFFFFFF, 0, 0, 0, 2, 4);
    dc.GradientBars(false, 0xFF0000FF, 0xFF000000, 0, 2, 0, 4, 4);
    // Nothing for an inverted rectangle.
    dc.GradientBars(true, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 4, 4, 0);
    const Painter::cPicture result = OpaqueCopy(dc);
    for (int32_t y = 0; y < 4; ++y) {
        // Row y of 4 gets 255 * y / 4 truncated, giving 0, 63, 127 and 191, while column 3 holds
        // blue at 0x7F, halfway to black.
        const uint32_t grey = uint32_t(255 * y / 4);
        EXPECT_EQ(PainterTest::PixelAt(result, 1, y), 0xFF000000u | grey * 0x010101u) << "row " << y;
        EXPECT_EQ(PainterTest::PixelAt(result, 2, y), 0xFF0000FFu);
        EXPECT_EQ(PainterTest::PixelAt(result, 3, y), 0xFF00007Fu);
    }
}

TEST(DCTest, CalcTextRectPlacesTheCalculatedSize)
{
    cPictureDC dc;
    ASSERT_TRUE(dc.Create(8, 8));
    const cWideString text(u"Placed text");
    const cRect area(10, 20, 211, 121);
    const uint32_t flagSets[] = {DT_CENTER | DT_VCENTER, DT_RIGHT | DT_BOTTOM,
                                 DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM, 0};
    for (uint32_t flags : flagSets) {
        flags |= DT_SINGLELINE;
        // The size GDI calculates for these flags.
        RECT calculated = {10, 20, 211, 121};
        ::DrawTextW(dc.GetHandle(), L"Placed text", -1, &calculated, flags | DT_CALCRECT);
        const int32_t w = calculated.right - calculated.left, h = calculated.bottom - calculated.top;
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        cRect expected(calculated.left, calculated.top, calculated.right, calculated.bottom);
        // DT_CENTER is tested before DT_RIGHT and DT_VCENTER before DT_BOTTOM, so the third flag
        // set, which has both, expects centring. With flags 0 the calculated rectangle stays at
        // the area's top left. Centring here gives left = 110 - w / 2 and top = 70 - h / 2.
        if (flags & DT_CENTER) {
            expected.left = (10 + 211) / 2 - w / 2;  // integer halves
            expected.right = expected.left + w;
        } else if (flags & DT_RIGHT) {
            expected.left = 211 - w;
            expected.right = 211;
        }
        if (flags & DT_VCENTER) {
            expected.top = (20 + 121) / 2 - h / 2;
            expected.bottom = expected.top + h;
        } else if (flags & DT_BOTTOM) {
            expected.top = 121 - h;
            expected.bottom = 121;
        }
        // Seeded with unrelated values so the check shows that all four fields are written; the
        // returned reference must be out itself.
        cRect out(1, 2, 3, 4);
        EXPECT_EQ(&dc.CalcTextRect(out, text, area, flags), &out);
        EXPECT_EQ(out, expected) << "flags " << flags;
    }
}

TEST(DCTest, FillsFramesAndLines)
{
    cPictureDC dc;
    ASSERT_TRUE(dc.Create(8, 5));
    dc.FillRect(cRect(0, 0, 8, 5), 0x00000000);
    dc.DrawBevelFrame(cRect(0, 0, 4, 4), 0xFFFF0000, 0xFF0000FF);
    // The frame colour has alpha 0x80 yet reads as full green, because alpha is forced opaque
    // before comparing.
    dc.FrameRect(cRect(4, 0, 8, 3), 0x8000FF00);
    // GDI leaves out the end point.
    dc.DrawLine(0xFFFFFFFF, 1, 4, 6, 4);
    // The bevel's first colour takes the top and left edges, including the top-right and
    // bottom-left corner pixels; the second takes the rest of the bottom and right edges. The line
    // from x 1 to 6 fills x 1 to 5.
    EXPECT_EQ(PainterTest::TextOf(OpaqueCopy(dc), kLegend), (std::vector<std::string>{
                                                                 "RRRRGGGG",
                                                                 "R..BG..G",
                                                                 "R..BGGGG",
                                                                 "RBBB....",
                                                                 ".WWWWW..",
                                                             }));
}

TEST(DCTest, Ellipses)
{
    cPictureDC dc;
    ASSERT_TRUE(dc.Create(24, 12));
    dc.FillRect(cRect(0, 0, 24, 12), 0);
    dc.DrawEllipse(cRect(0, 0, 12, 12), 0xFFFF0000);
    dc.FillEllipse(cRect(12, 0, 24, 12), 0xFF0000FF);
    const Painter::cPicture result = OpaqueCopy(dc);
    // The outline leaves the centre black while the filled ellipse covers its centre; the corners
    // of both bounding rectangles stay untouched.
    EXPECT_EQ(PainterTest::PixelAt(result, 6, 6), 0xFF000000u);   // outline only
    EXPECT_EQ(PainterTest::PixelAt(result, 6, 0), 0xFFFF0000u);
    EXPECT_EQ(PainterTest::PixelAt(result, 18, 6), 0xFF0000FFu);  // filled
    EXPECT_EQ(PainterTest::PixelAt(result, 12, 0), 0xFF000000u);  // corners stay
    EXPECT_EQ(PainterTest::PixelAt(result, 23, 11), 0xFF000000u);
}

TEST(DCTest, DrawPictureBlitsThe32BitSourceRectangleExactly)
{
    const Painter::cPicture source = PainterTest::MakeFromText({"RGB", "BWR", "GRW"}, kLegend);
    struct Case
    {
        cRect sourceRect;
        int32_t x, y;
        std::vector<std::string> expected;
    };
    // The source rectangle is clipped to the picture and the destination shifts by the amount
    // clipped. (-1, 2, 2, 4) keeps columns 0..1 of row 2, G and R, and draws them one pixel right
    // of x 0; rows below the picture are dropped.
    const Case cases[] = {
        {cRect(1, 0, 3, 2), 2, 1, {".....", "..GB.", "..WR.", "....."}},
        {cRect(0, 1, 2, 3), 0, 2, {".....", ".....", "BW...", "GR..."}},
        {cRect(2, 2, 3, 3), 4, 0, {"....W", ".....", ".....", "....."}},
        // The part outside the picture is left out; the rest lands where it would have.
        {cRect(-1, 2, 2, 4), 0, 0, {".GR..", ".....", ".....", "....."}},
        {cRect(-1, 1, 2, 4), 1, 0, {"..BW.", "..GR.", ".....", "....."}},
    };
    for (const Case& c : cases) {
        cPictureDC dc;
        ASSERT_TRUE(dc.Create(5, 4));
        dc.GetBuffer().Fill(0xFF000000);
        dc.DrawPicture(c.x, c.y, source, c.sourceRect);
        EXPECT_EQ(PainterTest::TextOf(OpaqueCopy(dc), kLegend), c.expected)
            << c.sourceRect.left << "," << c.sourceRect.top << " at " << c.x << "," << c.y;
    }
}

TEST(DCTest, DrawPictureBelow8BitsDrawsNothing)
{
    Painter::cPicture indexed;
    ASSERT_TRUE(indexed.Create(Painter::PixelFormat::Indexed4, 4, 2));
    indexed.Fill(0x11);
    const uint32_t palette[2] = {0x00FFFFFF, 0x00FFFFFF};
    // Both palette entries are white, so any pixel that got drawn would show against the black
    // buffer.
    indexed.SetPalette(palette, 2);
    cPictureDC dc;
    ASSERT_TRUE(dc.Create(4, 2));
    dc.GetBuffer().Fill(0xFF000000);
    dc.DrawPicture(0, 0, indexed, cRect(0, 0, 4, 2));
    // A 4-bit source leaves the destination black.
    EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(4, 2, 0xFF000000), OpaqueCopy(dc)));
}

TEST(DCTest, BitmapsCopyAndDraw)
{
    GDI::cDIBPicture from, to;
    ASSERT_TRUE(from.Create(3, 2));
    ASSERT_TRUE(to.Create(2, 2));
    const Painter::cPicture pattern = PainterTest::MakeFromText({"RGB", "WB."}, kLegend);
    from.CopyPixels(pattern);
    to.Fill(0);
    // Over the destination's size.
    GDI::CopyBitmap(to.GetSection(), from.GetSection());
    ::GdiFlush();
    // CopyBitmap copied only the 2 by 2 that the destination holds, the left two columns of the 3
    // by 2 source; GdiFlush lets pending GDI work on the section finish before it is read.
    Painter::cPicture copied(to);
    copied.SetOpaque(copied.GetRect());
    EXPECT_EQ(PainterTest::TextOf(copied, kLegend), (std::vector<std::string>{"RG", "WB"}));

    cPictureDC dc;
    ASSERT_TRUE(dc.Create(4, 2));
    dc.GetBuffer().Fill(0xFF000000);
    // Source row 0, columns 1..2 (G, B), lands at (1, 1).
    dc.DrawBitmap(1, 1, from.GetSection(), cRect(1, 0, 3, 1), 0);
    EXPECT_EQ(PainterTest::TextOf(OpaqueCopy(dc), kLegend), (std::vector<std::string>{"....", ".GB."}));
}

TEST(DCTest, WrappersDeleteTheirHandlesAndSelectionsRestore)
{
    HGDIOBJ font = nullptr, brush = nullptr, bitmap = nullptr, replaced = nullptr;
    {
        GDI::cFont f(::CreateFontW(-12, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"NanumGothic"));
        GDI::cBrush b(::CreateSolidBrush(RGB(1, 2, 3)));
        GDI::cBitmap m(::CreateBitmap(2, 2, 1, 32, nullptr));
        font = f.GetHandle();
        brush = b.GetHandle();
        bitmap = m.GetHandle();
        EXPECT_EQ(::GetObjectType(font), DWORD(OBJ_FONT));
        EXPECT_EQ(::GetObjectType(brush), DWORD(OBJ_BRUSH));
        EXPECT_EQ(::GetObjectType(bitmap), DWORD(OBJ_BITMAP));

        // Reset deletes the handle it replaces.
        GDI::cBrush other(::CreateSolidBrush(RGB(4, 5, 6)));
        replaced = other.GetHandle();
        other.Reset(::CreateSolidBrush(RGB(7, 8, 9)));
        // GetObjectType returns 0 for a handle that no longer exists, which is how each deletion
        // is detected here.
        EXPECT_EQ(::GetObjectType(replaced), 0u);

        cPictureDC dc;
        ASSERT_TRUE(dc.Create(2, 2));
        const HGDIOBJ before = ::GetCurrentObject(dc.GetHandle(), OBJ_BRUSH);
        {
            GDI::cSelectObject select(dc.GetHandle(), b.GetHandle());
            EXPECT_EQ(::GetCurrentObject(dc.GetHandle(), OBJ_BRUSH), brush);
            // cSelectObject selects the brush on construction and reports what it displaced;
            // leaving the scope puts that previous brush back.
            EXPECT_EQ(select.GetPrevious(), before);
        }
        EXPECT_EQ(::GetCurrentObject(dc.GetHandle(), OBJ_BRUSH), before);
    }
    // The wrappers' destructors deleted all three handles at the end of the inner scope.
    EXPECT_EQ(::GetObjectType(font), 0u);
    EXPECT_EQ(::GetObjectType(brush), 0u);
    EXPECT_EQ(::GetObjectType(bitmap), 0u);

    // A plain wrapper owns its context unless told otherwise.
    HDC owned = ::CreateCompatibleDC(nullptr);
    HDC borrowed = ::CreateCompatibleDC(nullptr);
    {
        cDC a(owned);
        // Passing false leaves the context to the caller, so after the scope owned is gone and
        // borrowed remains and is deleted by hand below.
        cDC b(borrowed, false);
    }
    EXPECT_EQ(::GetObjectType(owned), 0u);
    EXPECT_EQ(::GetObjectType(borrowed), DWORD(OBJ_MEMDC));
    ::DeleteDC(borrowed);
}

}  // namespace
