#pragma once
// The language table: every text the user sees, looked up by numeric id in the current language, then in the
// English fallback, then in the built-in defaults of a derived class.

#include <cstdint>
#include <map>
#include <string_view>

#include "base/WideString.h"

// Language files name each text by an identifier of the built-in identifier table (base/IdNames.h), followed by
// the text in double quotes ("//" comments, the tokens and escapes of the data language). The texts of menu
// commands read "Menu Text|Description|Tool-tip"; the users of the table split them.
//
// Not to be confused with AS::cLanguage, the data-language document.
class cLanguage {
public:
    // Identifier -> id, ordered by unsigned 16-bit units (case-sensitive). The keys point into the static
    // identifier table and are never copied.
    using cNameMap = std::map<std::u16string_view, int32_t>;
    // Id -> text, owned by the map.
    using cTextMap = std::map<int32_t, Container::cWideString>;

    cLanguage() = default;
    virtual ~cLanguage();

    cLanguage(const cLanguage&) = delete;
    cLanguage& operator=(const cLanguage&) = delete;

    // Clears the names map, then inserts every pair of the identifier table in table order; an identifier that
    // is already in the map keeps its first id.
    void LoadIdNames();

    // Reads a language file (any text encoding ReadTextFile knows). False when the file cannot be read; the maps
    // are then unchanged. Otherwise the current map holds exactly the file's texts (none for an empty file).
    bool LoadFile(const char16_t* path);
    // The current map becomes the texts of `text` (NUL-terminated; null is the empty text). Syntax errors are
    // appended to `errors` when it is given (see ParseLanguageText).
    void LoadText(const char16_t* text, Container::cWideString* errors);
    // The fallback map becomes the texts of `text`; errors are not collected.
    void LoadFallbackText(const char16_t* text);

    // The current map's text of id, else the fallback map's, else GetDefaultText(id); null when none has one.
    // The pointer stays valid until the maps are next loaded.
    const char16_t* GetText(int32_t id) const;
    // The fallback map's text of id, or null.
    const char16_t* GetFallbackText(int32_t id) const;
    // The id of an identifier (exact, case-sensitive), or -1 when the names map does not hold it.
    int32_t GetId(const char16_t* identifier) const;
    // Puts a copy of `text` into the current map under id unless GetText(id) gives a text already (the current
    // map, the fallback map or the default); it never replaces a text. True when the text was added.
    bool AddText(int32_t id, const char16_t* text);

    // The last resort of GetText for an id that neither map holds; the base has none.
    virtual const char16_t* GetDefaultText(int32_t id) const;

    const cNameMap& GetNames() const { return m_names; }
    const cTextMap& GetCurrentTexts() const { return m_current; }
    const cTextMap& GetFallbackTexts() const { return m_fallback; }

private:
    cNameMap m_names;
    cTextMap m_current;
    cTextMap m_fallback;
};

// Longest error text to which ParseLanguageText still appends a message.
constexpr int32_t kLanguageErrorTextLimit = 512;

// Parses a language text (up to its NUL; null is the empty text) into `target` with the data-language scanner:
//   - an identifier followed by a string: when `names` holds the identifier and `target` does not hold its id
//     yet, the string's text is inserted (the first text of an id wins); unknown identifiers are skipped silently;
//   - an identifier followed by any other token: both tokens are dropped silently;
//   - any other token is a syntax error. With `errors` given, "(%d) : syntax error '%s'" with the line (the line
//     feeds read so far + 1) and the token's text (a string's contents) becomes the error text when it is empty,
//     and is appended to it directly while it is shorter than kLanguageErrorTextLimit characters.
// Errors never stop the parse. Always true.
bool ParseLanguageText(cLanguage::cTextMap& target, const cLanguage::cNameMap& names, const char16_t* text,
                       Container::cWideString* errors);
