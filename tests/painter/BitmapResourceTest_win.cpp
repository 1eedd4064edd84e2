// The bitmap loaders of the application framework, over the bitmaps of BitmapResources.rc.
#include "painter/BitmapResource_win.h"

#include "base/IdNamesIds.h"
#include "base/Module.h"
#include "base/WinApp.h"
#include "painter/Picture.h"
#include "painter/PictureList.h"
#include "tests/painter/TestPictures.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <vector>

using PainterTest::PixelsOf;

// Each case states whether LoadBitmapResource succeeds. Refused loads must leave a 0 by 0 picture;
// accepted ones give Bgra32 pixels, with alpha 0xFF for the 24- and 16-bit bitmaps.
TEST(BitmapResource, LoadsIntoPictures)
{
    const Application::cModule program;  // no handle: the program file's resources
    const struct
    {
        const char* name;
        int32_t id;
        int32_t width, height;
        std::vector<uint32_t> pixels;  // empty: refused
    } cases[] = {
        {"32 bits, bottom-up", IDR_MAINFRAME, 2, 2, {0x90131211, 0xA0161514, 0x80030201, 0xFF060504}},
        {"24 bits, top-down", 201, 1, 2, {0xFF0C0B0A, 0xFF1C1B1A}},
        {"16 bits", 202, 2, 1, {0xFFFF0000, 0xFF00FF00}},
        {"8 bits", 203, 0, 0, {}},
        {"truncated", 204, 0, 0, {}},
        {"missing", 299, 0, 0, {}},
        {"id beyond 16 bits", 0x10000 + IDR_MAINFRAME, 0, 0, {}},
        {"id 0", 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Painter::cPicture picture;
        EXPECT_EQ(program.LoadBitmapResource(picture, c.id), !c.pixels.empty());
        EXPECT_EQ(picture.GetWidth(), c.width);
        EXPECT_EQ(picture.GetHeight(), c.height);
        if (!c.pixels.empty()) {
            EXPECT_EQ(picture.GetFormat(), Painter::PixelFormat::Bgra32);
            EXPECT_EQ(PixelsOf(picture), c.pixels);
        }
    }
}

TEST(BitmapResource, StripsTryTheResourceModuleThenTheProgram)
{
    Painter::cPictureList list;
    // Without a cWinApp, the strip loader fails.
    EXPECT_FALSE(Application::LoadBitmapStrip(list, 205, 3)) << "no application";

    Application::cWinApp app;
    // The base application's start-up fails; the program module holds the program file from then on.
    ASSERT_EQ(Application::RunApplication(::GetModuleHandleW(nullptr), u"", SW_SHOWNORMAL), -1);
    // A resource library that lacks the bitmap.
    app.GetResourceModule().Attach(::GetModuleHandleW(L"kernel32.dll"), false);
    // Bitmap 205 is missing from kernel32.dll, so it is loaded from the program file and comes
    // back as three pictures of two pixels each.
    ASSERT_TRUE(Application::LoadBitmapStrip(list, 205, 3));
    ASSERT_EQ(list.GetCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PixelsOf(*list.Get(i)), (std::vector<uint32_t>{0xFF000001u + 2 * i, 0xFF000002u + 2 * i}));
    }
    // A failed load leaves the three earlier pictures in the list.
    EXPECT_FALSE(Application::LoadBitmapStrip(list, 299, 3));
    EXPECT_EQ(list.GetCount(), 3);
}
