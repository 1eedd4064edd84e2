/*
 * Checks cWideString::Format and Container::FormatText against expected texts and their returned
 * counts. Each case builds a string through FormatWith, and EXPECT_FORMAT compares both the text
 * and the count with the expected literal. The cases cover string, character and integer
 * conversions with their flags, widths and precisions, fixed-point numbers, and unknown
 * conversions, which are copied as written. They also cover the cut at 1022 characters, a raw
 * buffer whose capacity is kept to, and a reserved block that is reused.
 */
#include "base/Format.h"
#include "base/WideString.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "StringPrinter.h"

using Container::cWideString;
using KwTest::HasText;

namespace {

// Keeps Format's return value next to the text it produced, so one macro can check both.
struct sFormatted {
    cWideString text;
    int32_t count;
};

// Takes any argument list for the macro. The count comes from Format's return value, not from the
// text's length, so a count that disagrees with the text shows up.
template <class... Args>
sFormatted FormatWith(const char16_t* format, Args... args)
{
    sFormatted result;
    result.count = result.text.Format(format, args...);
    return result;
}

// The expected count is the length of the expected literal, so an empty expectation checks for 0.
// The stringified arguments name the failing call in the message.
#define EXPECT_FORMAT(expected, ...)                                                                             \
    do {                                                                                                         \
        const sFormatted r = FormatWith(__VA_ARGS__);                                                                   \
        EXPECT_THAT(r.text, HasText(expected)) << #__VA_ARGS__;                                                  \
        EXPECT_EQ(r.count, int32_t(std::char_traits<char16_t>::length(expected))) << #__VA_ARGS__;               \
    } while (0)

TEST(Format, Texts)
{
    EXPECT_FORMAT(u"wide|narrow|0000ff|   7", u"%s|%S|%06x|%4d", u"wide", "narrow", 255, 7);
    EXPECT_FORMAT(u"파일 열기: 사진.jpg", u"%s: %s", u"파일 열기", u"사진.jpg");
    // A null string pointer formats as nothing, for both the wide %s and the narrow %S.
    EXPECT_FORMAT(u"[]", u"[%s]", static_cast<const char16_t*>(nullptr));
    EXPECT_FORMAT(u"[]", u"[%S]", static_cast<const char*>(nullptr));
    // A width pads on the left and a minus pads on the right. A precision cuts the string: "ab"
    // with %.1s gives "a".
    EXPECT_FORMAT(u"[  ab][ab  ][a]", u"[%4s][%-4s][%.1s]", u"ab", u"ab", u"ab");
    // each byte of %S becomes the unit of the same value
    EXPECT_FORMAT(u"\u00E9\u00FF", u"%S", "\xE9\xFF");
    // %c takes an int holding one UTF-16 unit. With a width of 3, the y gets two leading spaces.
    EXPECT_FORMAT(u"x=  y", u"%c=%3c", int(u'x'), int(u'y'));
    EXPECT_FORMAT(u"\uD55C", u"%c", int(u'\uD55C'));
    EXPECT_FORMAT(u"100%", u"%d%%", 100);
    EXPECT_FORMAT(u"", u"");
}

TEST(Format, Integers)
{
    EXPECT_FORMAT(u"-42|42|+42| 42|-42", u"%d|%i|%+d|% d|%d", -42, 42, 42, 42, -42);
    EXPECT_FORMAT(u"-2147483648|2147483647", u"%d|%d", INT_MIN, INT_MAX);
    EXPECT_FORMAT(u"4294967295|ffffffff|FFFFFFFF", u"%u|%x|%X", 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_FORMAT(u"00042|-0042|42   |   42", u"%05d|%05d|%-5d|%5d", 42, -42, 42, 42);
    // A precision gives the minimum number of digits: 7 with %5.3d becomes "007" in a field of 5,
    // -7 with %.3d becomes "-007", and 0 with %.0d prints no digits at all.
    EXPECT_FORMAT(u"  007|-007|", u"%5.3d|%.3d|%.0d", 7, -7, 0);
    EXPECT_FORMAT(u"   ab|0x00AB", u"%*x|0x%0*X", 5, 0xAB, 4, 0xAB);
    // A negative width from the star works as a minus flag, so 7 is left-aligned in 5 characters.
    EXPECT_FORMAT(u"7    |", u"%*d|", -5, 7);
    EXPECT_FORMAT(u"01.jpg", u"%02d.jpg", 1);
}

TEST(Format, FixedPoint)
{
    EXPECT_FORMAT(u"2.50", u"%0.2f", 2.5);
    EXPECT_FORMAT(u"1.000000|-0.500|+3.1|3", u"%f|%.3f|%+.1f|%.0f", 1.0, -0.5, 3.14159, 3.4);
    EXPECT_FORMAT(u"  1.50|1.50  |001.50|-01.50", u"%6.2f|%-6.2f|%06.2f|%06.2f", 1.5, 1.5, 1.5, -1.5);
    // 0.05000001 rounds up to 0.1 at one decimal.
    EXPECT_FORMAT(u"0.1|1234567.000000", u"%.1f|%f", 0.05000001, 1234567.0);
}

TEST(Format, FormatTextsBuiltAtRunTime)
{
    cWideString pattern;
    // %% yields one percent sign, so this builds the pattern %05d, which is then used as a format
    // itself.
    pattern.Format(u"%%0%dd", 5);
    EXPECT_THAT(pattern, HasText(u"%05d"));
    EXPECT_FORMAT(u"00042", pattern.GetBuffer(), 42);
}

TEST(Format, UnknownConversionsAreCopied)
{
    EXPECT_FORMAT(u"%q 5", u"%q %d", 5);
    EXPECT_FORMAT(u"end %", u"end %");
    EXPECT_FORMAT(u"%-3", u"%-3");
}

// A result of exactly 1022 characters fits whole. For 1500 b's inside "<%s>", the '<' and 1021 b's
// are kept and the closing '>' is lost. Widths and precisions of 5000 also stop at 1022.
TEST(Format, ResultsAreCutAt1022Characters)
{
    const std::u16string exact(1022, u'a');
    const sFormatted fits = FormatWith(u"%s", exact.c_str());
    EXPECT_EQ(fits.count, 1022);
    EXPECT_EQ(fits.text.GetLength(), 1022);

    const std::u16string longer(1500, u'b');
    const sFormatted cut = FormatWith(u"<%s>", longer.c_str());
    EXPECT_EQ(cut.count, 1022);
    EXPECT_EQ(cut.text.GetLength(), 1022);
    EXPECT_EQ(cut.text.GetBuffer()[0], u'<');
    EXPECT_EQ(cut.text.GetBuffer()[1021], u'b');

    const sFormatted padded = FormatWith(u"%5000d|%.5000f", 1, 1.0);
    EXPECT_EQ(padded.count, 1022);
}

// Packs the arguments into a va_list so FormatText can be called directly with a chosen buffer and
// capacity.
int32_t FormatInto(char16_t* out, int32_t capacity, const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int32_t count = Container::FormatText(out, capacity, format, args);
    va_end(args);
    return count;
}

// The capacity counts the terminator: 4 gives the three characters "ab1" and leaves buffer[4] as
// it was. A capacity of 1 writes only the terminator, and 0 returns 0.
TEST(Format, FormatTextKeepsToItsBuffer)
{
    char16_t buffer[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
    EXPECT_EQ(FormatInto(buffer, 4, u"%s%d", u"ab", 123), 3);
    EXPECT_EQ(std::u16string(buffer), u"ab1");
    EXPECT_EQ(buffer[4], u'#');
    EXPECT_EQ(FormatInto(buffer, 1, u"abc"), 0);
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(FormatInto(buffer, 0, u"abc"), 0);
}

// Format replaces the whole text, and the block reserved for 64 units is kept rather than
// allocated again.
TEST(Format, ReplacesTheTextAsAssignDoes)
{
    cWideString s;
    ASSERT_TRUE(s.Reserve(64));
    EXPECT_EQ(s.Format(u"%d-%d", 1, 2), 3);
    EXPECT_THAT(s, HasText(u"1-2"));
    EXPECT_EQ(s.GetCapacity(), 64); // the block is reused
    EXPECT_EQ(s.Format(u""), 0);
    EXPECT_THAT(s, HasText(u""));
}

} // namespace
