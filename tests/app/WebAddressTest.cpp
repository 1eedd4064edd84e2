/*
 * Tests the web-address helpers: the version text built from two 32-bit words, the help-page
 * address picked by a page id from a context of program name, version, language tag and locale,
 * the quick-start guide path under a program folder, and the parsing of an open request framed as
 * [open("...")]. Text turns each result into a std::u16string and maps a string with no buffer to
 * the marker "<null>", so a helper that gives nothing is compared like any other text.
 */
#include "app/WebAddress.h"
#include "app/WebHosts.h"

#include <string>

#include <gtest/gtest.h>

namespace {

std::u16string Text(const Container::cWideString& text)
{
    return text.GetBuffer() ? std::u16string(text.GetText()) : std::u16string(u"<null>");
}

TEST(WebAddress, VersionTextReadsSignedHalves)
{
    // Each word splits into a high and a low 16-bit half, high first: 0x00010002 gives 1 and 2 and
    // 0x00030004 gives 3 and 4, and the four are joined by hyphens.
    EXPECT_EQ(Text(FormatUrlVersionText(0x00010002, 0x00030004)), u"1-2-3-4");
    // A half with its top bit set is negative.
    EXPECT_EQ(Text(FormatUrlVersionText(0xffff0002, 0x80000000)), u"-1-2--32768-0");
}

TEST(WebAddress, HelpPagesFollowTheirHosts)
{
    cWebPageContext context;
    context.program = u"Kestrawindle";
    context.version = u"1-0-0-1";
    context.languageTag = u"ko";
    context.locale = 1042;
    const std::u16string maker(kMakerSite);
    // Only the updates page carries the locale and app parameters. The tutorial and manual pages
    // add lang. Id 40000 goes to the second host, and 307 has no page, so it gives a null string.
    const struct {
        int32_t id;
        std::u16string address;
    } cases[] = {
        {1107, maker + u"/design/?name=Kestrawindle&version=1-0-0-1"},
        {1108, maker + u"/support/?name=Kestrawindle&version=1-0-0-1"},
        {1109, maker + u"/updates.php?locale=1042&app=Kestrawindle&version=1-0-0-1&lang=ko"},
        {1110, maker + u"/products/kestrawindle/?name=Kestrawindle&version=1-0-0-1"},
        {1160, maker + u"/tutorial/?name=Kestrawindle&version=1-0-0-1&lang=ko"},
        {1165, maker + u"/docs/manual/quickstart/?name=Kestrawindle&version=1-0-0-1&lang=ko"},
        {40000, std::u16string(kFernwhistleSite) + u"/?name=Kestrawindle&version=1-0-0-1"},
        {307, u"<null>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(FormatWebPageAddress(c.id, context)), c.address) << c.id;
    // Every host is a reserved example host.
    for (const char16_t* host : {kMakerSite, kFernwhistleSite, kProductPage})
        EXPECT_NE(std::u16string(host).find(u".example"), std::u16string::npos);
}

TEST(WebAddress, QuickStartGuideLiesInTheProgramFolder)
{
#ifdef _WIN32
    // The separator follows the platform, so each branch checks the form its own build produces.
    EXPECT_EQ(Text(FormatQuickStartGuidePath(u"C:\\Apps")), u"C:\\Apps\\Docs\\QuickStartGuide\\index.html");
#else
    EXPECT_EQ(Text(FormatQuickStartGuidePath(u"/apps")), u"/apps/Docs/QuickStartGuide/index.html");
#endif
}

TEST(WebAddress, OpenRequestGivesThePathBetweenItsFrame)
{
    Container::cWideString path(u"unchanged");
    // The command word is matched without regard to case, as OPEN and open both pass.
    ASSERT_TRUE(ParseOpenRequest(u"[OPEN(\"C:\\x.png\")]", path));
    EXPECT_EQ(Text(path), u"C:\\x.png");
    ASSERT_TRUE(ParseOpenRequest(u"[open(\"a\")]", path));
    EXPECT_EQ(Text(path), u"a");

    // An empty path, another command, an unclosed frame, an empty text and a null pointer are all
    // refused, and each leaves the output string as it was.
    for (const char16_t* refused : {u"[open(\"\")]", u"[print(\"C:\\x.png\")]", u"[open(", u"", (const char16_t*)nullptr}) {
        Container::cWideString kept(u"unchanged");
        EXPECT_FALSE(ParseOpenRequest(refused, kept));
        EXPECT_EQ(Text(kept), u"unchanged");
    }
}

} // namespace
