/*
 * Tests cLanguage's text tables. Texts load from files in UTF-16 of either byte order, UTF-8 or
 * the ANSI code page. Syntax errors are reported while the rest loads, the error text has a cap,
 * and long tokens are read whole. Lookup goes to the current map, then the fallback, then the
 * default hook. AddText refuses to replace a text, and the free ParseLanguageText is tested on its
 * own. cTestLanguage loads the id names in its constructor, because without names every identifier
 * is unknown and its text is skipped.
 */
#include "base/Language.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/String.h"
#include "base/Utf.h"
#include "FileTestFolder.h"
#include "StringPrinter.h"

using Container::cWideString;
using KwTest::HasText;

namespace {

using Bytes = std::vector<uint8_t>;

// Ids from the id-name table, named by the identifiers they stand for.
constexpr int32_t kIdOk = 1;
constexpr int32_t kIdNo = 7;
constexpr int32_t kIdAdd = 1322;          // IDC_ADD
constexpr int32_t kIdAddEllipsis = 41239; // IDC_ADD___
constexpr int32_t kIdColor = 45284;       // IDS_COLOR
constexpr int32_t kIdDelete = 1510;       // IDC_DELETE
constexpr int32_t kIdTitle = 45160;       // IDS_APP_TITLE

// A table with built-in defaults for IDNO and IDS_APP_TITLE.
class cTestLanguage : public cLanguage {
public:
    cTestLanguage() { LoadIdNames(); }
    // Supplies the last step of lookup for only two ids. Every other id gets null.
    const char16_t* GetDefaultText(int32_t id) const override
    {
        if (id == kIdNo)
            return u"default no";
        if (id == kIdTitle)
            return u"default title";
        return nullptr;
    }
};

// Turns a null text into "(null)", so a missing text fails as a readable comparison.
std::u16string Text(const char16_t* text)
{
    return text ? std::u16string(text) : std::u16string(u"(null)");
}

// Writes the byte order mark, then each unit with the high byte first for big endian.
Bytes Utf16Bytes(const std::u16string& text, bool bigEndian)
{
    Bytes bytes = bigEndian ? Bytes{0xFE, 0xFF} : Bytes{0xFF, 0xFE};
    for (const char16_t unit : text) {
        const uint8_t low = uint8_t(unit), high = uint8_t(unit >> 8);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
}

Bytes Utf8Bytes(const std::u16string& text)
{
    Container::cString utf8;
    // Writes UTF-8 behind its three-byte mark.
    EXPECT_TRUE(Container::WideToUtf8(text.data(), text.size(), utf8));
    Bytes bytes{0xEF, 0xBB, 0xBF};
    bytes.insert(bytes.end(), utf8.GetText(), utf8.GetText() + utf8.GetLength());
    return bytes;
}

// The program's own file form: comment lines, then identifier, tab, quoted text, one entry a line.
const char16_t kFixture[] = u"// ID_MENU \"Menu Text|Description|Tool-tip\"\r\n"
                            u"// IDC_CONTROL \"Control text\"\r\n"
                            u"IDC_ADD\t\"&Add\"\r\n"
                            u"IDC_ADD___\t\"&Add...\"\r\n"
                            u"IDS_COLOR\t\"\uC0C9 \\\"colour\\\"\\t\\|\\\\\"\r\n"
                            u"IDC_NOT_IN_THE_TABLE\t\"ignored\"\r\n"
                            u"IDC_ADD\t\"second\"\r\n"
                            u"IDOK \"OK|\" // a comment after an entry\r\n"
                            u"IDC_DELETE\r\n  \"spread over lines\"\r\n";

TEST(LanguageTable, FileLoadsAlikeInEveryEncoding)
{
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"English.txt");
    const struct {
        const char* name;
        Bytes bytes;
    } encodings[] = {
        {"UTF-16LE", Utf16Bytes(kFixture, false)},
        {"UTF-16BE", Utf16Bytes(kFixture, true)},
        {"UTF-8", Utf8Bytes(kFixture)},
    };
    for (const auto& encoding : encodings) {
        SCOPED_TRACE(encoding.name);
        ASSERT_TRUE(KwTest::WriteBytes(path, encoding.bytes));
        cTestLanguage language;
        ASSERT_TRUE(language.LoadFile(path.c_str()));
        EXPECT_EQ(language.GetCurrentTexts().size(), 5u) << "the unknown identifier is skipped, the repeat ignored";
        EXPECT_EQ(Text(language.GetText(kIdAdd)), u"&Add") << "the first text of an id wins";
        EXPECT_EQ(Text(language.GetText(kIdAddEllipsis)), u"&Add...");
        EXPECT_EQ(Text(language.GetText(kIdColor)), u"\uC0C9 \"colour\"\t|\\");
        EXPECT_EQ(Text(language.GetText(kIdOk)), u"OK|");
        EXPECT_EQ(Text(language.GetText(kIdDelete)), u"spread over lines");
    }
}

TEST(LanguageTable, SyntaxErrorsAreReportedAndTheRestLoads)
{
    const struct {
        const char* name;
        const char16_t* text;
        const char16_t* errors;
        std::vector<int32_t> loaded;
    } cases[] = {
        {"a line holding only a string", u"IDC_ADD \"a\"\n\"x\"\nIDOK \"ok\"\n", u"(2) : syntax error 'x'",
         {kIdOk, kIdAdd}},
        {"identifier then identifier: the second is lost, its string is an error",
         u"IDC_ADD IDC_ADD___ \"x\"\nIDOK \"ok\"", u"(1) : syntax error 'x'", {kIdOk}},
        {"identifier then a number is dropped silently", u"IDC_ADD 12\nIDOK \"ok\"", u"", {kIdOk}},
        {"punctuation, numbers, and a line feed inside a string counted before its message",
         u"\"two\nlines\" = 5\r\nIDOK \"ok\"",
         u"(2) : syntax error 'two\nlines'(2) : syntax error '='(2) : syntax error '5'",
         {kIdOk}},
        {"an unknown character", u"IDOK \"ok\"\n\n#", u"(3) : syntax error '#'", {kIdOk}},
        {"an unterminated string", u"IDOK \"ok\"\nIDC_ADD \"never closed", u"", {kIdOk}},
        {"an empty text is a text", u"IDC_ADD \"\"", u"", {kIdAdd}},
        {"nothing", u"", u"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cTestLanguage language;
        cWideString errors;
        language.LoadText(c.text, &errors);
        EXPECT_EQ(Text(errors.GetText()), c.errors);
        std::vector<int32_t> loaded;
        for (const auto& [id, text] : language.GetCurrentTexts())
            loaded.push_back(id);
        std::sort(loaded.begin(), loaded.end());
        EXPECT_EQ(loaded, c.loaded);
        // Without an error text the same entries load.
        language.LoadText(c.text, nullptr);
        EXPECT_EQ(language.GetCurrentTexts().size(), c.loaded.size());
    }
}

TEST(LanguageTable, ErrorsStopBeingAppendedAt512Characters)
{
    std::u16string text;
    for (int32_t i = 0; i < 100; ++i)
        text += u"\"x\" ";
    cTestLanguage language;
    cWideString errors;
    language.LoadText(text.c_str(), &errors);
    // Each message has 22 characters: the 24th is the last one appended while the text is shorter than 512.
    std::u16string expected;
    // Messages are added while the text is shorter than 512: after 23 messages it holds 506
    // characters, so the 24th is added, which makes 528, and then adding stops.
    for (int32_t i = 0; i < 24; ++i)
        expected += u"(1) : syntax error 'x'";
    EXPECT_EQ(Text(errors.GetText()), expected);

    // A collected text that is already long enough takes no further message; an empty one takes the first.
    cWideString full(std::u16string(600, u'e').c_str());
    language.LoadText(u"\"x\"", &full);
    EXPECT_EQ(full.GetLength(), 600);
    cWideString empty(u"");
    language.LoadText(u"\"x\"", &empty);
    EXPECT_EQ(Text(empty.GetText()), u"(1) : syntax error 'x'");
}

TEST(LanguageTable, LongTokensAreReadWhole)
{
    const std::u16string longText(5000, u'\uAC00');
    const std::u16string longIdentifier = u"IDC_" + std::u16string(296, u'A');
    const std::u16string text = u"IDC_ADD \"" + longText + u"\"\n" + longIdentifier + u" \"" + longText + u"\"\n\"" +
                                longText + u"\"\nIDOK \"ok\"";
    cTestLanguage language;
    cWideString errors;
    language.LoadText(text.c_str(), &errors);
    EXPECT_EQ(Text(language.GetText(kIdAdd)), longText);
    EXPECT_EQ(Text(language.GetText(kIdOk)), u"ok");
    EXPECT_EQ(language.GetCurrentTexts().size(), 2u) << "the 300-character identifier is not in the table";
    // The message of the 5000-character string starts as usual; formatted messages are cut at 1022 characters.
    const std::u16string message(errors.GetText());
    EXPECT_EQ(message.substr(0, 23), u"(3) : syntax error '\uAC00\uAC00\uAC00");
    EXPECT_LE(message.size(), 1022u);
}

TEST(LanguageTable, TextsComeFromCurrentThenFallbackThenDefault)
{
    cTestLanguage language;
    // The fallback map is filled first and the current map afterwards, and each lookup tries
    // current, then fallback, then the default.
    language.LoadFallbackText(u"IDC_ADD \"Add\" IDC_DELETE \"Delete\" IDNO \"No\"");
    language.LoadText(u"IDC_ADD \"\uCD94\uAC00\"", nullptr);
    EXPECT_EQ(Text(language.GetText(kIdAdd)), u"\uCD94\uAC00");
    EXPECT_EQ(Text(language.GetText(kIdDelete)), u"Delete");
    EXPECT_EQ(Text(language.GetText(kIdNo)), u"No") << "the fallback comes before the default";
    EXPECT_EQ(Text(language.GetText(kIdTitle)), u"default title");
    EXPECT_EQ(language.GetText(kIdOk), nullptr);
    EXPECT_EQ(Text(language.GetFallbackText(kIdAdd)), u"Add");
    EXPECT_EQ(language.GetFallbackText(kIdTitle), nullptr) << "the fallback text never asks the default";

    // Loading replaces only its own map.
    language.LoadText(u"IDOK \"OK\"", nullptr);
    EXPECT_EQ(Text(language.GetText(kIdAdd)), u"Add");
    EXPECT_EQ(Text(language.GetText(kIdOk)), u"OK");
    language.LoadFallbackText(nullptr);
    EXPECT_EQ(language.GetText(kIdAdd), nullptr);
    EXPECT_EQ(Text(language.GetText(kIdOk)), u"OK");
}

TEST(LanguageTable, AddTextNeverReplacesAText)
{
    cTestLanguage language;
    language.LoadText(u"IDC_ADD \"current\"", nullptr);
    language.LoadFallbackText(u"IDC_DELETE \"fallback\"");
    const struct {
        const char* name;
        int32_t id;
        const char16_t* kept;
    } refused[] = {
        {"current map", kIdAdd, u"current"},
        {"fallback map", kIdDelete, u"fallback"},
        {"default text", kIdTitle, u"default title"},
    };
    // AddText refuses an id that already has a text from any source: current, fallback or default.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(language.AddText(c.id, u"added"));
        EXPECT_EQ(Text(language.GetText(c.id)), c.kept);
    }
    EXPECT_EQ(language.GetCurrentTexts().size(), 1u);

    EXPECT_TRUE(language.AddText(kIdOk, u"added"));
    EXPECT_EQ(Text(language.GetText(kIdOk)), u"added");
    EXPECT_FALSE(language.AddText(kIdOk, u"again"));
    EXPECT_EQ(Text(language.GetText(kIdOk)), u"added");
    // An added text is not an identifier's text: any id may take one.
    EXPECT_TRUE(language.AddText(99999, u"derived"));
    EXPECT_EQ(Text(language.GetText(99999)), u"derived");
}

TEST(LanguageTable, FileLoadsChangeTheTextsOnlyAfterARead)
{
    KwTest::cTestFolder folder;
    cTestLanguage language;
    language.LoadText(u"IDC_ADD \"before\"", nullptr);
    language.LoadFallbackText(u"IDC_DELETE \"fallback\"");

    // A missing file or a null path returns false and leaves both maps as they were. An empty file
    // loads and empties the current map but keeps the fallback.
    EXPECT_FALSE(language.LoadFile(folder.Join(u"missing.txt").c_str()));
    EXPECT_FALSE(language.LoadFile(nullptr));
    EXPECT_EQ(Text(language.GetText(kIdAdd)), u"before");
    EXPECT_EQ(Text(language.GetText(kIdDelete)), u"fallback");

    const std::u16string empty = folder.Join(u"empty.txt");
    ASSERT_TRUE(KwTest::WriteBytes(empty, {}));
    EXPECT_TRUE(language.LoadFile(empty.c_str()));
    EXPECT_TRUE(language.GetCurrentTexts().empty());
    EXPECT_EQ(Text(language.GetText(kIdDelete)), u"fallback");

    // A file in the ANSI code page (no mark).
    const std::u16string ansi = folder.Join(u"ansi.txt");
    ASSERT_TRUE(KwTest::WriteBytes(ansi, {'I', 'D', 'O', 'K', ' ', '"', 'o', 'k', '"'}));
    EXPECT_TRUE(language.LoadFile(ansi.c_str()));
    EXPECT_EQ(Text(language.GetText(kIdOk)), u"ok");
}

TEST(LanguageTable, ParserKeepsTheFirstTextOfTheTarget)
{
    cTestLanguage language;
    cLanguage::cTextMap target;
    target.emplace(kIdAdd, cWideString(u"already"));
    // ParseLanguageText returns true here and keeps a text the target already holds. Only ids
    // named in the given name map are added.
    EXPECT_TRUE(ParseLanguageText(target, language.GetNames(), u"IDC_ADD \"new\" IDOK \"ok\"", nullptr));
    EXPECT_EQ(Text(target[kIdAdd].GetText()), u"already");
    EXPECT_EQ(Text(target[kIdOk].GetText()), u"ok");
    // Without names every identifier is unknown.
    cLanguage::cTextMap none;
    EXPECT_TRUE(ParseLanguageText(none, cLanguage::cNameMap(), u"IDOK \"ok\"", nullptr));
    EXPECT_TRUE(none.empty());
}

} // namespace
