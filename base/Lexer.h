#pragma once
// The tokenizer of the data language, shared by the data-language parser and the language-file parser.

#include <cstdint>
#include <string>

#include "base/WideString.h"

namespace AS {

// Cuts a UTF-16 text (not owned) into tokens. The lexer keeps one lookahead character: the character read last
// and not yet consumed by a token. Advance reports the end of the text (kEnd) as soon as every character has
// been read, without scanning the lookahead: a last character that directly follows the previous token is not
// reported as a token of its own. Every saved document ends with ";" and a line end, so this never cuts one.
//
// Token texts grow with the text: an identifier, number or string is read whole however long it is.
class cLexer {
public:
    // Token codes.
    enum : int32_t {
        kOpenParen = 3,    // (
        kCloseParen = 4,   // )
        kOpenBracket = 5,  // [
        kCloseBracket = 6, // ]
        kOpenBrace = 7,    // {
        kCloseBrace = 8,   // }
        kEquals = 9,       // =
        kSlash = 10,       // a single /
        kComma = 11,       // ,
        kMinus = 12,       // - not followed by a digit
        kDot = 13,         // .
        kSemicolon = 14,   // ;
        kIdentifier = 15,
        kInteger = 16,
        kReal = 17,
        kTrue = 18,
        kFalse = 19,
        kString = 20,
        kEnd = 21,
        kUnknown = 22, // any other character, or an unterminated string
    };

    cLexer() = default;
    virtual ~cLexer();

    cLexer(const cLexer&) = delete;
    cLexer& operator=(const cLexer&) = delete;

    // Sets the lexer over `size` characters of `data` (kept, not copied): position and line 0, the first
    // character loaded as the lookahead when the text is not empty, the current token cleared.
    void SetText(const char16_t* data, int32_t size);

    // Reads the next token and returns its code: kEnd with an empty text when every character has been read,
    // otherwise the scanned token, its characters in GetText (for a string its contents, escapes resolved).
    int32_t Advance();
    // The scanner behind Advance, starting from the lookahead character.
    int32_t NextToken();

    // Every character has been read.
    virtual bool AtEnd() const { return m_position >= m_size; }
    // The character at the position, which then moves on by one. Only called when AtEnd is false.
    virtual char16_t NextChar() { return m_data[m_position++]; }

    int32_t GetCode() const { return m_code; }
    const Container::cWideString& GetText() const { return m_text; }
    // Line feeds seen so far.
    int32_t GetLine() const { return m_line; }

private:
    int32_t Scan();
    int32_t ScanString();
    int32_t ScanNumber();
    // Reads digits into the buffer; true when a character that is not a digit ended them (it is then the
    // lookahead), false at the end of the text.
    bool ScanDigits();
    // Loads the next character as the lookahead when one is left.
    void LoadNext()
    {
        if (!AtEnd())
            m_current = NextChar();
    }

    const char16_t* m_data = nullptr;
    int32_t m_size = 0;
    int32_t m_position = 0;
    int32_t m_code = 0;
    Container::cWideString m_text;
    char16_t m_current = 0;
    int32_t m_line = 0;
    // The characters of the token being scanned.
    std::u16string m_buffer;
};

} // namespace AS
