// An open request over DDE from another process, as the shell sends one to a running program: the test runs the
// program and starts this test program again as the client, which finds the program by a broadcast initiate for
// its name and sends "[open("<path>")]"; the path arrives in the choose-files list and the first page is current.
#include "app/BatchListView_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/MainFrame_win.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <dde.h>

#include <cstring>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace DdeProcessTest_win {

namespace {

// The environment switch that makes the client test run: the path to ask the program to open.
constexpr wchar_t kClientSwitch[] = L"KW_DDE_CLIENT_OPEN";

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// The client's window: the acknowledgements and terminates that reach it.
struct cReply {
    UINT message;
    HWND from;
    LPARAM lParam;
};
std::vector<cReply> g_replies;

LRESULT CALLBACK ClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DDE_ACK || message == WM_DDE_TERMINATE) {
        g_replies.push_back({message, reinterpret_cast<HWND>(wParam), lParam});
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

size_t Count(UINT message)
{
    size_t count = 0;
    for (const cReply& reply : g_replies)
        count += reply.message == message ? 1 : 0;
    return count;
}

}  // namespace

TEST(AppDde, OpenRequestFromAnotherProcessAddsThePathAndShowsTheFirstPage)
{
    cProgramFiles files = PrepareProgramFolder(u"English");
    const std::wstring path = files.Add(ProgramFolder() + L"\\요청 request.jpg");
    ::CloseHandle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    bool started = false, ended = false, otherPageBefore = false, firstPageAfter = false;
    DWORD clientCode = 99;
    std::vector<std::u16string> rows;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             // Another page current first, so that the request's page change shows.
             ::SendMessageW(frame.GetIntro().GetStartButton().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON,
                            MAKELPARAM(4, 4));
             ::SendMessageW(frame.GetIntro().GetStartButton().GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
             Window::cTreeWindow& steps = frame.GetMenuBar().GetStepList();
             steps.SelectItemEx(steps.GetRoot()->children[3].get(), false, false);
             otherPageBefore = frame.GetPages().GetCurrentPage() != frame.GetChooseFilesPage();

             const std::wstring program = ProgramPath();
             std::wstring commandLine = L"\"" + program + L"\" --gtest_filter=AppDdeClient.*";
             STARTUPINFOW startup{};
             startup.cb = sizeof(startup);
             PROCESS_INFORMATION process{};
             ::SetEnvironmentVariableW(kClientSwitch, path.c_str());
             started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &process) != FALSE;
             ::SetEnvironmentVariableW(kClientSwitch, nullptr);
             if (!started)
                 return;
             // This window answers the client while the loop pumps.
             ended = UiTest::PumpUntil([&] { return ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; },
                                       60000);
             ::GetExitCodeProcess(process.hProcess, &clientCode);
             ::CloseHandle(process.hThread);
             ::CloseHandle(process.hProcess);
             cBatchListView& list = frame.GetChooseFilesPage()->GetFileList();
             for (int32_t i = 0; i < list.GetItemCount(); ++i)
                 rows.emplace_back(list.GetItem(i)->GetColumnText(0)->GetText());
             firstPageAfter = frame.GetPages().GetCurrentPage() == frame.GetChooseFilesPage();
         }},
        90000);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(otherPageBefore);
    ASSERT_TRUE(started);
    EXPECT_TRUE(ended);
    EXPECT_EQ(clientCode, 0u);
    EXPECT_EQ(rows, std::vector<std::u16string>{std::u16string(path.begin(), path.end())});
    EXPECT_TRUE(firstPageAfter);
}

// The client, started by the test above: it skips unless the switch names a path.
TEST(AppDdeClient, SendsTheOpenRequest)
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(kClientSwitch, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        GTEST_SKIP() << "the client of AppDde.OpenRequestFromAnotherProcess... runs in the process that test starts";
    WNDCLASSW type{};
    type.lpfnWndProc = ClientProc;
    type.hInstance = ::GetModuleHandleW(nullptr);
    type.lpszClassName = L"KwDdeClient";
    ::RegisterClassW(&type);
    HWND client = ::CreateWindowExW(0, L"KwDdeClient", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    type.hInstance, nullptr);
    ASSERT_NE(client, nullptr);
    g_replies.clear();

    // The program answers an initiate for its own file's name without folder and extension: this program's.
    const std::wstring program = ProgramPath();
    std::wstring application = program.substr(program.find_last_of(L'\\') + 1);
    application = application.substr(0, application.rfind(L'.'));
    const ATOM applicationAtom = ::GlobalAddAtomW(application.c_str());
    const ATOM topicAtom = ::GlobalAddAtomW(L"System");
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(HWND_BROADCAST, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client),
                          MAKELPARAM(applicationAtom, topicAtom), SMTO_ABORTIFHUNG, 10000, &ignored);
    ::GlobalDeleteAtom(applicationAtom);
    ::GlobalDeleteAtom(topicAtom);
    ASSERT_TRUE(UiTest::PumpUntil([] { return Count(WM_DDE_ACK) >= 1; }, 10000));
    ASSERT_EQ(Count(WM_DDE_ACK), 1u) << "one program answers";
    const HWND server = g_replies[0].from;

    const std::wstring command = L"[open(\"" + std::wstring(path) + L"\")]";
    const size_t bytes = (command.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
    ASSERT_NE(block, nullptr);
    std::memcpy(::GlobalLock(block), command.c_str(), bytes);
    ::GlobalUnlock(block);
    ASSERT_TRUE(::PostMessageW(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(client),
                               ::PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(block))));
    ASSERT_TRUE(UiTest::PumpUntil([] { return Count(WM_DDE_ACK) == 2; }, 10000));
    UINT_PTR status = 0, handle = 0;
    ASSERT_TRUE(::UnpackDDElParam(WM_DDE_ACK, g_replies[1].lParam, &status, &handle));
    ::FreeDDElParam(WM_DDE_ACK, g_replies[1].lParam);
    EXPECT_EQ(g_replies[1].from, server);
    EXPECT_NE(status & 0x8000u, 0u) << "accepted";
    ::GlobalFree(block);

    ::PostMessageW(server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client), 0);
    EXPECT_TRUE(UiTest::PumpUntil([] { return Count(WM_DDE_TERMINATE) == 1; }, 10000));
    ::DestroyWindow(client);
}

}  // namespace DdeProcessTest_win
