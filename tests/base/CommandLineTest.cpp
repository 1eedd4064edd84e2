/*
 * Drives cCommandLine::Parse over a table of command lines and checks the dde and splash flags,
 * the file, the language and the leftover switches that each one produces. It then checks that
 * HasSwitch compares names without case. Two helpers turn the parsed wide strings into
 * std::u16string so gtest can compare them, and show a null string as "(null)" so that a missing
 * value differs from an empty one.
 */
#include "base/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A null buffer becomes the literal "(null)", so the table can tell a value never set from one set
// to empty, as in the "empty quotes" and "empty language" cases.
std::u16string Text(const Container::cWideString& text)
{
    return text.GetBuffer() ? std::u16string(text.GetText()) : std::u16string(u"(null)");
}

// Copies the unrecognised switches in parse order; /dde, /NoSplash and /Language: never appear in
// this list.
std::vector<std::u16string> Switches(const cCommandLine& line)
{
    std::vector<std::u16string> switches;
    for (int32_t i = 0; i < line.switches.GetCount(); ++i)
        switches.push_back(Text(line.switches[i]));
    return switches;
}

TEST(CommandLine, ParsesSwitchesAndFileNames)
{
    const std::u16string longName = u"C:\\" + std::u16string(297, u'n');
    const std::u16string longSwitch(300, u's');
    // Each case gives the expected state after one Parse on a fresh object: splash is true unless
    // /NoSplash appears, and dde is true only when /dde does.
    const struct {
        const char* name;
        std::u16string commandLine;
        bool dde, splash;
        std::u16string file, language;
        std::vector<std::u16string> switches;
    } cases[] = {
        {"mixed", u"x.jpg /NoSplash \"C:\\My Pictures\\a.png\" /Language:Korean /foo", false, false,
         u"C:\\My Pictures\\a.png", u"Korean", {u"foo"}},
        {"dde", u"/dde", true, true, u"(null)", u"(null)", {}},
        {"switches without case", u"/DDE /nOsPlAsH", true, false, u"(null)", u"(null)", {}},
        {"a lone slash", u"/", false, true, u"(null)", u"(null)", {u""}},
        {"slashes between spaces", u" / \t/ ", false, true, u"(null)", u"(null)", {u"", u""}},
        {"quoted path with spaces", u"\"C:\\My Pictures\\a b.png\"", false, true, u"C:\\My Pictures\\a b.png",
         u"(null)", {}},
        {"unterminated quote ends at the end", u"\"C:\\a b", false, true, u"C:\\a b", u"(null)", {}},
        {"empty quotes", u"a.jpg \"\"", false, true, u"", u"(null)", {}},
        {"Hangul file name", u"\uC0AC\uC9C4.jpg", false, true, u"\uC0AC\uC9C4.jpg", u"(null)", {}},
        {"quoted Hangul", u"\"D:\\\uC0AC\uC9C4 \uD3F4\uB354\\\uAC00.png\"", false, true,
         u"D:\\\uC0AC\uC9C4 \uD3F4\uB354\\\uAC00.png", u"(null)", {}},
        {"300-character name", longName, false, true, longName, u"(null)", {}},
        {"300-character switch", u"/" + longSwitch, false, true, u"(null)", u"(null)", {longSwitch}},
        {"the last name wins", u"a.jpg \"b c.jpg\" d.jpg", false, true, u"d.jpg", u"(null)", {}},
        {"a quote ends a quoted name only", u"\"a b\"c", false, true, u"c", u"(null)", {}},
        {"slash and quote inside tokens", u"a/b\"c /x\"y/z", false, true, u"a/b\"c", u"(null)", {u"x\"y/z"}},
        {"language value as typed, last one wins", u"/language:English /LANGUAGE:Korean", false, true, u"(null)",
         u"Korean", {}},
        {"empty language", u"/Language:", false, true, u"(null)", u"", {}},
        {"short prefix of language is another switch", u"/languag", false, true, u"(null)", u"(null)",
         {u"languag"}},
        {"fixed white space set", u"a\u000Bb\u000Cc\rd\ne\u3000f\u00A0g", false, true, u"e\u3000f\u00A0g",
         u"(null)", {}},
        {"empty", u"", false, true, u"(null)", u"(null)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cCommandLine line;
        EXPECT_TRUE(line.Parse(c.commandLine.c_str()));
        EXPECT_EQ(line.dde, c.dde);
        EXPECT_EQ(line.splash, c.splash);
        EXPECT_EQ(Text(line.file), c.file);
        EXPECT_EQ(Text(line.language), c.language);
        EXPECT_EQ(Switches(line), c.switches);
    }

    // A null command line still parses, with splash keeping its default of true and no switches.
    cCommandLine none;
    EXPECT_TRUE(none.Parse(nullptr));
    EXPECT_TRUE(none.splash);
    EXPECT_EQ(none.switches.GetCount(), 0);
}

TEST(CommandLine, HasSwitchComparesWithoutCase)
{
    cCommandLine line;
    line.Parse(u"/Foo /BAR /dde /");
    EXPECT_TRUE(line.HasSwitch(u"foo"));
    EXPECT_TRUE(line.HasSwitch(u"FOO"));
    EXPECT_TRUE(line.HasSwitch(u"bar"));
    // The lone "/" stored an empty switch name, so an empty query finds it; names must match in
    // full, which is why "fo" fails against "Foo".
    EXPECT_TRUE(line.HasSwitch(u""));
    EXPECT_FALSE(line.HasSwitch(u"fo"));
    EXPECT_FALSE(line.HasSwitch(u"baz"));
    EXPECT_FALSE(line.HasSwitch(u"dde")) << "known switches are not in the list";
    // A null name never matches, even though an empty switch is present.
    EXPECT_FALSE(line.HasSwitch(nullptr));
}

} // namespace
