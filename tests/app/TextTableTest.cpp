// The program's language tables against the code and against each other: every text identifier that the program's
// sources name has an English and a Korean text, both tables are well formed, hold the same identifiers, and each
// Korean text is Korean and keeps the English text's placeholders and parts.
#include "app/AppLanguage.h"
#include "base/IdNames.h"
#include "base/Language.h"
#include "base/TextFile.h"
#include "base/Utf.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace TextTableTest {

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(KW_TEST_DATA) / ".." / "..";

// Identifiers of the table that name no text: resources, and the texts the program derives after loading a table.
const std::set<std::string> kNotTexts = {
    "IDR_MAINFRAME",
    // The popup colour picker's command id.
    "IDD_TOOL_COLOR",
    // Derived from the coordinate labels and the file types.
    "IDS_X2_", "IDS_X3_", "IDS_Y2_", "IDS_Y3_",
    "IDS_FILE_OPEN_FILTER", "IDS_FILE_SAVE_FILTER", "IDS_BATCH_FILE_FILTER", "IDS_FILTER_FILE_FILTER",
    // The rename slots' kind "none": its item has an empty text.
    "IDS_BATCH_RENAME_NONE",
    // The watermark page's anchor radios and the skin preview's sample radios share these ids; their text is
    // empty, so the anchors stay without a caption and the samples keep their template's.
    "IDC_RADIO1", "IDC_RADIO2",
};

// Korean texts that stay Latin: addresses, the language tag, product, format and colour-model names, and the
// coordinate labels. Texts of digits and signs only (such as "..." or "+90˚") need no entry.
const std::set<std::string> kLatinKoreanTexts = {
    // Web and mail addresses, and the maker's name before its address.
    "IDS_PRODUCT_URL", "IDS_TARVIK_COPYRIGHT", "IDC_CONTACT_SUPPORT",
    // The language tag of the table.
    "IDS_LANG_TAG",
    // Coordinate labels.
    "IDS_X_", "IDS_Y_",
    // Product, colour-model and format names.
    "IDS_PALETTE_QUORVANE", "IDS_PALETTE_RGB", "IDS_PALETTE_HSB", "IDS_FILTER_RGB", "IDS_DOCUMENT_EXTENT",
};

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text without its // and /* */ comments; string literals are kept (a menu names its popups in them).
std::string StripComments(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '"') {
            const size_t start = i++;
            while (i < text.size() && text[i] != '"' && text[i] != '\n')
                i += text[i] == '\\' ? 2 : 1;
            ++i;
            out.append(text, start, std::min(i, text.size()) - start);
        } else if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            out += ' ';
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool IsWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Every identifier of the identifier table that the program's sources name, with the files that name it.
std::map<std::string, std::set<std::string>> NamedIdentifiers()
{
    std::set<std::string> known;
    for (int32_t i = 0; i < IdNameTableCount; ++i) {
        const std::u16string identifier(IdNameTable[i].identifier);
        known.insert(std::string(identifier.begin(), identifier.end()));
    }
    std::vector<fs::path> files;
    for (const char* folder : {"window", "skin", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder))
            if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                files.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(kRoot / "resources"))
        if (entry.path().extension() == ".rc")
            files.push_back(entry.path());
    std::map<std::string, std::set<std::string>> named;
    for (const fs::path& file : files) {
        const std::string text = StripComments(ReadBytes(file));
        for (size_t i = 0; i < text.size();) {
            if (!IsWordChar(text[i])) {
                ++i;
                continue;
            }
            const size_t start = i;
            while (i < text.size() && IsWordChar(text[i]))
                ++i;
            const std::string word = text.substr(start, i - start);
            if (known.count(word) && !kNotTexts.count(word))
                named[word].insert(file.lexically_relative(kRoot).generic_string());
        }
    }
    return named;
}

struct sEntry {
    std::u16string identifier;
    int32_t line = 0;
};

// The entries of a table: an identifier and a quoted text each, between white space and // comments. A token of
// any other form is reported as an error with its line.
std::vector<sEntry> ReadTable(const std::u16string& text, std::vector<std::string>& errors)
{
    std::vector<sEntry> entries;
    int32_t line = 1;
    auto isWord = [](char16_t c) { return c < 128 && IsWordChar(char(c)); };
    for (size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c == u' ' || c == u'\t' || c == u'\r') {
            ++i;
        } else if (text.compare(i, 2, u"//") == 0) {
            while (i < text.size() && text[i] != u'\n')
                ++i;
        } else if (isWord(c)) {
            sEntry entry;
            entry.line = line;
            while (i < text.size() && isWord(text[i]))
                entry.identifier += text[i++];
            while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
                ++i;
            if (i >= text.size() || text[i] != u'"') {
                errors.push_back("line " + std::to_string(line) + ": no text after the identifier");
                continue;
            }
            ++i;
            while (i < text.size() && text[i] != u'"' && text[i] != u'\n')
                i += text[i] == u'\\' ? 2 : 1;
            if (i >= text.size() || text[i] != u'"')
                errors.push_back("line " + std::to_string(line) + ": the text is not closed");
            ++i;
            entries.push_back(entry);
        } else {
            errors.push_back("line " + std::to_string(line) + ": unexpected character");
            ++i;
        }
    }
    return entries;
}

std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

std::string Utf8(const std::u16string& text)
{
    Container::cString bytes;
    Container::WideToUtf8(text.data(), text.size(), bytes);
    return std::string(bytes.GetText(), size_t(bytes.GetLength()));
}

// A table's texts by identifier, as the program's own parser reads them.
using cTexts = std::map<std::string, std::u16string>;

cTexts ReadTexts(const std::u16string& table)
{
    cLanguage language;
    language.LoadIdNames();
    language.LoadText(table.c_str(), nullptr);
    std::vector<std::string> errors;
    cTexts texts;
    for (const sEntry& entry : ReadTable(table, errors)) {
        const char16_t* text = language.GetText(language.GetId(entry.identifier.c_str()));
        texts.emplace(Narrow(entry.identifier), text ? text : u"");
    }
    return texts;
}

bool IsHangulSyllable(char16_t c)
{
    return c >= 0xac00 && c <= 0xd7a3;
}

// Letters of any script; digits, punctuation, arrows, degree and other signs are not.
bool IsLetter(char16_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c >= 0xc0 && c <= 0x24f)
        return c != 0xd7 && c != 0xf7;
    return (c >= 0x370 && c < 0x2000) || (c >= 0x3040 && c < 0xd800) || (c >= 0xf900 && c < 0xfb00);
}

// The printf placeholders of a text in order ("%%" is none): flags, width, precision, length and conversion.
std::vector<std::u16string> Placeholders(const std::u16string& text)
{
    std::vector<std::u16string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == u'%') {
            ++i;
            continue;
        }
        size_t end = i + 1;
        const std::u16string_view inside = u"-+ #0123456789.*hlLIjzt";
        while (end < text.size() && inside.find(text[end]) != std::u16string_view::npos)
            ++end;
        if (end < text.size())
            ++end;
        found.push_back(text.substr(i, end - i));
        i = end - 1;
    }
    return found;
}

std::string Joined(const std::vector<std::u16string>& parts)
{
    std::string out;
    for (const std::u16string& part : parts)
        out += (out.empty() ? "" : " ") + Utf8(part);
    return "[" + out + "]";
}

// What keeps the Korean table from matching the English one: identifiers of one side only; Korean texts without
// a Hangul syllable (unless latin lists them or they hold no letter); placeholders that differ in kind or order;
// a different number of "|"-separated parts.
std::vector<std::string> CompareTables(const cTexts& english, const cTexts& korean, const std::set<std::string>& latin)
{
    std::vector<std::string> problems;
    for (const auto& [identifier, text] : english)
        if (!korean.count(identifier))
            problems.push_back(identifier + " is only in english.txt");
    for (const auto& [identifier, text] : korean) {
        const auto found = english.find(identifier);
        if (found == english.end()) {
            problems.push_back(identifier + " is only in korean.txt");
            continue;
        }
        const bool hangul = std::any_of(text.begin(), text.end(), IsHangulSyllable);
        const bool letters = std::any_of(text.begin(), text.end(), IsLetter);
        if (!hangul && letters && !latin.count(identifier))
            problems.push_back(identifier + ": the Korean text \"" + Utf8(text) + "\" holds no Hangul syllable");
        if (Placeholders(found->second) != Placeholders(text))
            problems.push_back(identifier + ": placeholders " + Joined(Placeholders(text)) + " where English has " +
                               Joined(Placeholders(found->second)));
        const auto parts = [](const std::u16string& t) { return std::count(t.begin(), t.end(), u'|') + 1; };
        if (parts(found->second) != parts(text))
            problems.push_back(identifier + ": " + std::to_string(parts(text)) + " parts where English has " +
                               std::to_string(parts(found->second)));
    }
    return problems;
}

std::u16string ReadTableText(const char* name)
{
    Container::cWideString text;
    const fs::path path = kRoot / "resources" / name;
    EXPECT_TRUE(Storage::ReadTextFile(text, path.u16string().c_str())) << name;
    return std::u16string(text.GetText());
}

TEST(TextTables, KoreanMatchesEnglish)
{
    const cTexts english = ReadTexts(ReadTableText("english.txt"));
    const cTexts korean = ReadTexts(ReadTableText("korean.txt"));
    for (const std::string& problem : CompareTables(english, korean, kLatinKoreanTexts))
        ADD_FAILURE() << problem;
}

// Each rule on a small pair of tables that breaks it, and the same pair mended.
TEST(TextTables, EachRuleFailsOnATableThatBreaksIt)
{
    struct sCase {
        const char16_t* english;
        const char16_t* korean;
        std::vector<std::string> problems;
    };
    const std::vector<sCase> cases = {
        {u"IDOK \"OK\"\nIDCANCEL \"Cancel\"", u"IDOK \"확인\"\nIDNO \"아니요\"",
         {"IDCANCEL is only in english.txt", "IDNO is only in korean.txt"}},
        {u"IDOK \"OK\"", u"IDOK \"확인\"", {}},
        {u"IDOK \"OK\"\nIDC_OUTPUT_CHOOSE \"...\"\nIDC_ROTATION_RIGHT \"+90˚\"\nIDS_LANG_TAG \"en\"",
         u"IDOK \"OK\"\nIDC_OUTPUT_CHOOSE \"...\"\nIDC_ROTATION_RIGHT \"+90˚\"\nIDS_LANG_TAG \"ko\"",
         {"IDOK: the Korean text \"OK\" holds no Hangul syllable"}},
        {u"IDS_NAME \"%s of %d\"\nIDS_SIZE \"%d%%\"", u"IDS_NAME \"%d의 %s\"\nIDS_SIZE \"%d%% 크기\"",
         {"IDS_NAME: placeholders [%d %s] where English has [%s %d]"}},
        {u"IDS_NAME \"%5.2f\"", u"IDS_NAME \"이름 %5.2f\"", {}},
        {u"ID_FILE_OPEN \"&Open...|Open a job file|Open\"", u"ID_FILE_OPEN \"열기...|작업 파일 열기\"",
         {"ID_FILE_OPEN: 2 parts where English has 3"}},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(CompareTables(ReadTexts(c.english), ReadTexts(c.korean), {"IDS_LANG_TAG"}), c.problems)
            << Utf8(c.korean);
}

class TextTable : public ::testing::TestWithParam<const char*> {};

TEST_P(TextTable, IsWellFormedAndCoversTheProgram)
{
    const fs::path path = kRoot / "resources" / GetParam();
    Container::cWideString text;
    ASSERT_TRUE(Storage::ReadTextFile(text, path.u16string().c_str()));
    // The tables are UTF-16LE with a byte-order mark.
    const std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xff\xfe"));

    std::vector<std::string> errors;
    const std::vector<sEntry> entries = ReadTable(std::u16string(text.GetText()), errors);
    for (const std::string& error : errors)
        ADD_FAILURE() << error;

    cLanguage language;
    language.LoadIdNames();
    std::map<int32_t, int32_t> lines;
    for (const sEntry& entry : entries) {
        const int32_t id = language.GetId(entry.identifier.c_str());
        EXPECT_GE(id, 0) << "line " << entry.line << ": unknown identifier " << Narrow(entry.identifier);
        if (id >= 0 && !lines.emplace(id, entry.line).second)
            ADD_FAILURE() << "line " << entry.line << ": id " << id << " also on line " << lines[id];
    }

    // The program's own parser reads the table without an error.
    Container::cWideString parseErrors;
    language.LoadText(text.GetText(), &parseErrors);
    EXPECT_TRUE(parseErrors.IsEmpty()) << Narrow(std::u16string(parseErrors.GetText()));
    // Two files name ids without asking the table for their text: the accelerator tables name commands (a command
    // that shows a text is named by its menu as well), and the built-in defaults give the text of the ids they name
    // (an empty one to the controls that carry none).
    const std::set<std::string> commandsOnly = {"window/AcceleratorList.cpp"};
    const std::set<std::string> defaultsOnly = {"app/AppLanguage.cpp"};
    for (const auto& [identifier, files] : NamedIdentifiers()) {
        const int32_t id = language.GetId(std::u16string(identifier.begin(), identifier.end()).c_str());
        const char16_t* found = language.GetText(id);
        const char16_t* builtIn = cAppLanguage::DefaultText(id);
        if (files == commandsOnly || (files == defaultsOnly && builtIn != nullptr))
            continue;
        EXPECT_TRUE(found && *found) << identifier << " (named in " << *files.begin() << ") has no text";
    }
}

INSTANTIATE_TEST_SUITE_P(App, TextTable, ::testing::Values("english.txt", "korean.txt"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

} // namespace

}  // namespace TextTableTest
