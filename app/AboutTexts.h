#pragma once
// The texts of the about box and the credits that follow rules: the version line, the product link's address,
// the family name in shared texts and the built-in credits.
#include <cstdint>
#include "base/WideString.h"

// "v%d.%d.%d.%d" of the product version: the high and low halves of the most and then the least significant
// word, each half read as a signed 16-bit number.
Container::cWideString FormatAboutVersion(uint32_t productVersionMS, uint32_t productVersionLS);

// The address the product link opens for the text the language table gives it: the text itself when it begins
// with "http://" or "https://" (ASCII case ignored), else the product page. A language file may set the text to
// anything; only a web address is ever opened.
Container::cWideString AboutLinkAddress(const char16_t* text);

// Puts the program's title in place of the product family in a text shared by the family: every `latinName`
// becomes "Tarvik Kestrawindle"; when there is none, every Korean form of the family title does. False when
// neither was found (the text is then unchanged).
bool ReplaceFamilyName(Container::cWideString& text, const char16_t* latinName);

// The credits heading: the heading text with "Tarvik Quorvane" (or its Korean form) replaced.
Container::cWideString CreditsHeading(const char16_t* text);

// The credits shown when no Copyright.txt lies beside the program: one entry per linked library, a heading line
// "<name> version <version> :" followed by its holders' notice, each entry ended by an empty line; every line
// ends in CR LF.
Container::cWideString BuiltInCredits();
