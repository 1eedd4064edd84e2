#pragma once
// The update server's reply, read as it arrives. The reply is outside input: every part has a size limit, and a
// reply that breaks one, or cannot be parsed, is simply no newer version.
#include <cstddef>
#include <cstdint>
#include <string>
#include "base/WideString.h"

// What the program keeps of a reply.
struct cUpdateReply {
    Container::cWideString versionText;  // the reply's "version", empty when it has none
    Container::cWideString url;          // the reply's "url": kept, never opened
    bool newer = false;                  // the reply's version is above the version that was sent
};

class cUpdateReplyReader {
public:
    // A header line (its line end included), the whole header and the body may hold at most this many bytes.
    static constexpr size_t kMaxHeaderLine = 8 * 1024;
    static constexpr size_t kMaxHeader = 64 * 1024;
    static constexpr size_t kMaxBody = 64 * 1024;

    // Takes the next received bytes. The header runs up to the first line that is exactly CR LF, whatever the
    // status; the body follows and ends at its first NUL byte. False when no more bytes are wanted: the body
    // ended at a NUL, or a limit was broken (the reply is then refused).
    bool Feed(const uint8_t* bytes, size_t size);
    // A limit was broken.
    bool IsRefused() const { return m_state == State::Refused; }

    // The reply after the last bytes: the body, each byte widened to the character of the same code, parsed as
    // a data-language statement (a named or an unnamed block), whose string values "url" and "version" are
    // taken; values that are missing or of another kind leave the texts empty. `newer` is set when the sent
    // version is not empty and compares below the reply's. A refused reply leaves `reply` as it was.
    void Finish(const char16_t* sentVersion, cUpdateReply& reply) const;

private:
    enum class State { Header, Body, Ended, Refused };

    State m_state = State::Header;
    size_t m_headerSize = 0;
    size_t m_lineSize = 0;
    bool m_lineIsCr = false;  // the line so far is exactly CR
    std::string m_body;
};

// The whole reply at once: Feed, then Finish. False when the reply was refused.
bool ParseUpdateReply(const uint8_t* bytes, size_t size, const char16_t* sentVersion, cUpdateReply& reply);
