/*
 * Turns the text "a.b.c.d" and the two 32-bit words of a version record into a cVersion, compares
 * two versions part by part and formats one back to text. Parse finds the dots and hands each
 * piece to ReadLeadingInt, which stops at the first non-digit, so each dot ends the number before
 * it.
 */
#include "app/Version.h"

int32_t ReadLeadingInt(const char16_t* text)
{
    if (!text)
        return 0;
    const char16_t* p = text;
    // Skips the space and the controls tab through carriage return (9 to 13), as the C white-space
    // test does.
    while (*p == u' ' || (*p >= u'\t' && *p <= u'\r'))
        ++p;
    bool negative = false;
    if (*p == u'+' || *p == u'-') {
        negative = *p == u'-';
        ++p;
    }
    // Accumulate in 64 bits and stop at the limit, so a long run of digits cannot overflow.
    const int64_t limit = negative ? int64_t(INT32_MAX) + 1 : int64_t(INT32_MAX);
    int64_t value = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) {
        value = value * 10 + (*p - u'0');
        if (value > limit)
            value = limit;
    }
    // Negating a value held at its limit of 2147483648 gives exactly INT32_MIN, so "-99999999999"
    // reads as -2147483648.
    return int32_t(negative ? -value : value);
}

void cVersion::Parse(const char16_t* text)
{
    major = minor = build = revision = 0;
    if (!text)
        return;
    const char16_t* dots[3] = {};
    int32_t found = 0;
    const char16_t* p = text;
    for (; *p && found < 3; ++p)
        if (*p == u'.')
            dots[found++] = p;
    // The third dot must have a character after it.
    if (found < 3 || dots[2][1] == 0)
        return;
    major = ReadLeadingInt(text);
    minor = ReadLeadingInt(dots[0] + 1);
    build = ReadLeadingInt(dots[1] + 1);
    revision = ReadLeadingInt(dots[2] + 1);
}

int32_t cVersion::Compare(const cVersion& other) const
{
    const int32_t mine[4] = {major, minor, build, revision};
    const int32_t theirs[4] = {other.major, other.minor, other.build, other.revision};
    for (int32_t i = 0; i < 4; ++i)
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i] ? -1 : 1;
    return 0;
}

Container::cWideString cVersion::ToText() const
{
    Container::cWideString text;
    text.Format(u"%d.%d.%d.%d", major, minor, build, revision);
    return text;
}

cVersion cVersion::FromVersionWords(uint32_t ms, uint32_t ls)
{
    cVersion version;
    // Each half goes through int16_t, so a half of 0xFFFF becomes -1 rather than 65535 in the
    // 32-bit field.
    version.major = int16_t(ms >> 16);
    version.minor = int16_t(ms & 0xffff);
    version.build = int16_t(ls >> 16);
    version.revision = int16_t(ls & 0xffff);
    return version;
}
