/*
 * Adds the layered document format ahead of the picture formats: paths with the tqv extension are
 * answered here, every other path goes to the base factory, and Load picks its reader through
 * Create.
 */
#include "document/QVPictureFileFactory.h"

#include "base/Path.h"
#include "base/WideString.h"
#include "document/TQVFile.h"

#include <memory>
#include <new>

namespace Quorvane
{

namespace
{

// The path's extension is "tqv", with the letters in either case when anyCase.
bool HasDocumentExtension(const char16_t* path, bool anyCase)
{
    if (path == nullptr)
        return false;
    const Container::cWideString extension = Storage::GetFileExtension(path);
    if (extension.GetLength() != 3)
        return false;
    const char16_t* text = extension.GetText();
    static const char16_t kLower[] = u"tqv";
    for (int i = 0; i < 3; ++i) {
        char16_t c = text[i];
        // Only A to Z are folded, so every other character must match the lowercase table exactly.
        if (anyCase && c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + (u'a' - u'A'));
        if (c != kLower[i])
            return false;
    }
    return true;
}

}  // namespace

cQVPictureFileFactory::~cQVPictureFileFactory() = default;

PictureFile::cPictureFile* cQVPictureFileFactory::Create(const char16_t* path) const
{
    // An allocation failure, in the extension string or the new reader, becomes a null result
    // instead of an exception.
    try {
        if (HasDocumentExtension(path, true))
            return new cTQVFile();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return PictureFile::cPictureFileFactory::Create(path);
}

bool cQVPictureFileFactory::IsSupported(const char16_t* path) const
{
    try {
        if (HasDocumentExtension(path, false))
            return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return PictureFile::cPictureFileFactory::IsSupported(path);
}

bool cQVPictureFileFactory::Load(const char16_t* path, Painter::cPicture& picture) const
{
    try {
        // The reader lives only for this one load and is deleted when the call returns.
        std::unique_ptr<PictureFile::cPictureFile> reader(Create(path));
        return reader && reader->Load(picture, path);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
