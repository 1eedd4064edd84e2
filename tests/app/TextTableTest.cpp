// The program's language tables against the code: every text identifier that the program's sources name has an
// English and a Korean text, and both tables are well formed.
#include "base/IdNames.h"
#include "base/Language.h"
#include "base/TextFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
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

// Every identifier of the identifier table that the program's sources name, with one file that names it.
std::map<std::string, std::string> NamedIdentifiers()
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
    std::map<std::string, std::string> named;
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
                named.emplace(word, file.lexically_relative(kRoot).generic_string());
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
    for (const auto& [identifier, file] : NamedIdentifiers()) {
        const int32_t id = language.GetId(std::u16string(identifier.begin(), identifier.end()).c_str());
        const char16_t* found = language.GetText(id);
        EXPECT_TRUE(found && *found) << identifier << " (named in " << file << ") has no text";
    }
}

INSTANTIATE_TEST_SUITE_P(App, TextTable, ::testing::Values("english.txt", "korean.txt"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

} // namespace

}  // namespace TextTableTest
