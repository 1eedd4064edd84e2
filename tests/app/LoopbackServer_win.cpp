/*
 * Runs a small HTTP-like TCP server for tests on the loopback address. The constructor binds to a
 * port the system picks, reads that port back and starts one thread in Serve. Serve accepts
 * clients one after another and hands each to Answer, which reads the request up to its blank line
 * and then replies, stays silent or streams one endless header line, as the mode says. Every wait
 * goes through Ready's 50 ms select, so the thread sees m_stop within about that time and the
 * destructor can join it.
 */
#include "tests/app/LoopbackServer_win.h"

#include <windows.h>

#include <chrono>
#include <string>

namespace {

// Waits up to 50 ms until the socket is readable (or writable); the servers look at their stop flag in between.
bool Ready(SOCKET socket, bool write)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(socket, &set);
    timeval wait = {0, 50000};
    // Winsock ignores select's first argument. A result above zero means ready; a timeout (0) or
    // an error (negative) both give false.
    return ::select(0, write ? nullptr : &set, write ? &set : nullptr, nullptr, &wait) > 0;
}

}  // namespace

cLoopbackServer::cLoopbackServer(Mode mode, std::string reply) : m_mode(mode), m_reply(std::move(reply))
{
    WSADATA data;
    // m_started records success so the destructor calls WSACleanup only to balance a successful
    // WSAStartup.
    m_started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    if (!m_started)
        return;
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes bind take a free port; getsockname below writes the chosen port back into
    // address.
    address.sin_port = 0;
    int size = sizeof(address);
    if (listener == INVALID_SOCKET || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 4) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // On any failure m_listener stays INVALID_SOCKET, so IsListening reports false and no
        // thread starts.
        if (listener != INVALID_SOCKET)
            ::closesocket(listener);
        return;
    }
    m_listener = listener;
    m_port = ntohs(address.sin_port);
    // The thread starts last, once m_listener and m_port hold their final values, since Serve
    // reads them.
    m_thread = std::thread([this] { Serve(); });
}

cLoopbackServer::~cLoopbackServer()
{
    // The flag is set before the join; Serve and Answer test it between their 50 ms waits and
    // return.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    // The listener is closed only after the join, so the thread never selects or accepts on a
    // closed socket.
    if (m_listener != INVALID_SOCKET)
        ::closesocket(m_listener);
    if (m_started)
        ::WSACleanup();
}

std::u16string cLoopbackServer::GetAddress() const
{
    const std::string port = std::to_string(m_port);
    return u"http://127.0.0.1:" + std::u16string(port.begin(), port.end());
}

std::string cLoopbackServer::ReplyWithVersion(const char* version)
{
    return std::string("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n") +
           "Update = { app = \"Kestrawindle\", url = \"http://127.0.0.1/never-opened.exe\", version = \"" + version +
           "\" };";
}

std::string cLoopbackServer::GetRequest() const
{
    std::lock_guard<std::mutex> held(m_mutex);
    return m_request;
}

bool cLoopbackServer::WaitForConnection(uint32_t timeoutMs) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Polls every 5 ms; Serve counts a client before Answer reads anything, so true means
    // accepted, not yet answered.
    while (m_connections.load() == 0) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        ::Sleep(5);
    }
    return true;
}

void cLoopbackServer::Serve()
{
    while (!m_stop) {
        if (!Ready(m_listener, false))
            continue;
        SOCKET client = ::accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            continue;
        ++m_connections;
        Answer(client);
        ::closesocket(client);
    }
}

void cLoopbackServer::Answer(SOCKET client)
{
    // The request, up to its empty line or the client's close.
    std::string request;
    char buffer[1024];
    // Reading ends at the first blank line, when recv reports close or failure, or on stop; a
    // partial request is still recorded.
    while (!m_stop && request.find("\r\n\r\n") == std::string::npos) {
        if (!Ready(client, false))
            continue;
        const int count = ::recv(client, buffer, int(sizeof(buffer)), 0);
        if (count <= 0)
            break;
        request.append(buffer, size_t(count));
    }
    {
        std::lock_guard<std::mutex> held(m_mutex);
        // Serve counted this connection before calling Answer, so 1 means the first client; later
        // requests leave m_request alone.
        if (m_connections.load() == 1)
            m_request = request;
    }
    switch (m_mode) {
    case Mode::Reply:
        for (size_t sent = 0; sent < m_reply.size() && !m_stop;) {
            const int count = ::send(client, m_reply.data() + sent, int(m_reply.size() - sent), 0);
            if (count <= 0)
                break;
            sent += size_t(count);
        }
        break;
    case Mode::Silent:
        // Until the client closes or the server stops.
        while (!m_stop) {
            if (Ready(client, false) && ::recv(client, buffer, int(sizeof(buffer)), 0) <= 0)
                break;
        }
        break;
    case Mode::EndlessHeader: {
        // The line never gets its CRLF, so the client never reaches the end of the headers.
        const std::string line = "HTTP/1.0 200 OK\r\nX-Long: " + std::string(4096, 'a');
        ::send(client, line.data(), int(line.size()), 0);
        m_sent += line.size();
        const std::string more(4096, 'a');
        while (!m_stop) {
            if (!Ready(client, true))
                continue;
            // Sends only when select reports the socket writable, so a full buffer costs a 50 ms
            // wait and the loop still sees m_stop.
            const int count = ::send(client, more.data(), int(more.size()), 0);
            if (count <= 0)
                break;
            m_sent += size_t(count);
        }
        break;
    }
    }
}
