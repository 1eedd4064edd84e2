// The factory by extension, the accepted-extension list and the codec adapter's format ids.
#include "picturefile/PictureFileFactory.h"

#include "base/Path.h"
#include "base/WideString.h"
#include "picturefile/BitmapFile.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/JpegFile.h"
#include "picturefile/TGAFile.h"

#include <new>

namespace PictureFile
{

namespace
{

// The extensions the file list and drag and drop accept, in their order.
constexpr const char16_t* kAcceptedExtensions[] = {
    u"png", u"jpg", u"jpe", u"jpeg", u"bmp", u"gif", u"tif", u"tiff", u"tga", u"ico", u"jpc", u"jp2",
    u"pcx", u"pgx", u"pnm", u"ras", u"ska", u"wbmp", u"wmf", u"emf", u"raw", u"crw", u"cr2", u"nef",
    u"dng", u"orf", u"arw", u"dcr", u"mrw", u"raf", u"pef", u"erf", u"3fr", u"x3f", u"mef", u"sr2",
};
// The header promises exactly 36 accepted extensions, so adding or removing one must change both.
static_assert(sizeof(kAcceptedExtensions) / sizeof(kAcceptedExtensions[0]) == 36);

// Pairs an extension, without its dot, with the adapter id that GetCxImageFormat returns for it.
struct cFormatId
{
    const char16_t* extension;
    int32_t id;
};

// The codec adapter's format numbers, compared in this order.
constexpr cFormatId kCxImageFormats[] = {
    {u"bmp", 1},  {u"gif", 2},  {u"png", 4},  {u"ico", 5},  {u"tif", 6},  {u"tga", 7},
    {u"pcx", 8},  {u"wbmp", 9}, {u"wmf", 10}, {u"emf", 10}, {u"jp2", 11}, {u"j2k", 11},
    {u"jpc", 12}, {u"j2c", 12}, {u"pgx", 13}, {u"pnm", 14}, {u"pgm", 14}, {u"ppm", 14},
    {u"ras", 15}, {u"ska", 18}, {u"psd", 20},
};

// Equal when the texts match with only the ASCII letters A-Z folded to a-z.
bool EqualsIgnoringAsciiCase(const char16_t* a, const char16_t* b)
{
    // Walks both texts together. The end check follows the equality check, so a zero ends the loop
    // only when both texts end at the same place, and a prefix never matches.
    for (;; ++a, ++b) {
        char16_t ca = *a;
        char16_t cb = *b;
        if (ca >= u'A' && ca <= u'Z')
            ca = static_cast<char16_t>(ca + (u'a' - u'A'));
        if (cb >= u'A' && cb <= u'Z')
            cb = static_cast<char16_t>(cb + (u'a' - u'A'));
        if (ca != cb)
            return false;
        if (ca == 0)
            return true;
    }
}

}  // namespace

bool IsSupportedExtension(const char16_t* path)
{
    if (path == nullptr)
        return false;
    try {
        // A bad_alloc while building the extension is caught below, and the path then counts as
        // unsupported.
        const Container::cWideString extension = Storage::GetFileExtension(path);
        if (extension.IsEmpty())
            return false;
        for (const char16_t* accepted : kAcceptedExtensions)
            if (EqualsIgnoringAsciiCase(extension.GetText(), accepted))
                return true;
    } catch (const std::bad_alloc&) {
    }
    return false;
}

int32_t GetCxImageFormat(const char16_t* extension)
{
    if (extension == nullptr)
        return 0;
    // The first match wins. Several extensions share an id (wmf and emf share 10), and j2k, pgm or
    // psd have ids without being in the accepted list.
    for (const cFormatId& format : kCxImageFormats)
        if (EqualsIgnoringAsciiCase(extension, format.extension))
            return format.id;
    return 0;
}

cPictureFileFactory::~cPictureFileFactory() = default;

cPictureFile* cPictureFileFactory::Create(const char16_t* path) const
{
    if (path == nullptr)
        return nullptr;
    try {
        const Container::cWideString extension = Storage::GetFileExtension(path);
        if (extension.IsEmpty())
            return nullptr;
        // The dedicated readers are tried before the adapter. tga and bmp also have adapter ids (7
        // and 1), so this order decides which class handles them.
        const char16_t* ext = extension.GetText();
        if (EqualsIgnoringAsciiCase(ext, u"tga"))
            return new cTGAFile();
        if (EqualsIgnoringAsciiCase(ext, u"bmp"))
            return new cBitmapFile();
        if (EqualsIgnoringAsciiCase(ext, u"jpg") || EqualsIgnoringAsciiCase(ext, u"jpe") || EqualsIgnoringAsciiCase(ext, u"jpeg"))
            return new cJpegFile();
        // Any other extension with an adapter id goes to cCxImageFile, including ones outside the
        // accepted list such as psd.
        if (GetCxImageFormat(ext) != 0)
            return new cCxImageFile();
    } catch (const std::bad_alloc&) {
    }
    // Null for a null path, a path without an extension, an unknown extension or a failed
    // allocation.
    return nullptr;
}

bool cPictureFileFactory::IsSupported(const char16_t* path) const
{
    return IsSupportedExtension(path);
}

}  // namespace PictureFile
