// The update check's exchange and thread against a server on this machine (127.0.0.1): the bytes sent, the
// version compared, and every way the exchange ends (refused, silent, endless) within its limits.
#include "app/UpdateCheck.h"
#include "app/UpdateCheckThread_win.h"
#include "tests/app/LoopbackServer_win.h"
#include "uitest/UiTest.h"

#include <windows.h>

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so the timing checks do not follow changes of the wall clock.
int64_t MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The port of a socket that was bound and closed again: nothing listens there.
uint16_t ClosedPort()
{
    cLoopbackServer server(cLoopbackServer::Mode::Silent);
    return server.GetPort();
}

// Builds the bytes the check should send for that server and version. If NarrowRequest refuses,
// the string stays empty and the comparison with the server's bytes fails.
std::string ExpectedRequest(const std::u16string& server, const char16_t* version)
{
    std::string bytes;
    NarrowRequest(BuildUpdateRequest(FormatUpdateAddress(server.c_str(), u"Kestrawindle", version).GetText()),
                  bytes);
    return bytes;
}

} // namespace

TEST(UpdateExchange, ANewerVersionIsFoundAndTheRequestIsExact)
{
    // Offered versions above, equal to and below 1.9.5.0. Each row runs against a fresh server.
    const struct {
        const char* offered;
        bool newer;
    } cases[] = {{"2.0.0.0", true}, {"1.9.5.0", false}, {"1.9.4.9", false}};
    for (const auto& c : cases) {
        cLoopbackServer server(cLoopbackServer::Mode::Reply, cLoopbackServer::ReplyWithVersion(c.offered));
        ASSERT_TRUE(server.IsListening());
        cUpdateReply reply;
        EXPECT_TRUE(CheckForUpdate(reply, u"Kestrawindle", u"1.9.5.0", server.GetAddress().c_str()));
        EXPECT_EQ(reply.newer, c.newer) << c.offered;
        // Every offered version is seven characters long, so c.offered + 7 widens the whole text.
        EXPECT_EQ(std::u16string(reply.versionText.GetText()), std::u16string(c.offered, c.offered + 7));
        // The reply's url is only reported; nothing here opens it.
        EXPECT_EQ(std::u16string(reply.url.GetText()), u"http://127.0.0.1/never-opened.exe");
        // One check makes exactly one connection.
        EXPECT_EQ(server.GetConnections(), 1);
        EXPECT_EQ(server.GetRequest(), ExpectedRequest(server.GetAddress(), u"1.9.5.0"));
    }
    // Pins ExpectedRequest itself to the literal request, so the comparisons above rest on known
    // bytes.
    EXPECT_EQ(ExpectedRequest(u"http://127.0.0.1:8", u"1.9.5.0"),
              "GET http://127.0.0.1:8/checkupdate.php?app=Kestrawindle&version=1.9.5.0 HTTP/1.0\r\nFrom: \r\n"
              "Referer: Tarvik Application\r\nUser-Agent: Tarvik Update Client Ver 0.1\r\n\r\n");
}

TEST(UpdateExchange, ARefusedPortOrABadAddressFailsAtOnce)
{
    // A port with nothing listening. The other two addresses lack the scheme or the host and fail
    // before any connection.
    const std::string port = std::to_string(ClosedPort());
    const std::u16string refused = u"http://127.0.0.1:" + std::u16string(port.begin(), port.end());
    for (const std::u16string& server : {refused, std::u16string(u"127.0.0.1"), std::u16string(u"http://:80")}) {
        const Clock::time_point start = Clock::now();
        cUpdateReply reply;
        EXPECT_FALSE(CheckForUpdate(reply, u"Kestrawindle", u"1.0.0.0", server.c_str()));
        // Each failure must come back quickly instead of running into a time limit.
        EXPECT_LT(MillisecondsSince(start), 5000) << "well within the 10 s limit";
        EXPECT_FALSE(reply.newer);
    }
}

TEST(UpdateExchange, ASilentServerEndsTheExchangeAtTheTimeLimit)
{
    cLoopbackServer server(cLoopbackServer::Mode::Silent);
    const Clock::time_point start = Clock::now();
    cUpdateReply reply;
    // The last argument is the exchange's time limit in milliseconds. Connecting counts as the
    // check taking place, so the result is true although no reply ever came.
    EXPECT_TRUE(CheckForUpdate(reply, u"Kestrawindle", u"1.0.0.0", server.GetAddress().c_str(), 500))
        << "connected: the check took place";
    const int64_t elapsed = MillisecondsSince(start);
    // 450 leaves room for timer granularity below the 500 ms limit. 3000 shows that the limit, and
    // not something longer, ended the wait.
    EXPECT_GE(elapsed, 450);
    EXPECT_LT(elapsed, 3000);
    EXPECT_FALSE(reply.newer);
    // The whole request was sent before the silence began.
    EXPECT_EQ(server.GetRequest(), ExpectedRequest(server.GetAddress(), u"1.0.0.0"));
}

TEST(UpdateExchange, AnEndlessHeaderLineStopsAtItsLimit)
{
    cLoopbackServer server(cLoopbackServer::Mode::EndlessHeader);
    const Clock::time_point start = Clock::now();
    cUpdateReply reply;
    // The connection was made, so the result is true, and the header line limit ends the reading
    // quickly. No version comes out of an unfinished header.
    EXPECT_TRUE(CheckForUpdate(reply, u"Kestrawindle", u"1.0.0.0", server.GetAddress().c_str()));
    EXPECT_LT(MillisecondsSince(start), 5000) << "ended by the limit, not by the time";
    EXPECT_FALSE(reply.newer);
    EXPECT_TRUE(reply.versionText.IsEmpty());
}

TEST(UpdateCheckThread, PostsTheNoticeToItsWindowAsItsLastAct)
{
    UiTest::EnsureToolkit();
    cLoopbackServer server(cLoopbackServer::Mode::Reply, cLoopbackServer::ReplyWithVersion("2.0.0.0"));
    // A message-only window (HWND_MESSAGE) receives the thread's WM_COMMAND without anything being
    // shown.
    HWND notify = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(notify, nullptr);
    cUpdateCheckThread thread;
    ASSERT_TRUE(thread.Start(notify, u"Kestrawindle", u"1.9.5.0", server.GetAddress().c_str()));
    // A second Start while the first check still runs returns false.
    EXPECT_FALSE(thread.Start(notify, u"Kestrawindle", u"1.9.5.0", server.GetAddress().c_str())) << "one at a time";
    MSG message = {};
    bool noticed = false;
    // Pumps the queue for up to 10 s, and the filter notes the WM_COMMAND that arrives for the
    // window.
    UiTest::PumpUntil([&] { return noticed; }, 10000, [&](MSG& seen) {
        if (seen.hwnd == notify && seen.message == WM_COMMAND) {
            message = seen;
            noticed = true;
        }
        return false;
    });
    ASSERT_TRUE(noticed);
    EXPECT_EQ(message.wParam, WPARAM(32978));
    EXPECT_EQ(message.lParam, 0);
    // The post is the thread's last act, so Finish must see the thread end within 5 s, after which
    // HasThread is false.
    EXPECT_TRUE(thread.Finish(5000));
    EXPECT_FALSE(thread.HasThread());
    // The reply is read only after Finish, once the thread has ended.
    EXPECT_TRUE(thread.GetReply().newer);
    EXPECT_EQ(std::u16string(thread.GetReply().versionText.GetText()), u"2.0.0.0");
    ::DestroyWindow(notify);
}

TEST(UpdateCheckThread, ItsDestructorCancelsAStalledExchange)
{
    cLoopbackServer server(cLoopbackServer::Mode::Silent);
    auto thread = std::make_unique<cUpdateCheckThread>();
    // A null window: this check has nowhere to post.
    ASSERT_TRUE(thread->Start(nullptr, u"Kestrawindle", u"1.0.0.0", server.GetAddress().c_str()));
    // Waiting for the connection makes sure the exchange is stalled on the silent server before
    // the destructor runs.
    ASSERT_TRUE(server.WaitForConnection(10000));
    const Clock::time_point start = Clock::now();
    // Destroying the object must end the stalled exchange in under 2 s.
    thread.reset();
    EXPECT_LT(MillisecondsSince(start), 2000) << "cancelled well within the 5000 ms grace";
}
