/*
 * Builds the about box's texts that follow fixed rules rather than the language tables. The
 * version line comes from the two product-version words, the link address from the table text or
 * the product page, and headings get the program's title in place of the family name. The built-in
 * credits walk the list of linked libraries and, for each, append the holder notices whose library
 * name matches exactly in the local table.
 */
#include "app/AboutTexts.h"
#include "app/ProductNames.h"
#include "app/WebHosts.h"
#include "picturefile/LinkedLibraries.h"

#include <string_view>

namespace {

// Each library's own notice of its holders, line by line (from its licence file).
struct cHolders {
    const char16_t* library;
    const char16_t* lines;
};

// Looked up by exact, case-sensitive equality with each linked library's name. A linked library
// with no row gets only its heading line, and a row whose name matches no linked library is never
// shown.
constexpr cHolders kHolders[] = {
    {u"zlib", u"Copyright (C) 1995-2022 Jean-loup Gailly and Mark Adler\r\n"},
    {u"libjpeg-turbo", u"Copyright (C) 2009-2023 D. R. Commander. All Rights Reserved.\r\n"
                       u"Copyright (C) 1991-2020 Thomas G. Lane, Guido Vollbeding.\r\n"
                       u"This software is based in part on the work of the Independent JPEG Group.\r\n"},
    {u"libpng", u"Copyright (c) 1995-2022 The PNG Reference Library Authors.\r\n"
                u"Copyright (c) 2018-2022 Cosmin Truta.\r\n"
                u"Copyright (c) 2000-2002, 2004, 2006-2018 Glenn Randers-Pehrson.\r\n"},
    {u"libtiff", u"Copyright (c) 1988-1997 Sam Leffler\r\n"
                 u"Copyright (c) 1991-1997 Silicon Graphics, Inc.\r\n"},
    {u"giflib", u"The GIFLIB distribution is Copyright (c) 1997 Eric S. Raymond\r\n"},
    {u"OpenJPEG", u"Copyright (c) 2002-2014, Universite catholique de Louvain (UCL), Belgium\r\n"
                  u"Copyright (c) 2002-2014, Professor Benoit Macq\r\n"
                  u"Copyright (c) 2003-2014, Antonin Descampe\r\n"},
    {u"mingw-w64 runtime with winpthreads", u"Copyright (c) 2009-2016 the mingw-w64 project\r\n"
                                            u"Copyright (c) 2010 Lockless Inc.\r\n"},
};

// Only the text side is lowered, and only for ASCII A to Z, so the prefix must already be lower
// case. The loop stops at the prefix's terminator, so an empty prefix always matches. A shorter
// text reaches its own terminator, which differs from the nonzero prefix character, so it returns
// false before reading past the end.
bool StartsWithNoCase(const char16_t* text, const char16_t* prefix)
{
    for (; *prefix; ++text, ++prefix) {
        char16_t c = *text;
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != *prefix)
            return false;
    }
    return true;
}

} // namespace

Container::cWideString FormatAboutVersion(uint32_t ms, uint32_t ls)
{
    Container::cWideString text;
    // Each half is cast to int16_t before widening, so a half of 0xFFFF prints as -1: ms =
    // 0x00020003 and ls = 0x0004FFFF give "v2.3.4.-1".
    text.Format(u"v%d.%d.%d.%d", int32_t(int16_t(ms >> 16)), int32_t(int16_t(ms & 0xffff)),
                int32_t(int16_t(ls >> 16)), int32_t(int16_t(ls & 0xffff)));
    return text;
}

Container::cWideString AboutLinkAddress(const char16_t* text)
{
    if (text && (StartsWithNoCase(text, u"http://") || StartsWithNoCase(text, u"https://")))
        return Container::cWideString(text);
    return Container::cWideString(kProductPage);
}

bool ReplaceFamilyName(Container::cWideString& text, const char16_t* latinName)
{
    // The || short-circuits, so the Korean form is only tried when the Latin name was not
    // replaced.
    return text.Replace(latinName, kProgramTitle) || text.Replace(kFamilyTitleKorean, kProgramTitle);
}

Container::cWideString CreditsHeading(const char16_t* text)
{
    // A null heading text becomes an empty heading instead of being passed on.
    Container::cWideString heading(text ? text : u"");
    ReplaceFamilyName(heading, kFamilyTitle);
    return heading;
}

Container::cWideString BuiltInCredits()
{
    Container::cWideString text(u"");
    for (const PictureFile::cLinkedLibrary& library : PictureFile::GetLinkedLibraries()) {
        text.Append(library.name);
        text.Append(u" version ");
        text.Append(library.version.c_str());
        text.Append(u" :\r\n");
        // Every table row with the matching name is appended in table order, so a library listed
        // twice would get both notices.
        for (const cHolders& holders : kHolders)
            if (std::u16string_view(holders.library) == library.name)
                text.Append(holders.lines);
        text.Append(u"\r\n");
    }
    return text;
}
