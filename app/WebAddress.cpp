/*
 * Builds the addresses that the help commands open, the local quick start guide path and the path
 * inside a shell open request. Web addresses are a site constant followed by a path whose query
 * fields come from cWebPageContext.
 */
#include "app/WebAddress.h"
#include "app/WebHosts.h"
#include "base/IdNamesIds.h"

Container::cWideString FormatUrlVersionText(uint32_t versionMS, uint32_t versionLS)
{
    Container::cWideString text;
    // Each half is cast to int16_t first, so a half of 0xFFFF prints as -1; the words 0x00010002
    // and 0x00030004 give "1-2-3-4".
    text.Format(u"%d-%d-%d-%d", int32_t(int16_t(versionMS >> 16)), int32_t(int16_t(versionMS & 0xffff)),
                int32_t(int16_t(versionLS >> 16)), int32_t(int16_t(versionLS & 0xffff)));
    return text;
}

Container::cWideString FormatWebPageAddress(int32_t commandId, const cWebPageContext& c)
{
    Container::cWideString path;
    // Every command uses the maker site except the one case below that switches to the second
    // site.
    const char16_t* site = kMakerSite;
    switch (commandId) {
    case ID_HELP_BRACKENHOLT:
        path.Format(u"/design/?name=%s&version=%s", c.program, c.version);
        break;
    case ID_HELP_SUPPORT:
        path.Format(u"/support/?name=%s&version=%s", c.program, c.version);
        break;
    case ID_HELP_UPDATES:
        path.Format(u"/updates.php?locale=%d&app=%s&version=%s&lang=%s", c.locale, c.program, c.version,
                    c.languageTag);
        break;
    case ID_HELP_VISIT_PRODUCT_HOMEPAGE: {
        // The product's folder is the program name in ASCII lower case.
        Container::cWideString lower(c.program);
        lower.MakeLower();
        path.Format(u"/products/%s/?name=%s&version=%s", lower.GetText(), c.program, c.version);
        break;
    }
    case ID_ONLINE_MANUAL:
        path.Format(u"/tutorial/?name=%s&version=%s&lang=%s", c.program, c.version, c.languageTag);
        break;
    case ID_QUICK_START_GUIDE:
        path.Format(u"/docs/manual/quickstart/?name=%s&version=%s&lang=%s", c.program, c.version, c.languageTag);
        break;
    case ID_HELP_FERNWHISTLE:
        site = kFernwhistleSite;
        path.Format(u"/?name=%s&version=%s", c.program, c.version);
        break;
    default:
        // An unknown id returns before any site is prepended, which gives the null string.
        return Container::cWideString();
    }
    Container::cWideString address(site);
    address.Append(path.GetText());
    return address;
}

Container::cWideString FormatQuickStartGuidePath(const char16_t* programFolder)
{
    Container::cWideString path;
#ifdef _WIN32
    path.Format(u"%s\\Docs\\QuickStartGuide\\index.html", programFolder);
#else
    path.Format(u"%s/Docs/QuickStartGuide/index.html", programFolder);
#endif
    return path;
}

bool ParseOpenRequest(const char16_t* command, Container::cWideString& path)
{
    if (!command)
        return false;
    Container::cWideString text(command);
    const int32_t length = text.GetLength();
    if (length <= 10 || text.CompareNoCaseN(u"[open(\"", 7) != 0)
        return false;
    // Takes length - 10 characters from index 7, which drops the last three; "[open("a.txt")]" has
    // 15 characters and gives "a.txt".
    text.Mid(path, 7, length - 10);
    return true;
}
