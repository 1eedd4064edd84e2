/*
 * Builds the credits list from the version macros the libraries' headers define, so each entry
 * gives the version the program was compiled against. Text versions are widened as they stand,
 * numeric parts are joined with dots, and the mingw-w64 entry is added only when its macro is
 * defined.
 */
#include "picturefile/LinkedLibraries.h"

#include <cstdio>
#include <cstdlib>

#include <gif_lib.h>
#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>
#include <tiffvers.h>
#include <zlib.h>

namespace PictureFile {

namespace {

std::u16string Widen(const char* text)
{
    // Each byte becomes one UTF-16 unit, so only ASCII text comes through unchanged.
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

std::u16string Dotted(int major, int minor, int patch)
{
    char text[48];
    // Three ints with two dots need at most 35 characters, so 48 bytes never truncate.
    std::snprintf(text, sizeof(text), "%d.%d.%d", major, minor, patch);
    return Widen(text);
}

} // namespace

std::vector<cLinkedLibrary> GetLinkedLibraries()
{
    std::vector<cLinkedLibrary> libraries = {
        {u"zlib", Widen(ZLIB_VERSION)},
        // LIBJPEG_TURBO_VERSION_NUMBER is major * 1000000 + minor * 1000 + patch.
        {u"libjpeg-turbo", Dotted(LIBJPEG_TURBO_VERSION_NUMBER / 1000000, LIBJPEG_TURBO_VERSION_NUMBER / 1000 % 1000,
                                  LIBJPEG_TURBO_VERSION_NUMBER % 1000)},
        {u"libpng", Widen(PNG_LIBPNG_VER_STRING)},
        {u"libtiff", Dotted(TIFFLIB_MAJOR_VERSION, TIFFLIB_MINOR_VERSION, TIFFLIB_MICRO_VERSION)},
        {u"giflib", Dotted(GIFLIB_MAJOR, GIFLIB_MINOR, GIFLIB_RELEASE)},
        {u"OpenJPEG", Dotted(OPJ_VERSION_MAJOR, OPJ_VERSION_MINOR, OPJ_VERSION_BUILD)},
    };
#ifdef __MINGW64_VERSION_STR
    libraries.push_back({u"mingw-w64 runtime with winpthreads", Widen(__MINGW64_VERSION_STR)});
#endif
    return libraries;
}

} // namespace PictureFile
