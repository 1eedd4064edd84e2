// Language files: decodes the bytes as a text file is decoded (by its byte-order mark) and loads them into a
// text map with the built-in identifiers, collecting the syntax errors.
#include <cstddef>
#include <cstdint>

#include "base/Format.h"
#include "base/Language.h"
#include "base/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cLanguage* const names = [] {
        auto* language = new cLanguage;
        language->LoadIdNames();
        return language;
    }();
    Container::cWideString text;
    if (!Storage::DecodeText(data, size, text))
        return 0;
    cLanguage::cTextMap texts;
    Container::cWideString errors;
    ParseLanguageText(texts, names->GetNames(), text.GetText(), &errors);
    // The cap on appending keeps the collected text short: one message beyond the limit at most.
    if (errors.GetLength() >= Container::kFormatMaxLength + kLanguageErrorTextLimit)
        __builtin_trap();
    return 0;
}
