// The about box's rule-made texts and the credits: the version line, the product link's address, the family name
// in shared texts, the built-in credits and the shipped Copyright.txt against the libraries the program links.
#include "app/AboutTexts.h"
#include "base/TextFile.h"
#include "picturefile/LinkedLibraries.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

// Copies the characters into a std::u16string, so EXPECT_EQ compares contents and prints both
// sides.
std::u16string Text(const Container::cWideString& text)
{
    return std::u16string(text.GetText());
}

} // namespace

TEST(AboutTexts, VersionLineReadsEachHalfAsSigned)
{
    // Each argument holds two 16-bit fields, high half first: 0x00010002 gives 1 and 2, and
    // 0x00030004 gives 3 and 4, joined with dots after a v.
    EXPECT_EQ(Text(FormatAboutVersion(0x00010002u, 0x00030004u)), u"v1.2.3.4");
    // Each half is read as a signed 16-bit value, so 0xffff gives -1 and 0x8000 gives -32768;
    // 0xffff0000 and 0x8000ffff thus give -1, 0, -32768 and -1.
    EXPECT_EQ(Text(FormatAboutVersion(0xffff0000u, 0x8000ffffu)), u"v-1.0.-32768.-1");
}

TEST(AboutTexts, TheLinkOpensOnlyAWebAddress)
{
    // Any text that is not accepted as an http or https address falls back to this product page.
    const char16_t* product = u"https://www.tarvik.example/products/kestrawindle";
    const struct {
        const char16_t* text;
        const char16_t* address;
    } cases[] = {
        {u"http://www.tarvik.example/", u"http://www.tarvik.example/"},
        {u"HTTPS://www.tarvik.example/ko", u"HTTPS://www.tarvik.example/ko"},
        {u"file:///C:/Windows/System32/calc.exe", product},
        {u"C:\\Windows\\System32\\calc.exe", product},
        {u"\\\\server\\share\\run.exe", product},
        {u"mailto:support@tarvik.example", product},
        {u"http:", product},
        {u" http://www.tarvik.example/", product},
        {u"", product},
        {nullptr, product},
    };
    // The scheme matches regardless of case, since HTTPS passes, but the text must start with it
    // and carry more than the bare scheme. A leading space, http: alone, file, mailto, drive and
    // UNC paths, empty text and null all give the product page. The failure message shows the
    // text's length.
    for (const auto& c : cases)
        EXPECT_EQ(Text(AboutLinkAddress(c.text)), c.address) << (c.text ? std::u16string(c.text).size() : 0);
}

TEST(AboutTexts, TheFamilyNameGivesWayToTheProgramTitle)
{
    const struct {
        const char16_t* text;
        const char16_t* heading;
    } cases[] = {
        {u"Tarvik Quorvane uses following libraries:", u"Tarvik Kestrawindle uses following libraries:"},
        {u"타르빅 쿼베인은 다음 라이브러리를 사용합니다:", u"Tarvik Kestrawindle은 다음 라이브러리를 사용합니다:"},
        // The Latin name wins; the Korean form is then left alone.
        {u"Tarvik Quorvane (타르빅 쿼베인)", u"Tarvik Kestrawindle (타르빅 쿼베인)"},
        {u"Libraries in use:", u"Libraries in use:"},
        {u"", u""},
        {nullptr, u""},
    };
    // CreditsHeading swaps either form of the family name, Latin or Korean, for the program title
    // and keeps the text around it, including a Korean particle attached to the name. Text without
    // the name comes back unchanged, and null gives an empty text.
    for (const auto& c : cases)
        EXPECT_EQ(Text(CreditsHeading(c.text)), c.heading);

    // The About menu item names the family alone.
    Container::cWideString about(u"&About Quorvane...");
    // ReplaceFamilyName edits the text in place and returns whether it found the name; here the
    // bare Latin name passed as the argument becomes the full title.
    EXPECT_TRUE(ReplaceFamilyName(about, u"Quorvane"));
    EXPECT_EQ(Text(about), u"&About Tarvik Kestrawindle...");
    Container::cWideString korean(u"타르빅 쿼베인 정보...");
    EXPECT_TRUE(ReplaceFamilyName(korean, u"Quorvane"));
    EXPECT_EQ(Text(korean), u"Tarvik Kestrawindle 정보...");
    Container::cWideString neither(u"정보...");
    // With neither form present it returns false and leaves the text untouched.
    EXPECT_FALSE(ReplaceFamilyName(neither, u"Quorvane"));
    EXPECT_EQ(Text(neither), u"정보...");
}

TEST(Credits, BuiltInTextNamesEveryLinkedLibraryWithItsVersion)
{
    const std::u16string credits = Text(BuiltInCredits());
    const std::vector<PictureFile::cLinkedLibrary> libraries = PictureFile::GetLinkedLibraries();
    ASSERT_GE(libraries.size(), 6u);
    // Each search starts where the previous entry ended, so the credits must list the libraries in
    // the order GetLinkedLibraries returns them.
    size_t at = 0;
    for (const PictureFile::cLinkedLibrary& library : libraries) {
        EXPECT_FALSE(library.version.empty()) << std::string(library.name, library.name + 4);
        // A heading is the name, " version ", the version and " :" closing its line: a library abc
        // at 1.2 gives abc version 1.2 : followed by CR LF.
        const std::u16string heading = std::u16string(library.name) + u" version " + library.version + u" :\r\n";
        const size_t found = credits.find(heading, at);
        ASSERT_NE(found, std::u16string::npos) << std::string(heading.begin(), heading.end());
        // A heading that is not at the very start must follow a blank line, which is the previous
        // entry's closing CR LF CR LF.
        EXPECT_TRUE(found == 0 || credits.compare(found - 4, 4, u"\r\n\r\n") == 0) << "an empty line ends each entry";
        // One to three lines of holders follow the heading.
        const size_t end = credits.find(u"\r\n\r\n", found);
        ASSERT_NE(end, std::u16string::npos);
        int32_t lines = 0;
        // Counts holder lines from just past the heading up to the blank line's start at end + 2.
        // For the holders A CR LF B CR LF CR LF, p visits A's start, then B's start, then end + 2,
        // so lines is 2. A heading followed directly by the blank line gives 0.
        for (size_t p = found + heading.size(); p < end + 2; p = credits.find(u"\r\n", p) + 2)
            ++lines;
        EXPECT_GE(lines, 1);
        EXPECT_LE(lines, 3);
        at = end;
    }
    // The first LF must sit right after the first CR; the loop below then checks every other LF.
    EXPECT_EQ(credits.find(u'\n'), credits.find(u"\r\n") + 1);
    for (size_t p = credits.find(u'\n'); p != std::u16string::npos; p = credits.find(u'\n', p + 1))
        EXPECT_EQ(credits[p - 1], u'\r') << "every line ends in CR LF";
    // The text ends with the blank line that closes the last entry.
    EXPECT_EQ(credits.substr(credits.size() - 4), u"\r\n\r\n");
}

TEST(Credits, ShippedCopyrightFileNamesEveryLinkedLibraryWithItsVersion)
{
    // The shipped file is found two folders above the test data, under resources.
    const std::filesystem::path path = std::filesystem::path(KW_TEST_DATA) / ".." / ".." / "resources" / "Copyright.txt";
    Container::cWideString text;
    ASSERT_TRUE(Storage::ReadTextFile(text, path.u16string().c_str()));
    const std::u16string credits = Text(text);
    for (const PictureFile::cLinkedLibrary& library : PictureFile::GetLinkedLibraries()) {
        const std::u16string heading = std::u16string(library.name) + u" version " + library.version;
        EXPECT_NE(credits.find(heading), std::u16string::npos)
            << "Copyright.txt lacks " << std::string(heading.begin(), heading.end());
    }
}
