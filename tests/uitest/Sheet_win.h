#pragma once
// A sheet for the galleries: a picture DC filled with white, labels in the skin's Normal font,
// written as a PNG twice its size (nearest neighbour) into KW_DUMP_DIR when that is set.

#include "base/WideString.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "painter/Scale.h"
#include "painter/TestPictures.h"
#include "skin/Skin_win.h"

#include <gtest/gtest.h>

#include <string>

namespace UiTest
{

// A sheet: a picture DC filled with a background, with labels in the skin's Normal font.
class cSheet
{
public:
    cSheet(Skin::cSkin& skin, int32_t width, int32_t height) : m_skin(skin)
    {
        EXPECT_TRUE(pic.Create(width, height));
        pic.GetBuffer().Fill(0xFFFFFFFF);
    }

    void Label(int32_t x, int32_t y, const char16_t* text, int32_t width = 400)
    {
        GDI::cSelectObject select(pic.GetHandle(), m_skin.GetNormalFont());
        Container::cWideString wide;
        wide.Assign(text);
        pic.DrawTextLine(wide, cRect(x, y, x + width, y + 16), 0xFF000000);
    }

    void Label(int32_t x, int32_t y, const std::string& text, int32_t width = 400)
    {
        std::u16string wide(text.begin(), text.end());
        Label(x, y, wide.c_str(), width);
    }

    Painter::cRenderContext Context() { return Painter::cRenderContext(&pic.GetBuffer()); }

    // Copies a picture (a rendered window) onto the sheet with its top-left at (x, y).
    void Place(int32_t x, int32_t y, const Painter::cPicture& picture)
    {
        pic.GetBuffer().CopyRect(x, y, picture, picture.GetRect());
    }

    // The sheet twice its size by nearest neighbour, opaque, as name.png.
    void Write(const std::string& name)
    {
        const Painter::cPicture& buffer = pic.GetBuffer();
        Painter::cPicture big;
        ASSERT_TRUE(big.Create32(buffer.GetWidth() * 2, buffer.GetHeight() * 2));
        big.Scale(buffer, Painter::ScaleMode::Nearest, big.GetRect(), buffer.GetRect());
        big.SetOpaque(big.GetRect());
        PainterTest::DumpPng(name, big);
    }

    GDI::cPictureDC pic;

private:
    Skin::cSkin& m_skin;
};

}  // namespace UiTest
