/*
 * Checks the conversions from UTF-8, Windows-1252 and the platform's ANSI code page into UTF-16
 * strings, and from UTF-16 back to UTF-8. Each table case uses the length-taking overload and
 * writes into a string that already holds text. A pass therefore shows that the output is replaced
 * rather than appended to, and that even empty input gives a real buffer. The pointer-only
 * overloads are then checked with null input, which gives a null string. Units and Bytes copy a
 * result by its stored length, so embedded zero units are compared too.
 */
#include "base/Utf.h"

#include <string>

#include <gtest/gtest.h>

#include "StringPrinter.h"

using Container::cString;
using Container::cWideString;
using KwTest::HasText;
using KwTest::IsNullString;

namespace {

// Copies by the stored length rather than up to the first zero unit, so the embedded-zero case
// compares all three units.
std::u16string Units(const cWideString& s)
{
    return std::u16string(s.GetText(), size_t(s.GetLength()));
}

std::string Bytes(const cString& s)
{
    return std::string(s.GetText(), size_t(s.GetLength()));
}

// Malformed input never fails the call; the expected units give the number of U+FFFD replacements
// for each bad form. An overlong two-byte form gives two, one per byte. A sequence cut off by the
// end of input, or broken by the next lead byte, gives one for the whole prefix.
TEST(Utf, DecodesUtf8)
{
    struct {
        std::string bytes;
        std::u16string expected;
    } const cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xED\x95\x9C\xEA\xB8\x80", u"\uD55C\uAE00"},                  // Hangul
        {"\xF0\x9F\x98\x80!", u"\xD83D\xDE00!"},                        // U+1F600 as a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},                          // U+10FFFF
        {"\xEF\xBF\xBD", u"\xFFFD"},
        {"\x80", u"\xFFFD"},                                            // stray continuation byte
        {"a\xFF" "b", u"a\xFFFD" "b"},
        {"\xE2\x82", u"\xFFFD"},                                        // cut off at the end
        {"\xE2\x82x", u"\xFFFDx"},                                      // broken by the next character
        {"\xC0\xAF", u"\xFFFD\xFFFD"},                                  // overlong
        {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},                        // overlong
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},                        // encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},              // above U+10FFFF
        {"\xF5\x80", u"\xFFFD\xFFFD"},
        {"\xF0\x9F\x98\xED\x95\x9C", u"\xFFFD\uD55C"},                  // truncated 4-byte sequence
    };
    for (const auto& c : cases) {
        cWideString out;
        // The preset text must vanish, because the converter replaces the output's contents.
        out.Assign(u"preset");
        ASSERT_TRUE(Container::Utf8ToWide(c.bytes.data(), c.bytes.size(), out));
        // Even the empty case yields a block, which separates an empty result from the null string
        // that a null pointer gives.
        ASSERT_NE(out.GetBuffer(), nullptr);
        EXPECT_EQ(Units(out), c.expected) << testing::PrintToString(c.bytes);
    }

    cWideString out;
    ASSERT_TRUE(Container::Utf8ToWide("\xED\x95\x9C", out));
    EXPECT_THAT(out, HasText(u"\uD55C"));
    // A null pointer still succeeds; the result is a null string rather than the empty text.
    ASSERT_TRUE(Container::Utf8ToWide(static_cast<const char*>(nullptr), out));
    EXPECT_THAT(out, IsNullString());
}

// Each unpaired or misordered surrogate becomes one replacement character, which is written as
// three bytes.
TEST(Utf, EncodesUtf8)
{
    struct {
        std::u16string units;
        std::string expected;
    } const cases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"\u00E9\u0800\uD55C\uFFFF", "\xC3\xA9\xE0\xA0\x80\xED\x95\x9C\xEF\xBF\xBF"},
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {u"a\xD800", "a\xEF\xBF\xBD"},                      // unpaired high surrogate at the end
        {u"\xDC00x", "\xEF\xBF\xBDx"},                      // unpaired low surrogate
        {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // pair in the wrong order
    };
    for (const auto& c : cases) {
        cString out;
        ASSERT_TRUE(Container::WideToUtf8(c.units.data(), c.units.size(), out));
        ASSERT_NE(out.GetBuffer(), nullptr);
        EXPECT_EQ(Bytes(out), c.expected) << testing::PrintToString(c.units);
    }

    cString out;
    // A round trip through both directions that includes a surrogate pair, so the four-byte
    // sequence must come back as the same two units.
    ASSERT_TRUE(Container::WideToUtf8(u"사진 \xD83D\xDE00", out));
    cWideString back;
    ASSERT_TRUE(Container::Utf8ToWide(out.GetBuffer(), size_t(out.GetLength()), back));
    EXPECT_THAT(back, HasText(u"사진 \xD83D\xDE00"));
    ASSERT_TRUE(Container::WideToUtf8(static_cast<const char16_t*>(nullptr), out));
    EXPECT_THAT(out, IsNullString());
}

TEST(Utf, DecodesWindows1252)
{
    const std::string bytes = "A\x80\x81\x8A\x9F\xA0\xE9\xFF";
    cWideString out;
    ASSERT_TRUE(Container::Cp1252ToWide(bytes.data(), bytes.size(), out));
    // Bytes 0x80 to 0x9F map to the code page's own characters where it defines one, while 0x81
    // keeps its value as a unit; bytes from 0xA0 up map to the same value.
    EXPECT_EQ(Units(out), u"A\u20AC\u0081\u0160\u0178\u00A0\u00E9\u00FF");

    ASSERT_TRUE(Container::Cp1252ToWide("", 0, out));
    EXPECT_THAT(out, HasText(u""));
}

TEST(Utf, AnsiDecodesAscii)
{
    cWideString out;
    ASSERT_TRUE(Container::AnsiToWide("Hello, 1!", 9, out));
    EXPECT_THAT(out, HasText(u"Hello, 1!"));
    ASSERT_TRUE(Container::AnsiToWide("", 0, out));
    EXPECT_THAT(out, HasText(u""));
#ifndef _WIN32
    // The check runs only where the ANSI conversion uses Windows-1252; on Windows the system code
    // page decides the result.
    ASSERT_TRUE(Container::AnsiToWide("\x80", 1, out)); // Windows-1252 off Windows
    EXPECT_THAT(out, HasText(u"\u20AC"));
#endif
}

} // namespace
