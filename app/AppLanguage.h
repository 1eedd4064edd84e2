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

// Adds, in order, the copies of the coordinate labels (IDS_X2_, IDS_X3_, IDS_Y2_, IDS_Y3_) and the file-dialog
// filters (IDS_FILE_OPEN_FILTER, IDS_FILE_SAVE_FILTER, IDS_BATCH_FILE_FILTER, IDS_FILTER_FILE_FILTER and the
// gradation files' 45466, which has no identifier); each only when the table has no text for its id yet, so a
// language file may define them itself.
void AddDerivedTexts(cLanguage& language);

// The language name for a locale id: "한국어" when its primary language is Korean, "English" otherwise.
const char16_t* LanguageNameForLocale(uint32_t localeId);
