#pragma once
// The web pages and local files the help commands open, and the open request that the shell sends by DDE.
#include <cstdint>
#include "base/WideString.h"

// The web-link version: "%d-%d-%d-%d" of the high and low halves of the most and then the least significant
// version word, each half read as a signed 16-bit number.
Container::cWideString FormatUrlVersionText(uint32_t versionMS, uint32_t versionLS);

// What the web pages put into their addresses.
struct cWebPageContext {
    const char16_t* program = u"";     // the program name
    const char16_t* version = u"";     // the web-link version text
    const char16_t* languageTag = u""; // the current language tag, empty without a language table
    int32_t locale = 0;                // the user's default locale id
};

// The address of the web page of a help command (1107-1110, 1160, 40000, and 1165 for the quick start guide's web
// page); the null string for any other id.
Container::cWideString FormatWebPageAddress(int32_t commandId, const cWebPageContext& context);

// "<folder>\Docs\QuickStartGuide\index.html", with the system's separator.
Container::cWideString FormatQuickStartGuidePath(const char16_t* programFolder);

// The path of an open request "[open("<path>")]": the command must begin with `[open("` (ASCII case ignored) and
// hold more than ten characters; the path is what lies between that prefix and the last three characters. False
// for any other command; `path` is then unchanged.
bool ParseOpenRequest(const char16_t* command, Container::cWideString& path);
