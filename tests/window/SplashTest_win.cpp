// The splash window: its place and picture, the fade step by step, a real run that ends by
// itself, a missing picture; the gallery picture.
#include "window/SplashWindow_win.h"

#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "painter/Picture.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"

#include <cstring>
#include <vector>

namespace
{

// Counts the splash objects deleted.
int32_t g_deleted = 0;

// Counts its own destructor in g_deleted, so a test can tell whether the splash object has been
// deleted, including when the window deletes it without the test doing so.
class cCountingSplash : public Window::cSplashWindow
{
public:
    ~cCountingSplash() override { ++g_deleted; }
};

class Splash : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        UiTest::cUiTest::SetUp();
        // The counter is shared by every test in this file, so it is reset here; a count left over
        // from an earlier test would otherwise satisfy the checks wrongly.
        g_deleted = 0;
    }
};

// Returns -1 unless the window is layered and has an alpha attribute set. A result of -1 therefore
// means the window is still drawn opaque, which the fade test expects before its first fade step.
int32_t AlphaOf(HWND window)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    if ((::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) == 0 ||
        !::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || (flags & LWA_ALPHA) == 0)
        return -1;
    return alpha;
}

TEST_F(Splash, ShowsThePictureCentredOverItsOwner)
{
    auto* splash = new cCountingSplash();
    ASSERT_TRUE(splash->Create(&host));
    HWND window = splash->GetHandle();

    Painter::cPicture expected;
    ASSERT_TRUE(Window::GetToolkitGlobals().application->GetProgramModule().LoadBitmapResource(expected, 1299));
    const int32_t width = expected.GetWidth(), height = expected.GetHeight();
    RECT rect;
    ::GetWindowRect(window, &rect);
    // The expected position is the screen centre, computed with integer division: (SM_CXSCREEN -
    // width) / 2 for the left edge and the same form for the top edge.
    EXPECT_EQ((::GetSystemMetrics(SM_CXSCREEN) - width) / 2, rect.left);
    EXPECT_EQ((::GetSystemMetrics(SM_CYSCREEN) - height) / 2, rect.top);
    EXPECT_EQ(width, rect.right - rect.left);
    EXPECT_EQ(height, rect.bottom - rect.top);
    EXPECT_EQ(LONG_PTR(WS_POPUP | WS_VISIBLE), ::GetWindowLongPtrW(window, GWL_STYLE) & (WS_POPUP | WS_VISIBLE | WS_CHILD));
    EXPECT_EQ(Host(), ::GetWindow(window, GW_OWNER));
    EXPECT_TRUE(splash->GetAutoDelete());

    // The client area is the picture, opaque.
    const Painter::cPicture client = UiTest::RenderClient(window);
    ASSERT_EQ(width, client.GetWidth());
    ASSERT_EQ(height, client.GetHeight());
    int32_t differing = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            differing += std::memcmp(client.GetPixel(x, y), expected.GetPixel(x, y), 3) != 0;
    EXPECT_EQ(0, differing);
    splash->Destroy();
    // The test never deletes the splash itself: auto-delete is on, so Destroy alone must end in
    // the destructor, and the count shows that it did.
    EXPECT_EQ(1, g_deleted);
}

TEST_F(Splash, FadesInTwentyNineStepsThenDeletesItself)
{
    auto* splash = new cCountingSplash();
    ASSERT_TRUE(splash->Create(&host));
    HWND window = splash->GetHandle();
    EXPECT_EQ(-1, AlphaOf(window));  // opaque until the fade

    // The timers' messages are sent here, not pumped, so that only these steps run.
    ::SendMessageW(window, WM_TIMER, 100, 0);
    EXPECT_EQ(-1, AlphaOf(window));
    std::vector<int32_t> alphas;
    for (int32_t step = 0; step < 29; ++step) {
        ::SendMessageW(window, WM_TIMER, 101, 0);
        ASSERT_TRUE(::IsWindow(window)) << step;
        alphas.push_back(AlphaOf(window));
    }
    std::vector<int32_t> expected;
    // Step k, for k from 1 to 29, expects (300 - 10k) * 255 / 300 rounded down. The first step
    // gives 290 * 255 / 300 = 246 and the last gives 10 * 255 / 300 = 8.
    for (int32_t elapsed = 10; elapsed < 300; elapsed += 10)
        expected.push_back((300 - elapsed) * 255 / 300);
    EXPECT_EQ(expected, alphas);
    EXPECT_EQ(246, alphas.front());
    EXPECT_EQ(8, alphas.back());
    EXPECT_EQ(0, g_deleted);

    ::SendMessageW(window, WM_TIMER, 101, 0);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(1, g_deleted);
}

TEST_F(Splash, ARealRunEndsByItself)
{
    auto* splash = new cCountingSplash();
    ASSERT_TRUE(splash->Create(&host));
    HWND window = splash->GetHandle();
    // lowest only drops while the window is layered with an alpha value, so a result under 255
    // proves that at least one fade step ran before the window went away.
    int32_t lowest = 255;
    // 2 s of timers; the deadline only catches a splash that never goes.
    EXPECT_TRUE(UiTest::PumpUntil(
        [&] {
            if (!::IsWindow(window))
                return true;
            const int32_t alpha = AlphaOf(window);
            if (alpha >= 0 && alpha < lowest)
                lowest = alpha;
            return false;
        },
        20000));
    EXPECT_EQ(1, g_deleted);
    EXPECT_LT(lowest, 255);  // it faded before it went
}

TEST_F(Splash, NoPictureNoSplash)
{
    Application::cWinApp* application = Window::GetToolkitGlobals().application;
    Application::cModule& resources = application->GetResourceModule();
    Application::cModule& program = application->GetProgramModule();
    const HINSTANCE savedResources = resources.GetHandle(), savedProgram = program.GetHandle();
    const bool ownsResources = resources.OwnsHandle(), ownsProgram = program.OwnsHandle();
    const HINSTANCE kernel = ::GetModuleHandleW(L"kernel32.dll");
    // Both modules are pointed at kernel32, which should not hold this picture, so Create has
    // nowhere to find it. The saved handles and their ownership are put back before any check
    // runs, so a failing expectation cannot leave the application with the wrong modules.
    resources.Attach(kernel, false);
    program.Attach(kernel, false);
    cCountingSplash splash;
    const bool created = splash.Create(&host);
    resources.Attach(savedResources, ownsResources);
    program.Attach(savedProgram, ownsProgram);
    EXPECT_FALSE(created);
    EXPECT_EQ(nullptr, splash.GetHandle());
    // After the failed Create, auto-delete stays off and no window handle exists.
    EXPECT_FALSE(splash.GetAutoDelete());

    // With the picture back only in the program's module, it is found there.
    auto* found = new cCountingSplash();
    // Only the resource module is swapped this time, so a successful Create shows that the picture
    // is also looked up in the program module.
    resources.Attach(kernel, false);
    const bool createdFromProgram = found->Create(&host);
    resources.Attach(savedResources, ownsResources);
    ASSERT_TRUE(createdFromProgram);
    found->Destroy();
}

// Writes the rendered splash to the gallery sheet with a 10-pixel margin on each side.
TEST_F(Splash, Gallery)
{
    auto* splash = new cCountingSplash();
    ASSERT_TRUE(splash->Create(&host));
    const Painter::cPicture client = UiTest::RenderClient(splash->GetHandle());
    ASSERT_FALSE(client.IsEmpty());
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, client.GetWidth() + 20, client.GetHeight() + 20);
    sheet.Place(10, 10, client);
    sheet.Write("splash");
    splash->Destroy();
}

}  // namespace
