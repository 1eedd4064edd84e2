// Toolkit start-up: the window classes, the skin's palette, fonts and glyph picture.
#include "window/Toolkit_win.h"

#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "painter/Picture.h"
#include "skin/Skin_win.h"
#include "uitest/UiTest.h"
#include "window/Window_win.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Each row is checked against the class the toolkit registered under that name and against the
// entry of the toolkit's class table at the same index, so the rows must stay in registration
// order.
TEST(Toolkit, TheEightClasses)
{
    // The classes are looked up under the toolkit's instance, so the toolkit has to be started
    // before GetClassInfoExW can find any of them.
    UiTest::EnsureToolkit();
    struct Row
    {
        const wchar_t* name;
        UINT style;
        // A system colour background is stored in WNDCLASSEX as the colour index plus one, so the
        // expected value is compared with hbrBackground cast to an integer.
        INT_PTR brush;
    } rows[] = {
        {L"VeskWindow", CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW + 1},
        {L"ControlBar", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW + 1},
        {L"VeskList", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW + 1},
        {L"VeskTree", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW + 1},
        {L"VeskPropertyTree", CS_DBLCLKS, COLOR_BTNFACE + 1},
        {L"VeskPropertyTreePanel", 0, COLOR_BTNFACE + 1},
        {L"ToolWindow", CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW + 1},
        {L"VeskButton", CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW + 1},
    };
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(Window::GetToolkitGlobals().instance);
    ASSERT_NE(nullptr, instance);
    int32_t index = 0;
    for (const Row& row : rows) {
        WNDCLASSEXW info{};
        info.cbSize = sizeof(info);
        // The assertion ends the loop at the first class that is not registered, and the streamed
        // index names the row.
        ASSERT_TRUE(::GetClassInfoExW(instance, row.name, &info)) << index;
        EXPECT_EQ(row.style, info.style) << index;
        EXPECT_EQ(row.brush, reinterpret_cast<INT_PTR>(info.hbrBackground)) << index;
        EXPECT_EQ(Window::ToolkitWindowProc, info.lpfnWndProc) << index;
        EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), info.hCursor) << index;
        EXPECT_EQ(nullptr, info.hIcon) << index;
        // A zero sum means the class has neither class nor window extra bytes.
        EXPECT_EQ(0, info.cbClsExtra + info.cbWndExtra) << index;
        // The table the later controls take their class names from, in registration order.
        EXPECT_EQ(0, std::memcmp(row.name, Window::kToolkitClasses[index].name, (wcslen(row.name) + 1) * 2)) << index;
        ++index;
    }
    // The table's count must equal the number of rows, so a class added to the table without a row
    // here fails.
    EXPECT_EQ(Window::kToolkitClassCount, index);
}

// Runs InitToolkit on a skin of its own, with the application's resource module replaced by a
// module that holds no bitmaps; the toolkit's skin and the module come back afterwards.
class ToolkitStart : public ::testing::Test
{
protected:
    // The skin pointer and the resource module's handle and ownership flag are saved before the
    // module is swapped, so that TearDown can put back exactly what was there.
    void SetUp() override
    {
        UiTest::EnsureToolkit();
        Window::cToolkitGlobals& globals = Window::GetToolkitGlobals();
        m_app = globals.application;
        ASSERT_NE(nullptr, m_app);
        m_savedSkin = globals.skin;
        Application::cModule& resources = m_app->GetResourceModule();
        m_savedModule = resources.GetHandle();
        m_savedOwns = resources.OwnsHandle();
        // False is passed as the ownership flag; TearDown reattaches the saved handle with the
        // saved flag.
        resources.Attach(::GetModuleHandleW(L"kernel32.dll"), false);
    }
    void TearDown() override
    {
        // The skin pointer has to be restored because InitToolkit makes the test's local skin the
        // global one, and that skin is destroyed when the test ends.
        m_app->GetResourceModule().Attach(m_savedModule, m_savedOwns);
        Window::GetToolkitGlobals().skin = m_savedSkin;
    }

    Application::cWinApp* m_app = nullptr;
    Skin::cSkin* m_savedSkin = nullptr;
    HINSTANCE m_savedModule = nullptr;
    bool m_savedOwns = false;
};

TEST_F(ToolkitStart, TheGlyphComesFromTheProgramWhenTheResourceModuleLacksIt)
{
    Skin::cSkin skin;
    Skin::cBaseColors base;
    const int32_t id = 133;
    // The resource module now lacks the glyph, so finding it relies on the program module.
    Window::InitToolkit(m_app, &skin, &base, &id);
    EXPECT_EQ(&skin, Window::GetToolkitGlobals().skin);
    EXPECT_EQ(133, skin.GetGlyphId());

    Painter::cPicture expected;
    // The reference picture is loaded straight from the program module and compared row by row, 4
    // bytes per pixel.
    ASSERT_TRUE(m_app->GetProgramModule().LoadBitmapResource(expected, 133));
    const Painter::cPicture& glyph = skin.GetGlyphPicture();
    ASSERT_FALSE(glyph.IsEmpty());
    ASSERT_EQ(expected.GetWidth(), glyph.GetWidth());
    ASSERT_EQ(expected.GetHeight(), glyph.GetHeight());
    for (int32_t y = 0; y < glyph.GetHeight(); ++y)
        ASSERT_EQ(0, std::memcmp(expected.GetPixel(0, y), glyph.GetPixel(0, y), size_t(glyph.GetWidth()) * 4)) << y;

    // The palette derives from the base colours; the fonts and brushes exist.
    Skin::cColorSet palette;
    // Deriving a fresh palette from the same base colours gives the values the skin is expected to
    // hold after InitToolkit.
    palette.Derive(base);
    for (int32_t i = 0; i < Skin::cColorSet::Count; ++i)
        EXPECT_EQ(palette[i], skin.Color(i)) << Skin::cColorSet::NameOf(i);
    EXPECT_NE(nullptr, skin.GetNormalFont());
    EXPECT_NE(nullptr, skin.GetBoldFont());
    EXPECT_NE(nullptr, skin.GetListFont());
    EXPECT_NE(nullptr, skin.GetWindowBrush());
    EXPECT_NE(nullptr, skin.GetDialogBrush());
    EXPECT_NE(nullptr, skin.GetFaceBrush());
}

TEST_F(ToolkitStart, AGlyphFoundNowhereLeavesThePictureEmpty)
{
    Skin::cSkin skin;
    Skin::cBaseColors base;
    const int32_t present = 133, missing = 4321;
    // The first start loads a glyph, so the empty picture after the second start shows that a
    // failed lookup clears it rather than keeping the old one.
    Window::InitToolkit(m_app, &skin, &base, &present);
    ASSERT_FALSE(skin.GetGlyphPicture().IsEmpty());
    Window::InitToolkit(m_app, &skin, &base, &missing);
    EXPECT_TRUE(skin.GetGlyphPicture().IsEmpty());
    // The missing id is still recorded even though nothing was loaded for it.
    EXPECT_EQ(missing, skin.GetGlyphId());
}

}  // namespace
