/*
 * Tests the language-document accessor by writing values of every supported kind into a cLanguage
 * tree, saving it to a file, and reading it back through the same Exchange routine. One routine
 * serves both directions: the accessor's reading flag decides whether each ExchangeX call copies a
 * variable into the tree or the tree's value into the variable. Further tests pin down the reading
 * rules: each value must be of the right kind, rect and float-pair text parses like scanf, items
 * are reached by index, and writing appends rather than replaces.
 */
#include "base/DataAccessor.h"
#include "base/LanguageAccessor.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "FileTestFolder.h"
#include "StringPrinter.h"

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace DataAccessorTest {

using AS::cLanguage;
using Container::cWideString;
using KwTest::HasText;
using Node = cDataAccessor::cNode;

namespace {

// Same characters; a null string counts as empty.
bool SameText(const cWideString& a, const cWideString& b)
{
    return std::u16string(a.GetText(), size_t(a.GetLength())) == std::u16string(b.GetText(), size_t(b.GetLength()));
}

// The values are 1 and 3 rather than a run from 0, so the round trip of kThird checks that the
// stored number 3 comes back.
enum class eMode : int32_t { kFirst = 1, kThird = 3 };

// Every kind of value, exchanged by one routine in both directions.
struct sValues {
    int32_t integer = 0;
    // A value above 0x7FFFFFFF: 0xFFCCCCCC is stored as the signed integer -3355444 (4291611852
    // minus 2^32) and must come back as the same bits.
    uint32_t colour = 0;
    int64_t wide = 0;
    uint8_t byte = 0;
    int8_t small = 0;
    bool flag = false;
    float real = 0.0f;
    eMode mode = eMode::kFirst;
    cWideString text;
    // Left null: it is saved as an empty quoted string and read back as an empty one.
    cWideString nothing;
    cRect rect;
    cPoint point;
    cPoint size;
    cPointF pointF;

    // pointF is compared through IsDifferent rather than ==, and the text fields by their
    // characters through SameText.
    bool operator==(const sValues& o) const
    {
        return integer == o.integer && colour == o.colour && wide == o.wide && byte == o.byte && small == o.small &&
               flag == o.flag && real == o.real && mode == o.mode && SameText(text, o.text) &&
               SameText(nothing, o.nothing) && rect == o.rect && point == o.point &&
               size == o.size && !pointF.IsDifferent(o.pointF);
    }
};

// True when every exchange succeeded.
bool Exchange(cDataAccessor& accessor, sValues& v)
{
    // Every exchange runs even after a failure, because &= evaluates its right side each time; a
    // missing group only clears ok and skips its own fields.
    bool ok = true;
    // When writing, Child creates the group; when reading, it returns null if the group is absent,
    // which leads to the else branch.
    if (Node* numbers = accessor.GetRoot()->Child(u"Numbers")) {
        ok &= numbers->ExchangeInt(u"Integer", v.integer);
        ok &= numbers->ExchangeUInt(u"Colour", v.colour);
        ok &= numbers->ExchangeInt64(u"Wide", v.wide);
        ok &= numbers->ExchangeByte(u"Byte", v.byte);
        ok &= numbers->ExchangeSignedChar(u"Small", v.small);
        ok &= numbers->ExchangeBool(u"Flag", v.flag);
        ok &= numbers->ExchangeFloat(u"Real", v.real);
        ok &= numbers->ExchangeEnum(u"Mode", v.mode);
    } else {
        ok = false;
    }
    if (Node* texts = accessor.GetRoot()->Child(u"Texts")) {
        ok &= texts->ExchangeString(u"Text", v.text);
        ok &= texts->ExchangeString(u"Nothing", v.nothing);
    } else {
        ok = false;
    }
    if (Node* geometry = accessor.GetRoot()->Child(u"Geometry")) {
        ok &= geometry->ExchangeRect(u"Rect", v.rect);
        ok &= geometry->ExchangeIntPair(u"Point", v.point);
        ok &= geometry->ExchangeIntPair(u"Size", v.size);
        ok &= geometry->ExchangeFloatPair(u"PointF", v.pointF);
    } else {
        ok = false;
    }
    return ok;
}

// The text of a saved file (UTF-16LE after the byte-order mark).
std::u16string SavedText(const std::u16string& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string text;
    // Starts at byte 2 to skip the byte-order mark and joins each pair low byte first; an odd
    // trailing byte is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    return text;
}

// A reading accessor over a document parsed from text.
struct sReader {
    // The accessor reads by default, so no SetReading call is needed before Attach.
    explicit sReader(const char16_t* text)
    {
        doc.Parse(cWideString(text));
        accessor.Attach(doc.GetRoot());
    }
    // doc is declared before accessor, so it is built first and destroyed last, keeping the
    // attached root alive for as long as the accessor exists.
    cLanguage doc;
    cLanguageAccessor accessor;
};

TEST(LanguageAccessor, SavesAndLoadsEveryType)
{
    sValues written;
    written.integer = -123456;
    written.colour = 0xFFCCCCCC;
    written.wide = 0x7FFFFFFF;
    written.byte = 200;
    written.small = -100;
    written.flag = true;
    written.real = -1234.5f;
    written.mode = eMode::kThird;
    written.text.Assign(u"C:\\\uC0AC\uC9C4\\\"a|b\"\t\r\n");
    written.rect = cRect(-1, 2, 300, -4000);
    written.point = cPoint(5, -6);
    written.size = cPoint(2147483647, -2147483647 - 1);
    written.pointF = cPointF(0.5f, -2.25f);

    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"KestrawindleConfig.asl");
    {
        cLanguage doc;
        doc.GetRoot().SetName(u"Kestrawindle");
        cLanguageAccessor accessor;
        // SetReading(false) comes before Attach and turns every Exchange on this accessor into a
        // write.
        accessor.SetReading(false);
        accessor.Attach(doc.GetRoot());
        sValues copy = written;
        EXPECT_TRUE(Exchange(accessor, copy));
        EXPECT_TRUE(copy == written); // writing leaves the variables alone
        ASSERT_TRUE(doc.SaveFile(path.c_str()));
    }

    const std::u16string text = SavedText(path);
    // Integers are saved as signed 32-bit text, so the colour appears as -3355444. Each field sits
    // two tabs deep and ends with a comma unless it is last in its group, and lines end in CR LF.
    EXPECT_NE(text.find(u"\t\tColour = -3355444,\r\n"), std::u16string::npos);
    EXPECT_NE(text.find(u"\t\tRect = \"-1,2,300,-4000\",\r\n"), std::u16string::npos);
    // Float pairs are written with six decimals, as printf's %f would.
    EXPECT_NE(text.find(u"\t\tPointF = \"0.500000,-2.250000\"\r\n"), std::u16string::npos);
    EXPECT_NE(text.find(u"\t\tNothing = \"\"\r\n"), std::u16string::npos);

    cLanguage doc;
    ASSERT_TRUE(doc.ParseFile(path.c_str()));
    // After a clean parse the error string stays null.
    EXPECT_THAT(doc.GetError(), KwTest::IsNullString());
    cLanguageAccessor accessor;
    accessor.Attach(doc.GetRoot());
    sValues read;
    EXPECT_TRUE(Exchange(accessor, read));
    written.nothing.Assign(u""); // a null string reads back as an empty one
    EXPECT_TRUE(read == written);
    EXPECT_THAT(read.text, HasText(written.text.GetText()));
    EXPECT_THAT(read.nothing, HasText(u""));
}

TEST(LanguageAccessor, ReadingIsStrictlyTyped)
{
    // One group holds a value of each kind, plus a duplicate name d and a rect with only two
    // fields, so each call below meets kinds it does and does not accept.
    sReader r(u"{G = {i = 5, r = 0.5, s = \"text\", e = \"\", b = false, big = 511, neg = -1, blk = {1}, "
              u"d = 1, d = 2, rect = \"1,2\"}} ");
    Node* g = r.accessor.GetRoot()->Child(u"G");
    ASSERT_NE(g, nullptr);

    // A failed read leaves the variable untouched, which is why each variable starts at a sentinel
    // such as 9.
    float real = 9.0f;
    EXPECT_FALSE(g->ExchangeFloat(u"i", real)); // an integer is not a real
    EXPECT_EQ(real, 9.0f);
    EXPECT_TRUE(g->ExchangeFloat(u"r", real));
    EXPECT_EQ(real, 0.5f);

    int32_t integer = 9;
    // Fails for a real, a string, a bool, a block and an absent name, and for "I", which shows
    // that names are case-sensitive.
    for (const char16_t* name : {u"r", u"s", u"b", u"blk", u"missing", u"I"})
        EXPECT_FALSE(g->ExchangeInt(name, integer));
    EXPECT_EQ(integer, 9);
    EXPECT_TRUE(g->ExchangeInt(u"d", integer)); // the first of a name
    EXPECT_EQ(integer, 1);

    // Any non-zero number and any non-empty string read as true, while the empty string and false
    // read as false; a block or an absent name fails and leaves the flag at true.
    struct {
        const char16_t* name;
        bool ok;
        bool value;
    } const flags[] = {{u"i", true, true},    {u"r", true, true},     {u"s", true, true},
                       {u"e", true, false},   {u"b", true, false},    {u"blk", false, true},
                       {u"missing", false, true}};
    for (const auto& f : flags) {
        bool flag = true;
        EXPECT_EQ(g->ExchangeBool(f.name, flag), f.ok);
        EXPECT_EQ(flag, f.value);
    }

    uint8_t byte = 0;
    int8_t small = 0;
    // 511 is 0x1FF; both narrow reads keep the low eight bits 0xFF, giving 255 unsigned and -1
    // signed.
    EXPECT_TRUE(g->ExchangeByte(u"big", byte));
    EXPECT_TRUE(g->ExchangeSignedChar(u"big", small));
    EXPECT_EQ(byte, 255);
    EXPECT_EQ(small, -1);

    int64_t wide = 0;
    uint32_t colour = 0;
    // -1 is held in 32 bits, so reading it as 64 bits zero-extends it to 4294967295 instead of
    // sign-extending it.
    EXPECT_TRUE(g->ExchangeInt64(u"neg", wide));
    EXPECT_TRUE(g->ExchangeUInt(u"neg", colour));
    EXPECT_EQ(wide, 4294967295);
    EXPECT_EQ(colour, 0xFFFFFFFFu);

    cWideString text(u"keep");
    EXPECT_FALSE(g->ExchangeString(u"i", text));
    EXPECT_THAT(text, HasText(u"keep"));

    cRect rect(10, 20, 30, 40);
    // Only the two fields present are replaced, so 30 and 40 remain from the starting rect.
    EXPECT_TRUE(g->ExchangeRect(u"rect", rect));
    EXPECT_EQ(rect, cRect(1, 2, 30, 40));
    EXPECT_FALSE(g->ExchangeRect(u"missing", rect));
    EXPECT_FALSE(g->ExchangeRect(u"i", rect));
    EXPECT_EQ(rect, cRect(1, 2, 30, 40));

    EXPECT_EQ(r.accessor.GetRoot()->Child(u"Missing"), nullptr);
    // A plain value has no children.
    EXPECT_EQ(g->Child(u"i")->Count(), 0);
}

TEST(LanguageAccessor, TextValuesFollowScanfRules)
{
    struct {
        const char16_t* text;
        cRect rect;
    } const rects[] = {
        {u"1,2,3,4", cRect(1, 2, 3, 4)},
        {u" 1, 2,\t3,\n4 tail", cRect(1, 2, 3, 4)}, // white space only before the numbers
        {u"1 ,2,3,4", cRect(1, -2, -3, -4)},
        {u"1,2", cRect(1, 2, -3, -4)},
        {u"+5,-6,x,7", cRect(5, -6, -3, -4)},
        {u"", cRect(-1, -2, -3, -4)},
        {u"-", cRect(-1, -2, -3, -4)},
        {u"99999999999,-99999999999,2147483648,-2147483649", cRect(2147483647, -2147483647 - 1, 2147483647,
                                                                   -2147483647 - 1)},
    };
    // Each text is wrapped as the quoted field r. The rect starts at -1,-2,-3,-4 to show which
    // fields were parsed, and parsing stops at the first mismatch: "1 ,2,3,4" stops at the space
    // before the comma and keeps only 1. Numbers beyond int32 clamp to 2147483647 or -2147483648,
    // and even an empty text reports success.
    for (const auto& c : rects) {
        const std::u16string source = u"{r = \"" + std::u16string(c.text) + u"\"} ";
        sReader r(source.c_str());
        cRect rect(-1, -2, -3, -4);
        EXPECT_TRUE(r.accessor.GetRoot()->ExchangeRect(u"r", rect)) << testing::PrintToString(cWideString(c.text));
        EXPECT_EQ(rect, c.rect) << testing::PrintToString(cWideString(c.text));
    }

    const float inf = std::numeric_limits<float>::infinity();
    struct {
        const char16_t* text;
        cPointF point;
    } const points[] = {
        {u"0.5,-1.25", cPointF(0.5f, -1.25f)},
        {u" .5, 7", cPointF(0.5f, 7.0f)},
        {u"1e3,2.5E-1", cPointF(1000.0f, 0.25f)},
        {u"1e,5", cPointF(1.0f, -9.0f)}, // the 'e' without digits ends the number
        {u"0.1,16777217", cPointF(0.1f, 16777216.0f)},
        {u"1e400,-1e400", cPointF(inf, -inf)},
        {u"1e-400,INF", cPointF(0.0f, inf)},
        {u"x,1", cPointF(-8.0f, -9.0f)},
    };
    // 16777217 reads as 16777216 because a float has a 24-bit significand; out-of-range exponents
    // give infinity or zero.
    for (const auto& c : points) {
        const std::u16string source = u"{p = \"" + std::u16string(c.text) + u"\"} ";
        sReader r(source.c_str());
        cPointF point(-8.0f, -9.0f);
        EXPECT_TRUE(r.accessor.GetRoot()->ExchangeFloatPair(u"p", point));
        EXPECT_EQ(point.x, c.point.x) << testing::PrintToString(cWideString(c.text));
        EXPECT_EQ(point.y, c.point.y) << testing::PrintToString(cWideString(c.text));
    }

    // NaN is checked with isnan, since NaN never compares equal to itself.
    sReader nan(u"{p = \"nan,-NaN\"} ");
    cPointF point;
    EXPECT_TRUE(nan.accessor.GetRoot()->ExchangeFloatPair(u"p", point));
    EXPECT_TRUE(std::isnan(point.x) && std::isnan(point.y));
}

TEST(LanguageAccessor, ItemsAndGroups)
{
    // Items are indexed from 0; both -1 and Count() give null.
    sReader r(u"{L = {1, 2, {x = 3}}} ");
    Node* list = r.accessor.GetRoot()->Child(u"L");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Item(-1), nullptr);
    EXPECT_EQ(list->Item(3), nullptr);
    Node* third = list->Item(2);
    ASSERT_NE(third, nullptr);
    int32_t x = 0;
    EXPECT_TRUE(third->ExchangeInt(u"x", x));
    EXPECT_EQ(x, 3);

    // Writing appends: items whatever the index, and a group name written twice makes two groups.
    cLanguage doc;
    cLanguageAccessor accessor;
    accessor.SetReading(false);
    accessor.Attach(doc.GetRoot());
    Node* root = accessor.GetRoot();
    // Each of the two G writes creates its own group, and the Item indices 7 and 0 are ignored, so
    // the items end up in write order.
    int32_t one = 1, two = 2;
    root->Child(u"G")->ExchangeInt(u"v", one);
    root->Child(u"G")->ExchangeInt(u"v", two);
    Node* items = root->Child(u"Items");
    items->Item(7)->ExchangeInt(u"a", one);
    items->Item(0)->ExchangeInt(u"a", two);
    EXPECT_EQ(root->Count(), 3);
    EXPECT_EQ(items->Count(), 2);
    EXPECT_EQ(doc.GetRoot().GetChild(0)->GetChild(0)->GetInt(), 1);
    EXPECT_EQ(doc.GetRoot().GetChild(1)->GetChild(0)->GetInt(), 2);
    // Child 2 is Items, and its child 1 is the second appended item, which holds a = 2.
    EXPECT_EQ(doc.GetRoot().GetChild(2)->GetChild(1)->GetChild(0)->GetInt(), 2);

    // Without a document nothing is read or written.
    cLanguageAccessor detached;
    // GetRoot still returns a node when nothing is attached, so no null check is needed; calls on
    // it find and store nothing.
    EXPECT_EQ(detached.GetRoot()->Child(u"G"), nullptr);
    EXPECT_EQ(detached.GetRoot()->Count(), 0);
    EXPECT_FALSE(detached.GetRoot()->ExchangeInt(u"v", one));
}

TEST(LanguageAccessor, WritingValues)
{
    cLanguage doc;
    cLanguageAccessor accessor;
    accessor.SetReading(false);
    accessor.Attach(doc.GetRoot());
    Node* root = accessor.GetRoot();
    int64_t wide = -1;
    int8_t small = -5;
    uint8_t byte = 250;
    uint32_t colour = 0xFFCCCCCC;
    EXPECT_TRUE(root->ExchangeInt64(u"wide", wide));
    EXPECT_TRUE(root->ExchangeSignedChar(u"small", small));
    EXPECT_TRUE(root->ExchangeByte(u"byte", byte));
    EXPECT_TRUE(root->ExchangeUInt(u"colour", colour));
    EXPECT_EQ(wide, -1);
    const AS::cLanguage::cNode& data = doc.GetRoot();
    EXPECT_EQ(data.FindChild(u"wide")->GetInt(), -1);
    EXPECT_EQ(data.FindChild(u"small")->GetInt(), -5);
    EXPECT_EQ(data.FindChild(u"byte")->GetInt(), 250);
    EXPECT_EQ(data.FindChild(u"colour")->GetInt(), -3355444);

    // -1 written as 64 bits reads back as its low 32 bits.
    accessor.SetReading(true);
    wide = 0;
    EXPECT_TRUE(root->ExchangeInt64(u"wide", wide));
    EXPECT_EQ(wide, 4294967295);
}

} // namespace

}  // namespace DataAccessorTest
