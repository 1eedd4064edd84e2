#include "base/AslLanguage.h"
#include "base/AslLanguage_p.h"
#include "base/Lexer.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileTestFolder.h"
#include "StringPrinter.h"
#include "base/Utf.h"

using AS::cLanguage;
using AS::cLexer;
using Container::cWideString;
using KwTest::HasText;
using Node = AS::cLanguage::cNode;
using namespace std::string_literals;

namespace {

std::u16string Units(const cWideString& s)
{
    return std::u16string(s.GetText(), size_t(s.GetLength()));
}

std::string Utf8(const cWideString& s)
{
    Container::cString out;
    Container::WideToUtf8(s.GetText(), size_t(s.GetLength()), out);
    return std::string(out.GetText(), size_t(out.GetLength()));
}

// A compact picture of a tree: name, "=" and the value (integers as they are, reals with an 'r', booleans as
// true/false, strings quoted as they are), a list marked '#', children in braces.
std::string Dump(const Node& node)
{
    std::string out = Utf8(node.GetName());
    std::string value;
    switch (node.GetType()) {
    case Node::kInteger:
        value = std::to_string(node.GetInt());
        break;
    case Node::kReal: {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), node.GetFloat());
        value = "r" + std::string(buffer, result.ptr);
        break;
    }
    case Node::kBool:
        value = node.GetBool() ? "true" : "false";
        break;
    case Node::kString:
        value = "\"" + Utf8(node.GetString()) + "\"";
        break;
    case Node::kList:
        out += "#";
        break;
    default:
        break;
    }
    if (!value.empty())
        out += (out.empty() ? "" : "=") + value;
    if (node.GetChildCount() > 0) {
        out += "{";
        for (int32_t i = 0; i < node.GetChildCount(); ++i)
            out += (i ? "," : "") + Dump(*node.GetChild(i));
        out += "}";
    }
    return out;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The UTF-16LE bytes of a text with the byte-order mark in front.
std::string Utf16File(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes.push_back(char(unit & 0xFF));
        bytes.push_back(char(unit >> 8));
    }
    return bytes;
}

// Saves the document and returns the file's bytes.
std::string Saved(const cLanguage& doc)
{
    KwTest::cTestFolder folder;
    EXPECT_TRUE(doc.SaveFile(folder.Join(u"out.asl").c_str()));
    EXPECT_EQ(folder.Count(), 1u);
    return ReadBytes(folder.Path() / "out.asl");
}

std::vector<int32_t> Codes(const std::u16string& text, std::vector<std::u16string>* texts = nullptr)
{
    cLexer lexer;
    lexer.SetText(text.data(), int32_t(text.size()));
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < 100; ++i) {
        const int32_t code = lexer.Advance();
        codes.push_back(code);
        if (texts)
            texts->push_back(Units(lexer.GetText()));
        if (code == cLexer::kEnd)
            break;
    }
    return codes;
}

TEST(Lexer, Tokens)
{
    using V = std::vector<int32_t>;
    struct {
        std::u16string text;
        V codes;
    } const cases[] = {
        {u"( ) [ ] { } = , . ; / ", V{3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 10, 21}},
        {u"-5 -5.25 -x 5. 12 0.5 ", V{16, 17, 12, 15, 17, 16, 17, 21}},
        {u"true false True _a1 \uD55C\uAE00 ", V{18, 19, 15, 15, 15, 21}},
        {u"a/b a//comment\nb ", V{15, 10, 15, 15, 15, 21}},
        {u"a // comment to the end", V{15, 21}},
        {u"# @ ", V{22, 22, 21}},
        {u"\"open", V{22, 21}},
        {u"\"escape at the end\\", V{22, 21}},
        // The end of the text is reported as soon as the last character has been read: a last character that
        // directly follows a token is lost, a token that runs to the end is not.
        {u"x", V{21}},
        {u"", V{21}},
        {u"a;", V{15, 21}},
        {u"ab", V{15, 21}},
        {u"a 12", V{15, 16, 21}},
        {u"{1}", V{7, 16, 21}},
        {u"\"s\"", V{20, 21}},
        {u"  -", V{12, 21}},
        {u"  /", V{10, 21}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Codes(c.text), c.codes) << testing::PrintToString(Utf8(cWideString(c.text.c_str())));
}

TEST(Lexer, TokenTextsAndLines)
{
    std::vector<std::u16string> texts;
    const std::u16string text = u"name -12.5 \"a\\tb\\q\\\"\\\\\\b\\n\\r\\|\" \uD55C_9 # \"x\ny\" // c\n5 ";
    EXPECT_EQ(Codes(text, &texts), (std::vector<int32_t>{15, 17, 20, 15, 22, 20, 16, 21}));
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"name", u"-12.5", u"a\tb\\\"\\\b\n\r|", u"\uD55C_9", u"#",
                                                  u"x\ny", u"5", u""}));

    cLexer lexer;
    lexer.SetText(text.data(), int32_t(text.size()));
    while (lexer.Advance() != cLexer::kEnd) {
    }
    EXPECT_EQ(lexer.GetLine(), 2);
}

TEST(Lexer, LongTokensAreReadWhole)
{
    const std::u16string identifier(5000, u'x');
    const std::u16string string(5000, u's');
    const std::u16string digits(5000, u'7');
    std::vector<std::u16string> texts;
    EXPECT_EQ(Codes(identifier + u" \"" + string + u"\" " + digits + u" ", &texts),
              (std::vector<int32_t>{15, 20, 16, 21}));
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], identifier);
    EXPECT_EQ(texts[1], string);
    EXPECT_EQ(texts[2], digits);
}

TEST(Language, Parse)
{
    const char16_t* const kNone = nullptr;
    struct {
        std::u16string text;
        const char16_t* error;
        std::string tree;
    } const cases[] = {
        {u"", kNone, ""},
        {u"5", kNone, ""},
        {u"a = 5;", kNone, "a=5"},
        {u"a = 5", kNone, "a=5"},
        {u"a=5", u"invalid right operand", "a"},
        {u"x = -1.5 ", kNone, "x=r-1.5"},
        {u"x = 2. ", kNone, "x=r2"},
        {u"x = -y ", u"invalid right operand", "x"},
        {u"s = \"a\\tb\\q\" ", kNone, "s=\"a\tb\\\""},
        {u"s = \"\" ", kNone, "s=\"\""},
        {u"n = 99999999999 ", kNone, "n=2147483647"},
        {u"n = -99999999999 ", kNone, "n=-2147483648"},
        {u"n = -2147483648 ", kNone, "n=-2147483648"},
        {u"f = true ", kNone, "f=true"},
        {u"f = false ", kNone, "f=false"},
        {u"f = True ", u"invalid right operand", "f"},
        {u"{1, 2, 3} ", kNone, "{1,2,3}"},
        {u"{1, 2, 3}", u"unexpected end of file", "{1,2,3}"},
        {u"{a b}", u"= is required", "{a}"}, // a bare name ends only at '}', ',' or the end
        {u"{,a}", u", or } is required", ""},
        {u"{,,a} ", kNone, "{a}"},
        {u"{a,} ", kNone, "{a}"},
        {u"{,} ", kNone, ""},
        {u"{} ", kNone, ""},
        {u"{a = 1, b = {c}} ", kNone, "{a=1,b{c}}"},
        {u"a = {b = 1 c = 2} ", u", or } is required", "a{b=1}"},
        {u"a = {b = 1, = 2} ", u"id or value is required", "a{b=1}"},
        {u"a = {b = 1, ", u"unexpected end of file", "a{b=1}"},
        {u"a = {b # 1} ", u"unknown lexeme", "a{b}"},
        {u"a = {# 1} ", u"unknown lexeme", "a"},
        {u"a = {1 #} ", u"unknown lexeme", "a{1}"},
        {u"a 5 ", u"= is required", "a"},
        {u"a # ", u"unknown lexeme", "a"},
        {u"# ", u"unknown lexeme", ""},
        {u"= 5 ", u"id or value is required", ""},
        {u"a ", kNone, "a"},
        {u"a = \"open", u"invalid right operand", "a"},
        {u"// settings\r\na = 1 // one\r\n", kNone, "a=1"},
        {u"a = // to the end", u"invalid right operand", "a"},
        {u"a = 1 b = 2", kNone, "a=1"},
        {u"\uD55C\uAE00 = \"\uAC12\" ", kNone, "\xED\x95\x9C\xEA\xB8\x80=\"\xEA\xB0\x92\""},
        {u"Settings = {\r\n\tWindow = {\r\n\t\tShowCmd = 1,\r\n\t\tZoom = 0.500000\r\n\t}\r\n};\r\n", kNone,
         "Settings{Window{ShowCmd=1,Zoom=r0.5}}"},
    };
    for (const auto& c : cases) {
        const std::string shown = testing::PrintToString(cWideString(c.text.c_str()));
        cLanguage doc;
        EXPECT_TRUE(doc.Parse(c.text.data(), int32_t(c.text.size()))) << shown;
        EXPECT_THAT(doc.GetError(), HasText(c.error)) << shown;
        EXPECT_EQ(Dump(doc.GetRoot()), c.tree) << shown;
    }
}

TEST(Language, ParseReplacesTheTreeAndTheError)
{
    cLanguage doc;
    doc.Parse(cWideString(u"a = {b = 1 c} "));
    EXPECT_THAT(doc.GetError(), HasText(u", or } is required"));
    doc.Parse(cWideString(u"x = 2 "));
    EXPECT_THAT(doc.GetError(), KwTest::IsNullString());
    EXPECT_EQ(Dump(doc.GetRoot()), "x=2");
}

TEST(Language, NestingIsBounded)
{
    const auto nested = [](int32_t depth) {
        return std::u16string(size_t(depth), u'{') + u"1" + std::u16string(size_t(depth), u'}') + u" ";
    };
    cLanguage doc;
    doc.Parse(cWideString(nested(cLanguage::kMaxDepth).c_str()));
    EXPECT_THAT(doc.GetError(), KwTest::IsNullString());

    // One level more ends the parse with an error; the levels built until then stay.
    doc.Parse(cWideString(nested(cLanguage::kMaxDepth + 1).c_str()));
    EXPECT_FALSE(doc.GetError().IsEmpty());
    int32_t depth = 0;
    for (const Node* node = &doc.GetRoot(); node->GetChildCount() > 0; node = node->GetChild(0))
        ++depth;
    EXPECT_EQ(depth, cLanguage::kMaxDepth);

    const std::u16string hostile(100000, u'{');
    EXPECT_TRUE(doc.Parse(hostile.data(), int32_t(hostile.size())));
    EXPECT_FALSE(doc.GetError().IsEmpty());
}

TEST(Language, LongStringAndIdentifierAreReadWhole)
{
    const std::u16string name(5000, u'n');
    const std::u16string value(5000, u'v');
    cLanguage doc;
    doc.Parse(cWideString((u"{" + name + u" = \"" + value + u"\"} ").c_str()));
    EXPECT_THAT(doc.GetError(), KwTest::IsNullString());
    ASSERT_EQ(doc.GetRoot().GetChildCount(), 1);
    EXPECT_EQ(Units(doc.GetRoot().GetChild(0)->GetName()), name);
    EXPECT_EQ(Units(doc.GetRoot().GetChild(0)->GetString()), value);
}

TEST(Language, NodeQueries)
{
    cLanguage doc;
    doc.Parse(cWideString(u"{i = 0, r = 0.5, b = true, s = \"\", t = \"x\", blk = {1}, bare, 7, i = 9} "));
    const Node& root = doc.GetRoot();
    EXPECT_EQ(root.FindChild(u"i")->GetInt(), 0); // the first of a name
    EXPECT_EQ(root.FindChild(u"I"), nullptr);     // case-sensitive
    EXPECT_EQ(root.FindChild(u"missing"), nullptr);

    struct {
        const char16_t* name;
        bool found;
        bool value;
    } const flags[] = {
        {u"i", true, false}, {u"r", true, true},     {u"b", true, true},      {u"s", true, false},
        {u"t", true, true},  {u"blk", false, true},  {u"bare", false, true},  {u"missing", false, true},
    };
    for (const auto& f : flags) {
        bool value = true;
        EXPECT_EQ(root.GetChildBool(f.name, value), f.found) << Utf8(cWideString(f.name));
        EXPECT_EQ(value, f.value) << Utf8(cWideString(f.name));
    }
}

TEST(Language, WritesTheGoldenSettingsFile)
{
    cLanguage doc;
    Node& root = doc.GetRoot();
    root.SetName(u"Settings");
    Node* window = root.AddChild(u"Window");
    window->AddChild(u"ShowCmd")->SetInt(1);
    window->AddChild(u"Zoom")->SetFloat(0.5f);
    root.AddChild(u"Program")->AddChild(u"Flag")->SetBool(false);

    const std::string golden = ReadBytes(std::filesystem::path(KW_TEST_DATA) / "Settings.asl");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Saved(doc), golden);

    // Reading the golden file and saving it again gives the same bytes.
    cLanguage reread;
    ASSERT_TRUE(reread.ParseFile((std::filesystem::path(KW_TEST_DATA) / "Settings.asl").u16string().c_str()));
    EXPECT_THAT(reread.GetError(), KwTest::IsNullString());
    EXPECT_EQ(Saved(reread), golden);
}

TEST(Language, WriterForms)
{
    struct {
        const char* what;
        void (*build)(Node& root);
        std::u16string text; // without the byte-order mark
    } const cases[] = {
        {"empty root", [](Node&) {}, u""},
        {"unnamed value root", [](Node& r) { r.SetInt(5); }, u""},
        {"named value root", [](Node& r) { r.SetName(u"a"); r.SetFloat(-1.25f); }, u"a = -1.250000;\r\n"},
        {"bare name", [](Node& r) { r.SetName(u"a"); }, u"a;\r\n"},
        {"unnamed block",
         [](Node& r) {
             r.AddItem()->SetInt(1);
             r.AddChild(u"b")->SetBool(true);
         },
         u"{\r\n\t1,\r\n\tb = true\r\n};\r\n"},
        {"bare values after the first start their line",
         [](Node& r) {
             Node* block = r.AddChild(u"L");
             block->AddItem()->SetInt(1);
             block->AddItem()->SetInt(2);
             block->AddItem()->AddChild(u"x")->SetInt(3);
         },
         u"{\r\n\tL = {\r\n\t\t1,\r\n2,\r\n\t\t{\r\n\t\t\tx = 3\r\n\t\t}\r\n\t}\r\n};\r\n"},
        {"list",
         [](Node& r) {
             r.SetName(u"L");
             r.SetType(Node::kList);
             for (int32_t v : {1, -2, 3})
                 r.AddItem()->SetInt(v);
         },
         u"L = {\r\n\t1,-2,3\r\n};\r\n"},
        {"null string",
         [](Node& r) {
             r.SetName(u"s");
             r.SetString(cWideString());
         },
         u"s = \"\";\r\n"},
        {"escapes",
         [](Node& r) {
             r.SetName(u"s");
             r.SetString(cWideString(u"q\"b\\t\tn\nr\rb\b|\uD55C"));
         },
         u"s = \"q\\\"b\\\\t\\tn\\nr\\rb\\b|\uD55C\";\r\n"},
    };
    for (const auto& c : cases) {
        cLanguage doc;
        c.build(doc.GetRoot());
        const std::string bytes = Saved(doc);
        EXPECT_EQ(bytes, Utf16File(c.text)) << c.what;

        // Everything written reads back as the same tree, a list as a block and a null string as an empty one.
        if (c.text.empty())
            continue;
        cLanguage reread;
        reread.Parse(cWideString(c.text.c_str()));
        // A bare name followed by the final ';' reads back with an error, but whole.
        EXPECT_THAT(reread.GetError(), HasText(c.text == u"a;\r\n" ? u"= is required" : nullptr)) << c.what;
        std::string expected = Dump(doc.GetRoot());
        if (const size_t list = expected.find('#'); list != std::string::npos)
            expected.erase(list, 1);
        EXPECT_EQ(Dump(reread.GetRoot()), expected) << c.what;
    }

    cLanguage doc;
    doc.GetRoot().SetName(u"s");
    doc.GetRoot().SetString(cWideString());
    cLanguage reread;
    reread.Parse(cWideString(u"s = \"\";\r\n"));
    EXPECT_NE(reread.GetRoot().GetString().GetBuffer(), nullptr);
    EXPECT_THAT(reread.GetRoot().GetString(), HasText(u""));
}

TEST(Language, RoundTrip)
{
    cLanguage doc;
    Node& root = doc.GetRoot();
    root.SetName(u"Kestrawindle");
    Node* group = root.AddChild(u"Group");
    group->AddChild(u"Int")->SetInt(-2147483647 - 1);
    group->AddChild(u"Max")->SetInt(2147483647);
    group->AddChild(u"Real")->SetFloat(3.25f);
    group->AddChild(u"Small")->SetFloat(-0.001f);
    group->AddChild(u"Yes")->SetBool(true);
    group->AddChild(u"Text")->SetString(cWideString(u"C:\\Pictures\\\uC0AC\uC9C4 \"1\"\r\n"));
    group->AddChild(u"Empty");
    Node* list = group->AddChild(u"List");
    list->SetType(Node::kList);
    list->AddItem()->SetInt(4);
    list->AddItem()->SetString(cWideString(u"five"));
    root.AddChild(u"Group")->AddChild(u"Int")->SetInt(7);

    const std::string first = Saved(doc);
    cLanguage reread;
    const std::u16string text(reinterpret_cast<const char16_t*>(first.data() + 2), (first.size() - 2) / 2);
    reread.Parse(text.data(), int32_t(text.size()));
    EXPECT_THAT(reread.GetError(), KwTest::IsNullString());
    EXPECT_EQ(Dump(reread.GetRoot()),
              "Kestrawindle{Group{Int=-2147483648,Max=2147483647,Real=r3.25,Small=r-0.001,Yes=true,"
              "Text=\"C:\\Pictures\\\xEC\x82\xAC\xEC\xA7\x84 \"1\"\r\n\",Empty,List{4,\"five\"}},Group{Int=7}}");
    // Saving is repeatable; the reread tree (its list now a block) saves and rereads to the same bytes.
    EXPECT_EQ(Saved(doc), first);
    const std::string second = Saved(reread);
    EXPECT_NE(second, first);
    cLanguage again;
    const std::u16string text2(reinterpret_cast<const char16_t*>(second.data() + 2), (second.size() - 2) / 2);
    again.Parse(text2.data(), int32_t(text2.size()));
    EXPECT_EQ(Saved(again), second);
}

TEST(Language, Files)
{
    KwTest::cTestFolder folder;
    cLanguage doc;
    doc.Parse(cWideString(u"a = {"));
    ASSERT_THAT(doc.GetError(), HasText(u"unexpected end of file"));

    // An unreadable file leaves the tree and the error as they were.
    EXPECT_FALSE(doc.ParseFile(folder.Join(u"missing.asl").c_str()));
    EXPECT_THAT(doc.GetError(), HasText(u"unexpected end of file"));
    EXPECT_EQ(Dump(doc.GetRoot()), "a");

    // Any text file: UTF-8 with its mark here.
    WriteBytes(folder.Path() / "utf8.asl", "\xEF\xBB\xBFname = \"\xED\x95\x9C\" ");
    EXPECT_TRUE(doc.ParseFile(folder.Join(u"utf8.asl").c_str()));
    EXPECT_THAT(doc.GetError(), KwTest::IsNullString());
    EXPECT_EQ(Dump(doc.GetRoot()), "name=\"\xED\x95\x9C\"");

    WriteBytes(folder.Path() / "empty.asl", "");
    EXPECT_TRUE(doc.ParseFile(folder.Join(u"empty.asl").c_str()));
    EXPECT_EQ(Dump(doc.GetRoot()), "");

    EXPECT_FALSE(doc.SaveFile(folder.Join(u"missing folder/out.asl").c_str()));
    EXPECT_EQ(folder.Count(), 2u);
}

TEST(Language, FailedSaveKeepsTheOldFile)
{
    KwTest::cTestFolder folder;
    const std::string old = "\xFF\xFE" "o\0l\0d\0"s;
    WriteBytes(folder.Path() / "settings.asl", old);

    cLanguage doc;
    doc.Parse(cWideString(u"Settings = {Window = {ShowCmd = 1, Zoom = 0.5}} "));
    for (const int64_t limit : {0, 1, 2, 40}) {
        AS::LanguageTesting::SetWriteLimit(limit);
        EXPECT_FALSE(doc.SaveFile(folder.Join(u"settings.asl").c_str())) << limit;
        AS::LanguageTesting::SetWriteLimit(-1);
        EXPECT_EQ(ReadBytes(folder.Path() / "settings.asl"), old) << limit;
        EXPECT_EQ(folder.Count(), 1u) << limit; // no temporary file is left behind
    }

    EXPECT_TRUE(doc.SaveFile(folder.Join(u"settings.asl").c_str()));
    EXPECT_NE(ReadBytes(folder.Path() / "settings.asl"), old);
    EXPECT_EQ(folder.Count(), 1u);
}

} // namespace
