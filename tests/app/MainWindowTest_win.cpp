// The program as it runs: the main window, the start panel, the languages, job files, help pages and DDE, each test
// one scenario of its own process (tests/app/AppScenario_win.h).
#include "app/KWApp_win.h"
#include "app/KWSplashWindow_win.h"
#include "app/MainFrame_win.h"
#include "app/MainLayout.h"
#include "base/IdNamesIds.h"
#include "base/WinApp.h"
#include "document/QVGroup.h"
#include "painter/TestPictures.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/FileDialog_win.h"
#include "window/LanguageText.h"
#include "window/UrlOpener_win.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <dde.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// EnumThreadWindows callback. The parameter points at an owner/result pair, and a window is added
// when that owner owns it, it is visible and its object is a splash window. Returning TRUE keeps
// the walk going over all of the thread's top-level windows.
BOOL CALLBACK CollectSplash(HWND window, LPARAM parameter)
{
    auto* c = reinterpret_cast<std::pair<HWND, std::vector<HWND>*>*>(parameter);
    if (::GetWindow(window, GW_OWNER) == c->first && ::IsWindowVisible(window) &&
        dynamic_cast<cKWSplashWindow*>(Window::cWindow::FromHandle(window)) != nullptr)
        c->second->push_back(window);
    return TRUE;
}

// Returning FALSE from WM_NCCREATE makes creation fail, so no window of a class using this
// procedure is ever made.
LRESULT CALLBACK RefuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        return FALSE;
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// The visible splash windows of this thread owned by the window.
std::vector<HWND> OwnedSplashes(HWND owner)
{
    std::vector<HWND> found;
    std::pair<HWND, std::vector<HWND>*> context(owner, &found);
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectSplash, reinterpret_cast<LPARAM>(&context));
    return found;
}

// The commands sent to one window while the hook is installed.
std::vector<int32_t> g_commands;
// Commands are recorded only for this window, so those sent to children or dialogs don't mix in.
// It must be set before the hook is installed.
HWND g_commandTarget = nullptr;

// A WH_CALLWNDPROC hook sees messages sent to the thread's windows before their window procedure
// runs. LOWORD of wParam is the command id.
LRESULT CALLBACK RecordCommands(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->hwnd == g_commandTarget && message->message == WM_COMMAND)
        g_commands.push_back(LOWORD(message->wParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Posts a key to a window with the modifiers held until the next step.
struct cHeldKey {
    // Keeps the modifiers pressed while it lives; Post replaces it and Release resets it, which
    // lets the keys go.
    std::unique_ptr<UiTest::cModifierKeys> modifiers;
    void Post(HWND window, UINT message, WPARAM key, bool ctrl, bool shift)
    {
        // The modifiers go down before the key is posted, so they are still held when the posted
        // key is handled in a later step.
        modifiers = std::make_unique<UiTest::cModifierKeys>(ctrl, shift, false);
        ::SetFocus(window);
        ::PostMessageW(window, message, key, 1);
    }
    void Release() { modifiers.reset(); }
};

}  // namespace

TEST(AppMainWindow, StartsWithTheStartPanelAndSavesItsSettingsOnClose)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    HWND window = nullptr;
    std::u16string className, title;
    RECT rect{};
    bool introVisible = false, onlyIntro = true;
    // Starts at 99 so that, if the step never runs, the check for no splash fails instead of
    // passing on a zero.
    size_t popups = 99;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        window = frame.GetHandle();
                                        wchar_t name[64] = {};
                                        ::GetClassNameW(window, name, 64);
                                        className = reinterpret_cast<const char16_t*>(name);
                                        title = WindowText(window);
                                        ::GetWindowRect(window, &rect);
                                        introVisible = ::IsWindowVisible(frame.GetIntro().GetHandle()) != 0;
                                        // Any visible child other than the start panel clears
                                        // onlyIntro, so the panel must be the only thing showing.
                                        for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
                                             child = ::GetWindow(child, GW_HWNDNEXT)) {
                                            if (child != frame.GetIntro().GetHandle() && ::IsWindowVisible(child))
                                                onlyIntro = false;
                                        }
                                        popups = OwnedSplashes(window).size();
                                    }});
    EXPECT_EQ(code, 0);
    // Once RunProgram returns, the main window must have been destroyed, so its handle is no
    // longer a window.
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(className, u"Kestrawindle");
    EXPECT_EQ(title, u"Tarvik Kestrawindle");
    EXPECT_EQ(rect.right - rect.left, 1024);
    // Centred on the screen to within one pixel, which allows for halving odd sizes.
    EXPECT_NEAR((rect.left + rect.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_TRUE(introVisible);
    EXPECT_TRUE(onlyIntro);
    EXPECT_EQ(popups, 0u);
    // The settings file written on close must hold 11 groups as CountGroups counts them.
    EXPECT_EQ(CountGroups(ReadUtf16File(SettingsPath())), 11);
}

TEST(AppMainWindow, ShowsTheSplashOwnedByTheMainWindowThenTheReadyLine)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    // Standard output goes to a file for the run.
    const std::wstring outputPath = files.Add(ProgramFolder() + L"\\ready.txt");
    HANDLE output = ::CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(output, INVALID_HANDLE_VALUE);
    HANDLE savedOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    ::SetStdHandle(STD_OUTPUT_HANDLE, output);
    size_t popups = 0;
    bool splashOpen = false, splashClosed = false;
    std::string whileSplash;
    auto readOutput = [&] {
        std::ifstream in(outputPath.c_str(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // An empty command line leaves the splash on, unlike the other tests' /nosplash.
    const int32_t code = RunProgram(u"", {[&](cMainFrame& frame) {
                                        popups = OwnedSplashes(frame.GetHandle()).size();
                                        splashOpen = frame.IsSplashOpen();
                                        // Read while the splash is still open: the ready line must
                                        // not be written yet.
                                        whileSplash = readOutput();
                                        // Waits up to 10 seconds for the splash to close, then
                                        // until the file has text, so the last read sees what was
                                        // written after the splash.
                                        splashClosed = UiTest::PumpUntil([&] { return !frame.IsSplashOpen(); }, 10000);
                                        UiTest::PumpUntil([&] { return !readOutput().empty(); });
                                    }});
    ::SetStdHandle(STD_OUTPUT_HANDLE, savedOutput);
    ::CloseHandle(output);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(popups, 1u);
    EXPECT_TRUE(splashOpen);
    EXPECT_EQ(whileSplash, "");
    EXPECT_TRUE(splashClosed);
    EXPECT_EQ(readOutput(), "Kestrawindle: start panel shown\n");
}

TEST(AppMainWindow, WindowThatCannotBeCreatedEndsWithMinusOneAndSavesSettings)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    ::DeleteFileW(SettingsPath().c_str());
    // A class of the same name registered first refuses its windows. The main window's own class, left registered
    // by an earlier run in this process, goes first; the refusing class goes after the run.
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    ::UnregisterClassW(L"Kestrawindle", instance);
    WNDCLASSEXW refusing{};
    refusing.cbSize = sizeof(refusing);
    refusing.lpfnWndProc = RefuseCreation;
    refusing.hInstance = instance;
    refusing.lpszClassName = L"Kestrawindle";
    // The refusing class must be in place before the program starts; if registration fails, the
    // test stops here.
    ASSERT_NE(::RegisterClassExW(&refusing), 0);
    {
        // The application object lives only for this run. RunApplication must give −1 when the
        // main window can't be created.
        cKWApp app;
        EXPECT_EQ(Application::RunApplication(instance, u"/nosplash", SW_SHOW), -1);
    }
    // Unregistering succeeds only while a class of that name is registered for the module. It also
    // removes the refusing class so later runs can register the real one.
    EXPECT_TRUE(::UnregisterClassW(L"Kestrawindle", instance));
    // The settings file was deleted above, so 11 groups here show that the failed start still
    // wrote the settings.
    EXPECT_EQ(CountGroups(ReadUtf16File(SettingsPath())), 11);
}

TEST(AppMainWindow, ShortcutsReachTheMainWindowFromTheFocusedStartButton)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<std::u16string> dialogs;
    // Each file dialog is recorded as "open" or "save", its default extension and its filter. The
    // filter is read only up to its first null, which ends its first description.
    Window::cFileDialog::SetResultHook([&](OPENFILENAMEW& record, bool open) {
        std::u16string seen = open ? u"open " : u"save ";
        seen += reinterpret_cast<const char16_t*>(record.lpstrDefExt);
        seen += u" ";
        seen += reinterpret_cast<const char16_t*>(record.lpstrFilter);  // the first description
        dialogs.push_back(seen);
        return false;
    });
    // g_commands is global and survives between tests, so it is emptied first.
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
             // The hook is limited to this thread, which owns the main window.
             hook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordCommands, nullptr, ::GetCurrentThreadId());
             start = frame.GetIntro().GetStartButton().GetHandle();
             std::u16string filter = Window::LanguageText(IDS_BATCH_FILE_FILTER);
             // The description is the text before the first '|'; without a '|', find gives npos
             // and substr keeps the whole text.
             filterDescription = filter.substr(0, filter.find(u'|'));
             // Ctrl+O goes to the focused start button; the single open dialog expected below must
             // come from it.
             key.Post(start, WM_KEYDOWN, 'O', true, false);
         },
         [&](cMainFrame&) {
             key.Release();
             // Clearing after Ctrl+O leaves only F10's commands in afterF10.
             g_commands.clear();
             // F10 arrives as a system key message, and exactly one ID_TOOL_OPTION command is
             // expected from it.
             key.Post(start, WM_SYSKEYDOWN, VK_F10, false, false);
         },
         [&](cMainFrame&) {
             key.Release();
             afterF10 = g_commands;
             g_commands.clear();
             // Ctrl+C must reach the main window as no command at all.
             key.Post(start, WM_KEYDOWN, 'C', true, false);
         },
         [&](cMainFrame&) {
             key.Release();
             afterCtrlC = g_commands;
             // Enter and then Escape on the start button must leave the main window visible.
             key.Post(start, WM_KEYDOWN, VK_RETURN, false, false);
         },
         [&](cMainFrame&) { key.Post(start, WM_KEYDOWN, VK_ESCAPE, false, false); },
         [&](cMainFrame& frame) {
             key.Release();
             aliveAfterEnterEsc = ::IsWindowVisible(frame.GetHandle()) != 0;
             ::UnhookWindowsHookEx(hook);
         }});
    // The result hook belongs to the file dialog class, so it is removed before other tests open
    // dialogs.
    Window::cFileDialog::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], u"open qvbp " + filterDescription);
    // A non-empty description keeps the comparison above from passing on an empty text.
    EXPECT_FALSE(filterDescription.empty());
    EXPECT_EQ(afterF10, std::vector<int32_t>{ID_TOOL_OPTION});
    EXPECT_TRUE(afterCtrlC.empty());
    EXPECT_TRUE(aliveAfterEnterEsc);
}


namespace {

// What the program shows in one language.
struct cLanguageView {
    std::u16string file;   // the first popup's title
    std::u16string open;   // its first item
    std::u16string about;  // the Help popup's last item
    std::u16string start;  // the Start button
};

// Prepares the program folder with saved as the stored language and runs with commandLine. It
// reads the first popup's title and first item, the last item of the popup at index 2 and the
// start button's text. When gallery is given, it also dumps a picture of the main window's client
// windows under that name.
cLanguageView RunInLanguage(const char16_t* saved, const char16_t* commandLine, const char* gallery = nullptr)
{
    const cProgramFiles files = PrepareProgramFolder(saved);
    cLanguageView view;
    const int32_t code = RunProgram(commandLine, {[&](cMainFrame& frame) {
                                        HMENU menu = frame.GetMenu()->GetHandle();
                                        view.file = MenuItemText(menu, 0);
                                        view.open = MenuItemText(::GetSubMenu(menu, 0), 0);
                                        HMENU help = ::GetSubMenu(menu, 2);
                                        // GetMenuItemCount gives the number of items, so count − 1
                                        // is the last item's index.
                                        view.about = MenuItemText(help, UINT(::GetMenuItemCount(help) - 1));
                                        view.start = WindowText(frame.GetIntro().GetStartButton().GetHandle());
                                        if (gallery != nullptr)
                                            PainterTest::DumpPng(gallery, UiTest::RenderClientTree(frame.GetHandle()));
                                    }});
    EXPECT_EQ(code, 0);
    return view;
}

}  // namespace

TEST(AppLanguage, SavedKoreanGivesTheKoreanMenuAndStartPanel)
{
    const cLanguageView view = RunInLanguage(u"한국어", u"/nosplash", "mainwindow-ko");
    EXPECT_EQ(view.file, u"파일(&F)");
    EXPECT_EQ(view.open, u"열기(&O)...\tCtrl+O");
    // The English mnemonic letter marks its first occurrence in the Korean text.
    EXPECT_EQ(view.about, u"T&arvik Kestrawindle 정보...\tCtrl+F1");
    EXPECT_EQ(view.start, u"시작");
}

TEST(AppLanguage, CommandLineLanguageWinsOverTheSavedOne)
{
    const cLanguageView view = RunInLanguage(u"한국어", u"/nosplash /language:English", "mainwindow-en");
    EXPECT_EQ(view.file, u"&File");
    EXPECT_EQ(view.open, u"&Open...\tCtrl+O");
    EXPECT_EQ(view.about, u"&About Tarvik Kestrawindle...\tCtrl+F1");
    EXPECT_EQ(view.start, u"Start");
}

TEST(AppLanguage, LanguageFileWithTwoEntriesTakesEnglishForTheRest)
{
    cProgramFiles files;
    const std::wstring folder = files.AddFolder(ProgramFolder() + L"\\language");
    // The file has no '&', so the expected "&Fichier" shows the mnemonic coming from the English
    // text and landing on the first F.
    WriteUtf16File(files.Add(folder + L"\\Foo.txt"), u"ID_FILE \"Fichier\"\r\nIDC_START \"Commencer\"\r\n");
    // Foo names the file written above, so only ID_FILE and IDC_START come from it.
    const cLanguageView view = RunInLanguage(u"Foo", u"/nosplash");
    EXPECT_EQ(view.file, u"&Fichier");
    EXPECT_EQ(view.start, u"Commencer");
    // The English text comes with its own mnemonic, which stays the only one.
    EXPECT_EQ(view.open, u"&Open...\tCtrl+O");
}

TEST(AppLanguage, UnknownLanguageGivesEnglish)
{
    // No language file of that name exists, so every text comes from English.
    const cLanguageView view = RunInLanguage(u"Nowhere", u"/nosplash");
    EXPECT_EQ(view.file, u"&File");
    EXPECT_EQ(view.start, u"Start");
}

namespace {

std::wstring DocumentsFolder()
{
    wchar_t documents[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
    // If the call fails, the zero-filled buffer gives an empty path.
    return documents;
}

bool FolderExists(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // False for a missing path and for a plain file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

TEST(AppJobFiles, SaveOpenAndABrokenFileThroughTheDialogs)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    const std::wstring folder = DocumentsFolder() + L"\\Tarvik Kestrawindle";
    const std::wstring job = folder + L"\\job.qvbp";
    const std::wstring broken = files.Add(ProgramFolder() + L"\\broken.qvbp");
    ::DeleteFileW(job.c_str());
    ::RemoveDirectoryW(folder.c_str());
    // RemoveDirectoryW removes only an empty folder, so this also fails when other files are left
    // there.
    ASSERT_FALSE(FolderExists(folder));
    // The file is given bytes that are not a job file.
    std::ofstream(broken.c_str(), std::ios::binary) << "QV not a job file at all";

    std::vector<std::wstring> initialFolders;
    std::wstring answer;
    // Each dialog gets the path in answer as its chosen file, cut to nMaxFile characters, and its
    // starting folder is recorded.
    Window::cFileDialog::SetResultHook([&](OPENFILENAMEW& record, bool) {
        initialFolders.push_back(record.lpstrInitialDir != nullptr ? record.lpstrInitialDir : L"");
        ::lstrcpynW(record.lpstrFile, answer.c_str(), int(record.nMaxFile));
        return true;
    });
    bool folderCreatedBySave = false, saved = false;
    std::u16string lastDocument;
    int32_t loadedQuality = 0, settingsQuality = 0, objectsAfterLoad = 0;
    int32_t brokenQuality = 0, objectsAfterBroken = 0;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             // Quality 42 and one added group make the saved job differ from a fresh one.
             frame.GetJob().jpegQuality = 42;
             frame.GetWatermark().GetRoot().InsertChild(-1, new Quorvane::cQVGroup);
             answer = job;
             ::SendMessageW(frame.GetHandle(), WM_COMMAND, ID_FILE_SAVE, 0);
             // The folder was removed above, so its existence here shows that saving created it.
             folderCreatedBySave = FolderExists(folder);
             saved = ::GetFileAttributesW(job.c_str()) != INVALID_FILE_ATTRIBUTES;
             lastDocument = GetKWApp()->GetSettings()->lastDocument.GetText();
         },
         [&](cMainFrame& frame) {
             // Quality is set to 77 before opening, so 42 afterwards proves the job was read from
             // the file; the settings must take 42 too.
             frame.GetJob().jpegQuality = 77;
             answer = job;
             ::SendMessageW(frame.GetHandle(), WM_COMMAND, ID_FILE_OPEN, 0);
             loadedQuality = frame.GetJob().jpegQuality;
             settingsQuality = GetKWApp()->GetSettings()->jpegQuality;
             objectsAfterLoad = frame.GetWatermark().GetRoot().GetChildCount();
             // Opening the broken file must leave the loaded job unchanged: quality 42 and one
             // object.
             answer = broken;
             ::SendMessageW(frame.GetHandle(), WM_COMMAND, ID_FILE_OPEN, 0);
             brokenQuality = frame.GetJob().jpegQuality;
             objectsAfterBroken = frame.GetWatermark().GetRoot().GetChildCount();
         }});
    Window::cFileDialog::SetResultHook(nullptr);
    EXPECT_EQ(code, 0);
    // One save and two opens give three dialogs.
    ASSERT_EQ(initialFolders.size(), 3u);
    EXPECT_EQ(initialFolders[0], folder);
    EXPECT_EQ(initialFolders[1], folder);  // the saved file's folder from now on
    EXPECT_TRUE(folderCreatedBySave);
    EXPECT_TRUE(saved);
    EXPECT_EQ(lastDocument, std::u16string(reinterpret_cast<const char16_t*>(folder.c_str())));
    EXPECT_EQ(loadedQuality, 42);
    EXPECT_EQ(settingsQuality, 42);
    EXPECT_EQ(objectsAfterLoad, 1);
    EXPECT_EQ(brokenQuality, 42);
    EXPECT_EQ(objectsAfterBroken, 1);
}

TEST(AppHelp, ManualAndQuickStartGuideThroughTheUrlOpener)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    std::vector<std::u16string> opened;
    // The opener answers 42 for web addresses and fileAnswer for other paths. fileAnswer starts at
    // 2 and becomes 42 before the third F1.
    intptr_t fileAnswer = 2;
    Window::SetUrlOpener([&](const Container::cWideString& url) -> intptr_t {
        opened.emplace_back(url.GetText());
        return opened.back().rfind(u"http", 0) == 0 ? 42 : fileAnswer;
    });
    cHeldKey key;
    HWND start = nullptr;
    std::vector<std::u16string> manual, guideMissing, guidePresent, updateLink;
    const int32_t code = RunProgram(u"/nosplash",
                                    {[&](cMainFrame& frame) {
                                         start = frame.GetIntro().GetStartButton().GetHandle();
                                         // F1 opens the manual once; its address must carry
                                         // lang=en.
                                         key.Post(start, WM_KEYDOWN, VK_F1, false, false);
                                     },
                                     [&](cMainFrame&) {
                                         key.Release();
                                         manual.swap(opened);
                                         // Shift+F1 with the file answer 2: the guide's index.html
                                         // is tried first and a web address follows it.
                                         key.Post(start, WM_KEYDOWN, VK_F1, false, true);
                                     },
                                     [&](cMainFrame&) {
                                         key.Release();
                                         guideMissing.swap(opened);
                                         fileAnswer = 42;
                                         // With the file answer 42, the same Shift+F1 must open
                                         // only the guide's file.
                                         key.Post(start, WM_KEYDOWN, VK_F1, false, true);
                                     },
                                     [&](cMainFrame& frame) {
                                         key.Release();
                                         guidePresent.swap(opened);
                                         cIntro& intro = frame.GetIntro();
                                         ::SendMessageW(intro.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_UPDATE, 0),
                                                        reinterpret_cast<LPARAM>(intro.GetUpdateLink().GetHandle()));
                                         updateLink.swap(opened);
                                     }});
    Window::SetUrlOpener(nullptr);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(manual.size(), 1u);
    EXPECT_NE(manual[0].find(u"lang=en"), std::u16string::npos);
    ASSERT_EQ(guideMissing.size(), 2u);
    EXPECT_NE(guideMissing[0].find(u"index.html"), std::u16string::npos);
    EXPECT_EQ(guideMissing[1].rfind(u"http", 0), 0u);
    ASSERT_EQ(guidePresent.size(), 1u);
    EXPECT_EQ(guidePresent[0], guideMissing[0]);
    // The update link opens the updates page, as the Help menu's command does.
    ASSERT_EQ(updateLink.size(), 1u);
    EXPECT_NE(updateLink[0].find(u"/updates.php?"), std::u16string::npos);
}

TEST(AppDde, OpenRequestRestoresTheMinimisedWindow)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    auto execute = [](HWND frame, const wchar_t* command) {
        // A message-only window serves as the DDE client handle passed in wParam; it is never
        // shown.
        HWND client = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        const size_t bytes = (::lstrlenW(command) + 1) * sizeof(wchar_t);
        // The command text and its null are copied into movable global memory, which is passed as
        // lParam.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
        memcpy(::GlobalLock(block), command, bytes);
        ::GlobalUnlock(block);
        ::SendMessageW(frame, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(client), reinterpret_cast<LPARAM>(block));
        // Pumps so whatever the command posted is handled before the client window and the memory
        // go away.
        UiTest::PumpPending();
        ::DestroyWindow(client);
        ::GlobalFree(block);
    };
    bool minimised = false, afterPrint = false, restored = false;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) { ::ShowWindow(frame.GetHandle(), SW_MINIMIZE); },
         [&](cMainFrame& frame) {
             // The window system may report the state changes late: wait for them, never for a fixed time.
             minimised = UiTest::PumpUntil([&] { return ::IsIconic(frame.GetHandle()) != 0; });
             // A print request must leave the window minimised; only the open request restores it.
             execute(frame.GetHandle(), L"[print()]");
             afterPrint = ::IsIconic(frame.GetHandle()) != 0;
             execute(frame.GetHandle(), L"[open(\"C:\\x.png\")]");
             restored = UiTest::PumpUntil(
                 [&] { return !::IsIconic(frame.GetHandle()) && ::IsWindowVisible(frame.GetHandle()); });
         }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(afterPrint);
    EXPECT_TRUE(restored);
}

namespace {

// True when some pixel of the rectangle has the colour.
bool HasColourIn(const Painter::cPicture& picture, const RECT& rect, uint32_t colour)
{
    // The loops clamp the rectangle to the picture, so parts outside are skipped and an empty
    // overlap gives false.
    for (int32_t y = std::max<int32_t>(rect.top, 0); y < std::min<int32_t>(rect.bottom, picture.GetHeight()); ++y)
        for (int32_t x = std::max<int32_t>(rect.left, 0); x < std::min<int32_t>(rect.right, picture.GetWidth()); ++x)
            if (PixelAt(picture, x, y) == colour)
                return true;
    return false;
}

}  // namespace

TEST(AppProbes, StartPanelAndSplashColours)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    uint32_t corner = 0;
    bool versionGrey = false, bandDark = false, splashMade = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
                                        cIntro& intro = frame.GetIntro();
                                        const Painter::cPicture panel = UiTest::RenderClient(intro.GetHandle());
                                        // The pixel at (2, 2) must be opaque white.
                                        corner = PixelAt(panel, 2, 2);
                                        const cIntroPicturePlace place = ComputeIntroPicturePlace(
                                            cRect(0, 0, panel.GetWidth(), panel.GetHeight()),
                                            intro.GetPicture().GetWidth(), intro.GetPicture().GetHeight());
                                        // The first 40 rows of the version text's place, computed
                                        // by ComputeIntroPicturePlace from the panel and picture
                                        // sizes.
                                        const RECT text = {place.versionText.left, place.versionText.top,
                                                           place.versionText.right, place.versionText.top + 40};
                                        // versionGrey holds when any pixel there has the colour
                                        // 0xff777777.
                                        versionGrey = HasColourIn(panel, text, 0xff777777);

                                        // If Create fails, the test deletes the object itself;
                                        // otherwise destroying the window deletes it.
                                        auto* splash = new cKWSplashWindow;
                                        splashMade = splash->Create(&frame);
                                        if (!splashMade) {
                                            delete splash;
                                            return;
                                        }
                                        HWND window = splash->GetHandle();
                                        const Painter::cPicture picture = UiTest::RenderWindow(window);
                                        PainterTest::DumpPng("splash-kestrawindle", picture);
                                        // The band is the splash's bottom 35 rows, across its full
                                        // width.
                                        const RECT band = {0, picture.GetHeight() - 35, picture.GetWidth(),
                                                           picture.GetHeight()};
                                        bandDark = HasColourIn(picture, band, 0xff333333);
                                        ::DestroyWindow(window);  // the object deletes itself
                                    }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(corner, 0xffffffffu);
    EXPECT_TRUE(versionGrey);
    // ASSERT so bandDark is not checked when no splash was made.
    ASSERT_TRUE(splashMade);
    EXPECT_TRUE(bandDark);
}
