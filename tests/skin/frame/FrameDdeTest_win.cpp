// Open requests over DDE with a client window in this process: initiates for the program's name
// in any case and for other names, the acknowledgement's own atoms, executes acknowledged by a
// posted message with the same block, a disabled frame, a block without a terminating zero, and
// the echoed terminate.
#include "skin/frame/FrameWnd_win.h"

#include "base/Path.h"
#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "uitest/UiTest.h"

#include "FrameTestBars_win.h"

#include <dde.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using FrameTest::cTestFrame;

// Records the DDE messages that reach it.
class cDdeClient : public Window::cWindow
{
public:
    struct cRecord
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DDE_ACK || message == WM_DDE_TERMINATE) {
            records.push_back({message, wParam, lParam});
            return 0;
        }
        return Window::cWindow::WindowProc(message, wParam, lParam);
    }

    size_t Count(UINT message) const
    {
        size_t n = 0;
        for (const cRecord& r : records)
            n += r.message == message;
        return n;
    }

    std::vector<cRecord> records;
};

std::wstring AtomName(ATOM atom)
{
    wchar_t name[256] = {};
    const UINT length = ::GlobalGetAtomNameW(atom, name, 256);
    return std::wstring(name, length);
}

class FrameDde : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        UiTest::cUiTest::SetUp();
        frame.Make(60, 60, 200, 150);
        ASSERT_TRUE(client.Create(0, u"Client", WS_POPUP, 0, 0, 10, 10, static_cast<HWND>(nullptr), nullptr, nullptr));
    }

    // Sends an initiate for the application name (none: atom 0) and the topic; the records of
    // acknowledgements it brought.
    std::vector<cDdeClient::cRecord> Initiate(const wchar_t* application, const wchar_t* topic)
    {
        const ATOM app = application != nullptr ? ::GlobalAddAtomW(application) : 0;
        const ATOM top = ::GlobalAddAtomW(topic);
        client.records.clear();
        ::SendMessageW(frame.GetHandle(), WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client.GetHandle()),
                       MAKELPARAM(app, top));
        std::vector<cDdeClient::cRecord> acks = client.records;
        for (const cDdeClient::cRecord& ack : acks) {
            ::GlobalDeleteAtom(LOWORD(ack.lParam));
            ::GlobalDeleteAtom(HIWORD(ack.lParam));
        }
        if (app != 0) {
            // The client's own atom outlives the acknowledgement's.
            EXPECT_EQ(std::wstring(application).size(), AtomName(app).size());
            ::GlobalDeleteAtom(app);
        }
        EXPECT_EQ(std::wstring(topic).size(), AtomName(top).size());
        ::GlobalDeleteAtom(top);
        return acks;
    }

    // A movable shared block holding the bytes.
    static HGLOBAL Block(const void* bytes, size_t size)
    {
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
        void* p = ::GlobalLock(block);
        std::memcpy(p, bytes, size);
        ::GlobalUnlock(block);
        return block;
    }

    // Posts an execute with the block, as a DDE client does; waits for the acknowledgement and
    // checks it.
    void Execute(HGLOBAL block)
    {
        client.records.clear();
        const size_t before = frame.ddeCommands.size();
        ASSERT_TRUE(::PostMessageW(frame.GetHandle(), WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(client.GetHandle()),
                                   ::PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(block))));
        // The acknowledgement is posted before the request is handled: it arrives after.
        ASSERT_TRUE(UiTest::PumpUntil([this] { return client.Count(WM_DDE_ACK) == 1; }));
        EXPECT_LE(frame.ddeCommands.size(), before + 1);
        const cDdeClient::cRecord ack = client.records[0];
        EXPECT_EQ(reinterpret_cast<WPARAM>(frame.GetHandle()), ack.wParam);
        UINT_PTR status = 0, handle = 0;
        ASSERT_TRUE(::UnpackDDElParam(WM_DDE_ACK, ack.lParam, &status, &handle));
        ::FreeDDElParam(WM_DDE_ACK, ack.lParam);
        EXPECT_EQ(0x8000u, status);
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(block), handle);
    }

    cTestFrame frame;
    cDdeClient client;
};

TEST_F(FrameDde, TheNameUnderTestIsTheTestProgramsTitle)
{
    const Container::cWideString title =
        Storage::GetFileTitlePart(Window::GetToolkitGlobals().application->GetPath().GetBuffer());
    ASSERT_GT(title.GetLength(), 0);
    EXPECT_EQ(0, ::lstrcmpiW(L"frame_tests", Container::ToWin32(title.GetBuffer())));
}

TEST_F(FrameDde, InitiateIsAnsweredForTheProgramNameInAnyCaseAndAnyTopic)
{
    const struct
    {
        const wchar_t* application;
        const wchar_t* topic;
        bool answered;
    } cases[] = {
        {L"FRAME_TESTS", L"system", true},
        {L"frame_tests", L"System", true},
        {L"Frame_Tests", L"another topic", true},
        {L"Kestrawindle", L"system", false},
        {nullptr, L"system", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.application != nullptr ? std::string(c.application, c.application + wcslen(c.application))
                                              : std::string("(none)"));
        // The acknowledgement is sent: it is there when the initiate returns.
        const ATOM probe = c.application != nullptr ? ::GlobalAddAtomW(c.application) : 0;
        const std::vector<cDdeClient::cRecord> acks = Initiate(c.application, c.topic);
        ASSERT_EQ(c.answered ? 1u : 0u, acks.size());
        if (c.answered) {
            EXPECT_EQ(reinterpret_cast<WPARAM>(frame.GetHandle()), acks[0].wParam);
            EXPECT_EQ(probe, LOWORD(acks[0].lParam));  // peers see the same atom value
        }
        if (probe != 0)
            ::GlobalDeleteAtom(probe);
    }
}

TEST_F(FrameDde, AcknowledgementNamesTheSystemTopicWithAtomsOfItsOwn)
{
    const ATOM app = ::GlobalAddAtomW(L"FRAME_TESTS");
    const ATOM system = ::GlobalAddAtomW(L"system");
    ::SendMessageW(frame.GetHandle(), WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client.GetHandle()),
                   MAKELPARAM(app, ::GlobalAddAtomW(L"other")));
    ASSERT_EQ(1u, client.Count(WM_DDE_ACK));
    const LPARAM ack = client.records[0].lParam;
    EXPECT_EQ(0, ::lstrcmpiW(L"system", AtomName(HIWORD(ack)).c_str()));
    EXPECT_EQ(0, ::lstrcmpiW(L"frame_tests", AtomName(LOWORD(ack)).c_str()));
    // The client deletes the acknowledgement's atoms, as a DDE client does; its own still resolve.
    ::GlobalDeleteAtom(LOWORD(ack));
    ::GlobalDeleteAtom(HIWORD(ack));
    EXPECT_EQ(0, ::lstrcmpiW(L"FRAME_TESTS", AtomName(app).c_str()));
    EXPECT_EQ(0, ::lstrcmpiW(L"system", AtomName(system).c_str()));
    ::GlobalDeleteAtom(app);
    ::GlobalDeleteAtom(system);
    ::GlobalDeleteAtom(::GlobalFindAtomW(L"other"));
}

TEST_F(FrameDde, ExecuteIsAcknowledgedAndPassedToTheOpenRequest)
{
    const wchar_t command[] = L"[open(\"C:\\x.jpg\")]";
    HGLOBAL block = Block(command, sizeof(command));
    Execute(block);
    ASSERT_EQ(1u, frame.ddeCommands.size());
    EXPECT_EQ(u"[open(\"C:\\x.jpg\")]", frame.ddeCommands[0]);

    // A disabled frame (a modal dialog over it) acknowledges and drops the request.
    ::EnableWindow(frame.GetHandle(), FALSE);
    Execute(block);
    EXPECT_EQ(1u, frame.ddeCommands.size());
    ::EnableWindow(frame.GetHandle(), TRUE);
    ::GlobalFree(block);
}

TEST_F(FrameDde, ExecuteTextEndsAtTheBlocksEndWithoutATerminatingZero)
{
    const wchar_t unterminated[] = {L'[', L'o', L'p', L'e', L'n', L']'};
    HGLOBAL block = Block(unterminated, sizeof(unterminated));
    const size_t units = ::GlobalSize(block) / sizeof(wchar_t);
    Execute(block);
    ASSERT_EQ(1u, frame.ddeCommands.size());
    EXPECT_EQ(units, frame.ddeCommands[0].size());
    EXPECT_EQ(u"[open]", frame.ddeCommands[0].substr(0, 6));
    ::GlobalFree(block);
}

TEST_F(FrameDde, TerminateIsEchoed)
{
    ::SendMessageW(frame.GetHandle(), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client.GetHandle()), 0);
    ASSERT_TRUE(UiTest::PumpUntil([this] { return client.Count(WM_DDE_TERMINATE) == 1; }));
    EXPECT_EQ(reinterpret_cast<WPARAM>(frame.GetHandle()), client.records[0].wParam);
    EXPECT_EQ(0, client.records[0].lParam);
}

}  // namespace
