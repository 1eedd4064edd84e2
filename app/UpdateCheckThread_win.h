#pragma once
// The daily update check's thread: one HTTP/1.0 exchange with the update server and, when the server names a
// newer version, the command ID_UPDATE_AVAILABLE posted to the window that started it. The reply is outside
// input: it is read with size limits, its address is kept and never opened, and nothing is downloaded or run.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "app/UpdateReplyReader.h"
#include "base/Thread.h"

// The whole exchange's time limit.
constexpr uint32_t kUpdateExchangeTimeoutMs = 10000;

// Looks the server's host up: a dotted IPv4 address directly, a name through the resolver (its first IPv4
// address). ipv4 takes the address in network byte order, port the server's port. False when the address has no
// "http://", an empty host or a bad port, or the lookup fails.
bool ResolveUrlHost(const char16_t* address, uint32_t& ipv4, uint16_t& port);

// The exchange: connects to the server, sends the request for the program and version, reads the reply and
// fills `reply`. The exchange ends after `timeoutMs`, or soon after `cancel` becomes true; a reply that breaks
// a size limit, or that cannot be read, leaves `reply` as it was. False only when no connection could be made.
bool CheckForUpdate(cUpdateReply& reply, const char16_t* program, const char16_t* version, const char16_t* server,
                    uint32_t timeoutMs = kUpdateExchangeTimeoutMs, const std::atomic<bool>* cancel = nullptr);

class cUpdateCheckThread : public Thread::cThread {
public:
    cUpdateCheckThread();
    // Cancels a running exchange and waits for the thread (5000 ms at most); a thread that is still in the
    // resolver then is let go: what it uses lives in a block it shares, and it ends with its lookup or the
    // process. A thread is never terminated (in the socket layer or the heap that could hang the process).
    ~cUpdateCheckThread() override;

    // Starts the check for the program and version against the server; the notice goes to `notify` (none when
    // null). False when a thread exists already or cannot be made.
    bool Start(HWND notify, const char16_t* program, const char16_t* version, const char16_t* server,
               uint32_t timeoutMs = kUpdateExchangeTimeoutMs);
    // Waits up to timeoutMs for the thread to end; true when none is left (its handle is then closed).
    bool Finish(uint32_t timeoutMs);
    // The reply as far as the exchange has come (complete once the notice was posted).
    cUpdateReply GetReply() const;

    uint32_t Run() override;

private:
    struct cShared;
    std::shared_ptr<cShared> m_shared;
};
