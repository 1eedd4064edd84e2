/*
 * Hand-written scanner over UTF-16 text. SetText primes one lookahead character, and each Advance
 * runs Scan from that lookahead, collecting the token's characters in m_buffer before copying them
 * into m_text. Scan dispatches on the lookahead to comments, strings, numbers, identifiers,
 * punctuation or unknown characters, counting line feeds in m_line as it goes. The helpers stop at
 * the first character that does not match and leave it as the new lookahead, so the next Scan
 * starts there.
 */
#include "base/Lexer.h"

namespace AS {
namespace {

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool IsIdentifierStart(char16_t ch)
{
    // Every unit from 128 upward counts as a letter, so non-ASCII text, surrogates included, forms
    // identifiers.
    return ch >= 128 || ch == u'_' || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

bool IsIdentifierChar(char16_t ch)
{
    return IsIdentifierStart(ch) || IsDigit(ch);
}

bool IsSpace(char16_t ch)
{
    // Line feed is left out because Scan counts it as a line before skipping it.
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\v' || ch == u'\f';
}

int32_t SingleCharToken(char16_t ch)
{
    switch (ch) {
    case u'(':
        return cLexer::kOpenParen;
    case u')':
        return cLexer::kCloseParen;
    case u'[':
        return cLexer::kOpenBracket;
    case u']':
        return cLexer::kCloseBracket;
    case u'{':
        return cLexer::kOpenBrace;
    case u'}':
        return cLexer::kCloseBrace;
    case u'=':
        return cLexer::kEquals;
    case u',':
        return cLexer::kComma;
    case u'.':
        return cLexer::kDot;
    case u';':
        return cLexer::kSemicolon;
    default:
        // 0 is no token code, so the test in Scan treats it as not punctuation.
        return 0;
    }
}

} // namespace

cLexer::~cLexer() = default;

void cLexer::SetText(const char16_t* data, int32_t size)
{
    m_data = data;
    // A null pointer or a non-positive size gives an empty text, on which the first Advance
    // returns kEnd.
    m_size = data && size > 0 ? size : 0;
    m_position = 0;
    m_line = 0;
    m_code = 0;
    m_current = 0;
    m_text.Free();
    LoadNext();
}

int32_t cLexer::Advance()
{
    m_buffer.clear();
    if (AtEnd()) {
        m_code = kEnd;
        m_text.Free();
        return m_code;
    }
    m_code = NextToken();
    if (m_code == kEnd)
        m_text.Free();
    else
        m_text.AssignN(m_buffer.data(), int32_t(m_buffer.size()));
    return m_code;
}

int32_t cLexer::NextToken()
{
    m_buffer.clear();
    return Scan();
}

int32_t cLexer::Scan()
{
    for (;;) {
        const char16_t ch = m_current;
        if (ch == u'\n') {
            ++m_line;
        } else if (const int32_t code = SingleCharToken(ch)) {
            m_buffer.push_back(ch);
            LoadNext();
            return code;
        } else if (ch == u'/') {
            // A slash not followed by a second slash is a kSlash; the character read after it is
            // already loaded and becomes the lookahead.
            if (AtEnd()) {
                m_buffer.push_back(ch);
                return kSlash;
            }
            m_current = NextChar();
            if (m_current != u'/') {
                m_buffer.push_back(ch);
                return kSlash;
            }
            // A comment runs up to and including the next line feed.
            for (;;) {
                // A comment that runs to the end of the text ends the scan.
                if (AtEnd())
                    return kEnd;
                m_current = NextChar();
                if (m_current == u'\n') {
                    ++m_line;
                    break;
                }
            }
        } else if (ch == u'"') {
            return ScanString();
        } else if (ch == u'-') {
            m_buffer.push_back(ch);
            // A '-' followed by a digit starts a negative number, and the '-' stays in the buffer;
            // e.g. "-12" gives kInteger with the text "-12".
            if (AtEnd())
                return kMinus;
            m_current = NextChar();
            if (!IsDigit(m_current))
                return kMinus;
            return ScanNumber();
        } else if (IsIdentifierStart(ch)) {
            m_buffer.push_back(ch);
            for (;;) {
                if (AtEnd())
                    break;
                m_current = NextChar();
                if (!IsIdentifierChar(m_current))
                    break;
                m_buffer.push_back(m_current);
            }
            // true and false are keywords only in lower case; "True" stays an identifier.
            if (m_buffer == u"true")
                return kTrue;
            if (m_buffer == u"false")
                return kFalse;
            return kIdentifier;
        } else if (IsDigit(ch)) {
            return ScanNumber();
        } else if (!IsSpace(ch)) {
            m_buffer.push_back(ch);
            LoadNext();
            return kUnknown;
        }
        // Skip the character: it stays the lookahead at the end of the text.
        if (AtEnd())
            return kEnd;
        m_current = NextChar();
    }
}

int32_t cLexer::ScanString()
{
    // The lookahead is the opening quote.
    for (;;) {
        // An unterminated string returns kUnknown, and Advance gives it the characters read so far
        // as its text.
        if (AtEnd())
            return kUnknown;
        char16_t ch = NextChar();
        if (ch == u'"')
            break;
        if (ch == u'\n')
            ++m_line;
        if (ch == u'\\') {
            if (AtEnd())
                return kUnknown;
            const char16_t escaped = NextChar();
            switch (escaped) {
            case u'"':
            case u'\\':
            case u'|':
                ch = escaped;
                break;
            case u'b':
                ch = 8;
                break;
            case u'n':
                ch = 10;
                break;
            case u'r':
                ch = 13;
                break;
            case u't':
                ch = 9;
                break;
            default:
                // Any other escaped character is dropped; the backslash stays.
                if (escaped == u'\n')
                    ++m_line;
                break;
            }
        }
        m_buffer.push_back(ch);
    }
    LoadNext();
    return kString;
}

int32_t cLexer::ScanNumber()
{
    // The lookahead is the first digit; a leading '-' is already in the buffer.
    m_buffer.push_back(m_current);
    // The fraction is looked for only when a non-digit ended the digits: "3.25" gives kReal, and
    // "3.;" gives kReal "3." with no digits after the dot.
    if (!ScanDigits() || m_current != u'.')
        return kInteger;
    m_buffer.push_back(m_current);
    ScanDigits();
    return kReal;
}

bool cLexer::ScanDigits()
{
    for (;;) {
        if (AtEnd())
            return false;
        m_current = NextChar();
        if (!IsDigit(m_current))
            return true;
        m_buffer.push_back(m_current);
    }
}

} // namespace AS
