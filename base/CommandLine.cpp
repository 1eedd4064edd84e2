/*
 * Splits a command line into switches and a file name with a four-state scanner that takes one
 * character at a time. The two lambdas finish a token when its state ends and store it in the
 * public fields.
 */
#include "base/CommandLine.h"

#include <string>

namespace {

bool IsSpace(char16_t ch)
{
    // A fixed set: the C library's wide classification depends on the locale.
    return ch == u' ' || (ch >= 0x09 && ch <= 0x0D);
}

enum class State { Between, Switch, Quoted, Plain };

} // namespace

bool cCommandLine::Parse(const char16_t* commandLine)
{
    const char16_t* p = commandLine ? commandLine : u"";
    State state = State::Between;
    std::u16string token;

    // A switch is matched whole, except language:. Its prefix test first requires at least nine
    // characters, so CompareNoCaseN sees the full prefix.
    const auto endSwitch = [&] {
        const Container::cWideString text(token.data(), int32_t(token.size()));
        if (text.CompareNoCase(u"dde") == 0)
            dde = true;
        else if (text.CompareNoCase(u"nosplash") == 0)
            splash = false;
        else if (token.size() >= 9 && text.CompareNoCaseN(u"language:", 9) == 0)
            language.AssignN(token.data() + 9, int32_t(token.size() - 9));
        else
            switches.Append(text);
    };
    const auto endName = [&] { file.AssignN(token.data(), int32_t(token.size())); };

    // The terminating NUL also goes through the state switch, so a token that runs to the end is
    // finished before the return.
    for (;; ++p) {
        const char16_t ch = *p;
        switch (state) {
        case State::Between:
            token.clear();
            // After a closing quote the scanner is Between again, so text right after it, as in
            // "a"b, starts a new plain name that replaces the first.
            if (ch == u'/')
                state = State::Switch;
            else if (ch == u'"')
                state = State::Quoted;
            else if (ch != 0 && !IsSpace(ch)) {
                token.push_back(ch);
                state = State::Plain;
            }
            break;
        case State::Switch:
            if (ch == 0 || IsSpace(ch)) {
                endSwitch();
                state = State::Between;
            } else {
                token.push_back(ch);
            }
            break;
        case State::Quoted:
            if (ch == 0 || ch == u'"') {
                endName();
                state = State::Between;
            } else {
                token.push_back(ch);
            }
            break;
        case State::Plain:
            if (ch == 0 || IsSpace(ch)) {
                endName();
                state = State::Between;
            } else {
                token.push_back(ch);
            }
            break;
        }
        if (ch == 0)
            return true;
    }
}

bool cCommandLine::HasSwitch(const char16_t* text) const
{
    // This is a linear scan, so a switch given twice matches the same as one given once.
    for (int32_t i = 0; i < switches.GetCount(); ++i) {
        if (switches[i].CompareNoCase(text) == 0)
            return true;
    }
    return false;
}
