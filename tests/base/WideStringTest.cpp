/*
 * Pins down the rules of the wide and narrow string classes. A default string is null, which is
 * distinct from the empty text. Growth past the capacity rounds up to a multiple of the current
 * capacity, while a null string, Reserve and AssignN get exactly what they ask for, and Assign
 * never shrinks a block. Copies are deep and moves leave the source null. Table tests then cover
 * comparison, search, replacement, mnemonic removal and substrings, with null, out-of-range and
 * self-referencing arguments, and the last test repeats the main rules for the narrow string.
 */
#include "base/WideString.h"
#include "base/String.h"

#include <climits>
#include <utility>

#include <gtest/gtest.h>

#include "StringPrinter.h"

using Container::cString;
using Container::cWideString;
using KwTest::HasText;
using KwTest::IsNullString;

namespace {

// Make(nullptr) gives a null string, because Assign of a null pointer releases the block; the
// tables rely on this for their null rows.
cWideString Make(const char16_t* text)
{
    cWideString s;
    s.Assign(text);
    return s;
}

TEST(WideString, GrowthTakesMultiplesOfTheCapacity)
{
    cWideString s;
    s.Assign(u"abcdef"); // a null string receives exactly what it needs
    EXPECT_EQ(s.GetCapacity(), 7);

    cWideString full;
    ASSERT_TRUE(full.Reserve(10));
    full.Assign(u"123456789");
    EXPECT_EQ(full.GetCapacity(), 10);
    full.AppendChar(u'0'); // needs 11
    // 11 slots do not fit in 10, so the block grows to the smallest multiple of 10 that fits, 20,
    // not 11; likewise 36 slots give 40.
    EXPECT_EQ(full.GetCapacity(), 20);
    full.Append(u"abcdefghijklmnopqrstuvwxy"); // 10 + 25 + 1 = 36
    EXPECT_EQ(full.GetCapacity(), 40);
    EXPECT_THAT(full, HasText(u"1234567890abcdefghijklmnopqrstuvwxy"));

    full.Assign(u"short"); // strings never shrink
    EXPECT_EQ(full.GetCapacity(), 40);
    EXPECT_THAT(full, HasText(u"short"));
}

TEST(WideString, ReserveAllocatesExactlyAndKeepsTheText)
{
    cWideString s;
    ASSERT_TRUE(s.Reserve(10));
    EXPECT_EQ(s.GetCapacity(), 10);
    EXPECT_THAT(s, HasText(u"")); // a reserved null string holds the empty text
    s.Assign(u"abc");
    ASSERT_TRUE(s.Reserve(50));
    EXPECT_EQ(s.GetCapacity(), 50);
    EXPECT_THAT(s, HasText(u"abc"));
    ASSERT_TRUE(s.Reserve(20)); // already large enough
    EXPECT_EQ(s.GetCapacity(), 50);

    cWideString null;
    // Reserve(0) succeeds without allocating, so the string stays null instead of becoming empty.
    ASSERT_TRUE(null.Reserve(0));
    EXPECT_THAT(null, IsNullString());
}

TEST(WideString, AssignNGivesAnExactFreshBlock)
{
    const char16_t buffer[] = {u'a', u'b', u'c', u'd'}; // not terminated
    cWideString s;
    ASSERT_TRUE(s.Reserve(40));
    s.AssignN(buffer, 3);
    EXPECT_THAT(s, HasText(u"abc"));
    // AssignN drops the 40 reserved slots and allocates exactly 3 + 1 for the terminator, whereas
    // Assign keeps a large enough block.
    EXPECT_EQ(s.GetCapacity(), 4);

    s.AssignN(buffer, 0);
    EXPECT_THAT(s, HasText(u""));
    // A count of zero still gets a one-slot block, so the result is the empty text, not null.
    EXPECT_EQ(s.GetCapacity(), 1);

    const cWideString fromConstructor(buffer, 2);
    EXPECT_THAT(fromConstructor, HasText(u"ab"));
    EXPECT_EQ(fromConstructor.GetCapacity(), 3);

    s.Assign(u"hello");
    s.AssignN(s.GetBuffer() + 1, 3); // from its own block
    // Copying from its own block must still give the three units after the first.
    EXPECT_THAT(s, HasText(u"ell"));
}

TEST(WideString, SetLengthThenDirectWriteThenUpdateLength)
{
    cWideString s;
    // On a null string SetLength(5) allocates exactly 6 slots and terminates at index 5; the units
    // before the terminator are not checked.
    ASSERT_TRUE(s.SetLength(5));
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s.GetBuffer()[5], u'\0');
    s.GetBuffer()[0] = u'a';
    s.GetBuffer()[1] = u'b';
    s.GetBuffer()[2] = u'\0';
    // UpdateLength rescans for the first zero unit, so the zero at index 2 shortens the length
    // from 5 to 2 while the capacity stays 6.
    s.UpdateLength();
    EXPECT_THAT(s, HasText(u"ab"));
    EXPECT_EQ(s.GetCapacity(), 6);

    ASSERT_TRUE(s.SetLength(13)); // grows by the rule and keeps the text
    // 13 + 1 = 14 slots do not fit in 6, so the capacity becomes the next multiple of 6, which is
    // 18.
    EXPECT_EQ(s.GetCapacity(), 18);
    EXPECT_EQ(s.GetBuffer()[0], u'a');
    EXPECT_EQ(s.GetBuffer()[1], u'b');
    EXPECT_EQ(s.GetBuffer()[13], u'\0');

    cWideString null;
    // On a null string UpdateLength creates no block.
    null.UpdateLength();
    EXPECT_THAT(null, IsNullString());
}

TEST(WideString, SizesBeyondTheCountsFailWithoutAllocating)
{
    cWideString s = Make(u"keep");
    // INT32_MAX units plus the terminator exceed an int32_t count, so the call fails and leaves
    // the text and the capacity of 5 as they were; a negative length fails the same way.
    EXPECT_FALSE(s.SetLength(INT32_MAX)); // needs 2^31 slots
    EXPECT_FALSE(s.SetLength(-1));
    EXPECT_THAT(s, HasText(u"keep"));
    EXPECT_EQ(s.GetCapacity(), 5);

    cString narrow;
    EXPECT_FALSE(narrow.SetLength(INT32_MAX));
    // The narrow string refuses the same count and stays null.
    EXPECT_THAT(narrow, IsNullString());
}

TEST(WideString, UpdateLengthWithoutTerminatorStaysInsideTheBlock)
{
    cWideString s;
    ASSERT_TRUE(s.SetLength(3));
    // Overwrites every slot, the terminator included, so UpdateLength finds no zero; the result is
    // three units in a block of 4, not a read past its end.
    for (int i = 0; i < s.GetCapacity(); ++i)
        s.GetBuffer()[i] = u'x';
    s.UpdateLength();
    EXPECT_THAT(s, HasText(u"xxx"));
}

TEST(WideString, NullIsNotTheEmptyText)
{
    cWideString s;
    EXPECT_THAT(s, IsNullString());
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_TRUE(s.IsEmpty());
    // A null string reports length 0 and IsEmpty, yet it compares below the empty text and equals
    // only a null pointer.
    EXPECT_FALSE(s.IsEqual(u""));
    EXPECT_TRUE(s.IsEqual(nullptr));
    EXPECT_EQ(s.Compare(u"", true), -1);
    EXPECT_EQ(s.CompareNoCase(u""), -1);
    // GetText still gives a readable zero unit when there is no block.
    EXPECT_EQ(s.GetText()[0], u'\0');

    s.Assign(u"");
    ASSERT_NE(s.GetBuffer(), nullptr);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.GetCapacity(), 1);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.IsEqual(u""));
    EXPECT_FALSE(s.IsEqual(nullptr));

    s.Assign(u"text");
    s.Assign(nullptr); // releases the block
    EXPECT_THAT(s, IsNullString());
}

TEST(WideString, CopiesAreDeepAndMovesLeaveNull)
{
    cWideString a = Make(u"abc");
    cWideString b(a);
    b.GetBuffer()[0] = u'X';
    EXPECT_THAT(a, HasText(u"abc"));
    EXPECT_THAT(b, HasText(u"Xbc"));
    // The copy gets its own exact block of 4, so writing through it leaves the source unchanged.
    EXPECT_EQ(b.GetCapacity(), 4);

    // Copying a null string makes the target null too.
    b.Copy(cWideString());
    EXPECT_THAT(b, IsNullString());
    b = a;
    EXPECT_THAT(b, HasText(u"abc"));
    // Copying onto itself keeps the text.
    b.Copy(b);
    EXPECT_THAT(b, HasText(u"abc"));

    cWideString c(std::move(a));
    EXPECT_THAT(c, HasText(u"abc"));
    // A moved-from string is null, not empty.
    EXPECT_THAT(a, IsNullString());
    b = std::move(c);
    EXPECT_THAT(b, HasText(u"abc"));
    EXPECT_THAT(c, IsNullString());
}

TEST(WideString, AppendAndConcat)
{
    cWideString s;
    // Appending null to a null string creates nothing.
    s.Append(nullptr);
    EXPECT_THAT(s, IsNullString());
    s.AppendChar(u'a'); // creates the block
    EXPECT_THAT(s, HasText(u"a"));
    // AppendChar on a null string allocates exactly 2 slots, one for the character and one for the
    // terminator.
    EXPECT_EQ(s.GetCapacity(), 2);
    s.Append(nullptr);
    EXPECT_THAT(s, HasText(u"a"));
    s.Append(u"bc");
    EXPECT_THAT(s, HasText(u"abc"));
    s.Append(s.GetBuffer()); // its own text, while the block moves
    EXPECT_THAT(s, HasText(u"abcabc"));

    cWideString empty = Make(u"");
    empty.Append(u"xy"); // an empty string takes the text as by Assign
    EXPECT_THAT(empty, HasText(u"xy"));

    cWideString out;
    s.Concat(out, u"!");
    EXPECT_THAT(out, HasText(u"abcabc!"));
    EXPECT_THAT(s, HasText(u"abcabc"));
    // out is both the target and the source of the appended text, and its text must still come out
    // doubled.
    out.Concat(out, out.GetBuffer());
    EXPECT_THAT(out, HasText(u"abcabc!abcabc!"));
    // A null string concatenated with null gives a null result and overwrites out's earlier text.
    cWideString().Concat(out, nullptr);
    EXPECT_THAT(out, IsNullString());
}

// One row of the comparison table; results are checked as exactly -1, 0 or 1, not as any negative
// or positive value.
struct sCompareCase {
    const char16_t* text;
    const char16_t* other;
    int32_t caseSensitive; // Compare(other, true)
    int32_t noCase;        // CompareNoCase(other) and Compare(other, false)
};

TEST(WideString, CompareTable)
{
    // Null sorts below every text, the empty text included, and equals only null. Folding maps
    // only A-Z, so '[' (0x5B) is above 'A' (0x41) case-sensitively but below the folded 'a'
    // (0x61).
    const sCompareCase cases[] = {
        {nullptr, nullptr, 0, 0},
        {nullptr, u"", -1, -1},
        {nullptr, u"a", -1, -1},
        {u"", nullptr, 1, 1},
        {u"a", nullptr, 1, 1},
        {u"", u"", 0, 0},
        {u"", u"a", -1, -1},
        {u"Straße", u"STRASSE", 1, 1}, // only A-Z fold: 'ß' stays above 's'
        {u"abc", u"ABD", 1, -1},
        {u"abc", u"ABC", 1, 0},
        {u"ab", u"abc", -1, -1},
        {u"abc", u"ab", 1, 1},
        {u"[", u"A", 1, -1},      // folding goes to lower case
        {u"É", u"é", -1, -1},     // no folding outside A-Z
        {u"\xFF01", u"a", 1, 1},  // units compare unsigned
        {u"a\xD83D", u"a\x00E9", 1, 1},
    };
    for (const auto& c : cases) {
        const cWideString s = Make(c.text);
        SCOPED_TRACE(testing::PrintToString(s) + " vs " + testing::PrintToString(c.other));
        EXPECT_EQ(s.Compare(c.other, true), c.caseSensitive);
        EXPECT_EQ(s.Compare(c.other, false), c.noCase);
        EXPECT_EQ(s.CompareNoCase(c.other), c.noCase);
        // IsEqual is case-sensitive: it holds exactly when the case-sensitive result is 0.
        EXPECT_EQ(s.IsEqual(c.other), c.caseSensitive == 0);
    }

    const cWideString abc = Make(u"abcdef");
    // CompareNoCaseN compares at most n units. With n = 3 they match; with n = 4, 'd' is below
    // 'x'; with n = 5 the argument ends first, so the string is greater. With n = 0 the result is
    // equal, except for a null string, which stays below any text.
    EXPECT_EQ(abc.CompareNoCaseN(u"ABCxyz", 3), 0);
    EXPECT_EQ(abc.CompareNoCaseN(u"ABCxyz", 4), -1);
    EXPECT_EQ(abc.CompareNoCaseN(u"ABC", 5), 1);
    EXPECT_EQ(abc.CompareNoCaseN(u"zzz", 0), 0);
    EXPECT_EQ(cWideString().CompareNoCaseN(u"a", 0), -1);
}

TEST(WideString, FindTable)
{
    struct {
        const char16_t* text;
        const char16_t* needle;
        int32_t start;
        int32_t expected;
    } const cases[] = {
        {u"abcabc", u"bc", 0, 1},  {u"abcabc", u"bc", 2, 4},   {u"abcabc", u"bc", 5, 6},
        {u"abcabc", u"bc", 6, 6},  {u"abcabc", u"bc", 100, 6}, {u"abcabc", u"", 2, 2},
        {u"abcabc", u"", 6, 6},    {u"abcabc", u"x", 0, 6},    {u"abc", u"abcd", 0, 3},
        {u"abcabc", u"abc", 3, 3}, {nullptr, u"a", 0, 0},      {u"aaab", u"aab", 0, 1},
    };
    // No match returns the length, not -1, and a start past the length is clamped to it. An empty
    // needle matches at the start position, and a null string gives 0. The partial match at 0 in
    // "aaab" must not hide the real match at 1.
    for (const auto& c : cases) {
        const cWideString s = Make(c.text);
        EXPECT_EQ(s.Find(c.needle, c.start), c.expected) << testing::PrintToString(s) << " " << c.start;
    }
    const cWideString s = Make(u"a/b/c");
    EXPECT_EQ(s.FindChar(u'/'), 1);
    // FindChar follows the same rule: no match gives 5, the length.
    EXPECT_EQ(s.FindChar(u'\\'), 5);
}

TEST(WideString, ReplaceTable)
{
    struct {
        const char16_t* text;
        const char16_t* search;
        const char16_t* replacement;
        const char16_t* expected;
        bool replaced;
    } const cases[] = {
        {u"yyyy", u"yy", u"abc", u"abcabc", true},
        {u"axb", u"x", u"xx", u"axxb", true}, // inserted text is not searched again
        {u"a--b--c--", u"--", u"-", u"a-b-c-", true},
        {u"aXbXc", u"X", u"", u"abc", true},
        {u"%1 and %1", u"%1", u"value", u"value and value", true},
        {u"abc", u"z", u"q", u"abc", false},
        {u"abc", u"", u"q", u"abc", false}, // an empty search text replaces nothing
        {u"", u"a", u"b", u"", false},
        {nullptr, u"a", u"b", nullptr, false},
    };
    for (const auto& c : cases) {
        cWideString s = Make(c.text);
        EXPECT_EQ(s.Replace(c.search, c.replacement), c.replaced) << testing::PrintToString(c.text);
        EXPECT_THAT(s, HasText(c.expected));
    }
}

TEST(WideString, RemoveMnemonicsAndMakeLower)
{
    struct {
        const char16_t* text;
        const char16_t* expected;
    } const cases[] = {
        {u"Save &As&&&", u"Save As&"}, {u"&Open", u"Open"}, {u"&&", u"&"},
        {u"&", u""},                   {u"a&", u"a"},       {u"&&&x", u"&x"},
        {u"", u""},                    {nullptr, nullptr},
    };
    // Each '&' is dropped and the unit after it is kept, so "&&" leaves one '&' and "&&&x" leaves
    // "&x". A trailing lone '&' disappears, and a null string stays null.
    for (const auto& c : cases) {
        cWideString s = Make(c.text);
        s.RemoveMnemonics();
        EXPECT_THAT(s, HasText(c.expected));
    }

    cWideString s = Make(u"ÀBC-xyZ[@]");
    // MakeLower changes only A-Z, leaving the accented capital, '[' and '@' as they are.
    s.MakeLower();
    EXPECT_THAT(s, HasText(u"Àbc-xyz[@]"));
}

TEST(WideString, SubstringsClampTheirCounts)
{
    const cWideString s = Make(u"2024");
    cWideString out;
    struct {
        int kind; // 0 Left(n), 1 Mid(start, n), 2 Right(n)
        int32_t a;
        int32_t b;
        const char16_t* expected;
    } const cases[] = {
        {0, 2, 0, u"20"},  {0, 4, 0, u"2024"}, {0, 9, 0, u"2024"}, {0, -1, 0, u""},
        {1, 1, 2, u"02"},  {1, 1, 99, u"024"}, {1, 9, 1, u""},     {1, -3, 2, u"20"},
        {2, 2, 0, u"24"},  {2, 9, 0, u"2024"}, {2, 0, 0, u""},
    };
    // Counts are clamped to the string. Left or Right past the length gives the whole text, and a
    // negative or zero count gives the empty text. Mid with start -3 and count 2 reads from 0 and
    // gives "20", and a start past the end gives the empty text.
    for (const auto& c : cases) {
        if (c.kind == 0)
            s.Left(out, c.a);
        else if (c.kind == 1)
            s.Mid(out, c.a, c.b);
        else
            s.Right(out, c.a);
        EXPECT_THAT(out, HasText(c.expected)) << c.kind << " " << c.a << " " << c.b;
    }

    cWideString self = Make(u"abcdef");
    self.Mid(self, 2, 3); // the out string may be the string itself
    EXPECT_THAT(self, HasText(u"cde"));
}

TEST(String, NarrowStringFollowsTheSameRules)
{
    cString s;
    EXPECT_THAT(s, IsNullString());
    // The null narrow string compares below any text and equal only to null.
    EXPECT_EQ(s.Compare("\r\n"), -1);
    EXPECT_EQ(s.Compare(""), -1);
    EXPECT_EQ(s.Compare(nullptr), 0);

    s.AssignN("xyz", 0);
    EXPECT_THAT(s, HasText(""));
    EXPECT_EQ(s.GetCapacity(), 1);

    s.Assign("\r\n");
    EXPECT_EQ(s.Compare("\r\n"), 0);
    EXPECT_EQ(s.Compare("\r"), 1);
    EXPECT_EQ(s.Compare("\r\n\r"), -1);
    EXPECT_EQ(s.Compare(nullptr), 1);
    EXPECT_EQ(cString("\xFF").Compare("a"), 1); // bytes compare unsigned
    EXPECT_EQ(cString("A").Compare("a"), -1);   // case-sensitive

    cString grown;
    ASSERT_TRUE(grown.Reserve(10));
    grown.Assign("123456789");
    grown.AppendChar('0');
    // Same growth as the wide string: 11 slots in a block of 10 give 20, then 36 slots give 40.
    EXPECT_EQ(grown.GetCapacity(), 20);
    grown.Append("abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(grown.GetCapacity(), 40);
    grown.Append(nullptr);
    EXPECT_THAT(grown, HasText("1234567890abcdefghijklmnopqrstuvwxy"));

    cString copy;
    copy.Copy(grown);
    EXPECT_THAT(copy, HasText("1234567890abcdefghijklmnopqrstuvwxy"));
    // Freeing the copy makes it null and leaves grown intact, which shows the copy had its own
    // block.
    copy.Free();
    EXPECT_THAT(copy, IsNullString());
    EXPECT_THAT(grown, HasText("1234567890abcdefghijklmnopqrstuvwxy"));

    // SetLength on a null narrow string allocates a block and writes the terminator at index 3.
    ASSERT_TRUE(copy.SetLength(3));
    EXPECT_EQ(copy.GetLength(), 3);
    EXPECT_EQ(copy.GetBuffer()[3], '\0');
}

} // namespace
