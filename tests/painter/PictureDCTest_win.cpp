// The double buffer: a DIB section shared by GDI and the picture, its life cycle, and a window
// painted from it.
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

using GDI::cDIBPicture;
using GDI::cPictureDC;
using Painter::PixelFormat;

namespace
{

// The picture's own re-allocating operations would detach it from its section.
template <class T>
concept CanReallocate = requires(T& p, Painter::cPicture& other) { p.Create(PixelFormat::Bgra32, 1, 1); } ||
                        requires(T& p) { p.Create32(1, 1); } ||
                        requires(T& p, Painter::cPicture& other) { p.CopyFrom(other); } ||
                        requires(T& p, Painter::cPicture& other) { p.TakeFrom(other); } ||
                        requires(T& p, Painter::cPicture& other) { p.Attach(other, false); };
static_assert(CanReallocate<Painter::cPicture> && !CanReallocate<cDIBPicture>);
static_assert(!std::is_copy_constructible_v<cDIBPicture> && !std::is_copy_assignable_v<cDIBPicture>);

void SetPixel32(Painter::cPicture& picture, int32_t x, int32_t y, uint32_t colour)
{
    uint8_t* p = picture.GetPixel(x, y);
    p[0] = uint8_t(colour);
    p[1] = uint8_t(colour >> 8);
    p[2] = uint8_t(colour >> 16);
    p[3] = uint8_t(colour >> 24);
}

TEST(PictureDCTest, BufferIsATopDownSectionSharedWithGdi)
{
    cPictureDC dc;
    ASSERT_TRUE(dc.Create(7, 5));
    ASSERT_NE(dc.GetHandle(), nullptr);
    cDIBPicture& buffer = dc.GetBuffer();
    EXPECT_EQ(buffer.GetFormat(), PixelFormat::Bgra32);
    EXPECT_EQ(buffer.GetWidth(), 7);
    EXPECT_EQ(buffer.GetHeight(), 5);
    EXPECT_EQ(buffer.GetStride(), 28);
    EXPECT_EQ(buffer.GetClip(), cRect(0, 0, 7, 5));
    EXPECT_FALSE(buffer.OwnsPixels());
    EXPECT_NE(buffer.GetSection(), nullptr);

    // Written through the picture, read by GDI at the same place: the rows run top-down.
    buffer.Fill(0xFF000000);
    SetPixel32(buffer, 2, 1, 0xFF102030);
    EXPECT_EQ(::GetPixel(dc.GetHandle(), 2, 1), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(::GetPixel(dc.GetHandle(), 2, 3), RGB(0, 0, 0));

    // Drawn by GDI, read through the picture.
    dc.FillRect(cRect(0, 4, 7, 5), 0xFF0000FF);
    EXPECT_EQ(PainterTest::PixelAt(dc.GetBuffer(), 3, 4) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(PainterTest::PixelAt(dc.GetBuffer(), 3, 3) & 0xFFFFFF, 0u);
}

TEST(PictureDCTest, EmptyAndInvalidSizes)
{
    cPictureDC dc;
    EXPECT_FALSE(dc.Create(0, 10));
    EXPECT_EQ(dc.GetHandle(), nullptr);
    EXPECT_TRUE(dc.GetBuffer().IsEmpty());
    EXPECT_EQ(dc.GetBuffer().GetSection(), nullptr);

    // A failed re-creation leaves nothing of the previous buffer.
    ASSERT_TRUE(dc.Create(4, 4));
    EXPECT_FALSE(dc.Create(10, 0));
    EXPECT_EQ(dc.GetHandle(), nullptr);
    EXPECT_TRUE(dc.GetBuffer().IsEmpty());

    cDIBPicture picture;
    EXPECT_TRUE(picture.Create(0, 0));
    EXPECT_EQ(picture.GetSection(), nullptr);
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(picture.GetWidth(), 0);
    // A negative height would make a bottom-up section; sides beyond the picture limit are refused.
    for (const auto& size : {cPoint(-2, 3), cPoint(3, -2), cPoint(0, 3), cPoint(32768, 1)}) {
        EXPECT_FALSE(picture.Create(size.x, size.y)) << size.x << " x " << size.y;
        EXPECT_TRUE(picture.IsEmpty());
        EXPECT_EQ(picture.GetSection(), nullptr);
    }
}

TEST(PictureDCTest, ReleasedSectionsAreDeselectedAndReusedCleared)
{
    HBITMAP section = nullptr;
    HDC context = nullptr;
    {
        cPictureDC dc;
        ASSERT_TRUE(dc.Create(13, 11));
        section = dc.GetBuffer().GetSection();
        context = dc.GetHandle();
        EXPECT_EQ(::GetObjectType(section), DWORD(OBJ_BITMAP));
        EXPECT_EQ(::GetCurrentObject(context, OBJ_BITMAP), section);
        dc.GetBuffer().Fill(0xFF445566);
    }
    EXPECT_EQ(::GetObjectType(context), 0u);
    {
        // Another size gets another section; the same size gets the kept one, selected into the new context
        // (which only works for a section no other context holds) and cleared as a new section is.
        cPictureDC other;
        ASSERT_TRUE(other.Create(11, 13));
        EXPECT_NE(other.GetBuffer().GetSection(), section);
        cPictureDC same;
        ASSERT_TRUE(same.Create(13, 11));
        EXPECT_EQ(same.GetBuffer().GetSection(), section);
        EXPECT_EQ(::GetCurrentObject(same.GetHandle(), OBJ_BITMAP), section);
        const Painter::cPicture& pixels = same.GetBuffer();
        int32_t set = 0;
        for (int32_t y = 0; y < 11; ++y)
            for (int32_t x = 0; x < 13; ++x)
                set += PainterTest::PixelAt(pixels, x, y) != 0 ? 1 : 0;
        EXPECT_EQ(set, 0);
        EXPECT_EQ(::GetPixel(same.GetHandle(), 12, 10), RGB(0, 0, 0));
    }
    // A section larger than any window is deleted when it is let go.
    cDIBPicture large;
    ASSERT_TRUE(large.Create(4000, 2000));
    const HBITMAP largeSection = large.GetSection();
    large.Release();
    EXPECT_EQ(::GetObjectType(largeSection), 0u);
}

TEST(PictureDCTest, DrawPictureMakesTheAreaOpaqueAndComposites)
{
    cPictureDC dc;
    ASSERT_TRUE(dc.Create(6, 3));
    dc.GetBuffer().Fill(0x00FF0000);
    const Painter::cPicture source = PainterTest::MakePicture(2, 1, {0xFF00FF00, 0x00000000});
    // The point is in logical units: a viewport origin moves it.
    ::SetViewportOrgEx(dc.GetHandle(), 2, 1, nullptr);
    dc.DrawPicture(source, cRect(0, 0, 2, 1), cPoint(1, 0));
    const cDIBPicture& buffer = dc.GetBuffer();
    EXPECT_EQ(PainterTest::PixelAt(buffer, 3, 1), 0xFF00FF00u);
    EXPECT_EQ(PainterTest::PixelAt(buffer, 4, 1), 0xFFFF0000u);  // transparent source: the opaque buffer shows
    EXPECT_EQ(PainterTest::PixelAt(buffer, 2, 1), 0x00FF0000u);
    EXPECT_EQ(PainterTest::PixelAt(buffer, 3, 0), 0x00FF0000u);
}

// ---- A window painted from a buffer and read back from its client area.

cPictureDC* g_painted = nullptr;

LRESULT CALLBACK PaintFromBuffer(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        GDI::cPaintDC paint(window);
        if (g_painted != nullptr) {
            const cDIBPicture& buffer = g_painted->GetBuffer();
            ::BitBlt(paint.GetHandle(), 0, 0, buffer.GetWidth(), buffer.GetHeight(), g_painted->GetHandle(), 0, 0,
                     SRCCOPY);
        }
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void PumpMessages()
{
    MSG message;
    for (int round = 0; round < 20; ++round) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::Sleep(10);
    }
}

TEST(PictureDCTest, WindowPaintedFromTheBufferReadsBackEqual)
{
    const int32_t w = 64, h = 48;
    cPictureDC source;
    ASSERT_TRUE(source.Create(w, h));
    cDIBPicture& pixels = source.GetBuffer();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            SetPixel32(pixels, x, y,
                       0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t((x ^ y) * 3));
    g_painted = &source;

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = PaintFromBuffer;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KwPictureDCTest";
    ASSERT_NE(::RegisterClassW(&windowClass), 0);
    HWND window = ::CreateWindowExW(WS_EX_TOPMOST, L"KwPictureDCTest", L"", WS_POPUP | WS_VISIBLE, 20, 20, w, h,
                                    nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    ::UpdateWindow(window);
    PumpMessages();

    cPictureDC readBack;
    ASSERT_TRUE(readBack.Create(w, h));
    {
        GDI::cClientDC client(window, nullptr, DCX_CACHE);
        ASSERT_NE(client.GetHandle(), nullptr);
        EXPECT_EQ(client.GetWindow(), window);
        ::BitBlt(readBack.GetHandle(), 0, 0, w, h, client.GetHandle(), 0, 0, SRCCOPY);
    }
    ::DestroyWindow(window);
    g_painted = nullptr;

    Painter::cPicture expected(source.GetBuffer());
    Painter::cPicture actual(readBack.GetBuffer());
    expected.SetOpaque(expected.GetRect());
    actual.SetOpaque(actual.GetRect());
    EXPECT_TRUE(PainterTest::SamePixels(expected, actual));
}

}  // namespace
