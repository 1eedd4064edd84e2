// The program's process ends once its window is gone and its settings are saved, whatever its preview worker is
// still doing: the test starts this test program again, which runs the program as its entry does while a refresh's
// work never ends (as a library decode that cannot stop), and closes it.
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/PreviewRefresher.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace ProgramEndTest_win {

namespace {

// The environment switch that makes the program's run below happen.
constexpr wchar_t kRunSwitch[] = L"KW_PROGRAM_END_RUN";
// The JPEG quality the run sets once the refresh is stuck: found in the saved settings, it shows that they were
// saved after that.
constexpr int32_t kMarkQuality = 37;
constexpr const char16_t* kMarkText = u"Quality = 37";

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

}  // namespace

TEST(AppProcessEnd, EndsOnceTheSettingsAreSavedWhileARefreshCannotStop)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    const std::wstring program = ProgramPath();
    std::wstring commandLine = L"\"" + program + L"\" --gtest_filter=AppProcessEndRun.*";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ::SetEnvironmentVariableW(kRunSwitch, L"1");
    const bool started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                          nullptr, &startup, &process) != FALSE;
    ::SetEnvironmentVariableW(kRunSwitch, nullptr);
    ASSERT_TRUE(started);
    ::CloseHandle(process.hThread);
    // The refresh never ends: a process that waits for it is still there at the deadline.
    const bool ended = ::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    DWORD code = 99;
    if (ended)
        ::GetExitCodeProcess(process.hProcess, &code);
    else
        ::TerminateProcess(process.hProcess, 98);
    ::WaitForSingleObject(process.hProcess, 10000);
    ::CloseHandle(process.hProcess);
    EXPECT_TRUE(ended);
    EXPECT_EQ(code, 0u);
    const std::u16string settings = ReadUtf16File(SettingsPath());
    const size_t group = settings.find(u"JPEGFormat");
    ASSERT_NE(group, std::u16string::npos);
    EXPECT_NE(settings.find(kMarkText, group), std::u16string::npos);
}

// The program's run, started by the test above: it skips unless the switch is set. Once the main window shows, a
// new source starts a refresh whose work waits for ever; when it has begun, the quality mark goes into the settings
// and the window closes. The process then ends as the program's entry ends it, with the quit message's code.
TEST(AppProcessEndRun, RunsTheProgramWithARefreshThatNeverEnds)
{
    wchar_t value[8] = {};
    if (::GetEnvironmentVariableW(kRunSwitch, value, 8) == 0)
        GTEST_SKIP() << "the program's run of AppProcessEnd.EndsOnce... runs in the process that test starts";
    HANDLE begun = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE never = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(begun, nullptr);
    ASSERT_NE(never, nullptr);
    UiTest::cModalCloser closer(
        UiTest::cModalAction::Run([&](HWND) {
            cMainFrame* frame = GetMainFrame();
            if (frame == nullptr || frame->GetHandle() == nullptr || !::IsWindowVisible(frame->GetHandle()))
                return false;
            const bool replaced = frame->GetPreviewRefresher().SetProcess(
                [&](cPreviewRefresher::cSnapshot&, cPreviewRefresher::cResult&, const Thread::cCancellation&) {
                    ::SetEvent(begun);
                    ::WaitForSingleObject(never, INFINITE);
                });
            frame->SetPreviewSource(u"never read.jpg");
            // Without the stuck refresh the mark is not set and the test above fails.
            if (replaced && ::WaitForSingleObject(begun, 30000) == WAIT_OBJECT_0)
                GetKWApp()->GetSettings()->jpegQuality = kMarkQuality;
            ::PostMessageW(frame->GetHandle(), WM_CLOSE, 0, 0);
            return true;
        }),
        50, 60000);
    RunAndEndProcess(::GetModuleHandleW(nullptr), u"/nosplash", SW_SHOW);
}

}  // namespace ProgramEndTest_win
