/*
 * Reads the server's HTTP reply in pieces: Feed skips the header byte by byte, counting line and
 * total sizes, then gathers the body up to a NUL. Finish parses that body and compares versions.
 * The state runs Header, Body, then Ended or Refused.
 */
#include "app/UpdateReplyReader.h"
#include "app/Version.h"
#include "base/AslLanguage.h"
#include "base/LanguageAccessor.h"

#include <cstring>
#include <new>

bool cUpdateReplyReader::Feed(const uint8_t* bytes, size_t size)
{
    size_t at = 0;
    while (m_state == State::Header && at < size) {
        const uint8_t byte = bytes[at++];
        // The counts include the current byte, so a header line of exactly kMaxHeaderLine bytes
        // passes and one more byte refuses the reply.
        if (++m_headerSize > kMaxHeader || ++m_lineSize > kMaxHeaderLine) {
            m_state = State::Refused;
            break;
        }
        if (byte == '\n') {
            // Only a two-byte line of CR then LF ends the header; a bare LF line has size 1, and
            // the header goes on.
            m_state = m_lineIsCr && m_lineSize == 2 ? State::Body : State::Header;
            m_lineSize = 0;
            m_lineIsCr = false;
        } else {
            m_lineIsCr = m_lineSize == 1 && byte == '\r';
        }
    }
    if (m_state == State::Body && at < size) {
        const uint8_t* rest = bytes + at;
        const size_t left = size - at;
        const void* nul = std::memchr(rest, 0, left);
        const size_t take = nul ? size_t(static_cast<const uint8_t*>(nul) - rest) : left;
        // Written as a subtraction so the sum cannot overflow; m_body never exceeds kMaxBody, so
        // the difference never wraps.
        if (take > kMaxBody - m_body.size()) {
            m_state = State::Refused;
        } else {
            try {
                m_body.append(reinterpret_cast<const char*>(rest), take);
            } catch (const std::bad_alloc&) {
                m_state = State::Refused;
            }
            if (nul && m_state == State::Body)
                m_state = State::Ended;
        }
    }
    return m_state == State::Header || m_state == State::Body;
}

void cUpdateReplyReader::Finish(const char16_t* sentVersion, cUpdateReply& reply) const
{
    if (m_state == State::Refused)
        return;
    cUpdateReply result;
    try {
        // Each byte becomes the character of the same code: byte 0xE9 gives U+00E9.
        std::u16string text(m_body.size(), u'\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = char16_t(uint8_t(m_body[i]));
        AS::cLanguage document;
        document.Parse(text.data(), int32_t(text.size()));
        cLanguageAccessor accessor;
        accessor.Attach(document.GetRoot());
        Container::cWideString app;
        accessor.GetRoot()->ExchangeString(u"app", app);
        accessor.GetRoot()->ExchangeString(u"url", result.url);
        accessor.GetRoot()->ExchangeString(u"version", result.versionText);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (sentVersion && *sentVersion) {
        cVersion sent, offered;
        sent.Parse(sentVersion);
        offered.Parse(result.versionText.GetText());
        result.newer = sent.Compare(offered) < 0;
    }
    reply = result;
}

bool ParseUpdateReply(const uint8_t* bytes, size_t size, const char16_t* sentVersion, cUpdateReply& reply)
{
    cUpdateReplyReader reader;
    reader.Feed(bytes, size);
    // Feed's return is ignored, since the whole reply comes at once; only a refusal matters.
    if (reader.IsRefused())
        return false;
    reader.Finish(sentVersion, reply);
    return true;
}
