#pragma once
// The program's language table: the built-in default texts, the texts derived after loading, and the language that
// follows the user's locale.
#include <cstdint>
#include "base/Language.h"

class cAppLanguage : public cLanguage {
public:
    // The built-in default text of id, or null when it has none.
    static const char16_t* DefaultText(int32_t id);
    const char16_t* GetDefaultText(int32_t id) const override { return DefaultText(id); }
};

// Adds, in order, the copies of the coordinate labels and the file-dialog filters (ids 1013, 45719, 1014, 45722,
// 45353, 45354, 45164, 45379, 45466); each only when the table has no text for its id yet, so a language file may
// define them itself.
void AddDerivedTexts(cLanguage& language);

// The language name for a locale id: "한국어" when its primary language is Korean, "English" otherwise.
const char16_t* LanguageNameForLocale(uint32_t localeId);
