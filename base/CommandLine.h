#pragma once
// The program's command line: switches introduced by '/' and file names.

#include "base/StringList.h"
#include "base/WideString.h"

// Switches are compared without case (ASCII only): "dde", "nosplash" and "language:<name>"; every other switch
// is kept in order without its '/'. Any other token is a file name, plain or in double quotes; the last one wins.
// Tokens are kept whole however long they are; a file named here is not opened.
class cCommandLine {
public:
    // Walks every character of the text, its final NUL included (null is the empty text). White space is
    // 0x09-0x0D and 0x20. Between tokens '/' starts a switch, '"' a quoted name (up to the next '"' or the end),
    // any other character a plain name; switches and plain names end at white space. Inside a token '/' and '"'
    // are ordinary characters. A lone '/' adds an empty switch. Always true.
    bool Parse(const char16_t* commandLine);
    // True when the other switches hold `text` (ASCII-only case folding).
    bool HasSwitch(const char16_t* text) const;

    bool dde = false;
    bool splash = true;
    // The last file name given; null when none.
    Container::cWideString file;
    // The text after "language:" of the last such switch, as typed; null when none.
    Container::cWideString language;
    // Every other switch, without its '/'.
    Container::cStringList switches;
};
