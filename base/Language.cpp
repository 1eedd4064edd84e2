/*
 * The class keeps three maps: identifiers to ids from the built-in table, and two id-to-text maps
 * filled by parsing language text with the data-language lexer. Each load parses into a fresh map
 * and moves it over the old one, so a load replaces a map whole. GetText looks in the current map,
 * then the fallback map, then the virtual default. LoadIdNames has to run before any load, because
 * the parser keeps only texts whose identifier the names map holds, so with an empty names map
 * nothing is kept.
 */
#include "base/Language.h"

#include <string>
#include <utility>

#include "base/IdNames.h"
#include "base/Lexer.h"
#include "base/TextFile.h"

cLanguage::~cLanguage() = default;

void cLanguage::LoadIdNames()
{
    m_names.clear();
    for (int32_t i = 0; i < IdNameTableCount; ++i)
        m_names.emplace(std::u16string_view(IdNameTable[i].identifier), IdNameTable[i].id);
}

bool cLanguage::LoadFile(const char16_t* path)
{
    // An empty file leaves the text as it is: start from none.
    Container::cWideString text;
    if (!Storage::ReadTextFile(text, path))
        return false;
    LoadText(text.GetText(), nullptr);
    return true;
}

void cLanguage::LoadText(const char16_t* text, Container::cWideString* errors)
{
    // Parsed aside, so that a failed allocation leaves the current texts as they were.
    cTextMap texts;
    ParseLanguageText(texts, m_names, text, errors);
    m_current = std::move(texts);
}

void cLanguage::LoadFallbackText(const char16_t* text)
{
    cTextMap texts;
    ParseLanguageText(texts, m_names, text, nullptr);
    m_fallback = std::move(texts);
}

const char16_t* cLanguage::GetText(int32_t id) const
{
    auto it = m_current.find(id);
    if (it != m_current.end())
        return it->second.GetText();
    it = m_fallback.find(id);
    if (it != m_fallback.end())
        return it->second.GetText();
    return GetDefaultText(id);
}

const char16_t* cLanguage::GetFallbackText(int32_t id) const
{
    const auto it = m_fallback.find(id);
    return it != m_fallback.end() ? it->second.GetText() : nullptr;
}

int32_t cLanguage::GetId(const char16_t* identifier) const
{
    if (!identifier)
        return -1;
    const auto it = m_names.find(std::u16string_view(identifier));
    return it != m_names.end() ? it->second : -1;
}

bool cLanguage::AddText(int32_t id, const char16_t* text)
{
    // This checks the whole lookup chain, so an id that has only a fallback or default text still
    // refuses the add, and emplace never meets an existing key.
    if (GetText(id))
        return false;
    m_current.emplace(id, Container::cWideString(text));
    return true;
}

const char16_t* cLanguage::GetDefaultText(int32_t /*id*/) const
{
    return nullptr;
}

namespace {

void AddSyntaxError(Container::cWideString& errors, int32_t line, const char16_t* token)
{
    Container::cWideString message;
    message.Format(u"(%d) : syntax error '%s'", line, token);
    // The limit is tested before appending, so the error text can end up longer than
    // kLanguageErrorTextLimit by one message.
    if (errors.IsEmpty())
        errors = std::move(message);
    else if (errors.GetLength() < kLanguageErrorTextLimit)
        errors.Append(message.GetText());
}

} // namespace

bool ParseLanguageText(cLanguage::cTextMap& target, const cLanguage::cNameMap& names, const char16_t* text,
                       Container::cWideString* errors)
{
    const size_t length = text ? std::char_traits<char16_t>::length(text) : 0;
    AS::cLexer lexer;
    // The lexer takes an int32 size, so a longer text is scanned only up to INT32_MAX units.
    lexer.SetText(text, length > size_t(INT32_MAX) ? INT32_MAX : int32_t(length));
    for (;;) {
        const int32_t code = lexer.Advance();
        if (code == AS::cLexer::kEnd)
            return true;
        if (code == AS::cLexer::kIdentifier) {
            const auto found = names.find(std::u16string_view(lexer.GetText().GetText(), lexer.GetText().GetLength()));
            // The token after the identifier is consumed whatever it is.
            if (lexer.Advance() == AS::cLexer::kString && found != names.end())
                target.try_emplace(found->second, lexer.GetText());
            continue;
        }
        // Every token other than an identifier and its follower lands here; e.g. a stray ',' after
        // two line feeds reports "(3) : syntax error ','".
        if (errors)
            AddSyntaxError(*errors, lexer.GetLine() + 1, lexer.GetText().GetText());
    }
}
