// The program as it runs: each test is one process that prepares the program folder (portable mode and a preset
// settings file), runs the application through RunApplication and drives it from a timer inside its message loop.
#include "app/KWApp_win.h"
#include "app/KWSplashWindow_win.h"
#include "app/MainFrame_win.h"
#include "base/IdNamesIds.h"
#include "base/WinApp.h"
#include "document/QVGroup.h"
#include "painter/TestPictures.h"
#include "tests/uitest/UiTest.h"
#include "window/FileDialog_win.h"
#include "window/LanguageText.h"
#include "window/UrlOpener_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

std::wstring SettingsPath()
{
    return ProgramFolder() + L"\\KestrawindleConfig.asl";
}

void WriteUtf16File(const std::wstring& path, const std::u16string& text)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.put(char(0xff));
    out.put(char(0xfe));
    for (char16_t c : text) {
        out.put(char(c & 0xff));
        out.put(char(c >> 8));
    }
}

std::u16string ReadUtf16File(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    return text;
}

// Portable mode beside the program and a settings file with the display language; the update check is not due.
void PrepareProgramFolder(const char16_t* language)
{
    std::ofstream((ProgramFolder() + L"\\IsPortable.asl").c_str()).put('\n');
    std::u16string settings = u"Kestrawindle = {\r\n\tProgram = {\r\n\t\tUseSystemDisplayLanguage = false,\r\n"
                              u"\t\tDisplayLanguageFileName = \"";
    settings += language;
    settings += u"\"\r\n\t},\r\n\tUpdate = {\r\n\t\tLastUpdateDays = 99999999,\r\n\t\tIsPossibleToUpdate = false,\r\n"
                u"\t\tVersionText = \"0.0.0.0\"\r\n\t}\r\n};\r\n";
    WriteUtf16File(SettingsPath(), settings);
}

int32_t CountGroups(const std::u16string& settings)
{
    int32_t groups = 0;
    for (size_t at = settings.find(u"= {"); at != std::u16string::npos; at = settings.find(u"= {", at + 1))
        ++groups;
    return groups - 1;  // the program's own block
}

// Runs the program with the command line. Each step runs on a timer tick inside the program's message loop, once
// the main window is shown, with one loop turn between steps (posted input is handled in between); after the last
// step the window is closed. Returns the program's exit code.
int32_t RunProgram(const char16_t* commandLine, std::vector<std::function<void(cMainFrame&)>> steps)
{
    cKWApp app;
    size_t next = 0;
    UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND) {
                                    cMainFrame* frame = GetMainFrame();
                                    if (frame == nullptr || !::IsWindowVisible(frame->GetHandle()))
                                        return false;
                                    if (next < steps.size()) {
                                        steps[next++](*frame);
                                        return false;
                                    }
                                    ::PostMessageW(frame->GetHandle(), WM_CLOSE, 0, 0);
                                    return true;
                                }),
                                50, 30000);
    const int32_t code = Application::RunApplication(::GetModuleHandleW(nullptr), commandLine, SW_SHOW);
    EXPECT_FALSE(closer.TimedOut());
    return code;
}

// The visible splash windows of this thread owned by the window.
std::vector<HWND> OwnedSplashes(HWND owner)
{
    std::vector<HWND> found;
    std::pair<HWND, std::vector<HWND>*> context(owner, &found);
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* c = reinterpret_cast<std::pair<HWND, std::vector<HWND>*>*>(parameter);
            if (::GetWindow(window, GW_OWNER) == c->first && ::IsWindowVisible(window) &&
                dynamic_cast<cKWSplashWindow*>(Window::cWindow::FromHandle(window)) != nullptr)
                c->second->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&context));
    return found;
}

std::u16string WindowText(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

std::u16string MenuItemText(HMENU menu, UINT position)
{
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

uint32_t PixelAt(const Painter::cPicture& picture, int32_t x, int32_t y)
{
    const uint8_t* p = picture.GetPixel(x, y);
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// The commands sent to one window while the hook is installed.
std::vector<int32_t> g_commands;
HWND g_commandTarget = nullptr;

LRESULT CALLBACK RecordCommands(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->hwnd == g_commandTarget && message->message == WM_COMMAND)
        g_commands.push_back(LOWORD(message->wParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Posts a key to a window with the modifiers held until the next step.
struct cHeldKey {
    std::unique_ptr<UiTest::cModifierKeys> modifiers;
    void Post(HWND window, UINT message, WPARAM key, bool ctrl, bool shift)
    {
        modifiers = std::make_unique<UiTest::cModifierKeys>(ctrl, shift, false);
        ::SetFocus(window);
        ::PostMessageW(window, message, key, 1);
    }
    void Release() { modifiers.reset(); }
};

}  // namespace

TEST(AppMainWindow, StartsWithTheStartPanelAndSavesItsSettingsOnClose)
{
    PrepareProgramFolder(u"English");
    HWND window = nullptr;
    std::u16string className, title;
    RECT rect{};
    bool introVisible = false, onlyIntro = true;
    size_t popups = 99;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        window = frame.GetHandle();
                                        wchar_t name[64] = {};
                                        ::GetClassNameW(window, name, 64);
                                        className = reinterpret_cast<const char16_t*>(name);
                                        title = WindowText(window);
                                        ::GetWindowRect(window, &rect);
                                        introVisible = ::IsWindowVisible(frame.GetIntro().GetHandle()) != 0;
                                        for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
                                             child = ::GetWindow(child, GW_HWNDNEXT)) {
                                            if (child != frame.GetIntro().GetHandle() && ::IsWindowVisible(child))
                                                onlyIntro = false;
                                        }
                                        popups = OwnedSplashes(window).size();
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(className, u"Kestrawindle");
    EXPECT_EQ(title, u"Tarvik Kestrawindle");
    EXPECT_EQ(rect.right - rect.left, 1024);
    EXPECT_NEAR((rect.left + rect.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_TRUE(introVisible);
    EXPECT_TRUE(onlyIntro);
    EXPECT_EQ(popups, 0u);
    EXPECT_EQ(CountGroups(ReadUtf16File(SettingsPath())), 11);
}

TEST(AppMainWindow, ShowsTheSplashOwnedByTheMainWindow)
{
    PrepareProgramFolder(u"English");
    size_t popups = 0;
    const int32_t code = RunProgram(u"", {[&](cMainFrame& frame) {
                                        popups = OwnedSplashes(frame.GetHandle()).size();
                                        EXPECT_TRUE(frame.IsSplashOpen());
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(popups, 1u);
}

TEST(AppMainWindow, WindowThatCannotBeCreatedEndsWithMinusOneAndSavesSettings)
{
    PrepareProgramFolder(u"English");
    ::DeleteFileW(SettingsPath().c_str());
    // A class of the same name registered first refuses its windows.
    WNDCLASSEXW refusing{};
    refusing.cbSize = sizeof(refusing);
    refusing.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_NCCREATE)
            return FALSE;
        return ::DefWindowProcW(window, message, wParam, lParam);
    };
    refusing.hInstance = ::GetModuleHandleW(nullptr);
    refusing.lpszClassName = L"Kestrawindle";
    ASSERT_NE(::RegisterClassExW(&refusing), 0);
    cKWApp app;
    EXPECT_EQ(Application::RunApplication(::GetModuleHandleW(nullptr), u"/nosplash", SW_SHOW), -1);
    EXPECT_EQ(CountGroups(ReadUtf16File(SettingsPath())), 11);
}

TEST(AppMainWindow, ShortcutsReachTheMainWindowFromTheFocusedStartButton)
{
    PrepareProgramFolder(u"English");
    std::vector<std::u16string> dialogs;
    Window::cFileDialog::SetResultHook([&](OPENFILENAMEW& record, bool open) {
        std::u16string seen = open ? u"open " : u"save ";
        seen += reinterpret_cast<const char16_t*>(record.lpstrDefExt);
        seen += u" ";
        seen += reinterpret_cast<const char16_t*>(record.lpstrFilter);  // the first description
        dialogs.push_back(seen);
        return false;
    });
    g_commands.clear();
    HHOOK hook = nullptr;
    cHeldKey key;
    HWND start = nullptr;
    std::vector<int32_t> afterF10, afterCtrlC;
    bool aliveAfterEnterEsc = false;
    std::u16string filterDescription;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             g_commandTarget = frame.GetHandle();
             hook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordCommands, nullptr, ::GetCurrentThreadId());
             start = frame.GetIntro().GetStartButton().GetHandle();
             std::u16string filter = Window::LanguageText(IDS_BATCH_FILE_FILTER);
             filterDescription = filter.substr(0, filter.find(u'|'));
             key.Post(start, WM_KEYDOWN, 'O', true, false);
         },
         [&](cMainFrame&) {
             key.Release();
             g_commands.clear();
             key.Post(start, WM_SYSKEYDOWN, VK_F10, false, false);
         },
         [&](cMainFrame&) {
             key.Release();
             afterF10 = g_commands;
             g_commands.clear();
             key.Post(start, WM_KEYDOWN, 'C', true, false);
         },
         [&](cMainFrame&) {
             key.Release();
             afterCtrlC = g_commands;
             key.Post(start, WM_KEYDOWN, VK_RETURN, false, false);
         },
         [&](cMainFrame&) { key.Post(start, WM_KEYDOWN, VK_ESCAPE, false, false); },
         [&](cMainFrame& frame) {
             key.Release();
             aliveAfterEnterEsc = ::IsWindowVisible(frame.GetHandle()) != 0;
             ::UnhookWindowsHookEx(hook);
         }});
    Window::cFileDialog::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], u"open qvbp " + filterDescription);
    EXPECT_FALSE(filterDescription.empty());
    EXPECT_EQ(afterF10, std::vector<int32_t>{ID_TOOL_OPTION});
    EXPECT_TRUE(afterCtrlC.empty());
    EXPECT_TRUE(aliveAfterEnterEsc);
}

