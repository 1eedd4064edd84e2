// The Windows parts of the application framework, over the resources of Fixtures.rc.
#include "base/WinApp.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/IdNamesIds.h"
#include "base/Language.h"
#include "base/RunThread.h"
#include "base/ToolkitGlobals.h"

namespace
{

// Two application message numbers: the test application consumes kConsumed in PreTranslateMessage,
// while kPassed goes on to dispatch.
constexpr UINT kConsumed = WM_APP + 1;
constexpr UINT kPassed = WM_APP + 2;

// Set by PreTranslateMessage on the main thread and polled by the worker thread, hence atomic; the
// pause test resets it first.
std::atomic<bool> gSawConsumed{false};

// Records what the framework asks of it; consumes kConsumed.
class cTestApp : public Application::cWinApp
{
public:
    // Logs every message number it is offered before dispatch, and returns true, which withholds
    // the message from dispatch, only for kConsumed.
    bool PreTranslateMessage(tagMSG* message) override
    {
        preTranslated.push_back(message->message);
        if (message->message != kConsumed)
            return false;
        gSawConsumed = true;
        return true;
    }
    bool InitInstance(const char16_t* commandLine, int32_t showCommand) override
    {
        initCommandLine = commandLine;
        initShowCommand = showCommand;
        // initResult defaults to false, so a run fails at start-up and RunApplication reports -1.
        return initResult;
    }
    int32_t ExitInstance() override
    {
        ++exitCalls;
        // The 42 never becomes an exit code: a failed start-up gives -1, and a run gives the quit
        // code.
        return 42;
    }

    bool initResult = false;
    std::u16string initCommandLine;
    int32_t initShowCommand = 0;
    int32_t exitCalls = 0;
    std::vector<UINT> preTranslated;
};

// Empties the thread's queue, so that no test sees another's messages.
void DrainQueue()
{
    MSG message;
    // Removes pending messages of every window and range without dispatching them.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// Runs the application as the process entry does, with a start-up that fails; the object then holds the
// instance, path and folder of the test program.
void Start(cTestApp& app)
{
    // An empty command line is enough, because InitInstance returns false before the command line
    // matters.
    ASSERT_EQ(Application::RunApplication(::GetModuleHandleW(nullptr), u"", SW_SHOWNORMAL), -1);
}

std::vector<UINT> gDispatched;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only messages from WM_APP up are logged, so the window's creation and system messages stay
    // out of the record.
    if (message >= WM_APP)
        gDispatched.push_back(message);
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// A message-only window that records the application messages dispatched to it.
class cRecordingWindow
{
public:
    cRecordingWindow()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KwRecordingWindow";
        ::RegisterClassW(&windowClass);
        // HWND_MESSAGE makes a message-only window, which is never shown but still receives
        // messages posted to it on this thread.
        handle = ::CreateWindowExW(0, L"KwRecordingWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
        // The record is global, so each new window starts it empty.
        gDispatched.clear();
    }
    ~cRecordingWindow() { ::DestroyWindow(handle); }

    HWND handle = nullptr;
};

std::u16string Text(const Container::cWideString& text)
{
    // A null string prints as (null), so a failure message tells it apart from the empty text.
    return text.GetBuffer() ? std::u16string(text.GetText()) : std::u16string(u"(null)");
}

bool EndsWith(const std::u16string& text, const std::u16string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(WinApp, FailedStartUpStillShutsDownAndGivesMinusOne)
{
    DrainQueue();
    cTestApp app;
    const Window::cToolkitGlobals& globals = Window::GetToolkitGlobals();
    EXPECT_EQ(globals.application, &app) << "the constructor registers the application";

    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    EXPECT_EQ(Application::RunApplication(instance, u"/dde a.jpg", SW_SHOWMAXIMIZED), -1);
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_EQ(app.initCommandLine, u"/dde a.jpg");
    EXPECT_EQ(app.initShowCommand, SW_SHOWMAXIMIZED);
    EXPECT_EQ(globals.instance, instance);
    EXPECT_EQ(app.GetInstance(), instance);
    EXPECT_EQ(app.GetProgramModule().GetHandle(), instance);
    // The program module holds the process handle without owning it.
    EXPECT_FALSE(app.GetProgramModule().OwnsHandle());

    std::u16string path = Text(app.GetPath());
    for (char16_t& ch : path)
        ch = ch >= u'A' && ch <= u'Z' ? char16_t(ch + 32) : ch;
    // Only A-Z are lowered, so the check does not depend on the letter case the system reports.
    EXPECT_TRUE(EndsWith(path, u"\\base_tests.exe")) << std::string(path.begin(), path.end());
    const std::u16string folder = Text(app.GetFolder());
    // The folder is the path minus the final backslash and the 14-unit file name, 15 units in all,
    // so it has no trailing separator.
    EXPECT_EQ(folder.size() + 15, path.size());
    EXPECT_EQ(Text(app.GetPath()).substr(0, folder.size()), folder);
}

TEST(WinApp, MessageLoopEndsWithTheQuitCodeAndSkipsConsumedMessages)
{
    DrainQueue();
    cRecordingWindow window;
    cTestApp app;
    // Start-up succeeds here, so Run enters the message loop and takes the three posted messages
    // in order.
    app.initResult = true;
    ::PostMessageW(window.handle, kConsumed, 0, 0);
    ::PostMessageW(window.handle, kPassed, 0, 0);
    ::PostQuitMessage(5);
    // The code 5 given to PostQuitMessage becomes Run's result.
    EXPECT_EQ(app.Run(u"", SW_SHOWNORMAL), 5);
    EXPECT_EQ(app.exitCalls, 1) << "ExitInstance runs once; its result is not the exit code";
    EXPECT_EQ(app.preTranslated, (std::vector<UINT>{kConsumed, kPassed}));
    EXPECT_EQ(gDispatched, (std::vector<UINT>{kPassed})) << "a consumed message is not dispatched";
}

TEST(WinApp, PumpMessagesStopsAtTheQuitMessage)
{
    DrainQueue();
    cRecordingWindow window;
    cTestApp app;
    int32_t exitCode = 1234;
    // With an empty queue PumpMessages returns true and leaves the exit code unchanged.
    EXPECT_TRUE(app.PumpMessages(exitCode)) << "nothing waiting";
    EXPECT_EQ(exitCode, 1234);

    ::PostMessageW(window.handle, kPassed, 0, 0);
    ::PostMessageW(window.handle, kConsumed, 0, 0);
    ::PostQuitMessage(9);
    // On reaching the quit message it returns false and stores its code; kConsumed was withheld by
    // PreTranslateMessage, so only kPassed reached the window.
    EXPECT_FALSE(app.PumpMessages(exitCode));
    EXPECT_EQ(exitCode, 9);
    EXPECT_EQ(gDispatched, (std::vector<UINT>{kPassed}));
    EXPECT_TRUE(app.PumpMessages(exitCode)) << "the quit message was taken";
}

TEST(WinApp, VersionInfoOfTheFixture)
{
    cTestApp app;
    // Start sets the instance that the version lookup reads from.
    Start(app);
    Application::cFixedFileInfo info;
    ASSERT_TRUE(app.GetVersionInfo(info));
    // 0xFEEF04BD is the signature of a fixed file version record; each version field packs two
    // 16-bit numbers, high word first.
    EXPECT_EQ(info.signature, 0xFEEF04BDu);
    EXPECT_EQ(info.fileVersionMS, 0x00010002u);
    EXPECT_EQ(info.fileVersionLS, 0x00030004u);
    EXPECT_EQ(info.productVersionMS, 0x00050006u);
    EXPECT_EQ(info.productVersionLS, 0x00070008u);
    EXPECT_EQ(info.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(info.fileOS, 0x40004u);
    EXPECT_EQ(info.fileType, 1u);

    // A resource module with its own version record comes first.
    app.GetResourceModule().Attach(::GetModuleHandleW(L"kernel32.dll"), false);
    Application::cFixedFileInfo library;
    ASSERT_TRUE(app.GetVersionInfo(library));
    EXPECT_EQ(library.signature, 0xFEEF04BDu);
    // The file version must differ from the test program's, which shows the record now comes from
    // the attached library.
    EXPECT_NE(library.fileVersionMS, info.fileVersionMS);
}

TEST(WinApp, TextResourcesDecodeByTheirMark)
{
    cTestApp app;
    Start(app);
    HMODULE module = ::GetModuleHandleW(nullptr);
    const struct
    {
        const wchar_t* name;
        const char16_t* text;  // null: refused
    } cases[] = {
        {L"TEXT_LE", u"A"},
        {L"text_utf8", u"\uD55C"
                       u"A"},  // names are looked up upper-case
        {L"EMPTY", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        HRSRC resource = ::FindResourceW(module, c.name, L"LANGUAGE");
        ASSERT_NE(resource, nullptr);
        Container::cWideString text(u"before");
        // A refused resource, such as the empty one, leaves the output's earlier text untouched.
        EXPECT_EQ(app.LoadTextResource(text, resource), c.text != nullptr);
        EXPECT_EQ(Text(text), c.text ? c.text : u"before");
    }
    Container::cWideString text;
    // A null resource handle is refused.
    EXPECT_FALSE(app.LoadTextResource(text, nullptr));

    // The English resource loads into a language table.
    ASSERT_TRUE(app.LoadTextResource(text, ::FindResourceW(module, L"English", L"LANGUAGE")));
    cLanguage language;
    language.LoadIdNames();
    Container::cWideString errors;
    // The id names are loaded before the text is parsed, and errors collects any problems the
    // parse reports.
    language.LoadText(text.GetText(), &errors);
    EXPECT_TRUE(errors.IsEmpty());
    // GetText keeps the '&' mnemonic marker of the resource text.
    EXPECT_EQ(std::u16string(language.GetText(IDC_ADD)), u"&Add");
    EXPECT_EQ(std::u16string(language.GetText(IDOK)), u"OK");
}

TEST(WinApp, DataFolderOutsidePortableModeIsPerUser)
{
    cTestApp app;
    Start(app);
    // The company and program names become the last two parts of the data folder.
    app.SetCompany(u"Tarvik");
    app.SetProgram(u"Kestrawindle");
    ASSERT_FALSE(app.IsPortable()) << "the test program's folder holds no IsPortable.asl";
    const std::u16string folder = Text(app.GetDataFolder());
    EXPECT_TRUE(EndsWith(folder, u"\\Tarvik\\Kestrawindle")) << std::string(folder.begin(), folder.end());
    EXPECT_NE(folder, Text(app.GetFolder())) << "the shell gives the application-data folder";
    // The configuration file is the program name plus Config.asl, inside the data folder.
    EXPECT_EQ(Text(app.GetConfigFilePath()), folder + u"\\KestrawindleConfig.asl");
}

TEST(WinApp, ShowMessageIsCaptionedWithTheProgramName)
{
    cTestApp app;
    app.SetProgram(u"KwShowMessageCaption");
    std::atomic<bool> answered{false};
    // Answers the message box once a window with that caption exists; the minute only catches a hang.
    std::thread answer([&answered] {
        // At most 6000 tries of 10 ms each.
        for (int32_t i = 0; i < 6000; ++i) {
            if (HWND box = ::FindWindowW(nullptr, L"KwShowMessageCaption")) {
                ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                answered = true;
                return;
            }
            ::Sleep(10);
        }
    });
    // ShowMessage blocks in the box's modal loop until the helper thread answers.
    EXPECT_EQ(Application::ShowMessage(nullptr, u"Loaded."), IDOK);
    answer.join();
    EXPECT_TRUE(answered.load());
}

// Each Step waits until the application has seen the message, so that PauseAndWait is still pumping.
class cWaitingWorker : public Thread::cRunThread
{
public:
    // Stops the thread when the worker is destroyed, so it never outlives the test's locals.
    ~cWaitingWorker() override { QuitThread(); }
    bool Step() override
    {
        // Polls every 5 ms, at most 12000 times, until PreTranslateMessage has consumed the posted
        // message.
        for (int32_t i = 0; i < 12000 && !gSawConsumed; ++i)
            ::Sleep(5);
        return true;
    }
};

TEST(WinApp, PauseAndWaitPassesMessagesThroughTheApplication)
{
    DrainQueue();
    gSawConsumed = false;
    {
        cTestApp app;
        cWaitingWorker worker;
        worker.Start();
        // The message goes to this thread's queue with no window, so only the pumping in
        // PauseAndWait can pass it to the application's PreTranslateMessage.
        ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), kConsumed, 0, 0));
        // PauseAndWait keeps pumping this thread's messages while the worker's step is still
        // waiting.
        worker.PauseAndWait();
        EXPECT_TRUE(gSawConsumed.load());
        worker.Stop();
    }
    // Once app is destroyed, no pre-translate hook remains and the globals no longer name an
    // application.
    EXPECT_EQ(Thread::GetPreTranslateHook(), nullptr) << "the application's destructor removes its hook";
    EXPECT_EQ(Window::GetToolkitGlobals().application, nullptr);
}

}  // namespace
