#pragma once
// The texts windows show, taken from the toolkit's language table by numeric id. A text reads
// "Menu Text|Description|Tool-tip": captions show the part before the first "|", tooltips the
// rest. The English table marks mnemonics with "&"; other tables may not, so a caption takes its
// mnemonic letter from the English fallback table and puts it into the translated text.

#include "base/WideString.h"

#include <cstdint>

namespace Window
{

// The whole text of the id: "" when the table has none, null when no language table exists.
const char16_t* LanguageText(int32_t id);

// The caption of the id: the part before the first "|", with the mnemonic letter of the fallback
// (English) text inserted when the fallback table holds the id. False, out untouched, when no
// table exists or the id's text is missing or empty.
bool LanguageCaption(int32_t id, Container::cWideString& out);

// The part before the first "|" without its mnemonic markers ("&&" gives "&"); false as above.
bool LanguageTextNoMnemonic(int32_t id, Container::cWideString& out);

// The upper-cased character after the first single "&" among the first length characters (-1:
// up to the NUL), or 0.
char16_t GetMnemonicLetter(const char16_t* text, int32_t length);

// out = the first length characters of text (-1: up to the NUL) with the mnemonic letter marked:
// "&" before the letter's first occurrence in any case, else "(&X)" before a final ":" or a final
// "." or "...", else "(&X)" at the end. Letter 0, or a text that already marks a letter of its
// own, copies the text unchanged.
void InsertMnemonic(Container::cWideString& out, const char16_t* text, int32_t length, char16_t letter);

// The tooltip of a control text: the part after the first "|" (empty when "|" is last), else the
// whole text without its mnemonic markers.
void ToolTipText(const char16_t* text, Container::cWideString& out);

}  // namespace Window
