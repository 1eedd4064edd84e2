#pragma once
// A stand-in for the update server on a thread of the test program: it listens on 127.0.0.1 at a port the system
// picks, records each request up to its empty line and answers as its mode says. Nothing leaves the machine.
#include <winsock2.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class cLoopbackServer {
public:
    enum class Mode {
        Reply,          // sends the reply and closes
        Silent,         // never answers; holds the connection until the client or the server closes it
        EndlessHeader,  // sends one header line without end until the client closes
    };

    explicit cLoopbackServer(Mode mode, std::string reply = std::string());
    // Stops listening, closes what is open and joins the thread.
    ~cLoopbackServer();

    cLoopbackServer(const cLoopbackServer&) = delete;
    cLoopbackServer& operator=(const cLoopbackServer&) = delete;

    // False when the server could not listen.
    bool IsListening() const { return m_listener != INVALID_SOCKET; }
    uint16_t GetPort() const { return m_port; }
    // "http://127.0.0.1:<port>".
    std::u16string GetAddress() const;
    // A reply of a plain header and the data-language body naming the version.
    static std::string ReplyWithVersion(const char* version);

    int32_t GetConnections() const { return m_connections.load(); }
    // The bytes of the first request, up to and with its empty line.
    std::string GetRequest() const;
    // How many bytes the endless header sent before the client closed.
    size_t GetSent() const { return m_sent.load(); }
    // Waits until the server has accepted a connection; false after timeoutMs.
    bool WaitForConnection(uint32_t timeoutMs) const;

private:
    void Serve();
    void Answer(SOCKET client);

    Mode m_mode;
    std::string m_reply;
    SOCKET m_listener = INVALID_SOCKET;
    uint16_t m_port = 0;
    bool m_started = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int32_t> m_connections{0};
    std::atomic<size_t> m_sent{0};
    mutable std::mutex m_mutex;
    std::string m_request;
    std::thread m_thread;
};
