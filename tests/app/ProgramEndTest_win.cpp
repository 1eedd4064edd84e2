// The program's process ends once its window has closed: the settings are written, a running batch finishes its
// current file, and then nothing is torn down or waited for. Each test starts this test program again, which runs
// the program as its entry does (RunAndEndProcess) and closes it; the run tells the test what it saw through a small
// record in named shared memory, which outlives the run's process.
#include "app/BatchListView_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/PreviewRefresher.h"
#include "app/QVOptionDialog_win.h"
#include "base/FileTestFolder.h"
#include "batch/WorkerTestFiles.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/TreeWindow_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace ProgramEndTest_win {

namespace {

// The environment variable that makes a run below happen: the name of its record.
constexpr wchar_t kRecordSwitch[] = L"KW_PROGRAM_END_RECORD";
// The batch run's folder.
constexpr wchar_t kFolderSwitch[] = L"KW_PROGRAM_END_FOLDER";
// The JPEG quality a run sets just before the close: found in the saved settings, it shows that they were saved
// after that.
constexpr int32_t kMarkQuality = 37;
constexpr const char16_t* kMarkText = u"Quality = 37";
// The close, from the message to the process's end, takes less time than this much processor time of the window's
// thread takes under the same decode: whatever the decode's threads leave the window's thread, the close needs
// little of it.
constexpr double kReferenceCpuMs = 100;

// What a run tells the test that started it.
struct cRecord
{
    // The performance counter when the run posted the close; 0 when it did not get that far.
    int64_t closedAt;
    // The wall time the window's thread took for kReferenceCpuMs of its own processor time just before the close.
    double referenceMs;
    // The decode's threads, running at the close.
    int32_t decodeThreads;
    // The windows that were told of their destruction after the close, and how often the main window was.
    int32_t destroyedAfterClose;
    int32_t frameDestroyed;
    // The main window was hidden, and still existed, when the batch run's held file was let go.
    int32_t hiddenAtRelease;
};

int64_t Counter()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double CounterMs(int64_t ticks)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return double(ticks) * 1000.0 / double(frequency.QuadPart);
}

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

struct cRunResult
{
    bool ended = false;
    DWORD code = 99;
    // From the close until the process had ended; negative when the run did not get to its close.
    double closeMs = -1;
    cRecord record{};
};

// Starts this program for the run AppProcessEndRun.<run> (with the folder in its environment) and waits for its end.
cRunResult RunInOwnProcess(const char* run, const std::u16string& folder = u"")
{
    cRunResult result;
    static int32_t count = 0;
    const std::wstring name =
        L"KestrawindleProgramEnd" + std::to_wstring(::GetCurrentProcessId()) + L"_" + std::to_wstring(++count);
    HANDLE mapping =
        ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(cRecord), name.c_str());
    if (mapping == nullptr)
        return result;
    auto* record = static_cast<cRecord*>(::MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(cRecord)));
    if (record != nullptr) {
        *record = cRecord{};
        wchar_t program[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, program, MAX_PATH);
        const std::string filter = std::string(" --gtest_filter=AppProcessEndRun.") + run;
        std::wstring commandLine = L"\"" + std::wstring(program) + L"\"" + std::wstring(filter.begin(), filter.end());
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        ::SetEnvironmentVariableW(kRecordSwitch, name.c_str());
        ::SetEnvironmentVariableW(kFolderSwitch,
                                  folder.empty() ? nullptr : reinterpret_cast<const wchar_t*>(folder.c_str()));
        const bool started = ::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                              nullptr, &startup, &process) != FALSE;
        ::SetEnvironmentVariableW(kRecordSwitch, nullptr);
        ::SetEnvironmentVariableW(kFolderSwitch, nullptr);
        if (started) {
            ::CloseHandle(process.hThread);
            // A process that waits for the decode or the held file is still there at the deadline.
            result.ended = ::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
            const int64_t endedAt = Counter();
            if (result.ended)
                ::GetExitCodeProcess(process.hProcess, &result.code);
            else
                ::TerminateProcess(process.hProcess, 98);
            ::WaitForSingleObject(process.hProcess, 10000);
            ::CloseHandle(process.hProcess);
            result.record = *record;
            if (result.ended && record->closedAt != 0)
                result.closeMs = CounterMs(endedAt - record->closedAt);
        }
        ::UnmapViewOfFile(record);
    }
    ::CloseHandle(mapping);
    return result;
}

// Whether the saved settings hold the text in the group.
bool SettingsHold(const char16_t* group, const char16_t* text)
{
    const std::u16string settings = ReadUtf16File(SettingsPath());
    const size_t at = settings.find(group);
    return at != std::u16string::npos && settings.find(text, at) != std::u16string::npos;
}

bool SettingsHoldTheMark()
{
    return SettingsHold(u"JPEGFormat", kMarkText);
}

// ---- In the runs.

cRecord* gRecord = nullptr;
// The main window of a run that closes it while a batch run's file is held.
HWND gFrame = nullptr;

// Counts the windows told of their destruction once the close has been posted.
LRESULT CALLBACK CountDestroyed(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_DESTROY && gRecord->closedAt != 0) {
        ++gRecord->destroyedAfterClose;
        if (sent->hwnd == gFrame)
            ++gRecord->frameDestroyed;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The record of the run that this process is, watching the window's thread; false in any other process.
bool OpenRun()
{
    const std::wstring name = Environment(kRecordSwitch);
    HANDLE mapping = name.empty() ? nullptr : ::OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    if (mapping == nullptr)
        return false;
    // Kept for the rest of the run, which ends with its process.
    gRecord = static_cast<cRecord*>(::MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(cRecord)));
    return gRecord != nullptr &&
           ::SetWindowsHookExW(WH_CALLWNDPROC, CountDestroyed, nullptr, ::GetCurrentThreadId()) != nullptr;
}

double ThreadCpuMs()
{
    FILETIME created, exited, kernel, user;
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(ticks(kernel) + ticks(user)) / 10000.0;
}

// The wall time this thread needs for `cpuMs` of its own processor time: what the other threads leave it.
double WallMsForCpu(double cpuMs)
{
    const int64_t start = Counter();
    const double startCpu = ThreadCpuMs();
    volatile uint64_t sink = 0;
    while (ThreadCpuMs() - startCpu < cpuMs)
        for (uint32_t i = 0; i < 100000; ++i)
            sink = sink + i;
    return CounterMs(Counter() - start);
}

// The main window of a run, once it is shown.
cMainFrame* ShownFrame()
{
    cMainFrame* frame = GetMainFrame();
    return frame != nullptr && frame->GetHandle() != nullptr && ::IsWindowVisible(frame->GetHandle()) ? frame
                                                                                                      : nullptr;
}

// The close of a run: the mark goes into the settings, and the window gets the close (closes times, one after the
// other in its queue).
void Close(cMainFrame& frame, int32_t closes = 1)
{
    GetKWApp()->GetSettings()->jpegQuality = kMarkQuality;
    gRecord->closedAt = Counter();
    for (int32_t i = 0; i < closes; ++i)
        ::PostMessageW(frame.GetHandle(), WM_CLOSE, 0, 0);
}

std::shared_ptr<WorkerTest::cFilterGate> gGate;

void CALLBACK ReleaseTheHeldFile(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    gRecord->hiddenAtRelease = ::IsWindow(gFrame) && !::IsWindowVisible(gFrame) ? 1 : 0;
    gGate->Release();
}

// The batch run's held file, let go when this goes unless a timer that the close's wait dispatches is to let it go:
// a run that fails before its close never leaves the close waiting for the file.
class cHeldFile
{
public:
    cHeldFile() = default;
    cHeldFile(const cHeldFile&) = delete;
    cHeldFile& operator=(const cHeldFile&) = delete;
    ~cHeldFile()
    {
        if (!m_handedOver)
            gGate->Release();
    }

    // The file goes 200 ms from now, from inside the close's wait.
    void ReleaseInTheClose() { m_handedOver = ::SetTimer(nullptr, 0, 200, ReleaseTheHeldFile) != 0; }

private:
    bool m_handedOver = false;
};

// Three pictures of the folder converted into its sub-folder "New"; the second is held inside its filter while the
// window gets closes times closed, until a timer that the close's wait for the worker dispatches lets it go. With
// underDialog the options dialog disables the window by then, so that the close goes the whole way.
void RunHeldBatch(int32_t closes, bool underDialog)
{
    const std::wstring folder = Environment(kFolderSwitch);
    if (folder.empty() || !OpenRun())
        GTEST_SKIP() << "runs in the process that AppProcessEnd starts";
    gGate = std::make_shared<WorkerTest::cFilterGate>(2);
    bool asked = false;
    UiTest::cModalCloser closer(
        UiTest::cModalAction::Run([&](HWND) {
            cMainFrame* frame = ShownFrame();
            if (frame == nullptr)
                return false;
            if (underDialog && ShownOptions() == nullptr) {
                if (!asked)
                    ::PostMessageW(frame->GetHandle(), WM_COMMAND, ID_TOOL_OPTION, 0);
                asked = true;
                return false;
            }
            cBatchSettings& job = frame->GetJob();
            job.Reset();
            job.slotKinds[0] = cBatchSettings::kSlotSourceName;
            job.subFolder.Assign(u"New");
            WorkerTest::AddGate(job, gGate);
            const std::u16string base(reinterpret_cast<const char16_t*>(folder.c_str()));
            for (const char16_t* name : {u"p1.bmp", u"p2.bmp", u"p3.bmp"})
                frame->GetChooseFilesPage()->GetFileList().AddFile((base + u"\\" + name).c_str());
            cHeldFile held;
            frame->StartOrPauseBatch();
            if (gGate->WaitEntered()) {
                gFrame = frame->GetHandle();
                held.ReleaseInTheClose();
                Close(*frame, closes);
            } else {
                ::PostMessageW(frame->GetHandle(), WM_CLOSE, 0, 0);
            }
            return true;
        }),
        50, 60000);
    RunAndEndProcess(::GetModuleHandleW(nullptr), u"/nosplash", SW_SHOW);
}

}  // namespace

TEST(AppProcessEnd, EndsWithItsSettingsAndNoTeardownWhileADecodeThatCannotStopRuns)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    const cRunResult run = RunInOwnProcess("Decode");
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.code, 0u);
    EXPECT_TRUE(SettingsHoldTheMark());
    ASSERT_GE(run.closeMs, 0) << "the run did not get to its close";
    EXPECT_EQ(run.record.destroyedAfterClose, 0);
    // Both times are taken under the same decode, a moment apart: the window's thread gets the same share of the
    // processors while it closes as while it took the reference, whatever else loads the machine.
    EXPECT_LT(run.closeMs, run.record.referenceMs)
        << "with " << run.record.decodeThreads << " decode threads the close took " << run.closeMs
        << " ms, longer than the window's thread took for " << kReferenceCpuMs << " ms of its processor time";
}

// A close, or two in a row, while a batch run's file is held: the window goes at once, the file is finished and the
// process ends with its settings. A second close that the close's wait dispatches finds the window going: the close
// that ends the process destroys no window, and one that goes the whole way (a dialog disables the window) destroys
// the main window once.
TEST(AppProcessEnd, ABatchRunFinishesItsCurrentFileAfterTheWindowHasGone)
{
    struct cCase {
        const char* run;
        bool wholeWay;  // the close destroys the windows
    };
    const cCase cases[] = {{"Batch", false}, {"BatchClosedTwice", false}, {"BatchClosedTwiceUnderADialog", true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.run);
        const cProgramFiles files = PrepareProgramFolder(u"English");
        KwTest::cTestFolder folder;
        for (const char16_t* name : {u"p1.bmp", u"p2.bmp", u"p3.bmp"})
            ASSERT_TRUE(WorkerTest::WritePicture(folder.Join(name), WorkerTest::MakeGradient(40, 20)));
        const cRunResult run = RunInOwnProcess(c.run, folder.Text());
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.code, 0u);
        EXPECT_TRUE(SettingsHoldTheMark());
        EXPECT_GE(run.closeMs, 0) << "the run did not get to its close";
        EXPECT_EQ(run.record.hiddenAtRelease, 1);
        EXPECT_EQ(run.record.frameDestroyed, c.wholeWay ? 1 : 0);
        if (!c.wholeWay) {
            EXPECT_EQ(run.record.destroyedAfterClose, 0);
        }
        // The held file was finished whole, nothing after it was begun, and no temporary file is left.
        EXPECT_EQ(WorkerTest::FolderNames(folder.Path() / "New"),
                  (std::vector<std::u16string>{u"p1.bmp", u"p2.bmp"}));
    }
}

TEST(AppProcessEnd, ACloseThatEndsAModalDialogKeepsWhatTheDialogRecordsAtItsEnd)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    const cRunResult run = RunInOwnProcess("Options");
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.code, 0u);
    ASSERT_GE(run.closeMs, 0) << "the run did not get to its close";
    EXPECT_TRUE(SettingsHoldTheMark());
    // The options dialog's end records its page.
    EXPECT_TRUE(SettingsHold(u"CurrentPage", u"CurrentPage = 2"));
}

// The runs, started by the tests above: each skips unless its record is named in the environment.

// Once the main window shows, a new source starts a refresh whose work is a decode that cannot stop: it keeps twice
// as many threads as there are processors busy and never ends. The reference is taken just before the close.
TEST(AppProcessEndRun, Decode)
{
    if (!OpenRun())
        GTEST_SKIP() << "runs in the process that AppProcessEnd starts";
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    const int32_t threads = 2 * std::max<int32_t>(1, int32_t(system.dwNumberOfProcessors));
    HANDLE begun = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE never = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(begun, nullptr);
    ASSERT_NE(never, nullptr);
    UiTest::cModalCloser closer(
        UiTest::cModalAction::Run([&](HWND) {
            cMainFrame* frame = ShownFrame();
            if (frame == nullptr)
                return false;
            const bool replaced = frame->GetPreviewRefresher().SetProcess(
                [&](cPreviewRefresher::cSnapshot&, cPreviewRefresher::cResult&, const Thread::cCancellation&) {
                    for (int32_t i = 0; i < threads; ++i)
                        std::thread([] {
                            volatile uint64_t n = 0;
                            for (;;)
                                n = n + 1;
                        }).detach();
                    ::SetEvent(begun);
                    ::WaitForSingleObject(never, INFINITE);
                });
            frame->SetPreviewSource(u"never read.jpg");
            if (replaced && ::WaitForSingleObject(begun, 30000) == WAIT_OBJECT_0) {
                gRecord->decodeThreads = threads;
                gRecord->referenceMs = WallMsForCpu(kReferenceCpuMs);
                Close(*frame);
            } else {
                ::PostMessageW(frame->GetHandle(), WM_CLOSE, 0, 0);
            }
            return true;
        }),
        50, 60000);
    RunAndEndProcess(::GetModuleHandleW(nullptr), u"/nosplash", SW_SHOW);
}

TEST(AppProcessEndRun, Batch)
{
    RunHeldBatch(1, false);
}

TEST(AppProcessEndRun, BatchClosedTwice)
{
    RunHeldBatch(2, false);
}

TEST(AppProcessEndRun, BatchClosedTwiceUnderADialog)
{
    RunHeldBatch(2, true);
}

// The options dialog over the window, its third page chosen, when the window gets the close.
TEST(AppProcessEndRun, Options)
{
    if (!OpenRun())
        GTEST_SKIP() << "runs in the process that AppProcessEnd starts";
    bool asked = false;
    UiTest::cModalCloser closer(
        UiTest::cModalAction::Run([&](HWND) {
            cMainFrame* frame = GetMainFrame();
            if (frame == nullptr || frame->GetHandle() == nullptr)
                return false;
            cQVOptionDialog* dialog = ShownOptions();
            if (dialog == nullptr) {
                if (!asked && ::IsWindowVisible(frame->GetHandle()))
                    ::PostMessageW(frame->GetHandle(), WM_COMMAND, ID_TOOL_OPTION, 0);
                asked = true;
                return false;
            }
            Window::cTreeWindow& list = dialog->GetPageList();
            list.SelectItemEx(list.GetRoot()->children[2].get(), false, false);
            Close(*frame);
            return true;
        }),
        50, 60000);
    RunAndEndProcess(::GetModuleHandleW(nullptr), u"/nosplash", SW_SHOW);
}

}  // namespace ProgramEndTest_win
