#pragma once
// A program version of four numbers, as the update server and the settings file write it ("a.b.c.d").
#include <cstdint>
#include "base/WideString.h"

class cVersion {
public:
    int32_t major = 0;
    int32_t minor = 0;
    int32_t build = 0;
    int32_t revision = 0;

    // Reads "a.b.c.d": the text needs three dots in order and at least one character after the third; otherwise
    // all four parts become 0. Each part is the decimal number at the start of its piece, read the way _wtoi reads
    // (leading white space, a sign, digits up to the first other character; no digits give 0; a number beyond the
    // 32-bit range stops at its limit). Text after a fourth dot is ignored, so "1.2.3.4.5" gives 1.2.3.4.
    void Parse(const char16_t* text);
    // -1, 0 or 1: the sign of the first differing part in the order major, minor, build, revision.
    int32_t Compare(const cVersion& other) const;
    // "%d.%d.%d.%d".
    Container::cWideString ToText() const;
    // The version of a version record's two words: the high and low halves of the most and then the least
    // significant word, each half read as a signed 16-bit number.
    static cVersion FromVersionWords(uint32_t mostSignificant, uint32_t leastSignificant);
};

// Reads a decimal number at the start of text the way _wtoi does; null reads as 0.
int32_t ReadLeadingInt(const char16_t* text);
