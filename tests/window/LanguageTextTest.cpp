// Texts of windows from the language table: mnemonic letters, their insertion into translated
// captions, captions and plain texts by id, and tooltip texts.
#include "window/LanguageText.h"

#include "base/IdNamesIds.h"
#include "base/Language.h"
#include "base/ToolkitGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using Container::cWideString;
using namespace Window;

std::u16string Str(const cWideString& s)
{
    return s.GetText();
}

// For a test: a table with the current and fallback texts (language-file syntax) is the
// toolkit's; the previous one comes back at the end.
class cTableScope
{
public:
    cTableScope(const char16_t* current, const char16_t* fallback)
        : m_language(std::make_unique<cLanguage>()), m_previous(GetToolkitGlobals().language)
    {
        m_language->LoadIdNames();
        m_language->LoadText(current, nullptr);
        if (fallback != nullptr)
            m_language->LoadFallbackText(fallback);
        GetToolkitGlobals().language = m_language.get();
    }
    ~cTableScope() { GetToolkitGlobals().language = m_previous; }

private:
    std::unique_ptr<cLanguage> m_language;
    cLanguage* m_previous;
};

const char16_t* const kEnglish = u"IDC_ADD \"&Add\"\n"
                                 u"IDC_COLOR \"&Color|Choose color\"\n"
                                 u"IDC_FONT \"&Font:\"\n"
                                 u"IDC_OUTPUT_CHOOSE \"&Browse...\"\n"
                                 u"IDC_RESIZE \"Re&size\"\n"
                                 u"IDC_PREVIEW \"&&Preview\"\n"
                                 u"IDC_KEEP_ASPECT \"&&Keep && &aspect|tip\"\n"
                                 u"IDC_OUTPUT_RADIO_SAME \"\"\n";
const char16_t* const kKorean = u"IDC_ADD \"추가\"\n"
                                u"IDC_COLOR \"색상|색상 선택\"\n"
                                u"IDC_FONT \"글꼴:\"\n"
                                u"IDC_OUTPUT_CHOOSE \"찾아보기...\"\n"
                                u"IDC_RESIZE \"크기 Size\"\n"
                                u"IDC_PREVIEW \"미리 보기\"\n";

TEST(LanguageText, MnemonicLetter)
{
    struct Case
    {
        const char16_t* text;
        int32_t length;
        char16_t letter;
    } cases[] = {
        {u"&Add", -1, u'A'}, {u"re&size", -1, u'S'}, {u"&&x", -1, u'X'}, {u"a && b", -1, u' '},
        {u"&&&y", -1, u'Y'}, {u"no mark", -1, 0},    {u"end&", -1, 0},   {u"a&bc", 1, 0},
        {u"a&bc", 2, 0},     {u"a&bc", 3, u'B'},     {u"", -1, 0},       {u"&한", -1, u'한'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetMnemonicLetter(c.text, c.length), c.letter) << "case " << (&c - cases);
}

TEST(LanguageText, InsertMnemonic)
{
    struct Case
    {
        const char16_t* text;
        int32_t length;
        char16_t letter;
        const char16_t* expected;
    } cases[] = {
        {u"Add", -1, u'A', u"&Add"},
        {u"read", -1, u'A', u"re&ad"},  // lower case matches too
        {u"추가", -1, u'A', u"추가(&A)"},
        {u"글꼴:", -1, u'F', u"글꼴(&F):"},
        {u"a:b", -1, u'F', u"a:b(&F)"},  // only a final colon
        {u"찾아보기...", -1, u'B', u"찾아보기(&B)..."},
        {u"끝.", -1, u'E', u"끝(&E)."},
        {u"x..", -1, u'Z', u"x.(&Z)."},  // two dots: only the last counts
        {u"v1.0", -1, u'Z', u"v1.0(&Z)"},
        {u"abc", 2, u'Z', u"ab(&Z)"},
        {u"abc", -1, 0, u"abc"},
        {u"abc", 1, 0, u"a"},
        {u"", -1, u'A', u"(&A)"},
        {u"&Open...", -1, u'O', u"&Open..."},  // a marker of its own stays the only one
        {u"열기(&O)...", -1, u'O', u"열기(&O)..."},
        {u"&&Keep", -1, u'K', u"&&&Keep"},  // "&&" is an ampersand, not a marker
    };
    for (const Case& c : cases) {
        cWideString out(u"stale");
        InsertMnemonic(out, c.text, c.length, c.letter);
        EXPECT_EQ(Str(out), std::u16string(c.expected)) << "case " << (&c - cases);
    }
}

TEST(LanguageText, ToolTipText)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* tip;
    } cases[] = {
        {u"&Color|Choose color", u"Choose color"},     {u"&Add", u"Add"}, {u"&&Save && &go", u"&Save & go"},
        {u"Menu|Description|Tip", u"Description|Tip"}, {u"Menu|", u""},   {u"", u""},
    };
    for (const Case& c : cases) {
        cWideString out;
        ToolTipText(c.text, out);
        EXPECT_EQ(Str(out), std::u16string(c.tip)) << "case " << (&c - cases);
    }
}

// Captions and plain texts, with English current (no fallback table) and with Korean current over
// the English fallback.
TEST(LanguageText, CaptionsByTable)
{
    struct Case
    {
        int32_t id;
        const char16_t* english;  // null: no text
        const char16_t* korean;
    } cases[] = {
        {IDC_ADD, u"&Add", u"추가(&A)"},
        {IDC_COLOR, u"&Color", u"색상(&C)"},
        {IDC_FONT, u"&Font:", u"글꼴(&F):"},
        {IDC_OUTPUT_CHOOSE, u"&Browse...", u"찾아보기(&B)..."},
        {IDC_RESIZE, u"Re&size", u"크기 &Size"},
        {IDC_PREVIEW, u"&&Preview", u"미리 보기(&P)"},  // "&&P": the letter after the second "&"
        // No translation: the English text as it is, which already marks a letter of its own.
        {IDC_KEEP_ASPECT, u"&&Keep && &aspect", u"&&Keep && &aspect"},
        {IDC_OUTPUT_RADIO_SAME, nullptr, nullptr},  // empty text
        {IDC_OUTPUT_RADIO_PATH, nullptr, nullptr},  // missing
    };
    for (int pass = 0; pass < 2; ++pass) {
        const bool korean = pass == 1;
        cTableScope scope(korean ? kKorean : kEnglish, korean ? kEnglish : nullptr);
        for (const Case& c : cases) {
            const char16_t* expected = korean ? c.korean : c.english;
            cWideString out(u"untouched");
            EXPECT_EQ(LanguageCaption(c.id, out), expected != nullptr) << c.id << " korean " << korean;
            EXPECT_EQ(Str(out), std::u16string(expected != nullptr ? expected : u"untouched"))
                << c.id << " korean " << korean;
        }
    }
}

TEST(LanguageText, TextsAndNoTable)
{
    {
        cTableScope scope(kKorean, kEnglish);
        EXPECT_EQ(std::u16string(LanguageText(IDC_COLOR)), u"색상|색상 선택");
        EXPECT_EQ(std::u16string(LanguageText(IDC_KEEP_ASPECT)), u"&&Keep && &aspect|tip");  // from the fallback
        EXPECT_EQ(std::u16string(LanguageText(IDC_OUTPUT_RADIO_PATH)), u"");
        cWideString out(u"untouched");
        EXPECT_TRUE(LanguageTextNoMnemonic(IDC_KEEP_ASPECT, out));
        EXPECT_EQ(Str(out), u"&Keep & aspect");
        EXPECT_TRUE(LanguageTextNoMnemonic(IDC_COLOR, out));
        EXPECT_EQ(Str(out), u"색상");
        out.Assign(u"untouched");
        EXPECT_FALSE(LanguageTextNoMnemonic(IDC_OUTPUT_RADIO_SAME, out));
        EXPECT_FALSE(LanguageTextNoMnemonic(IDC_OUTPUT_RADIO_PATH, out));
        EXPECT_EQ(Str(out), u"untouched");
    }
    ASSERT_EQ(GetToolkitGlobals().language, nullptr);
    EXPECT_EQ(LanguageText(IDC_ADD), nullptr);
    cWideString out(u"untouched");
    EXPECT_FALSE(LanguageCaption(IDC_ADD, out));
    EXPECT_FALSE(LanguageTextNoMnemonic(IDC_ADD, out));
    EXPECT_EQ(Str(out), u"untouched");
}

}  // namespace
