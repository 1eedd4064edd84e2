#include <winsock2.h>
#include <ws2tcpip.h>

#include "app/UpdateCheckThread_win.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "app/UpdateCheck.h"
#include "base/Event.h"
#include "resources/ResourceIds.h"

namespace {

// How often a wait on the socket looks at the cancel flag.
constexpr ULONGLONG kSliceMs = 50;

// Winsock for one exchange.
class cWinsock {
public:
    cWinsock()
    {
        WSADATA data;
        m_started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~cWinsock()
    {
        if (m_started)
            ::WSACleanup();
    }
    cWinsock(const cWinsock&) = delete;
    cWinsock& operator=(const cWinsock&) = delete;
    bool IsStarted() const { return m_started; }

private:
    bool m_started = false;
};

// A socket closed with its object.
class cSocket {
public:
    explicit cSocket(SOCKET socket) : m_socket(socket) {}
    ~cSocket()
    {
        if (m_socket != INVALID_SOCKET)
            ::closesocket(m_socket);
    }
    cSocket(const cSocket&) = delete;
    cSocket& operator=(const cSocket&) = delete;
    SOCKET Get() const { return m_socket; }

private:
    SOCKET m_socket;
};

enum class cWait { Ready, Failed, Stopped };

// Waits until the socket can be read (or written) in short slices, so that the deadline and the cancel flag are
// seen. Stopped: the deadline passed or the exchange was cancelled.
cWait WaitForSocket(SOCKET socket, bool write, ULONGLONG deadline, const std::atomic<bool>* cancel)
{
    for (;;) {
        if (cancel != nullptr && cancel->load())
            return cWait::Stopped;
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline)
            return cWait::Stopped;
        const ULONGLONG slice = std::min(deadline - now, kSliceMs);
        fd_set ready, failed;
        FD_ZERO(&ready);
        FD_ZERO(&failed);
        FD_SET(socket, &ready);
        FD_SET(socket, &failed);  // a connection that fails is reported here
        timeval wait = {0, long(slice * 1000)};
        const int count = ::select(0, write ? nullptr : &ready, write ? &ready : nullptr, &failed, &wait);
        if (count == SOCKET_ERROR)
            return cWait::Failed;
        if (count > 0)
            return FD_ISSET(socket, &failed) ? cWait::Failed : cWait::Ready;
    }
}

// Connects the non-blocking socket within the deadline.
bool Connect(SOCKET socket, uint32_t ipv4, uint16_t port, ULONGLONG deadline, const std::atomic<bool>* cancel)
{
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = ipv4;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) == 0)
        return true;
    if (::WSAGetLastError() != WSAEWOULDBLOCK || WaitForSocket(socket, true, deadline, cancel) != cWait::Ready)
        return false;
    int error = 0;
    int size = sizeof(error);
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0 && error == 0;
}

// Sends every byte within the deadline; false when the connection failed or the time ran out.
bool SendAll(SOCKET socket, const std::string& bytes, ULONGLONG deadline, const std::atomic<bool>* cancel)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        if (WaitForSocket(socket, true, deadline, cancel) != cWait::Ready)
            return false;
        const int count = ::send(socket, bytes.data() + sent, int(std::min<size_t>(bytes.size() - sent, 65536)), 0);
        if (count == SOCKET_ERROR) {
            if (::WSAGetLastError() == WSAEWOULDBLOCK)
                continue;
            return false;
        }
        sent += size_t(count);
    }
    return true;
}

}  // namespace

bool ResolveUrlHost(const char16_t* address, uint32_t& ipv4, uint16_t& port)
{
    cServerAddress server;
    if (!SplitServerAddress(address, server))
        return false;
    if (server.numeric) {
        // The four numbers in order are the address in network byte order.
        std::memcpy(&ipv4, server.ipv4, 4);
        port = server.port;
        return true;
    }
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (::getaddrinfo(server.host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    bool resolved = false;
    for (const addrinfo* entry = found; entry != nullptr && !resolved; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addr != nullptr &&
            entry->ai_addrlen >= sizeof(sockaddr_in)) {
            ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
            resolved = true;
        }
    }
    ::freeaddrinfo(found);
    if (resolved)
        port = server.port;
    return resolved;
}

bool CheckForUpdate(cUpdateReply& reply, const char16_t* program, const char16_t* version, const char16_t* server,
                    uint32_t timeoutMs, const std::atomic<bool>* cancel)
{
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    cWinsock winsock;
    if (!winsock.IsStarted())
        return false;
    uint32_t ipv4 = 0;
    uint16_t port = 0;
    std::string request;
    if (!ResolveUrlHost(server, ipv4, port) ||
        !NarrowRequest(BuildUpdateRequest(FormatUpdateAddress(server, program, version).GetText()), request))
        return false;
    cSocket socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (socket.Get() == INVALID_SOCKET)
        return false;
    u_long nonBlocking = 1;
    if (::ioctlsocket(socket.Get(), FIONBIO, &nonBlocking) != 0 ||
        !Connect(socket.Get(), ipv4, port, deadline, cancel))
        return false;

    // Connected: whatever happens from here, the check took place.
    if (!SendAll(socket.Get(), request, deadline, cancel))
        return true;
    cUpdateReplyReader reader;
    char buffer[1024];
    for (;;) {
        const cWait wait = WaitForSocket(socket.Get(), false, deadline, cancel);
        if (wait == cWait::Stopped)
            return true;  // a reply cut off by the time limit is no reply
        if (wait == cWait::Failed)
            break;
        const int count = ::recv(socket.Get(), buffer, int(sizeof(buffer)), 0);
        if (count == SOCKET_ERROR && ::WSAGetLastError() == WSAEWOULDBLOCK)
            continue;
        if (count <= 0 || !reader.Feed(reinterpret_cast<const uint8_t*>(buffer), size_t(count)))
            break;
    }
    reader.Finish(version, reply);
    return true;
}

struct cUpdateCheckThread::cShared {
    // Set by the thread once it holds its own reference to this block.
    Thread::cManualEvent took;
    std::atomic<bool> cancel{false};
    // Written before the thread starts, read-only afterwards.
    HWND notify = nullptr;
    Container::cWideString program;
    Container::cWideString version;
    Container::cWideString server;
    uint32_t timeoutMs = kUpdateExchangeTimeoutMs;
    // Written by the thread at its end.
    mutable std::mutex mutex;
    cUpdateReply reply;
};

cUpdateCheckThread::cUpdateCheckThread() : m_shared(std::make_shared<cShared>()) {}

cUpdateCheckThread::~cUpdateCheckThread()
{
    if (!HasThread())
        return;
    m_shared->cancel = true;
    if (!Join(kEndTimeoutMs)) {
        // Only the resolver can hold the thread this long. Once it holds the block it needs nothing of this
        // object, which may then go.
        m_shared->took.Wait(Thread::kInfinite);
        Detach();
    }
}

bool cUpdateCheckThread::Start(HWND notify, const char16_t* program, const char16_t* version, const char16_t* server,
                               uint32_t timeoutMs)
{
    if (HasThread())
        return false;
    auto shared = std::make_shared<cShared>();
    shared->notify = notify;
    shared->program.Assign(program ? program : u"");
    shared->version.Assign(version ? version : u"");
    shared->server.Assign(server ? server : u"");
    shared->timeoutMs = timeoutMs;
    m_shared = shared;
    return Create();
}

bool cUpdateCheckThread::Finish(uint32_t timeoutMs)
{
    return Join(timeoutMs);
}

cUpdateReply cUpdateCheckThread::GetReply() const
{
    std::lock_guard<std::mutex> held(m_shared->mutex);
    return m_shared->reply;
}

uint32_t cUpdateCheckThread::Run()
{
    // From here on the thread uses its own reference only: the object may go while the resolver holds it.
    const std::shared_ptr<cShared> shared = m_shared;
    shared->took.Set();
    cUpdateReply reply;
    const bool checked = CheckForUpdate(reply, shared->program.GetText(), shared->version.GetText(),
                                        shared->server.GetText(), shared->timeoutMs, &shared->cancel);
    {
        std::lock_guard<std::mutex> held(shared->mutex);
        shared->reply = reply;
    }
    // The notice is the thread's last act, so that whoever handles it can join the thread at once.
    if (checked && reply.newer && shared->notify != nullptr && !shared->cancel)
        ::PostMessageW(shared->notify, WM_COMMAND, ID_UPDATE_AVAILABLE, 0);
    return 0;
}
