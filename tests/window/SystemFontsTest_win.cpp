// The system's own fonts, which Windows draws window titles, menus, status bars and message boxes with, show Hangul
// (the Korean display language puts it into every dialog title): each draws "한" as a glyph of its own, not as the box
// of a character that no font has.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The pixels of the text drawn in black on white with the font, in a 64 x 32 picture.
std::vector<uint32_t> Drawn(const LOGFONTW& logFont, const wchar_t* text)
{
    constexpr int kWidth = 64, kHeight = 32;
    std::vector<uint32_t> pixels;
    HDC dc = ::CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HFONT font = ::CreateFontIndirectW(&logFont);
    if (dc != nullptr && bitmap != nullptr && font != nullptr) {
        HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
        HGDIOBJ oldFont = ::SelectObject(dc, font);
        std::memset(bits, 0xFF, size_t(kWidth) * kHeight * 4);
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkMode(dc, TRANSPARENT);
        RECT place = {0, 0, kWidth, kHeight};
        ::DrawTextW(dc, text, -1, &place, DT_SINGLELINE | DT_NOPREFIX);
        ::GdiFlush();
        const auto* first = static_cast<const uint32_t*>(bits);
        pixels.assign(first, first + size_t(kWidth) * kHeight);
        ::SelectObject(dc, oldFont);
        ::SelectObject(dc, oldBitmap);
    }
    if (font != nullptr)
        ::DeleteObject(font);
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
    if (dc != nullptr)
        ::DeleteDC(dc);
    return pixels;
}

bool HasInk(const std::vector<uint32_t>& pixels)
{
    for (uint32_t pixel : pixels)
        if ((pixel & 0xFFFFFFu) != 0xFFFFFFu)
            return true;
    return false;
}

}  // namespace

TEST(SystemFonts, NonClientFontsDrawHangul)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    LOGFONTW icon = {};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(icon), &icon, 0));
    const struct
    {
        const char* name;
        LOGFONTW font;
    } fonts[] = {
        {"caption", metrics.lfCaptionFont}, {"small caption", metrics.lfSmCaptionFont}, {"menu", metrics.lfMenuFont},
        {"status", metrics.lfStatusFont},   {"message", metrics.lfMessageFont},         {"icon title", icon},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(std::string(f.name) + " font, weight " + std::to_string(f.font.lfWeight));
        const std::vector<uint32_t> hangul = Drawn(f.font, L"\uD55C");
        // U+0378 is assigned to no character: every font draws its box for it.
        const std::vector<uint32_t> box = Drawn(f.font, L"\u0378");
        ASSERT_FALSE(hangul.empty());
        EXPECT_TRUE(HasInk(hangul));
        EXPECT_NE(hangul, box) << "the font draws the box for Hangul";
    }
}
