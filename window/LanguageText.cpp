#include "window/LanguageText.h"

#include "base/Language.h"
#include "base/ToolkitGlobals.h"

#include <cwctype>

namespace Window
{
namespace
{

int32_t TextLength(const char16_t* text, int32_t length)
{
    if (text == nullptr)
        return 0;
    if (length >= 0)
        return length;
    int32_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// Characters before the first "|" (the whole text without one).
int32_t CaptionLength(const char16_t* text)
{
    int32_t n = 0;
    while (text[n] != 0 && text[n] != u'|')
        ++n;
    return n;
}

char16_t Upper(char16_t c)
{
    return static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
}

// The id's text when a table exists and the text is not empty.
const char16_t* NonEmptyText(int32_t id)
{
    const cLanguage* language = GetToolkitGlobals().language;
    if (language == nullptr)
        return nullptr;
    const char16_t* text = language->GetText(id);
    return text != nullptr && text[0] != 0 ? text : nullptr;
}

}  // namespace

const char16_t* LanguageText(int32_t id)
{
    const cLanguage* language = GetToolkitGlobals().language;
    if (language == nullptr)
        return nullptr;
    const char16_t* text = language->GetText(id);
    return text != nullptr ? text : u"";
}

bool LanguageCaption(int32_t id, Container::cWideString& out)
{
    const char16_t* text = NonEmptyText(id);
    if (text == nullptr)
        return false;
    const int32_t n = CaptionLength(text);
    const char16_t* fallback = GetToolkitGlobals().language->GetFallbackText(id);
    if (fallback != nullptr)
        InsertMnemonic(out, text, n, GetMnemonicLetter(fallback, CaptionLength(fallback)));
    else
        out.AssignN(text, n);
    return true;
}

bool LanguageTextNoMnemonic(int32_t id, Container::cWideString& out)
{
    const char16_t* text = NonEmptyText(id);
    if (text == nullptr)
        return false;
    out.AssignN(text, CaptionLength(text));
    out.RemoveMnemonics();
    return true;
}

namespace
{

// True when the text holds an "&" before a letter; "&&" is an escaped ampersand, not a marker.
bool HasMnemonicMarker(const char16_t* text, int32_t n)
{
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return true;
        ++i;
    }
    return false;
}

}  // namespace

char16_t GetMnemonicLetter(const char16_t* text, int32_t length)
{
    const int32_t n = TextLength(text, length);
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (text[i] == u'&' && text[i + 1] != u'&')
            return Upper(text[i + 1]);
    }
    return 0;
}

void InsertMnemonic(Container::cWideString& out, const char16_t* text, int32_t length, char16_t letter)
{
    const int32_t n = TextLength(text, length);
    // A text that marks a letter of its own (a fallback text shown as it is, or a translation with
    // its own mnemonic) keeps it: a second marker would show as a literal "&".
    if (letter == 0 || HasMnemonicMarker(text, n)) {
        out.AssignN(text, n);
        return;
    }
    const char16_t marker[] = {u'(', u'&', letter, u')', 0};
    Container::cWideString result(u"", 0);
    result.Reserve(n + 5);
    bool pending = true;
    for (int32_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (pending) {
            const bool last = i == n - 1;
            // The first dot of a final "..." (i, i+1, i+2 are the last three characters).
            const bool ellipsis = i == n - 3 && text[i + 1] == u'.' && text[i + 2] == u'.';
            if (Upper(c) == letter) {
                result.AppendChar(u'&');
                pending = false;
            } else if ((c == u':' && last) || (c == u'.' && (last || ellipsis))) {
                result.Append(marker);
                pending = false;
            }
        }
        result.AppendChar(c);
    }
    if (pending)
        result.Append(marker);
    out = std::move(result);
}

void ToolTipText(const char16_t* text, Container::cWideString& out)
{
    if (text == nullptr) {
        out.Assign(u"");
        return;
    }
    const int32_t bar = CaptionLength(text);
    if (text[bar] == u'|') {
        out.Assign(text + bar + 1);
        return;
    }
    out.Assign(text);
    out.RemoveMnemonics();
}

}  // namespace Window
